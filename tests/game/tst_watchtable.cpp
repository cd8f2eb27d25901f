// Watching a table with the real table connection (GameWindow and its screens, offscreen) against the
// stand-in run in-process: four robots at play, the watcher comes in mid-round with nothing to touch; a
// seat asked for while every seat is taken is refused in the chat; a robot leaves after the game, the
// spectator window pops in, its button seats the user, who starts the next game and plays their turns.
#include "game/joc/ChatManager.h"
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/GameWindow.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/WindowManager.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/Player.h"
#include "game/joc/components/chat/ChatContainer.h"
#include "game/joc/components/chat/ChatElement.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/Tile.h"
#include "game/joc/components/windows/TableWindows.h"
#include "platform/BuildSettings.h"
#include "platform/Motion.h"
#include "protocol/GameEvent.h"
#include "standin/PairRegistry.h"
#include "standin/Standin.h"
#include "standin/TableGame.h"
#include "standin/TableRound.h"
#include "support/ScreenShot.h"
#include "support/TableSetup.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameManager;
using game::joc::GameWindow;
using Window = game::joc::WindowManager::Window;

namespace {

constexpr double PACE = 4; // tweens, delayed calls and the step queue, four times as fast
constexpr int WAIT_MS = 60000;

// The stand-in with fast robots and games of one round, the settings pointing at its game server, and a
// table connection let in with a table pair of its own.
struct Watching {
    testsupport::ScopedTableSetup setup; // first made, last gone
    std::unique_ptr<standin::Standin> standin;
    game::joc::Sequencer queue;
    std::unique_ptr<shot::Stage> stage;
    GameWindow* window = nullptr;
    QStringList lines; // what the table sent, in order

    Watching() {
        platform::motion::setTestPace(PACE);
        standin::RoundSetup& round = standin::RoundSetup::configured();
        round.robotPaceMs = 400;
        round.dealPauseMs = 1500;
        round.seed = 7;
        standin::TableGame::configured().rounds = 1;
        standin::Options options;
        options.turnTime = u"4"_s;
        standin = std::make_unique<standin::Standin>(options);
        game::joc::Sequencer::setInstance(&queue);
    }
    ~Watching() {
        if (window) {
            window->closeConnections();
            window->cleanUp();
            delete window;
        }
        stage.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        standin.reset();
        game::joc::Sequencer::setInstance(nullptr);
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
        platform::motion::setTestPace(1.0);
    }

    bool open() {
        QString error;
        if (!standin->start(&error))
            return false;
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.gameServerAddress = u"127.0.0.1"_s;
        settings.gameServerPort = standin->gamePort();
        platform::BuildSettings::install(settings);
        standin::PairEntry entry;
        entry.kind = standin::PairEntry::Kind::Table;
        entry.user = u"player1"_s;
        entry.identity.nr = u"300"_s;
        entry.identity.area = u"table"_s;
        entry.identity.timeout = u"4"_s;
        const standin::AuthPair pair = standin::pairRegistry().issue(entry);
        stage = std::make_unique<shot::Stage>();
        window = new GameWindow(pair.a, pair.c, [] { return QStringList{u"player1"_s, u"1500"_s}; });
        stage->layer().addChild(window); // makes the connection
        QObject::connect(window->socket(), &protocol::LineTransport::gameEvent, window,
                         [this](const protocol::GameEvent& e) { lines << e.text(); });
        return QTest::qWaitFor([this] { return window->isAnswered(); }, 5000);
    }

    // A control under "/standin/control", asked of the stand-in's areas directly.
    QString control(const QString& query) {
        for (const auto& area : standin->context().controls)
            if (const auto answer = area(QUrlQuery(query)))
                return *answer;
        return {};
    }
    QJsonObject state() { return QJsonDocument::fromJson(control(u"table=state"_s).toUtf8()).object(); }

    game::joc::DisplayManager* screen() const { return window->displayManager(); }
    GameManager* game() const { return dynamic_cast<GameManager*>(screen()->controller()); }
    game::joc::WindowManager* windows() const {
        return dynamic_cast<game::joc::WindowManager*>(screen()->windows());
    }
    bool shown(Window which) const {
        const auto* box = windows()->window(which);
        return box && box->isVisible() && box->scale() == 1.0;
    }
    // The step queue is empty and every tile has landed.
    bool settled() const {
        const auto& tiles = game()->tiles();
        return queue.isEmpty() &&
               std::none_of(tiles.begin(), tiles.end(), [](const auto* t) { return t->isMoving(); });
    }
    // The user's tiles on the screen: those of the rack.
    int rackTiles() const {
        const auto& tiles = game()->tiles();
        return int(std::count_if(tiles.begin(), tiles.end(), [](const auto* t) {
            return t->isVisible() && t->turnState() == game::joc::components::rummy::TurnState::FROM_HANDS;
        }));
    }
    bool chatHolds(const QString& text) const {
        const auto* list = screen()->chat()->list(game::joc::ChatManager::Tab::All);
        const auto& elements = list->elements();
        return std::any_of(elements.begin(), elements.end(),
                           [&](const auto* e) { return e->data().contains(text); });
    }
    int count(const QString& prefix) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const QString& l) { return l.startsWith(prefix); }));
    }
    // The robots' relayed moves of play (not their doubles choices).
    int plays() const {
        return int(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.startsWith(u"mutare robot"_s) && l.contains(u" 58 63 "_s);
        }));
    }
    // A press and a release on the middle of a window's first button, through the view.
    void clickButton(Window which) {
        const util::CustomButton* button = windows()->window(which)->buttons().first();
        stage->click(stage->layer().mapFromScene(button->mapToScene(button->boundingRect().center())));
    }
};

} // namespace

class TestWatchTable : public QObject {
    Q_OBJECT
private slots:
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
        game::joc::GameProperties::reset();
    }

    void watchThenTakeAFreeSeat() {
        Watching w;
        QCOMPARE(w.control(u"table=watch"_s), u"table: watch (the next table connection)"_s);
        QVERIFY(w.open());

        // Mid-round as a watcher: four seats, no rack, the wall locked, no window but the table.
        QVERIFY(QTest::qWaitFor([&] { return w.count(u"rezumat "_s) == 1 && w.settled(); }, WAIT_MS));
        QVERIFY(w.screen()->iAmSpectator());
        QCOMPARE(w.game()->seats()->getPlayerNum(), 4);
        QVERIFY(!w.game()->seats()->player(u"player1"_s));
        QVERIFY(QTest::qWaitFor([&] { return w.plays() >= 4 && w.settled(); }, WAIT_MS));
        QCOMPARE(w.rackTiles(), 0);
        QVERIFY(!w.game()->wall()->wallEnabled());
        QVERIFY(!w.shown(Window::Spectator));
        w.stage->save(u"watch_table"_s);

        // Every seat taken: the seat asked for is refused, in the chat.
        w.screen()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, u"spectator toPlayer"_s));
        QVERIFY(
            QTest::qWaitFor([&] { return w.chatHolds(u"Momentan nu te poti aseza la masa"_s); }, WAIT_MS));
        QCOMPARE(w.count(u"spectator pleaca"_s), 0);

        // A robot leaves after this game: the spectator window pops in; its button seats me.
        QCOMPARE(w.control(u"table=leave"_s), u"table: leave (after the game)"_s);
        QVERIFY(QTest::qWaitFor([&] { return w.shown(Window::Spectator); }, WAIT_MS));
        QVERIFY(w.lines.contains(u"pleaca robot4"_s));
        QCOMPARE(w.game()->seats()->getPlayerNum(), 3);
        // The game's standings lie over it: closed first.
        if (w.windows()->standingsWindow()->isVisible())
            w.clickButton(Window::Standings);
        QVERIFY(QTest::qWaitFor([&] { return !w.windows()->standingsWindow()->isVisible(); }, WAIT_MS));
        w.stage->save(u"watch_free_seat"_s);
        w.clickButton(Window::Spectator);
        QVERIFY(QTest::qWaitFor([&] { return w.shown(Window::Start) && w.settled(); }, WAIT_MS));
        QVERIFY(w.lines.contains(u"indicatie position 3 player1"_s));
        QVERIFY(!w.screen()->iAmSpectator());
        QVERIFY(!w.windows()->window(Window::Spectator)->isVisible());
        const auto* mine = w.game()->seats()->player(u"player1"_s);
        QVERIFY(mine);
        QCOMPARE(mine->pos(), QPointF(632, 300)); // my seat is at the bottom, whatever its number

        // Seated, I start the next game: my rack is dealt and my turns (left to run out) are played.
        w.clickButton(Window::Start);
        QVERIFY(QTest::qWaitFor([&] { return w.count(u"incepe"_s) == 1; }, WAIT_MS));
        QVERIFY(QTest::qWaitFor([&] { return w.rackTiles() == 14 && w.settled(); }, WAIT_MS));
        QVERIFY(QTest::qWaitFor([&] { return w.count(u"mutare player1 58 63 "_s) == 1; }, WAIT_MS));
        const QJsonObject state = w.state();
        QCOMPARE(state.value(u"userSeat"_s).toInt(), 3);
        QCOMPARE(w.control(u"table=faults"_s), u"table faults: 0"_s);
    }
};

QTEST_MAIN(TestWatchTable)
#include "tst_watchtable.moc"
