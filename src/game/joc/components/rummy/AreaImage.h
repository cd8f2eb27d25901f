#pragma once

#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/Structure.h"

#include <map>
#include <memory>
#include <vector>

namespace game::joc::components::rummy {

// Indices of a board image (a snapshot of the board): the table sits at 0.
enum class BoardArea : int {
    TABLE = 0,
    HANDS_AREA = 1,
    DISCARD_AREA = 2,
};

// Indices of a move image (parsed from a relayed move): the table sits at 3, and 5 holds the value after
// move code 66. Distinct from BoardArea so the two indexings cannot be mixed up.
enum class MoveArea : int {
    DISCARD_AREA = 2,
    TABLE_AREA = 3,
    DEAL_FROM_WALL = 5,
};

// The formations of one area, in the area's order. Shared (AreaImagePtr), never copied.
class AreaImage {
public:
    AreaImage() = default;
    AreaImage(const AreaImage&) = delete;
    AreaImage& operator=(const AreaImage&) = delete;

    std::vector<StructurePtr> structures_arr;

    // The rule shared by the table grid and the rack: cells row by row from the top, column by column
    // from the left; an occupied cell in column 0 or with an empty left neighbour starts a formation
    // (firstCell = that cell); each tile goes in with its table/rack code; designIndexAffiliation 0.
    static std::shared_ptr<AreaImage> fromCells(const CellMatrix& cells);
};

using AreaImagePtr = std::shared_ptr<AreaImage>;

// The areas of a board image (AreasImage) or a move image (MoveImage), by index; an index that was not
// filled holds no area (area() answers null). Shared, never copied.
template <typename Index> class AreasImageOf {
public:
    AreasImageOf() = default;
    AreasImageOf(const AreasImageOf&) = delete;
    AreasImageOf& operator=(const AreasImageOf&) = delete;

    std::map<Index, AreaImagePtr> areas_arr;

    AreaImagePtr area(Index index) const {
        const auto it = areas_arr.find(index);
        return it == areas_arr.end() ? nullptr : it->second;
    }
    bool hasArea(Index index) const { return area(index) != nullptr; }
    void setArea(Index index, AreaImagePtr image) { areas_arr[index] = std::move(image); }
};

using AreasImage = AreasImageOf<BoardArea>;
using MoveImage = AreasImageOf<MoveArea>;
using AreasImagePtr = std::shared_ptr<AreasImage>;
using MoveImagePtr = std::shared_ptr<MoveImage>;

} // namespace game::joc::components::rummy
