#include "game/joc/components/rummy/Structure.h"

#include <algorithm>
#include <array>

namespace game::joc::components::rummy {

bool Structure::equal(const Structure& other) const {
    if (tilesValue_arr.size() != other.tilesValue_arr.size())
        return false;
    std::vector<int> scratch = other.tilesValue_arr;
    for (const int code : tilesValue_arr) {
        auto it = std::find(scratch.begin(), scratch.end(), code);
        if (it == scratch.end())
            return false;
        scratch.erase(it);
    }
    return true;
}

std::vector<TileFace> Structure::faces() const {
    std::vector<TileFace> result;
    result.reserve(tiles_arr.size());
    for (const auto& tile : tiles_arr)
        result.push_back(tile ? tile->face() : TileFace{});
    return result;
}

StructureKind Structure::evaluate() const {
    return evaluate(faces());
}

StructureKind Structure::evaluate(const std::vector<TileFace>& t) {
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

    auto mod13 = [](int v) { return ((v % 13) + 13) % 13; };
    bool run = true;
    bool set = true;
    for (size_t i = 1; i < n; ++i) {
        const TileFace& cur = t[i];
        const TileFace& prev = t[i - 1];
        const bool hasNext = i + 1 < n;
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
    if (jokers >= 2 && n < 6)
        run = false;

    if (run)
        return StructureKind::RUN;
    if (set)
        return StructureKind::SET;
    return StructureKind::NONE;
}

} // namespace game::joc::components::rummy
