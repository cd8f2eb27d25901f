#include "util/Fonts.h"
#include "util/Util.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

using util::TextBox;
using util::TextFormat;
using util::Util;

namespace {

TextFormat regular(qreal size, QColor colour = Qt::black, TextFormat::Align align = TextFormat::Align::Left) {
    return TextFormat(util::Fonts::TAHOMA_REGULAR, size, colour, false, align);
}

// The character format in force at a position of the box's text.
QTextCharFormat formatAt(const TextBox& box, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(box.document()));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QImage render(TextBox& box) {
    QGraphicsScene scene;
    scene.addItem(&box);
    QImage image(qCeil(box.width()) + 20, qCeil(box.height()) + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, image.width(), image.height()),
                 QRectF(0, 0, image.width(), image.height()));
    painter.end();
    scene.removeItem(&box);
    return image;
}

int countReddish(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

const QString LONG_TEXT =
    QStringLiteral("This is a daily progressive bonus, come back for more tomorrow, reach level 9!");

} // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }

    void factorySetsPlaceFormatAndNothingElse() {
        const TextFormat format(util::Fonts::TAHOMA_BOLD, 16, QColor(0x66, 0x00, 0x1A), true);
        std::unique_ptr<TextBox> box(Util::createTextBox(12, 34, 150, 20, true, format, false));
        QCOMPARE(box->pos(), QPointF(12, 34));
        QCOMPARE(box->width(), 150.0);
        QCOMPARE(box->height(), 20.0);
        QCOMPARE(box->defaultTextFormat(), format);
        QVERIFY(box->embedFonts());
        QVERIFY(box->advancedAntiAliasing());
        QVERIFY(!box->selectable());
        QCOMPARE(box->acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(!box->multiline());
        QVERIFY(!box->wordWrap());
        QCOMPARE(box->autoSize(), TextBox::AutoSize::None);
        QCOMPARE(box->text(), QString());

        // A text assigned afterwards takes the format and stays on one line, however long.
        box->setText(LONG_TEXT);
        QCOMPARE(box->text(), LONG_TEXT);
        const QTextCharFormat chars = formatAt(*box, 3);
        QCOMPARE(chars.font().pixelSize(), 16);
        QVERIFY(chars.font().bold());
        QCOMPARE(chars.foreground().color(), QColor(0x66, 0x00, 0x1A));
        QCOMPARE(box->numLines(), 1);
        QVERIFY(box->textWidth() > 150);
        QCOMPARE(box->width(), 150.0);
        QCOMPARE(box->height(), 20.0);
        QCOMPARE(box->boundingRect(), QRectF(0, 0, 150, 20));
    }

    // Sizes are pixels of the logical screen: twice the size is twice the text, whatever the screen.
    void textScalesWithThePixelSize() {
        TextBox small;
        small.setDefaultTextFormat(regular(12));
        small.setText(QStringLiteral("Rooms: 1500 points"));
        TextBox large;
        large.setDefaultTextFormat(regular(24));
        large.setText(QStringLiteral("Rooms: 1500 points"));
        QVERIFY(small.textWidth() > 20);
        QVERIFY(qAbs(large.textWidth() / small.textWidth() - 2.0) < 0.15);
        QVERIFY(qAbs(large.textHeight() / small.textHeight() - 2.0) < 0.25);
    }

    void autoSizeFollowsTheText_data() {
        QTest::addColumn<TextBox::AutoSize>("mode");
        QTest::addColumn<int>("keptEdge"); // 0 left, 1 middle, 2 right
        QTest::newRow("left") << TextBox::AutoSize::Left << 0;
        QTest::newRow("center") << TextBox::AutoSize::Center << 1;
        QTest::newRow("right") << TextBox::AutoSize::Right << 2;
    }
    void autoSizeFollowsTheText() {
        QFETCH(TextBox::AutoSize, mode);
        QFETCH(int, keptEdge);
        TextBox box;
        box.setDefaultTextFormat(regular(14));
        box.setPos(200, 50);
        box.setSize(100, 20);
        const auto edge = [&box, keptEdge] { return box.x() + box.width() * keptEdge / 2.0; };
        const qreal before = edge();
        box.setAutoSize(mode);
        box.setText(QStringLiteral("short"));
        const qreal shortWidth = box.width();
        QCOMPARE(shortWidth, box.textWidth() + 2 * TextBox::GUTTER);
        QCOMPARE(box.height(), box.textHeight() + 2 * TextBox::GUTTER);
        QVERIFY(qAbs(edge() - before) < 1e-6);

        box.setText(QStringLiteral("a much longer line of text than before"));
        QVERIFY(box.width() > shortWidth * 3);
        QCOMPARE(box.width(), box.textWidth() + 2 * TextBox::GUTTER);
        QVERIFY(qAbs(edge() - before) < 1e-6);
        QCOMPARE(box.y(), 50.0);

        // Two lines: the height grows, the width is the longer line's.
        box.setText(QStringLiteral("one\na longer second line"));
        QCOMPARE(box.numLines(), 2);
        QVERIFY(box.height() > 1.8 * (box.textHeight() / 2));
        QVERIFY(qAbs(edge() - before) < 1e-6);
    }

    void wordWrapBreaksAtTheWidth() {
        TextBox box;
        box.setDefaultTextFormat(regular(10, Qt::black, TextFormat::Align::Center));
        box.setSize(140, 42);
        box.setMultiline(true);
        box.setWordWrap(true);
        box.setText(LONG_TEXT);
        QVERIFY(box.numLines() >= 3);
        QVERIFY(box.textWidth() <= 140 - 2 * TextBox::GUTTER);
        QCOMPARE(box.width(), 140.0);
        QCOMPARE(box.height(), 42.0); // fixed size: the text is clipped, not the box grown

        // Growing downward to fit, as the help pages do, keeps the width.
        box.setAutoSize(TextBox::AutoSize::Left);
        QCOMPARE(box.width(), 140.0);
        QCOMPARE(box.height(), box.textHeight() + 2 * TextBox::GUTTER);
        QVERIFY(box.height() > 42);
    }

    void rangeFormatsRestyleTheTextShown() {
        // The header's user line: the name bold, the rest regular.
        TextBox box;
        box.setDefaultTextFormat(TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::white, true));
        box.setText(QStringLiteral("ana - 1500 points"));
        box.setTextFormat(regular(14, Qt::white, TextFormat::Align::Right), 3, box.length());
        QVERIFY(formatAt(box, 0).font().bold());
        QVERIFY(formatAt(box, 2).font().bold());
        QVERIFY(!formatAt(box, 3).font().bold());
        QVERIFY(!formatAt(box, box.length() - 1).font().bold());
        QCOMPARE(box.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);

        // Out-of-range and empty ranges change nothing; a new text starts from the default format again.
        box.setTextFormat(regular(30), 50, 60);
        box.setTextFormat(regular(30), 5, 5);
        QCOMPARE(formatAt(box, 4).font().pixelSize(), 14);
        box.setText(QStringLiteral("bob"));
        QVERIFY(formatAt(box, 2).font().bold());

        // A new default format is for texts assigned afterwards.
        box.setDefaultTextFormat(regular(20));
        QVERIFY(formatAt(box, 1).font().bold());
        box.setText(QStringLiteral("bob"));
        QCOMPARE(formatAt(box, 1).font().pixelSize(), 20);
    }

    void htmlTakesTheDefaultFormatAndPixelSizes() {
        TextBox box;
        box.setDefaultTextFormat(regular(16, Qt::black, TextFormat::Align::Center));
        box.setSize(430, 100);
        box.setHtmlText(QStringLiteral("<p>plain</p><p><b>bold</b> and <font size=\"30\">large</font></p>"));
        QVERIFY(box.isHtml());
        QCOMPARE(box.text(), QStringLiteral("plain\nbold and large"));
        QCOMPARE(box.numLines(), 2);
        QCOMPARE(formatAt(box, 0).font().pixelSize(), 16);
        const int large = int(box.text().indexOf(QStringLiteral("large")));
        QCOMPARE(formatAt(box, large + 1).font().pixelSize(), 30);
        QCOMPARE(box.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // Paragraphs carry no extra spacing: two lines are about two lines high.
        QVERIFY(box.textHeight() < 16 * 1.5 + 30 * 1.5);
    }

    // Pictures and style sheets named by the HTML are never fetched, whatever their address.
    void htmlLoadsNothing_data() {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("file address") << QStringLiteral("file://");
        QTest::newRow("bare path") << QString();
    }
    void htmlLoadsNothing() {
        QFETCH(QString, scheme);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picture = dir.filePath(QStringLiteral("red.png"));
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        const QString css = dir.filePath(QStringLiteral("big.css"));
        {
            QFile file(css);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("p { font-size: 90px; color: red; }");
        }

        TextBox box;
        box.setDefaultTextFormat(regular(12));
        box.setSize(200, 100);
        box.setHtmlText(
            QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1%2\"></head><body>"
                           "<p>a<img src=\"%1%3\">b <a href=\"http://example.invalid/\">link</a></p>"
                           "</body></html>")
                .arg(scheme, css, picture));
        QVERIFY(box.textWidth() < 60);
        QVERIFY(box.textHeight() < 40);
        QCOMPARE(countReddish(render(box)), 0);
    }

    void selectableBoxSelectsWithThePointer() {
        QGraphicsScene scene;
        auto* box = Util::createTextBox(0, 0, 200, 30, true, regular(14), true);
        scene.addItem(box);
        box->setText(QStringLiteral("select me"));
        QCOMPARE(box->acceptedMouseButtons(), Qt::LeftButton);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setScenePos(QPointF(3, 10));
        press.setPos(QPointF(3, 10));
        QApplication::sendEvent(&scene, &press);
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtons(Qt::LeftButton);
        move.setScenePos(QPointF(190, 10));
        move.setPos(QPointF(190, 10));
        QApplication::sendEvent(&scene, &move);
        QCOMPARE(box->selectedText(), QStringLiteral("select me"));
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
