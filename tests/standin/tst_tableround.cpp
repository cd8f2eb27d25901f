// The stand-in's round: the deal's counts, the judge of the user's move as a table of cases, the
// relayed form, the robots' turns and the wall's refill.
#include "standin/MoveJudge.h"
#include "standin/TableRound.h"
#include "support/Warnings.h"

#include <QtTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using standin::MoveJudge;
using standin::RoundSetup;
using standin::TableRound;

namespace {

// Splits at spaces and drops empty pieces, so an empty text gives an empty list, which the data
// rows use to leave a rack or the wall unfixed.
std::vector<int> codes(const QString& text) {
    std::vector<int> out;
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
        out.push_back(w.toInt());
    return out;
}

// The wall, the racks and the indicator hold every tile of one deck, once.
bool isOneDeck(const TableRound& round) {
    // Both lists are sorted and compared whole, so a doubled or lost tile shows as well as a wrong
    // one. The strip is not counted, so this holds for a fresh deal and stops holding at the first
    // discard.
    std::vector<int> all = round.wall();
    for (int seat = 0; seat < 4; ++seat)
        all.insert(all.end(), round.rack(seat).begin(), round.rack(seat).end());
    all.push_back(round.indicator());
    std::vector<int> deck = TableRound::fullDeck();
    std::sort(all.begin(), all.end());
    std::sort(deck.begin(), deck.end());
    return all == deck;
}

// A round that keeps its lines and faults, unpaced, without the doubles.
struct KeptRound {
    // The callbacks keep this, so the object must stay where it was built; moved elsewhere, they
    // would still write to the old lists.
    explicit KeptRound(RoundSetup setup)
        : round(
              {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, unpaced(std::move(setup)),
              [this](const QString& l) { lines << l; }, [this](const QString& w) { faults << w; }) {}
    // Overrides the three fields whatever the test set, and leaves the rest of its setup alone.
    // Static, as it runs while the members are still being built.
    static RoundSetup unpaced(RoundSetup setup) {
        setup.robotPaceMs = 0;
        setup.dealPauseMs = 0;
        setup.doubles = false;
        return setup;
    }
    // Both lists stand before the round: members are built in this order and destroyed in reverse,
    // so the callbacks have lists to write to for the whole life of the round.
    QStringList lines;
    QStringList faults;
    TableRound round;
};

} // namespace

// Qt Test runs each private slot as a test; one with a _data partner runs once for each row of it.
class TestTableRound : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // In a move, each 57 before 62 starts a formation, 62 57 the rack left afterwards and 59 57
    // the strip; the number after 66 is the tile taken from the strip, or 0 for none. A minus
    // marks a tile laid from the rack in this move. A black tile's code is four times its number:
    // 20 is 5, 48 is 12.
    void judge_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("melded");
        QTest::addColumn<bool>("holds");
        // Before: the table holds 5 6 7 black; my rack 40 44 48 20 21 22 23; the strip 9 then 13
        // (takeable); the wall's announced tile 30.
        QTest::newRow("draw and discard")
            << u"58 63 57 20 24 28 62 57 40 44 48 20 21 22 23 59 57 9 13 30 66 0"_s << false << true;
        // 13 goes from the end of the strip to the rack and 23 takes its place: seven tiles in the
        // rack and two in the strip, as before, and 66 names the 13.
        QTest::newRow("take the last discard")
            << u"58 63 57 20 24 28 62 57 40 44 48 20 21 22 13 59 57 9 23 66 13"_s << false << true;
        QTest::newRow("take with the wrong value")
            << u"58 63 57 20 24 28 62 57 40 44 48 21 22 23 59 57 9 13 66 9"_s << false << false;
        QTest::newRow("a tile appears")
            << u"58 63 57 20 24 28 62 57 40 44 48 52 21 22 23 59 57 9 13 30 66 0"_s << false << false;
        QTest::newRow("two discards")
            << u"58 63 57 20 24 28 62 57 40 44 21 22 23 59 57 9 13 48 30 66 0"_s << false << false;
        // A first meld of the run 10 11 12 black (30 points): under 45.
        QTest::newRow("first meld too small")
            << u"58 63 57 20 24 28 57 -40 -44 -48 62 57 21 22 23 59 57 9 13 30 66 0"_s << false << false;
        // 40 44 48 go down from the rack, 20 21 22 23 stay, and the drawn 30 goes straight to the
        // strip.
        QTest::newRow("after the first meld")
            << u"58 63 57 20 24 28 57 -40 -44 -48 62 57 20 21 22 23 59 57 9 13 30 66 0"_s << true << true;
        QTest::newRow("a set of two")
            << u"58 63 57 20 24 28 57 -21 -22 62 57 40 44 48 23 59 57 9 13 30 66 0"_s << true << false;
        QTest::newRow("not a move") << u"58 63 57 x"_s << true << false;
        // The text ends inside the strip, with no 66 and number after it.
        QTest::newRow("no value") << u"58 63 57 20 24 28 62 57 40 59 57 9"_s << true << false;
    }
    void judge() {
        QFETCH(QString, move);
        QFETCH(bool, melded);
        QFETCH(bool, holds);
        MoveJudge::Before before;
        before.table = {{20, 24, 28}};
        before.rack = {40, 44, 48, 20, 21, 22, 23};
        // The table's 5 6 7 black is 20 24 28; the rack's 20 is the other 5 black.
        before.strip = {9, 13};
        before.drawn = 30;
        before.firstMeldDone = melded;
        const auto parsed = MoveJudge::parse(move);
        // judge() gives the reason for a refusal and an empty text for a move that holds. A text
        // that parse() turns down gets a reason here, so it counts as not holding too.
        const QString why = parsed ? MoveJudge::judge(before, *parsed) : u"unreadable"_s;
        QVERIFY2(why.isEmpty() == holds, qPrintable(why));
    }

    void relayedForm() {
        const auto move = MoveJudge::parse(u"58 63 57 -40 -44 -48 62 57 21 22 59 57 9 30 66 300"_s);
        QVERIFY(move);
        // The relayed text loses the minus signs and the whole rack part, 62 57 21 22, keeps the
        // strip and the 66 pair, and ends with 64 and the two numbers passed in.
        QCOMPARE(MoveJudge::relayed(*move, 120, 2), u"58 63 57 40 44 48 59 57 9 30 66 300 64 120 2"_s);
    }

    void dealAndRobots() {
        RoundSetup setup;
        setup.seed = 7;
        setup.robotPaceMs = 0;
        setup.dealPauseMs = 0;
        setup.doubles = false;
        QStringList lines;
        QStringList faults;
        TableRound round(
            {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, setup,
            [&lines](const QString& l) { lines << l; }, [&faults](const QString& w) { faults << w; });
        // The deal is done when start() returns, but the robots' turns need the event loop. The
        // checks up to QTRY_VERIFY therefore see the untouched deal.
        round.start(0);
        // 49 in the wall, 4 x 14 = 56 in the racks and the indicator make the deck's 106 tiles.
        QCOMPARE(round.wall().size(), size_t(49));
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(round.rack(seat).size(), size_t(14));
        QVERIFY(lines.first().startsWith(u"indicatie deal %1 "_s.arg(round.indicator())));
        // Two words, the indicator and my 14 tiles: 17 pieces.
        QCOMPARE(lines.first().split(u' ').size(), 2 + 1 + 14);
        QVERIFY(isOneDeck(round));
        // Three robots draw and discard, then my turn is announced.
        QTRY_VERIFY(lines.contains(u"eLaMutare player1"_s));
        const int mine = int(lines.indexOf(u"eLaMutare player1"_s));
        QCOMPARE(lines.at(mine - 1), u"indicatie deal %1"_s.arg(round.wall().front()));
        QCOMPARE(lines.filter(u"mutare robot"_s).size(), 3);
        // Nothing is melded yet, so 59 follows 63 directly, with no 57 formation between them.
        QVERIFY(lines.filter(u"mutare robot1 58 63 59 57 "_s).size() == 1);
        QCOMPARE(round.strip().size(), size_t(3));
        // Three draws take the wall from 49 to 46, and each robot's discard adds one tile to the
        // strip.
        QCOMPARE(round.wall().size(), size_t(46));
        // A refused move is a client fault.
        round.userMove(u"58 63 62 57 4 59 57 66 0"_s);
        // The move claims a rack of a lone 4 and an empty strip, which cannot follow from 14 tiles
        // and three discards. The fault is there as soon as userMove() returns.
        QCOMPARE(faults.size(), 1);
    }

    // A move while another seat plays (a second move for a turn already over) ends the round.
    void aMoveOutOfTurnIsAFault() {
        RoundSetup setup;
        setup.robotPaceMs = 0;
        setup.dealPauseMs = 0;
        setup.doubles = false;
        QStringList lines;
        QStringList faults;
        TableRound round(
            {u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s}, setup,
            [&lines](const QString& l) { lines << l; }, [&faults](const QString& w) { faults << w; });
        round.start(0); // robot1 plays first
        round.userMove(u"58 63 62 57 4 59 57 66 0"_s);
        // The text would not pass the judge either, but the turn is what gets reported, and
        // nothing else.
        QCOMPARE(faults, QStringList{u"a mutare out of turn"_s});
        // Lets the event loop run: with no pace set, robots still playing would reach my turn well
        // within this time.
        QTest::qWait(50);
        QVERIFY(!lines.contains(u"eLaMutare player1"_s));
        QCOMPARE(faults.size(), 1);
    }

    // The robots' fixed racks are dealt as given, a short one filled up from the deck, the wall's order
    // in front of the rest, and the deck stays whole.
    void fixedRacks() {
        RoundSetup setup;
        setup.seed = 5;
        setup.userRack = codes(u"21 21 4 9 14 19 24 29 34 39 44 49 54 55"_s);
        // One joker is fixed here and the other at seat 3. Seat 2 gets no fixed rack, so it is
        // dealt wholly from the deck.
        setup.racks[1] = codes(u"28 32 36 40 44 48 27 31 300 5 10 13 18 20"_s);
        setup.racks[3] = codes(u"300 35 35"_s);
        setup.wallOrder = codes(u"38 11 42"_s);
        KeptRound kept(setup);
        kept.round.start(0);
        QVERIFY(kept.faults.isEmpty());
        // Compared unsorted: a fixed rack keeps the order it was given in.
        QCOMPARE(kept.round.rack(0), setup.userRack);
        QCOMPARE(kept.round.rack(1), setup.racks[1]);
        QCOMPARE(kept.round.rack(2).size(), size_t(14));
        const std::vector<int>& third = kept.round.rack(3);
        QCOMPARE(third.size(), size_t(14));
        QCOMPARE(std::vector<int>(third.begin(), third.begin() + 3), setup.racks[3]);
        // The fixed tiles are 14 + 14 + 3 + 3 = 34. Of the 72 left, 14 go to seat 2, 11 fill up
        // seat 3, one is the indicator and 46 follow the fixed three in the wall.
        QCOMPARE(kept.round.wall().size(), size_t(49));
        QCOMPARE(std::vector<int>(kept.round.wall().begin(), kept.round.wall().begin() + 3), setup.wallOrder);
        QVERIFY(isOneDeck(kept.round));
        // Both jokers and both 35s are fixed: the deck dealt none of them elsewhere.
        for (int seat : {0, 2})
            QCOMPARE(std::count_if(kept.round.rack(seat).begin(), kept.round.rack(seat).end(),
                                   [](int c) { return c == 300 || c == 35; }),
                     0);
        QVERIFY(std::none_of(kept.round.wall().begin(), kept.round.wall().end(),
                             [](int c) { return c == 300 || c == 35; }));
    }

    void aBadFixedDealIsRefused_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("seat");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("wall");
        QTest::addColumn<QString>("why");
        // Counts run over the racks and the wall together: one 4 in each of the three places,
        // where the deck has two.
        QTest::newRow("a tile three times") << u"4 5"_s << 2 << u"4"_s << u"4"_s << u"name 4 more often"_s;
        QTest::newRow("a third joker")
            << u"300"_s << 1 << u"300 300"_s << QString() << u"name 300 more often"_s;
        // The deck has no 56, so naming it once is already too often.
        QTest::newRow("no tile of the deck")
            << QString() << 3 << u"56"_s << QString() << u"name 56 more often"_s;
        // The 15 codes all differ, so only the length can be at fault.
        QTest::newRow("a rack of 15")
            << QString() << 2 << u"4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"_s << QString() << u"over 14"_s;
        // Fifty 4s are also more than the deck has; the expected reason shows that the length is
        // checked first.
        QTest::newRow("a wall of 50") << QString() << 2 << QString() << u"4 "_s.repeated(50) << u"over 49"_s;
        // userRack and racks[0] both stand for seat 0, so just one of them may be filled.
        QTest::newRow("two racks at the user's seat")
            << u"4"_s << 0 << u"5"_s << QString() << u"two fixed racks"_s;
    }
    // A setup that cannot come out of one deck deals nothing and is the round's fault.
    void aBadFixedDealIsRefused() {
        QFETCH(QString, user);
        QFETCH(int, seat);
        QFETCH(QString, fixed);
        QFETCH(QString, wall);
        QFETCH(QString, why);
        RoundSetup setup;
        setup.userRack = codes(user);
        setup.racks[size_t(seat)] = codes(fixed);
        setup.wallOrder = codes(wall);
        KeptRound kept(setup);
        kept.round.start(0);
        // The refusal comes through the fault callback, once. No line goes out and the wall stays
        // empty, so no part of the deal is left behind.
        QCOMPARE(kept.faults.size(), 1);
        QVERIFY2(kept.faults.first().contains(why), qPrintable(kept.faults.first()));
        QVERIFY(kept.lines.isEmpty());
        QVERIFY(kept.round.isOver());
        QVERIFY(kept.round.wall().empty());
    }

    // Every tile fixed: the one left over becomes the indicator, when it is a plain tile.
    void aWholeDeckFixed_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("deals");
        QTest::newRow("a plain tile left") << 55 << true;
        QTest::newRow("a joker left") << 300 << false;
    }
    void aWholeDeckFixed() {
        QFETCH(int, left);
        QFETCH(bool, deals);
        std::vector<int> deck = TableRound::fullDeck();
        // Takes out one copy only. The tile must be in the deck, as erasing at end() is undefined.
        deck.erase(std::find(deck.begin(), deck.end(), left));
        RoundSetup setup;
        // Seat 0 gets tiles 0 to 13 and seat 3 tiles 42 to 55. userRack stays empty, since
        // racks[0] already fixes the user's seat.
        for (size_t seat = 0; seat < 4; ++seat)
            setup.racks[seat].assign(deck.begin() + long(seat * 14), deck.begin() + long(seat * 14 + 14));
        // The deck has 105 tiles without the one left out, so 49 remain after the racks' 56.
        setup.wallOrder.assign(deck.begin() + 56, deck.end());
        QCOMPARE(setup.wallOrder.size(), size_t(49));
        KeptRound kept(setup);
        kept.round.start(0);
        // The leftover has to be the indicator, and a joker cannot be: that deal ends in a fault.
        QCOMPARE(kept.faults.isEmpty(), deals);
        if (!deals)
            return;
        QCOMPARE(kept.round.indicator(), left);
        QCOMPARE(kept.round.wall(), setup.wallOrder);
        QVERIFY(isOneDeck(kept.round));
    }

    void dealFile() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("40 44 48 52 53 54 55 4 9 14 19 24 29 300\n30 31\n");
        // Closing writes out the buffered text before the file is read by name. The file itself
        // stays until the QTemporaryFile goes.
        file.close();
        RoundSetup setup;
        QString error;
        QVERIFY2(setup.readDealFile(file.fileName(), &error), qPrintable(error));
        QCOMPARE(setup.userRack.size(), size_t(14));
        QCOMPARE(setup.wallOrder, (std::vector<int>{30, 31}));
        // Three jokers are not one deck.
        QFile bad(file.fileName());
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 14 tiles again, so the length is right and the third joker is what is refused.
        bad.write("300 300 300 4 5 6 7 8 9 10 11 12 13 14\n");
        bad.close();
        QVERIFY(!setup.readDealFile(file.fileName(), &error));
    }
};

// Supplies main() and the application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestTableRound)
#include "tst_tableround.moc"
