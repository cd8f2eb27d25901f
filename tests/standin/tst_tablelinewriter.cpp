// The stand-in's table lines against the client: every line the writer produces goes through the table
// connection's dispatcher and, for the payloads, through the table screen into a recording turn
// controller and windows holder. Each must reach the operation its row names, and never fall through.
#include "game/joc/DisplayManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/Sequencer.h"
#include "game/joc/TableLines.h"
#include "game/joc/components/rummy/Resume.h"
#include "standin/TableLineWriter.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QGraphicsScene>
#include <QtTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using game::joc::DisplayManager;
using game::joc::GameProperties;
using game::joc::Sequencer;
using game::joc::TableLines;
using W = standin::TableLineWriter;

namespace {

// The operations reached, as "who.operation".
struct Reached {
    // Kept in the order of the calls and with duplicates, so a failing row can print the whole
    // path the line took.
    QStringList ops;
    // Joins the two names with a dot: "game" and "deal" become "game.deal", the exact spelling the
    // rows expect.
    void note(const char* who, const char* op) { ops << QString::fromLatin1(who) + u'.' + QLatin1String(op); }
};

// Stands in for the screen's game side. The overrides drop their arguments, so a row proves where
// a line arrives and not which values it carried.
class Controller : public game::joc::TableController {
public:
    explicit Controller(Reached* r)
        : _r(r) {}
    void joinGame(const QString&, int, bool) override { n("joinGame"); }
    void sitPlayer(const QString&, int) override { n("sitPlayer"); }
    void leaveGame(const QString&, bool) override { n("leaveGame"); }
    void setHost(const QString&) override { n("setHost"); }
    void playerReady(const QString&) override { n("playerReady"); }
    void playerNotReady(const QString&) override { n("playerNotReady"); }
    // A question and not an operation, so it is answered without a note; the table it describes
    // has four seats.
    int playerNum() const override { return 4; }
    void updateScore(const QString&, int) override { n("updateScore"); }
    void updateScoreAndGame(const QString&, int, int) override { n("updateScoreAndGame"); }
    void tilesInHand(const QString&, const QList<int>&) override { n("tilesInHand"); }
    void initPlayers() override { n("initPlayers"); }
    void currentTurn(const QString&) override { n("currentTurn"); }
    void startGame() override { n("startGame"); }
    void deal(const QString&) override { n("deal"); }
    void dealForWatcher(const QString&) override { n("dealForWatcher"); }
    void changeDoubles() override { n("changeDoubles"); }
    void exchangeDoubles(const QString&) override { n("exchangeDoubles"); }
    void roundEnd() override { n("roundEnd"); }
    void elAMutat(const QStringList&) override { n("elAMutat"); }
    void resumat(std::shared_ptr<game::joc::components::rummy::Resume> r) override {
        // A null resume and one that fails its own validity check are both noted under a different
        // name. The list is searched for whole entries, so "resumat(invalid)" cannot satisfy a row
        // that expects "game.resumat".
        n(r && r->isValid() ? "resumat" : "resumat(invalid)");
    }
    void gameWinner(const QString&) override { n("gameWinner"); }
    void playerDisconnected(const QString&) override { n("playerDisconnected"); }
    void playerReconnected() override { n("playerReconnected"); }
    void updateLang() override {}

private:
    // The prefix keeps this fake apart from the windows holder, which has operations of the same
    // name, such as startGame and playerReady.
    void n(const char* op) { _r->note("game", op); }
    // Borrowed from the running test, which declares the record before it makes the screen and
    // deletes the screen before the record goes out of scope.
    Reached* _r;
};

// The windows half of the screen's fakes, writing to the same record as the controller, so calls
// to both appear in one sequence.
class Windows : public game::joc::TableWindows {
public:
    explicit Windows(Reached* r)
        : _r(r) {}
    void addPlayer(int, bool) override { n("addPlayer"); }
    void removePlayer(int, bool) override { n("removePlayer"); }
    void startGame() override { n("startGame"); }
    void gameEnded(int, const QString&, bool) override { n("gameEnded"); }
    void playerReady(const QString&) override { n("playerReady"); }
    void playerNotReady(const QString&, int) override { n("playerNotReady"); }
    void disconnectedPlayer(int) override { n("disconnectedPlayer"); }
    void reconnectExpiration() override { n("reconnectExpiration"); }
    void playerReconnected() override { n("playerReconnected"); }
    void showTimeOutWnd() override { n("showTimeOutWnd"); }
    void showStandingsWindow(const QList<QPair<QString, int>>&) override { n("showStandingsWindow"); }
    void updateLang() override {}

private:
    void n(const char* op) { _r->note("windows", op); }
    Reached* _r;
};

// The connection's side: its own rows are noted, the screen's go to a table screen over the fakes.
class Connection : public game::joc::TableLineHandler {
public:
    // Owns neither pointer; the test function keeps both alive while lines are parsed and the
    // queue is drained.
    Connection(Reached* r, DisplayManager* screen)
        : _r(r)
        , _s(screen) {}
    // Has to be the same name that init() puts in GameProperties: the rows marked "my own" count
    // on player1 being the user on both sides.
    QString me() const override { return u"player1"_s; }
    // This and the next four operations end here: they are noted at once and the screen never
    // hears of them.
    void setGameNumber(const QString&) override { _r->note("connection", "setGameNumber"); }
    void setTurnTime(const QString&) override { _r->note("connection", "setTurnTime"); }
    void myRatingChanged(const QString&) override { _r->note("connection", "myRatingChanged"); }
    void answerPing() override { _r->note("connection", "answerPing"); }
    void disconnectWith(const QString&) override { _r->note("connection", "disconnectWith"); }
    // Forwarded without a note. The record grows only if the screen goes on to call one of the
    // fakes, so such a row covers both the dispatcher and the screen.
    void addPlayer(const QString& name, int rating, bool spectator) override {
        _s->addPlayer(name, rating, spectator);
    }
    void removePlayer(const QString& name, bool spectator) override { _s->removePlayer(name, spectator); }
    void showGameHost(const QString& name) override { _s->showGameHost(name); }
    void playerReady(const QString& name) override { _s->playerReady(name); }
    void playerNotReady(const QString& name) override { _s->playerNotReady(name); }
    void currentTurn(const QString& name) override { _s->currentTurn(name); }
    void gameStart() override { _s->gameStart(); }
    // The payload is handed on whole, which leaves its reading to the screen.
    void messageFromServer(const QString& payload) override { _s->messageFromServer(payload); }
    void lastMove(const QString& text) override { _s->lastMove(text); }
    // Chat stops at the connection as well, under a "chat" prefix of its own, so no chat window is
    // needed.
    void displayChatMessage(const QString&) override { _r->note("chat", "addToChat"); }
    void gameWinner(const QString& name) override { _s->gameWinner(name); }
    void updateScore(const QString& name, int value) override { _s->updateScore(name, value); }
    void disconnectedPlayer(const QString& name, int seconds) override {
        _s->disconnectedPlayer(name, seconds);
    }
    void reconnectExpiration() override { _s->reconnectExpiration(); }
    void playerReconnected() override { _s->playerReconnected(); }

private:
    Reached* _r;
    DisplayManager* _s;
};

// The adjacent literals are joined before the suffix applies, giving one string without line
// breaks. It describes two players, the first with an empty tile list and the second with "4 8",
// so both forms are read in one resume.
const QString RESUME = uR"(<r><players>)"
                       uR"(<p><name>player1</name><sitPoint>0</sitPoint><score>0</score><games>0</games>)"
                       uR"(<tiles></tiles></p>)"
                       uR"(<p><name>robot1</name><sitPoint>1</sitPoint><score>50</score><games>1</games>)"
                       uR"(<tiles>4 8</tiles></p>)"
                       uR"(</players><areas><inHands>4 5 6</inHands><discard>12</discard><wall>40</wall>)"
                       uR"(<initialTile>22</initialTile><fromWall>9</fromWall></areas></r>)"_s;

} // namespace

class TestTableLineWriter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row as well as every test function. The state it sets is
    // static and would otherwise carry over from one row to the next.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        // Set after the reset, so that the reset cannot undo it.
        GameProperties::_numeUtl = u"player1"_s;
    }

    // Qt Test calls this first for the test of the same name without "_data". The column names and
    // types must match the QFETCH lines there.
    void everyLineReachesItsOperation_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("operation");
        // The operation is converted to a QString because a row's values must have exactly the
        // types of its columns.
        const auto row = [](const char* name, const QString& line, const char* op) {
            QTest::newRow(name) << line << QString::fromLatin1(op);
        };
        row("numarJoc", W::numarJoc(101), "connection.setGameNumber");
        row("alatura", W::alatura(u"robot1"_s, 1437), "game.joinGame");
        // The same line as the row above but for the name: another player's arrival is looked for
        // at the controller, the user's own at the windows.
        row("alatura, my own", W::alatura(u"player1"_s, 1500), "windows.addPlayer");
        row("pleaca", W::pleaca(u"robot1"_s), "game.leaveGame");
        row("spectator alatura", W::spectatorAlatura(u"player1"_s, 1500), "game.joinGame");
        row("spectator pleaca", W::spectatorPleaca(u"player1"_s), "game.leaveGame");
        row("gazda", W::gazda(u"player1"_s), "game.setHost");
        row("gata", W::gata(u"robot2"_s), "windows.playerReady");
        row("negata", W::negata(u"player1"_s), "windows.playerNotReady");
        row("eLaMutare", W::eLaMutare(u"robot3"_s), "game.currentTurn");
        row("incepe", W::incepe(), "game.startGame");
        row("reincepe", W::reincepe(), "game.startGame");
        row("parametrii", W::parametrii(u"20"_s), "connection.setTurnTime");
        row("mutare, relayed", W::mutare(u"robot1"_s, u"58 63 59 57 12 66 0 64 0 0"_s), "game.elAMutat");
        // Shares its first word with the relayed move, yet must end at the time-out window and not
        // at elAMutat.
        row("mutare, a robot's time-out", W::mutareTimeout(u"robot2"_s), "windows.showTimeOutWnd");
        row("mutare, a doubles choice", W::mutareChangeDoubles(u"robot1"_s, {8, 300}), "game.elAMutat");
        row("mutare, no doubles chosen", W::mutareChangeDoubles(u"robot1"_s, {}), "game.elAMutat");
        row("chat", W::chat(u"robot1"_s, u"gg wp"_s), "chat.addToChat");
        row("chat, a keyed line", W::chatLine(u"[system]:{standart_message29,player1}"_s), "chat.addToChat");
        row("castiga", W::castiga(u"robot3"_s), "game.gameWinner");
        row("rating, another's", W::rating(u"robot3"_s, 1412), "game.updateScore");
        // The name decides again: player1 goes to the connection's own rating, robot3 in the row
        // above to the score at the table.
        row("rating, my own", W::rating(u"player1"_s, 1512), "connection.myRatingChanged");
        row("ping", W::ping(), "connection.answerPing");
        row("deconecteaza", W::deconecteaza(), "connection.disconnectWith");
        row("deconecteaza with a key", W::deconecteaza(u"standart_message28"_s), "connection.disconnectWith");
        row("iaLocError", W::iaLocError(), "chat.addToChat");
        row("reconectReiaJoc", W::reconectReiaJoc(), "game.playerReconnected");
        row("deconectat", W::deconectat(u"player1"_s, 60), "game.playerDisconnected");
        row("reconectExpira", W::reconectExpira(), "windows.reconnectExpiration");
        row("position", W::position(2, u"robot2"_s), "game.sitPlayer");
        // One tile followed by a rack of fourteen; the two rows below give a single number, and
        // zero must still arrive as a deal.
        row("deal", W::deal(17, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 300, 55}), "game.deal");
        row("deal, the next tile", W::nextTile(33), "game.deal");
        row("deal, an empty wall", W::nextTile(0), "game.deal");
        row("context", W::context({{0, u"player1"_s}, {1, u"robot1"_s}}), "game.sitPlayer");
        row("rezumat", W::rezumat(RESUME), "game.resumat");
        row("changeDoubles", W::changeDoubles(), "game.changeDoubles");
        row("exchangeDoubles", W::exchangeDoubles({8, 12}), "game.exchangeDoubles");
        row("exchangeDoubles, nothing", W::exchangeDoubles({}), "game.exchangeDoubles");
        row("roundEnd", W::roundEnd(), "game.roundEnd");
        row("score", W::score({{u"player1"_s, 1, 50}, {u"robot1"_s, 0, -23}}), "windows.showStandingsWindow");
    }
    void everyLineReachesItsOperation() {
        QFETCH(QString, line);
        QFETCH(QString, operation);
        // A clock in plain milliseconds, moved by hand, so queued delays pass without any real
        // waiting.
        qint64 now = 1000;
        // The clock is captured by reference, so each step added to it below is seen by the queue.
        Sequencer queue{[&now] { return now; }};
        Sequencer::setInstance(&queue);
        Reached reached;
        QGraphicsScene scene;
        auto* screen = new DisplayManager(
            {[&reached] { return new Controller(&reached); }, [&reached] { return new Windows(&reached); }});
        scene.addItem(screen);
        // Without this, a row could pass on a call made while the screen was built, even if its
        // line went nowhere.
        reached.ops.clear(); // the build's own calls
        Connection connection(&reached, screen);

        TableLines::parseMessage(line, connection);
        // Stops as soon as the queue is empty, or after 200 steps of 200 ms, which is 40 seconds
        // on the fake clock. The limit keeps a queue that refills itself from hanging the test.
        for (int i = 0; i < 200 && !queue.isEmpty(); ++i) {
            now += 200;
            queue.tick();
        }
        // Deleted while the scene still exists: a graphics item takes itself out of its scene,
        // which then does not delete it a second time.
        delete screen;
        // The queue is a local, so the global pointer must be cleared before it dies. Both
        // clean-ups come before the checks because a failed QVERIFY returns at once.
        Sequencer::setInstance(nullptr);

        // Asks that the operation is among those reached, not that it is the only one, since a
        // line may cause several calls.
        QVERIFY2(reached.ops.contains(operation),
                 qPrintable(line + u" reached "_s + reached.ops.join(u", ")));
        // Holds for every row: an invalid resume fails the test even when the expected operation
        // was reached too.
        QVERIFY(!reached.ops.contains(u"game.resumat(invalid)"_s));
    }

    // The payload rows split on single blanks: a writer line never holds two blanks in a row or a
    // trailing blank, which would make empty words the client reads as missing ones.
    void linesHoldSingleBlanks() {
        // Each line is written with its optional part empty, where joining words with blanks most
        // easily leaves one over, as in "context" followed by a blank and no seats.
        const QStringList lines{W::exchangeDoubles({}), W::mutareChangeDoubles(u"robot1"_s, {}),
                                W::deconecteaza(),      W::context({}),
                                W::score({}),           W::deal(17, {})};
        for (const QString& line : lines) {
            // The message puts the line in quotes, so a trailing blank can be seen in the output.
            QVERIFY2(!line.contains(u"  "_s) && !line.endsWith(u' '), qPrintable(u'"' + line + u'"'));
        }
    }
};

// Supplies main() and the application object. The moc output is included after it because the
// Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TestTableLineWriter)
#include "tst_tablelinewriter.moc"
