// A seeded round at the stand-in's table against the real table connection and board. The round's lines
// go out one at a time through a loopback game server; the client's own turns end by its time-out and
// their "mutare" goes back to the round's judge. After each relayed move has been replayed (the step
// queue empty, every tile at rest) the client's table, strip and rack must be the round's truth as it
// stood when the move went out, and its wall must hold as many tiles to draw. Each seeded row's seed makes
// the robots meld and run the wall out into its refill; how the round ends and whether a robot takes the
// strip's last tile are the row's. A crafted deal fixes the robots' racks so that a table joker moves.
#include "game/joc/GameManager.h"
#include "game/joc/GameWindow.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/DoubleManager.h"
#include "game/joc/components/rummy/Tile.h"
#include "platform/BuildSettings.h"
#include "platform/Motion.h"
#include "standin/GameServer.h"
#include "standin/TableLineWriter.h"
#include "standin/TableRound.h"
#include "support/BoardCodes.h"
#include "support/ScriptedGameServer.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameManager;
using standin::TableLineWriter;
using standin::TableRound;
using testsupport::BoardCodes;

Q_DECLARE_METATYPE(standin::TableRound::End)

namespace {

constexpr double PACE = 16;      // tweens, delayed calls and the step queue, sixteen times as fast
constexpr int WAIT_MS = 10000;   // for the client to settle or answer
constexpr int ROUND_MS = 120000; // for the whole round
const QString ME = u"player1"_s;
const std::array<QString, 4> NAMES{ME, u"robot1"_s, u"robot2"_s, u"robot3"_s};
// My deal: one pair (21) for the doubles exchange, no joker.
const std::vector<int> MY_RACK{21, 21, 4, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 55};

// A deal crafted in place of the seed's: the robots' racks, the wall's first tiles, and whether the robots
// lay the jokers of their racks. The seed shuffles the rest.
struct Deal {
    std::array<std::vector<int>, 4> racks;
    std::vector<int> wall;
    bool robotsLayJokers = false;
};

// Robot1 melds 7..12 black and then lays its joker with 6 and 7 blue, the joker standing for 8 blue (35);
// robot2 melds 9..13 of colour 1 and holds the other 35, which frees the joker onto the black run on its
// second turn. The wall's first tiles (my exchange, then the draws) make no other run of those tiles.
const Deal JOKER_DEAL{{std::vector<int>{},
                       {28, 32, 36, 40, 44, 48, 27, 31, 300, 5, 10, 13, 18, 20},
                       {4, 8, 6, 15, 16, 22, 25, 30, 35, 37, 41, 45, 49, 53},
                       {}},
                      {38, 11, 42, 26, 7, 50, 47},
                      true};

// A line of the round, with the truth to check once the client has played it.
struct Outgoing {
    QString line;
    std::optional<BoardCodes> truth;
    int wall = 0; // the face-down tiles left to draw
};

// What the robots did in the round (and the refill, whoever drew the wall empty), read from the truth before
// and after each of their moves.
struct Seen {
    int melds = 0;
    int takes = 0;
    int jokerMoves = 0;
    int refills = 0;
};

// Each table joker as its formation and the tile it stands for.
std::vector<std::pair<size_t, int>> jokerPlaces(const std::vector<std::vector<int>>& table) {
    std::vector<std::pair<size_t, int>> out;
    for (size_t f = 0; f < table.size(); ++f)
        for (int c : table[f])
            if (c >= 400)
                out.emplace_back(f, c);
    std::sort(out.begin(), out.end());
    return out;
}

class Replay {
public:
    explicit Replay(quint32 roundSeed, Deal roundDeal = {})
        : seed(roundSeed)
        , deal(std::move(roundDeal))
        , scoped(&queue) {
        platform::motion::setTestPace(PACE);
        util::Lang::populateLang(util::Lang::EN_LANG);
    }
    ~Replay() {
        if (window) {
            window->closeConnections();
            window->cleanUp();
            delete window;
        }
        platform::motion::setTestPace(1.0);
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
    }

    // The table connection let in as player1, seated with three robots, and the round dealt.
    bool start() {
        if (!server.listen())
            return fail(u"no loopback port"_s);
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.gameServerAddress = server.host();
        settings.gameServerPort = server.port();
        platform::BuildSettings::install(settings);
        window = new game::joc::GameWindow(u"pairA"_s, u"pairC"_s);
        scene.addItem(window);
        // Its keep-alive "pong" would pass for the answer to a sync's "ping".
        window->socket()->setKeepAliveInterval(24 * 3600 * 1000);
        if (!server.waitForClient() || !server.nextLine())
            return fail(u"the table did not connect"_s);
        standin::GameIdentity identity;
        identity.login = ME;
        server.sendLine(u"auth ok "_s + standin::GameServer::authDocument(identity));
        if (!QTest::qWaitFor([this] { return window->isAnswered(); }, WAIT_MS))
            return fail(u"no auth answer"_s);
        server.sendLine(TableLineWriter::parametrii(identity.timeout));
        for (int seat = 0; seat < 4; ++seat) {
            server.sendLine(TableLineWriter::alatura(NAMES[size_t(seat)], 1500));
            server.sendLine(TableLineWriter::position(seat, NAMES[size_t(seat)]));
        }
        server.sendLine(TableLineWriter::gazda(ME));
        for (const QString& name : NAMES)
            server.sendLine(TableLineWriter::gata(name));
        server.sendLine(TableLineWriter::incepe());

        standin::RoundSetup setup;
        setup.seed = seed;
        setup.userRack = MY_RACK;
        setup.racks = deal.racks;
        setup.wallOrder = deal.wall;
        setup.robotsLayJokers = deal.robotsLayJokers;
        setup.robotPaceMs = 0;
        setup.dealPauseMs = 0;
        setup.userGraceMs = ROUND_MS;
        round = std::make_unique<TableRound>(
            NAMES, setup, [this](const QString& line) { onRoundLine(line); },
            [this](const QString& why) { fail(u"the round refused the client: "_s + why); });
        round->setEnded([this](int, TableRound::End how) { ended = how; });
        round->start(0);
        return true;
    }

    // Plays the round out, line by line.
    bool play() {
        QElapsedTimer clock;
        clock.start();
        while (!round->isOver() || !outbox.isEmpty()) {
            if (clock.elapsed() > ROUND_MS)
                return fail(u"the round did not end"_s);
            if (!failures.isEmpty())
                return false;
            if (outbox.isEmpty()) {
                QTest::qWait(2); // the round's own timers
                continue;
            }
            const Outgoing next = outbox.takeFirst();
            server.sendLine(next.line);
            if (next.truth && !check(next))
                return false;
            if (next.line == TableLineWriter::eLaMutare(ME) && !myTurn())
                return false;
        }
        return true;
    }

    GameManager* game() const {
        return window->displayManager() ? qobject_cast<GameManager*>(window->displayManager()->controller())
                                        : nullptr;
    }

    // The face-down tiles of the client's wall (its count less the indicator and the one it adds).
    int wallTiles() const {
        int n = 0;
        for (const auto& stack : game()->wall()->model().stacks())
            n += stack.count;
        return n;
    }

    bool settled() const {
        if (!queue.isEmpty() || !game())
            return false;
        const auto& tiles = game()->tiles();
        return std::none_of(tiles.begin(), tiles.end(), [](const auto* t) { return t->isMoving(); });
    }

    QStringList failures;
    Seen seen;
    std::optional<TableRound::End> ended;
    int checks = 0;
    int myMoves = 0;

private:
    // Every line of the round is held back until the client has played the ones before it; a relayed move
    // and the exchange's result take the truth along as it is now.
    void onRoundLine(const QString& line) {
        Outgoing out{line, std::nullopt};
        const bool exchange = line.startsWith(u"indicatie exchangeDoubles"_s);
        const bool move = line.startsWith(u"mutare "_s) && !line.endsWith(u" timeout"_s) &&
                          line.section(u' ', 2, 2) != u"changeDoubles"_s;
        if (exchange || move) {
            out.truth = BoardCodes::ofRound(*round);
            out.wall = int(round->wall().size());
            // A move that runs the refilled wall out ends the round, and the round gives nothing back.
            // The client cannot know that: as after any discard that leaves its wall empty, it takes the
            // strip behind its first tile back into the wall (one more than the strip gave), and the
            // next deal clears the board.
            if (move && round->wall().empty() && out.truth->strip.size() > 1) {
                out.wall = int(out.truth->strip.size());
                out.truth->strip.resize(1);
            }
        }
        if (move)
            noteMove(line, !line.startsWith(u"mutare "_s + ME + u' '));
        outbox << out;
    }

    void noteMove(const QString& line, bool robot) {
        const auto& table = round->table();
        if (robot) {
            seen.melds += table.size() > lastTable.size() ? 1 : 0;
            seen.takes += line.section(u" 66 "_s, 1).section(u' ', 0, 0) != u"0"_s ? 1 : 0;
            // A joker moved: as many on the table, one of them in another formation or standing for
            // another tile.
            const auto before = jokerPlaces(lastTable);
            const auto after = jokerPlaces(table);
            seen.jokerMoves += !before.empty() && after.size() == before.size() && after != before ? 1 : 0;
        }
        seen.refills += round->refills() - lastRefills;
        lastTable = table;
        lastRefills = round->refills();
    }

    bool check(const Outgoing& out) {
        const bool exchange = out.line.startsWith(u"indicatie exchangeDoubles"_s);
        if (!server.sync(&clientLines, WAIT_MS))
            return fail(u"the client did not answer the ping after \"%1\""_s.arg(out.line));
        if (!QTest::qWaitFor([this] { return settled(); }, WAIT_MS))
            return fail(u"the client did not settle after \"%1\""_s.arg(out.line));
        // The exchanged tiles turn over on a timeline of their own, after the queue: the diff below tells
        // when they never do.
        if (exchange)
            (void)QTest::qWaitFor(
                [this, &out] { return BoardCodes::ofClient(*game()).diff(*out.truth, {}, {}).isEmpty(); },
                WAIT_MS);
        const QString diff = BoardCodes::ofClient(*game()).diff(*out.truth, u"client"_s, u"stand-in"_s);
        if (!diff.isEmpty())
            return fail(u"after \"%1\": %2"_s.arg(out.line, diff));
        if (const int wall = wallTiles(); wall != out.wall)
            return fail(
                u"after \"%1\": wall: client %2 tiles, stand-in %3"_s.arg(out.line).arg(wall).arg(out.wall));
        ++checks;
        return true;
    }

    // My turn, once the client shows it: in the doubles phase my pair ticked, then the time-out, whose
    // move goes to the round.
    bool myTurn() {
        if (!QTest::qWaitFor([this] { return settled() && game()->turnName() == ME; }, WAIT_MS))
            return fail(u"my turn did not come"_s);
        auto* doubles = game()->doublesPanel();
        if (doubles->isVisible() && !doubles->pairs().empty())
            doubles->toggle(0);
        game()->seats()->dispatchGameData(u"timeout"_s);
        while (clientLines.isEmpty()) {
            const auto line = server.nextLine(WAIT_MS);
            if (!line)
                return fail(u"my turn sent no move"_s);
            clientLines << *line;
        }
        const QString line = clientLines.takeFirst();
        if (!line.startsWith(u"mutare "_s) || !clientLines.isEmpty())
            return fail(u"my turn sent \"%1\", then %2 more lines"_s.arg(line).arg(clientLines.size()));
        ++myMoves;
        round->userMove(line.mid(7));
        return true;
    }

    bool fail(const QString& why) {
        failures << why;
        return false;
    }

    quint32 seed;
    Deal deal;
    game::joc::Sequencer queue;
    game::joc::Sequencer::ScopedInstance scoped;
    ScriptedGameServer server;
    QGraphicsScene scene;
    game::joc::GameWindow* window = nullptr;
    std::unique_ptr<TableRound> round;
    QList<Outgoing> outbox;
    QStringList clientLines; // read off the server, not yet taken
    std::vector<std::vector<int>> lastTable;
    int lastRefills = 0;
};

} // namespace

Q_DECLARE_METATYPE(Deal)

class TestRobotReplay : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void everyRelayedMoveLeavesTheTruth_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<TableRound::End>("end");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<Deal>("deal");
        // Three robots meld, take the last discard, the wall refills and a rack empties.
        QTest::newRow("seed 27") << quint32(27) << TableRound::End::EmptyRack << true << Deal{};
        // The strip grows to fifty tiles twice, with seven takes; the refilled wall runs out and ends the
        // round.
        QTest::newRow("seed 12") << quint32(12) << TableRound::End::WallOut << true << Deal{};
        // The same end, no robot ever taking from the strip.
        QTest::newRow("seed 23") << quint32(23) << TableRound::End::WallOut << false << Deal{};
        // A robot lays a joker and the next one frees it with the tile it stands for and moves it to
        // another run; client and stand-in agree after that move as after every other.
        QTest::newRow("a table joker moved")
            << quint32(3) << TableRound::End::EmptyRack << true << JOKER_DEAL;
    }

    void everyRelayedMoveLeavesTheTruth() {
        QFETCH(quint32, seed);
        QFETCH(TableRound::End, end);
        QFETCH(bool, takes);
        QFETCH(Deal, deal);
        Replay r(seed, deal);
        QVERIFY2(r.start(), qPrintable(r.failures.join(u"; "_s)));
        QVERIFY2(r.play(), qPrintable(r.failures.join(u"; "_s)));
        qInfo("%d board checks, %d moves of mine; robots: %d melds, %d takes, %d joker moves, %d refills",
              r.checks, r.myMoves, r.seen.melds, r.seen.takes, r.seen.jokerMoves, r.seen.refills);
        QVERIFY(r.myMoves > 1);
        QVERIFY(r.seen.melds > 0);
        QCOMPARE(r.seen.takes > 0, takes);
        // Jokers reach the table only by robots that lay them.
        QCOMPARE(r.seen.jokerMoves > 0, deal.robotsLayJokers);
        // A seeded row runs the wall out into its refill; the crafted deal's robots go out before it does.
        QCOMPARE(r.seen.refills, deal.robotsLayJokers ? 0 : 1);
        QVERIFY(r.ended);
        QCOMPARE(*r.ended, end);
    }
};

QTEST_MAIN(TestRobotReplay)
#include "tst_robotreplay.moc"
