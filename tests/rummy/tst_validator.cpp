#include "support/TileFixtures.h"
#include "support/Warnings.h"

#include "game/joc/components/Flags.h"
#include "game/joc/components/rummy/Validator.h"

#include <QTest>

using namespace game::joc::components::rummy;
using game::joc::components::Flags;

namespace {

// A board image whose table holds the formations separated by '|' (a leading '-' marks a tile brought
// from the rack this turn; see TilePool::formation).
AreasImagePtr tableImage(TilePool& pool, const QString& table) {
    auto image = std::make_shared<AreasImage>();
    auto area = std::make_shared<AreaImage>();
    for (const auto& part : table.split(u'|', Qt::SkipEmptyParts))
        area->structures_arr.push_back(pool.formation(part));
    image->setArea(BoardArea::TABLE, area);
    image->setArea(BoardArea::HANDS_AREA, std::make_shared<AreaImage>());
    image->setArea(BoardArea::DISCARD_AREA, std::make_shared<AreaImage>());
    return image;
}

// Codes: number * 4 + colour (0 black, 1 red, 2 green, 3 blue); a joker 100 * the code it stands for.
} // namespace

class TestValidator : public QObject {
    Q_OBJECT
private slots:
    void init() {
        testsupport::failOnUnexpectedWarnings();
        Flags::setMyFirstMeldedFlag(false);
        Flags::setFirstTurnFlag(true);
    }

    void firstMeld_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("melded");
        // 10-11-12 blue (30) and 9 black, red, green (15).
        QTest::newRow("45 points") << "22 26 30|-43 -47 -51|-36 -37 -38" << true << -1 << true;
        // 9-10-11 blue (25) and 3 black, red, green (15).
        QTest::newRow("40 points") << "-39 -43 -47|-12 -13 -14" << false << 3 << false;
        // 1-2-3 red (15) and three aces (75).
        QTest::newRow("run and aces") << "-5 -9 -13|-4 -5 -6" << true << -1 << true;
        QTest::newRow("aces alone") << "-4 -5 -6" << false << 2 << false;
        QTest::newRow("only sets") << "-40 -41 -42|-44 -45 -46" << false << 2 << false;
        // 12-13-1 red scores 30 (the final 1 scores 10): with three 3s, 45.
        QTest::newRow("12-13-1") << "-49 -53 -5|-12 -13 -14" << true << -1 << true;
        // 1-2-3 red scores 15: with three 3s, 30.
        QTest::newRow("1-2-3") << "-5 -9 -13|-12 -13 -14" << false << 3 << false;
        // A joker before a 1 (standing for 13 red, 5300) scores 10: J-1-2 (20) and 5..9 black (25).
        QTest::newRow("joker before a 1") << "-5300 -5 -9|-20 -24 -28 -32 -36" << true << -1 << true;
        // A joker in a set scores as its set's number: 10 black, J, 10 green (30) and 3-4-5 red (15).
        QTest::newRow("joker in a set") << "-40 -4100 -42|-13 -17 -21" << true << -1 << true;
        QTest::newRow("rack tile added to an older run") << "21 25 29 -33" << false << 2 << false;
        QTest::newRow("no rack tile on the table") << "21 25 29" << true << -1 << false;
        QTest::newRow("empty table") << "" << true << -1 << false;
        // An older formation of two tiles is refused too.
        QTest::newRow("two tiles") << "21 25|-43 -47 -51|-36 -37 -38" << false << 0 << false;
        QTest::newRow("both jokers in five") << "-900 -13 -17 -2100 -25" << false << 1 << false;
        // 6 tiles, both jokers: J(2r) 3 4 5 J(6r) 7 red = 5*6 = 30: too few points, but the form passes.
        QTest::newRow("both jokers in six") << "-900 -13 -17 -21 -2500 -29" << false << 3 << false;
        QTest::newRow("both jokers in six, 45")
            << "-900 -13 -17 -21 -2500 -29|-40 -41 -42" << true << -1 << true;
    }
    void firstMeld() {
        QFETCH(QString, table);
        TilePool pool;
        const auto result = Validator().valid(*tableImage(pool, table));
        QTEST(result.success, "success");
        QTEST(result.message, "message");
        QTEST(Flags::_myFirstMelded(), "melded");
    }

    void afterTheFirstMeldOnlyTheFormsCount_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("message");
        QTest::newRow("small additions pass") << "21 25 29 -33|-4 -5 -6" << true << -1;
        QTest::newRow("two tiles") << "21 25 29|-4 -5" << false << 0;
        QTest::newRow("both jokers in four, a set") << "40 -4100 42 -4300" << false << 1;
        // Typed a set by its colours (10 black, green, red) although five tiles can be no set.
        QTest::newRow("both jokers in five, a set") << "40 -4100 42 -4300 41" << false << 1;
        QTest::newRow("both jokers in five, a run") << "-900 13 17 2100 25" << false << 1;
        QTest::newRow("both jokers in six") << "-900 13 17 21 -2500 29" << true << -1;
        QTest::newRow("first rule broken is named") << "-900 13 17 2100 25|4 5" << false << 1;
    }
    void afterTheFirstMeldOnlyTheFormsCount() {
        QFETCH(QString, table);
        Flags::setMyFirstMeldedFlag(true);
        TilePool pool;
        const auto result = Validator().valid(*tableImage(pool, table));
        QTEST(result.success, "success");
        QTEST(result.message, "message");
        QVERIFY(Flags::_myFirstMelded());
    }

    void formationsAreTypedOnTheWay() {
        TilePool pool;
        const auto image = tableImage(pool, QStringLiteral("-43 -47 -51|-36 -37 -38|-4 -4100 -6"));
        QVERIFY(Validator().valid(*image).success);
        const auto& f = image->area(BoardArea::TABLE)->structures_arr;
        QCOMPARE(f[0]->type, StructureKind::RUN);
        QCOMPARE(f[1]->type, StructureKind::SET);
        QCOMPARE(f[2]->type, StructureKind::SET);
    }

    void impliedNumbersWrapAroundThirteen() {
        TilePool pool;
        // 12 13 J: the joker after 13 is 1; J 1 2: the joker is 13.
        auto after = pool.formation(QStringLiteral("49 53 500"));
        after->type = StructureKind::RUN;
        QCOMPARE(Validator::impliedNumber(*after, 2), 1);
        auto before = pool.formation(QStringLiteral("5300 5 9"));
        before->type = StructureKind::RUN;
        QCOMPARE(Validator::impliedNumber(*before, 0), 13);
        auto jokersOnly = pool.formation(QStringLiteral("900 1300"));
        QCOMPARE(Validator::impliedNumber(*jokersOnly, 1), 0);
    }

    void pointsAreNeverReadOutsideTheTable() {
        QCOMPARE(Validator::points(13), 10);
        QCOMPARE(Validator::points(9), 5);
        QCOMPARE(Validator::points(14), 0);
        QCOMPARE(Validator::points(-1), 0);
        // Codes that are no tile read as number 0 and score nothing; nothing breaks.
        TilePool pool;
        auto image = tableImage(pool, QStringLiteral("-43 -47 -51"));
        image->area(BoardArea::TABLE)->structures_arr[0]->tilesValue_arr = {99999, -7, 61};
        const auto result = Validator().valid(*image);
        QVERIFY(!result.success);
        QVERIFY(!Flags::_myFirstMelded());
    }

    void anImageWithoutATablePasses() {
        AreasImage image;
        QVERIFY(Validator().valid(image).success);
        QVERIFY(!Flags::_myFirstMelded());
    }
};

QTEST_MAIN(TestValidator)
#include "tst_validator.moc"
