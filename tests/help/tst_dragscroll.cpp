/*
 * Checks the arithmetic of scrolling a text by dragging it: the largest scroll position for a text
 * in a window 345 units high, and the position that a press, a move and a release lead to.
 */
#include "help/DragScroll.h"

#include <QTest>

using help::DragScroll;

class TestDragScroll : public QObject {
    Q_OBJECT
private slots:
    void range_data() {
        QTest::addColumn<qreal>("textHeight");
        QTest::addColumn<qreal>("maximum");
        QTest::newRow("fits: 0 to 1, never 0 to 0") << 100.0 << 1.0;
        QTest::newRow("exactly the window") << 345.0 << 1.0;
        // 1000 - 345 = 655; a text that fits still gets a range of one unit.
        QTest::newRow("1000 units of text") << 1000.0 << 655.0;
    }
    void range() {
        QFETCH(qreal, textHeight);
        QFETCH(qreal, maximum);
        QCOMPARE(DragScroll::maximumFor(textHeight, 345), maximum);
    }

    void dragFollowsUpwardTravelWithinRange_data() {
        QTest::addColumn<qreal>("pressPosition");
        QTest::addColumn<qreal>("pointerTravelUp"); // device pixels
        QTest::addColumn<qreal>("position");
        QTest::newRow("up moves the text on") << 100.0 << 40.0 << 140.0;
        QTest::newRow("down moves it back") << 100.0 << -30.0 << 70.0;
        QTest::newRow("stops at the start") << 10.0 << -50.0 << 0.0;
        // 600 + 200 would be 800, so the result is held at the maximum of 655.
        QTest::newRow("stops at the end") << 600.0 << 200.0 << 655.0;
    }
    void dragFollowsUpwardTravelWithinRange() {
        QFETCH(qreal, pressPosition);
        QFETCH(qreal, pointerTravelUp);
        QFETCH(qreal, position);
        DragScroll drag;
        drag.press(500, pressPosition);
        QVERIFY(drag.isDragging());
        // The pointer's coordinate shrinks as it goes up: travel 40 means move(460), and 100 +
        // (500 - 460) = 140.
        QCOMPARE(drag.move(500 - pointerTravelUp, 0, 655), position);
        drag.release();
        QVERIFY(!drag.isDragging());
        QCOMPARE(drag.move(0, 0, 655), pressPosition); // no drag after the release
    }
};

QTEST_MAIN(TestDragScroll)
#include "tst_dragscroll.moc"
