/*
 * Drives a GridDiscardArea: tiles come from a TilePool, are offered with takeTile() or removed
 * with giveTile(), and the tests read positions, visibility, recorded moves and emitted events. A
 * take can leave the tile where it was and only record a move, which the caller has to carry out;
 * Strip::discard() does so after each take, and later position checks rely on it. The layout under
 * test pins tile 0 in slot 0 and shows up to 17 further tiles in slots 1 to 17, a window moved by
 * the scroll position.
 */
#include "support/TileFixtures.h"
#include "support/Warnings.h"

#include "game/joc/components/rummy/GridDiscardArea.h"

#include <QTest>

using namespace game::joc::components::rummy;
using protocol::GameEvent;

namespace {

struct Strip {
    GridDiscardArea area;
    TilePool pool;
    QStringList events;

    // Event texts are appended in order of arrival. The lambda holds this, which stays valid
    // because the QObject member keeps a Strip from being copied or moved.
    Strip() {
        QObject::connect(&area, &GridDiscardArea::gameEvent, &area,
                         [this](const GameEvent& e) { events << e.text(); });
    }

    // Discards n tiles one after another and plays each recorded move as the table controller would.
    void discard(int n) {
        // Codes run from 4 to 55 and start over after 52 tiles, so 25 discards give 4 to 28, all
        // plain tiles.
        for (int i = 0; i < n; ++i) {
            Tile* tile = pool.tile(4 + (i % 52), TurnState::FROM_DISCARD);
            // (300, 30) lies on the strip, so takeTile() accepts the tile without being forced. A
            // failed QVERIFY below leaves only this helper, not the test that called it.
            tile->setPos(300, 30);
            QVERIFY(area.takeTile(tile));
            for (const auto& move : area.getMovingResult())
                move.tile->setPos(move.point());
        }
    }

    Tile* at(int index) const { return area.tiles()[size_t(index)]; }
};

// Slots are 30.2 apart: slot 1 is at x 183.2 and slot 17, the last, at 666.4.
QPointF slot(double j) {
    return {153 + 30.2 * j, 7};
}

} // namespace

class TestStrip : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void firstTilesFlyToTheirSlots() {
        Strip s;
        Tile* first = s.pool.tile(53, TurnState::FROM_HANDS);
        first->setPos(300, 20);
        QVERIFY(s.area.takeTile(first));
        QVERIFY(!first->enabled());
        QCOMPARE(s.area.getMovingResult().size(), size_t(1));
        QCOMPARE(s.area.getMovingResult()[0].point(), QPointF(153, 7));
        QCOMPARE(first->pos(), QPointF(300, 20)); // it flies; the strip does not place it

        Tile* second = s.pool.tile(18, TurnState::FROM_HANDS);
        second->setPos(400, 20);
        QVERIFY(s.area.takeTile(second));
        // Still one entry: the list describes the latest take and does not pile up.
        QCOMPARE(s.area.getMovingResult().size(), size_t(1));
        QCOMPARE(s.area.getMovingResult()[0].point(), QPointF(183.2, 7));
        QVERIFY(second->enabled());
        QCOMPARE(s.events, (QStringList{GridDiscardArea::DISABLE_BUTTONS, GridDiscardArea::DISABLE_BUTTONS}));

        Tile* away = s.pool.tile(22, TurnState::FROM_HANDS);
        away->setPos(300, 61);
        QVERIFY(!s.area.takeTile(away));
        QCOMPARE(s.area.tileCount(), 2);
    }

    void theNineteenthTileTakesTheLastSlotAtOnce() {
        Strip s;
        s.discard(18);
        QCOMPARE(s.events.last(), GridDiscardArea::DISABLE_BUTTONS);
        QCOMPARE(s.area.scrollMaximum(), 1.0);
        for (int i = 1; i < 18; ++i)
            QVERIFY(s.at(i)->isVisible());

        Tile* newest = s.pool.tile(55, TurnState::FROM_DISCARD);
        newest->setPos(300, 30);
        QVERIFY(s.area.takeTile(newest));
        // Unlike the early tiles this one is placed at once, and the same target is still recorded
        // as its move. One tile too many for the 18 slots pushes tile 1 out of view and tile 2
        // into slot 1.
        QCOMPARE(newest->pos(), slot(17));
        QCOMPARE(s.area.getMovingResult()[0].point(), slot(17));
        QVERIFY(!s.at(1)->isVisible());
        QVERIFY(s.at(2)->isVisible());
        QCOMPARE(s.at(2)->pos(), slot(1));
        QCOMPARE(s.at(0)->pos(), slot(0));
        QCOMPARE(s.events.last(), GridDiscardArea::ENABLE_BUTTONS);
    }

    // The window over tile count and scroll presses: which tiles show, and where.
    void windowing_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<int>("lastShown");
        QTest::newRow("3 tiles") << 3 << QList<int>{} << 1.0 << 1 << 2;
        QTest::newRow("18 tiles") << 18 << QList<int>{} << 1.0 << 1 << 17;
        QTest::newRow("18 tiles, right") << 18 << QList<int>{32} << 1.0 << 1 << 17;
        // At the end of the strip the position grows by 32.2 for each further tile: 31.8 for 19,
        // 64.0 for 20, 225.0 for 25. A strip that fits stays at 1.0.
        QTest::newRow("19 tiles") << 19 << QList<int>{} << 31.8 << 2 << 18;
        QTest::newRow("20 tiles at the end") << 20 << QList<int>{} << 64.0 << 3 << 19;
        QTest::newRow("20, left once") << 20 << QList<int>{-32} << 32.0 << 2 << 18;
        QTest::newRow("20, left twice") << 20 << QList<int>{-32, -32} << 0.0 << 1 << 17;
        // 64 - 32 - 32 reaches 0 and the third press is held there, just as the press of 500 below
        // is held at the maximum, 225.
        QTest::newRow("20, left three times") << 20 << QList<int>{-32, -32, -32} << 0.0 << 1 << 17;
        QTest::newRow("20, left twice and right") << 20 << QList<int>{-32, -32, 32} << 32.0 << 2 << 18;
        QTest::newRow("25 tiles") << 25 << QList<int>{} << 225.0 << 8 << 24;
        QTest::newRow("25, far right") << 25 << QList<int>{500} << 225.0 << 8 << 24;
    }
    void windowing() {
        QFETCH(int, count);
        QFETCH(QList<int>, presses);
        QFETCH(int, firstShown);
        QFETCH(int, lastShown);
        Strip s;
        s.discard(count);
        for (const int press : presses)
            s.area.moveScrollBarLeftOrRight(press);
        QTEST(s.area.scrollPosition(), "position");
        QVERIFY(s.at(0)->isVisible());
        QCOMPARE(s.at(0)->pos(), slot(0));
        // With firstShown 8, start is 7: tile 8 sits in slot 1 and tile 24 in slot 17.
        const int start = firstShown - 1;
        for (int i = 1; i < count; ++i) {
            QCOMPARE(s.at(i)->isVisible(), i >= firstShown && i <= lastShown);
            if (s.at(i)->isVisible())
                QCOMPARE(s.at(i)->pos(), slot(i - start));
        }
    }

    void removingTheNewestAtTheEndLeavesTheOthersInPlace() {
        Strip s;
        s.discard(20);
        std::vector<QPointF> before;
        for (int i = 0; i < 19; ++i)
            before.push_back(s.at(i)->pos());
        Tile* newest = s.at(19);
        s.events.clear();
        // The window began at tile 3 and is not pulled back to fill the gap, so tile 18 stays in
        // slot 18 - 2 = 16. With 19 tiles left the strip still overflows, hence the enabling
        // event.
        QVERIFY(s.area.giveTile(newest, true));
        QCOMPARE(s.area.tileCount(), 19);
        for (int i = 0; i < 19; ++i)
            QCOMPARE(s.at(i)->pos(), before[size_t(i)]);
        QCOMPARE(s.at(18)->pos(), slot(16)); // slot 17 stays empty
        QCOMPARE(s.events, QStringList{GridDiscardArea::ENABLE_BUTTONS});
        QVERIFY(s.area.getMovingResult().size() == 1); // giving records nothing new
    }

    // A mover who has melded may take older tiles that the window scrolled out of view: each leaves the
    // strip visible, so that it can be seen flying off, and the window is re-laid from where it stood.
    void aTileGivenFromOutsideTheWindowShowsAgain() {
        Strip s;
        s.discard(25); // the window shows tiles 8 to 24
        Tile* old = s.at(3);
        QVERIFY(!old->isVisible());
        QVERIFY(s.area.giveTile(old, true));
        QVERIFY(old->isVisible());
        // Taking out index 3 shifts the later indexes down by one. The window still starts at
        // index 8, which is now the former tile 9, so that one moves into slot 1.
        QCOMPARE(s.area.tileCount(), 24);
        QVERIFY(!s.at(7)->isVisible()); // the old tile 8 is now scrolled past
        QCOMPARE(s.at(8)->pos(), slot(1));
        QVERIFY(s.at(23)->isVisible());
    }

    void givingATileThatIsNotThereChangesNothing() {
        Strip s;
        s.discard(5);
        s.events.clear();
        Tile* stranger = s.pool.tile(40, TurnState::FROM_HANDS);
        stranger->setPos(200, 20);
        // Without force the answer depends on where the tile lies, not on whether the strip holds
        // it: true here removes nothing.
        QVERIFY(s.area.giveTile(stranger));
        QCOMPARE(s.area.tileCount(), 5);
        QVERIFY(s.events.isEmpty());
        stranger->setPos(200, 200);
        QVERIFY(!s.area.giveTile(stranger));
        s.at(2)->setPos(200, 200); // a strip tile off the strip is not given without force
        QVERIFY(!s.area.giveTile(s.at(2)));
        QCOMPARE(s.area.tileCount(), 5);
    }

    void rebuildingTheWallKeepsTheFirstTile() {
        Strip s;
        s.discard(20);
        // Copied before the call, because rebuildWall() cuts the strip down to its first tile.
        const std::vector<TileRef> expected(s.area.tiles().begin() + 1, s.area.tiles().end());
        s.events.clear();
        QCOMPARE(s.area.rebuildWall(), expected);
        QCOMPARE(s.area.tileCount(), 1);
        QCOMPARE(s.at(0)->pos(), slot(0));
        QVERIFY(s.events.isEmpty());
        QCOMPARE(s.area.scrollMaximum(), 1.0);
    }

    void resumatShowsTheOldestWithoutEventsOrMoves() {
        Strip s;
        const auto tiles =
            s.pool.tiles(QStringLiteral("4 8 12 16 20 24 28 32 36 40 44 48 52 5 9 13 17 21 25 29 33 "
                                        "37 41 45 300"),
                         TurnState::FROM_DISCARD);
        QCOMPARE(tiles.size(), size_t(25));
        // Restoring shows the oldest tiles, 1 to 17, whereas taking 25 tiles one by one ends with
        // 8 to 24 in view.
        QVERIFY(s.area.resumat(tiles).empty());
        QVERIFY(s.events.isEmpty());
        QVERIFY(!s.at(0)->enabled());
        QCOMPARE(s.at(0)->pos(), slot(0));
        for (int i = 1; i < 25; ++i)
            QCOMPARE(s.at(i)->isVisible(), i <= 17);
        QCOMPARE(s.at(17)->pos(), slot(17));

        const auto image = s.area.getAreaImage();
        QCOMPARE(image->structures_arr.size(), size_t(1));
        QCOMPARE(image->structures_arr[0]->tilesValue_arr.back(), 300);
        QVERIFY(!image->structures_arr[0]->firstCell);
        QVERIFY(!image->structures_arr[0]->designIndexAffiliation);
    }

    void restoringAnImage() {
        Strip s;
        s.discard(3);
        const auto image = s.area.getAreaImage();
        s.discard(2);
        s.area.returnImage(*image);
        QCOMPARE(s.area.tileCount(), 3);
        QCOMPARE(s.at(0)->pos(), slot(0));
        QCOMPARE(s.at(2)->pos(), slot(2));

        AreaImage empty;
        empty.structures_arr.push_back(std::make_shared<Structure>());
        s.area.returnImage(empty);
        QCOMPARE(s.area.tileCount(), 0);
        // An empty strip is still recorded as one structure with no codes, so index 0 can be read.
        QCOMPARE(s.area.getAreaImage()->structures_arr.size(), size_t(1));
        QVERIFY(s.area.getAreaImage()->structures_arr[0]->tilesValue_arr.empty());
    }

    void aJokerIsAlways300() {
        Strip s;
        Tile* joker = s.pool.tile(900, TurnState::FROM_HANDS);
        // 900 is a joker standing for 2 red; on the strip it loses that meaning and is recorded as
        // 300. The take is forced because this test never places the tile over the strip.
        QVERIFY(s.area.takeTile(joker, true));
        QCOMPARE(s.area.getAreaImage()->structures_arr[0]->tilesValue_arr, std::vector<int>{300});
        s.area.setTilesTurnState();
        QCOMPARE(joker->turnState(), TurnState::FROM_DISCARD);
    }

    void hitTest() {
        GridDiscardArea strip;
        // The edges count as inside: x from 120 to 740 and y from 0 to 60. A point 0.1 past the
        // left, right or lower edge is already outside.
        QVERIFY(strip.myHitTestPoint({120, 0}));
        QVERIFY(strip.myHitTestPoint({740, 60}));
        QVERIFY(!strip.myHitTestPoint({119.9, 10}));
        QVERIFY(!strip.myHitTestPoint({740.1, 10}));
        QVERIFY(!strip.myHitTestPoint({300, 60.1}));
    }
};

QTEST_MAIN(TestStrip)
#include "tst_strip.moc"
