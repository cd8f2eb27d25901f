#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/TileMove.h"
#include "platform/DisplayNode.h"

#include <vector>

class QGraphicsRectItem;

namespace game::joc::components::rummy {

// The rack: the player's own 2 x 18 cells below the table, placed by the facade at (0, 380). It decides
// which cell an arriving tile takes, lifts tiles out, restores the turn's start and marks the cell under
// a dragged tile. It never moves tiles itself: each operation records tile moves (getMovingResult).
// Points passed in are in table coordinates; a tile's point is its top-left (its x and y).
//
// No tile ever loses its cell to another: where a cell is taken, a placement goes to the first free
// cell in reading order (row 0 from the left, then row 1).
class GridHandsArea : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr double WIDTH = 625;
    static constexpr double HEIGHT = 100;
    static constexpr int ROWS = 2;
    static constexpr int COLUMNS = 18; // floor((625 - 9) / 34.2)
    static constexpr double LEFT = 9;
    static constexpr double ROW_HEIGHT = 50;

    explicit GridHandsArea(QGraphicsItem* parent = nullptr);
    ~GridHandsArea() override;

    void init();
    // A drop: false when the top-left is off the rack (unless forced), the tile is FROM_TABLE, or every
    // cell holds a tile.
    bool takeTile(Tile* tile, bool force = false);
    // A lift: false when the top-left is off the rack; the cell under it is emptied only if it holds
    // this very tile.
    bool giveTile(Tile* tile);
    // Puts the tile, without rules, into the cell under the point; when that cell holds another tile
    // (or the point lies under no cell), into the next free cell in reading order from there.
    void moveTileToPoint(Tile* tile, QPointF point);
    // Lays resume tiles from the first free cell on, one per free cell in reading order.
    TileMoveList resumat(const std::vector<TileRef>& tiles);
    // Every cell takes the tile of its place (rows of 18; missing entries mean empty). Nothing recorded.
    void setNewMatrix(const TileMatrix& matrix);
    void setTilesTurnState();
    AreaImagePtr getAreaImage() const;
    // Back to an arrangement: each formation's tiles from its firstCell rightward.
    void returnImage(const AreaImage& image);
    TileMoveList getMovingResult() const { return _moves; }
    bool myHitTestPoint(QPointF point) const;
    void showMark(const Tile* tile);
    void hideMark();

    // Snapping, in rack coordinates: row 0 above y 30, else 1; the column under x, or -1 for x <= 4.
    static int rowAt(double y);
    static int columnAt(double x);
    // The cell under a point in table coordinates, or null.
    GridCellPtr cellUnder(QPointF point) const;
    GridCellPtr cellAt(int row, int column) const;
    const CellMatrix& cells() const { return _cells; }
    bool isMarkVisible() const;
    QPointF markPos() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void placeCellsGlobally();
    void put(Tile* tile, const GridCellPtr& cell);
    // The first free cell in reading order from `start` (inclusive, wrapping), or null when all are taken.
    GridCellPtr nextFreeCell(int start, const Tile* self = nullptr) const;
    static int indexOf(const GridCell& cell) { return cell._row * COLUMNS + cell._column; }

    CellMatrix _cells;
    TileMoveList _moves;
    QGraphicsRectItem* _mark = nullptr;
};

} // namespace game::joc::components::rummy
