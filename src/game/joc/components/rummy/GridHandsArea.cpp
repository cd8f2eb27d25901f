/*
 * Holds the rack as a fixed matrix of cells and decides which cell a tile lands in. A point in
 * table coordinates is made local, mapped to a row and column, and replaced by the next free cell
 * when that one is taken. put() then stores the tile in the cell and records its target in _moves;
 * the tile itself is not moved here. Cell targets depend on the rack's position, so they are
 * recomputed whenever it changes.
 */
#include "game/joc/components/rummy/GridHandsArea.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

namespace game::joc::components::rummy {

namespace {
// Left edges are compared with a hair of slack so that 38.2 + 5 meets the edge 43.2 exactly.
constexpr double EDGE_SLACK = 1e-9;
} // namespace

GridHandsArea::GridHandsArea(QGraphicsItem* parent)
    : platform::DisplayNode(parent) {
    // Qt sends ItemPositionHasChanged only with this flag set; without it the cell targets would
    // go stale when the rack moves.
    setFlag(ItemSendsGeometryChanges, true);
    setPos(Constants::RACK_ORIGIN);

    auto* extent = new QGraphicsRectItem(0, 0, WIDTH, HEIGHT);
    extent->setPen(Qt::NoPen);
    extent->setBrush(QColor(0, 0, 0, 0));
    addChild(extent);

    _cells.resize(ROWS);
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            auto cell = std::make_shared<GridCell>();
            cell->_row = r;
            cell->_column = c;
            cell->_x = LEFT + Constants::CELL_WIDTH * c;
            cell->_y = ROW_HEIGHT * r;
            _cells[size_t(r)].push_back(cell);
        }
    }
    // The setPos() above already ran itemChange(), but there were no cells then, so the targets
    // have to be computed once here.
    placeCellsGlobally();

    _mark = new QGraphicsRectItem(0, 0, Constants::CELL_WIDTH, Constants::CELL_HEIGHT);
    _mark->setPen(QPen(QColor(0xFFFF00), 3));
    _mark->setBrush(Qt::NoBrush);
    _mark->setVisible(false);
    addChild(_mark);
}

GridHandsArea::~GridHandsArea() = default;

QVariant GridHandsArea::itemChange(GraphicsItemChange change, const QVariant& value) {
    const QVariant result = DisplayNode::itemChange(change, value);
    if (change == ItemPositionHasChanged)
        placeCellsGlobally();
    return result;
}

void GridHandsArea::placeCellsGlobally() {
    for (auto& row : _cells)
        for (auto& cell : row)
            cell->_centerGlobal = pos() + cell->center();
}

void GridHandsArea::init() {
    for (auto& row : _cells)
        for (auto& cell : row)
            cell->_tile = nullptr;
}

int GridHandsArea::rowAt(double y) {
    // Any y gives a row, even above or below the rack; callers that care about the bounds use
    // myHitTestPoint() first.
    return y + 20 < ROW_HEIGHT ? 0 : 1;
}

int GridHandsArea::columnAt(double x) {
    // Finds the first left edge at or beyond x + 5 and answers the column before it. With an edge
    // at 43.2, x = 38.2 gives the column on its left and 38.3 the one on its right. A point at or
    // before the first edge gives -1, which cellAt() turns into null; one past the last edge stays
    // in the last column.
    for (int c = 0; c < COLUMNS; ++c) {
        if (x + 5 <= LEFT + Constants::CELL_WIDTH * c + EDGE_SLACK)
            return c - 1;
    }
    return COLUMNS - 1;
}

GridCellPtr GridHandsArea::cellAt(int row, int column) const {
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS)
        return nullptr;
    return _cells[size_t(row)][size_t(column)];
}

GridCellPtr GridHandsArea::cellUnder(QPointF point) const {
    const QPointF local = point - pos();
    return cellAt(rowAt(local.y()), columnAt(local.x()));
}

bool GridHandsArea::myHitTestPoint(QPointF point) const {
    return point.x() >= x() && point.x() <= x() + WIDTH && point.y() >= y() && point.y() <= y() + HEIGHT;
}

GridCellPtr GridHandsArea::nextFreeCell(int start, const Tile* self) const {
    const int count = ROWS * COLUMNS;
    for (int i = 0; i < count; ++i) {
        // The search runs row by row and wraps from the last cell to the first, so a free cell
        // before the start is still found.
        const int index = (start + i) % count;
        const auto& cell = _cells[size_t(index / COLUMNS)][size_t(index % COLUMNS)];
        // The tile's own cell counts as free, so a tile can go back where it lies even on a full
        // rack.
        if (cell->isEmpty() || (self && cell->_tile == self))
            return cell;
    }
    return nullptr;
}

void GridHandsArea::put(Tile* tile, const GridCellPtr& cell) {
    // Only the new cell is written. A cell that held the tile before has to be emptied first, as
    // giveTile() does while the tile still lies over it.
    cell->_tile = tile;
    recordTileMove(_moves, tile, cell->_centerGlobal);
}

bool GridHandsArea::takeTile(Tile* tile, bool force) {
    // Force skips only the position test; a tile whose turn state is FROM_TABLE is refused either
    // way. A refusal here leaves the earlier moves in place.
    if (!tile || (!force && !myHitTestPoint(tile->pos())) || tile->turnState() == TurnState::FROM_TABLE)
        return false;
    _moves.clear();
    GridCellPtr cell = cellUnder(tile->pos());
    // When the cell under the tile is missing or taken by another, the search starts from the top
    // left, not from the drop point as in moveTileToPoint().
    if (!cell || !(cell->isEmpty() || cell->_tile == tile))
        cell = nextFreeCell(0, tile);
    if (!cell)
        return false; // every cell holds a tile
    put(tile, cell);
    return true;
}

bool GridHandsArea::giveTile(Tile* tile) {
    if (!tile || !myHitTestPoint(tile->pos()))
        return false;
    _moves.clear();
    // The cell is emptied only if it holds this very tile, so lifting a tile that lies over
    // another's cell leaves that one registered. The answer is true in both cases.
    if (const auto cell = cellUnder(tile->pos()); cell && cell->_tile == tile)
        cell->_tile = nullptr;
    return true;
}

void GridHandsArea::moveTileToPoint(Tile* tile, QPointF point) {
    _moves.clear();
    if (!tile)
        return;
    const auto under = cellUnder(point);
    // With no free cell nothing is placed and the move list stays empty.
    if (const auto cell = nextFreeCell(under ? indexOf(*under) : 0, tile))
        put(tile, cell);
}

TileMoveList GridHandsArea::resumat(const std::vector<TileRef>& tiles) {
    _moves.clear();
    int next = 0;
    for (const auto& tile : tiles) {
        if (!tile)
            continue;
        // No tile is passed as self, so occupied cells are skipped and the tiles already on the
        // rack stay.
        const auto cell = nextFreeCell(next);
        if (!cell)
            break;
        put(tile, cell);
        // Continuing after the cell just filled keeps the tiles in the given order, with the last
        // cell followed by the first.
        next = (indexOf(*cell) + 1) % (ROWS * COLUMNS);
    }
    return _moves;
}

void GridHandsArea::setNewMatrix(const TileMatrix& matrix) {
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            Tile* tile = nullptr;
            // A matrix smaller than the rack empties the remaining cells, and surplus entries are
            // ignored. No moves are recorded.
            if (size_t(r) < matrix.size() && size_t(c) < matrix[size_t(r)].size())
                tile = matrix[size_t(r)][size_t(c)];
            _cells[size_t(r)][size_t(c)]->_tile = tile;
        }
    }
}

void GridHandsArea::setTilesTurnState() {
    for (auto& row : _cells)
        for (auto& cell : row)
            if (cell->_tile)
                cell->_tile->setTurnState(TurnState::FROM_HANDS);
}

AreaImagePtr GridHandsArea::getAreaImage() const {
    return AreaImage::fromCells(_cells);
}

void GridHandsArea::returnImage(const AreaImage& image) {
    _moves.clear();
    init();
    for (const auto& formation : image.structures_arr) {
        if (!formation || !formation->firstCell)
            continue;
        const int row = formation->firstCell->_row;
        const int column = formation->firstCell->_column;
        for (size_t i = 0; i < formation->tiles_arr.size(); ++i) {
            // Tiles run rightwards from the first cell without wrapping; one that would pass the
            // row's end gets no cell and is left out.
            const auto cell = cellAt(row, column + int(i));
            if (cell && formation->tiles_arr[i])
                put(formation->tiles_arr[i], cell);
        }
    }
}

void GridHandsArea::showMark(const Tile* tile) {
    if (!tile)
        return;
    if (const auto cell = cellUnder(tile->pos())) {
        // The mark is a child of the rack, so it takes the cell's local place and not the table
        // target used for tiles. With no cell under the tile, it stays as it was.
        _mark->setPos(cell->center());
        _mark->setVisible(true);
    }
}

void GridHandsArea::hideMark() {
    _mark->setVisible(false);
}

bool GridHandsArea::isMarkVisible() const {
    return _mark->isVisible();
}

QPointF GridHandsArea::markPos() const {
    return _mark->pos();
}

} // namespace game::joc::components::rummy
