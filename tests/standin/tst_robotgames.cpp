// Games of four robots at a stand-in table, doubles exchange and melds included, played to the end
// in-process with no pauses: after every move the tiles are all there, every relayed move reads through
// the client's own reader and agrees with the round's truth, the resume document a returning player
// would get reads back as the truth, every line reaches the table connection's dispatcher, and every
// game ends.
#include "game/joc/TableLines.h"
#include "game/joc/components/rummy/MovingResult.h"
#include "game/joc/components/rummy/Resume.h"
#include "game/joc/components/rummy/Structure.h"
#include "protocol/rummy/Doubles.h"
#include "protocol/rummy/RelayedMove.h"
#include "standin/MoveJudge.h"
#include "standin/ResumeWriter.h"
#include "standin/TableChat.h"
#include "standin/TableGame.h"
#include "standin/TableLineWriter.h"
#include "support/Warnings.h"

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

std::vector<int> codesOf(const QString& text) {
    std::vector<int> codes;
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
        codes.push_back(w.toInt());
    return codes;
}

QString textOf(const std::vector<int>& codes) {
    QStringList words;
    for (int c : codes)
        words << QString::number(c);
    return words.join(u' ');
}

// One game's checks, run on every line the table sends.
struct Referee {
    TableGame* game = nullptr;
    QStringList failures;
    std::vector<int> deck = sortedKinds(TableRound::fullDeck());
    int moves = 0;
    int lastRefills = 0;
    int lastRound = 0;
    int doublesChoices = 0; // this round's
    int roundEnds = 0;      // moves that left the mover's rack empty or ran the refilled wall out
    int melds = 0;          // moves that laid a new formation
    int takes = 0;          // moves that took the last discard
    int shownRacks = 0;     // relayed moves with a "67" rack block
    int resumes = 0;

    void fail(const QString& what, const QString& line) {
        if (failures.size() < 5)
            failures << what + u": "_s + line.left(160);
    }

    // The score block of the last move, checked at the next line but chat: the mover's standing before the
    // move, or with the round counted when the move ended it (the round's end or the game's winner follows).
    struct Score {
        int mover = -1;
        std::optional<int> score;
        std::optional<int> games;
        std::pair<int, int> before;
        QString line;
    };
    std::optional<Score> pending;

    void checkScore(const QString& next) {
        // The Dealer's lines may come between a move and the round's end.
        if (!pending || next.startsWith(u"chat "_s))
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
            doublesChoices = 0;
        }
        const QStringList words = line.split(u' ');
        const int mover =
            int(std::find(std::begin(names), std::end(names), words.value(1)) - std::begin(names));
        if (mover > 3) {
            fail(u"a move of no seat"_s, line);
            return;
        }
        if (words.value(2) == u"timeout"_s)
            return;
        if (words.value(2) == u"changeDoubles"_s) {
            onDoubles(*round, mover, words.mid(3), line);
            return;
        }
        if (round->doublesOpen() || doublesChoices != 4)
            fail(u"a move before the doubles exchange was done"_s, line);
        // The blocks after the 66 value, by the client's own reader; the score block is checked at the
        // next line.
        const auto blocks = protocol::rummy::RelayedMove::readBlocks(words.mid(2));
        if (!blocks.stray.isEmpty())
            fail(u"the score block is not the mover's standing"_s, line);
        else
            pending = Score{mover,
                            blocks.score,
                            blocks.games,
                            {game->scores()[size_t(mover)], game->games()[size_t(mover)]},
                            line};
        // A rack of two tiles or fewer goes out with the move; a longer one stays hidden.
        const std::vector<int>& rack = round->rack(mover);
        if (rack.size() <= 2 ? blocks.handCodes != rack : blocks.handCodes.has_value())
            fail(u"the rack block is not the mover's rack"_s, line);
        shownRacks += blocks.handCodes ? 1 : 0;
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
        if (round->owners().size() != table.size())
            fail(u"a formation with no owner"_s, line);
        melds += table.size() > lastFormations ? 1 : 0;
        lastFormations = table.size();
        const qsizetype value = blocks.move.lastIndexOf(u"66"_s) + 1;
        takes += value > 0 && blocks.move.value(value, u"0"_s) != u"0"_s ? 1 : 0;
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
        // The round ends at a move that empties the mover's rack or runs the refilled wall out.
        if (rack.empty() || (round->refills() == 1 && round->wall().empty()))
            ++roundEnds;
        checkResume(*round, moves % 4, line);
    }

    // A doubles choice: pairs of the mover's rack, each once, at most one a robot; the round's fourth
    // choice closes the phase.
    void onDoubles(const TableRound& round, int mover, const QStringList& codeWords, const QString& line) {
        lastFormations = 0;
        ++doublesChoices;
        if (!round.doublesOpen() || doublesChoices > 4)
            fail(u"a doubles choice outside the phase"_s, line);
        const std::vector<int> pairs = protocol::rummy::Doubles::findPairs(round.rack(mover));
        const std::vector<int> chosen = codesOf(codeWords.join(u' '));
        if (chosen.size() > 1 || (chosen.empty() && !pairs.empty()) ||
            std::any_of(chosen.begin(), chosen.end(),
                        [&pairs](int c) { return std::find(pairs.begin(), pairs.end(), c) == pairs.end(); }))
            fail(u"a doubles choice that is not the robot's first pair"_s, line);
        checkResume(round, mover, line);
    }

    // The resume document a player at `receiver` would get now, read by the client's `Resume`: every
    // seat's standing, the receiver's rack, the strip, the wall, the next tile and the formations by who
    // laid them.
    void checkResume(const TableRound& round, int receiver, const QString& line) {
        ++resumes;
        std::vector<standin::ResumeWriter::Seat> seats;
        for (int seat = 0; seat < 4; ++seat)
            seats.push_back(
                {names[size_t(seat)], seat, game->scores()[size_t(seat)], game->games()[size_t(seat)]});
        const game::joc::components::rummy::Resume resume(
            standin::ResumeWriter::write(seats, round, receiver));
        bool same = resume.isValid() && resume.players.size() == 4;
        for (size_t seat = 0; same && seat < 4; ++seat) {
            const auto& p = resume.players[seat];
            const std::vector<int>& rack = round.rack(int(seat));
            const QString shown = int(seat) != receiver && rack.size() <= 2 ? textOf(rack) : QString();
            same = p.name == names[seat] && p.sitPoint.toInt() == int(seat) &&
                   p.score.toInt() == game->scores()[seat] && p.games.toInt() == game->games()[seat] &&
                   p.tiles == shown;
        }
        const auto& a = resume.areas;
        same = same && a.inHands == textOf(round.rack(receiver)) && a.discard == textOf(round.strip()) &&
               a.wall == QString::number(round.wall().size()) &&
               a.initialTile == QString::number(round.indicator());
        const int next = round.doublesOpen()    ? 0
                         : round.wall().empty() ? round.indicator()
                                                : round.wall().front();
        same = same && a.fromWall == QString::number(next) &&
               resume.doublesExchangeOpen() == round.doublesOpen();
        // Each formation once, in the area of the seat that laid it (area0 the receiver's); equal
        // formations may lie in different areas.
        std::vector<bool> met(round.table().size(), false);
        for (int area = 0; same && area < 4; ++area) {
            const int owner = (receiver + area) % 4;
            for (const QString& form : resume.formsOf(area).value_or(QStringList())) {
                size_t f = 0;
                while (f < met.size() &&
                       (met[f] || round.table()[f] != codesOf(form) || round.owners().at(f) != owner))
                    ++f;
                same = same && f < met.size();
                if (f < met.size())
                    met[f] = true;
            }
        }
        if (!same || std::find(met.begin(), met.end(), false) != met.end())
            fail(u"the resume is not the truth"_s, line);
    }

    std::array<QString, 4> names{u"robot1"_s, u"robot2"_s, u"robot3"_s, u"robot4"_s};
    size_t lastFormations = 0;
};

// A game of four robots with no pauses anywhere.
TableGame::Setup robotsOnly(quint32 seed, int rounds) {
    TableGame::Setup setup;
    setup.rounds = rounds;
    setup.roundPauseMs = 0;
    setup.round.seed = seed;
    setup.round.allRobots = true;
    setup.round.robotPaceMs = 0;
    setup.round.dealPauseMs = 0;
    return setup;
}

// Runs the event loop until the game is over or five seconds have passed.
void playOut(const TableGame& game) {
    QElapsedTimer clock;
    clock.start();
    while (!game.isOver() && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
}

} // namespace

class TestRobotGames : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void gamesOfFourRobotsEnd() {
        QElapsedTimer clock;
        clock.start();
        int endings = 0;
        int melds = 0;
        int takes = 0;
        int shownRacks = 0;
        for (quint32 seed = 1; seed <= 200; ++seed) {
            TableGame::Setup setup = robotsOnly(seed, 2);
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
            playOut(game);
            QVERIFY2(game.isOver(), qPrintable(u"seed %1 did not end"_s.arg(seed)));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            QVERIFY2(referee.failures.isEmpty(),
                     qPrintable(u"seed %1: "_s.arg(seed) + referee.failures.join(u'\n')));
            // Each round ends once, at the move that emptied a rack or ran the refilled wall out.
            QCOMPARE(referee.roundEnds, 2);
            QCOMPARE(game.games()[0] + game.games()[1] + game.games()[2] + game.games()[3], 2);
            melds += referee.melds;
            takes += referee.takes;
            shownRacks += referee.shownRacks;
            QVERIFY(winner >= 0 && winner < 4);
            ++endings;
        }
        QCOMPARE(endings, 200);
        // The robots meld, take the last discard and show short racks.
        QVERIFY(melds > 0);
        QVERIFY(takes > 0);
        QVERIFY(shownRacks > 0);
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

    // The table's chat during a game: the Dealer's line before each deal, the winner's two lines at each
    // round's end (before the next deal and before the game's end), robots' remarks right after their own
    // moves, and the same lines again for the same seed.
    void theTablesChat() {
        const std::array<QString, 4> names{u"robot1"_s, u"robot2"_s, u"robot3"_s, u"robot4"_s};
        // The lines of a game of three rounds, and the rounds each seat won; none when it did not end.
        struct Played {
            QStringList lines;
            std::array<int, 4> games{};
            bool over = false;
        };
        const auto play = [&names](quint32 seed) {
            Played played;
            TableGame game(
                names, {1500, 1500, 1500, 1500}, robotsOnly(seed, 3),
                [&played](const QString& l) { played.lines << l; }, [](const QString&) {});
            game.start();
            playOut(game);
            played.over = game.isOver();
            played.games = game.games();
            return played;
        };
        const Played first = play(11);
        QVERIFY(first.over);
        const QStringList& lines = first.lines;

        std::array<int, 4> roundsWon{};
        int deals = 0;
        int remarks = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const QString before = lines.value(i - 1);
            if (line.startsWith(u"indicatie deal "_s)) {
                ++deals;
                QCOMPARE(before, standin::tablechat::dealLine(deals, names[size_t((deals - 1) % 4)]));
            } else if (lines.value(i + 1).startsWith(u"indicatie deal "_s)) {
                continue; // the deal's announcement, checked with the deal
            } else if (line.startsWith(u"chat Dealer:"_s)) {
                const auto seat = size_t(std::find_if(names.begin(), names.end(),
                                                      [&](const QString& n) {
                                                          return standin::tablechat::roundResultLines(
                                                                     n, TableGame::WIN_POINTS) ==
                                                                 QStringList{line, lines.value(i + 1)};
                                                      }) -
                                         names.begin());
                QVERIFY2(seat < 4, qPrintable(line + u" / "_s + lines.value(i + 1)));
                ++roundsWon[seat];
                // The round's last move, or the remark after it, came just before.
                QVERIFY2(before.startsWith(u"mutare "_s) || before.startsWith(u"chat robot"_s),
                         qPrintable(before));
                const QString after = lines.value(i + 2);
                QVERIFY2(after == standin::TableLineWriter::roundEnd() || after.startsWith(u"castiga "_s),
                         qPrintable(after));
                ++i;
            } else if (line.startsWith(u"chat "_s)) {
                ++remarks;
                const QString robot = line.mid(5).section(u':', 0, 0);
                QVERIFY2(std::find(names.begin(), names.end(), robot) != names.end(), qPrintable(line));
                QVERIFY2(before.startsWith(u"mutare "_s + robot + u' '),
                         qPrintable(before + u" / "_s + line));
            }
        }
        QCOMPARE(deals, 3);
        QCOMPARE(roundsWon, first.games);
        // Now and then: some moves, far from all of them.
        const auto moves = lines.filter(QRegularExpression(u"^mutare "_s)).size();
        QVERIFY2(remarks > 0 && remarks < moves / 2, qPrintable(u"%1 of %2"_s.arg(remarks).arg(moves)));
        QCOMPARE(play(11).lines, lines);
        QVERIFY(play(12).lines.filter(u"chat robot"_s) != lines.filter(u"chat robot"_s));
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
