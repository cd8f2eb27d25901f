#include "game/joc/components/rummy/AreasMatrix.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/TileCode.h"
#include "support/Warnings.h"

#include <QTest>

#include <memory>

using namespace game::joc::components::rummy;
using namespace Qt::Literals::StringLiterals;

namespace {

// "8r" is 8 red (colours k r g b), "J" a joker standing for nothing, "J=6r" a joker standing for 6 red.
TileFace faceOf(const QString& word) {
    if (word.startsWith(u'J')) {
        if (word.size() == 1)
            return TileFace{0, 3, true};
        TileFace f = faceOf(word.mid(2));
        f.joly = true;
        return f;
    }
    return TileFace{word.chopped(1).toInt(), int(u"krgb"_s.indexOf(word.back())), false};
}

QString wordOf(const Tile* tile) {
    if (!tile)
        return u"."_s;
    const QString plain = QString::number(tile->getValue()) + u"krgb"_s.at(tile->getColor());
    return tile->isTileJoly() ? u"J="_s + plain : plain;
}

// The code a relayed move writes for a word: a joker 100 x the code of what it stands for.
int codeOf(const QString& word) {
    return TileCode::tableCode(faceOf(word));
}

std::vector<int> codesOf(const QString& words) {
    std::vector<int> out;
    for (const auto& w : words.split(u' ', Qt::SkipEmptyParts))
        out.push_back(codeOf(w));
    return out;
}

// A table matrix with tiles it owns, and the records a board image would hold for them.
class Table {
public:
    TileMatrix matrix{6, std::vector<TileRef>(18)};

    Tile* make(const QString& word) {
        _tiles.push_back(std::make_unique<Tile>(faceOf(word)));
        return _tiles.back().get();
    }
    std::vector<TileRef> makeAll(const QString& words) {
        std::vector<TileRef> out;
        for (const auto& w : words.split(u' ', Qt::SkipEmptyParts))
            out.push_back(make(w));
        return out;
    }
    // An old formation lying from (row, column), as a board image records it.
    StructurePtr lay(int row, int column, const QString& words) {
        auto s = std::make_shared<Structure>();
        s->firstCell = std::make_shared<GridCell>();
        s->firstCell->_row = row;
        s->firstCell->_column = column;
        s->designIndexAffiliation = 0;
        for (const auto& tile : makeAll(words)) {
            matrix[size_t(row)][size_t(column) + s->tiles_arr.size()] = tile;
            s->tilesValue_arr.push_back(tile->tableCode());
            s->tiles_arr.push_back(tile);
        }
        return s;
    }
    // Filler tiles wherever the pattern (18 characters, one per column) shows an X.
    void block(int row, const QString& pattern) {
        for (int c = 0; c < int(pattern.size()) && c < 18; ++c)
            if (pattern.at(c) == u'X')
                matrix[size_t(row)][size_t(c)] = make(u"1k"_s);
    }
    void blockAllRows(const QString& pattern) {
        for (int r = 0; r < 6; ++r)
            block(r, pattern);
    }

private:
    std::vector<std::unique_ptr<Tile>> _tiles;
};

StructurePtr moved(const QString& words) {
    auto s = std::make_shared<Structure>();
    s->tilesValue_arr = codesOf(words);
    return s;
}

StructurePtr listed(const std::vector<TileRef>& tiles) {
    auto s = std::make_shared<Structure>();
    for (const auto& t : tiles) {
        s->tiles_arr.push_back(t);
        s->tilesValue_arr.push_back(t->rackCode());
    }
    return s;
}

QStringList describe(const MatrixCellChangeList& changes) {
    QStringList out;
    for (const auto& c : changes)
        out << u"%1,%2 %3"_s.arg(c.row).arg(c.column).arg(wordOf(c.tile));
    return out;
}

QString rowText(const TileMatrix& m, int row) {
    QStringList out;
    for (const auto& t : m[size_t(row)])
        out << wordOf(t);
    return out.join(u' ');
}

} // namespace

class TestAreasMatrix : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // A changed formation is laid as near as it can to where its old tiles lay; tiles that stay put are
    // not reported.
    void anchorsOnOldTiles_data() {
        QTest::addColumn<QString>("oldTiles"); // row:column:words; formations separated by '|'
        QTest::addColumn<QString>("newWords");
        QTest::addColumn<QString>("newTiles");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("8r onto 5-7") << u"2:4:5r 6r 7r"_s << u"5r 6r 7r 8r"_s << u"8r"_s << 2 << 4
                                     << QStringList{u"2,7 8r"_s};
        QTest::newRow("4r in front") << u"2:4:5r 6r 7r"_s << u"4r 5r 6r 7r"_s << u"4r"_s << 2 << 3
                                     << QStringList{u"2,3 4r"_s};
        QTest::newRow("most old tiles in row 5")
            << u"5:0:5r 6r 7r|1:10:8r"_s << u"5r 6r 7r 8r"_s << u""_s << 5 << 0 << QStringList{u"5,3 8r"_s};
        QTest::newRow("tie goes to the upper row") << u"4:2:5r 6r|1:10:7r 8r"_s << u"5r 6r 7r 8r"_s << u""_s
                                                   << 1 << 8 << QStringList{u"1,8 5r"_s, u"1,9 6r"_s};
        QTest::newRow("start raised to column 0")
            << u"0:0:5r 6r"_s << u"3r 4r 5r 6r"_s << u"3r 4r"_s << 0 << 0
            << QStringList{u"0,0 3r"_s, u"0,1 4r"_s, u"0,2 5r"_s, u"0,3 6r"_s};
    }
    void anchorsOnOldTiles() {
        QFETCH(QString, oldTiles);
        QFETCH(QString, newWords);
        QFETCH(QString, newTiles);
        QFETCH(int, row);
        QFETCH(int, column);
        Table table;
        std::vector<StructurePtr> old;
        for (const auto& part : oldTiles.split(u'|')) {
            const auto f = part.split(u':');
            old.push_back(table.lay(f[0].toInt(), f[1].toInt(), f[2]));
        }
        AreasMatrix replay(0, old, {moved(newWords)}, table.makeAll(newTiles));
        replay.setAreaMatrix(0, table.matrix);
        QTEST(describe(replay.getResult()), "changes");
        const TileMatrix after = replay.getNewMatrix().at(0);
        const auto words = newWords.split(u' ');
        for (int i = 0; i < int(words.size()); ++i)
            QCOMPARE(wordOf(after[size_t(row)][size_t(column + i)]), words[i]);
    }

    // When the formation does not fit where its anchor tile lay, the right side is tried before the left
    // at each distance, staying in the anchor row.
    void searchesRightBeforeLeft_data() {
        QTest::addColumn<QString>("row0"); // the old 5r lies in column 8
        QTest::addColumn<int>("column");
        QTest::newRow("both sides at distance 3: right") << u".........X........"_s << 11;
        QTest::newRow("right blocked at 3, left at 3 wins over right at 7") << u".........X....X..."_s << 5;
        QTest::newRow("only the left far away") << u"....X....X.X.X.X.X"_s << 0;
    }
    void searchesRightBeforeLeft() {
        QFETCH(QString, row0);
        QFETCH(int, column);
        Table table;
        table.block(0, row0);
        const auto old = table.lay(0, 8, u"5r"_s);
        AreasMatrix replay(0, {old}, {moved(u"5r 6r 7r"_s)}, table.makeAll(u"6r 7r"_s));
        replay.setAreaMatrix(0, table.matrix);
        replay.getResult();
        const TileMatrix after = replay.getNewMatrix().at(0);
        QCOMPARE(wordOf(after[0][size_t(column)]), u"5r"_s);
        QCOMPARE(wordOf(after[0][size_t(column + 2)]), u"7r"_s);
    }

    // Formations without old tiles take the first run of n + 3 free cells (the edges count as one each),
    // from its second cell; when none exists, a place with a free cell on each side, then one at a row's
    // edge; failing both, each tile still gets a free cell.
    void findsAPlace_data() {
        QTest::addColumn<QString>("rows"); // the pattern for every row, or "row0" only when prefixed "0:"
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("placed");
        QTest::newRow("empty table") << u"0:.................."_s << 3 << 0 << 0 << true;
        QTest::newRow("columns 0-4 taken") << u"0:XXXXX............."_s << 3 << 0 << 6 << true;
        QTest::newRow("row 0 without room") << u"0:XX.XX.XX.XX.XX.XX"_s << 3 << 1 << 0 << true;
        QTest::newRow("room only at the right edge") << u"0:XXXXXXXXXXXX.X...."_s << 2 << 0 << 15 << true;
        QTest::newRow("fallback: one free cell each side") << u"X.....X.....X....X"_s << 3 << 0 << 2 << true;
        QTest::newRow("fallback: a row edge") << u"...X.X.X.X.X.X.X.X"_s << 2 << 0 << 0 << true;
        QTest::newRow("nothing fits: scattered") << u".X.X.X.X.X.X.X.X.X"_s << 3 << 0 << 0 << false;
    }
    void findsAPlace() {
        QFETCH(QString, rows);
        QFETCH(int, n);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, placed);
        Table table;
        if (rows.startsWith(u"0:"_s))
            table.block(0, rows.mid(2));
        else
            table.blockAllRows(rows);
        const QString words = u"3b 4b 5b 6b 7b"_s.section(u' ', 0, n - 1);
        AreasMatrix replay(0, {}, {moved(words)}, table.makeAll(words));
        replay.setAreaMatrix(0, table.matrix);
        const auto changes = replay.getResult();
        QCOMPARE(int(changes.size()), n);
        QCOMPARE(replay.everyFormationPlaced(), placed);
        QCOMPARE(changes.front().row, row);
        QCOMPARE(changes.front().column, column);
        if (placed)
            for (int i = 0; i < n; ++i)
                QCOMPARE(changes[size_t(i)].column, column + i);
    }

    // The automatic meld asks for all or nothing: a group without a place leaves the table and every tile
    // (jokers' values included) as they were, even when an earlier group had found room.
    void allOrNothingLeavesEverythingWhenAGroupHasNoPlace() {
        Table table;
        table.blockAllRows(u".X.X.X.X.X.X.X.X.X"_s);
        table.block(0, u"......XXXXXXXXXXXX"_s);
        const TileMatrix before = table.matrix;
        const auto fits = table.makeAll(u"5r 6r"_s);
        const auto withJoker = table.makeAll(u"12r 13r J"_s);
        std::vector<TileRef> all = fits;
        all.insert(all.end(), withJoker.begin(), withJoker.end());
        AreasMatrix replay(0, {}, {listed(fits), listed(withJoker)}, all);
        replay.setAllOrNothing(true);
        replay.setAreaMatrix(0, table.matrix);
        QVERIFY(replay.getResult().empty());
        QVERIFY(!replay.everyFormationPlaced());
        QCOMPARE(replay.getNewMatrix().at(0), before);
        QCOMPARE(withJoker[2]->rackCode(), 300);
    }

    // Jokers take their values from the formation's plain tiles, by the same rule for relayed codes and for
    // rack groups that list their tiles; numbers stay within 1..13.
    void patchesJokers_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("[12r 13r J]") << u"12r 13r J"_s << u"12r 13r J=1r"_s << QList<int>{49, 53, 500};
        QTest::newRow("[J 5r 6r]") << u"J 5r 6r"_s << u"J=4r 5r 6r"_s << QList<int>{1700, 21, 25};
        QTest::newRow("[5r 5b J]") << u"5r 5b J"_s << u"5r 5b J=5k"_s << QList<int>{21, 23, 2000};
        QTest::newRow("[5b J 5g 5r]")
            << u"5b J 5g 5r"_s << u"5b J=5k 5g 5r"_s << QList<int>{23, 2000, 22, 21};
        QTest::newRow("12r then two jokers")
            << u"11r 12r J J"_s << u"11r 12r J=13r J=1r"_s << QList<int>{45, 49, 5300, 500};
        QTest::newRow("set with two jokers: the first only")
            << u"5r J 5b J=9g"_s << u"5r J=5k 5b J=9g"_s << QList<int>{21, 2000, 23, 3800};
        QTest::newRow("below 1 wraps to 13") << u"J 1r 2r"_s << u"J=13r 1r 2r"_s << QList<int>{5300, 5, 9};
        QTest::newRow("one plain tile: unchanged")
            << u"J=4r 5r J=6r"_s << u"J=4r 5r J=6r"_s << QList<int>{1700, 21, 2500};
    }
    void patchesJokers() {
        QFETCH(QString, words);
        QFETCH(QString, after);
        QFETCH(QList<int>, codes);
        for (const bool fromRack : {false, true}) {
            Table table;
            const auto tiles = table.makeAll(words);
            const StructurePtr formation = fromRack ? listed(tiles) : moved(words);
            AreasMatrix replay(0, {}, {formation}, tiles);
            replay.setAreaMatrix(0, table.matrix);
            replay.getResult();
            QCOMPARE(rowText(replay.getNewMatrix().at(0), 0).section(u' ', 0, int(tiles.size()) - 1), after);
            QCOMPARE(QList<int>(formation->tilesValue_arr.begin(), formation->tilesValue_arr.end()), codes);
            QCOMPARE(int(formation->tiles_arr.size()), int(tiles.size()));
            for (const auto& place : formation->tilesAreaAndRowAndColumn)
                QCOMPARE(place, (TilePlace{0, -1, -10}));
        }
    }

    // The replay works on copies of the old formations: the caller's image keeps its tiles and codes (so the
    // same snapshot serves again), and a used entry is told apart by its own mark, so two lone jokers
    // (code 0) are both found.
    void leavesTheCallersImageAlone() {
        Table table;
        const auto jokerA = table.lay(0, 0, u"J"_s);
        const auto jokerB = table.lay(0, 4, u"J"_s);
        for (const auto& s : {jokerA, jokerB}) {
            s->tiles_arr[0]->setTileValue(0, true);
            s->tilesValue_arr = {0};
        }
        const auto run = table.lay(2, 3, u"5r 6r 7r"_s);
        const std::vector<TileRef> runTiles = run->tiles_arr;
        for (int pass = 0; pass < 2; ++pass) {
            auto lone = std::make_shared<Structure>();
            lone->tilesValue_arr = {0, 0};
            AreasMatrix replay(0, {jokerA, jokerB, run}, {moved(u"5r 6r 7r 8r"_s), lone},
                               table.makeAll(u"8r"_s));
            replay.setAreaMatrix(0, table.matrix);
            const auto changes = replay.getResult();
            QCOMPARE(lone->tiles_arr, (std::vector<TileRef>{jokerA->tiles_arr[0], jokerB->tiles_arr[0]}));
            QCOMPARE(lone->tilesAreaAndRowAndColumn, (std::vector<TilePlace>{{0, 0, 0}, {0, 0, 4}}));
            QCOMPARE(describe(changes), (QStringList{u"0,1 J=0k"_s, u"2,6 8r"_s}));

            QCOMPARE(jokerA->tilesValue_arr, std::vector<int>{0});
            QCOMPARE(jokerB->tilesValue_arr, std::vector<int>{0});
            QCOMPARE(run->tiles_arr, runTiles);
            QCOMPARE(run->tilesValue_arr, codesOf(u"5r 6r 7r"_s));
        }
    }

    // An old tile that lay in a cell the new formation does not reuse leaves it; a code without any tile is
    // left out rather than placed as nothing.
    void movesOldTilesAndSkipsCodesWithoutTiles() {
        Table table;
        const auto old = table.lay(3, 10, u"9b 9r 9k"_s);
        AreasMatrix replay(0, {old}, {moved(u"9b 9r"_s), moved(u"9k 10k 11k"_s)}, table.makeAll(u"10k"_s));
        replay.setAreaMatrix(0, table.matrix);
        const auto changes = replay.getResult();
        const TileMatrix after = replay.getNewMatrix().at(0);
        QCOMPARE(rowText(after, 3).section(u' ', 10, 12), u"9b 9r ."_s);
        // The 9k anchors in row 3 at column 12, which touches the pair; it goes right to 13.
        QCOMPARE(rowText(after, 3).section(u' ', 13, 14), u"9k 10k"_s);
        QCOMPARE(describe(changes), (QStringList{u"3,13 9k"_s, u"3,14 10k"_s}));
    }

    // A resume lays area0's forms, then area1's to area3's, each in order at the first free place; the
    // answer is every occupied cell.
    void resumeLaysFormsInAreaOrder() {
        Table table;
        auto form = [&](const QString& words) { return listed(table.makeAll(words)); };
        AreasMatrix replay;
        const auto changes =
            replay.resumat({{form(u"5r 6r 7r"_s), form(u"1k 2k J"_s)}, {}, {form(u"9b 9r 9k"_s)}, {}});
        const TileMatrix after = replay.getNewMatrix().at(0);
        QCOMPARE(rowText(after, 0), u"5r 6r 7r . 1k 2k J=3k . 9b 9r 9k . . . . . . ."_s);
        QCOMPARE(int(changes.size()), 9);
        QCOMPARE(describe(changes).front(), u"0,0 5r"_s);
        QCOMPARE(describe(changes).back(), u"0,10 9k"_s);
    }
};

QTEST_MAIN(TestAreasMatrix)
#include "tst_areasmatrix.moc"
