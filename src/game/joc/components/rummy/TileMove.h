#pragma once

#include "game/joc/components/rummy/Tile.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace game::joc::components::rummy {

// One entry of a tile move list: the tile, the point in table coordinates where its top-left is to go,
// and a rotation (always 0).
struct TileMove {
    TileRef tile;
    double x = 0;
    double y = 0;
    int r = 0;

    QPointF point() const { return {x, y}; }
};

// The ordered answer of the board's tile-moving operations, each tile at most once; empty means nothing
// moves. The table controller plays it entry by entry.
using TileMoveList = std::vector<TileMove>;
// A refused drop (or no area under the point) is no list at all: std::nullopt, never an empty list.
using TileMoveResult = std::optional<TileMoveList>;

// The one rule for recording a move: a tile already in the list keeps its place and takes the new
// target; otherwise a new entry {tile, x, y, 0} is appended. A null tile is not recorded.
inline void recordTileMove(TileMoveList& list, Tile* tile, QPointF target) {
    if (!tile)
        return;
    for (auto& move : list) {
        if (move.tile == tile) {
            move.x = target.x();
            move.y = target.y();
            return;
        }
    }
    list.push_back(TileMove{TileRef(tile), target.x(), target.y(), 0});
}

} // namespace game::joc::components::rummy
