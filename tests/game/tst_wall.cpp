// The wall's rules: which stacks a deal takes and where the rest close ranks, the counter, the draws
// (the indicator's stack last, the point of the last stack), the lay-out from a count and the refill,
// and the view following the model.
#include "game/joc/components/DealManager.h"
#include "game/joc/components/WallModel.h"
#include "game/joc/components/rummy/Tile.h"
#include "game/joc/components/rummy/TileStack.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/TextBox.h"

#include <QtTest>

using game::joc::components::DealManager;
using game::joc::components::WallModel;

namespace {

std::vector<int> ids(const std::vector<std::pair<int, double>>& ranks) {
    std::vector<int> out;
    for (const auto& r : ranks)
        out.push_back(r.first);
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestWall : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void deal_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("k");
        QTest::addColumn<std::vector<int>>("dealt");
        QTest::addColumn<std::vector<int>>("rankIds");
        QTest::addColumn<double>("firstRankX");
        QTest::addColumn<double>("lastRankX");
        QTest::addColumn<std::vector<int>>("pileOrder");
        // Indicator 1 black: stack 0 receives it, stacks 1 to 8 are dealt; 9..14 then 0 close ranks.
        QTest::newRow("k 0") << 4 << 0 << range(1, 8) << join(range(9, 14), {0}) << 190.0 << 158.0
                             << join(range(9, 14), {0});
        QTest::newRow("k 6") << 28 << 6 << range(7, 14) << std::vector<int>{6, 5, 4, 3, 2, 1, 0} << 350.0
                             << 158.0 << join(range(0, 5), {6});
        QTest::newRow("k 12") << 52 << 12 << join({13, 14}, range(0, 5)) << range(6, 12) << 126.0 << 318.0
                              << range(6, 12);
        // No stack for a joker or a code outside 4..55: stack 0 takes the indicator.
        QTest::newRow("indicator 300") << 300 << 0 << range(1, 8) << join(range(9, 14), {0}) << 190.0 << 158.0
                                       << join(range(9, 14), {0});
    }
    void deal() {
        QFETCH(int, code);
        QFETCH(int, k);
        QFETCH(std::vector<int>, dealt);
        QFETCH(std::vector<int>, rankIds);
        QFETCH(double, firstRankX);
        QFETCH(double, lastRankX);
        QFETCH(std::vector<int>, pileOrder);

        WallModel wall;
        const WallModel::DealPlan plan = wall.startDeal(code, 0);
        QCOMPARE(plan.k, k);
        QCOMPARE(plan.furtherStack, (k + 1) % 15);
        std::vector<int> dealtIds;
        for (const auto& d : plan.dealt)
            dealtIds.push_back(d.id);
        QCOMPARE(dealtIds, dealt);
        // The first stack dealt (with the further tile) goes to me, then round the table.
        QCOMPARE(plan.dealt.front().position, 0);
        QCOMPARE(plan.dealt.front().point, QPointF(-20, 170));
        QCOMPARE(plan.dealt.at(4).position, 0);
        QCOMPARE(plan.dealt.at(4).point, QPointF(20, 170));
        QVERIFY(plan.dealt.at(1).hidden);
        QCOMPARE(ids(plan.ranks), rankIds);
        QCOMPARE(plan.ranks.front().second, firstRankX);
        QCOMPARE(plan.ranks.back().second, lastRankX);
        QCOMPARE(wall.order(), pileOrder);
        QVERIFY(wall.stacks().back().holdsIndicator);
        QCOMPARE(wall.counter(), std::optional<int>(42));
        QCOMPARE(wall.tilesNumber(), 49 + 1 + 1);
        QCOMPARE(plan.indicatorJoker, code == 300);
        QVERIFY(plan.indicatorFaceUp);
    }

    void counterAndDraws() {
        WallModel wall;
        wall.startDeal(4, 0);
        // Six stacks of the pile, 42 tiles; the counter counts down and goes with the last pile stack.
        for (int n = 42; n > 0; --n) {
            QCOMPARE(wall.counter(), std::optional<int>(n));
            const WallModel::Draw draw = wall.draw();
            QVERIFY(draw.tookTile);
            QVERIFY(!draw.indicatorMoved);
            QCOMPARE(draw.point, n == 1 ? QPointF(80, 10) : QPointF(50, 10));
        }
        QCOMPARE(wall.counter(), std::nullopt);
        QCOMPARE(wall.stacks().size(), size_t(1));
        // The indicator's stack gives seven: the first draw moves the indicator aside.
        const WallModel::Draw first = wall.draw();
        QVERIFY(first.indicatorMoved);
        QVERIFY(first.tookTile);
        QCOMPARE(wall.indicatorPlace(), WallModel::IndicatorPlace::Aside);
        for (int i = 0; i < 6; ++i)
            QVERIFY(wall.draw().tookTile);
        QCOMPARE(wall.tilesNumber(), 1);
        // An empty wall hands out nothing.
        const WallModel::Draw none = wall.draw();
        QVERIFY(!none.tookTile);
        QCOMPARE(none.point, QPointF(80, 10));
        QCOMPARE(wall.tilesNumber(), 1);
    }

    void layOut_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<int>>("counts");
        QTest::addColumn<std::optional<int>>("counter");
        QTest::addColumn<int>("tilesNumber");
        QTest::newRow("49") << 49 << std::vector<int>{7, 7, 7, 7, 7, 7, 7} << std::optional<int>(42) << 51;
        QTest::newRow("48") << 48 << std::vector<int>{6, 7, 7, 7, 7, 7, 7} << std::optional<int>(41) << 50;
        QTest::newRow("7") << 7 << std::vector<int>{7} << std::optional<int>() << 9;
        QTest::newRow("3") << 3 << std::vector<int>{3} << std::optional<int>() << 5;
        // Nothing left: no stack, the indicator face up beside the pile, the next discard refills it.
        QTest::newRow("0") << 0 << std::vector<int>{} << std::optional<int>() << 1;
        QTest::newRow("-4") << -4 << std::vector<int>{} << std::optional<int>() << 1;
    }
    void layOut() {
        QFETCH(int, count);
        QFETCH(std::vector<int>, counts);
        QFETCH(std::optional<int>, counter);
        QFETCH(int, tilesNumber);
        WallModel wall;
        wall.layOut(22, count);
        std::vector<int> got;
        for (const auto& s : wall.stacks())
            got.push_back(s.count);
        QCOMPARE(got, counts);
        QCOMPARE(wall.counter(), counter);
        QCOMPARE(wall.tilesNumber(), tilesNumber);
        QVERIFY(wall.indicatorFaceUp());
        if (!counts.empty()) {
            QVERIFY(wall.stacks().back().holdsIndicator);
            QCOMPARE(wall.stacks().back().point, QPointF(30, -170));
            QCOMPARE(wall.indicatorPlace(), WallModel::IndicatorPlace::OnStack);
        } else {
            QCOMPARE(wall.indicatorPlace(), WallModel::IndicatorPlace::Aside);
        }
    }

    void refillAndSecondRound() {
        WallModel wall;
        wall.startDeal(30, 0);
        while (wall.tilesNumber() > 1)
            wall.draw();
        // n strip tiles behind the first, plus the indicator's place: n + 1.
        wall.refill(5 + 1);
        QCOMPARE(wall.tilesNumber(), 6 + 1 + 1);
        QCOMPARE(wall.indicatorCode(), 30);
        QVERIFY(wall.stacks().back().holdsIndicator);
        // The next round starts from the row of fifteen full stacks, the indicator face down.
        QVERIFY(wall.initialize());
        QCOMPARE(wall.stacks().size(), size_t(15));
        QCOMPARE(wall.layout(), WallModel::Layout::Row);
        QCOMPARE(wall.indicatorPlace(), WallModel::IndicatorPlace::FaceDownInRow);
        QVERIFY(!wall.indicatorFaceUp());
        QCOMPARE(wall.stacks().at(14).point, QPointF(448, 0));
        QVERIFY(!wall.initialize()); // a whole row is kept
    }

    void viewFollowsTheModel() {
        shot::Stage stage;
        auto* wall = new DealManager;
        wall->setPos(50, 180);
        stage.layer().addChild(wall);
        QCOMPARE(wall->model().stacks().size(), size_t(15));
        QVERIFY(wall->indicator());
        QCOMPARE(wall->indicator()->pos(), QPointF(520, 0));
        QVERIFY(!wall->indicator()->isFaceUp());
        wall->buildWallFromValues(22, 10);
        QCOMPARE(wall->getTilesNumber(), 12);
        QVERIFY(wall->indicator()->isFaceUp());
        QCOMPARE(wall->indicator()->getBigValue(), 22);
        const auto first = wall->dealTileFromWall();
        QVERIFY(first.mTile);
        QVERIFY(!first.mTile->isFaceUp());
        QCOMPARE(first.mPoint, QPointF(50, 10));
        QVERIFY(wall->counterText()->isVisible());
        QCOMPARE(wall->counterText()->text(), QStringLiteral("2"));
        QVERIFY(wall->dealTileFromWall().mTile);
        const auto third = wall->dealTileFromWall();
        QCOMPARE(third.mPoint, QPointF(80, 10));    // the pile's last stack emptied
        QVERIFY(!wall->counterText()->isVisible()); // one stack left: no counter
        // A second round: the row again, the indicator face down at (520, 0).
        wall->initialize();
        QCOMPARE(wall->model().stacks().size(), size_t(15));
        QCOMPARE(wall->indicator()->pos(), QPointF(520, 0));
        QVERIFY(!wall->indicator()->isFaceUp());
        // A draw from an empty wall hands out no tile.
        wall->buildWallFromValues(22, 0);
        QCOMPARE(wall->dealTileFromWall().mTile, nullptr);
        wall->startFirstStageTurn(2); // no flight, no crash
        QCOMPARE(wall->getTilesNumber(), 1);
    }
};

QTEST_MAIN(TestWall)
#include "tst_wall.moc"
