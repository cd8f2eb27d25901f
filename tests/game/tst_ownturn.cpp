// My own turn with the real board: the deal, the announcement, the draw and the strip take, the drag
// borders and a refused drop, the validated discard with its line, the wall's refill, the automatic end
// of turn, the meld helper and the gap between my line and its relay.
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/CustomCheckBox.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/Flags.h"
#include "game/joc/components/meld/MeldHelperWindow.h"
#include "game/joc/components/meld/MeldingErrorWindow.h"
#include "game/joc/components/rummy/GridManager.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QtTest>

using namespace game::joc;
using namespace Qt::Literals::StringLiterals;
using components::Flags;
using components::rummy::Tile;
using components::rummy::TurnState;

namespace {

// 10 to 13 black, the 13 of the other colours, loose tiles and a joker.
const QString RACK = u"40 44 48 52 53 54 55 4 9 14 19 24 29 300"_s;
const QString ME = u"player1"_s;

// A table of mine on a stage, with the step queue on a clock of its own.
class Table {
public:
    Table()
        : queue([this] { return now; })
        , scoped(&queue) {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        GameProperties::_numeUtl = ME;
        game = new GameManager;
        stage.layer().addChild(game);
        QObject::connect(game, &platform::DisplayNode::gameEvent, game, [this](const protocol::GameEvent& e) {
            if (e.type() == protocol::GameEvent::Send_Data)
                sent << e.text();
        });
        game->startGame();
    }
    ~Table() { queue.removeSteps(game); }

    void run() {
        for (int i = 0; i < 5000 && !queue.isEmpty(); ++i) {
            now += 50;
            queue.tick();
        }
    }
    // The queue, then the tiles' flights.
    void settle() {
        run();
        QTest::qWait(560);
        run();
    }
    void dealMe(const QString& rack = RACK) {
        game->deal(u"22 "_s + rack);
        run();
        QTest::qWait(1000);
        run();
    }
    void myTurn(int announced) {
        if (announced)
            game->deal(QString::number(announced));
        game->currentTurn(ME);
        run();
    }
    void drawFromWall() {
        QVERIFY(game->wall()->wallEnabled());
        game->onWallClick();
        settle();
    }
    Tile* rackTile(int code) const {
        for (Tile* t : game->tiles())
            if (t->turnState() == TurnState::FROM_HANDS && t->rackCode() == code &&
                game->board()->rack().myHitTestPoint(t->pos()))
                return t;
        return nullptr;
    }
    // A press on the tile, a move that puts its top-left at the point, a release.
    void drag(Tile* tile, QPointF topLeft) {
        QVERIFY(tile);
        const QPointF grip = tile->pos() + QPointF(10, 10);
        game->tilePressed(tile, grip);
        game->pointerMoved(topLeft + QPointF(10, 10));
        game->tileReleased(tile);
        settle();
    }
    QPointF tableCell(int row, int column) const {
        return game->board()->table().getPointByRowAndColumn(row, column);
    }
    static QPointF strip() { return {300, 10}; }
    void discard(int code) { drag(rackTile(code), strip()); }

    qint64 now = 0;
    Sequencer queue;
    Sequencer::ScopedInstance scoped;
    shot::Stage stage;
    GameManager* game = nullptr;
    QStringList sent;
};

QString tail(const QString& line) {
    return line.section(u' ', -2);
}

} // namespace

class TestOwnTurn : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void dealAndAnnouncement() {
        Table t;
        t.dealMe();
        QCOMPARE(int(t.game->tiles().size()), 14);
        QCOMPARE(t.game->wall()->getTilesNumber(), 51);
        QVERIFY(Flags::_firstTurn());
        QVERIFY(!Flags::_myFirstMelded());
        // The rack responds between turns; a joker dealt is one standing for nothing.
        for (Tile* tile : t.game->tiles())
            QVERIFY(tile->enabled());
        QCOMPARE(t.rackTile(300)->rackCode(), 300);
        QCOMPARE(t.rackTile(40)->pos(), QPointF(9, 380));
        // A one-word deal only records the announced tile.
        std::vector<std::pair<QPointF, bool>> before;
        for (Tile* tile : t.game->tiles())
            before.emplace_back(tile->pos(), tile->enabled());
        t.game->deal(u"33"_s);
        t.run();
        QCOMPARE(t.game->announcedWallTile(), 33);
        QVERIFY(!t.game->tookTile());
        QVERIFY(!t.game->wall()->wallEnabled());
        for (size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(t.game->tiles()[i]->pos(), before[i].first);
            QCOMPARE(t.game->tiles()[i]->enabled(), before[i].second);
        }
        // A deal with an illegal code or more than 18 rack codes is dropped whole.
        QTest::ignoreMessage(QtInfoMsg, "a deal with an illegal code or too many tiles was dropped");
        t.game->deal(u"22 4 5 77"_s);
        t.run();
        QCOMPARE(int(t.game->tiles().size()), 14);
    }

    void dragBordersAndRefusedDrop() {
        Table t;
        t.dealMe();
        t.myTurn(8);
        Tile* tile = t.rackTile(4);
        const QPointF start = tile->pos();
        // Before the draw the tile moves only within the rack.
        t.game->tilePressed(tile, start + QPointF(5, 5));
        t.game->pointerMoved(QPointF(-50, 100));
        QCOMPARE(tile->pos(), QPointF(9, 380));
        t.game->pointerMoved(QPointF(900, 900));
        QCOMPARE(tile->pos(), QPointF(800, 480));
        t.game->tileReleased(tile);
        t.settle();
        // Dropped off every area: back to the cell where it was pressed, and responsive again.
        QVERIFY(QLineF(tile->pos(), start).length() < 1);
        QCOMPARE(t.game->board()->rack().cellUnder(tile->pos()), t.game->board()->rack().cellUnder(start));
        QVERIFY(tile->enabled());
        t.drawFromWall();
        tile = t.rackTile(4);
        t.game->tilePressed(tile, tile->pos());
        t.game->pointerMoved(QPointF(100, -30));
        QCOMPARE(tile->y(), 4.0);
        t.game->tileReleased(tile);
        t.settle();
    }

    void drawnTileWaitsForItsFlight() {
        Table t;
        t.dealMe();
        t.myTurn(300);
        t.game->onWallClick();
        // The draw step and the step after it have run; the tile is still on its way.
        for (int i = 0; i < 40 && t.game->tiles().size() == 14; ++i) {
            t.now += 50;
            t.queue.tick();
        }
        Tile* drawn = t.game->tiles().back();
        for (int i = 0; i < 6; ++i) {
            t.now += 50;
            t.queue.tick();
        }
        QVERIFY(!drawn->enabled());
        t.settle();
        QVERIFY(drawn->enabled());
        // A joker from the wall stands for nothing.
        QVERIFY(drawn->isTileJoly());
        QCOMPARE(drawn->rackCode(), 300);
        QVERIFY(t.game->meldButton()->isEnabled());
        QVERIFY(!t.game->wall()->wallEnabled());
    }

    void discardLines() {
        Table t;
        t.dealMe();
        // Turn 1: drawn from the wall, the line ends "66 0"; that discard is the fixed first one.
        t.myTurn(8);
        t.drawFromWall();
        t.discard(9);
        QCOMPARE(t.sent.size(), 1);
        QVERIFY(t.sent.first().startsWith(u"mutare 58 63 62 57 "_s));
        QCOMPARE(tail(t.sent.first()), u"66 0"_s);
        QCOMPARE(t.game->firstDiscard()->getBigValue(), 9);
        QVERIFY(!t.game->tookTile());
        // Turn 2: the joker is discarded; it becomes the last discard.
        t.game->currentTurn(u"robot1"_s);
        t.myTurn(12);
        t.drawFromWall();
        t.discard(300);
        QCOMPARE(tail(t.sent.last()), u"66 0"_s);
        // Turn 3, with no announcement: the joker is taken from the strip, "66 300".
        t.game->currentTurn(u"robot1"_s);
        t.myTurn(0);
        Tile* joker = t.game->lastDiscard();
        QVERIFY(joker->enabled());
        QVERIFY(!t.game->firstDiscard()->enabled());
        t.game->tilePressed(joker, joker->pos());
        t.game->tileReleased(joker);
        t.settle();
        QCOMPARE(t.game->stripTakeCode(), 300);
        QCOMPARE(joker->turnState(), TurnState::FROM_HANDS);
        QVERIFY(joker->enabled());
        t.discard(14);
        QCOMPARE(tail(t.sent.last()), u"66 300"_s);
        // Turn 4: a plain tile taken ("66 <its code>").
        t.game->currentTurn(u"robot1"_s);
        t.myTurn(0);
        Tile* last = t.game->lastDiscard();
        t.game->tilePressed(last, last->pos());
        t.game->tileReleased(last);
        t.settle();
        t.discard(19);
        QCOMPARE(tail(t.sent.last()), u"66 14"_s);
    }

    void refusedMeldSendsNothing() {
        Table t;
        t.dealMe();
        t.myTurn(8);
        t.drawFromWall();
        t.drag(t.rackTile(44), t.tableCell(1, 2));
        t.drag(t.rackTile(48), t.tableCell(1, 3));
        t.discard(4);
        QVERIFY(t.sent.isEmpty());
        QVERIFY(t.game->errorBox()->isVisible());
        QCOMPARE(t.game->errorBox()->text(),
                 util::Lang::getLang(u"valid0"_s) + util::Lang::getLang(u"error_finish"_s));
        for (Tile* tile : t.game->tiles())
            QVERIFY(!tile->enabled());
        // "yes": the discard comes back to the rack and the turn goes on.
        t.game->errorBox()->dispatchGameData(u"yes"_s);
        t.settle();
        QVERIFY(!t.game->errorBox()->isVisible());
        Tile* back = t.rackTile(4);
        QVERIFY(back);
        QVERIFY(back->enabled());
        QVERIFY(t.sent.isEmpty());
        // "no": the turn ends by itself, the table back as it stood after the draw.
        t.discard(4);
        QVERIFY(t.game->errorBox()->isVisible());
        t.game->errorBox()->dispatchGameData(u"no"_s);
        t.settle();
        QCOMPARE(t.sent.size(), 1);
        QVERIFY(!t.sent.first().contains(u"57 -44"_s));
        QCOMPARE(tail(t.sent.first()), u"66 0"_s);
    }

    void wallEmptyRefills() {
        Table t;
        t.dealMe();
        t.myTurn(8);
        t.drawFromWall();
        t.discard(9);
        t.game->currentTurn(u"robot1"_s);
        // One tile left under the indicator: my draw empties the wall.
        t.game->wall()->buildWallFromValues(22, 1);
        t.myTurn(12);
        t.drawFromWall();
        QCOMPARE(t.game->wall()->getTilesNumber(), 1);
        t.discard(14);
        // The strip's one tile behind the first goes back, and the wall holds n + 1.
        QCOMPARE(t.game->board()->strip().tileCount(), 1);
        QCOMPARE(t.game->wall()->getTilesNumber(), 2 + 1 + 1);
        // The tile given back leaves the table: 14 dealt, two drawn, one gone into the wall.
        QCOMPARE(int(t.game->tiles().size()), 15);
    }

    void automaticEnd_data() {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("firstTurn");
        QTest::newRow("before the draw") << false << true;
        QTest::newRow("after the draw") << true << true;
        QTest::newRow("later turn") << false << false;
    }
    void automaticEnd() {
        QFETCH(bool, drawn);
        QFETCH(bool, firstTurn);
        Table t;
        t.dealMe();
        Flags::setFirstTurnFlag(firstTurn);
        t.myTurn(8);
        if (drawn) {
            t.drawFromWall();
            // Laid on the table this turn: the automatic end puts it back.
            t.drag(t.rackTile(40), t.tableCell(2, 5));
            t.game->tilePressed(t.rackTile(44), t.rackTile(44)->pos());
        }
        t.game->seats()->dispatchGameData(u"timeout"_s);
        t.settle();
        QCOMPARE(t.sent.size(), 1);
        QCOMPARE(tail(t.sent.first()), u"66 0"_s);
        QVERIFY(!t.sent.first().contains(u"57 -40"_s));
        // The newest rack tile but the last entry (the drawn 2 black): the dealt joker.
        Tile* discarded = t.game->lastDiscard();
        QVERIFY(discarded);
        QCOMPARE(discarded->rackCode(), 300);
        QCOMPARE(t.game->tiles().back()->getBigValue(), 8);
        QCOMPARE(t.game->firstDiscard() == discarded, firstTurn);
        QVERIFY(!discarded->enabled());
        QVERIFY(t.rackTile(40));
        QVERIFY(t.rackTile(40)->enabled());
        QVERIFY(!t.game->tookTile());
        QCOMPARE(int(t.game->tiles().size()), 15);
        // A second time-out and a meld press before the relay send nothing.
        t.game->seats()->dispatchGameData(u"timeout"_s);
        t.game->onMeldButtonClick();
        t.game->onWallClick();
        t.settle();
        QCOMPARE(t.sent.size(), 1);
        QVERIFY(!t.game->meldHelper()->isVisible());
    }

    void timeOutWithErrorBoxShown() {
        Table t;
        t.dealMe();
        t.myTurn(8);
        t.drawFromWall();
        t.drag(t.rackTile(44), t.tableCell(1, 2));
        t.discard(4);
        QVERIFY(t.game->errorBox()->isVisible());
        t.game->seats()->dispatchGameData(u"timeout"_s);
        t.settle();
        QVERIFY(!t.game->errorBox()->isVisible());
        QCOMPARE(t.sent.size(), 1);
        QVERIFY(!t.sent.first().contains(u"-44"_s));
        // Another player's time-out is not mine.
        t.game->currentTurn(u"robot1"_s);
        t.game->seats()->dispatchGameData(u"timeout"_s);
        t.settle();
        QCOMPARE(t.sent.size(), 1);
    }

    void meldHelper() {
        Table t;
        t.dealMe();
        t.myTurn(8);
        t.drawFromWall();
        t.game->onMeldButtonClick();
        auto* helper = t.game->meldHelper();
        QVERIFY(helper->isVisible());
        // The rack's one group of 14 is no formation; nothing ticked, "ok" changes nothing.
        std::vector<QPointF> before;
        for (Tile* tile : t.game->tiles())
            before.push_back(tile->pos());
        helper->dispatchGameData(u"ok"_s);
        t.settle();
        QVERIFY(!helper->isVisible());
        for (size_t i = 0; i < before.size(); ++i)
            QCOMPARE(t.game->tiles()[i]->pos(), before[i]);
        // Split the rack into the run 10..13 black and the set of 13s, then lay both from the helper.
        t.drag(t.rackTile(4), QPointF(9 + 34.2 * 0, 430));
        t.drag(t.rackTile(9), QPointF(9 + 34.2 * 1, 430));
        t.drag(t.rackTile(14), QPointF(9 + 34.2 * 2, 430));
        t.drag(t.rackTile(52), QPointF(9 + 34.2 * 10, 430));
        t.game->onMeldButtonClick();
        QVERIFY(helper->rowCount() >= 1);
        for (int row = 0; row < helper->rowCount(); ++row)
            helper->checkBox(row)->setSelected(true);
        helper->dispatchGameData(u"ok"_s);
        t.settle();
        QVERIFY(!helper->isVisible());
        QVERIFY(t.game->board()->table().holdsTile(t.game->tiles()[1]));
        t.discard(19);
        QCOMPARE(t.sent.size(), 1);
        QVERIFY2(t.sent.first().contains(u"57 -40 -44 -48"_s), qPrintable(t.sent.first()));
        QVERIFY(Flags::_myFirstMelded());
    }

    void spectatorGetsNothing() {
        Table t;
        t.game->joinGame(ME, 1500, true);
        t.game->dealForWatcher(u"22"_s);
        t.game->currentTurn(ME);
        t.run();
        t.game->unlockInterface();
        t.run();
        QVERIFY(!t.game->wall()->wallEnabled());
        QVERIFY(t.game->tiles().empty());
    }

    void dragThroughTheScene() {
        Table t;
        t.dealMe();
        t.myTurn(8);
        Tile* tile = t.rackTile(29);
        const QPointF start = tile->pos();
        t.stage.drag(start + QPointF(10, 10), {start + QPointF(60, 12), QPointF(9 + 34.2 * 3 + 10, 440)});
        t.settle();
        QCOMPARE(tile->pos().y(), 380 + 50.0);
        QVERIFY(tile->enabled());
    }
};

QTEST_MAIN(TestOwnTurn)
#include "tst_ownturn.moc"
