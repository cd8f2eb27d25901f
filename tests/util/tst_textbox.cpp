/*
 * Checks fixed, auto-sized, wrapped, elided and HTML text boxes, the hit areas that decide where a
 * control takes presses, and filtered or password text inputs. Tests build objects through Util or
 * directly, change them and read back their properties; where properties prove too little, the box
 * or scene is painted into a QImage and its pixels are counted or compared. Presses and keys are
 * sent as Qt events to the scene or editor, and only the focus test shows a view. initTestCase
 * registers the fonts first, because measured widths depend on them.
 */
#include "platform/DisplayNode.h"
#include "support/Warnings.h"
#include "util/AssetClasses.h"
#include "util/Fonts.h"
#include "util/Util.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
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

// The plain, non-bold format that tests start from, so that bold or coloured text in a result must
// come from somewhere else.
TextFormat regular(qreal size, QColor colour = Qt::black, TextFormat::Align align = TextFormat::Align::Left) {
    return TextFormat(util::Fonts::TAHOMA_REGULAR, size, colour, false, align);
}

// The character format in force at a position of the box's text.
QTextCharFormat formatAt(const TextBox& box, int position) {
    // QTextCursor wants a document it may change, but it is only read here.
    QTextCursor cursor(const_cast<QTextDocument*>(box.document()));
    // A cursor reports the format of the character before it, so the character at index 3 is read
    // with the cursor at 4. The position has to be that of an existing character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Paints the box one to one from the scene's origin, so the box has to stand at (0, 0) to be in
// the picture.
QImage render(TextBox& box) {
    QGraphicsScene scene;
    scene.addItem(&box);
    // The 20 extra pixels to the right and below are there to catch anything drawn outside the
    // box.
    QImage image(qCeil(box.width()) + 20, qCeil(box.height()) + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, image.width(), image.height()),
                 QRectF(0, 0, image.width(), image.height()));
    painter.end();
    // A scene deletes the items it still holds when it goes. The box belongs to the caller, often
    // on the stack, so it is taken out first.
    scene.removeItem(&box);
    return image;
}

int countReddish(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The test red (224, 16, 16) passes, while a glyph edge blended half with white, about
            // (240, 136, 136), does not. Counts are therefore lower than the inked area, and the
            // tests ask only for a modest minimum.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

// A control that counts the presses it takes; its picture is a 30 x 30 square at its origin.
class PressCounter : public util::HitAreaControl {
public:
    // The picture becomes a child of the control and goes with it.
    PressCounter() {
        auto* picture = new QGraphicsRectItem(0, 0, 30, 30);
        picture->setBrush(Qt::green);
        addChild(picture);
    }
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        ++presses;
        // Accepting makes the control the scene's mouse grabber until the release.
        event->accept();
    }
};

// Sends a full click. Without the release the pressed item would remain the mouse grabber, and the
// next press would go to it wherever the point lies.
void pressAt(QGraphicsScene& scene, QPointF point) {
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(point);
    QApplication::sendEvent(&scene, &press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    // The set of held buttons stays empty on purpose: the scene ends the grab only when no button
    // is down any more.
    release.setButton(Qt::LeftButton);
    release.setScenePos(point);
    QApplication::sendEvent(&scene, &release);
}

// Types text into a widget key by key, as a keyboard would (also characters beyond ASCII).
void typeText(QWidget* widget, const QString& text) {
    // Works by UTF-16 unit, so a character outside the basic plane would arrive as two key
    // presses.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Has to be wider than 150 units on one line at 16 px bold, and to need at least three lines when
// wrapped to 140 units at 10 px.
const QString LONG_TEXT =
    QStringLiteral("This is a daily progressive bonus, come back for more tomorrow, reach level 9!");

} // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before the first init(). If it fails, Qt Test runs none of the test functions, so
    // no width is measured with a substitute font.
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }

    void factorySetsPlaceFormatAndNothingElse() {
        const TextFormat format(util::Fonts::TAHOMA_BOLD, 16, QColor(0x66, 0x00, 0x1A), true);
        // The box never enters a scene, so the test owns what the factory returns.
        std::unique_ptr<TextBox> box(Util::createTextBox(12, 34, 150, 20, true, format, false));
        QCOMPARE(box->pos(), QPointF(12, 34));
        QCOMPARE(box->width(), 150.0);
        QCOMPARE(box->height(), 20.0);
        QCOMPARE(box->defaultTextFormat(), format);
        QVERIFY(box->embedFonts());
        QVERIFY(box->advancedAntiAliasing());
        QVERIFY(!box->selectable());
        // A box that is not selectable takes no buttons, so presses go on to whatever lies behind
        // it.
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
        // The text is wider than the box, yet the box and its bounding rectangle keep their size
        // because the automatic sizing is off.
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
        // Also guards the ratios below, which would mean nothing for a text without width.
        QVERIFY(small.textWidth() > 20);
        // Allows ratios from 1.85 to 2.15 for the width and, below, 1.75 to 2.25 for the height,
        // since font metrics do not scale exactly.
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
        // The horizontal position that must not move. With x 200 and width 100 it is 200 for left,
        // 250 for center and 300 for right. The width is a qreal, so the division keeps its
        // fraction.
        const auto edge = [&box, keptEdge] { return box.x() + box.width() * keptEdge / 2.0; };
        const qreal before = edge();
        box.setAutoSize(mode);
        box.setText(QStringLiteral("short"));
        const qreal shortWidth = box.width();
        // The automatic size is the text plus one gutter on each side, in both directions.
        QCOMPARE(shortWidth, box.textWidth() + 2 * TextBox::GUTTER);
        QCOMPARE(box.height(), box.textHeight() + 2 * TextBox::GUTTER);
        QVERIFY(qAbs(edge() - before) < 1e-6);

        box.setText(QStringLiteral("a much longer line of text than before"));
        QVERIFY(box.width() > shortWidth * 3);
        QCOMPARE(box.width(), box.textWidth() + 2 * TextBox::GUTTER);
        // A box that grows has to shift its x as well: half the added width for center, the whole
        // of it for right, nothing for left.
        QVERIFY(qAbs(edge() - before) < 1e-6);
        QCOMPARE(box.y(), 50.0);

        // Two lines: the height grows, the width is the longer line's.
        box.setText(QStringLiteral("one\na longer second line"));
        // The newline alone makes the second line; this test never calls setMultiline.
        QCOMPARE(box.numLines(), 2);
        // Half the text height is one line, so the box has to be more than 1.8 lines high.
        QVERIFY(box.height() > 1.8 * (box.textHeight() / 2));
        QVERIFY(qAbs(edge() - before) < 1e-6);
    }

    void wordWrapBreaksAtTheWidth() {
        TextBox box;
        box.setDefaultTextFormat(regular(10, Qt::black, TextFormat::Align::Center));
        box.setSize(140, 20);
        box.setMultiline(true);
        box.setWordWrap(true);
        box.setText(LONG_TEXT);
        QVERIFY(box.numLines() >= 3);
        // The wrap width is the box less its two gutters, not the full 140.
        QVERIFY(box.textWidth() <= 140 - 2 * TextBox::GUTTER);
        QVERIFY(box.textHeight() > 20);
        QCOMPARE(box.width(), 140.0);
        QCOMPARE(box.height(), 20.0); // fixed size: the text is clipped, not the box grown
        QCOMPARE(box.boundingRect(), QRectF(0, 0, 140, 20));

        // Growing downward to fit, as the help pages do, keeps the width.
        box.setAutoSize(TextBox::AutoSize::Left);
        // With word wrap on, the width decides where lines break, so automatic sizing may change
        // only the height.
        QCOMPARE(box.width(), 140.0);
        QCOMPARE(box.height(), box.textHeight() + 2 * TextBox::GUTTER);

        // Without word wrap the same text is one line again, and the box fits its width.
        box.setWordWrap(false);
        // The automatic size set above is still in force, so turning the wrap off refits the box
        // at once, without a new text.
        QCOMPARE(box.numLines(), 1);
        QCOMPARE(box.width(), box.textWidth() + 2 * TextBox::GUTTER);
        QVERIFY(box.width() > 140);
    }

    // A fixed box keeps the words that fit its height and ends them with "..."; a text that fits is kept.
    void elidedTextFitsItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << QStringLiteral("one two three") << QStringLiteral("one two three");
        // The words that fit end in "four,". The comma is dropped before the dots are added, so
        // the result is "four..." and not "four,...".
        QTest::newRow("too long, cut after a comma")
            << QStringLiteral("one two three four, five six seven eight nine ten eleven twelve")
            << QStringLiteral("one two three four...");
    }
    void elidedTextFitsItsBox() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TextBox box;
        box.setDefaultTextFormat(regular(10, Qt::black, TextFormat::Align::Center));
        box.setMultiline(true);
        box.setWordWrap(true);
        box.setText(QStringLiteral("one two three four..."));
        // The box is measured from the expected result instead of given in numbers, so the cut
        // falls in the same place whatever the font's exact metrics. One extra unit of width
        // leaves room for rounding, and the height allows a single line.
        box.setSize(box.textWidth() + 2 * TextBox::GUTTER + 1, box.textHeight() + 2 * TextBox::GUTTER);
        box.setTextElided(text);
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.numLines(), 1);
    }

    void rangeFormatsRestyleTheTextShown() {
        // The header's user line: the name bold, the rest regular.
        TextBox box;
        box.setDefaultTextFormat(TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::white, true));
        box.setText(QStringLiteral("ana - 1500 points"));
        // The name takes indexes 0 to 2. The range starts at 3 and its end is exclusive, so
        // passing the length covers the last character too.
        box.setTextFormat(regular(14, Qt::white, TextFormat::Align::Right), 3, box.length());
        QVERIFY(formatAt(box, 0).font().bold());
        QVERIFY(formatAt(box, 2).font().bold());
        QVERIFY(!formatAt(box, 3).font().bold());
        QVERIFY(!formatAt(box, box.length() - 1).font().bold());
        // Alignment belongs to the whole paragraph, so the range's right alignment applies even
        // though the range begins in mid line.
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
        // The same string as before is assigned on purpose: an equal text must still be laid out
        // anew in the new default format.
        box.setText(QStringLiteral("bob"));
        QCOMPARE(formatAt(box, 1).font().pixelSize(), 20);
    }

    void htmlTakesTheDefaultFormatAndPixelSizes() {
        TextBox box;
        box.setDefaultTextFormat(regular(16, Qt::black, TextFormat::Align::Center));
        box.setSize(430, 100);
        box.setHtmlText(QStringLiteral("<p>plain</p><p><b>bold</b> and <font size=\"30\">large</font></p>"));
        QVERIFY(box.isHtml());
        // Each paragraph break reads as one newline, so an index into text() is also a position in
        // the document. The search for "large" below relies on that.
        QCOMPARE(box.text(), QStringLiteral("plain\nbold and large"));
        QCOMPARE(box.numLines(), 2);
        QCOMPARE(formatAt(box, 0).font().pixelSize(), 16);
        const int large = int(box.text().indexOf(QStringLiteral("large")));
        // The size attribute is taken as 30 pixels, not as a step on HTML's scale from 1 to 7.
        QCOMPARE(formatAt(box, large + 1).font().pixelSize(), 30);
        QCOMPARE(box.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // Paragraphs carry no extra spacing: two lines are about two lines high.
        QVERIFY(box.textHeight() < 16 * 1.5 + 30 * 1.5);
    }

    // The colour of the default format is the HTML text's own colour; a later default is for later texts.
    void htmlTextKeepsItsColour() {
        TextBox box;
        box.setSize(200, 40);
        box.setDefaultTextFormat(TextFormat(util::Fonts::TAHOMA_BOLD, 24, QColor(0xE0, 0x10, 0x10), true));
        box.setHtmlText(QStringLiteral("<p>Red <b>text</b></p>"));
        // Changed between setting the HTML and painting it, so a colour looked up only at paint
        // time would come out black and fail the count.
        box.setDefaultTextFormat(regular(24, Qt::black));
        QVERIFY(countReddish(render(box)) > 20);
        box.setHtmlText(QStringLiteral("<p>Black <b>text</b></p>"));
        // Black text has no reddish pixel at all, so even a single leftover from the earlier red
        // would show.
        QCOMPARE(countReddish(render(box)), 0);
        // A colour the HTML states wins over the default.
        box.setHtmlText(QStringLiteral("<p><font color=\"#E01010\">Red</font> text</p>"));
        QVERIFY(countReddish(render(box)) > 10);
    }

    // Text runs past a fixed box are clipped to it; nothing is drawn outside.
    void textIsDrawnInsideTheBoxOnly() {
        TextBox box;
        box.setDefaultTextFormat(TextFormat(util::Fonts::TAHOMA_BOLD, 20, QColor(0xE0, 0x10, 0x10), true));
        // Both the width and the second line exceed this box, so clipping is tested to the right
        // and below. The picture is 80 x 34, which leaves a strip of 20 on those two sides.
        box.setSize(60, 14);
        box.setText(QStringLiteral("WWWWWWWWWWWW\nWWWWWWWWWWWW"));
        QVERIFY(box.textWidth() > 100);
        const QImage image = render(box);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c != QColor(Qt::white))
                    ++(x < 60 && y < 14 ? inside : outside);
            }
        }
        // Makes sure that something was drawn, since an empty picture would pass the outside check
        // too.
        QVERIFY(inside > 50);
        QCOMPARE(outside, 0);
    }

    // Blanks of an HTML text show as typed (a chat notice's two blanks after the colon stay two), while the
    // indentation of an HTML source does not show.
    void htmlBlanksShowAsTyped_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two blanks after a tag")
            << QStringLiteral("<b>[local]</b>:  You are repeating yourself!")
            << QStringLiteral("[local]:  You are repeating yourself!");
        // One blank stands before the tag and one after it. Neither is part of a run within its
        // own piece of text, yet both have to stay.
        QTest::newRow("blanks across tags") << QStringLiteral("a <b> b</b>") << QStringLiteral("a  b");
        QTest::newRow("leading blank of a paragraph")
            << QStringLiteral("<p>one</p><p> two</p>") << QStringLiteral("one\n two");
        QTest::newRow("three blanks") << QStringLiteral("x   y") << QStringLiteral("x   y");
        // A line break and the blanks after it count as source layout: they vanish at the start of
        // the paragraph and become one blank between the words.
        QTest::newRow("source indentation")
            << QStringLiteral("<p>\n    word\n    next</p>") << QStringLiteral("word next");
        // The > inside the quotes does not end the tag. Taking it for the end would put the rest
        // of the attribute into the visible text.
        QTest::newRow("quoted > in an attribute")
            << QStringLiteral("<font color=\"#000000\" title=\"a  >  b\">x  y</font>")
            << QStringLiteral("x  y");
        // A comment ends at its closing mark, not at the first >, and the two blanks after it
        // belong to the text.
        QTest::newRow("comment left alone")
            << QStringLiteral("a<!-- x  > y -->  b") << QStringLiteral("a  b");
        // A tag that never closes gives no text, but the blanks before it are kept.
        QTest::newRow("unclosed tag") << QStringLiteral("a  <b") << QStringLiteral("a  ");
    }
    void htmlBlanksShowAsTyped() {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        TextBox box;
        box.setDefaultTextFormat(regular(12));
        box.setSize(400, 60);
        box.setHtmlText(html);
        QCOMPARE(box.text(), shown);
    }

    void htmlStyleSheetsAndWidthsKeepTheirBlanks() {
        TextBox one;
        one.setDefaultTextFormat(regular(16));
        one.setHtmlText(QStringLiteral("a b"));
        TextBox two;
        two.setDefaultTextFormat(regular(16));
        two.setHtmlText(QStringLiteral("a  b"));
        // Compares widths because the second blank has to take up room when drawn, not merely be
        // present in text().
        QVERIFY(two.textWidth() > one.textWidth() + 2);
        // A style sheet inside the text still applies: its blanks are not touched.
        TextBox styled;
        styled.setDefaultTextFormat(regular(20));
        styled.setSize(200, 40);
        // The sheet itself holds double blanks. The default format is black, so red pixels below
        // can only come from a rule that was still understood.
        styled.setHtmlText(QStringLiteral("<style>p  {  color:  #E01010; }</style><p>Red  text</p>"));
        QCOMPARE(styled.text(), QStringLiteral("Red  text"));
        QVERIFY(countReddish(render(styled)) > 20);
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
        // Both files really exist, so a load that did take place would succeed and show in the
        // checks below.
        const QString picture = dir.filePath(QStringLiteral("red.png"));
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        const QString css = dir.filePath(QStringLiteral("big.css"));
        {
            // The inner block closes the file, and so writes it out, before the box sees its
            // address.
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
        // The picture alone is 60 wide and the sheet's letters are 90 pixels high, so either of
        // them, once loaded, would break one of these limits or add red pixels.
        QVERIFY(box.textWidth() < 60);
        QVERIFY(box.textHeight() < 40);
        QCOMPARE(countReddish(render(box)), 0);
    }

    void hitAreaIsWholeUnitsInvisibleAndInert() {
        // The size loses its fraction, 45.9 becoming 45 rather than 46, while the position keeps
        // it.
        std::unique_ptr<util::HitArea> area(Util::createHitArea(10.5, 20.25, 45.9, 60));
        QCOMPARE(area->pos(), QPointF(10.5, 20.25));
        QCOMPARE(area->rect(), QRectF(0, 0, 45, 60));
        QVERIFY(!area->isVisible());
        QCOMPARE(area->acceptedMouseButtons(), Qt::NoButton);
        // The one rectangle it holds is red at half opacity, for when it is shown while laying out.
        QCOMPARE(area->numChildren(), 1);
        auto* fill = dynamic_cast<QGraphicsRectItem*>(area->childAt(0));
        QVERIFY(fill);
        QCOMPARE(fill->rect(), QRectF(0, 0, 45, 60));
        QCOMPARE(fill->brush().color(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(fill->opacity(), 0.5);
        // A negative width and a height that is not a number both give 0, so the rectangle stays
        // valid.
        std::unique_ptr<util::HitArea> odd(Util::createHitArea(0, 0, -3, qQNaN()));
        QCOMPARE(odd->rect(), QRectF(0, 0, 0, 0));
    }

    // The hit area, a sibling of the control, is where the control takes presses: inside it even where
    // the control has no picture, and nowhere else, not even on the control's own picture.
    void controlTakesPressesExactlyInsideItsHitArea_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("withArea");
        QTest::addColumn<int>("presses");
        // The control stands at (100, 100) with its picture from there to (130, 130); the area covers
        // (120, 90) to (165, 150).
        QTest::newRow("picture, no area") << QPointF(105, 105) << false << 1;
        QTest::newRow("beside the picture, no area") << QPointF(150, 105) << false << 0;
        QTest::newRow("area and picture") << QPointF(125, 105) << true << 1;
        QTest::newRow("area without picture") << QPointF(160, 140) << true << 1;
        QTest::newRow("area above the picture") << QPointF(125, 92) << true << 1;
        // The area replaces the picture as the place for presses; it does not add to it.
        QTest::newRow("picture outside the area") << QPointF(105, 105) << true << 0;
        QTest::newRow("outside both") << QPointF(170, 105) << true << 0;
    }
    void controlTakesPressesExactlyInsideItsHitArea() {
        QFETCH(QPointF, point);
        QFETCH(bool, withArea);
        QFETCH(int, presses);
        QGraphicsScene scene(0, 0, 400, 300);
        // The scene owns the holder and the holder owns the control and the area, so a check that
        // fails and returns early leaks nothing.
        auto* holder = new platform::DisplayNode;
        scene.addItem(holder);
        auto* control = new PressCounter;
        control->setPos(100, 100);
        holder->addChild(control);
        if (withArea) {
            // The area is placed in the holder's coordinates. Seen from the control at (100, 100)
            // it starts at (20, -10), so the two systems must not be mixed up when the press is
            // tested.
            util::HitArea* area = Util::createHitArea(120, 90, 45, 60);
            holder->addChild(area);
            control->setHitArea(area);
        }
        pressAt(scene, point);
        QCOMPARE(control->presses, presses);
    }

    // Moving the area or the control keeps the presses where the area is now.
    void hitAreaFollowsMoves() {
        QGraphicsScene scene(0, 0, 400, 300);
        auto* holder = new platform::DisplayNode;
        scene.addItem(holder);
        auto* control = new PressCounter;
        holder->addChild(control);
        util::HitArea* area = Util::createHitArea(200, 200, 20, 20);
        holder->addChild(area);
        control->setHitArea(area);
        pressAt(scene, QPointF(210, 210));
        // The counter is never reset in this test; each expected number is the total so far.
        QCOMPARE(control->presses, 1);

        area->setPos(300, 50);
        pressAt(scene, QPointF(210, 210));
        // The place the area has left no longer counts, so the total stays at 1.
        QCOMPARE(control->presses, 1);
        pressAt(scene, QPointF(310, 60));
        QCOMPARE(control->presses, 2);

        control->setPos(-50, 0); // the area stays where its owner put it
        pressAt(scene, QPointF(310, 60));
        // The control moved by -50 while the area stayed, so the area's place in the control's own
        // coordinates changed from (300, 50) to (350, 50). A place remembered from before the move
        // would miss this press.
        QCOMPARE(control->presses, 3);

        // Without its area the control takes presses on its picture again; a deleted area counts as none.
        control->setHitArea(nullptr);
        pressAt(scene, QPointF(310, 60));
        // The picture now spans (-50, 0) to (-20, 30), far from the point pressed.
        QCOMPARE(control->presses, 3);
        control->setHitArea(area);
        delete area;
        // This point is on the moved picture. The press counts only if the deleted area no longer
        // limits the control.
        pressAt(scene, QPointF(-40, 10));
        QCOMPARE(control->presses, 4);
    }

    // A control whose area is its own child: the area goes after the control's destructor has run, and
    // its going must not reach the half-destroyed control (sanitizer builds report such a call).
    void controlGoesWithItsOwnHitArea() {
        QGraphicsScene scene(0, 0, 400, 300);
        auto* control = new PressCounter;
        scene.addItem(control);
        util::HitArea* area = Util::createHitArea(0, 0, 20, 20);
        control->addChild(area);
        control->setHitArea(area);
        // Becomes null when the area is destroyed, which shows that the area went with its parent.
        QPointer<util::HitArea> watched(area);
        // Deleting an item also takes it out of its scene, so the scene does not delete it a
        // second time.
        delete control;
        QVERIFY(watched.isNull());
    }

    // An area that goes while its control stays, be it the control's own child or a sibling: its going
    // must not reach into the half-destroyed area (sanitizer builds report such a call), and the control
    // takes presses on its pictures again.
    void areaGoesBeforeItsControl_data() {
        QTest::addColumn<bool>("ownChild");
        QTest::newRow("the control's own child") << true;
        QTest::newRow("a sibling of the control") << false;
    }
    void areaGoesBeforeItsControl() {
        QFETCH(bool, ownChild);
        QGraphicsScene scene(0, 0, 400, 300);
        auto* holder = new platform::DisplayNode;
        scene.addItem(holder);
        auto* control = new PressCounter;
        holder->addChild(control);
        util::HitArea* area = Util::createHitArea(200, 200, 20, 20);
        if (ownChild)
            control->addChild(area);
        else
            holder->addChild(area);
        control->setHitArea(area);
        delete area;
        // The control must have forgotten the area by now; a pointer kept here would be used by
        // the next press.
        QVERIFY(!control->hitArea());
        pressAt(scene, QPointF(10, 10)); // on its picture
        QCOMPARE(control->presses, 1);
        // Tears down the control after its area is gone, the reverse of the order in the test
        // before.
        delete holder;
    }

    void characterFilter_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("null set takes all")
            << QString() << QStringLiteral("aZ 9-_^") << QStringLiteral("aZ 9-_^");
        QTest::newRow("empty set takes none") << QStringLiteral("") << QStringLiteral("abc") << QString();
        // The dash between two characters makes a range, so a typed dash is not in this set; the
        // blank, the dash and the exclamation mark fall out.
        QTest::newRow("ranges") << QStringLiteral("a-zA-Z0-9_") << QStringLiteral("ana_B7 x-y!")
                                << QStringLiteral("ana_B7xy");
        QTest::newRow("digits only") << QStringLiteral("0-9") << QStringLiteral("12a3.4")
                                     << QStringLiteral("1234");
        // A caret at the start turns the set around: whatever is not listed after it is taken.
        QTest::newRow("all but digits")
            << QStringLiteral("^0-9") << QStringLiteral("a1b2 c") << QStringLiteral("ab c");
        // A caret further in takes characters back out of what came before. Q is removed from A to
        // Z, and small letters and the blank were never in.
        QTest::newRow("capitals but Q")
            << QStringLiteral("A-Z^Q") << QStringLiteral("QUIZ quiz") << QStringLiteral("UIZ");
        // In the source each backslash is doubled, so the set reads a\-\^ and holds the three
        // characters a, dash and caret.
        QTest::newRow("escaped dash and caret")
            << QStringLiteral("a\\-\\^") << QStringLiteral("a-b^c") << QStringLiteral("a-^");
        // The set reads \\x: the first backslash escapes the second, and x stands for itself.
        QTest::newRow("escaped backslash")
            << QStringLiteral("\\\\x") << QStringLiteral("a\\x") << QStringLiteral("\\x");
        QTest::newRow("dash at the end stands for itself")
            << QStringLiteral("a-") << QStringLiteral("a-b") << QStringLiteral("a-");
        // The ends are taken in either order, so m lies within z to a just as it does within a to
        // z.
        QTest::newRow("reversed range")
            << QStringLiteral("z-a") << QStringLiteral("m1") << QStringLiteral("m");
        QTest::newRow("letters beyond ASCII")
            << QStringLiteral("a-z") << QStringLiteral("\u0219a\u00e9") << QStringLiteral("a");
        // There is nothing left to escape, so the backslash stands for itself.
        QTest::newRow("lone backslash at the end")
            << QStringLiteral("a\\") << QStringLiteral("a\\b") << QStringLiteral("a\\");
    }
    void characterFilter() {
        QFETCH(QString, set);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(util::CharacterFilter(set).filtered(typed), kept);

        // Typing into an input with that set keeps the same characters, and the caret stays after them.
        std::unique_ptr<util::TextInput> input(Util::createTextInput(0, 0, 220, 30, true, regular(14)));
        input->setRestrict(set);
        typeText(input->editor(), typed);
        QCOMPARE(input->text(), kept);
        // The editor drops refused characters while typing goes on, so a caret counted from the
        // typed text would end up too far right.
        QCOMPARE(input->editor()->cursorPosition(), int(kept.size()));
    }

    void textInputFiltersPastesButNotTheProgramsText() {
        std::unique_ptr<util::TextInput> input(Util::createTextInput(0, 0, 220, 30, true, regular(14)));
        input->setRestrict(QStringLiteral("0-9"));
        QSignalSpy edited(input.get(), &util::TextInput::edited);
        QSignalSpy changed(input.get(), &util::TextInput::textChanged);
        input->setText(QStringLiteral("ab12"));
        // The letters are outside the set but stay, because the filter applies to what the user
        // enters and not to a text set by the program.
        QCOMPARE(input->text(), QStringLiteral("ab12"));
        QCOMPARE(edited.count(), 0);
        // A text set by the program is announced as a change but not as an edit, so listeners can
        // tell the two apart.
        QCOMPARE(changed.count(), 1);

        // A paste in the middle keeps what the set takes, where it was put.
        input->editor()->setCursorPosition(2);
        // Only the inserted part is filtered: "98" remains of it and goes between "ab" and "12",
        // whose letters are left alone. The caret moves by the two characters kept, from 2 to 4.
        input->editor()->insert(QStringLiteral("x9y8"));
        QCOMPARE(input->text(), QStringLiteral("ab9812"));
        QCOMPARE(input->editor()->cursorPosition(), 4);

        // The most characters: typing stops there, and a longer program text is cut.
        input->setText(QString());
        input->setMaxChars(3);
        typeText(input->editor(), QStringLiteral("12a345"));
        // The refused letter does not use up a place: 1, 2 and 3 fill the three, and 4 and 5 are
        // turned away.
        QCOMPARE(input->text(), QStringLiteral("123"));
        input->setText(QStringLiteral("987654"));
        QCOMPARE(input->text(), QStringLiteral("987"));
        // Zero means no limit, so four more characters go in behind the three already there.
        input->setMaxChars(0);
        typeText(input->editor(), QStringLiteral("1111"));
        QCOMPARE(input->text(), QStringLiteral("9871111"));
        QVERIFY(edited.count() > 0);
    }

    void passwordModeShowsBulletsAndKeepsTheText() {
        std::unique_ptr<util::TextInput> input(Util::createTextInput(0, 0, 220, 30, true, regular(14)));
        input->setDisplayAsPassword(true);
        typeText(input->editor(), QStringLiteral("s3cret"));
        QCOMPARE(input->text(), QStringLiteral("s3cret"));
        QCOMPARE(input->displayText().size(), 6);
        QVERIFY(!input->displayText().contains(QLatin1Char('s')));
        // Each shown character is the same one, so the display gives away nothing but the length.
        QCOMPARE(input->displayText(), QString(6, input->displayText().at(0)));
        // What is drawn is the same for any text of that length.
        QGraphicsScene scene(0, 0, 240, 40);
        scene.addItem(input.get());
        const auto draw = [&scene] {
            QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            scene.render(&painter);
            return image;
        };
        const QImage secret = draw();
        // As long as the first text, six characters, so the two pictures may be compared pixel by
        // pixel.
        input->setText(QStringLiteral("qwerty"));
        QCOMPARE(draw(), secret);
        input->setDisplayAsPassword(false);
        QCOMPARE(input->displayText(), QStringLiteral("qwerty"));
        // Proves that the comparison above could have failed: with the mode off, the picture does
        // depend on the text.
        QVERIFY(draw() != secret);
        // The test owns the input, and the scene, declared later, is destroyed first. Left inside,
        // the input would be deleted twice.
        scene.removeItem(input.get());
    }

    void textInputSitsOnItsPictureInItsFormat() {
        const TextFormat format(util::Fonts::TAHOMA_BOLD, 15, QColor(0x33, 0x33, 0x33), true,
                                TextFormat::Align::Center);
        std::unique_ptr<util::TextInput> input(Util::createTextInput(40, 60, 250, 30, true, format));
        QCOMPARE(input->pos(), QPointF(40, 60));
        QCOMPARE(input->boundingRect(), QRectF(0, 0, 250, 30));
        QVERIFY(input->embedFonts());
        QCOMPARE(input->editor()->font().pixelSize(), 15);
        QVERIFY(input->editor()->font().bold());
        QCOMPARE(input->editor()->palette().color(QPalette::Text), QColor(0x33, 0x33, 0x33));
        QCOMPARE(input->editor()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The face is the registry's input picture, stretched under the editor; it stays when disabled.
        auto* face = dynamic_cast<util::Picture*>(input->childAt(0));
        QVERIFY(face);
        QCOMPARE(face->name(), QStringLiteral("Input_Background"));
        QCOMPARE(face->size(), QSizeF(250, 30));
        input->setSize(220, 30);
        // A new size has to reach the picture too, not only the editor.
        QCOMPARE(face->size(), QSizeF(220, 30));
        input->setEnabled(false);
        QVERIFY(face->isVisible());
        // The text starts 4 units in from the edge.
        const QMargins margins = input->editor()->textMargins();
        // QLineEdit keeps 2 pixels of its own beside the text margins, so the margin set on the
        // editor is 2 less than the distance wanted.
        QCOMPARE(margins.left() + 2, int(util::TextInput::MARGIN));
    }

    // Taking the focus draws no frame: only the caret may change what the input shows.
    void focusedInputDrawsNoFrame() {
        QGraphicsScene scene(0, 0, 240, 40);
        QGraphicsView view(&scene);
        view.resize(260, 60);
        view.show();
        // Focus needs a window on the screen, so the test waits for the view to appear.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* input = Util::createTextInput(10, 5, 220, 30, true, regular(14));
        scene.addItem(input);
        input->setText(QStringLiteral("ana"));
        const auto draw = [&scene] {
            QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            scene.render(&painter);
            return image;
        };
        const QImage before = draw();
        input->takeFocus();
        // Without the focus the two pictures would be equal for no reason, and the comparison
        // would prove nothing.
        QVERIFY(input->hasInputFocus());
        const QImage after = draw();
        // Compare everything but the text's own columns, where the caret blinks.
        const int textEnd = 10 + int(util::TextInput::MARGIN) + 40;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                // Leaves out columns 12 to 53 and rows 8 to 31, where the caret may blink. The
                // input spans (10, 5) to (230, 35), so its border is compared on all four sides.
                if (x >= 10 + 2 && x < textEnd && y >= 8 && y < 32)
                    continue;
                QVERIFY2(before.pixel(x, y) == after.pixel(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // A sheet of the boxes and inputs the screens use, drawn in a scaled container. With
    // KAVELTO_TEXTBOX_SAMPLE set to a file name, the sheet at twice the size is written there as PNG.
    void sampleSheetScalesWithItsContainer() {
        QGraphicsScene scene;
        auto* container = new platform::DisplayNode;
        scene.addItem(container);
        util::Picture* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"));
        QVERIFY(panel);
        panel->setSize(400, 300);
        container->addChild(panel);
        // Hands the box back so that it can be configured in the same statement; the container
        // owns it from here on.
        const auto add = [container](TextBox* box) {
            container->addChild(box);
            return box;
        };
        add(Util::createTextBox(10, 8, 380, 26, true,
                                TextFormat(util::Fonts::TAHOMA_BOLD, 20, QColor(0x66, 0x00, 0x1A), true,
                                           TextFormat::Align::Center),
                                false))
            ->setText(QStringLiteral("Daily Bonus"));
        TextBox* wrapped = add(Util::createTextBox(10, 40, 250, 60, true, regular(13), false));
        wrapped->setMultiline(true);
        wrapped->setWordWrap(true);
        wrapped->setText(LONG_TEXT + QStringLiteral(" Bonusul creste progresiv, revino maine!"));
        TextBox* fitted = add(Util::createTextBox(390, 110, 10, 10, true,
                                                  regular(14, Qt::black, TextFormat::Align::Right), false));
        // The box starts as 10 units at x 390, so its right edge is at 400. With that edge kept,
        // the text grows to the left and ends at the edge of the panel.
        fitted->setAutoSize(TextBox::AutoSize::Right);
        fitted->setText(QStringLiteral("Rating: 1500"));
        TextBox* user = add(Util::createTextBox(
            10, 110, 200, 22, true, TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::black, true), false));
        user->setText(QStringLiteral("ana - Level: 7"));
        // Restyles the text behind the name only, so the three letters stay bold.
        user->setTextFormat(regular(14), 3, user->length());
        TextBox* html = add(Util::createTextBox(10, 140, 380, 60, true, regular(12), false));
        html->setMultiline(true);
        html->setWordWrap(true);
        html->setHtmlText(QStringLiteral("<p><b>[system]</b>: <font color=\"#C00000\">ana</font> won "
                                         "<font size=\"16\">1500</font> points.</p><p>Second paragraph</p>"));
        TextBox* tile = add(Util::createTextBox(
            300, 200, 40, 40, true,
            TextFormat(util::Fonts::TT0861M, 26, QColor(0xC0, 0, 0), true, TextFormat::Align::Center),
            false));
        tile->setText(QStringLiteral("13"));
        util::TextInput* name = Util::createTextInput(10, 210, 220, 30, true, regular(14));
        container->addChild(name);
        name->setText(QStringLiteral("ana_maria"));
        util::TextInput* password = Util::createTextInput(10, 250, 220, 30, true, regular(14));
        container->addChild(password);
        password->setDisplayAsPassword(true);
        password->setText(QStringLiteral("secret"));

        const auto draw = [&scene, container](qreal scale) {
            // The scale is set on the container, while the scene is painted one to one. The
            // letters are thus laid down at the larger size instead of being a small picture
            // enlarged.
            container->setScale(scale);
            QImage image(qCeil(400 * scale), qCeil(300 * scale), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            scene.render(&painter, QRectF(0, 0, image.width(), image.height()),
                         QRectF(0, 0, image.width(), image.height()));
            return image;
        };
        // The ink of the user line at twice the scale is twice as wide: text scales with the container.
        const auto inkWidth = [](const QImage& image, const QRect& area) {
            // Starts with the edges swapped, so the first dark pixel sets both. Without dark
            // pixels the result is negative, which the minimum of 60 below catches.
            int left = area.right();
            int right = area.left();
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // Takes only clearly dark pixels, so the panel behind the text and the pale
                    // edges of the letters do not count.
                    if (qGray(image.pixel(x, y)) < 80) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            return right - left;
        };
        const QImage one = draw(1);
        const QImage two = draw(2);
        const int ink1 = inkWidth(one, QRect(10, 110, 200, 22));
        // The same part of the sheet as above with each number doubled, to match the picture at
        // scale 2.
        const int ink2 = inkWidth(two, QRect(20, 220, 400, 44));
        QVERIFY2(ink1 > 60, qPrintable(QString::number(ink1)));
        // Four pixels of tolerance cover smoothed edges, which can pass the darkness limit at one
        // scale and not at the other.
        QVERIFY2(qAbs(ink2 - 2 * ink1) <= 4, qPrintable(QStringLiteral("%1 %2").arg(ink1).arg(ink2)));

        const QByteArray out = qgetenv("KAVELTO_TEXTBOX_SAMPLE");
        if (!out.isEmpty())
            QVERIFY(two.save(QString::fromLocal8Bit(out), "PNG"));
    }

    void selectableBoxSelectsWithThePointer() {
        QGraphicsScene scene;
        auto* box = Util::createTextBox(0, 0, 200, 30, true, regular(14), true);
        scene.addItem(box);
        box->setText(QStringLiteral("select me"));
        // Selecting by pointer needs the left button, which a box that is not selectable refuses.
        QCOMPARE(box->acceptedMouseButtons(), Qt::LeftButton);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        // The box stands at the scene's origin, so its own coordinates and the scene's are the
        // same in both events.
        press.setScenePos(QPointF(3, 10));
        press.setPos(QPointF(3, 10));
        QApplication::sendEvent(&scene, &press);
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        // The button has to be reported as held, since a move without one is no drag.
        move.setButtons(Qt::LeftButton);
        // Ends well past the last letter but still inside the box of 200 units, so the drag covers
        // the whole text.
        move.setScenePos(QPointF(190, 10));
        move.setPos(QPointF(190, 10));
        QApplication::sendEvent(&scene, &move);
        // Read while the button is still down; the selection follows the drag and does not wait
        // for a release.
        QCOMPARE(box->selectedText(), QStringLiteral("select me"));
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
