/*
 * Keeps the 6 x 18 table grid and applies the rules for a tile dropped on it. A drop runs from
 * takeTile through logicPlaceTileInCell, which reads the neighbouring block as a run or a set and
 * picks a rule by its size and kind. The rule gives jokers their values, then inserts the tile,
 * bounces it to an empty cell or fails. An insert may push other formations along the row so that
 * they stay apart. Cells change and moves gather in _moves as the rules go, and endDrop puts cells
 * and tile states back if _failed is set.
 */
#include "game/joc/components/rummy/GridArea.h"

#include "game/joc/components/rummy/GridMark.h"
#include "game/joc/components/rummy/Tile.h"

#include <algorithm>
#include <cmath>

namespace game::joc::components::rummy {

namespace {

constexpr qreal CELL_WIDTH = Constants::CELL_WIDTH;   // 34.2
constexpr qreal CELL_HEIGHT = Constants::CELL_HEIGHT; // 46
constexpr qreal SNAP = 5; // a tile belongs to a cell once the cell lines are moved this far up and left
constexpr int CELL_COUNT = GridArea::ROWS * GridArea::COLUMNS;

// The margins that centre 18 x 6 cells in the 625 x 280 area, plus 2.
constexpr qreal LEFT_MARGIN = (GridArea::AREA_WIDTH - GridArea::COLUMNS * CELL_WIDTH) / 2 + 2;
constexpr qreal TOP_MARGIN = (GridArea::AREA_HEIGHT - GridArea::ROWS * CELL_HEIGHT) / 2 + 2;

// --- how the rules read a tile; a joker's number and colour are the ones it stands for ---

int number(const Tile* t) {
    return t->getValue();
}
int colour(const Tile* t) {
    return t->getColor();
}
bool isJoker(const Tile* t) {
    return t->isTileJoly();
}
bool fromHands(const Tile* t) {
    return t->turnState() == TurnState::FROM_HANDS;
}

int rowOf(const GridCell* c) {
    return int(c->_row);
}
int columnOf(const GridCell* c) {
    return int(c->_column);
}

// The lowest colour code that none of the tiles has.
int firstFreeColour(std::initializer_list<const Tile*> tiles) {
    for (int k = 0; k < 4; ++k) {
        if (std::none_of(tiles.begin(), tiles.end(), [k](const Tile* t) { return colour(t) == k; }))
            return k;
    }
    return 0;
}

// The two lowest colour codes that none of the tiles has.
std::pair<int, int> twoFreeColours(std::initializer_list<const Tile*> tiles) {
    // Two tiles leave at least two of the four codes free, so both places get filled for the
    // callers here: black 0 and green 2 give {1, 3}.
    int found[2] = {-1, -1};
    int n = 0;
    for (int k = 0; k < 4 && n < 2; ++k) {
        if (std::none_of(tiles.begin(), tiles.end(), [k](const Tile* t) { return colour(t) == k; }))
            found[n++] = k;
    }
    return {found[0], found[1]};
}

} // namespace

GridArea::GridArea() {
    buildCells();
}

qreal GridArea::columnLine(int i) {
    return LEFT_MARGIN + CELL_WIDTH * i;
}

qreal GridArea::rowLine(int j) {
    return TOP_MARGIN + CELL_HEIGHT * j;
}

void GridArea::buildCells() {
    _cells.assign(ROWS, {});
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            auto cell = std::make_shared<GridCell>();
            cell->_row = r;
            cell->_column = c;
            cell->_x = columnLine(c);
            cell->_y = rowLine(r + 1); // the line below the row
            _cells[std::size_t(r)].push_back(cell);
            // _flat points at the cells that _cells owns, row by row: index / 18 is the row, index
            // % 18 the column.
            _flat[std::size_t(r * COLUMNS + c)] = cell.get();
        }
    }
    setPosition(_origin);
}

// _y is the line below the row, so one cell height comes off again: despite its name,
// _centerGlobal is the cell's top-left corner, the point a tile is moved to.
void GridArea::setPosition(const QPointF& origin) {
    _origin = origin;
    for (GridCell* cell : _flat)
        cell->_centerGlobal = QPointF(cell->_x + _origin.x(), cell->_y + _origin.y() - CELL_HEIGHT);
}

// Null outside the grid, so the rules may ask for column -1 or 18 at a row's edge without a test;
// tileAt passes this on as no tile.
GridCell* GridArea::cellAt(int row, int column) {
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS)
        return nullptr;
    return _flat[std::size_t(row * COLUMNS + column)];
}

const GridCell* GridArea::cellAt(int row, int column) const {
    return const_cast<GridArea*>(this)->cellAt(row, column);
}

Tile* GridArea::tileAt(int row, int column) const {
    const GridCell* cell = cellAt(row, column);
    return cell ? cell->_tile.data() : nullptr;
}

bool GridArea::holdsTile(const Tile* tile) const {
    return tile &&
           std::any_of(_flat.begin(), _flat.end(), [tile](const GridCell* c) { return c->_tile == tile; });
}

// ---------------------------------------------------------------------------------------------------
// Snapping and hit test

bool GridArea::myHitTestPoint(const QPointF& point) const {
    return point.x() >= _origin.x() && point.x() <= _origin.x() + AREA_WIDTH && point.y() >= _origin.y() &&
           point.y() <= _origin.y() + AREA_HEIGHT;
}

QPointF GridArea::myGlobalToLocal(const QPointF& point) const {
    return point - _origin;
}

// Looks for the first row line below the shifted point. The lines are at 50, 96 and so on to 280:
// a local y of 44 gives row 0, while 45 gives row 1 because 45 + 5 is not less than 50. From 275
// on no line is left and the answer is -1.
int GridArea::getRow(const QPointF& point) const {
    const qreal y = myGlobalToLocal(point).y();
    for (int j = 1; j <= ROWS; ++j) {
        if (y + SNAP < rowLine(j))
            return j - 1;
    }
    return -1;
}

// Refuses nothing, unlike getRow: whatever lies past the last tested line belongs to column 17.
// The first line is at 40.9, so a local x of 35 gives column 0 and 36 gives column 1.
int GridArea::getColumn(const QPointF& point) const {
    const qreal x = myGlobalToLocal(point).x();
    for (int i = 1; i < COLUMNS; ++i) {
        if (x + SNAP < columnLine(i))
            return i - 1;
    }
    return COLUMNS - 1;
}

QPointF GridArea::getPointByRowAndColumn(int row, int column) const {
    const GridCell* cell = cellAt(row, column);
    return cell ? cell->_centerGlobal : QPointF();
}

// ---------------------------------------------------------------------------------------------------
// Operations of the board facade

void GridArea::init() {
    for (GridCell* cell : _flat)
        cell->_tile = nullptr;
}

// Drops the tile where it is drawn. A refusal before beginDrop leaves grid and moves as they were;
// after it, false means that endDrop has put everything back.
bool GridArea::takeTile(Tile* tile) {
    if (!tile)
        return false;
    const QPointF point = tile->pos();
    if (!myHitTestPoint(point))
        return false;
    const int row = getRow(point);
    if (row < 0)
        return false; // the bottom band of the area belongs to no row: refused
    GridCell* cell = cellAt(row, getColumn(point));
    // The snapshot comes before the lift, so a failed drop also gives the tile back the cell it
    // came from. The lift comes before the rules, so that the tile is not taken for its own
    // neighbour.
    beginDrop();
    _moves.clear();
    liftFromCells(tile);
    logicPlaceTileInCell(tile, cell);
    return endDrop();
}

bool GridArea::giveTile(Tile* tile) {
    if (!tile)
        return false;
    // The tile is lifted from the cell that holds it, wherever it is drawn (it may still be flying).
    const bool held = holdsTile(tile);
    if (!held && !myHitTestPoint(tile->pos()))
        return false;
    _moves.clear();
    liftFromCells(tile);
    return true;
}

// Lays a tile without the drop rules: no joker gets a value and no formation is shifted. The
// bottom band that takeTile refuses counts as the last row here.
bool GridArea::moveTileToPoint(Tile* tile, const QPointF& point) {
    _moves.clear();
    if (!tile || !myHitTestPoint(point))
        return false;
    // Lifted first, so that the tile's own old cell counts as empty when it goes back there.
    liftFromCells(tile);
    const int row = getRow(point);
    GridCell* cell = cellAt(row < 0 ? ROWS - 1 : row, getColumn(point));
    // A return never takes a cell that holds another tile: the tile then goes where it lies alone, or
    // failing that to the next empty cell (the table has more cells than the game has tiles).
    if (cell->_tile) {
        GridCell* free = getNextEmptyCell(cell);
        if (!free) {
            free = cell;
            do {
                free = getNextCell(free);
            } while (free->_tile && free != cell);
        }
        if (free->_tile)
            return false;
        cell = free;
    }
    logicAddMoving(tile, cell);
    return true;
}

TileMoveList GridArea::getMovingResult() const {
    return _moves;
}

// From here on the tiles lying in the grid count as table tiles, so the joker rules of placeOnRun
// no longer see them as FROM_HANDS. A joker freed by a swap loses its unlocked flag.
void GridArea::setTilesTurnState() {
    for (GridCell* cell : _flat) {
        if (Tile* t = cell->_tile.data()) {
            t->setTurnState(TurnState::FROM_TABLE);
            if (isJoker(t))
                t->setFlagTemporarilyIsUnlockedForJoly(false);
        }
    }
}

GridArea::Matrix GridArea::getAreaMatrix() const {
    Matrix m(ROWS, std::vector<TileRef>(COLUMNS));
    for (const GridCell* cell : _flat)
        m[std::size_t(rowOf(cell))][std::size_t(columnOf(cell))] = cell->_tile;
    return m;
}

// Changes the cells alone: no move is recorded and no joker value is touched. Rows or cells the
// matrix lacks become empty.
void GridArea::setNewMatrix(const Matrix& matrix) {
    for (GridCell* cell : _flat) {
        const auto r = std::size_t(rowOf(cell));
        const auto c = std::size_t(columnOf(cell));
        cell->_tile = r < matrix.size() && c < matrix[r].size() ? matrix[r][c] : TileRef();
    }
}

AreaImagePtr GridArea::getAreaImage() const {
    return AreaImage::fromCells(_cells);
}

// Lays the tiles of each structure side by side from its first cell to the right. Tiles the image
// lacks end up in no cell, and a null image leaves an empty grid with no moves.
void GridArea::returnImage(const AreaImagePtr& image) {
    _moves.clear();
    init();
    if (!image)
        return;
    for (const StructurePtr& s : image->structures_arr) {
        if (!s || !s->firstCell)
            continue;
        const int row = rowOf(s->firstCell.get());
        const int start = columnOf(s->firstCell.get());
        for (std::size_t i = 0; i < s->tiles_arr.size(); ++i) {
            Tile* t = s->tiles_arr[i].data();
            GridCell* cell = cellAt(row, start + int(i));
            if (!t || !cell)
                continue;
            // A joker takes back the value the image wrote for it, so that what is written after the
            // restore is what the image holds.
            if (isJoker(t) && i < s->tilesValue_arr.size()) {
                // A code that cannot be decoded, or that is not a joker's, leaves the joker's
                // present value alone.
                const std::optional<TileFace> face = TileCode::decode(s->tilesValue_arr[i]);
                if (face && face->joly)
                    t->setValue(face->number, face->colour, true);
            }
            logicAddMoving(t, cell);
        }
    }
}

void GridArea::showMark(const Tile* tile) {
    if (!tile)
        return;
    const int row = getRow(tile->pos());
    if (row < 0)
        return;
    const int column = getColumn(tile->pos());
    _markPos = QPointF(columnLine(column), rowLine(row)) + _origin;
    _markVisible = true;
    syncMark();
}

void GridArea::hideMark() {
    _markVisible = false;
    syncMark();
}

void GridArea::attachMark(GridMark* mark) {
    _mark = mark;
    syncMark();
}

void GridArea::syncMark() {
    if (_mark)
        _mark->follow(_markVisible, _markPos);
}

// ---------------------------------------------------------------------------------------------------
// Cells, formations and moves

Formation GridArea::logicWhichFormationIsInCell(GridCell* cell) {
    // The kind comes from comparing the tile with one neighbour, the left one if it exists: 7
    // beside 7 makes a set, 7 beside 8 a run. Jokers count with the number they stand for, so
    // their values must be up to date before this is called.
    Formation f;
    if (!cell || !cell->_tile)
        return f;
    const int row = rowOf(cell);
    const int col = columnOf(cell);
    Tile* t = cell->_tile.data();
    Tile* left = tileAt(row, col - 1);
    Tile* right = tileAt(row, col + 1);
    if (isJoker(t) && !left && !right) {
        f._type = RUN;
        f._cells_arr.append(cell);
        f._cellsJoly_arr.append(cell);
        return f;
    }
    if (left)
        f._type = number(t) != number(left) ? RUN : SET;
    else if (right)
        f._type = number(t) != number(right) ? RUN : SET;
    else
        f._type = RUN;
    // The block reaches as far as tiles lie without a gap, so two formations that touch are read
    // as one. This is why the insert methods read a neighbour before laying the new tile and shift
    // it apart afterwards.
    int first = col;
    while (first > 0 && tileAt(row, first - 1))
        --first;
    for (int c = first; c < COLUMNS && tileAt(row, c); ++c) {
        GridCell* k = cellAt(row, c);
        f._cells_arr.append(k);
        if (isJoker(k->_tile))
            f._cellsJoly_arr.append(k);
    }
    return f;
}

// Goes through the grid row by row and starts over: after row 5, column 17 (index 107) comes 108 %
// 108 = 0, the top-left cell.
GridCell* GridArea::getNextCell(const GridCell* cell) {
    const int index = (rowOf(cell) * COLUMNS + columnOf(cell) + 1) % CELL_COUNT;
    return _flat[std::size_t(index)];
}

GridCell* GridArea::getPreviousCell(const GridCell* cell) {
    const int index = (rowOf(cell) * COLUMNS + columnOf(cell) + CELL_COUNT - 1) % CELL_COUNT;
    return _flat[std::size_t(index)];
}

// The neighbours must be empty too, so that a tile laid there joins no formation. The start cell
// is tested last, after a full round; null means that no such cell is left.
GridCell* GridArea::getNextEmptyCell(const GridCell* cell) {
    const GridCell* k = cell;
    for (int i = 0; i < CELL_COUNT; ++i) {
        k = getNextCell(k);
        const int r = rowOf(k);
        const int c = columnOf(k);
        if (!k->_tile && !tileAt(r, c - 1) && !tileAt(r, c + 1))
            return const_cast<GridCell*>(k);
    }
    return nullptr;
}

// The tile's old cell is not emptied here: callers must clear it or lay another tile over it, or
// the grid would hold the tile twice.
void GridArea::logicAddMoving(Tile* tile, GridCell* cell) {
    cell->_tile = tile;
    recordTileMove(_moves, tile, cell->_centerGlobal);
}

void GridArea::emptyCell(int row, int column) {
    if (GridCell* cell = cellAt(row, column))
        cell->_tile = nullptr;
}

void GridArea::liftFromCells(const Tile* tile) {
    for (GridCell* cell : _flat) {
        if (cell->_tile == tile)
            cell->_tile = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------
// All or nothing

void GridArea::beginDrop() {
    // Keeps what every cell holds. Tile states are saved later, by remember, for just those tiles
    // that a rule changes.
    _inDrop = true;
    _failed = false;
    _savedTiles.clear();
    for (std::size_t i = 0; i < _flat.size(); ++i)
        _savedCells[i] = _flat[i]->_tile.data();
}

// Ends the drop and answers whether it stands. On failure the moves are thrown away too, since
// they lead to places the restored grid no longer has the tiles in.
bool GridArea::endDrop() {
    _inDrop = false;
    if (!_failed)
        return true;
    for (std::size_t i = 0; i < _flat.size(); ++i) {
        if (_flat[i]->_tile.data() != _savedCells[i])
            _flat[i]->_tile = _savedCells[i];
    }
    for (auto it = _savedTiles.rbegin(); it != _savedTiles.rend(); ++it) {
        Tile* t = it->tile;
        if (isJoker(t))
            t->setValue(it->value, it->color, true);
        t->setEnabled(it->enabled);
        t->setFlagTemporarilyIsUnlockedForJoly(it->unlocked);
    }
    _savedTiles.clear();
    _moves.clear();
    _failed = false;
    return false;
}

void GridArea::remember(Tile* tile) {
    if (!_inDrop)
        return;
    // The first state counts: a joker given two values in one drop must go back to what it had
    // before the first.
    for (const TileState& s : _savedTiles) {
        if (s.tile == tile)
            return;
    }
    _savedTiles.push_back(
        {tile, number(tile), colour(tile), tile->enabled(), tile->flagTemporarilyIsUnlockedForJoly()});
}

// Callers may pass a number past the end of a run, as the wrap brings it back: 12 + 2 = 14 stands
// for 1.
void GridArea::setJokerValue(Tile* joker, int value, int color) {
    remember(joker);
    joker->setValue(TileCode::wrapNumber(value), color, true);
}

void GridArea::setTileEnabled(Tile* tile, bool enabled) {
    remember(tile);
    tile->setEnabled(enabled);
}

void GridArea::setTileUnlocked(Tile* tile, bool unlocked) {
    remember(tile);
    tile->setFlagTemporarilyIsUnlockedForJoly(unlocked);
}

// ---------------------------------------------------------------------------------------------------
// The drop rules

void GridArea::bounce(Tile* tile, const Formation& formation) {
    // Sends a refused tile to the next cell behind the formation that has no neighbours.
    // logicPlaceTileInCell then takes its branch for a lone tile, so the two methods do not call
    // each other again, and a joker loses the value a rule has just given it.
    if (_failed || formation.isEmpty())
        return fail();
    GridCell* free = getNextEmptyCell(formation._cells_arr.last());
    if (!free)
        return fail();
    logicPlaceTileInCell(tile, free);
}

// The drop concerns the block in the cell itself, else the one on the left, else the one on the
// right, so a tile dropped into a single gap is tried on the left formation. The cell is a hint:
// for plain tiles the numbers decide where in the block they go.
void GridArea::logicPlaceTileInCell(Tile* tile, GridCell* cell) {
    if (_failed)
        return;
    if (!tile || !cell)
        return fail();
    const int row = rowOf(cell);
    const int col = columnOf(cell);
    Formation f;
    if (cell->_tile)
        f = logicWhichFormationIsInCell(cell);
    else if (tileAt(row, col - 1))
        f = logicWhichFormationIsInCell(cellAt(row, col - 1));
    else if (tileAt(row, col + 1))
        f = logicWhichFormationIsInCell(cellAt(row, col + 1));
    else {
        // Alone: a joker stands for nothing.
        if (isJoker(tile)) {
            remember(tile);
            tile->setValue(0, 0, true);
        }
        logicAddMoving(tile, cell);
        return;
    }

    const int n = f.size();
    if (n == 1)
        placeOnLoneTile(tile, cell, f);
    else if (n == 2)
        placeOnPair(tile, cell, f);
    else if (f._type == RUN)
        placeOnRun(tile, cell, f);
    else
        placeOnSet(tile, f);
}

void GridArea::placeOnLoneTile(Tile* tile, GridCell* dropCell, Formation& f) {
    GridCell* c0 = f._cells_arr[0];
    Tile* t0 = c0->_tile;
    const int dropCol = columnOf(dropCell);
    if (isJoker(tile) && isJoker(t0))
        return bounce(tile, f);
    // The joker's side follows the drop. A 5 dropped on the joker or left of it makes the joker 6,
    // and logicInsertTileInRUN finds 5 < 6 and puts the 5 in front. Dropped on the right, the
    // joker becomes 4 and the 5 goes behind it.
    if (isJoker(t0)) {
        if (columnOf(c0) >= dropCol)
            setJokerValue(t0, number(tile) + 1, colour(tile));
        else
            setJokerValue(t0, number(tile) - 1, colour(tile));
        return logicInsertTileInRUN(tile, f);
    }
    if (isJoker(tile)) {
        if (dropCol >= columnOf(c0))
            setJokerValue(tile, number(t0) + 1, colour(t0));
        else
            setJokerValue(tile, number(t0) - 1, colour(t0));
        return logicInsertTileInRUN(tile, f);
    }
    // 13 and 1 differ by 12, so these two alone start no run; a 1 is accepted behind 12 13.
    if (colour(tile) == colour(t0) && std::abs(number(tile) - number(t0)) == 1)
        return logicInsertTileInRUN(tile, f);
    if (number(tile) == number(t0) && colour(tile) != colour(t0))
        return logicInsertTileInSET(tile, f);
    bounce(tile, f);
}

void GridArea::placeOnPair(Tile* tile, GridCell* dropCell, Formation& f) {
    GridCell* c0 = f._cells_arr[0];
    Tile* t0 = c0->_tile;
    Tile* t1 = f._cells_arr[1]->_tile;
    const int dropCol = columnOf(dropCell);
    const int col0 = columnOf(c0);

    if (f._cellsJoly_arr.isEmpty()) {
        if (isJoker(tile)) {
            if (f._type == RUN) {
                // On 5 6, a drop on the 5 or left of it makes the joker 4, any other drop 7. A
                // pair that starts with 1 grows at the back, and behind 13 the joker stands for 1.
                if (dropCol <= col0 && number(t0) != 1)
                    setJokerValue(tile, number(t0) - 1, colour(t0));
                else if (number(t1) == 13)
                    setJokerValue(tile, 1, colour(t0));
                else
                    setJokerValue(tile, number(t1) + 1, colour(t0));
                return logicInsertTileInRUN(tile, f);
            }
            setJokerValue(tile, number(t0), firstFreeColour({t0, t1}));
            return logicInsertTileInSET(tile, f);
        }
        if (f._type == RUN) {
            const int v = number(tile);
            if (colour(tile) == colour(t0) &&
                (v == number(t0) - 1 || v == number(t1) + 1 || (v == 1 && number(t1) == 13)))
                return logicInsertTileInRUN(tile, f);
            return bounce(tile, f);
        }
        if (number(tile) != number(t0))
            return bounce(tile, f);
        // A set holds each colour once, so the tile must bring one of the two still missing.
        const auto [m0, m1] = twoFreeColours({t0, t1});
        if (colour(tile) == m0 || colour(tile) == m1)
            return logicInsertTileInSET(tile, f);
        return bounce(tile, f);
    }

    // The pair holds a joker B; A is the other tile.
    const bool jokerFirst = isJoker(t0);
    // With one plain tile the pair can still become a run or a set, so B's value is chosen anew to
    // suit the tile that arrives.
    Tile* b = jokerFirst ? t0 : t1;
    Tile* a = jokerFirst ? t1 : t0;
    const int av = number(a);
    const int ak = colour(a);

    if (isJoker(tile)) {
        // Both jokers take values in A's colour, so that the three make a run of numbers 1 to 13.
        const bool leftOfPair = dropCol < col0;
        // Take a 5 followed by B. With the new joker dropped on the right, B is 6 and the new one
        // 7; dropped on the left, they make 4 5 6. Nothing goes in front of a 1, so a left drop
        // there gives B 2 and the new joker 3, which lands at the back.
        int bv = 0;
        int tv = 0;
        if (!jokerFirst) {
            if (av == 13) {
                bv = 1; // 13, 1 and the new joker in front: 12
                tv = 12;
            } else if (leftOfPair) {
                bv = av == 1 ? 2 : av + 1;
                tv = av == 1 ? 3 : av - 1;
            } else {
                bv = av + 1;
                tv = av + 2; // 12 gives 12, 13, 1
            }
        } else {
            if (av == 1) {
                bv = 13; // 13, 1 and the new joker in front: 12
                tv = 12;
            } else if (leftOfPair) {
                bv = av == 2 ? 1 : av - 1;
                tv = av == 2 ? 3 : av - 2;
            } else {
                bv = av - 1;
                tv = av + 1; // 13 gives 12, 13, 1
            }
        }
        // B needs its value before the insert, because logicInsertTileInRUN compares the tile with
        // the numbers at the block's ends.
        setJokerValue(b, bv, ak);
        setJokerValue(tile, tv, ak);
        return logicInsertTileInRUN(tile, f);
    }

    const int v = number(tile);
    const bool sameColour = colour(tile) == ak;
    if (!jokerFirst) {
        // A 6 dropped on 5 and B gives B the same number 6. The insert then finds a joker worth
        // the tile's number and swaps: 5 6 remain and B moves to an empty cell.
        if (sameColour && v == av + 1) {
            setJokerValue(b, v, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
        if (sameColour && v == 1 && av == 12) {
            setJokerValue(b, 13, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
        if (sameColour && v == av + 2 && av != 13) {
            setJokerValue(b, v - 1, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
        // The tile goes in front and B stays behind A: 4 on 5 and B makes B 4 + 2 = 6. For 12 on
        // 13 the sum is 14, which stands for 1.
        if (sameColour && v == av - 1) {
            setJokerValue(b, v + 2, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
    } else {
        // B, 13 and a dropped 1 make 12 13 1. This needs a test of its own, as 1 is not 13 + 1.
        if (sameColour && v == 1 && av == 13) {
            setJokerValue(b, 12, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
        if (sameColour && v == av + 1 && av != 1) {
            setJokerValue(b, av - 1, ak);
            return logicInsertTileInRUN(tile, f);
        }
        // The swap again, from the other side: B before a 5 becomes the dropped 4 and gives up its
        // cell to it.
        if (sameColour && v == av - 1) {
            setJokerValue(b, v, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
        if (sameColour && v == av - 2 && av != 2) {
            setJokerValue(b, v + 1, colour(tile));
            return logicInsertTileInRUN(tile, f);
        }
    }
    if (v == av && !sameColour) {
        setJokerValue(b, av, firstFreeColour({tile, a}));
        return logicInsertTileInSET(tile, f);
    }
    bounce(tile, f);
}

void GridArea::placeOnRun(Tile* tile, GridCell* dropCell, Formation& f) {
    const int n = f.size();
    Tile* t0 = f._cells_arr.first()->_tile;
    Tile* tl = f._cells_arr.last()->_tile;
    const int first = number(t0);
    const int last = number(tl);

    if (isJoker(tile)) {
        // This cell parts the run into a front and a back side. For 4 5 6 it is index 2, so a drop
        // on 4 or 5 asks for 3, one on 6 or beyond for 7. A 1 closes the end it stands at, and the
        // number past the other end is used instead; with a 1 at both ends the joker bounces.
        const GridCell* m = f._cells_arr[(n + 1) / 2];
        if (columnOf(dropCell) < columnOf(m)) {
            if (first != 1)
                setJokerValue(tile, first - 1, colour(t0));
            else if (last != 1)
                setJokerValue(tile, last + 1, colour(t0)); // 13 gives 1
            else
                return bounce(tile, f);
        } else {
            if (last != 1)
                setJokerValue(tile, last == 13 ? 1 : last + 1, colour(t0));
            else if (first != 1)
                setJokerValue(tile, first - 1, colour(t0));
            else
                return bounce(tile, f);
        }
        return logicInsertTileInRUN(tile, f);
    }

    const int v = number(tile);
    const int j = int(f._cellsJoly_arr.size());
    auto jokerAt = [&](int i) { return f._cellsJoly_arr[i]->_tile; };
    // One of the two must come from the hand: a table tile cannot free a joker that was on the
    // table as well.
    auto swapAllowed = [&](Tile* joker) {
        return v == number(joker) && (fromHands(tile) || fromHands(joker));
    };
    auto enableAll = [&] {
        for (GridCell* c : f._cells_arr)
            setTileEnabled(c->_tile, true);
    };

    if (colour(tile) != colour(t0))
        return bounce(tile, f);
    // In 12 13 1 the last number is 1, so a 2 would pass the test for last + 1 below. The run ends
    // at that 1.
    if (v == 2 && last == 1)
        return bounce(tile, f);
    // A 1 fits before 2 and behind 13, and the second case would miss the end test below, since 13
    // + 1 is 14.
    if (v == 1) {
        if (first == 2 || last == 13)
            return logicInsertTileInRUN(tile, f);
        for (int i = 0; i < j; ++i) {
            if (swapAllowed(jokerAt(i)))
                return logicInsertTileInRUN(tile, f);
        }
        return bounce(tile, f);
    }
    const bool atAnEnd = v == first - 1 || v == last + 1;
    // Strictly between the ends means cutting the run in two: 5 on 4 5 6 7 gives 4 5 and 5 6 7. In
    // a run that closes with 1 no number counts as inside, so 12 on 11 12 13 1 bounces.
    const bool inside = v > first && v < last;
    if (j == 0) {
        if (atAnEnd || inside)
            return logicInsertTileInRUN(tile, f);
        return bounce(tile, f);
    }
    if (j == 1) {
        if (swapAllowed(jokerAt(0)))
            return logicInsertTileInRUN(tile, f);
        if (atAnEnd)
            return logicInsertTileInRUN(tile, f);
        if (inside) {
            // A run is cut around a joker just when that joker came from the hand.
            if (!fromHands(jokerAt(0)))
                return bounce(tile, f);
            enableAll();
            return logicInsertTileInRUN(tile, f);
        }
        return bounce(tile, f);
    }
    // With two jokers either one may be swapped, but a cut needs both to be from the hand.
    if (swapAllowed(jokerAt(0)) || swapAllowed(jokerAt(1)))
        return logicInsertTileInRUN(tile, f);
    if (atAnEnd)
        return logicInsertTileInRUN(tile, f);
    if (inside) {
        if (!fromHands(jokerAt(0)) || !fromHands(jokerAt(1)))
            return bounce(tile, f);
        enableAll();
        return logicInsertTileInRUN(tile, f);
    }
    bounce(tile, f);
}

void GridArea::placeOnSet(Tile* tile, Formation& f) {
    const int n = f.size();
    const int j = int(f._cellsJoly_arr.size());
    Tile* t0 = f._cells_arr[0]->_tile;
    if (isJoker(tile)) {
        if (j > 0 || n != 3)
            return bounce(tile, f);
        setJokerValue(tile, number(t0),
                      firstFreeColour({t0, f._cells_arr[1]->_tile, f._cells_arr[2]->_tile}));
        return logicInsertTileInSET(tile, f);
    }
    if (number(tile) != number(t0))
        return bounce(tile, f);
    if (n == 3 && j == 1) {
        Tile* joker = f._cellsJoly_arr[0]->_tile;
        QList<const Tile*> plain;
        for (GridCell* c : f._cells_arr) {
            if (!isJoker(c->_tile))
                plain.append(c->_tile);
        }
        // The joker's colour gives way to the new tile. With plain tiles of colours 0 and 1, a
        // dropped 2 makes the joker 3, and a dropped 3 makes it 2.
        const auto [m0, m1] = twoFreeColours({plain.value(0), plain.value(1)});
        if (colour(tile) == m0)
            setJokerValue(joker, number(tile), m1);
        else if (colour(tile) == m1)
            setJokerValue(joker, number(tile), m0);
        else
            return bounce(tile, f);
        return logicInsertTileInSET(tile, f);
    }
    if (n == 3 && j == 0) {
        if (colour(tile) == firstFreeColour({t0, f._cells_arr[1]->_tile, f._cells_arr[2]->_tile}))
            return logicInsertTileInSET(tile, f);
        return bounce(tile, f);
    }
    // A full set takes a tile just in exchange for its joker, so the colours must match and the
    // tile must come from the hand. logicInsertTileInSET sees four tiles and does the swap.
    if (n >= 4 && j >= 1 && colour(tile) == colour(f._cellsJoly_arr[0]->_tile) && fromHands(tile))
        return logicInsertTileInSET(tile, f);
    bounce(tile, f);
}

// ---------------------------------------------------------------------------------------------------
// Joining

int GridArea::logicRowRoom(int row) const {
    // Counts how many more tiles the row can take. Formations need one empty cell between them, so
    // formations - 1 of the empty cells are spoken for: two formations of three leave 12 empty and
    // room for 12 - 2 + 1 = 11.
    int empty = 0;
    int formations = 0;
    for (int c = 0; c < COLUMNS; ++c) {
        if (!tileAt(row, c))
            ++empty;
        else if (c == 0 || !tileAt(row, c - 1))
            ++formations;
    }
    return empty - formations + 1;
}

// The joker's new cell is looked for before anything changes. The joker goes there enabled and
// unlocked, the tile takes its old cell, and the loop at the end therefore enables the new tile
// too.
void GridArea::jokerSwap(Tile* tile, GridCell* jokerCell, const GridCell* searchFrom, const Formation& f) {
    Tile* joker = jokerCell->_tile;
    GridCell* free = getNextEmptyCell(searchFrom);
    if (!free)
        return fail();
    logicAddMoving(joker, free);
    setTileEnabled(joker, true);
    setTileUnlocked(joker, true);
    logicAddMoving(tile, jokerCell);
    for (GridCell* c : f._cells_arr)
        setTileEnabled(c->_tile, true);
}

void GridArea::logicInsertTileInSET(Tile* tile, Formation& f) {
    if (_failed || f.isEmpty())
        return fail();
    // In a smaller set the joker has just been given a colour other than the tile's, so the tile
    // is added and nothing is swapped.
    if (f.size() == 4) {
        for (GridCell* jc : f._cellsJoly_arr) {
            if (colour(jc->_tile) == colour(tile))
                return jokerSwap(tile, jc, f._cells_arr.last(), f);
        }
    }
    if (logicRowRoom(rowOf(f._cells_arr[0])) == 0)
        return bounce(tile, f);
    appendAfter(tile, f);
}

// Lays the tile behind the formation and restores the gap to the next one. If f ends at column 17,
// f steps one cell to the left and the tile takes the last column.
void GridArea::appendAfter(Tile* tile, Formation& f) {
    const int row = rowOf(f._cells_arr.first());
    const int first = columnOf(f._cells_arr.first());
    const int last = columnOf(f._cells_arr.last());
    if (last < COLUMNS - 1) {
        GridCell* next = cellAt(row, last + 1);
        const bool touches = tileAt(row, last + 2) != nullptr;
        // The next formation is read before the tile is laid, because afterwards all of it would
        // read as one block.
        Formation g;
        if (touches)
            g = logicWhichFormationIsInCell(cellAt(row, last + 2));
        logicAddMoving(tile, next);
        if (touches) {
            // f has to include the new tile, as a shift to the left must carry it along.
            f._cells_arr.append(next);
            if (logicThereIsEmtyPlaceInRow(row, last + 2, COLUMNS - 1))
                logicShiftFormationToRight(g);
            else
                logicShiftFormationToLeft(f);
        }
        return;
    }
    if (first == 0)
        return fail(); // a formation filling its whole row has nowhere to go
    Formation g;
    if (tileAt(row, first - 2))
        g = logicWhichFormationIsInCell(cellAt(row, first - 2));
    QList<Tile*> tiles;
    for (GridCell* c : f._cells_arr)
        tiles.append(c->_tile);
    f._cells_arr.prepend(cellAt(row, first - 1));
    for (int i = 0; i < tiles.size(); ++i)
        logicAddMoving(tiles[i], f._cells_arr[i]);
    logicAddMoving(tile, cellAt(row, COLUMNS - 1));
    // f now lies right beside g, so g gives way by one cell.
    if (!g.isEmpty())
        logicShiftFormationToLeft(g);
}

// Mirror of appendAfter: the formation in front moves left if there is room, else f and the new
// tile move right. An f that starts at column 0 steps to the right and leaves that column to the
// tile.
void GridArea::putInFront(Tile* tile, Formation& f) {
    const int row = rowOf(f._cells_arr.first());
    const int first = columnOf(f._cells_arr.first());
    const int last = columnOf(f._cells_arr.last());
    if (first > 0) {
        GridCell* previous = cellAt(row, first - 1);
        const bool touches = tileAt(row, first - 2) != nullptr;
        Formation g;
        if (touches)
            g = logicWhichFormationIsInCell(cellAt(row, first - 2));
        logicAddMoving(tile, previous);
        if (touches) {
            f._cells_arr.prepend(previous);
            if (logicThereIsEmtyPlaceInRow(row, first - 2, 0))
                logicShiftFormationToLeft(g);
            else
                logicShiftFormationToRight(f);
        }
        return;
    }
    if (last == COLUMNS - 1)
        return fail();
    Formation g;
    if (tileAt(row, last + 2))
        g = logicWhichFormationIsInCell(cellAt(row, last + 2));
    QList<Tile*> tiles;
    for (GridCell* c : f._cells_arr)
        tiles.append(c->_tile);
    f._cells_arr.append(cellAt(row, last + 1));
    for (int i = int(tiles.size()) - 1; i >= 0; --i)
        logicAddMoving(tiles[i], f._cells_arr[i + 1]);
    logicAddMoving(tile, cellAt(row, 0));
    if (!g.isEmpty())
        logicShiftFormationToRight(g);
}

void GridArea::logicInsertTileInRUN(Tile* tile, Formation& f) {
    if (_failed || f.isEmpty())
        return fail();
    const int room = logicRowRoom(rowOf(f._cells_arr[0]));
    if (!isJoker(tile)) {
        // The number alone decides here; turn states are the concern of placeOnRun.
        for (GridCell* jc : f._cellsJoly_arr) {
            if (number(jc->_tile) == number(tile))
                return jokerSwap(tile, jc, jc, f);
        }
    }
    const int v = number(tile);
    const int first = number(f._cells_arr.first()->_tile);
    const int last = number(f._cells_arr.last()->_tile);
    // The end is chosen by number, not by the drop cell. The two special cases keep 13 and 1 side
    // by side: by size alone a 1 would go in front of 12 13, and a 13 behind a lone joker worth 1.
    if ((v == 1 && last == 13) || (!(v < first || (v == 13 && first == 1)) && v > last)) {
        if (room == 0)
            return bounce(tile, f);
        return appendAfter(tile, f);
    }
    if (v < first || (v == 13 && first == 1)) {
        if (room == 0)
            return bounce(tile, f);
        return putInFront(tile, f);
    }
    // A cut uses up one cell for the tile and one for the new gap.
    if (room <= 1)
        return bounce(tile, f);
    split(tile, f);
}

void GridArea::split(Tile* tile, Formation& f) {
    const int first = number(f._cells_arr.first()->_tile);
    // The cut falls behind the tile's own number. For 5 on 3 4 5 6 7, k is 5 - 3 + 1 = 3: f keeps
    // 3 4 5, r gets 6 7, and the dropped 5 is laid in front of r.
    const int k = number(tile) - first + 1;
    if (k < 1 || k >= f.size())
        return bounce(tile, f); // the block is no ascending run: the tile cannot go inside
    const int row = rowOf(f._cells_arr.first());
    Formation r = f.splice(k);
    const int fFirst = columnOf(f._cells_arr.first());
    const int rFirst = columnOf(r._cells_arr.first());
    const int rLast = columnOf(r._cells_arr.last());

    // Two cells must be gained, and the direction says who moves: r by two, f and r by one each,
    // or f by two.
    enum { Left, Both, Right } direction;
    if (rLast == COLUMNS - 1)
        direction = Left;
    else if (fFirst == 0)
        direction = Right;
    else {
        int empty = 0;
        int starts = 0;
        for (int c = rLast + 1; c < COLUMNS; ++c) {
            if (!tileAt(row, c))
                ++empty;
            else if (!tileAt(row, c - 1))
                ++starts;
        }
        // The cells that can be given up to the right of r, where each further formation keeps one
        // empty cell before it.
        const int d = empty - starts;
        direction = d >= 2 ? Right : d == 1 ? Both : Left;
    }

    if (direction == Right) {
        QList<Tile*> tiles;
        for (GridCell* c : r._cells_arr)
            tiles.append(c->_tile);
        r._cells_arr.append(cellAt(row, rLast + 1));
        for (int i = int(tiles.size()) - 1; i >= 0; --i)
            logicAddMoving(tiles[i], r._cells_arr[i + 1]);
        // Its old tile has moved on, so r's first cell is free for the new one. The second step,
        // with the tile in r, opens the gap to f.
        logicAddMoving(tile, r._cells_arr.first());
        logicShiftFormationToRight(r);
    } else if (direction == Both) {
        // f must move first: its step empties the cell before r, which the tile then takes.
        logicShiftFormationToLeft(f);
        GridCell* before = cellAt(row, rFirst - 1);
        r._cells_arr.prepend(before);
        logicAddMoving(tile, before);
        logicShiftFormationToRight(r);
    } else {
        if (fFirst == 0)
            return fail();
        QList<Tile*> tiles;
        for (GridCell* c : f._cells_arr)
            tiles.append(c->_tile);
        f._cells_arr.prepend(cellAt(row, fFirst - 1));
        for (int i = 0; i < tiles.size(); ++i)
            logicAddMoving(tiles[i], f._cells_arr[i]);
        // After the step f holds one cell too many, the one its last tile has left. That cell goes
        // to r for the new tile, and the second step of f opens the gap.
        GridCell* oldLast = f._cells_arr.takeLast();
        r._cells_arr.prepend(oldLast);
        logicAddMoving(tile, oldLast);
        logicShiftFormationToLeft(f);
    }
}

// ---------------------------------------------------------------------------------------------------
// The room test and the shifts

bool GridArea::logicThereIsEmtyPlaceInRow(int row, int from, int to) const {
    // Tells whether the block at from can give way by one cell towards to. Each formation on the
    // way keeps an empty cell before it, while the border needs none, hence the extra count for an
    // empty border cell. With a tile at 9, a block at 10 to 12 and another at 14 to 17, one free
    // cell meets two edges: no. With the other at 15 to 17 it is two against two: yes.
    if (from < 0 || from >= COLUMNS || from == to)
        return false;
    to = std::clamp(to, 0, COLUMNS - 1);
    int free = 0;
    int edges = 0;
    if (from < to) {
        edges = tileAt(row, from - 1) ? 1 : 0;
        for (int c = from; c <= to; ++c) {
            if (!tileAt(row, c))
                ++free;
            else if (c != from && !tileAt(row, c - 1))
                ++edges;
        }
        if (to == COLUMNS - 1 && !tileAt(row, to))
            ++free;
    } else {
        edges = tileAt(row, from + 1) ? 1 : 0;
        for (int c = from; c >= to; --c) {
            if (!tileAt(row, c))
                ++free;
            else if (c != from && !tileAt(row, c + 1))
                ++edges;
        }
        if (to == 0 && !tileAt(row, 0))
            ++free;
    }
    return free >= edges;
}

namespace {

// The walk over the noted cells of a shift: tiles and the gaps that follow them are laid again; each
// double gap takes up one cell of the shift, and the walk stops once the shift is taken up.
QList<Tile*> entriesToLay(const QList<Tile*>& noted, int k) {
    // k is the number of cells to take up. For tile, gap, gap, tile and k = 1, the second gap is
    // left out and the walk stops: the first tile moves, the last one stays.
    QList<Tile*> lay;
    bool previousEmpty = false;
    for (Tile* t : noted) {
        if (t) {
            lay.append(t);
            previousEmpty = false;
            continue;
        }
        if (!previousEmpty) {
            lay.append(nullptr);
        } else if (--k == 0) {
            break;
        }
        previousEmpty = true;
    }
    return lay;
}

} // namespace

bool GridArea::logicShiftFormationToRight(const Formation& formation) {
    // Moves the formation one cell right and pushes what follows just far enough to keep the gaps.
    // The answer is true on every path, and the callers here do not read it.
    if (_failed || formation.isEmpty())
        return true;
    const int row = rowOf(formation._cells_arr.first());
    const int f = columnOf(formation._cells_arr.first());
    const int l = columnOf(formation._cells_arr.last());
    if (l >= COLUMNS - 1) {
        fail();
        return true;
    }
    QList<Tile*> tiles;
    for (int c = f; c <= l; ++c)
        tiles.append(tileAt(row, c));
    // With two empty cells behind it the formation disturbs nobody. The loop starts at the right
    // end because each step empties the cell a tile has left; from the left it would wipe out the
    // tile just laid.
    if (l + 2 < COLUMNS && !tileAt(row, l + 1) && !tileAt(row, l + 2)) {
        for (int i = int(tiles.size()) - 1; i >= 0; --i) {
            logicAddMoving(tiles[i], cellAt(row, f + i + 1));
            emptyCell(row, f + i);
        }
        return true;
    }
    // The next formation has to move by one cell if a gap lies before it, by two if it touches
    // already.
    int k = l + 1 < COLUMNS && !tileAt(row, l + 1) ? 1 : 2;
    QList<Tile*> noted;
    for (int c = l + 1; c < COLUMNS; ++c)
        noted.append(tileAt(row, c));
    // The gap behind the formation is made anew at l + 2, so the walk leaves it out and its entry
    // 0 belongs to column l + 3.
    if (!noted.isEmpty() && !noted.first())
        noted.removeFirst();
    for (int i = int(tiles.size()) - 1; i >= 0; --i)
        logicAddMoving(tiles[i], cellAt(row, f + i + 1));
    emptyCell(row, f);
    emptyCell(row, l + 2);
    const QList<Tile*> lay = entriesToLay(noted, k);
    for (int i = int(lay.size()) - 1; i >= 0; --i) {
        const int column = l + 3 + i;
        if (lay[i]) {
            // A tile pushed past column 17 fails the drop, whereas a gap pushed out is ignored by
            // emptyCell.
            if (column >= COLUMNS) {
                fail();
                return true;
            }
            logicAddMoving(lay[i], cellAt(row, column));
        } else {
            emptyCell(row, column);
        }
    }
    return true;
}

bool GridArea::logicShiftFormationToLeft(const Formation& formation) {
    if (_failed || formation.isEmpty())
        return true;
    const int row = rowOf(formation._cells_arr.first());
    const int f = columnOf(formation._cells_arr.first());
    const int l = columnOf(formation._cells_arr.last());
    if (f <= 0) {
        fail();
        return true;
    }
    QList<Tile*> tiles;
    for (int c = f; c <= l; ++c)
        tiles.append(tileAt(row, c));
    if (f - 2 >= 0 && !tileAt(row, f - 1) && !tileAt(row, f - 2)) {
        // Goes from the left end here, again so that no step empties a cell that has just been
        // filled.
        for (int i = 0; i < tiles.size(); ++i) {
            logicAddMoving(tiles[i], cellAt(row, f + i - 1));
            emptyCell(row, f + i);
        }
        return true;
    }
    int k = f - 1 >= 0 && !tileAt(row, f - 1) ? 1 : 2;
    QList<Tile*> noted;
    for (int c = f - 1; c >= 0; --c)
        noted.append(tileAt(row, c));
    if (!noted.isEmpty() && !noted.first())
        noted.removeFirst();
    for (int i = 0; i < tiles.size(); ++i)
        logicAddMoving(tiles[i], cellAt(row, f + i - 1));
    // The cell the last tile has left, and the gap before the formation; f - 2 may be -1, which
    // emptyCell ignores.
    emptyCell(row, l);
    emptyCell(row, f - 2);
    const QList<Tile*> lay = entriesToLay(noted, k);
    for (int i = int(lay.size()) - 1; i >= 0; --i) {
        // Entries run leftwards from the formation. Take one at 6 to 8 touching another at 3 to 5,
        // with 0 to 2 empty: k is 2, the first goes to 5 to 7, column 4 becomes the gap, and the
        // other is laid at 3, 2 and 1.
        const int column = f - 3 - i;
        if (lay[i]) {
            if (column < 0) {
                fail();
                return true;
            }
            logicAddMoving(lay[i], cellAt(row, column));
        } else {
            emptyCell(row, column);
        }
    }
    return true;
}

} // namespace game::joc::components::rummy
