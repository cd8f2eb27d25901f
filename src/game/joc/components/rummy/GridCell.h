#pragma once

#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/Tile.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace game::joc::components::rummy {

// One cell of the rack or of the table grid (also read by the replay). The grid that makes it keeps it
// for its whole life; board images point at it through `firstCell` (GridCellPtr), never copy it.
//
// `_x`, `_y`: the cell's place in the grid's own coordinates (the rack: its top-left; the table grid: its
// left edge and the line below its row). `_centerGlobal`: where a tile in this cell has its top-left, in
// table coordinates: the target of every tile move into the cell.
struct GridCell {
    double _x = 0;
    double _y = 0;
    double _width = Constants::CELL_WIDTH;   // 34.2
    double _height = Constants::CELL_HEIGHT; // 46
    int _row = 0;
    int _column = 0;
    TileRef _tile; // the tile lying here, or null
    QPointF _centerGlobal;

    // (_x, _y), as a copy.
    QPointF center() const { return {_x, _y}; }
    bool isEmpty() const { return _tile.isNull(); }
};

using GridCellPtr = std::shared_ptr<GridCell>;
// Cells by row, then column.
using CellMatrix = std::vector<std::vector<GridCellPtr>>;
// Tiles by row, then column; null where a cell is empty (getAreaMatrix / setNewMatrix).
using TileMatrix = std::vector<std::vector<TileRef>>;

} // namespace game::joc::components::rummy
