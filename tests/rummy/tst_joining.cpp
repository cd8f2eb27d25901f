// Joining a dropped tile to a run: appending, putting in front, splitting, and the shifts that keep one
// empty cell between the formations of a row; the row room and the room test.
#include "game/joc/components/rummy/GridArea.h"
#include "game/joc/components/rummy/Tile.h"
#include "support/TableRows.h"
#include "support/Warnings.h"

#include <QTest>

#include <cmath>

using namespace game::joc::components::rummy;
using namespace testsupport;

namespace {

// The cell whose target point is the point (within a small tolerance); null when none.
const GridCell* cellAtPoint(const GridArea& grid, const QPointF& p) {
    for (int r = 0; r < GridArea::ROWS; ++r) {
        for (int c = 0; c < GridArea::COLUMNS; ++c) {
            const QPointF t = grid.getPointByRowAndColumn(r, c);
            if (std::abs(t.x() - p.x()) < 0.01 && std::abs(t.y() - p.y()) < 0.01)
                return grid.cellAt(r, c);
        }
    }
    return nullptr;
}

// The recorded moves as "T 5, F 9" (tile letter and final column in `row`), or "T 1:0" for another row.
QString movesText(const GridArea& grid, int row, const std::map<QChar, Tile*>& letters) {
    QStringList out;
    // The moves are listed in the order the grid recorded them, so an expected text fixes that
    // order as well as the final columns.
    for (const TileMove& m : grid.getMovingResult()) {
        QChar name = u'?';
        for (const auto& [letter, tile] : letters) {
            if (tile == m.tile)
                name = letter;
        }
        const GridCell* cell = cellAtPoint(grid, m.point());
        QString where = QStringLiteral("nowhere");
        if (cell)
            where = cell->_row == row ? QString::number(cell->_column)
                                      : QStringLiteral("%1:%2").arg(cell->_row).arg(cell->_column);
        out << QStringLiteral("%1 %2").arg(name).arg(where);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

// Rows are written as texts of 18 characters, a dot for an empty cell and a letter or digit for a
// tile, so a character's index is its column. The expected moves name the tiles that have to move;
// a tile that keeps its cell must be absent from them.
class TestJoining : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // A tile of one colour dropped on a run whose letters `block` stand for `first`, `first` + 1, ...
    // (digits stand for themselves); the other letters are tiles of another colour.
    void joinRun_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("moves");

        // A, B, C are red 1, 2, 3 in columns 2 to 4, so the 4 goes to column 5. D in column 6
        // would then touch it, so D, E and F go one cell right, recorded from the far end.
        QTest::newRow("append, the touched formation moves right") << "..ABC.DEF........."
                                                                   << "ABC" << 1 << 4 << "..ABCT.DEF........"
                                                                   << "T 5, F 9, E 8, D 7";
        // D to O fill columns 6 to 17 and cannot move right, so the run itself goes one cell left
        // and the 4 takes column 4, where C was.
        QTest::newRow("append, no room on the right: the formation moves left")
            << "..ABC.DEFGHIJKLMNO"
            << "ABC" << 1 << 4 << ".ABCT.DEFGHIJKLMNO"
            << "T 4, A 1, B 2, C 3";
        // The run ends in column 17, the last one, so it has to move left to free a cell. T is
        // recorded last here, while in the two cases before it comes first.
        QTest::newRow("append at the row's end") << "..............ABCD"
                                                 << "ABCD" << 1 << 5 << ".............ABCDT"
                                                 << "A 13, B 14, C 15, D 16, T 17";
        QTest::newRow("front at column 0") << "ABC..............."
                                           << "ABC" << 5 << 4 << "TABC.............."
                                           << "C 3, B 2, A 1, T 0";
        QTest::newRow("front, the touched formation moves left") << "..DE.ABC.GH.IJ...."
                                                                 << "ABC" << 5 << 4 << ".DE.TABC.GH.IJ...."
                                                                 << "T 4, D 1, E 2";
        // A to C stand against the row's start, so D and E move right instead. F then has to go
        // from 7 to 8, which keeps column 7 empty after E in 6.
        QTest::newRow("front, no room on the left: the formation moves right")
            << "ABC.DE.FG........."
            << "DE" << 5 << 4 << "ABC.TDE.FG........"
            << "T 4, E 6, D 5, G 9, F 8";
        QTest::newRow("left shift ends at the row's start") << ".X.YZ.ABC.DEFGHIJK"
                                                            << "ABC" << 1 << 4 << "X.YZ.ABCT.DEFGHIJK"
                                                            << "T 8, A 5, B 6, C 7, X 0, Y 2, Z 3";
        // A 6 dropped on 3 to 9 makes two runs, 3 4 5 6 and 6 7 8 9. The old 6 stays in column 3
        // and the new one starts the second run in column 5. A split thus takes two more cells:
        // one for the tile, one for the gap.
        QTest::newRow("split to the right (run in column 0)") << "3456789..........."
                                                              << "3456789" << 3 << 6 << "3456.T789........."
                                                              << "9 8, 8 7, 7 6, T 5";
        // The right side can give just one of the two cells, column 17. So C, D, E and the
        // formations beyond go one cell right, and A and B go one cell left.
        QTest::newRow("split both ways")
            << "...ABCDE.IJ.KLMNO."
            << "ABCDE" << 3 << 4 << "..AB.TCDE.IJ.KLMNO"
            << "A 2, B 3, T 5, E 8, D 7, C 6, O 17, N 16, M 15, L 14, K 13, J 11, I 10";
        // M stands in column 17 and the gaps before it are single, so the right side gives
        // nothing. A and B go two cells left, while C, D and E stay in columns 7 to 9.
        QTest::newRow("split to the left") << ".....ABCDE.IJ.KL.M"
                                           << "ABCDE" << 3 << 4 << "...AB.TCDE.IJ.KL.M"
                                           << "A 3, B 4, T 6";
        // The row has just the three gaps it needs, so the run cannot grow. The tile goes to the
        // first cell of the next row and no other tile moves.
        QTest::newRow("no room: the tile bounces") << "X.Y.ABC.DEFGHIJKLM"
                                                   << "ABC" << 1 << 4 << "X.Y.ABC.DEFGHIJKLM"
                                                   << "T 1:0";
    }
    void joinRun() {
        QFETCH(QString, before);
        QFETCH(QString, block);
        QFETCH(int, first);
        QFETCH(int, dropped);
        QFETCH(QString, after);
        QFETCH(QString, moves);

        GridArea grid;
        TileBox box;
        auto letters = layLetterRow(grid, 0, before, box, [&](QChar ch, int) {
            if (ch.isDigit())
                return TileFace{ch.digitValue(), Constants::RED, false};
            if (block.contains(ch))
                return TileFace{first + int(block.indexOf(ch)), Constants::RED, false};
            return TileFace{9, Constants::BLACK, false};
        });
        Tile* t = box.make(TileFace{dropped, Constants::RED, false}, true, true);
        // The dropped tile is not in the row's text, so it is added to the letters by hand;
        // otherwise movesText would print it as "?".
        letters[u'T'] = t;
        // The drop is over the block's first cell even when the tile belongs at the end or in the
        // middle: the tile's number decides where it joins.
        putOver(t, grid, 0, int(before.indexOf(block.front())));

        QVERIFY(grid.takeTile(t));
        QCOMPARE(letterRow(grid, 0, letters), after);
        QCOMPARE(movesText(grid, 0, letters), moves);
    }

    // The expected room is 19 less, for each formation, its length plus one. The 19 is the 18
    // cells and one more, as the last formation needs no gap behind it. Formations of 5 and 4 give
    // 19 - 6 - 5 = 8, a full row 19 - 19 = 0.
    void rowRoom_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("room");
        QTest::newRow("empty row") << ".................." << 19;
        QTest::newRow("formations of 5 and 4") << "ABCDE.FGHI........" << 8;
        QTest::newRow("single gaps, both ends taken") << "X.Y.ABC.DEFGHIJKLM" << 0;
        QTest::newRow("enough for a split") << "A.BC.DEFGH.IJ.KL.." << 2;
        QTest::newRow("full row") << "ABCDEFGHIJKLMNOPQR" << 0;
    }
    void rowRoom() {
        QFETCH(QString, row);
        QFETCH(int, room);
        GridArea grid;
        TileBox box;
        layLetterRow(grid, 2, row, box, [](QChar, int c) { return TileFace{c % 13 + 1, 0, false}; });
        QCOMPARE(grid.logicRowRoom(2), room);
    }

    // Whether the formations from `from` towards `to` can move one cell away from the tile before them.
    void roomTest_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("room");
        QTest::newRow("open row on the right") << "..ABCTDEF........." << 6 << 17 << true;
        QTest::newRow("packed to the row's end") << "..ABCTDEFGHIJKLMNO" << 6 << 17 << false;
        QTest::newRow("single gaps, empty last cell") << "...ABCTD.E.F.G.H.." << 7 << 17 << true;
        // Five cells from `from` on are empty, yet each is the single gap that two formations
        // need, so none of them counts as room.
        QTest::newRow("single gaps, last cell taken") << "...ABCTD.E.F.G.H.I" << 7 << 17 << false;
        QTest::newRow("a double gap") << "..ABCTDE..FG.HIJKL" << 6 << 17 << true;
        QTest::newRow("left, single gaps, empty first cell") << ".H.G.F.E.DTCBA...." << 9 << 0 << true;
        QTest::newRow("left, packed to the row's start") << "HGFEDTCBA........." << 4 << 0 << false;
        QTest::newRow("left, first cell taken") << "H.G.F.E.DTCBA....." << 8 << 0 << false;
        // An empty span, or a start outside columns 0 to 17, gives false even in a row without
        // tiles.
        QTest::newRow("from equals to") << ".................." << 5 << 5 << false;
        QTest::newRow("from left of the row") << ".................." << -1 << 17 << false;
        QTest::newRow("from right of the row") << ".................." << 18 << 0 << false;
    }
    void roomTest() {
        QFETCH(QString, row);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, room);
        GridArea grid;
        TileBox box;
        layLetterRow(grid, 1, row, box, [](QChar, int c) { return TileFace{c % 13 + 1, 0, false}; });
        QCOMPARE(grid.logicThereIsEmtyPlaceInRow(1, from, to), room);
    }

    // The shifts on their own: the formations beyond move just as far as needed, and the ones beyond a
    // stretch that takes up the shift neither move nor are recorded.
    void shifts_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("moves");
        QTest::newRow("right, free cells behind") << "..AB.............." << 2 << true << "...AB............."
                                                  << "B 4, A 3";
        // A and B go to 3 and 4. C and D touched them, so they go two cells, to 6 and 7, which
        // leaves column 5 empty; E then goes from 8 to 9.
        QTest::newRow("right, touching: pushed two")
            << "..ABCD..E........." << 2 << true << "...AB.CD.E........"
            << "B 4, A 3, E 9, D 7, C 6";
        QTest::newRow("right, one gap then a formation")
            << "..AB.CD.EF........" << 2 << true << "...AB.CD.EF......."
            << "B 4, A 3, F 10, E 9, D 7, C 6";
        // E goes from 8 to 9, and column 10 still parts it from F in 11, so F stays.
        QTest::newRow("right, a formation beyond the second double gap stays")
            << "..ABCD..E..F......" << 2 << true << "...AB.CD.E.F......"
            << "B 4, A 3, E 9, D 7, C 6";
        QTest::newRow("left, free cells before") << ".....AB..........." << 5 << false << "....AB............"
                                                 << "A 4, B 5";
        QTest::newRow("left, touching: pushed two")
            << ".X..ABCD.........." << 6 << false << "X.AB.CD..........."
            << "C 5, D 6, X 0, A 2, B 3";
        QTest::newRow("left, a formation beyond the second double gap stays")
            << "......X..Y..ABCD.." << 14 << false << "......X.Y.AB.CD..."
            << "C 13, D 14, Y 8, A 10, B 11";
    }
    void shifts() {
        QFETCH(QString, before);
        QFETCH(int, column);
        QFETCH(bool, right);
        QFETCH(QString, after);
        QFETCH(QString, moves);
        GridArea grid;
        TileBox box;
        const auto letters = layLetterRow(grid, 3, before, box, [](QChar, int c) {
            return TileFace{c % 13 + 1, 1, false};
        });
        Formation f = grid.logicWhichFormationIsInCell(grid.cellAt(3, column));
        // Only the block's own part from `column` on is shifted, as a join does with a formation it cut.
        f = f.splice(int(column - f._cells_arr.first()->_column));
        // For ABCD in columns 4 to 7 and `column` 6, the splice at 2 gives C, D. For ABCD from
        // column 2 and `column` 2 it gives all four, and this cut leaves A, B; C and D remain in
        // the grid as a neighbour that touches them.
        f._cells_arr.resize(2);
        QVERIFY(grid.runAsDrop([&] {
            if (right)
                grid.logicShiftFormationToRight(f);
            else
                grid.logicShiftFormationToLeft(f);
        }));
        QCOMPARE(letterRow(grid, 3, letters), after);
        QCOMPARE(movesText(grid, 3, letters), moves);
    }

    // B in column 17 would need a column 18. The whole shift is refused: runAsDrop returns false,
    // A and B keep their cells and no move is recorded.
    void shiftsNeverLayBeyondTheRow() {
        GridArea grid;
        TileBox box;
        const auto letters = layLetterRow(grid, 0, u"................AB", box, [](QChar, int c) {
            return TileFace{c % 13 + 1, 1, false};
        });
        const Formation f = grid.logicWhichFormationIsInCell(grid.cellAt(0, 16));
        QVERIFY(!grid.runAsDrop([&] { grid.logicShiftFormationToRight(f); }));
        QCOMPARE(letterRow(grid, 0, letters), QStringLiteral("................AB"));
        QVERIFY(grid.getMovingResult().empty());
    }
};

QTEST_MAIN(TestJoining)
#include "tst_joining.moc"
