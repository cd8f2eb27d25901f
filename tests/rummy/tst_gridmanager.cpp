#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/Tile.h"
#include "platform/Motion.h"
#include "protocol/rummy/TileCode.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTest>

#include <memory>

using namespace game::joc::components::rummy;
using namespace Qt::Literals::StringLiterals;
using protocol::GameEvent;

namespace {

TileFace faceOf(const QString& word) {
    if (word == u"J")
        return TileFace{0, 3, true};
    return TileFace{word.chopped(1).toInt(), int(u"krgb"_s.indexOf(word.back())), false};
}

// A board with the tiles it plays with; a tile can be destroyed as the table controller would.
class Board {
public:
    GridManager board;

    Tile* make(const QString& word, TurnState state) {
        _tiles.push_back(std::make_unique<Tile>(faceOf(word)));
        _tiles.back()->setTurnState(state);
        return _tiles.back().get();
    }
    void destroy(Tile* tile) {
        for (auto& owned : _tiles)
            if (owned.get() == tile)
                owned.reset();
    }

    // A tile put into a cell of the table grid (without rules).
    Tile* onTable(int row, int column, const QString& word) {
        Tile* tile = make(word, TurnState::FROM_TABLE);
        const QPointF point = board.table().getPointByRowAndColumn(row, column);
        tile->setPos(point);
        board.table().moveTileToPoint(tile, point);
        return tile;
    }
    // A tile in the rack at (row, column), FROM_HANDS.
    Tile* inRack(int row, int column, const QString& word) {
        Tile* tile = make(word, TurnState::FROM_HANDS);
        const QPointF point = board.rack().cellAt(row, column)->_centerGlobal;
        tile->setPos(point);
        board.rack().moveTileToPoint(tile, point);
        return tile;
    }
    // A tile discarded by another player, FROM_DISCARD.
    Tile* onStrip(const QString& word) {
        Tile* tile = make(word, TurnState::FROM_DISCARD);
        play(board.discard(tile));
        return tile;
    }
    // The player drags a tile from where it lies and releases it with its top-left at the point.
    TileMoveResult drag(Tile* tile, QPointF point) {
        tile->setLastGlobalPoint();
        board.giveTile(tile);
        tile->setPos(point);
        return board.takeTile(tile);
    }
    static void play(const TileMoveList& moves) {
        for (const auto& move : moves)
            if (move.tile)
                move.tile->setPos(move.point());
    }

private:
    std::vector<std::unique_ptr<Tile>> _tiles;
};

// The codes of every formation of every area of a board image, for comparing two moments.
QString snapshot(const GridManager& board) {
    const auto image = board.getAreasImage();
    QStringList areas;
    for (const auto& [index, area] : image->areas_arr) {
        QStringList formations;
        for (const auto& s : area->structures_arr) {
            QStringList codes;
            for (const int code : s->tilesValue_arr)
                codes << QString::number(code);
            const QString at =
                s->firstCell ? u"@%1,%2 "_s.arg(s->firstCell->_row).arg(s->firstCell->_column) : QString();
            formations << at + codes.join(u' ');
        }
        areas << u"%1: %2"_s.arg(int(index)).arg(formations.join(u" | "_s));
    }
    return areas.join(u'\n');
}

// How many cells of the table grid and the rack, and places of the strip, hold the tile.
int cellsHolding(GridManager& board, const Tile* tile) {
    int count = 0;
    for (int r = 0; r < GridArea::ROWS; ++r)
        for (int c = 0; c < GridArea::COLUMNS; ++c)
            count += board.table().tileAt(r, c) == tile ? 1 : 0;
    for (const auto& row : board.rack().cells())
        for (const auto& cell : row)
            count += cell && cell->_tile == tile ? 1 : 0;
    const auto& strip = board.strip().tiles();
    count += int(std::count(strip.begin(), strip.end(), TileRef(const_cast<Tile*>(tile))));
    return count;
}

} // namespace

class TestGridManager : public QObject {
    Q_OBJECT
private slots:
    // A tile that lay on the table at the turn's start may go neither to the rack nor to the strip; the
    // drop is refused and no area changes.
    void refusesTableTilesOverRackAndStrip_data() {
        QTest::addColumn<QPointF>("point");
        QTest::newRow("over the rack") << QPointF(100, 400);
        QTest::newRow("over the strip") << QPointF(300, 20);
    }
    void refusesTableTilesOverRackAndStrip() {
        QFETCH(QPointF, point);
        Board b;
        Tile* tile = b.onTable(1, 3, u"5r"_s);
        b.inRack(0, 0, u"9k"_s);
        b.onStrip(u"2b"_s);
        const QString before = snapshot(b.board);
        tile->setPos(point);
        QVERIFY(!b.board.takeTile(tile));
        QCOMPARE(snapshot(b.board), before);
    }

    // Releases where no area lies give no list.
    void refusesReleasesOverNoArea_data() {
        QTest::addColumn<QPointF>("point");
        QTest::newRow("between table and rack") << QPointF(100, 365);
        QTest::newRow("right of the table, below the strip") << QPointF(700, 200);
        QTest::newRow("below the strip's band") << QPointF(650, 62);
    }
    void refusesReleasesOverNoArea() {
        QFETCH(QPointF, point);
        Board b;
        Tile* tile = b.inRack(0, 4, u"5r"_s);
        QVERIFY(!b.drag(tile, point));
        QVERIFY(!b.board.giveTile(tile));
        QVERIFY(!b.board.moveTileToPoint(tile, point));
    }

    // A tile still flying to its cell is pressed: it stays where the finger took it, lifted from its
    // cell, and a later drop plays from there.
    void pressingAFlyingTileEndsItsTween() {
        Board b;
        Tile* tile = b.inRack(0, 4, u"5r"_s);
        const QPointF cell = tile->pos();
        tile->setPos(cell + QPointF(200, 0));
        tile->goTo(cell);
        QTest::qWait(50);
        QVERIFY(tile->isMoving());
        QVERIFY(b.board.giveTile(tile));
        QVERIFY(!tile->isMoving());
        const QPointF pressedAt = tile->pos();
        QTest::qWait(platform::motion::TILE_MOVE_MS);
        QCOMPARE(tile->pos(), pressedAt);
    }

    // A rack tile pressed while drawn over another place (still flying to its cell) leaves the rack cell
    // that holds it, so the drop that follows leaves it in exactly one cell.
    void pressedInFlightLeavesItsCell_data() {
        QTest::addColumn<QPointF>("pressedAt");
        QTest::addColumn<QPointF>("droppedAt");
        QTest::newRow("over the table, dropped on the table") << QPointF(300, 200) << QPointF(100, 120);
        QTest::newRow("over the table, dropped in the rack") << QPointF(300, 200) << QPointF(400, 435);
        QTest::newRow("over another rack cell, dropped there") << QPointF(200, 385) << QPointF(200, 385);
    }
    void pressedInFlightLeavesItsCell() {
        QFETCH(QPointF, pressedAt);
        QFETCH(QPointF, droppedAt);
        Board b;
        Tile* tile = b.inRack(0, 1, u"5r"_s);
        tile->setPos(pressedAt);
        QVERIFY(b.board.giveTile(tile));
        QCOMPARE(cellsHolding(b.board, tile), 0);
        tile->setPos(droppedAt);
        QVERIFY(b.board.takeTile(tile));
        QCOMPARE(cellsHolding(b.board, tile), 1);
    }

    // The table's top row lies under the strip's hidden scroll bar: drops there belong to the table.
    void tableTopRowIsNotTheStrip() {
        Board b;
        Tile* tile = b.onTable(3, 3, u"5r"_s);
        const auto moves = b.drag(tile, QPointF(300, 80));
        QVERIFY(moves);
        QCOMPARE(int(moves->size()), 1);
        QCOMPARE(moves->front().point(), b.board.table().getPointByRowAndColumn(0, 8));
    }

    // A rack tile dropped on the empty strip is the player's discard: reported inside the drop, marked,
    // and answered with its one move to the strip's first place.
    void rackTileOnEmptyStripIsReportedDiscard() {
        Board b;
        Tile* tile = b.inRack(0, 2, u"7g"_s);
        bool returned = false;
        QList<DiscardReport> reports;
        QObject context;
        QObject::connect(&b.board, &platform::DisplayNode::gameEvent, &context, [&](const GameEvent& e) {
            QCOMPARE(e.type(), GameEvent::Game_Data);
            QVERIFY(!returned);
            reports << e.data().value<DiscardReport>();
        });
        const auto moves = b.drag(tile, QPointF(300, 20));
        returned = true;
        QVERIFY(moves);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.front().cause, u"discard"_s);
        QCOMPARE(reports.front().tile.data(), tile);
        QVERIFY(tile->getTileAtDiscard());
        QCOMPARE(int(moves->size()), 1);
        QCOMPARE(moves->front().tile.data(), tile);
        QCOMPARE(moves->front().point(), QPointF(153, 7));
    }

    // A strip tile lifted and dropped on the strip again goes to the strip's end without a report.
    void stripTileDroppedAgainIsAppendedQuietly() {
        Board b;
        b.onStrip(u"3k"_s);
        Tile* second = b.onStrip(u"4k"_s);
        b.onStrip(u"5k"_s);
        int reports = 0;
        QObject context;
        QObject::connect(&b.board, &platform::DisplayNode::gameEvent, &context, [&] { ++reports; });
        const auto moves = b.drag(second, QPointF(400, 10));
        QVERIFY(moves);
        QCOMPARE(reports, 0);
        QVERIFY(!second->getTileAtDiscard());
        QCOMPARE(int(moves->size()), 1);
        QCOMPARE(moves->front().tile.data(), second);
        QCOMPARE(moves->front().point(), QPointF(213.4, 7));
    }

    // The drawn wall tile lands in column 1 (two or more stacks left) or 2 (one), else in the first free
    // cell from the top-left.
    void wallTileLandsByItsDrawPoint_data() {
        QTest::addColumn<QPointF>("drawPoint");
        QTest::addColumn<QString>("taken"); // rack cells already holding tiles, "row,column" words
        QTest::addColumn<QPointF>("target");
        QTest::newRow("two stacks left") << QPointF(50, 10) << QString() << QPointF(43.2, 380);
        QTest::newRow("one stack left") << QPointF(80, 10) << QString() << QPointF(77.4, 380);
        QTest::newRow("column 1 taken") << QPointF(50, 10) << u"0,1"_s << QPointF(9, 380);
        QTest::newRow("top row full")
            << QPointF(80, 10)
            << u"0,0 0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9 0,10 0,11 0,12 0,13 0,14 0,15 0,16 0,17"_s
            << QPointF(9, 430);
    }
    void wallTileLandsByItsDrawPoint() {
        QFETCH(QPointF, drawPoint);
        QFETCH(QString, taken);
        QFETCH(QPointF, target);
        Board b;
        for (const auto& cell : taken.split(u' ', Qt::SkipEmptyParts))
            b.inRack(cell.section(u',', 0, 0).toInt(), cell.section(u',', 1, 1).toInt(), u"1k"_s);
        Tile* drawn = b.make(u"8b"_s, TurnState::FROM_HANDS);
        drawn->setPos(drawPoint);
        const auto moves = b.board.takingFromWall(drawn);
        QCOMPARE(int(moves.size()), 1);
        QCOMPARE(moves.front().point(), target);
    }

    // Another player's move that leaves every formation as it was moves nothing.
    void opponentMoveWithEqualFormationsMovesNothing() {
        Board b;
        b.onTable(2, 4, u"5r"_s);
        b.onTable(2, 5, u"6r"_s);
        b.onTable(2, 6, u"7r"_s);
        b.onTable(4, 0, u"9k"_s);
        b.onTable(4, 1, u"9r"_s);
        b.onTable(4, 2, u"9b"_s);
        const auto table = b.board.getAreasImage()->area(BoardArea::TABLE);
        std::vector<StructurePtr> relayed;
        for (const auto& s : table->structures_arr) {
            auto copy = std::make_shared<Structure>();
            copy->tilesValue_arr = s->tilesValue_arr;
            relayed.push_back(copy);
        }
        const QString before = snapshot(b.board);
        QVERIFY(b.board.opponentMove(0, table->structures_arr, relayed, {}).empty());
        QCOMPARE(snapshot(b.board), before);
        QVERIFY(b.board.opponentMove(0, {}, {}, {}).empty());
        QCOMPARE(snapshot(b.board), before);
    }

    // A relayed move naming more tiles than the table has cells would push tiles that lay there out of
    // every cell: it changes nothing and moves nothing.
    void opponentMoveTheTableCannotHoldChangesNothing() {
        Board b;
        b.onTable(2, 4, u"5r"_s);
        b.onTable(2, 5, u"6r"_s);
        b.onTable(2, 6, u"7r"_s);
        const auto table = b.board.getAreasImage()->area(BoardArea::TABLE);
        auto relayed = std::make_shared<Structure>();
        relayed->tilesValue_arr = {21, 25, 29};
        std::vector<StructurePtr> formations{relayed};
        std::vector<TileRef> brought;
        for (int i = 0; i < 40; ++i) {
            auto group = std::make_shared<Structure>();
            for (const QString& word : {u"1k"_s, u"2k"_s, u"3k"_s}) {
                Tile* tile = b.make(word, TurnState::FROM_TABLE);
                group->tilesValue_arr.push_back(tile->tableCode());
                brought.push_back(tile);
            }
            formations.push_back(group);
        }
        const QString before = snapshot(b.board);
        QVERIFY(b.board.opponentMove(0, table->structures_arr, formations, brought).empty());
        QCOMPARE(snapshot(b.board), before);
        QCOMPARE(cellsHolding(b.board, table->structures_arr.front()->tiles_arr.front().data()), 1);
    }

    // A move that extends an old run by a tile of the opponent's rack: only that tile moves, to its table
    // cell, and the table grid holds the new arrangement.
    void opponentMoveLaysOnlyTheNewTile() {
        Board b;
        b.onTable(2, 4, u"5r"_s);
        b.onTable(2, 5, u"6r"_s);
        b.onTable(2, 6, u"7r"_s);
        b.onTable(4, 0, u"9k"_s);
        const auto table = b.board.getAreasImage()->area(BoardArea::TABLE);
        const StructurePtr run = table->structures_arr.front();
        QCOMPARE(run->tiles_arr.size(), size_t(3));
        auto relayed = std::make_shared<Structure>();
        relayed->tilesValue_arr = {21, 25, 29, 33};
        Tile* eight = b.make(u"8r"_s, TurnState::FROM_TABLE);
        const auto moves = b.board.opponentMove(0, {run}, {relayed}, {eight});
        QCOMPARE(int(moves.size()), 1);
        QCOMPARE(moves.front().tile.data(), eight);
        QCOMPARE(moves.front().point(), b.board.table().getPointByRowAndColumn(2, 7));
        QCOMPARE(b.board.table().tileAt(2, 7), eight);
        QCOMPARE(b.board.table().tileAt(2, 4), run->tiles_arr.front().data());
        QCOMPARE(b.board.table().tileAt(4, 0)->tableCode(), 36);
    }

    // The automatic meld lays every ticked group and only then takes the tiles from the rack; on a table
    // without room for a group nothing is laid and the rack keeps every tile.
    void autoMeldTakesTilesOnlyWhenEveryGroupHasAPlace_data() {
        QTest::addColumn<bool>("crowded");
        QTest::addColumn<bool>("playedFirst"); // the answer played before the rack gives the tiles up
        QTest::newRow("room") << false << false;
        QTest::newRow("room, tiles already on the table") << false << true;
        QTest::newRow("crowded table") << true << false;
    }
    void autoMeldTakesTilesOnlyWhenEveryGroupHasAPlace() {
        QFETCH(bool, crowded);
        QFETCH(bool, playedFirst);
        Board b;
        if (crowded)
            for (int r = 0; r < 6; ++r)
                for (int c = 1; c < 18; c += 2)
                    b.onTable(r, c, u"1k"_s);
        b.inRack(0, 0, u"12r"_s);
        b.inRack(0, 1, u"13r"_s);
        Tile* joker = b.inRack(0, 2, u"J"_s);
        b.inRack(1, 5, u"4b"_s);
        b.inRack(1, 6, u"4k"_s);
        b.inRack(1, 7, u"4g"_s);
        Tile* unticked = b.inRack(1, 15, u"2g"_s);
        const auto rackImage = b.board.getAreasImage()->area(BoardArea::HANDS_AREA);
        std::vector<StructurePtr> groups; // the ticked groups: not the lone 2g
        for (const auto& s : rackImage->structures_arr)
            if (s->tiles_arr.size() >= 3)
                groups.push_back(s);
        QCOMPARE(int(groups.size()), 2);
        std::vector<TileRef> tiles;
        for (const auto& g : groups)
            tiles.insert(tiles.end(), g->tiles_arr.begin(), g->tiles_arr.end());
        const QString before = snapshot(b.board);
        const auto moves = b.board.opponentMove(0, {}, groups, tiles);
        if (playedFirst)
            Board::play(moves);
        b.board.giveTilesForAutoMeld(groups);
        if (crowded) {
            QVERIFY(moves.empty());
            QCOMPARE(snapshot(b.board), before);
            QCOMPARE(joker->rackCode(), 300);
            return;
        }
        QCOMPARE(int(moves.size()), 6);
        QCOMPARE(moves.front().point(), b.board.table().getPointByRowAndColumn(0, 0));
        QCOMPARE(joker->tableCode(), 500);
        Board::play(moves);
        const auto rackAfter = b.board.getAreasImage()->area(BoardArea::HANDS_AREA)->structures_arr;
        QCOMPARE(int(rackAfter.size()), 1);
        QCOMPARE(rackAfter.front()->tiles_arr, std::vector<TileRef>{unticked});
        QCOMPARE(int(b.board.getAreasImage()->area(BoardArea::TABLE)->structures_arr.size()), 2);
    }

    // The player's discard listener may rebuild the wall from the strip inside the drop: the tiles given
    // back, the discarded one among them, leave the table screen but stay alive until the answer is played,
    // and the answer is the one taken before the report. Should a listener destroy them all the same, the
    // answer holds no empty entry.
    void listenerMayRebuildTheWallInsideTheDrop_data() {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("tiles kept until played") << false;
        QTest::newRow("tiles destroyed at once") << true;
    }
    void listenerMayRebuildTheWallInsideTheDrop() {
        QFETCH(bool, destroy);
        Board b;
        Tile* first = b.onStrip(u"3k"_s);
        b.onStrip(u"4k"_s);
        Tile* tile = b.inRack(0, 0, u"9r"_s);
        std::vector<TileRef> given;
        QString imageInside;
        QObject context;
        QObject::connect(&b.board, &platform::DisplayNode::gameEvent, &context, [&](const GameEvent&) {
            imageInside = snapshot(b.board);
            given = b.board.rebuildWall();
            for (const auto& t : given) {
                if (destroy)
                    b.destroy(t);
                else
                    t->hide(); // off the table screen
            }
        });
        const auto moves = b.drag(tile, QPointF(400, 20));
        QVERIFY(moves);
        // The listener saw the board with the discard on the strip.
        QVERIFY(imageInside.contains(u"2: 12 16 37"_s));
        QCOMPARE(int(given.size()), 2);
        QCOMPARE(given.back().data(), destroy ? nullptr : tile);
        const auto strip = b.board.getAreasImage()->area(BoardArea::DISCARD_AREA)->structures_arr.front();
        QCOMPARE(int(strip->tiles_arr.size()), 1);
        QCOMPARE(strip->tiles_arr.front().data(), first);
        if (destroy) {
            QVERIFY(moves->empty());
            return;
        }
        QCOMPARE(int(moves->size()), 1);
        QCOMPARE(moves->front().tile.data(), tile);
        QCOMPARE(moves->front().point(), QPointF(213.4, 7));
        // Playing the answer puts the tile back into no area.
        const QString before = snapshot(b.board);
        Board::play(*moves);
        QCOMPARE(snapshot(b.board), before);
    }

    // A resume answers the rack's moves, then the table's; a strip list is laid at once and adds no
    // move, and without one the strip keeps what it holds.
    void resumeAnswersRackThenTable_data() {
        QTest::addColumn<bool>("stripList");
        QTest::newRow("with a strip list") << true;
        QTest::newRow("without a strip list") << false;
    }
    void resumeAnswersRackThenTable() {
        QFETCH(bool, stripList);
        Board b;
        Tile* before = b.onStrip(u"11g"_s);
        b.onTable(0, 0, u"1r"_s);
        Resume resume(u"<r><areas><wall>10</wall><initialTile>4</initialTile></areas></r>"_s);
        for (const QString& w : {u"1k"_s, u"2k"_s})
            resume.areaInHands.push_back(b.make(w, TurnState::FROM_HANDS));
        auto makeForm = [&](const QStringList& words) {
            auto form = std::make_shared<Structure>();
            for (const QString& w : words) {
                Tile* t = b.make(w, TurnState::FROM_TABLE);
                form->tiles_arr.push_back(t);
                form->tilesValue_arr.push_back(t->tableCode());
            }
            return form;
        };
        resume.tableAreas[2].push_back(makeForm({u"5r"_s, u"6r"_s, u"J"_s}));
        resume.tableAreas[0].push_back(makeForm({u"9k"_s, u"9r"_s, u"9b"_s}));
        if (stripList)
            for (const QString& w : {u"8b"_s, u"3g"_s})
                resume.areaDiscard.push_back(b.make(w, TurnState::FROM_DISCARD));
        const auto moves = b.board.resumat(resume);
        QCOMPARE(int(moves.size()), 8);
        QCOMPARE(moves[0].point(), QPointF(9, 380));
        QCOMPARE(moves[1].point(), QPointF(43.2, 380));
        // area0's form first, then area2's; the table held before is dropped.
        QCOMPARE(moves[2].tile->tableCode(), 36);
        QCOMPARE(moves[2].point(), b.board.table().getPointByRowAndColumn(0, 0));
        QCOMPARE(moves[5].point(), b.board.table().getPointByRowAndColumn(0, 4));
        QCOMPARE(moves[7].tile->tableCode(), 2900);
        QVERIFY(!b.board.table().holdsTile(nullptr));
        QCOMPARE(b.board.table().tileAt(0, 0), moves[2].tile.data());
        const auto& strip = b.board.strip().tiles();
        if (stripList) {
            QCOMPARE(int(strip.size()), 3);
            QCOMPARE(strip[0].data(), before);
            QCOMPARE(resume.areaDiscard.back()->pos(), QPointF(213.4, 7));
        } else {
            QCOMPARE(int(strip.size()), 1);
        }
    }

    // The dealt tiles fill the rack's top row from column 0 and nothing else stays in the rack; nothing is
    // answered.
    void dealtTilesFillTheTopRow() {
        Board b;
        Tile* old = b.inRack(1, 4, u"2g"_s);
        std::vector<TileRef> dealt;
        for (int i = 0; i < 14; ++i)
            dealt.push_back(b.make(u"%1k"_s.arg(i % 13 + 1), TurnState::FROM_HANDS));
        b.board.setDealedTiles(dealt);
        for (int c = 0; c < GridHandsArea::COLUMNS; ++c) {
            QCOMPARE(b.board.rack().cellAt(0, c)->_tile.data(), c < 14 ? dealt[size_t(c)].data() : nullptr);
            QVERIFY(b.board.rack().cellAt(1, c)->_tile.isNull());
        }
        QVERIFY(old);
    }

    // A tile sent back to its start point goes, without drop rules, into the table or rack cell under the
    // point, or to the strip's end; a point over no area gives no list.
    void movesATileBackToItsStartPoint_data() {
        QTest::addColumn<QString>("from"); // "strip" or "rack"
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("target");
        QTest::newRow("table cell") << u"rack"_s << QPointF(6.7 + 34.2 * 5, 77 + 46 * 3)
                                    << QPointF(6.7 + 34.2 * 5, 77 + 46 * 3);
        QTest::newRow("rack cell") << u"rack"_s << QPointF(9 + 34.2 * 7, 430) << QPointF(9 + 34.2 * 7, 430);
        QTest::newRow("the strip's end, not its old place")
            << u"strip"_s << QPointF(183.2, 7) << QPointF(213.4, 7);
    }
    void movesATileBackToItsStartPoint() {
        QFETCH(QString, from);
        QFETCH(QPointF, point);
        QFETCH(QPointF, target);
        Board b;
        b.onStrip(u"3k"_s);
        Tile* tile = from == u"strip" ? b.onStrip(u"4k"_s) : b.inRack(0, 0, u"7r"_s);
        b.onStrip(u"5k"_s);
        tile->setPos(point);
        const auto moves = b.board.moveTileToPoint(tile, point);
        QVERIFY(moves);
        QVERIFY(!moves->empty());
        QCOMPARE(moves->back().tile.data(), tile);
        QCOMPARE(moves->back().point(), target);
        Board::play(*moves);
        QCOMPARE(b.board.strip().tileCount(), from == u"strip" ? 3 : 2);
    }

    // Restoring a board image answers the table's moves, then the rack's; the strip is laid at once.
    void restoresAnImageTableThenRack() {
        Board b;
        Tile* onTable = b.onTable(2, 3, u"9k"_s);
        Tile* inRack = b.inRack(0, 5, u"4b"_s);
        Tile* other = b.inRack(0, 6, u"6b"_s);
        Tile* first = b.onStrip(u"1g"_s);
        const auto image = b.board.getAreasImage();
        const QString before = snapshot(b.board);

        Board::play(*b.drag(inRack, b.board.table().getPointByRowAndColumn(4, 8)));
        Board::play(*b.drag(onTable, b.board.table().getPointByRowAndColumn(0, 12)));
        Board::play(*b.drag(other, QPointF(300, 20)));
        QVERIFY(snapshot(b.board) != before);

        const auto moves = b.board.returnImage(image);
        QCOMPARE(snapshot(b.board), before);
        QCOMPARE(int(moves.size()), 3);
        QCOMPARE(moves[0].tile.data(), onTable);
        QCOMPARE(moves[0].point(), b.board.table().getPointByRowAndColumn(2, 3));
        QCOMPARE(moves[1].tile.data(), inRack);
        QCOMPARE(moves[2].tile.data(), other);
        QCOMPARE(moves[2].point(), QPointF(9 + 34.2 * 6, 380));
        QCOMPARE(first->pos(), QPointF(153, 7));
    }

    // The yellow mark follows a dragged tile over the table grid or the rack, never both, and goes when
    // the drag stops.
    void markFollowsTheDraggedTile_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("onTable");
        QTest::addColumn<bool>("onRack");
        QTest::newRow("over the table") << QPointF(100, 200) << true << false;
        QTest::newRow("over the rack") << QPointF(100, 400) << false << true;
        QTest::newRow("over the strip") << QPointF(300, 20) << false << false;
    }
    void markFollowsTheDraggedTile() {
        QFETCH(QPointF, point);
        QFETCH(bool, onTable);
        QFETCH(bool, onRack);
        Board b;
        Tile* tile = b.inRack(0, 0, u"5r"_s);
        tile->setPos(QPointF(100, 200));
        b.board.showMark(tile);
        tile->setPos(QPointF(100, 400));
        b.board.showMark(tile);
        tile->setPos(point);
        b.board.showMark(tile);
        QCOMPARE(b.board.table().isMarkVisible(), onTable);
        QCOMPARE(b.board.rack().isMarkVisible(), onRack);
        b.board.hideMark();
        QVERIFY(!b.board.table().isMarkVisible());
        QVERIFY(!b.board.rack().isMarkVisible());
    }

    // The arrows light up once the strip holds more tiles than its window, and a click inside an arrow's
    // hit rectangle scrolls the strip by 32 in either state; a click beside it does nothing.
    void arrowsFollowTheStrip() {
        QGraphicsScene scene;
        Board b;
        scene.addItem(&b.board);
        auto click = [&](QPointF at) {
            QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
            press.setScenePos(at);
            press.setButton(Qt::LeftButton);
            press.setButtons(Qt::LeftButton);
            QCoreApplication::sendEvent(&scene, &press);
            QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
            release.setScenePos(at);
            release.setButton(Qt::LeftButton);
            QCoreApplication::sendEvent(&scene, &release);
        };
        for (int i = 0; i < 18; ++i)
            b.onStrip(u"%1k"_s.arg(i % 13 + 1));
        QCOMPARE(b.board.arrowsAlpha(), GridManager::ARROW_DIM);
        click(QPointF(740, 60)); // right arrow: the position stays within its range of 0 to 1
        QCOMPARE(b.board.strip().scrollPosition(), 1.0);
        b.onStrip(u"5r"_s);
        b.onStrip(u"6r"_s);
        QCOMPARE(b.board.arrowsAlpha(), GridManager::ARROW_LIT);
        const double end = b.board.strip().scrollPosition();
        click(QPointF(117, 30)); // left arrow's hit rectangle, left of its picture
        QCOMPARE(b.board.strip().scrollPosition(), end - 32);
        click(QPointF(112, 30)); // beside it
        click(QPointF(130, 70)); // below it
        QCOMPARE(b.board.strip().scrollPosition(), end - 32);
        click(QPointF(709, 5)); // right arrow
        QCOMPARE(b.board.strip().scrollPosition(), end);
        b.board.rebuildWall();
        QCOMPARE(b.board.arrowsAlpha(), GridManager::ARROW_LIT);
        scene.removeItem(&b.board);
    }
};

QTEST_MAIN(TestGridManager)
#include "tst_gridmanager.moc"
