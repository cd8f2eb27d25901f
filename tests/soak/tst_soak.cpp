// A long stay in a busy room, at many times real speed: the real application object and its screens,
// offscreen, against the stand-in in-process, whose lobby runs on a hand-moved clock. The player sits in
// the lobby while its robots chat, come and go and make, fill, start and end tables; every half hour (of
// the lobby's clock) the player opens a table, plays up to the own turn and goes back to the lobby.
//
// Checked: the heap in use after the warm-up grows only by what the lobby keeps on purpose (its chat
// lines, up to their bound, and its players, at their measured costs), players who leave give their
// memory back, the frame tick and the
// animation driver stop whenever nothing moves (in the lobby and at a table waiting for the player), and
// once the table is closed and the lobby left no timer of anything made for them is still running.
//
// KAVELTO_SOAK_HOURS sets the lobby's hours (1 unless set; scripts/soak.sh runs 8). The figures go to
// standard output as lines that begin "soak:".
#include "game/joc/GameWindow.h"
#include "game/joc/Sequencer.h"
#include "lobby/LobbyWindow.h"
#include "lobby/partide/ChatManager.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/PlayerManager.h"
#include "lobby/partide/TableManager.h"
#include "login/RoomElement.h"
#include "login/RoomWindow.h"
#include "platform/FrameTicker.h"
#include "platform/Motion.h"
#include "protocol/GameEvent.h"
#include "standin/Clock.h"
#include "standin/GameServer.h"
#include "standin/GameSession.h"
#include "standin/LobbyArea.h"
#include "standin/RoomRobots.h"
#include "standin/Store.h"
#include "standin/TableGame.h"
#include "standin/TableRound.h"
#include "support/LiveObjects.h"
#include "support/LiveShell.h"
#include "support/Warnings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QTest>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using livetest::LiveShell;
using lobby::partide::PlayerManager;
using testsupport::LiveObjects;

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr double PACE = 4;     // tweens, delayed calls and the table's step queue
constexpr int WAIT_MS = 15000; // for anything the client or the stand-in does next
constexpr int STILL_MS = 4000; // for the last animation to end once nothing new comes
constexpr int SAMPLE_MIN = 10; // a heap sample every ten minutes of the lobby's clock
constexpr int VISIT_MIN = 30;  // and a table every half hour
constexpr int GUEST_GROUP = 10;
constexpr int GUESTS = 500; // players who come in, a group at a time, to price an entry
// What the heap may grow by per hour, past what the lobby keeps: a leak of a hundred kilobytes a table
// or of a few hundred bytes a chat line shows above it, the scatter of the allocator's own lists does not.
constexpr double FLAT_BYTES_PER_HOUR = 512 * 1024;

double soakHours() {
    bool ok = false;
    const double hours = qEnvironmentVariable("KAVELTO_SOAK_HOURS").toDouble(&ok);
    return ok && hours > 0 ? hours : 1.0;
}

// Bytes the allocator has handed out and not had back (its arenas and its mapped blocks; under
// AddressSanitizer, whose allocator serves the program, its own count).
qint64 heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The resident size, from the kernel's count of pages.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

void report(const QString& line) {
    std::fputs(qPrintable(line), stdout);
    std::fflush(stdout);
}

login::RoomWindow* roomsOf(LiveShell& s) {
    return dynamic_cast<login::RoomWindow*>(s.shell().roomWindow());
}
lobby::LobbyWindow* lobbyOf(LiveShell& s) {
    return dynamic_cast<lobby::LobbyWindow*>(s.shell().lobbyWindow());
}
game::joc::GameWindow* tableOf(LiveShell& s) {
    return dynamic_cast<game::joc::GameWindow*>(s.shell().gameWindow());
}

struct Sample {
    double hours = 0; // of the lobby's clock since the warm-up
    qint64 heap = 0;
    qint64 resident = 0;
    int chatLines = 0;
    int players = 0;
    int tables = 0;
    int objects = 0;

    QString line() const {
        return QString::asprintf(
            "soak: hour %.1f: heap %.1f MiB, resident %.1f MiB, %d chat lines, %d players, "
            "%d tables, %d objects\n",
            hours, heap / 1048576.0, resident / 1048576.0, chatLines, players, tables, objects);
    }
};

// The least-squares slope of y over x.
double slope(const QList<double>& x, const QList<double>& y) {
    const qsizetype n = x.size();
    double mx = 0, my = 0;
    for (qsizetype i = 0; i < n; ++i) {
        mx += x[i] / double(n);
        my += y[i] / double(n);
    }
    double sxy = 0, sxx = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    return sxx > 0 ? sxy / sxx : 0;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase();
    void cleanupTestCase();

    void entriesAndChatLinesHaveTheirPrice();
    void theHeapStaysFlatThroughTheHours();
    void nothingRunsOnAfterTheTableAndTheLobby();

private:
    bool inLobby() {
        return _s && lobbyOf(*_s) && lobbyOf(*_s)->state() == lobby::LobbyWindow::State::InLobby &&
               _s->gameSession(QStringLiteral("lobby"));
    }
    lobby::partide::DisplayManager* lobbyScreen() { return lobbyOf(*_s)->displayManager(); }
    int chatLines() { return int(lobbyScreen()->chatManager()->elements().size()); }
    int players() { return lobbyScreen()->playerManager()->model().count(); }

    // Every line sent to the lobby's connection has been handled once the client answers a "ping" sent
    // after them.
    bool caughtUp();
    // The lobby's clock moves on, a robot step at a time.
    bool lobbyMinutes(int minutes);
    // Whatever moves stops within ms; false (with what still runs) when it does not.
    bool stillWithin(int ms, QString* running);
    // A table from the lobby, played up to the player's own turn (or the end of its game), then left.
    bool visitTable(QString* why);
    Sample sample();

    std::unique_ptr<LiveObjects> _objects;
    std::unique_ptr<standin::ManualClock> _clock;
    std::unique_ptr<LiveShell> _s;
    standin::RoundSetup _savedRound;
    standin::TableGame::Setup _savedGame;
    standin::RoomRobots* _room = nullptr;
    int _pongs = 0;
    int _visits = 0;
    quint64 _beforeLobby = 0;
    double _lineCost = 0;
    double _entryCost = 0;
};

void TestSoak::initTestCase() {
    // Before anything else: the registry sees only objects made after it.
    _objects = std::make_unique<LiveObjects>();
    QVERIFY2(LiveObjects::supported(), "Qt's object hooks are not there");
    platform::motion::setTestPace(PACE);

    _savedRound = standin::RoundSetup::configured();
    _savedGame = standin::TableGame::configured();
    standin::RoundSetup& round = standin::RoundSetup::configured();
    round.doubles = false;
    round.dealPauseMs = 2000;
    round.robotPaceMs = 200;
    round.seed = 7;
    standin::TableGame::configured().rounds = 1;

    _clock = std::make_unique<standin::ManualClock>(QDateTime::currentMSecsSinceEpoch());
    standin::Options options;
    options.seeded = true;
    options.seed = 11;
    _s = std::make_unique<LiveShell>(options, _clock.get());

    _s->start({{QStringLiteral("cid"), _s->standin().store().userByName(standin::Store::DEMO_NAME)->cid},
               {QStringLiteral("user_name"), standin::Store::DEMO_NAME}});
    _s->command(QStringLiteral("hideFrontpage"));
    QVERIFY(
        QTest::qWaitFor([&] { return roomsOf(*_s) && !roomsOf(*_s)->roomElements().isEmpty(); }, WAIT_MS));
    QTest::qWait(500); // the room list's pictures and feeds

    // Everything made from here on is the lobby's, the tables' or the stand-in's.
    _beforeLobby = _objects->mark();
    roomsOf(*_s)->roomElements().first()->dispatchGameData(QStringLiteral("enter"));
    QVERIFY(QTest::qWaitFor([&] { return inLobby(); }, WAIT_MS));
    standin::GameSession* lobby = _s->gameSession(QStringLiteral("lobby"));
    connect(lobby, &standin::GameSession::frameReceived, this,
            [this](standin::GameSession*, const protocol::ClientFrame& frame) {
                if (frame.line == u"pong")
                    ++_pongs;
            });
    const int room = lobby->identity().room.toInt();
    _room = &_s->standin().context().lobby->room(room);
    QVERIFY(caughtUp());
}

void TestSoak::cleanupTestCase() {
    _s.reset();
    _clock.reset();
    standin::RoundSetup::configured() = _savedRound;
    standin::TableGame::configured() = _savedGame;
    platform::motion::setTestPace(1.0);
    _objects.reset();
}

bool TestSoak::caughtUp() {
    standin::GameSession* lobby = _s->gameSession(QStringLiteral("lobby"));
    if (!lobby)
        return false;
    const int before = _pongs;
    lobby->sendLine(QStringLiteral("ping"));
    return QTest::qWaitFor([&] { return _pongs > before; }, WAIT_MS);
}

bool TestSoak::lobbyMinutes(int minutes) {
    constexpr int STEPS_PER_MINUTE = 60000 / standin::RoomRobots::STEP_MS;
    for (int m = 0; m < minutes; ++m) {
        for (int i = 0; i < STEPS_PER_MINUTE; ++i) {
            _clock->advance(standin::RoomRobots::STEP_MS);
            QCoreApplication::processEvents();
        }
        if (!caughtUp())
            return false;
    }
    return true;
}

bool TestSoak::stillWithin(int ms, QString* running) {
    // The frame tick, and the animation driver with its timer (Qt's, or the paced one of the tests).
    const auto drivers = [this] {
        QStringList out;
        if (platform::FrameTicker::instance().isRunning())
            out << QStringLiteral("the frame tick");
        for (const LiveObjects::Timer& t : _objects->activeTimers(
                 [](QObject* o) { return o->inherits("QAnimationDriver") || o->inherits("QUnifiedTimer"); }))
            out << t.describe();
        return out;
    };
    const bool still = QTest::qWaitFor([&] { return drivers().isEmpty(); }, ms);
    if (!still)
        *running = drivers().join(QStringLiteral(", "));
    return still;
}

bool TestSoak::visitTable(QString* why) {
    const auto fail = [why](const QString& what) {
        *why = what;
        return false;
    };
    ++_visits;
    // What the create-table dialog sends.
    lobbyScreen()->dispatchGameData(QStringLiteral("openGame -1 0 60 0 1 300 0"));
    if (!QTest::qWaitFor(
            [&] {
                return tableOf(*_s) && _s->shell().getCurrentActiveWindow() == tableOf(*_s) &&
                       tableOf(*_s)->isAnswered() && _s->gameSession(QStringLiteral("table"));
            },
            WAIT_MS))
        return fail(QStringLiteral("no table"));
    // Ready; a table left in the middle of its game earlier is resumed instead, and plays on.
    if (_s->tableState().value(QStringLiteral("phase")).toString() == u"waiting")
        tableOf(*_s)->displayManager()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("gata")));
    const bool waitsForPlayer = QTest::qWaitFor(
        [&] {
            const QJsonObject state = _s->tableState();
            const QString phase = state.value(QStringLiteral("phase")).toString();
            const bool ownTurn =
                phase == u"play" && state.value(QStringLiteral("turn")).toString() == u"player1";
            return (ownTurn || phase == u"game end") && game::joc::Sequencer::getInstance()->isEmpty();
        },
        WAIT_MS);
    if (!waitsForPlayer)
        return fail(QStringLiteral("the table never came to the player's turn"));
    QString running;
    if (!stillWithin(STILL_MS, &running))
        return fail(QStringLiteral("at a table waiting for the player, still running: ") + running);
    _s->command(QStringLiteral("closeGameWindow roomWindow"));
    if (!QTest::qWaitFor(
            [&] { return !tableOf(*_s) && _s->shell().getCurrentActiveWindow() == lobbyOf(*_s); }, WAIT_MS))
        return fail(QStringLiteral("the table did not close"));
    return true;
}

Sample TestSoak::sample() {
    // What was let go is gone before the heap is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Sample out;
    out.heap = heapInUse();
    out.resident = residentBytes();
    out.chatLines = chatLines();
    out.players = players();
    out.tables = lobbyScreen()->tableManager()->model().count();
    out.objects = _objects->count();
    return out;
}

void TestSoak::entriesAndChatLinesHaveTheirPrice() {
    QVERIFY(inLobby());
    // Warm-up: the lobby's first minutes and a table, so that what is made once (fonts, glyphs, pictures,
    // the table's rasters) is made before anything is priced.
    QVERIFY(lobbyMinutes(10));
    QString why;
    QVERIFY2(visitTable(&why), qPrintable(why));
    QVERIFY(lobbyMinutes(2));

    const Sample before = sample();
    _room->chatFlood();
    QVERIFY(caughtUp());
    const Sample flooded = sample();
    // The chat keeps its newest lines; the lines it held before and the flood's first ones are gone.
    QCOMPARE(flooded.chatLines, int(lobby::partide::ChatManager::MAX_LINES));
    const int shown = flooded.chatLines - before.chatLines;
    QVERIFY2(shown > 200, "the warm-up left too full a chat to price a line");
    _lineCost = double(flooded.heap - before.heap) / shown;
    const double objectsPerLine = double(flooded.objects - before.objects) / shown;

    // A crowd comes in, each with a picture to load, and goes again.
    standin::GameSession* lobby = _s->gameSession(QStringLiteral("lobby"));
    QVERIFY(lobby);
    // In groups, as a room fills: each group's pictures load before the next comes.
    PlayerManager* panel = lobbyScreen()->playerManager();
    int pictured = 0;
    for (int group = 0; group < GUESTS; group += GUEST_GROUP) {
        for (int i = group; i < group + GUEST_GROUP; ++i)
            lobby->sendLine(QStringLiteral("eAici guest%1 %2 0 ro 3 0").arg(i).arg(1000 + i));
        QVERIFY(caughtUp());
        const bool allLoaded = QTest::qWaitFor(
            [&] {
                for (int i = group; i < group + GUEST_GROUP; ++i)
                    if (!panel->hasPicture(QStringLiteral("guest%1").arg(i)))
                        return false;
                return true;
            },
            WAIT_MS);
        for (int i = group; i < group + GUEST_GROUP; ++i)
            pictured += allLoaded || panel->hasPicture(QStringLiteral("guest%1").arg(i)) ? 1 : 0;
    }
    // Most have their pictures (a picture whose request waits past the tests' short time-out has none).
    QVERIFY(pictured > GUESTS * 9 / 10);
    QTest::qWait(300);
    const Sample crowded = sample();
    QCOMPARE(crowded.players - flooded.players, GUESTS);
    _entryCost = double(crowded.heap - flooded.heap) / GUESTS;

    for (int i = 0; i < GUESTS; ++i)
        lobby->sendLine(QStringLiteral("nuEAici guest%1").arg(i));
    QVERIFY(caughtUp());
    QTest::qWait(300);
    const Sample left = sample();
    QCOMPARE(left.players, flooded.players);

    report(QString::asprintf("soak: a chat line costs %.0f bytes (%.1f objects); a player entry %.0f bytes "
                             "(%d of %d with their pictures)\n",
                             _lineCost, objectsPerLine, _entryCost, pictured, GUESTS));
    report(QString::asprintf("soak: %d players leaving gave back %.0f of %.0f KiB\n", GUESTS,
                             (crowded.heap - left.heap) / 1024.0, (crowded.heap - flooded.heap) / 1024.0));
    QVERIFY(_lineCost > 0);
    QVERIFY(_entryCost > 0);
    // Players who leave take their entries, views and pictures with them.
    QVERIFY2(left.heap - flooded.heap < (crowded.heap - flooded.heap) / 10,
             qPrintable(QStringLiteral("%1 KiB of %2 players stayed after they left")
                            .arg((left.heap - flooded.heap) / 1024)
                            .arg(GUESTS)));
    QVERIFY2(left.objects - flooded.objects < GUESTS / 10,
             qPrintable(QStringLiteral("%1 objects stayed").arg(left.objects - flooded.objects)));
}

void TestSoak::theHeapStaysFlatThroughTheHours() {
    if (!inLobby() || _lineCost <= 0)
        QSKIP("the lobby's prices were not taken");
    const int minutes = qMax(SAMPLE_MIN * 3, int(soakHours() * 60 + 0.5));
    QElapsedTimer real;
    real.start();

    const quint32 said = _room->chatterSaid();
    QList<Sample> samples{sample()};
    report(samples.last().line());
    for (int done = 0; done < minutes; done += SAMPLE_MIN) {
        QVERIFY(lobbyMinutes(SAMPLE_MIN / 2));
        if ((done + SAMPLE_MIN) % VISIT_MIN == 0) {
            QString why;
            QVERIFY2(visitTable(&why), qPrintable(QStringLiteral("table %1: %2").arg(_visits).arg(why)));
        }
        QVERIFY(lobbyMinutes(SAMPLE_MIN - SAMPLE_MIN / 2));
        // Nothing comes while the clock stands: the lobby has nothing to move.
        QString running;
        QVERIFY2(stillWithin(STILL_MS, &running), qPrintable(QStringLiteral("in the lobby: ") + running));

        Sample now = sample();
        now.hours = (done + SAMPLE_MIN) / 60.0;
        samples << now;
        if ((done + SAMPLE_MIN) % 60 == 0 || done + SAMPLE_MIN >= minutes)
            report(now.line());
    }

    // What is left once the kept chat lines are taken out, over the lobby's hours.
    QList<double> x, residual;
    const Sample& first = samples.first();
    for (const Sample& s : std::as_const(samples)) {
        x << s.hours;
        residual << double(s.heap - first.heap) - _lineCost * (s.chatLines - first.chatLines) -
                        _entryCost * (s.players - first.players);
    }
    const double growth = slope(x, residual);
    const Sample& last = samples.last();
    const double linesPerHour = (_room->chatterSaid() - said) / last.hours;
    report(
        QString::asprintf("soak: %.1f lobby hours with %d tables in %.0f s: the robots said %.0f chat lines "
                          "an hour (%.0f KiB an hour if all were kept), the chat keeps %d; the heap grows "
                          "%.0f KiB an hour besides what is kept\n",
                          last.hours, _visits, real.elapsed() / 1000.0, linesPerHour,
                          linesPerHour * _lineCost / 1024, last.chatLines, growth / 1024));
    QCOMPARE(last.chatLines, int(lobby::partide::ChatManager::MAX_LINES));
    QVERIFY2(growth < FLAT_BYTES_PER_HOUR,
             qPrintable(QStringLiteral("the heap grows by %1 KiB an hour past the chat lines it keeps")
                            .arg(growth / 1024, 0, 'f', 0)));
}

void TestSoak::nothingRunsOnAfterTheTableAndTheLobby() {
    if (!inLobby())
        QSKIP("not in the lobby");
    _s->command(QStringLiteral("closeWindow roomWindow"));
    QVERIFY(QTest::qWaitFor(
        [&] { return !lobbyOf(*_s) && _s->shell().getCurrentActiveWindow() == _s->shell().roomWindow(); },
        WAIT_MS));
    // Single-shot calls already under way run out; what was let go goes.
    QTest::qWait(2 * STILL_MS);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The timers of anything made since the room list: the lobby's, the tables' or the stand-in's. The
    // stand-in's go with it (a table left in the middle of its game waits for its player); nothing runs
    // between these lines, so whatever of them is still alive after it is the client's.
    struct Seen {
        QObject* owner;
        quint64 serial;
        QString what;
    };
    QList<Seen> timers;
    for (const LiveObjects::Timer& t : _objects->activeTimers())
        if (t.serial > _beforeLobby)
            timers.push_back({t.owner, t.serial, t.describe()});
    _s->stopStandin();

    QStringList runningOn;
    const QList<QObject*> alive = _objects->madeSince(_beforeLobby);
    for (const Seen& t : std::as_const(timers))
        if (alive.contains(t.owner) && _objects->serialOf(t.owner) == t.serial)
            runningOn << t.what;
    QMap<QString, int> left;
    for (QObject* o : alive)
        ++left[LiveObjects::describe(o)];
    report(QString::asprintf("soak: after %d tables and the lobby, %lld objects made for them are alive\n",
                             _visits, qlonglong(alive.size())));
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        report(QString::asprintf("soak:   %d x %s\n", it.value(), qPrintable(it.key())));
    QVERIFY2(runningOn.isEmpty(), qPrintable(QStringLiteral("still running: ") + runningOn.join(u", ")));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
