/*
 * Compares formations by the codes recorded with the image, but classifies them by the faces their
 * live tiles show now, so the two views can differ once a tile changes face.
 */
#include "game/joc/components/rummy/Structure.h"

#include <algorithm>

namespace game::joc::components::rummy {

bool Structure::equal(const Structure& other) const {
    if (tilesValue_arr.size() != other.tilesValue_arr.size())
        return false;
    // Each match is struck off the copy, so repeated codes count: {5, 5, 9} against {5, 9, 9}
    // fails at the second 5.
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

} // namespace game::joc::components::rummy
