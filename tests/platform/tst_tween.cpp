// Timelines of tweens and delayed calls: values reached, delays kept, one end signal, and nothing run or
// touched once the object it was for is gone.
#include "platform/Tween.h"
#include "support/Warnings.h"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The least a QGraphicsObject needs to exist. It is never put in a scene, and the tweens reach it
// through its inherited properties "opacity", "x" and "y".
class Node : public QGraphicsObject {
public:
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

} // namespace

class TestTween : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void tweensReachTheirValuesAfterTheirDelays() {
        Node a;
        Node b;
        b.setX(150);
        platform::Timeline timeline;
        QSignalSpy finished(&timeline, &platform::Timeline::finished);
        timeline.to(&a, "opacity", 0.0, 60)
            .fromTo(&b, "x", 150.0, 0.0, 60, platform::motion::TAB_SLIDE_EASING, 300);
        // Entries run side by side, each from the start of the timeline: the first ends at 60, the
        // second at 300 + 60 = 360. One after the other they would take 420.
        QCOMPARE(timeline.totalDurationMs(), 360);

        QElapsedTimer clock;
        clock.start();
        timeline.play();
        QVERIFY(timeline.isActive());
        QTRY_COMPARE(a.opacity(), 0.0);
        QVERIFY(b.x() == 150.0 || clock.elapsed() >= 300); // not before its delay is over
        QTRY_COMPARE(finished.count(), 1);
        // Ten milliseconds below the full 360, to allow for timer rounding.
        QVERIFY(clock.elapsed() >= 350);
        QCOMPARE(b.x(), 0.0);
        QCOMPARE(timeline.progress(), 1.0);
        QVERIFY(!timeline.isActive());
        // Gives a second end signal time to show up before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
    }

    void playAgainStartsOverAndStopHolds() {
        Node a;
        platform::Timeline timeline;
        // Long enough that the 100 ms wait below ends well before the tween does, leaving x
        // strictly between its two ends.
        timeline.fromTo(&a, "x", 0.0, 100.0, 3000);
        timeline.play();
        QTest::qWait(100);
        timeline.stop();
        const qreal held = a.x();
        QVERIFY(held > 0 && held < 100);
        QTest::qWait(100);
        QCOMPARE(a.x(), held);

        // Attached after the stop, so it counts only the end of the second run.
        QSignalSpy finished(&timeline, &platform::Timeline::finished);
        // Without this the 3000 ms tween would remain and run beside the new one on the same
        // property.
        timeline.clear();
        QCOMPARE(timeline.totalDurationMs(), 0);
        timeline.fromTo(&a, "x", 100.0, 20.0, 30);
        timeline.play();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(a.x(), 20.0);
    }

    void aTargetGoneMidwayStopsItsTween() {
        auto node = std::make_unique<Node>();
        platform::Timeline timeline;
        QSignalSpy finished(&timeline, &platform::Timeline::finished);
        timeline.fromTo(node.get(), "y", 0.0, 50.0, 200);
        timeline.play();
        QTest::qWait(50);
        node.reset();
        QTest::qWait(250); // nothing writes to the gone node
        // Whether the timeline still reports its end is left open; it must not do so twice.
        QVERIFY(finished.count() <= 1);
    }

    void nullTargetsAreLeftOut() {
        platform::Timeline timeline;
        // Adds no entry, so the duration stays 0 and not 100.
        timeline.to(nullptr, "x", 1.0, 100);
        QCOMPARE(timeline.totalDurationMs(), 0);
    }

    void delayedCallRunsOnceAndOnlyWhileItsContextLives() {
        QObject context;
        int runs = 0;
        platform::Timeline::delayedCall(30, &context, [&] { ++runs; });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QTest::qWait(60);
        QCOMPARE(runs, 1);

        auto gone = std::make_unique<QObject>();
        int late = 0;
        platform::Timeline::delayedCall(20, gone.get(), [&] { ++late; });
        // A null context counts as one already gone, so the call is never run.
        platform::Timeline::delayedCall(20, nullptr, [&] { ++late; });
        gone.reset();
        QTest::qWait(80);
        QCOMPARE(late, 0);
    }
};

QTEST_MAIN(TestTween)
#include "tst_tween.moc"
