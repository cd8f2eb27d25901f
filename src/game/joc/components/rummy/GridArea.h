#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/Formation.h"
#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/TileMove.h"

#include <QList>
#include <QPointF>
#include <QPointer>

#include <array>
#include <vector>

namespace game::joc::components::rummy {

class GridMark;

// The table grid: 6 rows of 18 cells on which the formations lie.
//
// The grid only keeps references to tiles (they belong to the table controller) and never moves them:
// every operation that moves tiles records, per tile, where its top-left is to go, and getMovingResult()
// hands that record out. All points passed in and out are in table coordinates.
//
// A drop is all or nothing: when it finds no place for a tile (the bottom band of the area, or a table
// without an isolated free cell for a bounced tile or a swapped joker), takeTile() answers false and the
// cells, the recorded moves, the jokers' values and the tiles' enabled and unlock flags are as before.
class GridArea {
public:
    static constexpr Formation::Kind RUN = Formation::RUN;
    static constexpr Formation::Kind SET = Formation::SET;

    static constexpr int ROWS = 6;
    static constexpr int COLUMNS = 18;
    static constexpr qreal AREA_WIDTH = 625;
    static constexpr qreal AREA_HEIGHT = 280;
    using Matrix = TileMatrix; // ROWS lists of COLUMNS, null where a cell is empty

    GridArea();
    GridArea(const GridArea&) = delete;
    GridArea& operator=(const GridArea&) = delete;

    // The grid's origin in table coordinates; the cells' target points follow it.
    void setPosition(const QPointF& origin);
    QPointF position() const { return _origin; }

    // The cell lines in grid coordinates: 19 column lines and 7 row lines.
    static qreal columnLine(int i);
    static qreal rowLine(int j);

    // --- operations of the board facade ---

    void init();
    bool takeTile(Tile* tile);
    bool giveTile(Tile* tile);
    bool moveTileToPoint(Tile* tile, const QPointF& point);
    TileMoveList getMovingResult() const;
    void setTilesTurnState();
    Matrix getAreaMatrix() const;
    void setNewMatrix(const Matrix& matrix);
    QPointF getPointByRowAndColumn(int row, int column) const;
    AreaImagePtr getAreaImage() const;
    void returnImage(const AreaImagePtr& image);
    bool myHitTestPoint(const QPointF& point) const;
    QPointF myGlobalToLocal(const QPointF& point) const;
    void showMark(const Tile* tile);
    void hideMark();

    // The yellow cell frame: whether it shows and its top-left in table coordinates. A mark item, when
    // one is attached, follows it.
    bool isMarkVisible() const { return _markVisible; }
    QPointF markPosition() const { return _markPos; }
    void attachMark(GridMark* mark);

    // Whether some cell holds this very tile.
    bool holdsTile(const Tile* tile) const;

    // --- cells and snapping ---

    GridCell* cellAt(int row, int column);
    const GridCell* cellAt(int row, int column) const;
    Tile* tileAt(int row, int column) const;
    int getRow(const QPointF& point) const;    // -1 when the point lies in no row
    int getColumn(const QPointF& point) const; // always a column, 0 to 17

    // --- the rules' own operations (the drop rules, the joins, the room test and the shifts) ---

    Formation logicWhichFormationIsInCell(GridCell* cell);
    GridCell* getNextCell(const GridCell* cell);
    GridCell* getPreviousCell(const GridCell* cell);
    GridCell* getNextEmptyCell(const GridCell* cell); // nullptr when the table has no isolated free cell
    void logicAddMoving(Tile* tile, GridCell* cell);

    void logicPlaceTileInCell(Tile* tile, GridCell* cell);
    void logicInsertTileInSET(Tile* tile, Formation& formation);
    void logicInsertTileInRUN(Tile* tile, Formation& formation);
    bool logicShiftFormationToRight(const Formation& formation);
    bool logicShiftFormationToLeft(const Formation& formation);
    bool logicThereIsEmtyPlaceInRow(int row, int from, int to) const;
    int logicRowRoom(int row) const;

    // Runs one rule operation as a drop does: all or nothing. Answers false, with everything put back,
    // when the operation found no place for a tile.
    template <typename Operation> bool runAsDrop(Operation&& operation) {
        beginDrop();
        operation();
        return endDrop();
    }

private:
    struct TileState {
        Tile* tile;
        int value;
        int color;
        bool enabled;
        bool unlocked;
    };

    void buildCells();
    void beginDrop();
    bool endDrop();
    void fail() { _failed = true; }
    void remember(Tile* tile);
    void setJokerValue(Tile* joker, int number, int color);
    void setTileEnabled(Tile* tile, bool enabled);
    void setTileUnlocked(Tile* tile, bool unlocked);
    void emptyCell(int row, int column);
    void liftFromCells(const Tile* tile);
    void bounce(Tile* tile, const Formation& formation);
    void appendAfter(Tile* tile, Formation& formation);
    void putInFront(Tile* tile, Formation& formation);
    void split(Tile* tile, Formation& formation);
    void jokerSwap(Tile* tile, GridCell* jokerCell, const GridCell* searchFrom, const Formation& formation);
    void placeOnLoneTile(Tile* tile, GridCell* dropCell, Formation& formation);
    void placeOnPair(Tile* tile, GridCell* dropCell, Formation& formation);
    void placeOnRun(Tile* tile, GridCell* dropCell, Formation& formation);
    void placeOnSet(Tile* tile, Formation& formation);
    void syncMark();

    CellMatrix _cells;                             // ROWS x COLUMNS, built once and never rebuilt
    std::array<GridCell*, ROWS * COLUMNS> _flat{}; // the same cells, row-major
    QPointF _origin = Constants::TABLE_GRID_ORIGIN;
    TileMoveList _moves;

    bool _markVisible = false;
    QPointF _markPos;
    QPointer<GridMark> _mark;

    // The drop in progress: what to put back when it fails.
    bool _inDrop = false;
    bool _failed = false;
    std::array<Tile*, ROWS * COLUMNS> _savedCells{};
    std::vector<TileState> _savedTiles;
};

} // namespace game::joc::components::rummy
