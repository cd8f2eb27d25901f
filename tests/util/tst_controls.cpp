/*
 * Drives the push buttons, the label, the scroll bar and the drop-down list with made-up mouse and
 * touch input, and compares their states, faces, signals and scroll offsets with what is expected.
 * Most tests put a control into a scene shown by a scaled view and aim at points in scene units,
 * which are turned into viewport pixels on the way. The mouse helpers deliver at once, so results
 * can be checked on the next line, while touch tests wait for an exposed window and poll for the
 * outcome. Fonts and the one touch device are set up before the first test and shared by all.
 */
#include "platform/Stage.h"
#include "support/Warnings.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomComboBox.h"
#include "util/CustomLabel.h"
#include "util/CustomScrollbar.h"
#include "util/CustomYellowButton.h"
#include "util/Fonts.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <memory>

using namespace util;

namespace {

// A scene shown through a view scaled like the client's container, with pointer input sent as the
// window system would send it (points are given in scene units).
struct Stage {
    // Declared before the view, so the view is destroyed first. The scene owns the controls added
    // to it and deletes them at the end of each test.
    QGraphicsScene scene;
    QGraphicsView view;
    qreal scale;

    explicit Stage(qreal s = 1)
        : scale(s) {
        // A fixed rectangle keeps the scene from growing with its items, which would shift the
        // mapping from scene points to pixels.
        scene.setSceneRect(0, 0, 800, 480);
        view.setScene(&scene);
        // With no frame, no scroll bars and the content held at the top left, the scene's origin
        // lies on the viewport's first pixel, and a scene point p lands at p times the scale.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setTransform(QTransform::fromScale(s, s));
        // Rounded up, so a fractional scale does not leave the viewport smaller than the scaled
        // scene.
        view.resize(qCeil(800 * s), qCeil(480 * s));
        view.show();
    }

    // Sends one mouse event at a scene point. The buttons argument is what is held after the
    // event: the left button for a press or a drag, none for a release or a hover.
    void send(QEvent::Type type, QPointF scenePos, Qt::MouseButtons buttons) {
        // Rounds to whole pixels, so a scene point may be off by a fraction of a unit.
        const QPoint local = view.mapFromScene(scenePos);
        // A move is caused by no button, even during a drag; what is held is told by the buttons
        // argument alone.
        QMouseEvent e(type, QPointF(local), QPointF(view.viewport()->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        // Goes to the viewport, where a graphics view takes its mouse input, and is handled before
        // the call returns.
        QApplication::sendEvent(view.viewport(), &e);
    }
    void press(QPointF p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void move(QPointF p) { send(QEvent::MouseMove, p, Qt::LeftButton); }
    void release(QPointF p) { send(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    void click(QPointF p) {
        press(p);
        release(p);
    }
    void hover(QPointF p) { send(QEvent::MouseMove, p, Qt::NoButton); }
};

// A drop-down list at (100, 50) with rows "row 0", "row 1", ... whose data are their indexes.
CustomComboBox* makeCombo(Stage& stage, int rows, int visible) {
    auto* combo = new CustomComboBox(TextFormat(Fonts::TAHOMA_REGULAR, 14, Qt::black), visible);
    combo->setPos(100, 50);
    // From here the scene owns the list; callers keep a plain pointer for as long as their stage
    // lives.
    stage.scene.addItem(combo);
    for (int i = 0; i < rows; ++i)
        combo->addElement(QStringLiteral("row %1").arg(i), i);
    return combo;
}

// The middle of a row of the open list, in scene units, for the list's present scroll offset.
QPointF rowPoint(const CustomComboBox* combo, int row) {
    // Sums the list's position, the 25 units above the first row, the rows before this one and
    // half a row, less the scroll offset. With rows 30 high, row 2 of the unscrolled list at (100,
    // 50) has y = 50 + 25 + 60 + 15 = 150. The point must be asked for again after scrolling, and
    // it is a scene point as long as the list has no parent item.
    return combo->pos() +
           QPointF(5 + 100, 25 + row * CustomComboBox::ROW_HEIGHT + 15 - combo->scrollOffset());
}

const QPointF comboBox(110, 60); // on the closed box of makeCombo's list

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Has to succeed before any test builds a control, since the labels and lists name these
        // fonts.
        QVERIFY(Fonts::registerAll());
        _touch.reset(QTest::createTouchDevice());
    }
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // --- push buttons --------------------------------------------------------------------------------

    void buttonFaces_data() {
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<QString>("upFace");
        QTest::addColumn<qreal>("labelSize");
        QTest::newRow("green") << false << QStringLiteral("Button_Green") << qreal(16);
        QTest::newRow("yellow") << true << QStringLiteral("ButtonYellow") << qreal(13);
    }
    void buttonFaces() {
        QFETCH(bool, yellow);
        QFETCH(QString, upFace);
        QFETCH(qreal, labelSize);
        Stage stage;
        // The casts give both branches one type; the conditional operator finds no common type for
        // pointers to two sibling classes.
        CustomPushButton* b = yellow ? static_cast<CustomPushButton*>(new CustomYellowButton)
                                     : static_cast<CustomPushButton*>(new CustomButton);
        b->setSize(120, 30);
        b->setPos(10, 10);
        stage.scene.addItem(b);
        QCOMPARE(b->textFormat().size, labelSize);
        QCOMPARE(b->textFormat().color, QColor(Qt::white));
        QCOMPARE(b->disabledTextFormat().color, QColor(0x66, 0x66, 0x66));

        QCOMPARE(b->state(), CustomPushButton::State::Up);
        QCOMPARE(b->currentFace()->name(), upFace);
        QCOMPARE(b->currentFace()->size(), QSizeF(120, 30));
        stage.hover({50, 20});
        QCOMPARE(b->state(), CustomPushButton::State::Over);
        // Under the pointer the state changes but the face stays the same as when up.
        QCOMPARE(b->currentFace()->name(), upFace);
        stage.press({50, 20});
        QCOMPARE(b->state(), CustomPushButton::State::Down);
        // Both kinds of button share the red face while pressed.
        QCOMPARE(b->currentFace()->name(), QStringLiteral("Button_Red"));
        // Let go before disabling, so the Disabled state is not reached in the middle of a press.
        stage.release({50, 20});
        b->setEnabled(false);
        QCOMPARE(b->state(), CustomPushButton::State::Disabled);
        QVERIFY(b->currentFace()->isVisible());
    }

    void buttonClicks_data() {
        QTest::addColumn<QPointF>("pressAt");
        QTest::addColumn<QPointF>("releaseAt");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press and release inside") << QPointF(20, 20) << QPointF(100, 30) << true << 1;
        // The button covers x from 10 to 130, so a release at x = 300 lies well outside and the
        // click is dropped.
        QTest::newRow("released outside") << QPointF(20, 20) << QPointF(300, 20) << true << 0;
        // Coming in with the button already held does not count; the press has to start on the
        // control.
        QTest::newRow("pressed outside") << QPointF(300, 20) << QPointF(20, 20) << true << 0;
        QTest::newRow("disabled") << QPointF(20, 20) << QPointF(20, 20) << false << 0;
    }
    void buttonClicks() {
        QFETCH(QPointF, pressAt);
        QFETCH(QPointF, releaseAt);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        // A scale other than 1 makes the test fail if pixels and scene units are mixed up.
        Stage stage(1.5);
        auto* b = new CustomButton;
        b->setPos(10, 10);
        b->setSize(120, 30);
        b->setLabel(QStringLiteral("ok"));
        b->setEnabled(enabled);
        stage.scene.addItem(b);
        QSignalSpy spy(b, &CustomPushButton::clicked);
        stage.press(pressAt);
        // The pointer travels before the release, as a real one would, so the button can notice
        // that it was left or entered.
        stage.move(releaseAt);
        stage.release(releaseAt);
        QCOMPARE(spy.count(), clicks);
    }

    void buttonTakesTouches() {
        Stage stage(2);
        auto* b = new CustomButton;
        b->setPos(10, 10);
        b->setSize(120, 30);
        stage.scene.addItem(b);
        // The touch events are aimed at a window, which has to be on screen before they are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
        QSignalSpy spy(b, &CustomPushButton::clicked);
        QPointingDevice* touch = _touch.get();
        const QPoint at = stage.view.mapFromScene(QPointF(50, 20));
        // The temporary touch sequence sends its event when it is destroyed at the end of the
        // statement, so press and release arrive as two events.
        QTest::touchEvent(stage.view.viewport(), touch).press(0, at);
        QTest::touchEvent(stage.view.viewport(), touch).release(0, at);
        QTRY_COMPARE(spy.count(), 1);
        // A lifted finger leaves the button in its up face, not under a pointer.
        QCOMPARE(b->state(), CustomPushButton::State::Up);
    }

    // A label wider than its button draws past the button; the scene must know where, or the
    // parts drawn outside its bounds are never cleared.
    void labelDrawsInsideItsBounds_data() {
        QTest::addColumn<TextFormat::Align>("align");
        QTest::newRow("left") << TextFormat::Align::Left;
        QTest::newRow("centre") << TextFormat::Align::Center;
        QTest::newRow("right") << TextFormat::Align::Right;
    }
    void labelDrawsInsideItsBounds() {
        QFETCH(TextFormat::Align, align);
        CustomLabel label;
        label.setSize(40, 20);
        // Bold letters at size 24 in a box 40 wide make sure the text overflows.
        label.setFormat(TextFormat(Fonts::TAHOMA_BOLD, 24, Qt::black, true, align));
        label.setText(QStringLiteral("a label far wider than its box"));
        // The label's origin lies in the middle of the image, leaving 400 pixels on each side for
        // text that runs over to the left, to the right or both ways.
        const QPoint origin(400, 50);
        QImage image(800, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            painter.translate(origin);
            label.paint(&painter, nullptr, nullptr);
        }
        // Grows to the smallest rectangle around all pixels that are not fully transparent.
        QRect drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    drawn |= QRect(x, y, 1, 1);
        // Without an overflow the check below would prove nothing; this also fails if nothing was
        // drawn.
        QVERIFY(drawn.width() > 40);
        const QRectF bounds = label.boundingRect().translated(origin);
        QVERIFY2(bounds.contains(QRectF(drawn)), qPrintable(QStringLiteral("drawn %1,%2 %3x%4")
                                                                .arg(drawn.x())
                                                                .arg(drawn.y())
                                                                .arg(drawn.width())
                                                                .arg(drawn.height())));
    }

    // --- scroll bar ----------------------------------------------------------------------------------

    void scrollPositionIsHeldInRange_data() {
        QTest::addColumn<qreal>("minimum");
        QTest::addColumn<qreal>("maximum");
        QTest::addColumn<qreal>("written");
        QTest::addColumn<qreal>("held");
        QTest::newRow("inside") << qreal(0) << qreal(655) << qreal(300) << qreal(300);
        QTest::newRow("below") << qreal(0) << qreal(655) << qreal(-40) << qreal(0);
        QTest::newRow("above") << qreal(0) << qreal(655) << qreal(1000) << qreal(655);
        // A range of 0 to 1 is what fitView sets when there is nothing to scroll.
        QTest::newRow("content fits: range 0 to 1") << qreal(0) << qreal(1) << qreal(5) << qreal(1);
        // A maximum below the minimum is raised to it, so the range is the single value 10 and
        // writing 7 gives 10.
        QTest::newRow("maximum below minimum") << qreal(10) << qreal(3) << qreal(7) << qreal(10);
    }
    void scrollPositionIsHeldInRange() {
        QFETCH(qreal, minimum);
        QFETCH(qreal, maximum);
        QFETCH(qreal, written);
        QFETCH(qreal, held);
        CustomScrollbar bar;
        bar.setScrollProperties(345, minimum, maximum);
        QSignalSpy spy(&bar, &CustomScrollbar::scrolled);
        // Read after the range is set, because setting it may already move the position.
        const qreal before = bar.scrollPosition();
        bar.setScrollPosition(written);
        QCOMPARE(bar.scrollPosition(), held);
        QCOMPARE(bar.minScrollPosition(), minimum);
        QCOMPARE(bar.maxScrollPosition(), std::max(minimum, maximum));
        // A signal is due just when the held value differs from the one before. Writing -40 to a
        // bar standing at 0 is held at 0 and stays silent.
        QCOMPARE(spy.count(), held == before ? 0 : 1);
        if (!spy.isEmpty())
            QCOMPARE(spy.first().at(0).toReal(), held);
        // Writing the same position again is no change and sends nothing.
        bar.setScrollPosition(written);
        QCOMPARE(spy.count(), held == before ? 0 : 1);
    }

    // Content that shrinks under a scrolled view: the position comes back into the range and the
    // listener hears of it, so the content follows; a range that keeps the position sends nothing.
    void narrowingTheRangeMovesThePosition() {
        CustomScrollbar bar;
        bar.setScrollProperties(95, 0, 500);
        bar.setScrollPosition(400);
        QSignalSpy spy(&bar, &CustomScrollbar::scrolled);
        bar.setScrollProperties(95, 0, 450);
        // 400 still fits into 0 to 450, so the listener hears nothing.
        QCOMPARE(spy.count(), 0);
        bar.setScrollProperties(95, 0, 120);
        QCOMPARE(bar.scrollPosition(), qreal(120));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toReal(), qreal(120));
        // The second argument is the change, not the old position: 120 - 400 = -280.
        QCOMPARE(spy.first().at(1).toReal(), qreal(-280));
    }

    void arrowsStepAndThumbDrags() {
        Stage stage(2);
        auto* bar = new CustomScrollbar;
        bar->setPos(400, 0);
        bar->setSize(16, 345);
        bar->setScrollProperties(345, 0, 655);
        bar->setLineScrollSize(10);
        stage.scene.addItem(bar);
        QSignalSpy spy(bar, &CustomScrollbar::scrolled);

        // The arrows are squares as wide as the bar, 16 units, at its two ends; y = 340 lies in
        // the last of them, which begins at 329.
        stage.click({408, 340}); // down arrow
        QCOMPARE(bar->scrollPosition(), qreal(10));
        stage.click({408, 5}); // up arrow
        QCOMPARE(bar->scrollPosition(), qreal(0));
        stage.click({408, 5}); // already at the top: nothing moves
        // Two signals for three clicks: the last one found the bar at its minimum.
        QCOMPARE(spy.count(), 2);

        // Dragging the thumb over the whole free track goes from the minimum to the maximum.
        const QRectF thumb = bar->thumbRect();
        QVERIFY(!thumb.isEmpty());
        // The way the thumb can travel: the bar's length less both arrows and the thumb itself.
        const qreal free = 345 - 2 * 16 - thumb.height();
        // The thumb is gripped at its middle, and the moves below are measured from that point.
        const QPointF grip(408, thumb.center().y());
        stage.press(grip);
        stage.move(grip + QPointF(0, free / 2));
        // Half the way should give 327.5; the margin allows for the pointer being rounded to whole
        // pixels.
        QVERIFY(qAbs(bar->scrollPosition() - 655.0 / 2) < 2);
        // 50 units past the end of the track, where the position has to stop at the maximum.
        stage.move(grip + QPointF(0, free + 50));
        stage.release(grip + QPointF(0, free + 50));
        QCOMPARE(bar->scrollPosition(), qreal(655));

        // A press on the empty track pages towards the pointer.
        stage.click({408, 40});
        // The press is above the thumb, which sits at the bottom now, so the bar goes back by one
        // page of 345, from 655 to 310.
        QCOMPARE(bar->scrollPosition(), qreal(655 - 345));
    }

    // Screens set a bar for a view onto content; the range they get is never 0 to 0.
    void fitViewGivesTheRange_data() {
        QTest::addColumn<qreal>("view");
        QTest::addColumn<qreal>("content");
        QTest::addColumn<qreal>("maximum");
        // The maximum is what does not fit: 1000 - 345 = 655.
        QTest::newRow("content longer than the view") << qreal(345) << qreal(1000) << qreal(655);
        // Nothing overflows, and the maximum is set to 1 so that the range keeps a length; code
        // dividing by it does not meet zero.
        QTest::newRow("content as long as the view") << qreal(345) << qreal(345) << qreal(1);
        QTest::newRow("content shorter than the view") << qreal(345) << qreal(120) << qreal(1);
        QTest::newRow("no content, no view") << qreal(0) << qreal(0) << qreal(1);
        // The value 1 replaces a missing overflow, not a small one: half a unit too much stays
        // 0.5.
        QTest::newRow("a fraction over") << qreal(345) << qreal(345.5) << qreal(0.5);
    }
    void fitViewGivesTheRange() {
        QFETCH(qreal, view);
        QFETCH(qreal, content);
        QFETCH(qreal, maximum);
        CustomScrollbar bar;
        bar.setScrollPosition(0);
        bar.fitView(view, content);
        QCOMPARE(bar.pageSize(), view);
        QCOMPARE(bar.minScrollPosition(), qreal(0));
        QCOMPARE(bar.maxScrollPosition(), maximum);
        QVERIFY(bar.maxScrollPosition() > bar.minScrollPosition());
        // Content that shrinks below the view brings a scrolled position back inside the new range.
        bar.fitView(view, content + 500);
        // The content is 500 longer here. Where the range is still shorter than 400, as for 120 +
        // 500 in a view of 345 with its maximum of 275, the position stops at the end.
        bar.setScrollPosition(400);
        bar.fitView(view, content);
        QVERIFY(bar.scrollPosition() <= maximum);
    }

    // Arrows and thumb show their pointer-over face only under a pointer that is not pressing; the
    // track draws nothing.
    void scrollbarFaces() {
        Stage stage;
        auto* bar = new CustomScrollbar;
        bar->setPos(400, 0);
        bar->setSize(16, 345);
        bar->fitView(345, 1000);
        stage.scene.addItem(bar);
        QCOMPARE(bar->backFace(), QStringLiteral("UpArrow"));
        QCOMPARE(bar->forwardFace(), QStringLiteral("DownArrow"));
        QCOMPARE(bar->thumbFace(), QStringLiteral("Tracker"));

        // The pointer-over face belongs to the part under the pointer alone, so the other arrow is
        // checked with it.
        stage.hover({408, 340});
        QCOMPARE(bar->forwardFace(), QStringLiteral("DownArrowOver"));
        QCOMPARE(bar->backFace(), QStringLiteral("UpArrow"));
        stage.press({408, 340});
        // Pressing takes the pointer-over face away although the pointer has not moved.
        QCOMPARE(bar->forwardFace(), QStringLiteral("DownArrow"));
        stage.release({408, 340});
        stage.hover({408, 5});
        QCOMPARE(bar->backFace(), QStringLiteral("UpArrowOver"));
        // Moving on to the other arrow has to clear the face of the one just left.
        QCOMPARE(bar->forwardFace(), QStringLiteral("DownArrow"));

        const QPointF grip(408, bar->thumbRect().center().y());
        stage.hover(grip);
        QCOMPARE(bar->thumbFace(), QStringLiteral("TrackerOver"));
        stage.press(grip);
        QCOMPARE(bar->thumbFace(), QStringLiteral("Tracker"));
        stage.release(grip);

        // Between the thumb and the down arrow nothing is drawn.
        bar->setScrollPosition(0);
        QImage img(16, 345, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        QStyleOptionGraphicsItem opt;
        // Copies the bar's part of the scene to the image at its own size, so image row y is the
        // bar's row y.
        stage.scene.render(&p, QRectF(0, 0, 16, 345), QRectF(400, 0, 16, 345));
        p.end();
        const int trackY = int(bar->thumbRect().bottom() + 20);
        // Makes sure the sampled point lies above the down arrow; a longer thumb would otherwise
        // push it onto drawn pixels.
        QVERIFY(trackY < 345 - 16);
        QCOMPARE(qAlpha(img.pixel(8, trackY)), 0);
        // The up arrow is there, so the empty pixel above is not due to a picture that was never
        // drawn.
        QVERIFY(qAlpha(img.pixel(8, 5)) > 0);

        stage.hover({408, 340});
        // Disabled while the pointer rests on the arrow: the pointer-over face goes at once,
        // without waiting for a move.
        bar->setEnabled(false);
        QCOMPARE(bar->forwardFace(), QStringLiteral("DownArrow"));
        QSignalSpy spy(bar, &CustomScrollbar::scrolled);
        stage.click({408, 340});
        QCOMPARE(spy.count(), 0);
    }

    void horizontalBarLaysItsPartsAlongItsLength() {
        CustomScrollbar bar;
        bar.setDirection(Qt::Horizontal);
        // The bar is 50 thick, and lying down its arrows are 50 long, which leaves the thumb the
        // space from 50 to 570.
        bar.setSize(620, 50);
        bar.setScrollProperties(580, 0, 1000);
        const QRectF thumb = bar.thumbRect();
        QCOMPARE(thumb.height(), qreal(50));
        QVERIFY(thumb.left() >= 50);
        bar.setScrollPosition(1000);
        // At the maximum the thumb touches the far arrow: 620 - 50 = 570. The small margin is for
        // floating-point error.
        QVERIFY(qAbs(bar.thumbRect().right() - 570) < 0.01);
    }

    // --- drop-down list ------------------------------------------------------------------------------

    void boxOpensAndClosesTheList() {
        Stage stage;
        CustomComboBox* combo = makeCombo(stage, 3, 4);
        QVERIFY(!combo->isOpen());
        stage.click(comboBox);
        QVERIFY(combo->isOpen());
        stage.click({600, 400}); // elsewhere: stays open
        QVERIFY(combo->isOpen());
        stage.click(comboBox);
        QVERIFY(!combo->isOpen());
    }

    void clickOnRowChoosesAndCloses() {
        Stage stage;
        CustomComboBox* combo = makeCombo(stage, 3, 4);
        QSignalSpy changed(combo, &CustomComboBox::changed);
        stage.click(comboBox);
        // The row's point is worked out once the list is open; a press there while it is closed
        // would miss the control.
        stage.click(rowPoint(combo, 2));
        QVERIFY(!combo->isOpen());
        QCOMPARE(combo->selectedLabel(), QStringLiteral("row 2"));
        QCOMPARE(combo->getSelectedData()->data.toInt(), 2);
        // One choice gives one signal, although the click also closes the list.
        QCOMPARE(changed.count(), 1);
    }

    void dragScrollsInDevicePixels_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("visible");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("fingerUp"); // upward travel in scene units
        QTest::addColumn<qreal>("expected"); // scroll offset after the drag
        QTest::newRow("10 rows, 4 visible, within range") << 10 << 4 << qreal(1) << qreal(100) << qreal(100);
        // Six rows are hidden and each is 30 high, so the offset stops at 6 * 30 = 180 for a
        // travel of 400.
        QTest::newRow("10 rows, 4 visible, stops at 180") << 10 << 4 << qreal(1) << qreal(400) << qreal(180);
        // A negative travel is a finger moving down; the list is at its start already and stays
        // there.
        QTest::newRow("10 rows, 4 visible, not below 0") << 10 << 4 << qreal(1) << qreal(-60) << qreal(0);
        // 40 scene units cover 80 pixels at scale 2, and the offset follows the pixels.
        QTest::newRow("device travel at scale 2") << 10 << 4 << qreal(2) << qreal(40) << qreal(80);
        QTest::newRow("as many rows as visible: no scrolling")
            << 4 << 4 << qreal(1) << qreal(100) << qreal(0);
        QTest::newRow("fewer rows than visible") << 2 << 4 << qreal(1) << qreal(100) << qreal(0);
    }
    void dragScrollsInDevicePixels() {
        QFETCH(int, rows);
        QFETCH(int, visible);
        QFETCH(qreal, scale);
        QFETCH(qreal, fingerUp);
        QFETCH(qreal, expected);
        Stage stage(scale);
        CustomComboBox* combo = makeCombo(stage, rows, visible);
        // A list that shows all its rows has dragging switched off.
        QCOMPARE(combo->isDragScrolling(), rows > visible);
        stage.click(comboBox);
        // Starts on the last row in view, so the press lands on a row also when there are fewer
        // rows than places.
        const QPointF start = rowPoint(combo, std::min(visible, rows) - 1);
        stage.press(start);
        // The travel comes in two moves, and the offset has to match their sum, not the last step
        // alone.
        stage.move(start - QPointF(0, fingerUp / 2));
        stage.move(start - QPointF(0, fingerUp));
        QCOMPARE(combo->scrollOffset(), expected);
        // The pointer is followed past the list's edge until it is released.
        stage.move(start - QPointF(0, fingerUp) - QPointF(0, 1000));
        QCOMPARE(combo->scrollOffset(), rows > visible ? combo->maxScrollOffset() : 0.0);
        // Let go on the row where the press began, yet the list stays open: having moved away
        // makes it a drag, even in a list too short to scroll.
        stage.release(start);
        QVERIFY(combo->isOpen());
        if (rows > visible)
            QCOMPARE(combo->maxScrollOffset(), (rows - visible) * CustomComboBox::ROW_HEIGHT);
    }

    void dragIsNotAChoice() {
        Stage stage;
        CustomComboBox* combo = makeCombo(stage, 10, 4);
        stage.click(comboBox);
        // Down, up by 60 and back onto the same row: a drag, so nothing is chosen.
        const QPointF at = rowPoint(combo, 1);
        stage.press(at);
        stage.move(at - QPointF(0, 60));
        // The net travel is zero now, so comparing the two end points would take this for a click.
        // What counts is that the pointer went away in between.
        stage.move(at);
        stage.release(at);
        QVERIFY(combo->isOpen());
        QCOMPARE(combo->selectedLabel(), QString());
        // A press that shakes by a pixel or two is still a click.
        stage.press(at);
        // Two pixels are too few to start a drag, so the release still chooses.
        stage.move(at - QPointF(0, 2));
        stage.release(at - QPointF(0, 2));
        QVERIFY(!combo->isOpen());
        // The point was worked out before the drag and still meets row 1, so moving back also
        // undid the scrolling.
        QCOMPARE(combo->selectedLabel(), QStringLiteral("row 1"));
    }

    // On a touch screen the platform turns touches into pointer presses: a tap on a row chooses it, a
    // finger drag scrolls the list by its travel in device pixels and chooses nothing.
    void comboTakesTouches() {
        Stage stage(2);
        CustomComboBox* combo = makeCombo(stage, 10, 4);
        QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
        QPointingDevice* touch = _touch.get();
        // Touch events take viewport pixels, so scene points are mapped here, while the drag
        // distances below are plain pixels.
        auto at = [&](QPointF scenePos) { return stage.view.mapFromScene(scenePos); };
        QTest::touchEvent(stage.view.viewport(), touch).press(0, at(comboBox));
        QTest::touchEvent(stage.view.viewport(), touch).release(0, at(comboBox));
        QTRY_VERIFY(combo->isOpen());

        // Worked out once and kept: the finger's path is measured from this pixel while the rows
        // move underneath.
        const QPoint start = at(rowPoint(combo, 3));
        QTest::touchEvent(stage.view.viewport(), touch).press(0, start);
        // 30 pixels are 15 scene units at this scale, enough to count as a drag.
        QTest::touchEvent(stage.view.viewport(), touch).move(0, start - QPoint(0, 30));
        QTest::touchEvent(stage.view.viewport(), touch).move(0, start - QPoint(0, 60));
        QTest::touchEvent(stage.view.viewport(), touch).release(0, start - QPoint(0, 60));
        QTRY_COMPARE(combo->scrollOffset(), qreal(60)); // 60 device pixels at scale 2
        QVERIFY(combo->isOpen());
        QCOMPARE(combo->selectedLabel(), QString());

        // rowPoint allows for the offset of 60: y = 50 + 25 + 90 + 15 - 60 = 120 in the scene,
        // which is pixel 240.
        const QPoint row = at(rowPoint(combo, 3)); // row 3, now scrolled up by two rows
        QTest::touchEvent(stage.view.viewport(), touch).press(0, row);
        QTest::touchEvent(stage.view.viewport(), touch).release(0, row);
        QTRY_VERIFY(!combo->isOpen());
        QCOMPARE(combo->selectedLabel(), QStringLiteral("row 3"));
    }

    // The same on the client's own stage, where the logical screen is a scaled node, not a scaled view.
    void comboTakesTouchesOnTheClientStage() {
        platform::Stage stage;
        stage.resize(800, 480);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // Carries the scale that the other tests give to the view, so the list has to find its
        // pixel scale through its parent.
        auto* screen = new platform::DisplayNode;
        screen->setScale(1.5);
        // The scene takes the node, and with it the list added as its child below.
        stage.stageScene()->addItem(screen);
        auto* combo = new CustomComboBox(TextFormat(Fonts::TAHOMA_REGULAR, 14, Qt::black), 4);
        combo->setPos(100, 50);
        screen->addChild(combo);
        for (int i = 0; i < 10; ++i)
            combo->addElement(QStringLiteral("row %1").arg(i), i);
        QPointingDevice* touch = _touch.get();
        // Two steps are needed: from the node's own units to the scene, then from the scene to
        // viewport pixels. The list's position is in the node's units, so rowPoint fits here as
        // well.
        auto at = [&](QPointF logical) { return stage.mapFromScene(screen->mapToScene(logical)); };
        QTest::touchEvent(stage.viewport(), touch).press(0, at(comboBox));
        QTest::touchEvent(stage.viewport(), touch).release(0, at(comboBox));
        QTRY_VERIFY(combo->isOpen());
        const QPoint start = at(rowPoint(combo, 3));
        QTest::touchEvent(stage.viewport(), touch).press(0, start);
        QTest::touchEvent(stage.viewport(), touch).move(0, start - QPoint(0, 45));
        QTest::touchEvent(stage.viewport(), touch).release(0, start - QPoint(0, 45));
        // The finger moved 45 pixels, which are 30 units inside the node at scale 1.5.
        QTRY_COMPARE(combo->scrollOffset(), qreal(45)); // 45 device pixels, taken as 45 units
        QCOMPARE(combo->selectedLabel(), QString());
        // With the offset of 45, row 2 has its middle at 50 + 25 + 60 + 15 - 45 = 105 in the
        // node's units, still inside the open list.
        const QPoint row = at(rowPoint(combo, 2));
        QTest::touchEvent(stage.viewport(), touch).press(0, row);
        QTest::touchEvent(stage.viewport(), touch).release(0, row);
        QTRY_VERIFY(!combo->isOpen());
        QCOMPARE(combo->selectedLabel(), QStringLiteral("row 2"));
    }

    void scrollbarTakesTouches() {
        Stage stage(2);
        auto* bar = new CustomScrollbar;
        bar->setPos(100, 0);
        bar->setSize(16, 200);
        // Sets a range of 0 to 800, so one step down has room and is not cut short.
        bar->fitView(200, 1000);
        stage.scene.addItem(bar);
        QVERIFY(QTest::qWaitForWindowExposed(&stage.view));
        QPointingDevice* touch = _touch.get();
        const QPoint down = stage.view.mapFromScene(QPointF(108, 195));
        QTest::touchEvent(stage.view.viewport(), touch).press(0, down);
        QTest::touchEvent(stage.view.viewport(), touch).release(0, down);
        // One tap is one line step; the expected value is asked from the bar because this test
        // does not set it.
        QTRY_COMPARE(bar->scrollPosition(), bar->lineScrollSize());
        // A touch leaves no pointer-over face behind.
        QCOMPARE(bar->forwardFace(), QStringLiteral("DownArrow"));
    }

    void duplicateLabelsGiveTheFirstRow() {
        Stage stage;
        auto* combo = new CustomComboBox(TextFormat(), 4);
        stage.scene.addItem(combo);
        combo->addElement(QStringLiteral("Romania"), 40);
        combo->addElement(QStringLiteral("Moldova"), 41);
        combo->addElement(QStringLiteral("Romania"), 99);
        // The list was given no position and stands at (0, 0), so this point is on its closed box;
        // rowPoint follows through the list's own position.
        stage.click({10, 10});
        stage.click(rowPoint(combo, 2));
        QCOMPARE(combo->selectedLabel(), QStringLiteral("Romania"));
        // The third row was clicked, but the data comes from the first row with that label, so 99
        // cannot be reached this way.
        QCOMPARE(combo->getSelectedData()->data.toInt(), 40);
        // Choosing by index ends in the same place: index 2 is a valid row, yet its label leads
        // back to the first one.
        combo->setSelectedData(2);
        QCOMPARE(combo->getSelectedData()->data.toInt(), 40);
    }

    void setSelectedData() {
        Stage stage;
        CustomComboBox* combo = makeCombo(stage, 3, 4);
        // No choice is an empty optional, so callers have to test it before reading the data.
        QVERIFY(!combo->getSelectedData().has_value()); // nothing chosen yet
        combo->setSelectedData(0);
        QVERIFY(!combo->isOpen());
        QCOMPARE(combo->selectedLabel(), QStringLiteral("row 0"));
        QCOMPARE(combo->getSelectedData()->data.toInt(), 0);
        // Indexes that name no row change nothing.
        for (int bad : {-1, 3, 100}) {
            // One below the first index, one past the last of the three rows, and one far outside.
            combo->setSelectedData(bad);
            QCOMPARE(combo->selectedLabel(), QStringLiteral("row 0"));
        }
        // Opening keeps the choice; choosing again while open leaves the list open.
        stage.click(comboBox);
        combo->setSelectedData(1);
        // Unlike a click on a row, choosing from code does not close the list.
        QVERIFY(combo->isOpen());
        QCOMPARE(combo->getSelectedData()->data.toInt(), 1);
    }

    void emptyListYieldsNothing() {
        Stage stage;
        CustomComboBox* combo = makeCombo(stage, 0, 4);
        // Index 0 names no row in an empty list, so the call has to be ignored like other indexes
        // out of range.
        combo->setSelectedData(0); // the country list may arrive empty
        QCOMPARE(combo->selectedLabel(), QString());
        QVERIFY(!combo->getSelectedData().has_value());
    }

private:
    // One touch device for the whole test, as Qt's test library wants it.
    std::unique_ptr<QPointingDevice> _touch;
};

// Builds a full QApplication, which the views and widgets here need. The class is declared in a
// source file, so its generated meta-object code is included after it.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
