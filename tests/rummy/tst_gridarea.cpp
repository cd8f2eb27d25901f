// The table grid's geometry and bookkeeping: targets and snapping, formations, the cell order and the
// isolated free cell, recorded moves, lift, return, area image and restore, matrix and the cell mark.
#include "game/joc/components/rummy/GridArea.h"
#include "game/joc/components/rummy/GridMark.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/TileCode.h"
#include "support/TableRows.h"
#include "support/Warnings.h"

#include <QTest>

#include <cmath>

using namespace game::joc::components::rummy;
using namespace testsupport;

namespace {

// Coordinates are sums of fractional steps such as 6.7 + 17 * 34.2, which a double cannot hold
// exactly, so each axis may differ by just under 1e-6 instead of having to match bit for bit.
bool near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// Turns a cell into "row,column" so that one string comparison covers both indices. A null cell
// becomes "none", which lets a search that finds nothing be an ordinary expected value.
QString cellName(const GridCell* cell) {
    return cell ? QStringLiteral("%1,%2").arg(cell->_row).arg(cell->_column) : QStringLiteral("none");
}

} // namespace

// Each test builds its own grid, so no tiles or recorded moves carry over between tests. Where a
// table is written as text, a dot is an empty cell and a slash starts the next row. A slot ending
// in _data supplies the rows for the slot of the same name, and QFETCH must use the column names
// and types declared there.
class TestGridArea : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so the warning
    // check is set anew for every case.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // A target is the grid's place (0, 73) plus the cell's column and row lines. For 5,17 that is
    // x = 6.7 + 17 * 34.2 = 588.1 and y = 73 + 4 + 5 * 46 = 307.
    void targetPoints_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QPointF>("target");
        QTest::newRow("0,0") << 0 << 0 << QPointF(6.7, 77);
        QTest::newRow("0,17") << 0 << 17 << QPointF(588.1, 77);
        QTest::newRow("5,0") << 5 << 0 << QPointF(6.7, 307);
        QTest::newRow("5,17") << 5 << 17 << QPointF(588.1, 307);
        QTest::newRow("2,3") << 2 << 3 << QPointF(6.7 + 3 * 34.2, 77 + 2 * 46);
    }
    void targetPoints() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QPointF, target);
        GridArea grid;
        QVERIFY(near(grid.getPointByRowAndColumn(row, column), target));
        const GridCell* cell = grid.cellAt(row, column);
        QCOMPARE(cell->_row, row);
        QCOMPARE(cell->_column, column);
        // The cell keeps its left line and the line below its row, in the grid's own coordinates.
        QVERIFY(near(cell->center(), QPointF(target.x(), target.y() - 73 + 46)));
        QVERIFY(std::abs(cell->_width - 34.2) < 1e-9);
        QCOMPARE(cell->_height, 46.0);
    }

    // Columns 0 to 17 and rows 0 to 5 hold cells, so indices 18 and 6 ask for the closing lines on
    // the far side: 6.7 + 18 * 34.2 = 622.3 and 4 + 6 * 46 = 280.
    void lines() {
        QVERIFY(std::abs(GridArea::columnLine(0) - 6.7) < 1e-9);
        QVERIFY(std::abs(GridArea::columnLine(18) - 622.3) < 1e-9);
        QCOMPARE(GridArea::rowLine(0), 4.0);
        QCOMPARE(GridArea::rowLine(6), 280.0);
    }

    // Targets are worked out from the grid's current position, not from a fixed origin: with the
    // grid at (10, 20), cell 0,0 lies at (10 + 6.7, 20 + 4). The conversion to local coordinates
    // subtracts the same position.
    void targetsFollowTheGridsPlace() {
        GridArea grid;
        grid.setPosition(QPointF(10, 20));
        QVERIFY(near(grid.getPointByRowAndColumn(0, 0), QPointF(16.7, 24)));
        QVERIFY(near(grid.myGlobalToLocal(QPointF(10, 20)), QPointF(0, 0)));
    }

    // Points in grid coordinates; the grid sits at (0, 73).
    void snapping_data() {
        QTest::addColumn<QPointF>("local");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("just inside 0,0") << QPointF(35.8, 44.9) << 0 << 0;
        QTest::newRow("1,1") << QPointF(36, 45) << 1 << 1;
        QTest::newRow("above the first line") << QPointF(0, 0) << 0 << 0;
        QTest::newRow("x 583 is column 16") << QPointF(583, 100) << 2 << 16;
        QTest::newRow("x 583.2 is column 17") << QPointF(583.2, 100) << 2 << 17;
        QTest::newRow("x 625 is column 17") << QPointF(625, 100) << 2 << 17;
        QTest::newRow("y 274.9 is row 5") << QPointF(10, 274.9) << 5 << 0;
        QTest::newRow("y 275 is no row") << QPointF(10, 275) << -1 << 0;
        QTest::newRow("a target point snaps to its own cell")
            << QPointF(6.7 + 4 * 34.2, 4 + 3 * 46) << 3 << 4;
    }
    void snapping() {
        QFETCH(QPointF, local);
        QFETCH(int, row);
        QFETCH(int, column);
        GridArea grid;
        // getRow and getColumn take points in the coordinates the grid itself is placed in, so the
        // grid's offset is added to the local point first.
        const QPointF p = local + QPointF(0, 73);
        QCOMPARE(grid.getRow(p), row);
        QCOMPARE(grid.getColumn(p), column);
    }

    // The area runs from (0, 73) to (625, 353), which is 625 by 280, and its edges count as
    // inside: both corners hit, while a tenth of a unit above or to the right misses.
    void hitTest_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top-left corner") << QPointF(0, 73) << true;
        QTest::newRow("bottom-right corner") << QPointF(625, 353) << true;
        QTest::newRow("above") << QPointF(10, 72.9) << false;
        QTest::newRow("right") << QPointF(625.1, 100) << false;
        QTest::newRow("between grid and rack") << QPointF(100, 365) << false;
    }
    void hitTest() {
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        GridArea grid;
        QCOMPARE(grid.myHitTestPoint(point), inside);
    }

    // Local y 276 is inside the hit area, which reaches 280, but past 275, where rows end. Passing
    // the hit test is therefore not enough for a drop: without a row the tile must be refused and
    // must not end up in any cell. The second position, y 20, lies above the grid altogether.
    void dropInTheBottomBandIsRefused() {
        GridArea grid;
        TileBox box;
        Tile* t = box.make(TileFace{5, 1, false}, true, true);
        t->setPos(100, 73 + 276);
        QVERIFY(!grid.takeTile(t));
        QVERIFY(!grid.holdsTile(t));
        t->setPos(100, 20);
        QVERIFY(!grid.takeTile(t));
    }

    // The extent and the type are found separately. The extent is the whole unbroken block of
    // tiles around the cell, whichever cell is asked. The type comes from comparing the cell with
    // one neighbour, the left one if there is one and otherwise the right, so the same 5 5 6 is a
    // SET from its first cell and a RUN from its last. A lone tile counts as a RUN.
    void formationAtCell_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("jokers");
        // For an empty cell only the two zero sizes are checked; the type 0 and first column -1
        // just fill the remaining columns.
        QTest::newRow("empty cell") << ". . 5r" << 1 << 0 << -1 << 0 << 0;
        QTest::newRow("lone joker") << ". . J" << 2 << int(GridArea::RUN) << 2 << 1 << 1;
        QTest::newRow("lone plain tile") << ". . 5r" << 2 << int(GridArea::RUN) << 2 << 1 << 0;
        QTest::newRow("5 5 6 from its first cell") << ". 5r 5b 6r" << 1 << int(GridArea::SET) << 1 << 3 << 0;
        QTest::newRow("5 5 6 from its last cell") << ". 5r 5b 6r" << 3 << int(GridArea::RUN) << 1 << 3 << 0;
        QTest::newRow("5 5 6 from its middle cell: the left neighbour decides")
            << ". 5r 5b 6r" << 2 << int(GridArea::SET) << 1 << 3 << 0;
        QTest::newRow("6 5 5 from its middle cell: the left neighbour decides")
            << ". 6r 5r 5b" << 2 << int(GridArea::RUN) << 1 << 3 << 0;
        QTest::newRow("joker read by its value")
            << "4r J4b 4k . 7r" << 1 << int(GridArea::SET) << 0 << 3 << 1;
        QTest::newRow("block ends at the row's end")
            << ". . . . . . . . . . . . . . . 3g J4g 5g" << 17 << int(GridArea::RUN) << 15 << 3 << 1;
    }
    void formationAtCell() {
        QFETCH(QString, row);
        QFETCH(int, column);
        QFETCH(int, type);
        QFETCH(int, first);
        QFETCH(int, size);
        QFETCH(int, jokers);
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 1, row, box));
        const Formation f = grid.logicWhichFormationIsInCell(grid.cellAt(1, column));
        QCOMPARE(f.size(), size);
        QCOMPARE(int(f._cellsJoly_arr.size()), jokers);
        // An empty formation has no first cell to read, so the checks below must not run for it.
        if (size == 0)
            return;
        QCOMPARE(int(f._type), type);
        QCOMPARE(f._cells_arr.first()->_column, first);
        for (int i = 0; i < size; ++i)
            QCOMPARE(f._cells_arr[i]->_column, first + i);
    }

    // Splicing at 3 leaves the first three cells in the formation and returns the rest with the
    // same type. The joker list has to be divided along with the cells: the joker in column 2
    // stays with the front part, and the returned part lists none.
    void splice() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("3r 4r J5r 6r"), box));
        Formation f = grid.logicWhichFormationIsInCell(grid.cellAt(0, 0));
        const Formation rest = f.splice(3);
        QCOMPARE(f.size(), 3);
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest._cells_arr.first()->_column, 3);
        QCOMPARE(rest._type, f._type);
        QVERIFY(rest._cellsJoly_arr.isEmpty());
        QCOMPARE(f._cellsJoly_arr.size(), 1);
    }

    // The order runs along each row and then on to the next, and it is a closed ring: the cell
    // after 5,17 is 0,0 and the cell before 0,0 is 5,17. A loop over it needs its own stopping
    // condition, since neither direction ever runs out of cells.
    void cellOrderWraps() {
        GridArea grid;
        QCOMPARE(cellName(grid.getNextCell(grid.cellAt(5, 17))), QStringLiteral("0,0"));
        QCOMPARE(cellName(grid.getPreviousCell(grid.cellAt(0, 0))), QStringLiteral("5,17"));
        QCOMPARE(cellName(grid.getNextCell(grid.cellAt(2, 17))), QStringLiteral("3,0"));
        QCOMPARE(cellName(grid.getPreviousCell(grid.cellAt(3, 0))), QStringLiteral("2,17"));
        QCOMPARE(cellName(grid.getNextCell(grid.cellAt(2, 4))), QStringLiteral("2,5"));
    }

    // A cell qualifies when it is empty and its left and right neighbours in the same row are
    // empty too. Tiles above or below do not matter: 1,0 is found although 5r lies right above it
    // in 0,0. In ". 5r 6r 7r . . 9k" column 4 touches the 7, columns 5 and 7 touch the 9, and so 8
    // is the first that fits.
    void isolatedFreeCell_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("found");
        QTest::newRow("after the only tile") << "5r" << 0 << 0 << "0,2";
        QTest::newRow("after the row's last cell") << "5r" << 0 << 17 << "1,0";
        QTest::newRow("past a formation") << ". 5r 6r 7r . . 9k" << 0 << 1 << "0,8";
        QTest::newRow("from the last cell round to the first") << "" << 5 << 17 << "0,0";
        // Only 5,2 has two empty neighbours here, and the search starts on it. It is looked at
        // after all the others, so the search has to go the full circle before giving up.
        QTest::newRow("the starting cell comes last")
            << "1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / "
               "1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / "
               "1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / 1k . . . 1k . 1k . 1k . 1k . 1k . 1k . 1k"
            << 5 << 2 << "5,2";
        // With tiles in every even column, each odd column touches one, column 17 included through
        // column 16. The search must end after one round and return null, which cellName writes as
        // "none".
        QTest::newRow("none on a crowded table")
            << "1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / "
               "1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / "
               "1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k / 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k"
            << 2 << 3 << "none";
    }
    void isolatedFreeCell() {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, found);
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, table, box));
        QCOMPARE(cellName(grid.getNextEmptyCell(grid.cellAt(row, column))), found);
    }

    // Recording a tile again replaces the target in its existing entry and keeps that entry's
    // place in the list: a stays first although its second move was recorded after b's.
    void sameTileRecordedTwiceKeepsOneEntry() {
        GridArea grid;
        TileBox box;
        Tile* a = box.make(TileFace{1, 0, false});
        Tile* b = box.make(TileFace{2, 0, false});
        grid.logicAddMoving(a, grid.cellAt(0, 3));
        grid.logicAddMoving(b, grid.cellAt(1, 1));
        grid.logicAddMoving(a, grid.cellAt(2, 5));
        const TileMoveList moves = grid.getMovingResult();
        QCOMPARE(moves.size(), std::size_t(2));
        QCOMPARE(moves[0].tile.data(), a);
        QVERIFY(near(moves[0].point(), grid.getPointByRowAndColumn(2, 5)));
        QCOMPARE(moves[1].tile.data(), b);
        QCOMPARE(moves[0].r, 0);
        // The list handed out is a copy.
        TileMoveList copy = grid.getMovingResult();
        copy.clear();
        QCOMPARE(grid.getMovingResult().size(), std::size_t(2));
    }

    // The image lists the unbroken blocks row by row from left to right, so the gap before 9k
    // starts a second structure and the next row a third. A plain tile's value is its number times
    // 4 plus its colour index; with r as 1, 3r gives 3 * 4 + 1 = 13. A joker lying alone has no
    // such value and gets the code LONE_TABLE_JOKER.
    void areaImage() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("3r 4r 5r . . 9k 9b / . J"), box));
        const AreaImagePtr image = grid.getAreaImage();
        QCOMPARE(image->structures_arr.size(), std::size_t(3));
        const Structure& run = *image->structures_arr[0];
        QCOMPARE(run.tilesValue_arr, (std::vector<int>{13, 17, 21}));
        // The comparison is by address: the image refers to the grid's own cell object, not to a
        // copy with equal indices.
        QCOMPARE(run.firstCell.get(), grid.cellAt(0, 0));
        QCOMPARE(run.designIndexAffiliation, std::optional<int>(0));
        QCOMPARE(run.type, StructureKind::UNCLASSIFIED);
        QCOMPARE(image->structures_arr[1]->firstCell.get(), grid.cellAt(0, 5));
        QCOMPARE(image->structures_arr[2]->tilesValue_arr, std::vector<int>{TileCode::LONE_TABLE_JOKER});
    }

    void emptyTableImageHasNoFormations() {
        GridArea grid;
        QVERIFY(grid.getAreaImage()->structures_arr.empty());
    }

    // A restore puts the tiles back and the jokers' values as the image wrote them.
    void restoreBringsBackPlacesAndJokerValues() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 1, QStringLiteral(". . 4r J5r 6r"), box));
        const AreaImagePtr image = grid.getAreaImage();
        Tile* joker = grid.tileAt(1, 3);
        Tile* four = grid.tileAt(1, 2);

        // During the turn the joker is swapped out and lies alone; the 4 goes elsewhere.
        Tile* five = box.fromToken(u"5r*");
        // Dropping the 5 on the joker's cell puts it in the joker's place, so the restore later
        // has to evict a tile that the image does not contain.
        putOver(five, grid, 1, 3);
        QVERIFY(grid.takeTile(five));
        QVERIFY(grid.giveTile(four));
        // Clearing the value makes the joker's table code 0, so the 5r seen after the restore can
        // only have come from the image.
        joker->setValue(0, 0, true);
        QCOMPARE(joker->tableCode(), 0);

        grid.returnImage(image);
        // Only places and joker values come back: enabled states and unlocks stay as the turn left them.
        QCOMPARE(describe(grid), QStringLiteral(" / . . 4r+ J5r+^ 6r+"));
        // The joker standing for 5r is written as 2100, a hundred times the plain 5r's 21, so its
        // value can be told from that of a real 5r.
        QCOMPARE(grid.getAreaImage()->structures_arr[0]->tilesValue_arr, (std::vector<int>{17, 2100, 25}));
        QVERIFY(!grid.holdsTile(five));
        // One move per restored tile, to its cell.
        const TileMoveList moves = grid.getMovingResult();
        // The count of three also shows that the evicted 5 gets no entry of its own.
        QCOMPARE(moves.size(), std::size_t(3));
        QCOMPARE(moves[1].tile.data(), joker);
        QVERIFY(near(moves[1].point(), grid.getPointByRowAndColumn(1, 3)));
    }

    // A structure starting in column 16 has room for two tiles. The others are left out instead of
    // running on into the next row, and no moves are recorded for them. The structure also has
    // five tiles but four values, and the second structure has no first cell, so a restore may
    // rely neither on lists of equal length nor on a cell being there.
    void restoreSkipsWhatDoesNotFit() {
        GridArea grid;
        TileBox box;
        auto image = std::make_shared<AreaImage>();
        auto s = std::make_shared<Structure>();
        // This cell does not belong to the grid, so the restore has to find its place by row and
        // column and not by the pointer.
        s->firstCell = std::make_shared<GridCell>();
        s->firstCell->_row = 0;
        s->firstCell->_column = 16;
        for (int n = 1; n <= 4; ++n) {
            s->tiles_arr.push_back(TileRef(box.make(TileFace{n, 2, false})));
            s->tilesValue_arr.push_back(n * 4 + 2);
        }
        s->tiles_arr.push_back(TileRef(box.make(TileFace{0, 0, true})));
        image->structures_arr.push_back(s);
        image->structures_arr.push_back(std::make_shared<Structure>()); // no first cell
        grid.returnImage(image);
        QCOMPARE(describe(grid), QStringLiteral(". . . . . . . . . . . . . . . . 1g 2g"));
        QCOMPARE(grid.getMovingResult().size(), std::size_t(2));
    }

    // The lift takes the tile out of the cell that holds it, wherever the tile is drawn.
    void liftFindsTheHoldingCell() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("5r 6r 7r"), box));
        Tile* six = grid.tileAt(0, 1);
        Tile* seven = grid.tileAt(0, 2);
        six->setPos(grid.getPointByRowAndColumn(0, 2)); // still flying, over the 7's cell
        QVERIFY(grid.giveTile(six));
        QCOMPARE(describe(grid), QStringLiteral("5r . 7r"));
        QCOMPARE(grid.tileAt(0, 2), seven);
        // A lift only empties the cell; it records no move.
        QVERIFY(grid.getMovingResult().empty());

        // Still flying, already over the rack: the table that holds it gives it up.
        Tile* five = grid.tileAt(0, 0);
        five->setPos(100, 420);
        QVERIFY(grid.giveTile(five));
        QCOMPARE(describe(grid), QStringLiteral(". . 7r"));

        // A tile the table does not hold, lifted over the table, changes nothing; elsewhere it is not ours.
        Tile* other = box.make(TileFace{9, 3, false});
        other->setPos(grid.getPointByRowAndColumn(0, 0));
        // The result says whether the table is responsible for the lift, not whether a cell was
        // emptied: it is true for a tile that is not held but lies over the table, and false once
        // that tile is outside.
        QVERIFY(grid.giveTile(other));
        QCOMPARE(describe(grid), QStringLiteral(". . 7r"));
        other->setPos(700, 200);
        QVERIFY(!grid.giveTile(other));
    }

    // A tile that the table still holds and is dropped elsewhere on it leaves its old cell.
    void dropOfAHeldTileLeavesItsOldCell() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("5r 6r 7r / . . . 9b"), box));
        Tile* nine = grid.tileAt(1, 3);
        putOver(nine, grid, 3, 8);
        QVERIFY(grid.takeTile(nine));
        // The two empty parts between the slashes are rows 1 and 2. Had the 9 stayed in 1,3 as
        // well, it would show up twice.
        QCOMPARE(describe(grid), QStringLiteral("5r 6r 7r /  /  / . . . . . . . . 9b"));
    }

    // A return puts the tile in the cell under the point, but never over another tile.
    void returnNeverOverwrites() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("5r 6r 7r"), box));
        Tile* t = box.make(TileFace{9, 3, false});
        QVERIFY(grid.moveTileToPoint(t, grid.getPointByRowAndColumn(0, 5)));
        QCOMPARE(describe(grid), QStringLiteral("5r 6r 7r . . 9b"));
        QCOMPARE(grid.getMovingResult().size(), std::size_t(1));

        // The tile's cell was taken in the meantime: it goes to the next cell where it lies alone, and
        // leaves its old cell.
        Tile* u = box.make(TileFace{2, 0, false});
        // Cell 0,1 is taken, so the search goes on from there: column 3 touches the 7, columns 4
        // and 6 touch the 9, and 7 is the first free cell with free neighbours.
        QVERIFY(grid.moveTileToPoint(u, grid.getPointByRowAndColumn(0, 1)));
        QCOMPARE(describe(grid), QStringLiteral("5r 6r 7r . . 9b . 2k"));
        // The 9 has to leave column 5 before the search starts. Only then does column 4 have two
        // empty neighbours; with the 9 still in place it would be passed over.
        QVERIFY(grid.moveTileToPoint(t, grid.getPointByRowAndColumn(0, 0)));
        QCOMPARE(describe(grid), QStringLiteral("5r 6r 7r . 9b . . 2k"));
        const TileMoveList moves = grid.getMovingResult();
        // The entry for the 2 is gone: the list covers only the latest return.
        QCOMPARE(moves.size(), std::size_t(1));
        QVERIFY(near(moves[0].point(), grid.getPointByRowAndColumn(0, 4)));

        // A point outside the grid is refused and not moved to the nearest cell.
        QVERIFY(!grid.moveTileToPoint(t, QPointF(700, 200)));
    }

    // The matrix always has the full size, with null entries for empty cells, and refers to the
    // same tile objects the grid holds. Loading it into another grid fills the cells without
    // recording moves, so nothing is asked to fly.
    void matrixRoundTrip() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("5r / . . 6b"), box));
        QVERIFY(layTokens(grid, 5, QStringLiteral(". . . . . . . . . . . . . . . . . 13g"), box));
        const GridArea::Matrix m = grid.getAreaMatrix();
        QCOMPARE(m.size(), std::size_t(GridArea::ROWS));
        QCOMPARE(m[1].size(), std::size_t(GridArea::COLUMNS));
        QCOMPARE(m[1][2].data(), grid.tileAt(1, 2));
        QVERIFY(!m[0][1]);

        GridArea other;
        other.setNewMatrix(m);
        QCOMPARE(describe(other), describe(grid));
        QVERIFY(other.getMovingResult().empty());
        // A short matrix empties what it does not cover.
        other.setNewMatrix(GridArea::Matrix(1, std::vector<TileRef>(1)));
        QCOMPARE(describe(other), QString());
    }

    void initEmptiesEveryCell() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("5r 6r / J"), box));
        grid.init();
        QCOMPARE(describe(grid), QString());
    }

    // After the turn the marks * and ^ are gone from the tiles while + remains, and the joker
    // keeps the 6r it stands for.
    void turnStatesAfterTheTurn() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral("5r* J6r*+^ 7r"), box));
        grid.setTilesTurnState();
        QCOMPARE(describe(grid), QStringLiteral("5r J6r+ 7r"));
    }

    // The frame goes to the target point of the cell the tile would snap to, not to the tile
    // itself: local (36, 45) is cell 1,1, whose lines are at 6.7 + 34.2 = 40.9 and 4 + 46 = 50.
    // The attached item has to follow the grid's own mark state in both position and visibility.
    void mark() {
        GridArea grid;
        GridMark item;
        grid.attachMark(&item);
        TileBox box;
        Tile* t = box.make(TileFace{5, 1, false});
        t->setPos(QPointF(0, 73) + QPointF(36, 45)); // cell 1,1
        grid.showMark(t);
        QVERIFY(grid.isMarkVisible());
        QVERIFY(near(grid.markPosition(), QPointF(40.9, 73 + 50)));
        QVERIFY(item.isVisible());
        QVERIFY(near(item.pos(), grid.markPosition()));

        // In the bottom band the frame stays as it was.
        t->setPos(10, 73 + 276);
        grid.showMark(t);
        QVERIFY(near(item.pos(), QPointF(40.9, 73 + 50)));

        grid.hideMark();
        QVERIFY(!grid.isMarkVisible());
        QVERIFY(!item.isVisible());
        QCOMPARE(item.boundingRect().width(), 34.2 + 3);
    }
};

// The test class is declared in a source file, so its generated meta-object code has to be
// included below, after the class; without it the Q_OBJECT members would have no definitions at
// link time.
QTEST_MAIN(TestGridArea)
#include "tst_gridarea.moc"
