// The table screen: which calls come at once and which through the step queue, in what order, and the
// table payloads, with a queue on a clock of the test's own.
#include "game/joc/ChatManager.h"
#include "game/joc/DisplayManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/chat/ChatContainer.h"
#include "game/joc/components/chat/ChatElement.h"
#include "game/joc/components/rummy/Resume.h"
#include "session/Session.h"
#include "util/Lang.h"
#include "util/TextInput.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::DisplayManager;
using game::joc::GameProperties;
using game::joc::Sequencer;

namespace {

// The lines of the chat's all-lines list, in order.
QStringList chatLines(const game::joc::ChatManager* chat) {
    QStringList out;
    // A missing list gives an empty result rather than a crash, so an empty answer means either no
    // list or no lines.
    if (const auto* list = chat->list(game::joc::ChatManager::Tab::All)) {
        for (const auto* element : list->elements())
            out << element->data();
    }
    return out;
}

QString flag(bool on) {
    return on ? u"true"_s : u"false"_s;
}

// Everything the fakes were told, in order, as "game.op(args)" and "windows.op(args)".
struct Journal {
    // Both fakes write into this one list, which is what makes the order between a controller call
    // and a windows call testable.
    QStringList calls;
    void note(const QString& who, const QString& op, const QStringList& args = {}) {
        calls << who + u'.' + op + u'(' + args.join(u", "_s) + u')';
    }
};

// Stands in for the table's controller and writes every command to the journal. It also keeps a
// head count, because the screen passes that number on to the windows. The journal is only pointed
// to, so it has to outlive this object.
class RecordingController : public game::joc::TableController {
public:
    explicit RecordingController(Journal* j)
        : _j(j) {}
    // Counts players, not spectators. Nothing stops it below zero: a leave without an earlier join
    // gives -1, and the "leave" row expects exactly that value.
    int seated = 0;
    void joinGame(const QString& n, int r, bool s) override {
        if (!s)
            ++seated;
        note(u"joinGame"_s, {n, QString::number(r), flag(s)});
    }
    void sitPlayer(const QString& n, int seat) override { note(u"sitPlayer"_s, {n, QString::number(seat)}); }
    void leaveGame(const QString& n, bool s) override {
        if (!s)
            --seated;
        note(u"leaveGame"_s, {n, flag(s)});
    }
    void setHost(const QString& n) override { note(u"setHost"_s, {n}); }
    void playerReady(const QString& n) override { note(u"playerReady"_s, {n}); }
    void playerNotReady(const QString& n) override { note(u"playerNotReady"_s, {n}); }
    // Answers without writing to the journal, so the expected lists hold commands only and do not
    // depend on how often the screen asks for the count.
    int playerNum() const override { return seated; }
    void updateScore(const QString& n, int v) override { note(u"updateScore"_s, {n, QString::number(v)}); }
    void updateScoreAndGame(const QString& n, int s, int g) override {
        note(u"updateScoreAndGame"_s, {n, QString::number(s), QString::number(g)});
    }
    // All tile codes become one argument separated by blanks: 12 and 300 for ana give
    // "tilesInHand(ana, 12 300)".
    void tilesInHand(const QString& n, const QList<int>& codes) override {
        QStringList words;
        for (int c : codes)
            words << QString::number(c);
        note(u"tilesInHand"_s, {n, words.join(u' ')});
    }
    void initPlayers() override { note(u"initPlayers"_s); }
    void currentTurn(const QString& n) override { note(u"currentTurn"_s, {n}); }
    void startGame() override { note(u"startGame"_s); }
    void deal(const QString& c) override { note(u"deal"_s, {c}); }
    void dealForWatcher(const QString& c) override { note(u"dealForWatcher"_s, {c}); }
    void changeDoubles() override { note(u"changeDoubles"_s); }
    void exchangeDoubles(const QString& c) override { note(u"exchangeDoubles"_s, {c}); }
    void roundEnd() override { note(u"roundEnd"_s); }
    // The bar between the words shows where the move was split: "bob 58 1" must arrive as
    // bob|58|1, three words and not one.
    void elAMutat(const QStringList& w) override { note(u"elAMutat"_s, {w.join(u'|')}); }
    void resumat(std::shared_ptr<game::joc::components::rummy::Resume> r) override {
        // Only the number of players is noted. A null resume is written as -1, which keeps it
        // apart from a resume that lists nobody.
        note(u"resumat"_s, {QString::number(r ? int(r->players.size()) : -1)});
    }
    void gameWinner(const QString& n) override { note(u"gameWinner"_s, {n}); }
    void playerDisconnected(const QString& n) override { note(u"playerDisconnected"_s, {n}); }
    void playerReconnected() override { note(u"playerReconnected"_s); }
    void updateLang() override { note(u"updateLang"_s); }
    void cleanUp() override { note(u"cleanUp"_s); }

private:
    void note(const QString& op, const QStringList& args = {}) { _j->note(u"game"_s, op, args); }
    Journal* _j;
};

// The windows' counterpart of the recording controller. It shares the same journal under the
// prefix "windows" and keeps no state of its own, so each count it notes is one the screen handed
// to it.
class RecordingWindows : public game::joc::TableWindows {
public:
    explicit RecordingWindows(Journal* j)
        : _j(j) {}
    void addPlayer(int n, bool s) override { note(u"addPlayer"_s, {QString::number(n), flag(s)}); }
    void removePlayer(int n, bool s) override { note(u"removePlayer"_s, {QString::number(n), flag(s)}); }
    void startGame() override { note(u"startGame"_s); }
    void gameEnded(int n, const QString& w, bool s) override {
        note(u"gameEnded"_s, {QString::number(n), w, flag(s)});
    }
    void playerReady(const QString& n) override { note(u"playerReady"_s, {n}); }
    void playerNotReady(const QString& n, int c) override {
        note(u"playerNotReady"_s, {n, QString::number(c)});
    }
    void disconnectedPlayer(int s) override { note(u"disconnectedPlayer"_s, {QString::number(s)}); }
    void reconnectExpiration() override { note(u"reconnectExpiration"_s); }
    void playerReconnected() override { note(u"playerReconnected"_s); }
    void showTimeOutWnd() override { note(u"showTimeOutWnd"_s); }
    void showStandingsWindow(const QList<QPair<QString, int>>& e) override {
        QStringList rows;
        // Rows keep the order they were given in, for example "ana 120|bob 300", so a test can
        // tell whether the screen sorted them.
        for (const auto& [name, score] : e)
            rows << name + u' ' + QString::number(score);
        note(u"showStandingsWindow"_s, {rows.join(u'|')});
    }
    void updateLang() override { note(u"updateLang"_s); }
    void cleanUp() override { note(u"cleanUp"_s); }

private:
    void note(const QString& op, const QStringList& args = {}) { _j->note(u"windows"_s, op, args); }
    Journal* _j;
};

// A table screen on a scene, over a queue whose clock moves 20 ms per frame.
struct Fixture {
    // Time in milliseconds, moved on by frame() alone. The queue reads it through a lambda that
    // holds this fixture's address, so the fixture must stay where it was built.
    qint64 now = 1000;
    Sequencer queue{[this] { return now; }};
    Journal journal;
    QGraphicsScene scene;
    DisplayManager* screen;

    Fixture() {
        // Set before the screen is built, so that whatever the screen queues lands in this queue
        // and runs on the test's clock.
        Sequencer::setInstance(&queue);
        // The screen receives factories, not objects, and builds its own children from them. This
        // is how the recording fakes take the place of the real controller and windows.
        screen = new DisplayManager({[this] { return new RecordingController(&journal); },
                                     [this] { return new RecordingWindows(&journal); }});
        scene.addItem(screen);
        journal.calls.clear(); // the build's initPlayers
    }
    ~Fixture() {
        // The screen goes first, while the queue, the journal and the scene still exist. An item
        // removes itself from its scene when destroyed, so the scene does not delete it a second
        // time. The shared queue pointer is cleared last, before the queue itself goes away with
        // the members.
        delete screen;
        Sequencer::setInstance(nullptr);
    }
    // The calls made at once, then leaves them out of the journal.
    QStringList atOnce() { return std::exchange(journal.calls, {}); }
    // One frame: the calls its step made.
    QStringList frame() {
        // The clock moves before the tick, so the step sees the new time; a first frame runs at
        // 1020.
        now += 20;
        queue.tick();
        return std::exchange(journal.calls, {});
    }
    // Frames until the queue is empty: every call, in order.
    QStringList runAll(int limit = 500) {
        // The limit keeps a queue that never empties from hanging the test: 500 frames are 10
        // simulated seconds. When it is reached, the calls gathered so far are returned and the
        // comparison decides.
        QStringList all;
        for (int i = 0; i < limit && !queue.isEmpty(); ++i)
            all << frame();
        return all;
    }
};

} // namespace

// Most tests here follow one pattern: drive the screen, read atOnce() for what bypassed the queue,
// then step frames or call runAll() for what was queued. A call that moves from one group to the
// other fails even when the overall order stays the same.
class TestTableScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The game properties are static and would carry a
    // rating or a name from one test into the next. The name is set after the reset so that it
    // stays in force, and "ana" is then the local user throughout.
    void init() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        GameProperties::_numeUtl = u"ana"_s;
    }

    // The table's chat refuses to send while the current user's record carries the chat ban.
    void chatFollowsTheRecordsChatBan() {
        Fixture f;
        app::Session::currentUser.chatBanned = true;
        f.screen->chat()->sendFromEnter();
        // The session user is shared by all tests. The ban is lifted before the comparison because
        // a failing QCOMPARE leaves the function at once and would otherwise leave it set.
        app::Session::currentUser.chatBanned = false;
        // value(0) gives an empty string when the chat has no line, so a missing notice shows up
        // as a failed comparison and not as an access out of range.
        QCOMPARE(chatLines(f.screen->chat()).value(0), u"[system]: You are banned from using the chat."_s);
    }

    // A join, its windows update, a seat and a turn handled in one frame run on four successive ticks.
    void joinSeatAndTurnRunOnFourTicks() {
        Fixture f;
        f.screen->addPlayer(u"bob"_s, 1500);
        f.screen->messageFromServer(u"position 1 bob"_s);
        f.screen->currentTurn(u"bob"_s);
        QCOMPARE(f.atOnce(), QStringList{});
        // The join accounts for two steps, one for the controller and one for the windows; the
        // seat and the turn add one each.
        QCOMPARE(f.queue.size(), 4);
        QCOMPARE(f.frame(), QStringList{u"game.joinGame(bob, 1500, false)"_s});
        // The count of 1 shows when it is read: at the addPlayer call nobody was seated yet, so
        // the screen must ask for it after joinGame has run. Reading it while queueing would give
        // 0.
        QCOMPARE(f.frame(), QStringList{u"windows.addPlayer(1, false)"_s});
        QCOMPARE(f.frame(), QStringList{u"game.sitPlayer(bob, 1)"_s});
        QCOMPARE(f.frame(), QStringList{u"game.currentTurn(bob)"_s});
    }

    // The host mark, ready marks, ratings, scores and standings come at once, ahead of queued steps.
    void immediateCallsOvertakeTheQueue() {
        Fixture f;
        f.screen->addPlayer(u"bob"_s, 1500);
        f.screen->showGameHost(u"bob"_s);
        f.screen->playerReady(u"bob"_s);
        f.screen->playerNotReady(u"bob"_s);
        f.screen->updateScore(u"ana"_s, 1620);
        f.screen->reconnectExpiration();
        // playerNotReady reports 0 players because bob's join is still waiting in the queue.
        // Within the immediate calls the controller is told before the windows.
        QCOMPARE(
            f.atOnce(),
            (QStringList{u"game.setHost(bob)"_s, u"game.playerReady(bob)"_s, u"windows.playerReady(bob)"_s,
                         u"game.playerNotReady(bob)"_s, u"windows.playerNotReady(bob, 0)"_s,
                         u"game.updateScore(ana, 1620)"_s, u"windows.reconnectExpiration()"_s}));
        // A score update for the local user also stores the rating, and does so at once, before
        // any frame has run.
        QCOMPARE(GameProperties::_myRating, 1620.0);
        QCOMPARE(f.runAll(),
                 (QStringList{u"game.joinGame(bob, 1500, false)"_s, u"windows.addPlayer(1, false)"_s}));
    }

    // Each row names an operation, the calls it may make at once and those it may leave to the
    // queue. The operation is a plain word that the test body turns into a call on the screen.
    void queuedOperations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("queued");
        // The players are set up before the game starts, and the windows follow last.
        QTest::newRow("game start") << u"start"_s << QStringList{}
                                    << QStringList{u"game.initPlayers()"_s, u"game.startGame()"_s,
                                                   u"windows.startGame()"_s};
        // Nobody joined in this fixture, so the count passed to gameEnded is 0.
        QTest::newRow("winner") << u"winner"_s << QStringList{}
                                << QStringList{u"game.gameWinner(bob)"_s,
                                               u"windows.gameEnded(0, bob, false)"_s};
        // The windows come before the controller here, the reverse of the winner's order, and the
        // row pins that.
        QTest::newRow("disconnected")
            << u"disconnected"_s << QStringList{}
            << QStringList{u"windows.disconnectedPlayer(30)"_s, u"game.playerDisconnected(bob)"_s};
        QTest::newRow("reconnected") << u"reconnected"_s << QStringList{}
                                     << QStringList{u"windows.playerReconnected()"_s,
                                                    u"windows.startGame()"_s, u"game.playerReconnected()"_s};
        QTest::newRow("a relayed move")
            << u"move"_s << QStringList{} << QStringList{u"game.elAMutat(bob|58|1)"_s};
        // The window is shown without waiting, while the move that carries the time-out still
        // takes its turn in the queue.
        QTest::newRow("a relayed time-out pops the window at once")
            << u"timeout move"_s << QStringList{u"windows.showTimeOutWnd()"_s}
            << QStringList{u"game.elAMutat(bob|timeout)"_s};
        // The name begins with the same letters as the time-out word, so a plain search through
        // the line would open the window wrongly.
        QTest::newRow("a mover named timeout_ion times nothing out")
            << u"timeout name"_s << QStringList{} << QStringList{u"game.elAMutat(timeout_ion|58|1)"_s};
        // The -1 comes from the fake: bob leaves without having joined, so its count drops from 0
        // before the windows step reads it.
        QTest::newRow("leave") << u"leave"_s << QStringList{}
                               << QStringList{u"game.leaveGame(bob, false)"_s,
                                              u"windows.removePlayer(-1, false)"_s};
        // A spectator's join or leave does not change the number of seated players, and only the
        // controller hears of this one.
        QTest::newRow("spectator leave: no windows")
            << u"spectator leave"_s << QStringList{} << QStringList{u"game.leaveGame(carl, true)"_s};
    }
    void queuedOperations() {
        QFETCH(QString, operation);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, queued);
        Fixture f;
        DisplayManager* s = f.screen;
        // A word that matches no branch does nothing, so a new row needs a branch of its own here.
        if (operation == u"start"_s)
            s->gameStart();
        else if (operation == u"winner"_s)
            s->gameWinner(u"bob"_s);
        else if (operation == u"disconnected"_s)
            s->disconnectedPlayer(u"bob"_s, 30);
        else if (operation == u"reconnected"_s)
            s->playerReconnected();
        else if (operation == u"move"_s)
            s->lastMove(u"bob 58 1"_s);
        else if (operation == u"timeout move"_s)
            s->lastMove(u"bob timeout"_s);
        else if (operation == u"timeout name"_s)
            s->lastMove(u"timeout_ion 58 1"_s);
        else if (operation == u"leave"_s)
            s->removePlayer(u"bob"_s);
        else if (operation == u"spectator leave"_s)
            s->removePlayer(u"carl"_s, true);
        // Read before any frame runs; the queued calls are still absent from the journal at this
        // point.
        QCOMPARE(f.atOnce(), atOnce);
        QCOMPARE(f.runAll(), queued);
    }

    // Rows for messageFromServer, whose first word picks the action. Empty lists in both columns
    // mean the payload must be ignored entirely, with neither a call nor a queued one later.
    void payloads_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("queued");
        QTest::newRow("position") << u"position 2 bob"_s << QStringList{}
                                  << QStringList{u"game.sitPlayer(bob, 2)"_s};
        // An impossible seat drops the whole payload: bob is not moved to some nearby seat, and
        // the controller never sees the number.
        QTest::newRow("position with seat 7 changes nothing")
            << u"position 7 bob"_s << QStringList{} << QStringList{};
        QTest::newRow("position with seat -1 changes nothing")
            << u"position -1 bob"_s << QStringList{} << QStringList{};
        QTest::newRow("deal") << u"deal 12 300 44"_s << QStringList{}
                              << QStringList{u"game.deal(12 300 44)"_s};
        // The pairs are seat then name, so "3 dan" puts dan on seat 3. The last 2 has no name
        // after it and is left out. The payload carries no ratings, so each join passes 0, and no
        // windows call is expected for these joins.
        QTest::newRow("context: three pairs and a trailing seat")
            << u"context 0 ana 1 bob 3 dan 2"_s << QStringList{}
            << QStringList{u"game.joinGame(ana, 0, false)"_s, u"game.sitPlayer(ana, 0)"_s,
                           u"game.joinGame(bob, 0, false)"_s, u"game.sitPlayer(bob, 1)"_s,
                           u"game.joinGame(dan, 0, false)"_s, u"game.sitPlayer(dan, 3)"_s};
        // A bad seat costs only its own pair: eve is skipped entirely, join included, and reading
        // goes on with bob.
        QTest::newRow("context: seat 7 is left out")
            << u"context 7 eve 1 bob"_s << QStringList{}
            << QStringList{u"game.joinGame(bob, 0, false)"_s, u"game.sitPlayer(bob, 1)"_s};
        QTest::newRow("changeDoubles")
            << u"changeDoubles"_s << QStringList{} << QStringList{u"game.changeDoubles()"_s};
        QTest::newRow("exchangeDoubles") << u"exchangeDoubles 12 13 300"_s << QStringList{}
                                         << QStringList{u"game.exchangeDoubles(12 13 300)"_s};
        QTest::newRow("roundEnd") << u"roundEnd"_s << QStringList{} << QStringList{u"game.roundEnd()"_s};
        // Each group is name, game, score, while the call takes the score first: "ana 2 120"
        // becomes updateScoreAndGame(ana, 120, 2). The standings are not sorted, as ana's 120
        // stays ahead of bob's 300.
        QTest::newRow("score at once, standings in payload order")
            << u"score ana 2 120 bob 1 300 cid 0 80 dan 3 250"_s
            << QStringList{u"game.updateScoreAndGame(ana, 120, 2)"_s,
                           u"game.updateScoreAndGame(bob, 300, 1)"_s,
                           u"game.updateScoreAndGame(cid, 80, 0)"_s,
                           u"game.updateScoreAndGame(dan, 250, 3)"_s,
                           u"windows.showStandingsWindow(ana 120|bob 300|cid 80|dan 250)"_s}
            << QStringList{};
        // A name and a game number are enough for a group; the absent score counts as 0 and the
        // standings still appear.
        QTest::newRow("score with a group lacking its score")
            << u"score ana 2"_s
            << QStringList{u"game.updateScoreAndGame(ana, 0, 2)"_s, u"windows.showStandingsWindow(ana 0)"_s}
            << QStringList{};
        // A name alone makes no group, and without any group the standings window must not open
        // empty.
        QTest::newRow("score with no complete group") << u"score ana"_s << QStringList{} << QStringList{};
        QTest::newRow("castigat") << u"castigat"_s << QStringList{} << QStringList{};
        QTest::newRow("unknown") << u"nothing 1"_s << QStringList{} << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{} << QStringList{};
    }
    void payloads() {
        QFETCH(QString, payload);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, queued);
        Fixture f;
        f.screen->messageFromServer(payload);
        QCOMPARE(f.atOnce(), atOnce);
        QCOMPARE(f.runAll(), queued);
    }

    // The spectator flag follows my own joins at once; a step queued before keeps the value it was given.
    void spectatorValueOfAQueuedStep() {
        Fixture f;
        f.screen->addPlayer(u"ana"_s, 1400, true);
        // Already true before any frame has run, although joinGame itself is still waiting in the
        // queue.
        QVERIFY(f.screen->iAmSpectator());
        f.screen->messageFromServer(u"deal 12 13"_s);
        f.screen->addPlayer(u"bob"_s, 1500); // its windows step: I still watch
        // The same name now joins as a player, which turns the flag back at once and affects only
        // the steps queued from here on.
        f.screen->addPlayer(u"ana"_s, 1400);
        QVERIFY(!f.screen->iAmSpectator());
        f.screen->messageFromServer(u"deal 44"_s);
        // The two arguments of windows.addPlayer come from different moments. For bob the flag is
        // true, as it was when queued, while the count 1 is taken when the step runs. The second
        // one gives 2, since ana has then been seated as well, and the last deal runs as a
        // player's.
        QCOMPARE(f.runAll(),
                 (QStringList{u"game.joinGame(ana, 1400, true)"_s, u"game.dealForWatcher(12 13)"_s,
                              u"game.joinGame(bob, 1500, false)"_s, u"windows.addPlayer(1, true)"_s,
                              u"game.joinGame(ana, 1400, false)"_s, u"windows.addPlayer(2, false)"_s,
                              u"game.deal(44)"_s}));
        // The value comes from my own join; bob's 1500 must not overwrite it.
        QCOMPARE(GameProperties::_myRating, 1400.0);
    }

    // The resume step holds the queue behind it for half a second; the seats it restores come after every
    // step already waiting.
    void resumeOrder() {
        Fixture f;
        // bob's entry holds the edge cases: seat 9 and an empty tile list. Neither may produce a
        // call for him, though his negative score must still come through as -5.
        const QString doc = u"<r><players>"
                            "<player><name>ana</name><sitPoint>0</sitPoint><score>40</score><games>1</"
                            "games><tiles>12 300</tiles></player>"
                            "<player><name>bob</name><sitPoint>9</sitPoint><score>-5</score><games>2</"
                            "games><tiles></tiles></player>"
                            "</players><areas><fromWall>0</fromWall></areas></r>"_s;
        f.screen->messageFromServer(u"rezumat "_s + doc);
        // Queued right behind the resume, to show both that the hold delays it and that it still
        // runs before the restored seats.
        f.screen->currentTurn(u"bob"_s);
        QCOMPARE(f.frame(), QStringList{}); // the resume is read
        const QStringList restored = f.frame();
        // Everything but the seats is restored within a single frame. There is no tilesInHand for
        // bob because his list is empty, and resumat notes 2 for the two players read.
        QCOMPARE(restored, (QStringList{u"game.changeDoubles()"_s, u"game.updateScoreAndGame(ana, 40, 1)"_s,
                                        u"game.tilesInHand(ana, 12 300)"_s,
                                        u"game.updateScoreAndGame(bob, -5, 2)"_s, u"game.resumat(2)"_s}));
        // Held for 0.5 s: the turn waits.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(f.frame(), QStringList{});
        // ana's seat comes after the turn because it is queued only when the restoring step runs,
        // behind what already waits. bob's seat 9 is refused, so he gets no sitPlayer.
        QCOMPARE(f.runAll(), (QStringList{u"game.currentTurn(bob)"_s, u"game.sitPlayer(ana, 0)"_s}));
    }

    // Lines reach the chat; while the panel is hidden each one counts as unread; the icon empties the count.
    // The controller's own lines are shown without counting.
    void unreadCounter() {
        Fixture f;
        // With nothing unread the text is empty, not "0".
        QCOMPARE(f.screen->unreadText(), QString());
        f.screen->displayChatMessage(u"bob:hi"_s);
        f.screen->displayChatMessage(u"bob:again"_s);
        QCOMPARE(f.screen->unreadText(), u"2"_s);
        f.screen->controller()->dispatchGameData(u"[system]: exchange"_s);
        QCOMPARE(f.screen->unreadText(), u"2"_s);
        QCOMPARE(chatLines(f.screen->chat()),
                 (QStringList{u"bob:hi"_s, u"bob:again"_s, u"[system]: exchange"_s}));
        // The first click shows the panel and empties the counter; the second, further down, hides
        // it again.
        f.screen->onChatIconClick();
        QVERIFY(f.screen->chat()->isVisible());
        QCOMPARE(f.screen->unreadText(), QString());
        // A line that arrives while the panel is open counts as read, so the counter stays empty.
        f.screen->displayChatMessage(u"bob:seen"_s);
        QCOMPARE(f.screen->unreadText(), QString());
        f.screen->onChatIconClick();
        QVERIFY(!f.screen->chat()->isVisible());
    }

    // What raises the hidden panel's counter: the server's lines do, the join and leave notices among
    // them; the panel's own refusal notices and the table's own lines are shown without counting.
    void unreadCounterBySource_data() {
        // The source chooses who produces the line, shown is the text expected in the chat, and
        // unread is the counter afterwards. For the two typed rows shown stays empty here, because
        // the test takes the wording from the notice itself.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("unread");
        QTest::newRow("a player's line") << u"server"_s << u"bob:hi"_s << u"1"_s;
        QTest::newRow("the dealer") << u"server"_s << u"Dealer:Runda 1"_s << u"1"_s;
        QTest::newRow("a join notice") << u"server"_s << u"Attention: bob has joined the game."_s << u"1"_s;
        QTest::newRow("a leave notice") << u"server"_s << u"Attention: bob has left the game."_s << u"1"_s;
        QTest::newRow("a keyed line")
            << u"server"_s << u"[system]:{server_message_won_pot,bob,50}"_s << u"1"_s;
        QTest::newRow("a refusal notice") << u"typed HELLO"_s << QString() << QString();
        QTest::newRow("the ban notice") << u"typed while banned"_s << QString() << QString();
        QTest::newRow("the exchange result") << u"controller"_s << u"[system]: exchange"_s << QString();
        QTest::newRow("a window's line") << u"windows"_s << u"[system]: standings"_s << QString();
    }
    void unreadCounterBySource() {
        QFETCH(QString, source);
        QFETCH(QString, shown);
        QFETCH(QString, unread);
        Fixture f;
        // The counter rises only while the panel is hidden, so the rows expecting an empty text
        // would prove nothing with an open one.
        QVERIFY(!f.screen->chat()->isVisible());
        game::joc::ChatManager* chat = f.screen->chat();
        QStringList notices;
        // Captures the panel's own notice, so the test can look for the same wording in the chat
        // without repeating it.
        QObject::connect(chat, &game::joc::ChatManager::noticeShown, chat,
                         [&notices](const QString& line) { notices << line; });
        if (source == u"server"_s) {
            f.screen->displayChatMessage(shown);
        } else if (source == u"controller"_s) {
            f.screen->controller()->dispatchGameData(shown);
        } else if (source == u"windows"_s) {
            f.screen->windows()->dispatchGameData(shown);
        } else {
            // Both typed rows send the same HELLO; the ban flag alone separates them. It is
            // cleared before the first comparison, since a failure there returns early and would
            // leave the shared user banned.
            app::Session::currentUser.chatBanned = source == u"typed while banned"_s;
            chat->textInput()->setText(u"HELLO"_s);
            chat->sendFromEnter();
            app::Session::currentUser.chatBanned = false;
            // Exactly one notice is required, which also guarantees that first() below has
            // something to return.
            QCOMPARE(notices.size(), 1);
            shown = notices.first();
        }
        // The line has to be in the chat for every source, so an empty counter cannot be explained
        // by a line that never arrived.
        QCOMPARE(chatLines(chat), QStringList{shown});
        QCOMPARE(f.screen->unreadText(), unread);
        // Opening the panel empties the counter whatever it held.
        f.screen->onChatIconClick();
        QCOMPARE(f.screen->unreadText(), QString());
    }

    // The counter goes past nine and starts again from one after the panel was opened and closed.
    void unreadCounterCountsOnAfterReopening() {
        Fixture f;
        // Twelve lines take the count into two digits, where a counter limited to one digit would
        // show.
        for (int i = 0; i < 12; ++i)
            f.screen->displayChatMessage(u"bob:%1"_s.arg(i));
        QCOMPARE(f.screen->unreadText(), u"12"_s);
        // The two clicks open and close the panel. Opening is what empties the counter, and
        // closing must not bring the 12 back.
        f.screen->onChatIconClick();
        f.screen->onChatIconClick();
        QVERIFY(!f.screen->chat()->isVisible());
        QCOMPARE(f.screen->unreadText(), QString());
        f.screen->displayChatMessage(u"bob:later"_s);
        QCOMPARE(f.screen->unreadText(), u"1"_s);
    }

    // Events sent by either child must leave through the screen's own gameEvent signal, unchanged
    // and in order. The menu click adds an event of the screen's own, of type gameData rather than
    // sendData.
    void childLinesGoUpAndTheMenuTogglesTheTabs() {
        Fixture f;
        QStringList up;
        QObject::connect(f.screen, &platform::DisplayNode::gameEvent, f.screen,
                         [&up](const protocol::GameEvent& e) { up << e.type() + u' ' + e.text(); });
        f.screen->windows()->dispatchEvent(protocol::GameEvent(protocol::GameEvent::Send_Data, u"gata"_s));
        f.screen->controller()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, u"daAfara bob"_s));
        f.screen->onMenuClick();
        QCOMPARE(up, (QStringList{u"sendData gata"_s, u"sendData daAfara bob"_s,
                                  u"gameData toggleTabWindow 2"_s}));
    }

    // After the clean-up the table's steps are gone and the children heard no more.
    void cleanUpRemovesTheSteps() {
        Fixture f;
        // Leaves two steps waiting, the join and its windows update. Neither may appear in the
        // journal after the clean-up.
        f.screen->addPlayer(u"bob"_s, 1500);
        f.screen->cleanUp();
        QVERIFY(f.queue.isEmpty());
        // Both children are cleaned up at once, the controller first, and not through the queue,
        // which is empty by then.
        QCOMPARE(f.atOnce(), (QStringList{u"game.cleanUp()"_s, u"windows.cleanUp()"_s}));
    }
};

// The scene and its items need a GUI application, so this test cannot use the guiless main that is
// enough for the line dispatcher.
QTEST_MAIN(TestTableScreen)
#include "tst_tablescreen.moc"
