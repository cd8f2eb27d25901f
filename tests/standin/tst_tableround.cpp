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

class TestTableRound : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void judge_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("melded");
        QTest::addColumn<bool>("holds");
        // Before: the table holds 5 6 7 black; my rack 40 44 48 20 21 22 23; the strip 9 then 13
        // (takeable); the wall's announced tile 30.
        QTest::newRow("draw and discard")
            << u"58 63 57 20 24 28 62 57 40 44 48 20 21 22 23 59 57 9 13 30 66 0"_s << false << true;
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
        QTest::newRow("after the first meld")
            << u"58 63 57 20 24 28 57 -40 -44 -48 62 57 20 21 22 23 59 57 9 13 30 66 0"_s << true << true;
        QTest::newRow("a set of two")
            << u"58 63 57 20 24 28 57 -21 -22 62 57 40 44 48 23 59 57 9 13 30 66 0"_s << true << false;
        QTest::newRow("not a move") << u"58 63 57 x"_s << true << false;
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
        const QString why = parsed ? MoveJudge::judge(before, *parsed) : u"unreadable"_s;
        QVERIFY2(why.isEmpty() == holds, qPrintable(why));
    }

    void relayedForm() {
        const auto move = MoveJudge::parse(u"58 63 57 -40 -44 -48 62 57 21 22 59 57 9 30 66 300"_s);
        QVERIFY(move);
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
        round.start(0);
        QCOMPARE(round.wall().size(), size_t(49));
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(round.rack(seat).size(), size_t(14));
        QVERIFY(lines.first().startsWith(u"indicatie deal %1 "_s.arg(round.indicator())));
        QCOMPARE(lines.first().split(u' ').size(), 2 + 1 + 14);
        // Every tile of one deck, once.
        std::vector<int> all = round.wall();
        for (int seat = 0; seat < 4; ++seat)
            all.insert(all.end(), round.rack(seat).begin(), round.rack(seat).end());
        all.push_back(round.indicator());
        std::vector<int> deck = TableRound::fullDeck();
        std::sort(all.begin(), all.end());
        std::sort(deck.begin(), deck.end());
        QCOMPARE(all, deck);
        // Three robots draw and discard, then my turn is announced.
        QTRY_VERIFY(lines.contains(u"eLaMutare player1"_s));
        const int mine = int(lines.indexOf(u"eLaMutare player1"_s));
        QCOMPARE(lines.at(mine - 1), u"indicatie deal %1"_s.arg(round.wall().front()));
        QCOMPARE(lines.filter(u"mutare robot"_s).size(), 3);
        QVERIFY(lines.filter(u"mutare robot1 58 63 59 57 "_s).size() == 1);
        QCOMPARE(round.strip().size(), size_t(3));
        QCOMPARE(round.wall().size(), size_t(46));
        // A refused move is a client fault.
        round.userMove(u"58 63 62 57 4 59 57 66 0"_s);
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
        QCOMPARE(faults, QStringList{u"a mutare out of turn"_s});
        QTest::qWait(50);
        QVERIFY(!lines.contains(u"eLaMutare player1"_s));
        QCOMPARE(faults.size(), 1);
    }

    void dealFile() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("40 44 48 52 53 54 55 4 9 14 19 24 29 300\n30 31\n");
        file.close();
        RoundSetup setup;
        QString error;
        QVERIFY2(setup.readDealFile(file.fileName(), &error), qPrintable(error));
        QCOMPARE(setup.userRack.size(), size_t(14));
        QCOMPARE(setup.wallOrder, (std::vector<int>{30, 31}));
        // Three jokers are not one deck.
        QFile bad(file.fileName());
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("300 300 300 4 5 6 7 8 9 10 11 12 13 14\n");
        bad.close();
        QVERIFY(!setup.readDealFile(file.fileName(), &error));
    }
};

QTEST_MAIN(TestTableRound)
#include "tst_tableround.moc"
