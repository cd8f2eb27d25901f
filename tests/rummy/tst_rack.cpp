/*
 * Checks the player's rack, a grid of 2 rows and 18 columns, from the point where a tile is let go
 * to the cell it ends in. A test sets the tile's position first, since takeTile, giveTile and
 * showMark read it from the tile. cellOf and occupied then look at the cells, and getMovingResult
 * tells which tiles have to be shown moving, and where to. That record covers the last operation
 * and not the whole history, so its expected size depends on the call just before.
 */
#include "support/TileFixtures.h"
#include "support/Warnings.h"

#include "game/joc/components/rummy/GridHandsArea.h"

#include <QTest>

using namespace game::joc::components::rummy;

namespace {

// The cell (row, column) that holds the tile, or (-1, -1).
QPair<int, int> cellOf(const GridHandsArea& rack, const Tile* tile) {
    // Tiles are told apart by pointer, not by code, because a test may hold several tiles with the
    // same code.
    for (const auto& row : rack.cells())
        for (const auto& cell : row)
            if (cell->_tile == tile)
                return {cell->_row, cell->_column};
    return {-1, -1};
}

int occupied(const GridHandsArea& rack) {
    int n = 0;
    for (const auto& row : rack.cells())
        for (const auto& cell : row)
            n += cell->isEmpty() ? 0 : 1;
    return n;
}

// A tile dropped with its top-left at this rack-local point.
void dropAt(GridHandsArea& rack, Tile* tile, double x, double y) {
    // Tile positions are not relative to the rack, so the rack's own position is added: (38.3, 29)
    // becomes (38.3, 409) with the rack at (0, 380).
    tile->setPos(rack.pos() + QPointF(x, y));
    QVERIFY(rack.takeTile(tile));
}

} // namespace

class TestRack : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Columns are 34.2 apart starting at 9, and rows 50 apart. Cell (1, 17) is therefore at 9 + 17
    // * 34.2 = 590.4 and 380 + 50 = 430. center() is relative to the rack, while _centerGlobal
    // includes the rack's position and follows it when the rack moves.
    void cellsLieWhereTheTileMovesGo() {
        GridHandsArea rack;
        QCOMPARE(rack.pos(), QPointF(0, 380));
        QCOMPARE(rack.cells().size(), size_t(2));
        QCOMPARE(rack.cells()[0].size(), size_t(18));
        QCOMPARE(rack.cellAt(0, 0)->_centerGlobal, QPointF(9, 380));
        QCOMPARE(rack.cellAt(1, 17)->_centerGlobal, QPointF(590.4, 430));
        QCOMPARE(rack.cellAt(0, 5)->center(), QPointF(180, 0));
        QVERIFY(!rack.cellAt(2, 0));
        QVERIFY(!rack.cellAt(0, 18));
        rack.setPos(10, 300);
        QCOMPARE(rack.cellAt(1, 0)->_centerGlobal, QPointF(19, 350));
    }

    // The row changes at y 30. A column begins less than 5 to the left of its cell's point: column
    // 1 has its point at 43.2, so 38.3 belongs to it and 38.2 still to column 0. Points far to the
    // right end in column 17, but those at x 4 or less give -1, not column 0.
    void snapping_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("y 29") << 100.0 << 29.0 << 0 << 2;
        QTest::newRow("y 30") << 100.0 << 30.0 << 1 << 2;
        QTest::newRow("above the rack") << 100.0 << -370.0 << 0 << 2;
        QTest::newRow("x 38.2") << 38.2 << 0.0 << 0 << 0;
        QTest::newRow("x 38.3") << 38.3 << 0.0 << 0 << 1;
        QTest::newRow("x 585.4") << 585.4 << 0.0 << 0 << 16;
        QTest::newRow("x 585.5") << 585.5 << 0.0 << 0 << 17;
        QTest::newRow("x 700") << 700.0 << 60.0 << 1 << 17;
        QTest::newRow("x 4.1") << 4.1 << 0.0 << 0 << 0;
        QTest::newRow("x 4") << 4.0 << 0.0 << 0 << -1;
        QTest::newRow("x -20") << -20.0 << 0.0 << 0 << -1;
    }
    void snapping() {
        QFETCH(double, x);
        QFETCH(double, y);
        QTEST(GridHandsArea::rowAt(y), "row");
        QTEST(GridHandsArea::columnAt(x), "column");
    }

    void dropsTakeTheCellUnderTheTileOrTheFirstFree() {
        GridHandsArea rack;
        TilePool pool;
        Tile* a = pool.tile(8, TurnState::FROM_HANDS);
        dropAt(rack, a, 38.3, 29);
        QCOMPARE(cellOf(rack, a), qMakePair(0, 1));
        QCOMPARE(rack.getMovingResult().size(), size_t(1));
        QCOMPARE(rack.getMovingResult()[0].point(), QPointF(43.2, 380));

        // Onto the occupied cell: the first free cell in reading order, not the next one.
        Tile* b = pool.tile(12, TurnState::FROM_HANDS);
        dropAt(rack, b, 40, 10);
        QCOMPARE(cellOf(rack, b), qMakePair(0, 0));
        Tile* c = pool.tile(16, TurnState::FROM_HANDS);
        dropAt(rack, c, 40, 10);
        QCOMPARE(cellOf(rack, c), qMakePair(0, 2));
        QCOMPARE(cellOf(rack, a), qMakePair(0, 1));

        // Left of every cell: the first free cell.
        Tile* d = pool.tile(20, TurnState::FROM_HANDS);
        // x 2 has no column, so the row under the tile does not count either: y 60 is in row 1,
        // yet the tile goes to row 0.
        dropAt(rack, d, 2, 60);
        QCOMPARE(cellOf(rack, d), qMakePair(0, 3));
        Tile* e = pool.tile(24, TurnState::FROM_HANDS);
        dropAt(rack, e, 620, 99);
        QCOMPARE(cellOf(rack, e), qMakePair(1, 17));
    }

    void wallDrawPointsAndStripTilesAreForced() {
        GridHandsArea rack;
        TilePool pool;
        Tile* drawn = pool.tile(8, TurnState::FROM_HANDS);
        drawn->setPos(50, 10);
        // y 10 is 370 above the rack, so an ordinary drop is refused. Forced, the tile takes row 0
        // and the column still comes from x: 50 gives column 1, and 80 gives column 2 below.
        QVERIFY(!rack.takeTile(drawn));
        QVERIFY(rack.takeTile(drawn, true));
        QCOMPARE(cellOf(rack, drawn), qMakePair(0, 1));

        Tile* late = pool.tile(12, TurnState::FROM_HANDS);
        late->setPos(80, 10);
        QVERIFY(rack.takeTile(late, true));
        QCOMPARE(cellOf(rack, late), qMakePair(0, 2));

        Tile* again = pool.tile(16, TurnState::FROM_HANDS);
        again->setPos(50, 10);
        QVERIFY(rack.takeTile(again, true));
        QCOMPARE(cellOf(rack, again), qMakePair(0, 0));

        // A table tile never enters the rack, even forced, and the record is left alone.
        Tile* fromTable = pool.tile(20, TurnState::FROM_TABLE);
        fromTable->setPos(200, 400);
        QVERIFY(!rack.takeTile(fromTable, true));
        QCOMPARE(cellOf(rack, fromTable), qMakePair(-1, -1));
        // The one move is that of `again`. Three tiles were taken before, so each successful take
        // has replaced the record, while the refused one has not.
        QCOMPARE(rack.getMovingResult().size(), size_t(1));
    }

    void aFullRackRefusesATile() {
        GridHandsArea rack;
        TilePool pool;
        TileMatrix full(2);
        for (auto& row : full)
            for (int c = 0; c < 18; ++c)
                row.push_back(pool.tile(8, TurnState::FROM_HANDS));
        rack.setNewMatrix(full);
        Tile* extra = pool.tile(12, TurnState::FROM_HANDS);
        extra->setPos(100, 400);
        QVERIFY(!rack.takeTile(extra));
        QCOMPARE(occupied(rack), 36);
        QCOMPARE(cellOf(rack, extra), qMakePair(-1, -1));
    }

    void liftingEmptiesOnlyTheTilesOwnCell() {
        GridHandsArea rack;
        TilePool pool;
        Tile* a = pool.tile(8, TurnState::FROM_HANDS);
        Tile* b = pool.tile(12, TurnState::FROM_HANDS);
        dropAt(rack, a, 50, 0); // (0, 1)
        b->setPos(rack.cellAt(0, 1)->_centerGlobal);
        // giveTile answers by position: b lies over the rack, so the result is true although the
        // rack does not hold it. Emptying a cell goes by the tile, so a stays.
        QVERIFY(rack.giveTile(b));
        QCOMPARE(cellOf(rack, a), qMakePair(0, 1));
        a->setPos(rack.cellAt(0, 1)->_centerGlobal);
        QVERIFY(rack.giveTile(a));
        QCOMPARE(occupied(rack), 0);
        QVERIFY(rack.getMovingResult().empty());
        // y 100 is outside the rack, and here the answer is false.
        a->setPos(100, 100);
        QVERIFY(!rack.giveTile(a));
    }

    void returningToAPointNeverTakesAnotherTilesCell() {
        GridHandsArea rack;
        TilePool pool;
        Tile* a = pool.tile(8, TurnState::FROM_HANDS);
        Tile* b = pool.tile(12, TurnState::FROM_HANDS);
        Tile* c = pool.tile(16, TurnState::FROM_HANDS);
        // A matrix may be smaller than the rack; this one fills cells (0, 0) and (0, 1) and leaves
        // the others free.
        rack.setNewMatrix({{a, b}});
        // Back to a's own cell: allowed.
        rack.moveTileToPoint(a, rack.cellAt(0, 0)->_centerGlobal);
        QCOMPARE(cellOf(rack, a), qMakePair(0, 0));
        // Onto b's cell: the next free cell from there.
        rack.moveTileToPoint(c, rack.cellAt(0, 1)->_centerGlobal);
        QCOMPARE(cellOf(rack, b), qMakePair(0, 1));
        QCOMPARE(cellOf(rack, c), qMakePair(0, 2));
        QCOMPARE(rack.getMovingResult().size(), size_t(1));
        QCOMPARE(rack.getMovingResult()[0].point(), QPointF(77.4, 380));
    }

    void resumatFillsFreeCellsInReadingOrder() {
        GridHandsArea rack;
        TilePool pool;
        const auto three = pool.tiles(QStringLiteral("4 8 300"));
        auto moves = rack.resumat(three);
        QCOMPARE(moves.size(), size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(cellOf(rack, three[size_t(i)]), qMakePair(0, i));
            QCOMPARE(moves[size_t(i)].tile, three[size_t(i)]);
        }

        // Occupied cells are skipped, and row 0 runs on into row 1.
        GridHandsArea busy;
        Tile* blocker = pool.tile(55, TurnState::FROM_HANDS);
        // The cells start without tiles. Columns 0 to 15 and 17 are then filled, so the first new
        // tile goes to the gap at 16 and the next ones pass the blocker into row 1.
        TileMatrix matrix(2, std::vector<TileRef>(18));
        for (int c = 0; c < 16; ++c)
            matrix[0][size_t(c)] = pool.tile(8, TurnState::FROM_HANDS);
        matrix[0][17] = blocker;
        busy.setNewMatrix(matrix);
        const auto more = pool.tiles(QStringLiteral("12 16 20"));
        moves = busy.resumat(more);
        QCOMPARE(cellOf(busy, more[0]), qMakePair(0, 16));
        QCOMPARE(cellOf(busy, more[1]), qMakePair(1, 0));
        QCOMPARE(cellOf(busy, more[2]), qMakePair(1, 1));
        QCOMPARE(cellOf(busy, blocker), qMakePair(0, 17));
        QCOMPARE(moves.size(), size_t(3));
    }

    void movingResultIsACopy() {
        GridHandsArea rack;
        TilePool pool;
        dropAt(rack, pool.tile(8, TurnState::FROM_HANDS), 50, 0);
        auto moves = rack.getMovingResult();
        moves[0].x = 999;
        QCOMPARE(rack.getMovingResult()[0].x, 43.2);
    }

    void imageAndRestore() {
        GridHandsArea rack;
        TilePool pool;
        Tile* a = pool.tile(4, TurnState::FROM_HANDS);
        Tile* b = pool.tile(8, TurnState::FROM_HANDS);
        Tile* joker = pool.tile(900, TurnState::FROM_HANDS);
        Tile* d = pool.tile(55, TurnState::FROM_HANDS);
        TileMatrix matrix(2, std::vector<TileRef>(18));
        matrix[0][3] = a;
        matrix[0][4] = b;
        matrix[0][6] = joker;
        matrix[1][0] = d;
        rack.setNewMatrix(matrix);
        const auto image = rack.getAreaImage();
        // Tiles side by side form one structure. The empty column 5 parts the joker from a and b,
        // and d is in another row. firstCell keeps where each structure goes back to.
        QCOMPARE(image->structures_arr.size(), size_t(3));
        QCOMPARE(codesText(*image->structures_arr[0]), QStringLiteral("4 8"));
        QCOMPARE(image->structures_arr[0]->firstCell, rack.cellAt(0, 3));
        QCOMPARE(codesText(*image->structures_arr[1]), QStringLiteral("900"));
        QCOMPARE(image->structures_arr[2]->firstCell, rack.cellAt(1, 0));

        // The player rearranged; restore the turn's start.
        rack.init();
        rack.setNewMatrix({{d, joker, b, a}});
        rack.returnImage(*image);
        QCOMPARE(cellOf(rack, a), qMakePair(0, 3));
        QCOMPARE(cellOf(rack, b), qMakePair(0, 4));
        QCOMPARE(cellOf(rack, joker), qMakePair(0, 6));
        QCOMPARE(cellOf(rack, d), qMakePair(1, 0));
        QCOMPARE(occupied(rack), 4);
        // All four tiles are recorded, including a, which was already in column 3 of the
        // rearranged row and ends in the same cell.
        QCOMPARE(rack.getMovingResult().size(), size_t(4));

        rack.setTilesTurnState();
        // The state is changed by hand so that the second call has something to undo; it sets the
        // rack's tiles to FROM_HANDS again.
        a->setTurnState(TurnState::FROM_TABLE);
        rack.setTilesTurnState();
        QCOMPARE(a->turnState(), TurnState::FROM_HANDS);
    }

    // The rack covers 625 by 100 from its position, edges included: (625, 480) is inside, 625.1
    // and 379.9 are outside.
    void hitTestAndMark() {
        GridHandsArea rack;
        QVERIFY(rack.myHitTestPoint({0, 380}));
        QVERIFY(rack.myHitTestPoint({625, 480}));
        QVERIFY(!rack.myHitTestPoint({625.1, 400}));
        QVERIFY(!rack.myHitTestPoint({10, 379.9}));

        TilePool pool;
        Tile* t = pool.tile(8);
        t->setPos(50, 420);
        QVERIFY(!rack.isMarkVisible());
        rack.showMark(t);
        QVERIFY(rack.isMarkVisible());
        // The mark uses the same snapping as a drop and is placed relative to the rack. The tile
        // at (50, 420) is at y 40 inside it, so row 1 and column 1.
        QCOMPARE(rack.markPos(), QPointF(43.2, 50));
        rack.hideMark();
        // x 3 gives no column, so no mark is shown, although a drop there would still find the
        // first free cell.
        t->setPos(3, 420);
        rack.showMark(t);
        QVERIFY(!rack.isMarkVisible());
    }
};

QTEST_MAIN(TestRack)
#include "tst_rack.moc"
