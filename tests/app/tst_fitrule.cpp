/*
 * Checks the arithmetic that places the logical 800 x 480 screen on a stage of another size. Each
 * case builds its rule anew with FitRule::fit and compares the parts with numbers worked out by
 * hand.
 */
#include "app/FitRule.h"
#include "support/Warnings.h"

#include <QTest>

using app::FitRule;

class TestFitRule : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void fitsTheLogicalScreen_data() {
        QTest::addColumn<QSizeF>("stage");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QSizeF>("device");

        QTest::newRow("wider than 5:3 fits the height")
            << QSizeF(960, 480) << 1.0 << QPointF(80, 0) << QSizeF(960, 480);
        QTest::newRow("taller than 5:3 fits the width")
            << QSizeF(800, 600) << 1.0 << QPointF(0, 60) << QSizeF(800, 600);
        QTest::newRow("half size") << QSizeF(400, 300) << 0.5 << QPointF(0, 30) << QSizeF(400, 300);
        QTest::newRow("exactly 5:3") << QSizeF(1000, 600) << 1.25 << QPointF(0, 0) << QSizeF(1000, 600);
        QTest::newRow("the logical size itself")
            << QSizeF(800, 480) << 1.0 << QPointF(0, 0) << QSizeF(800, 480);
        QTest::newRow("a portrait stage is fitted as landscape")
            << QSizeF(480, 800) << 1.0 << QPointF(0, 0) << QSizeF(800, 480);
        // The offset is in stage pixels, not logical units: the scale is min(2400 / 800, 1080 /
        // 480) = 2.25, the screen then takes 800 * 2.25 = 1800 of the width, and half of the 600
        // left over is 300.
        QTest::newRow("large wide phone")
            << QSizeF(2400, 1080) << 2.25 << QPointF(300, 0) << QSizeF(2400, 1080);
    }
    void fitsTheLogicalScreen() {
        QFETCH(QSizeF, stage);
        QFETCH(qreal, scale);
        QFETCH(QPointF, offset);
        QFETCH(QSizeF, device);
        const FitRule fit = FitRule::fit(stage);
        QCOMPARE(fit.scale, scale);
        QCOMPARE(fit.offset, offset);
        QCOMPARE(fit.device, device);
    }

    void busyIndicatorIsCentredOnTheDevice() {
        const FitRule fit = FitRule::fit(QSizeF(960, 480));
        // Half of what a square of 50 leaves free on each axis: (960 - 50) / 2 = 455 and (480 -
        // 50) / 2 = 215.
        QCOMPARE(fit.centred(50), QPointF(455, 215));
    }

    void emptyStageDoesNotDivideByZero() {
        const FitRule fit = FitRule::fit(QSizeF(0, 0));
        QCOMPARE(fit.scale, 1.0);
    }
};

QTEST_MAIN(TestFitRule)
#include "tst_fitrule.moc"
