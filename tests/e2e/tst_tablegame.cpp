// A whole game at the stand-in's table, played with the real application object and its real screens,
// offscreen, only through mouse and key events on the view: the start, a pair ticked and sent in the
// doubles phase, a turn that runs out, a chat line sent by Enter, leaving mid-round through the leave box
// and coming back to the resume, the wall's draw, rack tiles dragged into groups, the meld dialog, the
// take of the last discard, a refused meld answered "yes", discards on the strip and a meld by hand that
// empties the rack and ends the game: the standings, the seats' scores and the header's new rating. After
// every relayed move, once the step queue is empty, the client's table, strip and rack are the
// stand-in's truth; the stand-in sees no client fault.
#include "app/HeaderWindow.h"
#include "app/TabWindow.h"
#include "app/WantToLeaveGame.h"
#include "app/kaveltoRummy.h"
#include "game/joc/ChatManager.h"
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameWindow.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/WindowManager.h"
#include "game/joc/components/CustomCheckBox.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/DoubleManager.h"
#include "game/joc/components/Player.h"
#include "game/joc/components/chat/ChatContainer.h"
#include "game/joc/components/chat/ChatElement.h"
#include "game/joc/components/meld/MeldHelperWindow.h"
#include "game/joc/components/meld/MeldingErrorWindow.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/windows/TableWindows.h"
#include "lobby/OpenGame.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Motion.h"
#include "platform/Stage.h"
#include "session/Session.h"
#include "standin/PairRegistry.h"
#include "standin/Standin.h"
#include "standin/TableGame.h"
#include "standin/TableRound.h"
#include "support/BoardCodes.h"
#include "support/TableSetup.h"
#include "util/ClickControl.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/TextInput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameManager;
using game::joc::components::rummy::BoardArea;
using game::joc::components::rummy::Tile;
using game::joc::components::rummy::TurnState;

namespace {

constexpr double PACE = 4;     // tweens, delayed calls and the step queue, four times as fast
constexpr int TURN_S = 8;      // the table's turn time
constexpr int WAIT_MS = 15000; // for anything the table or the stand-in does next

// The user's deal: a run of 9 to 13 (45 points, a first meld), a set of sevens, the 1 2 of one colour
// and the 2 3 of another, and a pair of sixes. In the doubles phase one six goes for the wall's first
// tile, the 3 that makes 1 2 3; the turn that runs out draws a 1 or a 4 that makes 2 3 4 (whichever it
// is: the robots' own pairs move the wall on before it) and discards the other six. From then on every
// tile of the rack has its place and each draw or take is discarded.
const std::vector<int> RUN_A{36, 40, 44, 48, 52};
const std::vector<int> SET_B{28, 29, 30};
const std::vector<int> RUN_C{5, 9, 13};
const std::vector<int> RUN_D{10, 14};
const std::vector<int> RUN_D_ENDS{6, 18};
constexpr int PAIR = 27;
const std::vector<int> DEAL{36, 40, 44, 48, 52, 28, 29, 30, 5, 9, 10, 14, PAIR, PAIR};
const std::vector<int> WALL{13, 35, 43, 47, 6, 18, 6, 18, 51, 55, 53, 20, 49, 45, 41, 37, 33, 31};

bool inPlan(int code) {
    for (const auto* group : {&RUN_A, &SET_B, &RUN_C, &RUN_D, &RUN_D_ENDS})
        if (std::find(group->begin(), group->end(), code) != group->end())
            return true;
    return false;
}

QList<int> sorted(QList<int> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

class Game {
public:
    Game() {
        qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/config");
        platform::motion::setTestPace(PACE);

        standin::RoundSetup& round = standin::RoundSetup::configured();
        round.robotPaceMs = 600;
        round.dealPauseMs = 2000;
        round.userRack = DEAL;
        round.wallOrder = WALL;
        round.seed = 5;
        standin::TableGame::configured().rounds = 1;
        standin::Options options;
        options.turnTime = QString::number(TURN_S);
        standin = std::make_unique<standin::Standin>(options);
    }
    ~Game() {
        if (shell) {
            stage->stageScene()->removeItem(shell);
            delete shell;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stage.reset();
        platform::motion::setTestPace(1.0);
    }

    // The stand-in, the settings pointing at it, the application on its stage past the splash.
    bool start() {
        QString error;
        if (!standin->start(&error))
            return fail(u"the stand-in did not start: "_s + error);
        const QString settingsPath = dir.filePath(u"settings.json"_s);
        platform::BuildSettings settings;
        if (!standin->writeSettings(settingsPath, &error) ||
            !platform::BuildSettings::loadFile(settingsPath, &settings, &error))
            return fail(u"no settings: "_s + error);
        platform::BuildSettings::install(settings);
        app::Session::reset();
        util::Lang::populateLang(util::Lang::EN_LANG);

        stage = std::make_unique<platform::Stage>();
        lifecycle = std::make_unique<platform::AppLifecycle>(stage.get());
        shell = new app::kaveltoRummy;
        shell->attach(stage.get(), lifecycle.get());
        stage->stageScene()->addItem(shell);
        stage->resize(800, 480);
        stage->show();
        if (!QTest::qWaitForWindowExposed(stage.get()))
            return fail(u"the stage is not shown"_s);
        stage->activateWindow();
        return waitFor([this] { return shell->isInitialised() && !shell->frontpageWindow(); },
                       u"the splash went"_s);
    }

    // "/mobile/open-game" as the lobby posts it, then "openGame a c" to the shell.
    bool openTable(const QString& number = u"-1"_s) {
        const platform::HttpFields fields =
            lobby::openGameFields({u"openGame"_s, number, u"0"_s, u"0"_s, u"0"_s}, u"1"_s, u"1"_s);
        QString answer;
        bool done = false;
        QObject context;
        platform::HttpClient::instance().post(
            u"http://127.0.0.1:%1/mobile/open-game"_s.arg(standin->webPort()), fields, &context,
            [&](const QString& t) {
                answer = t;
                done = true;
            },
            [&] { done = true; });
        if (!QTest::qWaitFor([&] { return done; }, WAIT_MS))
            return fail(u"no answer to /mobile/open-game"_s);
        const auto pair = lobby::readOpenGameAnswer(answer);
        if (!pair)
            return fail(u"no table pair in "_s + answer.left(80));
        shell->runCommand(u"openGame "_s + pair->a + u' ' + pair->c);
        return waitFor([this] { return table() && table()->displayManager(); }, u"the table opened"_s);
    }

    // --- What the test reads: the scene and the board model ---

    game::joc::GameWindow* table() const { return dynamic_cast<game::joc::GameWindow*>(shell->gameWindow()); }
    game::joc::DisplayManager* screen() const { return table() ? table()->displayManager() : nullptr; }
    GameManager* game() const {
        return screen() ? dynamic_cast<GameManager*>(screen()->controller()) : nullptr;
    }
    game::joc::WindowManager* windows() const {
        return screen() ? dynamic_cast<game::joc::WindowManager*>(screen()->windows()) : nullptr;
    }
    game::joc::Sequencer& queue() const { return *game::joc::Sequencer::getInstance(); }

    testsupport::BoardCodes clientBoard() const { return testsupport::BoardCodes::ofClient(*game()); }
    static testsupport::BoardCodes truthBoard(const QJsonObject& state) {
        return testsupport::BoardCodes::ofState(state);
    }

    // The user's rack tiles that lie in the rack, by code.
    Tile* rackTile(int code) const {
        for (Tile* t : game()->tiles())
            if (t->turnState() == TurnState::FROM_HANDS && t->rackCode() == code && t->isVisible() &&
                game()->board()->rack().myHitTestPoint(t->pos()))
                return t;
        return nullptr;
    }
    QList<int> rackCodes() const { return clientBoard().rack; }
    // The codes in `after` that `before` does not hold (as many times as they are new).
    static QList<int> added(QList<int> before, const QList<int>& after) {
        QList<int> out;
        for (int c : after)
            if (!before.removeOne(c))
                out << c;
        return out;
    }
    // The rack tiles that no formation of the plan needs.
    QList<int> looseCodes() const {
        QList<int> out;
        for (int c : rackCodes())
            if (!inPlan(c))
                out << c;
        return out;
    }
    bool tilesAtRest() const {
        for (Tile* t : game()->tiles())
            if (t->isMoving())
                return false;
        return true;
    }

    // --- The stand-in's controls ---

    QString control(const QString& query) {
        QString body;
        bool done = false;
        QObject context;
        platform::HttpClient::instance().get(
            u"http://127.0.0.1:%1/standin/control?"_s.arg(standin->webPort()) + query, {}, &context,
            [&](const QString& t) {
                body = t;
                done = true;
            },
            [&] { done = true; });
        if (!QTest::qWaitFor([&] { return done; }, WAIT_MS))
            return u"<no answer>"_s;
        return body.section(u'\n', 1);
    }
    QJsonObject state() { return QJsonDocument::fromJson(control(u"table=state"_s).toUtf8()).object(); }
    QString faults() { return control(u"table=faults"_s); }

    // --- Waiting, and the check after every relayed move ---

    // Runs the event loop until the condition holds, checking the board after each relayed move.
    bool waitFor(const std::function<bool()>& done, const QString& what, int ms = WAIT_MS) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms)
                return fail(u"timed out waiting: "_s + what);
            QTest::qWait(20);
            checkRelays();
        }
        return true;
    }
    // Waits until the step queue is empty and every tile has landed.
    bool settle() {
        return waitFor([this] { return queue().isEmpty() && tilesAtRest(); }, u"the table settled"_s);
    }

    // Once the queue is empty after a relayed move, the board must be the truth. The truth may be a move
    // ahead (a robot moved while its state was asked for): then the next quiet moment checks again.
    void checkRelays() {
        if (!game() || relaysSeen == relaysChecked || !queue().isEmpty() || !tilesAtRest() || checking)
            return;
        checking = true;
        const int seen = relaysSeen;
        const QJsonObject truth = state();
        const bool quiet = seen == relaysSeen && queue().isEmpty();
        if (truth.value(u"phase"_s).toString() == u"play"_s) {
            const QString client = clientBoard().describe();
            const QString stood = truthBoard(truth).describe();
            if (client == stood)
                relaysChecked = seen;
            else if (quiet && !mismatch.isEmpty() && mismatchAt == seen)
                failures << u"after relay %1: client %2, stand-in %3"_s.arg(seen).arg(client, stood);
            else if (quiet)
                mismatchAt = seen, mismatch = client; // asked again at the next quiet moment
        } else {
            relaysChecked = seen; // the round is over: the standings tell the rest
        }
        if (relaysChecked == seen) {
            mismatch.clear();
            ++checks;
        }
        checking = false;
    }

    // Listens to the table's lines: counts the relayed moves and keeps every line.
    void listenToTheTable() {
        QObject::connect(table()->socket(), &protocol::LineTransport::gameEvent, shell,
                         [this](const protocol::GameEvent& e) {
                             lines << e.text();
                             if (e.text().startsWith(u"mutare "_s) && !e.text().endsWith(u" timeout"_s))
                                 ++relaysSeen;
                         });
    }

    // --- Acting through the view ---

    QPoint viewPoint(const QGraphicsItem* item, QPointF local) const {
        return stage->mapFromScene(item->mapToScene(local));
    }
    void click(const QGraphicsItem* item) { click(item, item->boundingRect().center()); }
    void click(const QGraphicsItem* item, QPointF local) {
        QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, viewPoint(item, local));
    }
    void press(QPoint at) { QTest::mousePress(stage->viewport(), Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(stage->viewport(), Qt::LeftButton, {}, at); }
    // QTest::mouseMove carries no held button: the move goes as the platform sends it.
    void moveHeld(QPoint to) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), stage->viewport()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(stage->viewport(), &move);
    }
    // Presses the tile at its middle, moves in steps until its top-left is at the table point, releases.
    bool drag(Tile* tile, QPointF topLeft, const QString& what) {
        if (!tile)
            return fail(u"no tile to drag: "_s + what);
        const QPointF grip = tile->boundingRect().center();
        const QPoint from = viewPoint(tile, grip);
        const QPointF offset = tile->mapToParent(grip) - tile->pos();
        const QPoint to = stage->mapFromScene(game()->mapToScene(topLeft + offset));
        press(from);
        for (int i = 1; i <= 5; ++i)
            moveHeld(from + (to - from) * i / 5);
        release(to);
        return settle();
    }
    QPointF tableCell(int row, int column) const {
        return game()->board()->table().getPointByRowAndColumn(row, column);
    }
    QPointF rackCell(int row, int column) const {
        return game()->board()->rack().cellAt(row, column)->_centerGlobal;
    }
    QPointF stripEnd() const { return {300, 10}; }

    // The table's number, from its "numarJoc" line.
    QString tableNumber() const {
        for (const QString& line : lines)
            if (line.startsWith(u"numarJoc "_s))
                return line.section(u' ', 1, 1);
        return {};
    }
    bool resumed() const {
        for (const QString& line : lines)
            if (line.startsWith(u"rezumat "_s))
                return true;
        return false;
    }
    // Off the table: the table's menu, the help tab and the leave box's "leave".
    bool leaveTable() {
        click(screen()->menuButton());
        auto* tabs = dynamic_cast<app::TabWindow*>(shell->tabWindow());
        util::ClickControl* helpTab = tabs ? tabs->tabNode(app::TabWindow::HELP_WINDOW) : nullptr;
        if (!helpTab)
            return fail(u"no help tab"_s);
        if (!waitFor([&] { return helpTab->scene() && helpTab->isVisible() && helpTab->x() == 0; },
                     u"the tab menu"_s))
            return false;
        click(helpTab);
        auto* leaveBox = dynamic_cast<app::WantToLeaveGame*>(shell->wantToLeaveGame());
        if (!leaveBox)
            return fail(u"no leave box"_s);
        click(leaveBox->leaveButton());
        lines.clear();
        relaysSeen = relaysChecked = 0;
        return waitFor(
            [&] {
                return !shell->gameWindow() && shell->helpWindow() &&
                       shell->getCurrentActiveWindow() == shell->helpWindow();
            },
            u"off the table"_s);
    }
    // Makes the run's neighbours in the rack move to the second row, so that it stands alone.
    bool isolate(const std::vector<int>& run) {
        auto& rack = game()->board()->rack();
        for (const int end : {run.front(), run.back()}) {
            Tile* tile = rackTile(end);
            if (!tile)
                return fail(u"no tile %1 in the rack"_s.arg(end));
            const auto cell = rack.cellUnder(tile->pos());
            const int column = cell->_column + (end == run.front() ? -1 : 1);
            if (cell->_row != 0 || column < 0 || column >= 18)
                continue;
            Tile* beside = rack.cellAt(0, column)->_tile;
            if (!beside)
                continue;
            int free = 0;
            while (free < 18 && rack.cellAt(1, free)->_tile)
                ++free;
            if (!drag(beside, rackCell(1, free), u"a neighbour of the run to the second row"_s))
                return false;
        }
        return true;
    }

    // My turn has come and its board is shown.
    bool myTurn() {
        return waitFor(
                   [this] {
                       return game()->turnName() == u"player1"_s && queue().isEmpty() && tilesAtRest() &&
                              relaysChecked == relaysSeen;
                   },
                   u"my turn"_s, WAIT_MS + TURN_S * 1000) &&
               settle();
    }
    bool drawFromWall() {
        game::joc::components::DealManager* wall = game()->wall();
        if (!waitFor([wall] { return wall->wallEnabled(); }, u"the wall takes clicks"_s))
            return false;
        click(wall);
        return waitFor([this] { return game()->tookTile(); }, u"the draw"_s) && settle() &&
               waitFor([this] { return game()->meldButton()->isEnabled(); }, u"the meld button"_s);
    }
    // My discard, accepted at once: my relayed move follows with the tile at the strip's end.
    bool discard(int code) {
        const int before = relaysSeen;
        if (!drag(rackTile(code), stripEnd(), u"discard "_s + QString::number(code)))
            return false;
        if (game()->errorBox()->isVisible())
            return fail(
                u"the discard of %1 was refused: %2"_s.arg(code).arg(game()->errorBox()->errorType()));
        if (!waitFor([this, before] { return relaysSeen > before; }, u"my discard relayed"_s, 3000))
            return false;
        const QString mine = lastRelay();
        if (!mine.startsWith(u"mutare player1 "_s) || !mine.contains(u" %1 66 "_s.arg(code)))
            return fail(u"my discard of %1 was relayed as %2"_s.arg(code).arg(mine));
        return true;
    }
    QString lastRelay() const {
        for (auto it = lines.crbegin(); it != lines.crend(); ++it)
            if (it->startsWith(u"mutare "_s))
                return *it;
        return {};
    }

    // For review: the stage as a PNG under the folder KAVELTO_SHOTS names, when it names one.
    void shot(const QString& name) const {
        const QString folder = qEnvironmentVariable("KAVELTO_SHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            stage->grab().save(QDir(folder).filePath(u"e2e_"_s + name + u".png"_s), "PNG");
    }

    bool fail(const QString& why) {
        failures << why;
        return false;
    }

    testsupport::ScopedTableSetup setup; // first made, last gone
    QTemporaryDir dir;
    std::unique_ptr<standin::Standin> standin;
    std::unique_ptr<platform::Stage> stage;
    std::unique_ptr<platform::AppLifecycle> lifecycle;
    app::kaveltoRummy* shell = nullptr;
    QStringList lines;
    int relaysSeen = 0;
    int relaysChecked = 0;
    int checks = 0;
    int mismatchAt = -1;
    QString mismatch;
    bool checking = false;
    QStringList failures;
};

#define STEP(call)                                                                                           \
    do {                                                                                                     \
        if (!(call))                                                                                         \
            QFAIL(qPrintable(g.failures.join(u"; "_s)));                                                     \
        QVERIFY2(g.failures.isEmpty(), qPrintable(g.failures.join(u"; "_s)));                                \
    } while (false)

} // namespace

class TestTableGame : public QObject {
    Q_OBJECT
private slots:
    void wholeGame() {
        QElapsedTimer clock;
        clock.start();
        Game g;
        STEP(g.start());
        STEP(g.openTable());
        g.listenToTheTable();

        // Start: the start window's button, once the robots sit and it has popped in.
        using Window = game::joc::WindowManager::Window;
        STEP(g.waitFor(
            [&] {
                auto* box = g.windows() ? g.windows()->window(Window::Start) : nullptr;
                return box && box->isVisible() && box->scale() == 1.0 && g.game()->playerNum() == 4;
            },
            u"the start window"_s));
        QTest::qWait(200);
        g.click(g.windows()->window(Window::Start)->buttons().first());
        STEP(g.waitFor([&] { return g.lines.contains(u"incepe"_s); }, u"the game starts"_s));

        // The deal and the doubles phase: at my doubles turn the panel offers my pair; I tick it and
        // send. The exchange turns one six into the wall's first tile.
        STEP(g.myTurn());
        QCOMPARE(sorted(g.rackCodes()), sorted(QList<int>(DEAL.begin(), DEAL.end())));
        auto* doubles = g.game()->doublesPanel();
        STEP(g.waitFor([&] { return doubles->isVisible() && doubles->scale() == 1.0; },
                       u"the doubles panel"_s));
        QCOMPARE(doubles->pairs(), std::vector<int>{PAIR});
        g.click(doubles->placeBox(0));
        QVERIFY(doubles->ticked(0));
        g.click(doubles->sendButton());
        STEP(g.waitFor([&] { return g.lines.contains(u"indicatie exchangeDoubles %1"_s.arg(WALL[0])); },
                       u"the exchange"_s));
        STEP(g.waitFor([&] { return g.rackTile(WALL[0]) != nullptr; }, u"the exchanged tile turned over"_s));
        QCOMPARE(g.rackCodes().count(PAIR), 1);

        // My first turn of play runs out: the automatic end draws the announced tile and discards the
        // newest rack tile before it, the other six.
        STEP(g.myTurn());
        const int announced = g.game()->announcedWallTile();
        QVERIFY2(std::count(RUN_D_ENDS.begin(), RUN_D_ENDS.end(), announced),
                 qPrintable(QString::number(announced)));
        {
            const int before = g.relaysSeen;
            STEP(g.waitFor([&] { return g.relaysSeen > before; }, u"my turn ran out"_s,
                           TURN_S * 1000 + WAIT_MS));
        }
        QVERIFY2(g.lastRelay().startsWith(u"mutare player1 "_s) &&
                     g.lastRelay().contains(u" %1 66 0 64 "_s.arg(PAIR)),
                 qPrintable(g.lastRelay()));
        STEP(g.settle());
        QVERIFY(g.rackTile(announced));
        QVERIFY(!g.rackTile(PAIR));
        QVERIFY(g.looseCodes().isEmpty());

        // While the robots play: a chat line, typed and sent by Enter; the table echoes it.
        g.click(g.screen()->chatIcon());
        STEP(g.waitFor([&] { return g.screen()->chat()->isVisible() && g.screen()->chat()->textInput(); },
                       u"the chat panel"_s));
        util::TextInput* input = g.screen()->chat()->textInput();
        g.click(input);
        STEP(g.waitFor([&] { return input->hasInputFocus(); }, u"the chat input's focus"_s));
        QTest::keyClicks(g.stage->viewport(), u"salut"_s);
        QCOMPARE(input->text(), u"salut"_s);
        QTest::keyClick(g.stage->viewport(), Qt::Key_Return);
        STEP(g.waitFor([&] { return g.lines.contains(u"chat player1:salut"_s); }, u"the chat echo"_s));
        g.click(g.screen()->chatIcon());
        STEP(g.waitFor([&] { return !g.screen()->chat()->isVisible(); }, u"the chat panel closed"_s));

        // Next turn: I leave the table through its menu, the help tab and the leave box, and come back
        // within the minute: the resume puts the table, strip and rack back as they stand.
        STEP(g.myTurn());
        const QString tableNumber = g.tableNumber();
        STEP(g.leaveTable());
        STEP(g.openTable(tableNumber));
        g.listenToTheTable();
        STEP(g.waitFor([&] { return g.resumed(); }, u"the resume"_s));
        STEP(g.myTurn());
        {
            const QJsonObject truth = g.state();
            QCOMPARE(g.clientBoard().describe(), Game::truthBoard(truth).describe());
        }

        // The wall's draw; the run 9 to 13 set apart in the rack; the meld dialog lays it; the tile
        // drawn discarded.
        QList<int> drawn = g.rackCodes();
        STEP(g.drawFromWall());
        drawn = g.added(drawn, g.rackCodes());
        QCOMPARE(drawn.size(), 1);
        // The run alone needs the cells beside it free: the tiles there go to the second row.
        STEP(g.isolate(RUN_A));
        g.click(g.game()->meldButton());
        auto* helper = g.game()->meldHelper();
        STEP(g.waitFor([&] { return helper->isVisible(); }, u"the meld dialog"_s));
        QCOMPARE(helper->rowCount(), 1);
        g.shot(u"meld_dialog"_s);
        g.click(helper->checkBox(0));
        g.click(helper->okButton());
        STEP(g.waitFor([&] { return !helper->isVisible(); }, u"the meld dialog closed"_s));
        STEP(g.settle());
        QCOMPARE(g.clientBoard().table.size(), 1);
        QCOMPARE(sorted(g.clientBoard().table.first()), sorted(QList<int>(RUN_A.begin(), RUN_A.end())));
        STEP(g.discard(drawn.first()));

        // Next: the last discard taken from the strip; two sevens laid alone are refused at the discard
        // and "yes" brings the discard back; the third seven completes the set, and the discard holds.
        STEP(g.myTurn());
        const QList<int> stripBefore = g.clientBoard().strip;
        Tile* last = g.game()->lastDiscard();
        QVERIFY(last);
        const int takenCode = stripBefore.last();
        {
            const QPoint at = g.viewPoint(last, last->boundingRect().center());
            g.press(at);
            g.release(at);
        }
        STEP(g.waitFor([&] { return g.game()->tookTile(); }, u"the take"_s));
        STEP(g.settle());
        QCOMPARE(g.game()->stripTakeCode(), takenCode);
        QCOMPARE(g.clientBoard().strip, stripBefore.mid(0, stripBefore.size() - 1));
        STEP(g.drag(g.rackTile(SET_B[0]), g.tableCell(1, 2), u"a seven to the table"_s));
        STEP(g.drag(g.rackTile(SET_B[1]), g.tableCell(1, 3), u"a second seven beside it"_s));
        const QList<int> loose = g.looseCodes();
        QCOMPARE(loose, QList<int>{takenCode});
        STEP(g.drag(g.rackTile(loose.first()), g.stripEnd(), u"a discard under a meld of two"_s));
        auto* refusal = g.game()->errorBox();
        STEP(g.waitFor([&] { return refusal->isVisible(); }, u"the meld refused"_s));
        QCOMPARE(refusal->errorType(), u"valid0"_s);
        g.shot(u"meld_refused"_s);
        g.click(refusal->yesButton());
        STEP(g.waitFor([&] { return !refusal->isVisible(); }, u"the refusal answered"_s));
        STEP(g.settle());
        QVERIFY(g.rackTile(loose.first()));
        STEP(g.drag(g.rackTile(SET_B[2]), g.tableCell(1, 4), u"the third seven"_s));
        STEP(g.discard(loose.first()));

        // The last turn: both runs laid by hand; the tile drawn discarded leaves the rack empty, and the
        // game of one round ends.
        STEP(g.myTurn());
        STEP(g.drawFromWall());
        for (int i = 0; i < 3; ++i)
            STEP(g.drag(g.rackTile(RUN_C[size_t(i)]), g.tableCell(2, 2 + i), u"run 1 2 3"_s));
        std::vector<int> runD{RUN_D[0], RUN_D[1], announced};
        std::sort(runD.begin(), runD.end());
        for (int i = 0; i < 3; ++i)
            STEP(g.drag(g.rackTile(runD[size_t(i)]), g.tableCell(3, 2 + i), u"run 2 3 4"_s));
        QCOMPARE(g.rackCodes().size(), 1);
        STEP(g.discard(g.rackCodes().first()));

        // The end: the winner, the standings with the stand-in's scores, my new rating in the header.
        STEP(g.waitFor([&] { return g.lines.contains(u"castiga player1"_s); }, u"the game's winner"_s));
        const QJsonObject end = g.state();
        QCOMPARE(end.value(u"phase"_s).toString(), u"game end"_s);
        const QJsonArray names = end.value(u"names"_s).toArray();
        const QJsonArray scores = end.value(u"scores"_s).toArray();
        QList<QPair<QString, int>> expected;
        for (int i = 0; i < 4; ++i)
            expected.append({names.at(i).toString(), scores.at(i).toInt()});
        QCOMPARE(expected.first(), (QPair<QString, int>(u"player1"_s, standin::TableGame::WIN_POINTS)));
        auto* standings = g.windows()->standingsWindow();
        STEP(g.waitFor([&] { return standings->isVisible(); }, u"the standings"_s));
        g.shot(u"standings"_s);
        QCOMPARE(standings->rows(), game::joc::components::windows::StandingsWindow::rowTexts(
                                        game::joc::WindowManager::sortStandings(expected)));
        // Every seat ends with the stand-in's score and rounds won, the winner's too: the relay of the
        // move that ended the round, played behind the standings, must not put back the old score.
        STEP(g.settle());
        const QJsonArray games = end.value(u"games"_s).toArray();
        for (int i = 0; i < 4; ++i) {
            const auto* seat = g.game()->seats()->player(names.at(i).toString());
            QVERIFY(seat);
            QCOMPARE(seat->score(), scores.at(i).toInt());
            QCOMPARE(seat->gameCount(), games.at(i).toInt());
        }
        const QString rating = QString::number(end.value(u"ratings"_s).toArray().at(0).toInt());
        QCOMPARE(rating, u"1512"_s);
        STEP(g.waitFor([&] { return app::HeaderWindow::_userRating == rating; }, u"the header's rating"_s));

        // After the game: the table's menu, the help tab and the leave box take me off the table; a
        // new table opens at once and shows its start window.
        g.click(standings->buttons().first());
        STEP(g.waitFor([&] { return !standings->isVisible(); }, u"the standings closed"_s));
        STEP(g.leaveTable());
        STEP(g.openTable());
        g.listenToTheTable();
        STEP(g.waitFor(
            [&] {
                auto* box = g.windows() ? g.windows()->window(Window::Start) : nullptr;
                return box && box->isVisible() && g.game()->playerNum() == 4;
            },
            u"the new table's start window"_s));
        QCOMPARE(g.state().value(u"phase"_s).toString(), u"waiting"_s);

        QCOMPARE(g.faults(), u"table faults: 0"_s);
        QVERIFY2(g.failures.isEmpty(), qPrintable(g.failures.join(u"; "_s)));
        // Robots move while the truth is asked for now and then: most relays are checked on their own.
        QVERIFY2(g.checks >= g.relaysSeen * 3 / 4,
                 qPrintable(u"%1 checks of %2 relays"_s.arg(g.checks).arg(g.relaysSeen)));
        qInfo("a whole game in %lld ms, %d board checks", clock.elapsed(), g.checks);
    }
};

QTEST_MAIN(TestTableGame)
#include "tst_tablegame.moc"
