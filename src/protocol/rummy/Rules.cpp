/*
 * Judges formations: whether the tiles make a run or a set, which number a joker stands for and
 * how many points the tiles bring. evaluate does the full test on tile faces, while the other
 * functions start from codes and use faceOf. classify looks at colours only, so it tells the kind
 * of a formation but does not prove it well formed. meldPoints takes the kind from its caller and
 * asks impliedNumber about each joker.
 */
#include "protocol/rummy/Rules.h"

namespace protocol::rummy {

StructureKind Rules::evaluate(const std::vector<TileFace>& t) {
    const size_t n = t.size();
    if (n < 3)
        return StructureKind::NONE;

    int jokers = 0;
    std::array<int, 4> perColour{};
    int otherColours = 0; // plain tiles whose colour is outside 0..3
    for (const auto& face : t) {
        if (face.joly)
            ++jokers;
        else if (face.colour >= 0 && face.colour < 4)
            ++perColour[size_t(face.colour)];
        else
            ++otherColours;
    }

    // C++ keeps the sign in a remainder, hence the second step. 13 becomes 0, so a 1 after a 13
    // counts as the next number.
    auto mod13 = [](int v) { return ((v % 13) + 13) % 13; };
    bool run = true;
    bool set = true;
    for (size_t i = 1; i < n; ++i) {
        const TileFace& cur = t[i];
        const TileFace& prev = t[i - 1];
        const bool hasNext = i + 1 < n;
        // A joker between two tiles is tested across the gap: 5, joker, 7 passes because 7 is 5 +
        // 2. Two jokers side by side, an opening joker before a 1 and a joker right after 13, 1
        // each rule out a run.
        if (run) {
            if (cur.joly || prev.joly) {
                if (cur.joly && prev.joly)
                    run = false;
                else if (prev.joly && i - 1 == 0 && cur.number == 1)
                    run = false;
                else if (cur.joly && hasNext && mod13(t[i + 1].number) != mod13(prev.number + 2))
                    run = false;
                else if (cur.joly && i >= 2 && prev.number == 1 && t[i - 2].number == 13)
                    run = false;
            } else if (mod13(cur.number) != mod13(prev.number + 1)) {
                run = false;
            }
        }
        // Comparing neighbours, and the two tiles around a joker, is enough to make all plain
        // numbers equal, because adjacent jokers are refused.
        if (set) {
            if (cur.joly || prev.joly) {
                if (cur.joly && prev.joly)
                    set = false;
                else if (cur.joly && hasNext && t[i + 1].number != prev.number)
                    set = false;
            } else if (cur.number != prev.number) {
                set = false;
            }
        }
    }

    // Tiles with a colour outside 0..3 count together as one more colour.
    int coloursUsed = otherColours > 0 ? 1 : 0;
    for (const int count : perColour) {
        if (count > 1)
            set = false;
        if (count > 0)
            ++coloursUsed;
    }
    if (otherColours > 1)
        set = false;
    if (n > 4)
        set = false;
    if (coloursUsed > 1)
        run = false;
    // Only the run is ruled out here; formRule applies its limit on two jokers without regard to
    // the kind.
    if (jokers >= 2 && n < 6)
        run = false;

    // The order of these tests does not matter, as both flags cannot be true: with two jokers a
    // run needs six tiles and a set allows four, and otherwise two plain numbers would have to be
    // equal and different.
    if (run)
        return StructureKind::RUN;
    if (set)
        return StructureKind::SET;
    return StructureKind::NONE;
}

int Rules::jokerCount(const std::vector<int>& codes) {
    int count = 0;
    for (const int code : codes)
        count += faceOf(code).joly ? 1 : 0;
    return count;
}

std::optional<StructureKind> Rules::classify(const std::vector<int>& codes) {
    std::optional<int> firstColour;
    std::optional<StructureKind> kind;
    for (const int code : codes) {
        const TileFace face = faceOf(code);
        if (face.joly)
            continue;
        if (!firstColour) {
            firstColour = face.colour;
            continue;
        }
        // Each later plain tile overwrites the answer, so the last one decides; with fewer than
        // two plain tiles there is none.
        kind = face.colour == *firstColour ? StructureKind::RUN : StructureKind::SET;
    }
    return kind;
}

int Rules::impliedNumber(const std::vector<int>& codes, StructureKind kind, size_t position) {
    for (size_t k = 0; k < codes.size(); ++k) {
        const TileFace plain = faceOf(codes[k]);
        if (plain.joly)
            continue;
        if (kind == StructureKind::SET)
            return plain.number;
        // The casts allow a negative offset: in joker, 5, 6 the joker at 0 is counted from the 5
        // at index 1, so 5 - 1 = 4. The sum can leave 1..13, as with 12 + 2, hence wrapNumber.
        const int offset = int(position) - int(k);
        return TileCode::wrapNumber(plain.number + offset);
    }
    return 0;
}

std::optional<int> Rules::formRule(const std::vector<int>& codes) {
    if (codes.size() < 3)
        return FEWER_THAN_THREE;
    if (jokerCount(codes) == 2 && codes.size() < 6)
        return BOTH_JOKERS_SHORT;
    return std::nullopt;
}

// A joker scores as the number it stands for. A 1 is worth 25 in a set, 10 at the end of a run
// (12, 13, 1) and 5 elsewhere in it (1, 2, 3).
int Rules::meldPoints(const std::vector<int>& codes, StructureKind kind) {
    int total = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const TileFace face = faceOf(codes[i]);
        const int number = face.joly ? impliedNumber(codes, kind, i) : face.number;
        if (number != 1)
            total += points(number);
        else if (kind == StructureKind::SET)
            total += 25;
        else
            total += i + 1 == codes.size() ? 10 : 5;
    }
    return total;
}

} // namespace protocol::rummy
