// The stand-in's robots and the round around them: every robot move holds by the judge of the user's
// moves, the doubles phase's lines and counts, and the resume document a returning user receives.
#include "protocol/rummy/ResumeDocument.h"
#include "standin/MoveJudge.h"
#include "standin/ResumeWriter.h"
#include "standin/RobotPlayer.h"
#include "standin/TableRound.h"
#include "support/Warnings.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using standin::MoveJudge;
using standin::RobotPlayer;
using standin::RoundSetup;
using standin::TableRound;
using Codes = std::vector<int>;

namespace {

// Splits on spaces and drops empty parts, so an empty text is an empty rack or strip and not one
// zero code. A word that is no number would come out as 0, hence the test data must hold numbers
// only.
Codes codes(const QString& text) {
    Codes out;
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
        out.push_back(w.toInt());
    return out;
}

// Formations are parted by `|`, their tiles by spaces: "20 24 28|40 44 48" gives two runs of
// three. An empty text gives a table with no formation at all, which is the state before the first
// meld.
std::vector<Codes> formations(const QString& text) {
    std::vector<Codes> out;
    for (const QString& f : text.split(u'|', Qt::SkipEmptyParts))
        out.push_back(codes(f));
    return out;
}

QString text(const Codes& c) {
    QStringList words;
    for (int x : c)
        words << QString::number(x);
    return words.join(u' ');
}

// The inverse of `formations`. Comparing tables as text makes the order count, both of the
// formations and of the tiles within each.
QString tableText(const std::vector<Codes>& table) {
    QStringList out;
    for (const Codes& f : table)
        out << text(f);
    return out.join(u'|');
}

// The robot's move as the user's would be written: tiles laid from the rack negated.
MoveJudge::Move asUserMove(const RobotPlayer::Turn& turn, const Codes& strip) {
    MoveJudge::Move move;
    // A copy that is used up as its tiles are met on the table, so a code laid once is negated
    // once even when the table shows it twice.
    Codes laid = turn.laid;
    for (const Codes& f : turn.table) {
        Codes written;
        for (int c : f) {
            const auto it = std::find(laid.begin(), laid.end(), c);
            if (it != laid.end()) {
                laid.erase(it);
                written.push_back(-c);
            } else {
                written.push_back(c);
            }
        }
        move.table.push_back(written);
    }
    move.rack = turn.rack;
    move.strip = strip;
    // The strip as it lies after the move: the robot's discard goes to the end.
    move.strip.push_back(turn.discard);
    move.drawValue = turn.drawValue;
    // A taken discard is now the last but one, behind the new discard. With the strip "53 32", 32
    // taken and 9 thrown, "53 32 9" becomes "53 9". Taking needs a strip that held a tile, or
    // there would be nothing to erase here.
    if (turn.drawValue)
        move.strip.erase(move.strip.end() - 2);
    return move;
}

// A round with no pauses, from the seed and my rack.
RoundSetup unpaced(quint32 seed, const QString& rack) {
    // Zero pauses still leave the robots' moves to the event loop, so the tests wait for lines
    // with the QTRY macros. The fields not set here keep their defaults.
    RoundSetup setup;
    setup.seed = seed;
    setup.robotPaceMs = 0;
    setup.dealPauseMs = 0;
    setup.userRack = codes(rack);
    return setup;
}

// A round of mine and three robots that keeps every line it sends and every fault it finds.
struct RecordedRound {
    // The callbacks hold `this`, so the struct must stay where it was built and must not be copied
    // or moved.
    explicit RecordedRound(const RoundSetup& setup)
        : round(
              {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, setup,
              [this](const QString& l) { lines << l; }, [this](const QString& w) { faults << w; }) {}
    // Declared before `round`, since members are built in order and destroyed in reverse: both
    // lists are there for as long as the round can call back into them.
    QStringList lines;
    QStringList faults;
    TableRound round;
};

} // namespace

// Checks the robots twice over: single turns on small made-up tables with a known outcome, then
// whole rounds followed through the lines they send. The other tests play the user's seat, feeding
// `userMove` and looking at the lines and the round's state.
class TestRobots : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Tile codes are number * 4 + colour, and a joker on the table is the code it stands for times
    // 100: 2400 is a joker as 24, the 6 black. In the rack it is a plain 300. A `drawValue` of 0
    // means the robot drew from the wall.
    void robotTurns_data() {
        QTest::addColumn<QString>("rack");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("wallTile");
        QTest::addColumn<bool>("melded");
        QTest::addColumn<QString>("tableAfter");
        QTest::addColumn<int>("drawValue");
        // 9 to 13 black (45 points) and loose tiles.
        QTest::newRow("a first meld of a run and 45 points") << "36 40 44 48 52 9 14 19"
                                                             << ""
                                                             << "53" << 23 << false << "36 40 44 48 52" << 0;
        // 1, 2 and 3 black make a proper run, but not one worth enough to open with, so the table
        // stays empty.
        QTest::newRow("a run under 45 waits") << "4 8 12 9 14 19"
                                              << ""
                                              << "53" << 23 << false << "" << 0;
        // 32 is the 8 black, which follows the 5, 6 and 7 (20 24 28). It is taken from the strip's
        // end, so the wall's 23 stays where it is.
        QTest::newRow("the last discard taken onto a run") << "9 14 19 25"
                                                           << "20 24 28"
                                                           << "53 32" << 23 << true << "20 24 28 32" << 32;
        // 20 21 22 are the 5 in three colours; the rack's 23 is the fourth.
        QTest::newRow("a set filled up") << "9 14 23 27"
                                         << "20 21 22"
                                         << "53" << 44 << true << "20 21 22 23" << 0;
        // The rack's 24 takes the place of 2400, and the freed joker goes to the end of 10, 11, 12
        // black as the 13, written 5200.
        QTest::newRow("a table joker freed and moved to another run")
            << "24 9 14"
            << "20 2400 28|40 44 48"
            << "53" << 31 << true << "20 24 28|40 44 48 5200" << 0;
        // A joker of the rack with 6 and 7 blue (27 31) stands for 8 blue; with 12 and 13 of colour 1 (49
        // 53), for the 11 below them.
        QTest::newRow("a rack joker laid with two neighbours")
            << "27 31 300 5 13"
            << "20 24 28"
            << "53" << 50 << true << "20 24 28|27 31 3500" << 0;
        // Nothing follows a 13, so the joker has to go in front: 11 * 4 + 1 is 45, written 4500.
        QTest::newRow("a rack joker below a 13") << "49 53 9 300 18"
                                                 << "20 24 28"
                                                 << "53" << 50 << true << "20 24 28|4500 49 53" << 0;
        // The same rack and wall tile as in the row of two neighbours, but with no first meld done
        // the joker stays in the rack.
        QTest::newRow("a rack joker waits for the first meld") << "27 31 300 5 13"
                                                               << ""
                                                               << "53" << 50 << false << "" << 0;
        // With the drawn 28 the two tiles would make 5, 6, 7 black, leaving none to throw.
        QTest::newRow("a tile always stays for the discard") << "20 24"
                                                             << ""
                                                             << "53" << 28 << false << "" << 0;
    }
    void robotTurns() {
        QFETCH(QString, rack);
        QFETCH(QString, table);
        QFETCH(QString, strip);
        QFETCH(int, wallTile);
        QFETCH(bool, melded);
        QFETCH(QString, tableAfter);
        QFETCH(int, drawValue);
        const std::vector<Codes> before = formations(table);
        // The robot gets an owner entry for each formation on the table, so the two lists have the
        // same length.
        const RobotPlayer::Turn turn = RobotPlayer::play(
            codes(rack), before, std::vector<int>(before.size(), 1), codes(strip), wallTile, melded, 2, true);
        QCOMPARE(tableText(turn.table), tableAfter);
        QCOMPARE(turn.drawValue, drawValue);
        // The judge starts from the same state the robot saw. The table alone would not show a
        // tile lost from the rack or a wrong discard; judging the whole move covers the rack and
        // the strip too.
        MoveJudge::Before judged;
        judged.table = before;
        judged.rack = codes(rack);
        judged.strip = codes(strip);
        judged.drawn = wallTile;
        judged.firstMeldDone = melded;
        // An empty answer means the move holds; otherwise it is the reason, shown when the test
        // fails.
        const QString why = MoveJudge::judge(judged, asUserMove(turn, codes(strip)));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Whole rounds of four robots: each move, as its relayed line tells it, holds by the judge of the
    // user's moves against the truth at the start of the turn.
    void everyRobotMoveHolds() {
        int melds = 0;
        int takes = 0;
        int jokers = 0;
        int refills = 0;
        for (quint32 seed = 1; seed <= 4; ++seed) {
            RoundSetup setup;
            setup.seed = seed;
            setup.robotPaceMs = 0;
            setup.dealPauseMs = 0;
            // With no doubles phase the relayed moves are all turns, which is what the parsing
            // below expects.
            setup.doubles = false;
            setup.robotsLayJokers = true;
            QStringList faults;
            int moves = 0;
            // Set once the round is built and before it starts; the callback reads it only at a
            // robot's turn or move.
            TableRound* round = nullptr;
            int seat = -1;
            MoveJudge::Before before;
            const auto onLine = [&](const QString& l) {
                // A robot's turn is announced before it plays, the last moment at which the round
                // still holds the state to judge against. By the time the move is relayed, the
                // table, rack and strip have changed.
                if (l.startsWith(u"eLaMutare robot"_s)) {
                    seat = l.right(1).toInt();
                    before.table = round->table();
                    before.rack = round->rack(seat);
                    before.strip = round->strip();
                    // 0 stands for an empty wall; `front()` on one would be undefined.
                    before.drawn = round->wall().empty() ? 0 : round->wall().front();
                    before.firstMeldDone = round->melded(seat);
                    return;
                }
                if (!l.startsWith(u"mutare "_s) || seat < 0)
                    return;
                ++moves;
                // Drops the first two words, `mutare` and the name, then cuts at the word 64,
                // leaving the move itself for the judge's parser.
                QString body = l.section(u' ', 2);
                body = body.left(body.indexOf(u" 64 "_s));
                auto move = MoveJudge::parse(body);
                if (!move) {
                    faults << u"unreadable: "_s + l;
                    return;
                }
                // Tiles the table did not hold before were laid from the rack.
                Codes old;
                // A pool of the old table's tiles, each taken out as it is met again, so a second
                // copy of a code counts as laid. A table joker that now stands for another tile
                // has a new code and is negated too: 2400 moved to 5200 becomes -5200.
                for (const Codes& f : before.table)
                    old.insert(old.end(), f.begin(), f.end());
                for (Codes& f : move->table) {
                    for (int& c : f) {
                        const auto it = std::find(old.begin(), old.end(), c);
                        if (it != old.end())
                            old.erase(it);
                        else
                            c = -c;
                    }
                }
                // The rack after the move comes from the round, not from the line.
                move->rack = round->rack(seat);
                if (move->table.size() > before.table.size())
                    ++melds;
                if (move->drawValue)
                    ++takes;
                // The lowest tile is 4, so a joker in a formation is at least 400 and, once
                // negated, at most -400. Plain tiles stay far above that.
                if (std::any_of(move->table.begin(), move->table.end(), [](const Codes& f) {
                        return std::any_of(f.begin(), f.end(), [](int c) { return c <= -400; });
                    }))
                    ++jokers;
                // A refill leaves one tile of the strip in the round, while the relayed line still
                // shows the strip as it was before.
                if (round->strip().size() == 1 && move->strip.size() > 1)
                    ++refills;
                // Such a move is counted but not judged. `seat` stays set, and the next
                // announcement overwrites it.
                if (before.drawn == 0 && !move->drawValue)
                    return; // an empty wall gives nothing to draw
                const QString why = MoveJudge::judge(before, *move);
                if (!why.isEmpty())
                    faults << why + u": "_s + l;
                // One announcement, one judged move: a move with no new announcement is passed
                // over.
                seat = -1;
            };
            TableRound r({u"robot0"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, setup, onLine,
                         [&faults](const QString& w) { faults << w; });
            round = &r;
            // Seat 0 is otherwise the user's, and the round would wait there for a move. It has to
            // be handed over before the start.
            r.robotTakesSeat(u"robot0"_s);
            r.start(0);
            // 64 moves are 16 for each seat. A fault ends the wait early, so a failure shows at
            // once and not after the full timeout.
            QTRY_VERIFY_WITH_TIMEOUT(moves >= 64 || r.isOver() || !faults.isEmpty(), 20000);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
        }
        // The seeds show every kind of move.
        QVERIFY(melds > 0);
        // The counts run over all four seeds; a single seed need not show each kind.
        QVERIFY(takes > 0);
        QVERIFY(refills > 0);
        QVERIFY(jokers > 0);
    }

    void theDoublesPhase() {
        // Pairs in my rack: 21 and 30.
        const RoundSetup setup = unpaced(3, u"21 21 30 30 4 8 12 16 20 24 28 32 36 40"_s);
        QStringList lines;
        // The callback needs the round, which does not exist yet while its constructor is being
        // given the callback; set before `start`.
        TableRound* r = nullptr;
        size_t wallAtExchange = 0;
        int underTheWall = 0;
        TableRound round(
            {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, setup,
            [&](const QString& l) {
                lines << l;
                if (l.startsWith(u"indicatie exchangeDoubles"_s)) {
                    // Read while the exchange line is being sent, since the robot's turn that
                    // follows may draw and change the wall.
                    wallAtExchange = r->wall().size();
                    underTheWall = r->wall().back();
                }
            },
            [](const QString&) {});
        r = &round;
        round.start(0);
        QTRY_VERIFY(lines.contains(u"eLaMutare player1"_s));
        QCOMPARE(lines.at(1), u"indicatie changeDoubles"_s);
        QCOMPARE(lines.at(2), u"eLaMutare robot1"_s);
        // The filter would match `exchangeDoubles` as well, so this count holds only while the
        // exchange has not been sent.
        QCOMPARE(lines.filter(u"changeDoubles"_s).size(), 4); // the phase and three robots' choices
        QVERIFY(round.doublesOpen());
        // While the phase is open no next tile is told.
        QCOMPARE(round.nextWallTile(), 0);
        const size_t wall = round.wall().size();
        // The choice is relayed within the call; the exchange follows later, from the event loop.
        round.userMove(u"changeDoubles 21"_s);
        QCOMPARE(lines.last(), u"mutare player1 changeDoubles 21"_s);
        QTRY_VERIFY(lines.filter(u"indicatie exchangeDoubles"_s).size() == 1);
        const QString exchange = lines.filter(u"indicatie exchangeDoubles"_s).first();
        // Two words and one tile: one double given, one tile back.
        QCOMPARE(exchange.split(u' ').size(), 3);
        QCOMPARE(wallAtExchange, wall);
        QCOMPARE(underTheWall, 21);
        QCOMPARE(round.rack(0).size(), size_t(14));
        QVERIFY(!round.doublesOpen());
        // Then the first turn, announced.
        const qsizetype at = lines.indexOf(exchange);
        QCOMPARE(lines.at(at + 1), u"eLaMutare robot1"_s);
    }

    // My doubles choice as the round reads it: pairs of my rack, each once, or nothing; a code that is not a
    // pair of my rack is the client's fault, and the round goes no further.
    void myDoublesChoice_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("relayed"); // empty: refused
        // My rack holds 21 twice, 30 twice, 4 once and both jokers.
        QTest::newRow("one pair") << u"changeDoubles 21"_s << u"mutare player1 changeDoubles 21"_s;
        QTest::newRow("both pairs") << u"changeDoubles 30 21"_s << u"mutare player1 changeDoubles 30 21"_s;
        QTest::newRow("none") << u"changeDoubles"_s << u"mutare player1 changeDoubles"_s;
        // One bad code refuses the whole choice, the good 21 with it.
        QTest::newRow("a tile held once") << u"changeDoubles 21 4"_s << QString();
        QTest::newRow("a tile not held") << u"changeDoubles 8"_s << QString();
        // The rack holds two jokers, yet they do not count as a pair.
        QTest::newRow("the jokers") << u"changeDoubles 300"_s << QString();
        // A pair is named by one code; the second 21 is a repeat, not the other tile.
        QTest::newRow("a pair named twice") << u"changeDoubles 21 21"_s << QString();
        QTest::newRow("not a number") << u"changeDoubles 2x"_s << QString();
    }
    void myDoublesChoice() {
        QFETCH(QString, choice);
        QFETCH(QString, relayed);
        RecordedRound played(unpaced(3, u"21 21 30 30 4 300 12 16 20 24 28 32 36 300"_s));
        const QStringList& lines = played.lines;
        const QStringList& faults = played.faults;
        TableRound& round = played.round;
        round.start(0);
        QTRY_VERIFY(lines.contains(u"eLaMutare player1"_s));
        round.userMove(choice);
        if (relayed.isEmpty()) {
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults.first().startsWith(u"a doubles choice"_s), qPrintable(faults.first()));
            // A refused choice ends the round and is not relayed, so the last line is still my
            // turn's announcement.
            QVERIFY(round.isOver());
            QCOMPARE(lines.last(), u"eLaMutare player1"_s);
            // Time for the event loop to send an exchange, if one were still on its way; without
            // the wait its absence would prove little.
            QTest::qWait(150);
            QVERIFY(lines.filter(u"exchangeDoubles"_s).isEmpty());
        } else {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
            QCOMPARE(lines.last(), relayed);
            // The exchange line comes for an empty choice as well, and once only.
            QTRY_COMPARE(lines.filter(u"indicatie exchangeDoubles"_s).size(), 1);
        }
    }

    void resumeOfAReturningUser() {
        RoundSetup setup;
        setup.seed = 5;
        setup.robotPaceMs = 0;
        setup.dealPauseMs = 0;
        // With no doubles phase the robots play straight away, and the document has turns already
        // played to tell of.
        setup.doubles = false;
        setup.userRack = codes(u"40 44 48 52 4 9 14 19 24 29 34 39 43 300"_s);
        QStringList lines;
        TableRound round(
            {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, setup,
            [&lines](const QString& l) { lines << l; }, [](const QString&) {});
        round.start(0); // the robots first, then my turn
        QTRY_VERIFY(lines.contains(u"eLaMutare player1"_s));
        // Name, seat, score and rounds won. The score of 5 is unlike the robots' 0, so a mixed-up
        // seat would show.
        const std::vector<standin::ResumeWriter::Seat> seats{
            {u"player1"_s, 0, 5, 1}, {u"robot1"_s, 1, 0, 0}, {u"robot2"_s, 2, 0, 0}, {u"robot3"_s, 3, 0, 0}};
        const QString xml = standin::ResumeWriter::write(seats, round, 0);
        protocol::rummy::ResumeDocument doc(xml);
        QVERIFY(doc.isValid());
        QCOMPARE(int(doc.players.size()), 4);
        QCOMPARE(doc.players.at(0).score, u"5"_s);
        QCOMPARE(doc.areas.wall, QString::number(round.wall().size()));
        QCOMPARE(doc.areas.initialTile, QString::number(round.indicator()));
        QCOMPARE(doc.areas.inHands, text(round.rack(0)));
        QVERIFY(!doc.doublesExchangeOpen());
        QCOMPARE(doc.firstMeldDone(), round.melded(0));
        QVERIFY(!xml.contains(u'\n'));
        // The robots' formations by who laid them; mine in area0.
        for (int area = 1; area < 4; ++area) {
            const qsizetype laid = std::count(round.owners().begin(), round.owners().end(), area);
            QCOMPARE(doc.formsOf(area).value_or(QStringList()).size(), laid);
        }
        // The next tile is the wall's front because the doubles phase is off and the wall is not
        // empty after so few turns.
        QCOMPARE(doc.areas.fromWall, QString::number(round.wall().front()));
    }
};

// Makes the `main` with the application object whose event loop the rounds run on. The moc include
// after it is needed because the `Q_OBJECT` class is defined in a source file.
QTEST_MAIN(TestRobots)
#include "tst_robots.moc"
