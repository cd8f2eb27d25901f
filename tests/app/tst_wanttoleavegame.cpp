// The leave-table box: its layout and texts, what its buttons send, that it keeps presses from what lies
// beneath, and that cleanUp() silences it. With KAVELTO_SHOT set to a file name, the box is also written
// there as PNG (over a grey stand-in table) for review.
#include "app/WantToLeaveGame.h"
#include "support/Warnings.h"
#include "util/CustomPushButton.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// An item under the box that counts the presses that reach it.
class Beneath : public QGraphicsRectItem {
public:
    // Covers the whole 800 by 480 screen, so a press that gets past the box at any point is
    // counted.
    Beneath()
        : QGraphicsRectItem(0, 0, 800, 480) {
        setBrush(QColor(0x1E4A2A));
    }
    int presses = 0;

protected:
    // Does not call the base handler, which ignores presses on an item that is neither selectable
    // nor movable.
    void mousePressEvent(QGraphicsSceneMouseEvent*) override { ++presses; }
};

// A view of the logical screen, one unit to one pixel, with the box over a stand-in table.
struct Stage {
    // Declared before the view, which is built on it and must be destroyed first. The scene owns
    // the items added to it, so the raw pointers below need no delete.
    QGraphicsScene scene{0, 0, 800, 480};
    QGraphicsView view{&scene};
    Beneath* beneath = new Beneath;
    app::WantToLeaveGame* box;
    QStringList sent;

    // The identifier comes back in the leave command: "settingsWindow" gives "closeGameWindow
    // settingsWindow".
    explicit Stage(const QString& identifier)
        : box(new app::WantToLeaveGame(identifier)) {
        scene.addItem(beneath);
        scene.addItem(box);
        // Lifts the box above the table item, which stays at 0, so the box is offered each press
        // first.
        box->setZValue(1);
        QObject::connect(box, &platform::DisplayNode::gameEvent, box,
                         [this](const protocol::GameEvent& event) { sent << event.text(); });
        // A frame or scroll bars would take pixels from the viewport and shift the mapping.
        // Without them, viewport pixel (334, 212) is scene point (334, 212).
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(800, 480);
        view.setSceneRect(0, 0, 800, 480);
        view.show();
    }

    // Sent to the viewport, since that is the widget through which a QGraphicsView gets its mouse
    // events.
    void click(const QPoint& at) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at); }
};

} // namespace

class TestWantToLeaveGame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { util::Fonts::registerAll(); }
    // The language outlives a test, and layoutAndTexts() leaves the other one set.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void layoutAndTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("stay");
        QTest::newRow("en") << "en"
                            << "Do you want to leave this table?"
                            << "Leave"
                            << "Stay";
        QTest::newRow("ro") << "ro"
                            << "Vrei sa parasesti aceasta masa de joc?"
                            << "Plec"
                            << "Raman";
    }
    void layoutAndTexts() {
        QFETCH(QString, language);
        QFETCH(QString, question);
        QFETCH(QString, leave);
        QFETCH(QString, stay);
        // Must come before the Stage, because the box takes its texts when it is built.
        util::Lang::populateLang(language);
        Stage stage(QStringLiteral("helpWindow"));
        app::WantToLeaveGame* box = stage.box;
        QCOMPARE(box->boundingRect(), QRectF(0, 0, 800, 480));
        QCOMPARE(box->question()->text(), question);
        QVERIFY(!box->question()->selectable());
        QCOMPARE(box->leaveButton()->label(), leave);
        QCOMPARE(box->stayButton()->label(), stay);
        QCOMPARE(box->leaveButton()->pos(), QPointF(284, 190));
        // The leave button ends at 284 + 100 = 384, which leaves a gap of 10.
        QCOMPARE(box->stayButton()->pos(), QPointF(394, 190));
        QCOMPARE(box->leaveButton()->size(), QSizeF(100, 45));
        QCOMPARE(box->stayButton()->size(), QSizeF(100, 45));
        QCOMPARE(box->leaveButton()->textFormat().size, 16.0);
        QVERIFY(box->leaveButton()->textFormat().bold);
        // Inside the white window.
        const QRectF window(297, 100, 245, 165);
        // The question's own rectangle is mapped to the box's coordinates, in which the window is
        // given: x 297 to 542, y 100 to 265.
        QVERIFY(window.contains(box->question()->mapRectToParent(box->question()->boundingRect())));

        // Read once: a later language switch does not relabel a box already shown.
        util::Lang::populateLang(language == QLatin1String("en") ? util::Lang::RO_LANG : util::Lang::EN_LANG);
        QCOMPARE(box->leaveButton()->label(), leave);
    }

    void buttonsSendTheirCommands() {
        Stage stage(QStringLiteral("settingsWindow"));
        // The middle of the leave button: 284 + 50 across and 190 + 22 down. The stay button's
        // middle is 110 further right.
        stage.click(QPoint(334, 212)); // the green button
        stage.click(QPoint(444, 212)); // the yellow button
        // Both commands arrive from one box, so a click only reports the choice; the box neither
        // closes nor disables itself.
        QCOMPARE(stage.sent, (QStringList{QStringLiteral("closeGameWindow settingsWindow"),
                                          QStringLiteral("hideWantToLeaveGame")}));
    }

    void pressesNeverReachTheTable() {
        Stage stage(QStringLiteral("helpWindow"));
        // Two points near opposite screen corners, one in the upper part of the window and one
        // below the buttons, which end at y 235. None touches a button, so no command may be sent
        // either.
        for (const QPoint& at : {QPoint(10, 10), QPoint(400, 120), QPoint(790, 470), QPoint(300, 250)})
            stage.click(at);
        QCOMPARE(stage.beneath->presses, 0);
        QVERIFY(stage.sent.isEmpty());
    }

    void cleanUpSilencesTheButtons() {
        Stage stage(QStringLiteral("helpWindow"));
        stage.box->cleanUp();
        // The same points that send commands in buttonsSendTheirCommands(), so the silence comes
        // from cleanUp() and not from a missed button.
        stage.click(QPoint(334, 212));
        stage.click(QPoint(444, 212));
        QVERIFY(stage.sent.isEmpty());
    }

    void picture() {
        // Without the variable the test is skipped, not failed, so ordinary runs write no file.
        const QByteArray out = qgetenv("KAVELTO_SHOT");
        if (out.isEmpty())
            QSKIP("KAVELTO_SHOT not set");
        Stage stage(QStringLiteral("helpWindow"));
        QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // Renders the scene directly, without the view; scene and image are both 800 by 480, so
        // nothing is scaled.
        stage.scene.render(&painter);
        // Ends painting before the image is read for saving.
        painter.end();
        QVERIFY(image.save(QString::fromLocal8Bit(out), "PNG"));
    }
};

QTEST_MAIN(TestWantToLeaveGame)
#include "tst_wanttoleavegame.moc"
