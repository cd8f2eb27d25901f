#include "game/joc/components/rummy/Validator.h"

#include "game/joc/components/Flags.h"
#include "protocol/rummy/TileCode.h"

namespace game::joc::components::rummy {

namespace {

// The face a recorded code stands for; a code outside the legal forms reads as a plain tile of number 0.
TileFace faceOf(int code) {
    return TileCode::decode(code).value_or(TileFace{});
}

int jokerCount(const Structure& formation) {
    int count = 0;
    for (const int code : formation.tilesValue_arr)
        count += faceOf(code).joly ? 1 : 0;
    return count;
}

bool tileFromHands(const Structure& formation, size_t i) {
    const Tile* tile = i < formation.tiles_arr.size() ? formation.tiles_arr[i].data() : nullptr;
    return tile && tile->turnState() == TurnState::FROM_HANDS;
}

// Fewer than 3 tiles, or both jokers in fewer than 6: the message; else none. Classifies on the way.
std::optional<int> formRule(Structure& formation) {
    if (formation.tilesValue_arr.size() < 3)
        return Validator::FEWER_THAN_THREE;
    Validator::classify(formation);
    if (jokerCount(formation) == 2 && formation.tilesValue_arr.size() < 6)
        return Validator::BOTH_JOKERS_SHORT;
    return std::nullopt;
}

} // namespace

void Validator::classify(Structure& formation) {
    std::optional<int> firstColour;
    for (const int code : formation.tilesValue_arr) {
        const TileFace face = faceOf(code);
        if (face.joly)
            continue;
        if (!firstColour) {
            firstColour = face.colour;
            continue;
        }
        formation.type = face.colour == *firstColour ? StructureKind::RUN : StructureKind::SET;
    }
}

int Validator::impliedNumber(const Structure& formation, size_t position) {
    const auto& codes = formation.tilesValue_arr;
    for (size_t k = 0; k < codes.size(); ++k) {
        const TileFace plain = faceOf(codes[k]);
        if (plain.joly)
            continue;
        if (formation.type == StructureKind::SET)
            return plain.number;
        const int offset = int(position) - int(k);
        return TileCode::wrapNumber(plain.number + offset);
    }
    return 0;
}

ValidationResult Validator::valid(const AreasImage& image) {
    const auto table = image.area(BoardArea::TABLE);
    if (!table)
        return {};
    if (!Flags::_myFirstMelded())
        return firstMeldCheck(*table);
    for (const auto& formation : table->structures_arr) {
        if (const auto message = formRule(*formation))
            return {false, *message};
    }
    return {};
}

ValidationResult Validator::firstMeldCheck(const AreaImage& table) {
    bool rackTilesOnTable = false;
    std::vector<Structure*> fresh;
    for (const auto& formation : table.structures_arr) {
        if (const auto message = formRule(*formation))
            return {false, *message};
        const size_t n = formation->tilesValue_arr.size();
        size_t fromHands = 0;
        for (size_t i = 0; i < n; ++i)
            fromHands += tileFromHands(*formation, i) ? 1 : 0;
        if (fromHands > 0)
            rackTilesOnTable = true;
        if (fromHands == n)
            fresh.push_back(formation.get());
    }

    int runs = 0;
    int total = 0;
    for (const Structure* formation : fresh) {
        if (formation->type == StructureKind::RUN)
            ++runs;
        const auto& codes = formation->tilesValue_arr;
        for (size_t i = 0; i < codes.size(); ++i) {
            const TileFace face = faceOf(codes[i]);
            const int number = face.joly ? impliedNumber(*formation, i) : face.number;
            if (number != 1)
                total += points(number);
            else if (formation->type == StructureKind::SET)
                total += 25;
            else
                total += i + 1 == codes.size() ? 10 : 5;
        }
    }

    if (rackTilesOnTable && fresh.empty())
        return {false, FIRST_MELD_NO_RUN};
    if (!fresh.empty() && runs == 0)
        return {false, FIRST_MELD_NO_RUN};
    if (rackTilesOnTable && total < FIRST_MELD_MINIMUM)
        return {false, FIRST_MELD_POINTS};
    if (total >= FIRST_MELD_MINIMUM)
        Flags::setMyFirstMeldedFlag(true);
    return {};
}

} // namespace game::joc::components::rummy
