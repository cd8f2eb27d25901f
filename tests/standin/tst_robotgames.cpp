// Games of four robots at a stand-in table, played to the end in-process with no pauses: after every
// move the tiles are all there, every relayed move reads through the client's own reader and agrees with
// the round's truth, every line reaches the table connection's dispatcher, and every game ends.
#include "game/joc/TableLines.h"
#include "game/joc/components/rummy/MovingResult.h"
#include "game/joc/components/rummy/Structure.h"
#include "protocol/rummy/RelayedMove.h"
#include "standin/MoveJudge.h"
#include "standin/TableGame.h"
#include "standin/TableLineWriter.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using game::joc::components::rummy::MovingResult;
using standin::MoveJudge;
using standin::TableGame;
using standin::TableRound;

namespace {

// Counts the calls a line makes on the table connection; a line that makes none fell through.
class CountingHandler : public game::joc::TableLineHandler {
public:
    int calls = 0;
    QString me() const override { return u"robot1"_s; }
    void setGameNumber(const QString&) override { ++calls; }
    void setTurnTime(const QString&) override { ++calls; }
    void myRatingChanged(const QString&) override { ++calls; }
    void answerPing() override { ++calls; }
    void disconnectWith(const QString&) override { ++calls; }
    void addPlayer(const QString&, int, bool) override { ++calls; }
    void removePlayer(const QString&, bool) override { ++calls; }
    void showGameHost(const QString&) override { ++calls; }
    void playerReady(const QString&) override { ++calls; }
    void playerNotReady(const QString&) override { ++calls; }
    void currentTurn(const QString&) override { ++calls; }
    void gameStart() override { ++calls; }
    void messageFromServer(const QString&) override { ++calls; }
    void lastMove(const QString&) override { ++calls; }
    void displayChatMessage(const QString&) override { ++calls; }
    void gameWinner(const QString&) override { ++calls; }
    void updateScore(const QString&, int) override { ++calls; }
    void disconnectedPlayer(const QString&, int) override { ++calls; }
    void reconnectExpiration() override { ++calls; }
    void playerReconnected() override { ++calls; }
};

std::vector<int> sortedKinds(std::vector<int> codes) {
    for (int& c : codes)
        c = MoveJudge::kind(c);
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<int> codesOf(const game::joc::components::rummy::Structure& s) {
    return s.tilesValue_arr;
}

// One game's checks, run on every line the table sends.
struct Referee {
    TableGame* game = nullptr;
    QStringList failures;
    std::vector<int> deck = sortedKinds(TableRound::fullDeck());
    int moves = 0;
    int lastRefills = 0;
    int lastRound = 0;

    void fail(const QString& what, const QString& line) {
        if (failures.size() < 5)
            failures << what + u": "_s + line.left(160);
    }

    // The score block of the last move, checked at the next line: the mover's standing before the move,
    // or with the round counted when the move ended it (the round's end or the game's winner follows).
    struct Score {
        int mover = -1;
        std::optional<int> score;
        std::optional<int> games;
        std::pair<int, int> before;
        QString line;
    };
    std::optional<Score> pending;

    void checkScore(const QString& next) {
        if (!pending)
            return;
        const Score p = *std::exchange(pending, std::nullopt);
        const bool ended = next == u"indicatie roundEnd"_s || next.startsWith(u"castiga "_s);
        const std::pair<int, int> expected =
            ended ? std::pair{game->scores()[size_t(p.mover)], game->games()[size_t(p.mover)]} : p.before;
        if (p.score != expected.first || p.games != expected.second)
            fail(u"the score block is not the mover's standing"_s, p.line);
    }

    void onLine(const QString& line) {
        checkScore(line);
        CountingHandler handler;
        game::joc::TableLines::parseMessage(line, handler);
        if (handler.calls == 0)
            fail(u"a line the client's dispatcher drops"_s, line);
        if (line.startsWith(u"mutare "_s))
            onMove(line);
    }

    void onMove(const QString& line) {
        ++moves;
        TableRound* round = game->round();
        if (!round) {
            fail(u"a move outside a round"_s, line);
            return;
        }
        if (game->roundNumber() != lastRound) {
            lastRound = game->roundNumber();
            lastRefills = 0;
        }
        const QStringList words = line.split(u' ');
        const int mover =
            int(std::find(std::begin(names), std::end(names), words.value(1)) - std::begin(names));
        if (words.value(2) == u"timeout"_s)
            return;
        // The blocks after the 66 value, by the client's own reader.
        const auto blocks = protocol::rummy::RelayedMove::readBlocks(words.mid(2));
        if (mover > 3 || !blocks.stray.isEmpty())
            fail(u"the score block is not the mover's standing"_s, line);
        else
            pending = Score{mover,
                            blocks.score,
                            blocks.games,
                            {game->scores()[size_t(mover)], game->games()[size_t(mover)]},
                            line};
        const auto image = MovingResult::getOpponentResult(blocks.move.mid(1));
        if (!image) {
            fail(u"a relayed move the client cannot read"_s, line);
            return;
        }
        std::vector<std::vector<int>> table;
        for (const auto& f : MovingResult::tableFormations(*image))
            table.push_back(codesOf(*f));
        if (table != round->table())
            fail(u"the relayed table is not the truth"_s, line);
        const auto strip = MovingResult::stripFormation(*image);
        const std::vector<int> relayedStrip = strip ? codesOf(*strip) : std::vector<int>{};
        const bool refilled = round->refills() != lastRefills;
        lastRefills = round->refills();
        // A refill keeps the strip's first tile; the rest went under the wall.
        const std::vector<int> expected =
            refilled ? std::vector<int>(relayedStrip.begin(),
                                        relayedStrip.begin() + std::min<size_t>(1, relayedStrip.size()))
                     : relayedStrip;
        if (expected != round->strip())
            fail(u"the relayed strip is not the truth"_s, line);
        // Every tile is somewhere: racks, wall, strip, table, and the indicator until it joins the wall.
        std::vector<int> all = round->wall();
        for (int seat = 0; seat < 4; ++seat)
            all.insert(all.end(), round->rack(seat).begin(), round->rack(seat).end());
        all.insert(all.end(), round->strip().begin(), round->strip().end());
        for (const auto& f : round->table())
            all.insert(all.end(), f.begin(), f.end());
        if (round->refills() == 0)
            all.push_back(round->indicator());
        if (sortedKinds(all) != deck)
            fail(u"tiles lost or made"_s, line);
    }

    std::array<QString, 4> names{u"robot1"_s, u"robot2"_s, u"robot3"_s, u"robot4"_s};
};

} // namespace

class TestRobotGames : public QObject {
    Q_OBJECT
private slots:
    void gamesOfFourRobotsEnd() {
        QElapsedTimer clock;
        clock.start();
        int endings = 0;
        for (quint32 seed = 1; seed <= 200; ++seed) {
            TableGame::Setup setup;
            setup.rounds = 2;
            setup.roundPauseMs = 0;
            setup.round.seed = seed;
            setup.round.allRobots = true;
            setup.round.robotPaceMs = 0;
            setup.round.dealPauseMs = 0;
            setup.round.turnTimeS = 0;
            setup.round.robotTimeouts = 0.05;
            Referee referee;
            QStringList faults;
            int winner = -1;
            TableGame game(
                referee.names, {1500, 1500, 1500, 1500}, setup,
                [&referee](const QString& l) { referee.onLine(l); },
                [&faults](const QString& why) { faults << why; });
            referee.game = &game;
            game.setOver([&winner](int w) { winner = w; });
            game.start();
            QElapsedTimer one;
            one.start();
            while (!game.isOver() && one.elapsed() < 5000)
                QCoreApplication::processEvents();
            QVERIFY2(game.isOver(), qPrintable(u"seed %1 did not end"_s.arg(seed)));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            QVERIFY2(referee.failures.isEmpty(),
                     qPrintable(u"seed %1: "_s.arg(seed) + referee.failures.join(u'\n')));
            // Each round runs the wall out twice unless a rack empties: some 49 draws before the refill.
            QVERIFY2(referee.moves >= 2 * 49, qPrintable(QString::number(referee.moves)));
            QCOMPARE(game.games()[0] + game.games()[1] + game.games()[2] + game.games()[3], 2);
            QVERIFY(winner >= 0 && winner < 4);
            ++endings;
        }
        QCOMPARE(endings, 200);
        QVERIFY2(clock.elapsed() < 60000, qPrintable(u"%1 ms"_s.arg(clock.elapsed())));
    }

    // The winner of a round gains 50, the others lose their racks' points; the game's end sends the
    // winner, the standings in seat order and a rating for each.
    void scoringAndTheGameEnd() {
        TableGame::Setup setup;
        setup.rounds = 1;
        setup.round.allRobots = true;
        setup.round.robotPaceMs = 0;
        setup.round.dealPauseMs = 0;
        setup.round.seed = 3;
        QStringList lines;
        TableGame game(
            {u"a"_s, u"b"_s, u"c"_s, u"d"_s}, {1500, 1400, 1300, 1200}, setup,
            [&lines](const QString& l) { lines << l; }, [](const QString&) {});
        game.start();
        QTRY_VERIFY_WITH_TIMEOUT(game.isOver(), 5000);
        const qsizetype at = lines.indexOf(QRegularExpression(u"castiga .*"_s));
        QVERIFY(at > 0);
        const int w = int(QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}.indexOf(lines.at(at).mid(8)));
        QVERIFY(w >= 0);
        QCOMPARE(game.scores()[size_t(w)], TableGame::WIN_POINTS);
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != w)
                QVERIFY(game.scores()[size_t(seat)] <= 0);
        }
        QCOMPARE(lines.at(at + 1),
                 standin::TableLineWriter::score({{u"a"_s, game.games()[0], game.scores()[0]},
                                                  {u"b"_s, game.games()[1], game.scores()[1]},
                                                  {u"c"_s, game.games()[2], game.scores()[2]},
                                                  {u"d"_s, game.games()[3], game.scores()[3]}}));
        const int base[4] = {1500, 1400, 1300, 1200};
        for (int seat = 0; seat < 4; ++seat) {
            const int expected = base[seat] + (seat == w ? TableGame::RATING_WIN : -TableGame::RATING_LOSS);
            QCOMPARE(lines.at(at + 2 + seat),
                     standin::TableLineWriter::rating(QString(QChar(u'a' + seat)), expected));
        }
        QCOMPARE(lines.size(), at + 6);
        QVERIFY(!lines.contains(standin::TableLineWriter::roundEnd()));
    }

    void rackPoints_data() {
        QTest::addColumn<QList<int>>("rack");
        QTest::addColumn<int>("points");
        QTest::newRow("empty") << QList<int>{} << 0;
        // Codes: number * 4 + colour; 4 is the 1 black, 40 the 10 black, 52 the 13 black.
        QTest::newRow("a one, a ten, a thirteen") << QList<int>{4, 40, 52} << 25;
        QTest::newRow("a joker counts as the highest") << QList<int>{300, 8} << 15;
    }
    void rackPoints() {
        QFETCH(QList<int>, rack);
        QTEST(TableRound::rackPoints(std::vector<int>(rack.begin(), rack.end())), "points");
    }
};

QTEST_MAIN(TestRobotGames)
#include "tst_robotgames.moc"
