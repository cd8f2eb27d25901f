/*
 * Lays out, measures and paints plain or HTML text in a box, using a QTextDocument. setText() and
 * setHtmlText() fill the document, and relayout() then applies the wrap mode and width and, with
 * auto-size, fits the box to the text. HTML first passes through withPixelFontSizes() and
 * withKeptBlanks(), and applyDefaultParagraphs() completes it. GUTTER is the document's margin:
 * box sizes include it, text sizes do not. setDefaultTextFormat() only stores the format, which
 * takes full effect with the next text set.
 */
#include "util/TextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace util {

// Answers every request itself and never calls the base class, so pictures and style sheets named
// in a text are not fetched.
QVariant ClosedTextDocument::loadResource(int type, const QUrl&) {
    // An empty answer would make the picture handler read the file by itself; a blank picture stops it.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QString();
}

QTextCharFormat toCharFormat(const TextFormat& format) {
    QTextCharFormat f;
    // FontPropertiesAll marks every font property as set, so merging this format in
    // setTextFormat() replaces the whole font and not just the parts that differ from a default.
    f.setFont(format.toFont(), QTextCharFormat::FontPropertiesAll);
    f.setForeground(format.color);
    return f;
}

QTextBlockFormat toBlockFormat(const TextFormat& format) {
    QTextBlockFormat f;
    f.setAlignment(format.qtAlignment());
    return f;
}

namespace {

// In the program's HTML texts a font size is a number of pixels; the document reads a bare number as one
// of its seven relative steps, so such sizes are written out as pixel sizes.
QString withPixelFontSizes(const QString& html) {
    // A font tag with size="14" gets style="font-size:14px" in its place, with the attributes
    // before it kept. A size with a sign, such as "+1", does not match and stays a relative step.
    static const QRegularExpression sizeAttribute(
        QStringLiteral("(<font\\b[^>]*?)\\bsize\\s*=\\s*[\"']?(\\d+)[\"']?"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.replace(sizeAttribute, QStringLiteral("\\1style=\"font-size:\\2px\""));
    return out;
}

// The name of the tag that starts at html[at] ('<'), in lower case, without its '/'.
QString tagName(const QString& html, qsizetype at, bool* closing) {
    qsizetype i = at + 1;
    *closing = i < html.size() && html.at(i) == QLatin1Char('/');
    if (*closing)
        ++i;
    const qsizetype begin = i;
    while (i < html.size() && html.at(i).isLetterOrNumber())
        ++i;
    return html.mid(begin, i - begin).toLower();
}

// The end of the tag that starts at html[at], just after its '>' (quoted attribute values may hold '>').
qsizetype tagEnd(const QString& html, qsizetype at) {
    // Holds the quote character that is open, or null outside quotes, so an apostrophe inside
    // double quotes closes nothing. A tag that is never closed runs to the end of the text.
    QChar quote;
    for (qsizetype j = at + 1; j < html.size(); ++j) {
        const QChar t = html.at(j);
        if (!quote.isNull()) {
            if (t == quote)
                quote = QChar();
        } else if (t == QLatin1Char('"') || t == QLatin1Char('\'')) {
            quote = t;
        } else if (t == QLatin1Char('>')) {
            return j + 1;
        }
    }
    return html.size();
}

bool breaksTheLine(const QString& tag) {
    // Names are compared exactly; tagName() gives them in lower case. Closing tags count too,
    // since text after them also starts a new line.
    static const QStringList tags = {
        QStringLiteral("p"),  QStringLiteral("br"), QStringLiteral("div"),   QStringLiteral("li"),
        QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th"),    QStringLiteral("table"),
        QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("body"),  QStringLiteral("html"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),    QStringLiteral("h4"),
        QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("title"), QStringLiteral("head")};
    return tags.contains(tag);
}

// Blanks of the program's HTML texts show as typed: blanks in a row, and a blank that follows another
// across a tag or starts a line, would vanish in HTML, so they are written as non-breaking ones. Line
// breaks and tabs of the source stay white space as HTML has it, and comments, style sheets and scripts
// are left as they are.
QString withKeptBlanks(const QString& html) {
    QString out;
    out.reserve(html.size() + 16);
    // Starts as true because the text's first blank stands at a line start, where HTML would drop
    // it.
    bool afterBlank = true;   // at the start of a line
    bool sourceBreak = false; // in the white space after a line break or tab of the source (indentation)
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            qsizetype end = 0;
            if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
                // A comment that is never closed takes the rest of the text.
                end = close < 0 ? n : close + 3;
            } else {
                bool closing = false;
                const QString name = tagName(html, i, &closing);
                end = tagEnd(html, i);
                if (!closing && (name == QLatin1String("style") || name == QLatin1String("script"))) {
                    const qsizetype close =
                        html.indexOf(QStringLiteral("</") + name, end, Qt::CaseInsensitive);
                    end = close < 0 ? n : tagEnd(html, close);
                }
                if (breaksTheLine(name))
                    afterBlank = true;
            }
            // Tags are copied unchanged, so blanks between attributes stay ordinary. Tags that do
            // not break the line leave afterBlank as it was, which is how a blank on each side of
            // one is noticed.
            out += QStringView(html).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
            // Blanks from here to the next character of text count as indentation and are copied
            // as they are: a line break and four blanks still collapse into one blank.
            sourceBreak = true;
        } else if (c == QLatin1Char(' ')) {
            if (!sourceBreak) {
                // In "a b" the blank stays ordinary, so the line can wrap there. In "a" and "b"
                // with two blanks between them, the first is replaced because a blank follows and
                // the second because one came before.
                const bool blankFollows = i + 1 < n && html.at(i + 1) == QLatin1Char(' ');
                out += afterBlank || blankFollows ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
                afterBlank = true;
                ++i;
                continue;
            }
        } else {
            sourceBreak = false;
            afterBlank = false;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

TextBox::TextBox(QGraphicsItem* parent)
    : platform::DisplayNode(parent)
    , _document(new ClosedTextDocument(this)) {
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
    _document->setUndoRedoEnabled(false);
    _document->setDocumentMargin(GUTTER);
    // Takes away the margins the document gives paragraphs by default, so they stack like plain
    // lines. The sheet affects only HTML set after it.
    _document->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 0px; }"));
    setText(QString());
}

TextBox::~TextBox() = default;

void TextBox::setWidth(qreal width) {
    setSize(width, _height);
}

void TextBox::setHeight(qreal height) {
    setSize(_width, height);
}

void TextBox::setSize(qreal width, qreal height) {
    // Must come before the members change; the call in relayout() would be too late for these two.
    prepareGeometryChange();
    _width = std::max<qreal>(0, width);
    _height = std::max<qreal>(0, height);
    // With auto-size on, this replaces the height just given and, without word wrap, the width
    // too.
    relayout();
}

QString TextBox::text() const {
    QString plain = _document->toPlainText();
    // Gives back as ordinary blanks those that withKeptBlanks() made non-breaking.
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    return plain;
}

void TextBox::setText(const QString& text) {
    _html = false;
    _htmlSource.clear();
    _textColor = _format.color;
    QString plain = text;
    // The pair goes first; otherwise "\r\n" would become two line breaks.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    _document->clear();
    _document->setDefaultFont(_format.toFont());
    QTextCursor cursor(_document);
    const QTextCharFormat chars = toCharFormat(_format);
    // Set while the document is still empty: the paragraphs that insertText() starts at each line
    // break take over this block format.
    cursor.setBlockFormat(toBlockFormat(_format));
    cursor.setBlockCharFormat(chars);
    cursor.insertText(plain, chars);
    // The old positions mean nothing in the new text.
    _selectionAnchor = _selectionEnd = 0;
    relayout();
}

QString TextBox::htmlText() const {
    // Returns the HTML as it was given, before the rewriting, or the plain text escaped. Formats
    // applied by setTextFormat() do not appear in it.
    return _html ? _htmlSource : text().toHtmlEscaped();
}

void TextBox::setHtmlText(const QString& html) {
    _html = true;
    _htmlSource = html;
    // Kept apart from _format so that a later setDefaultTextFormat() does not recolour the text
    // already shown; paint() uses it for characters without a colour of their own.
    _textColor = _format.color;
    _document->setDefaultFont(_format.toFont());
    _document->setHtml(withKeptBlanks(withPixelFontSizes(html)));
    applyDefaultParagraphs();
    _selectionAnchor = _selectionEnd = 0;
    relayout();
}

void TextBox::applyDefaultParagraphs() {
    // Paragraphs that do not state their alignment take the default format's, as the plain text does.
    const QTextBlockFormat defaults = toBlockFormat(_format);
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        // Tells an alignment stated in the HTML from none at all; alignment() alone would give
        // left in both cases.
        if (!f.hasProperty(QTextFormat::BlockAlignment)) {
            f.setAlignment(defaults.alignment());
            QTextCursor(block).setBlockFormat(f);
        }
    }
}

int TextBox::length() const {
    // The document counts its closing paragraph mark as well: "abc" gives 4 there and 3 here, and
    // an empty text gives 0.
    return std::max(0, _document->characterCount() - 1);
}

void TextBox::setDefaultTextFormat(const TextFormat& format) {
    _format = format;
}

void TextBox::setTextFormat(const TextFormat& format, int begin, int end) {
    const int size = length();
    // A negative begin means the whole text, a negative end the one character at begin. With 5
    // characters, (-1, -1) covers 0 to 5, (2, -1) covers 2 to 3, (3, 99) covers 3 to 5, and (5,
    // -1) covers nothing.
    if (begin < 0) {
        begin = 0;
        end = size;
    } else if (end < 0) {
        end = begin + 1;
    }
    // begin goes first because it is the lower bound for end.
    begin = std::clamp(begin, 0, size);
    end = std::clamp(end, begin, size);
    if (begin == end)
        return;
    QTextCursor cursor(_document);
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(toCharFormat(format));
    // Alignment belongs to whole paragraphs, so every paragraph the range touches changes, even if
    // only one of its characters is in the range.
    cursor.mergeBlockFormat(toBlockFormat(format));
    relayout();
}

void TextBox::setWordWrap(bool wrap) {
    _wordWrap = wrap;
    relayout();
}

void TextBox::setAutoSize(AutoSize mode) {
    _autoSize = mode;
    relayout();
}

void TextBox::setSelectable(bool selectable) {
    _selectable = selectable;
    // A box that is not selectable takes no buttons, so presses reach the items beneath it.
    setAcceptedMouseButtons(selectable ? Qt::LeftButton : Qt::NoButton);
    _selectionAnchor = _selectionEnd = 0;
    update();
}

void TextBox::setAdvancedAntiAliasing(bool on) {
    _advancedAntiAliasing = on;
    update();
}

void TextBox::setTextElided(const QString& text) {
    setText(text);
    // Read after setText(): with auto-size on, the box has by then grown to hold the full text.
    const qreal room = _height - 2 * GUTTER;
    QStringList words = text.split(u' ');
    // Drops one word a round and measures again. "red, green, blue" loses "blue", then the comma
    // left at the end, and becomes "red, green...". The words come from the full text, so the dots
    // do not pile up. The last remaining word is never dropped, even if it does not fit.
    while (textHeight() > room && words.size() > 1) {
        words.removeLast();
        QString kept = words.join(u' ');
        while (!kept.isEmpty() && QStringLiteral(",;:.-").contains(kept.back()))
            kept.chop(1);
        setText(kept + QStringLiteral("..."));
    }
}

qreal TextBox::textWidth() const {
    _document->size(); // lays the text out
    qreal widest = 0;
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // The natural width is that of the text itself, without the space that centring or right
        // alignment leaves in the line.
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    }
    return widest;
}

qreal TextBox::textHeight() const {
    return std::max<qreal>(0, _document->size().height() - 2 * GUTTER);
}

int TextBox::numLines() const {
    // Forces the layout; the blocks have no line counts to add up before it.
    _document->size();
    int lines = 0;
    for (QTextBlock block = _document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

QString TextBox::selectedText() const {
    if (!_selectable || _selectionAnchor == _selectionEnd)
        return {};
    // The anchor may lie after the end, as when dragging backwards; the cursor selects the same
    // characters either way.
    QTextCursor cursor(_document);
    cursor.setPosition(std::clamp(_selectionAnchor, 0, length()));
    cursor.setPosition(std::clamp(_selectionEnd, 0, length()), QTextCursor::KeepAnchor);
    // The cursor separates paragraphs with U+2029, which becomes a line break as in text().
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextBox::relayout() {
    QTextOption option = _document->defaultTextOption();
    // With wrapping on, a word wider than the box is broken inside the word.
    option.setWrapMode(_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(_format.qtAlignment());
    _document->setDefaultTextOption(option);

    prepareGeometryChange();
    if (_autoSize != AutoSize::None && !_wordWrap) {
        // Lifts the width limit, so that textWidth() measures the lines at their full length.
        _document->setTextWidth(-1);
        const qreal fitted = textWidth() + 2 * GUTTER;
        const qreal grown = fitted - _width;
        // Keeps the centre or the right edge in place. A box 100 wide at x 50 that grows to 120
        // moves to x 40 for Center, where its middle stays at 100, and to x 30 for Right, where
        // its edge stays at 150. Other modes keep x.
        if (_autoSize == AutoSize::Center)
            setX(x() - grown / 2);
        else if (_autoSize == AutoSize::Right)
            setX(x() - grown);
        _width = fitted;
    }
    // Set again after the fitting, because lines are aligned within this width. The height is read
    // afterwards, since wrapping at this width decides the number of lines.
    _document->setTextWidth(_width);
    if (_autoSize != AutoSize::None)
        _height = textHeight() + 2 * GUTTER;
    update();
}

QRectF TextBox::boundingRect() const {
    return QRectF(0, 0, _width, _height);
}

void TextBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = boundingRect();
    painter->save();
    // The document may be larger than the box; intersecting keeps a clip that is already narrower.
    painter->setClipRect(box, Qt::IntersectClip);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = box;
    // Used for text that carries no colour; characters formatted by toCharFormat() have their own.
    context.palette.setColor(QPalette::Text, _textColor);
    if (_selectable && _selectionAnchor != _selectionEnd) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(_document);
        selection.cursor.setPosition(std::clamp(_selectionAnchor, 0, length()));
        selection.cursor.setPosition(std::clamp(_selectionEnd, 0, length()), QTextCursor::KeepAnchor);
        selection.format.setBackground(context.palette.color(QPalette::Highlight));
        selection.format.setForeground(context.palette.color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    _document->documentLayout()->draw(painter, context);
    painter->restore();
}

int TextBox::positionAt(const QPointF& point) const {
    // A fuzzy hit takes the nearest character; the document answers -1 when it finds none, which
    // becomes 0.
    return std::max(0, _document->documentLayout()->hitTest(point, Qt::FuzzyHit));
}

void TextBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!_selectable || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // With both ends equal nothing is selected, so a plain click clears the old selection and a
    // move then extends the new one from here.
    _selectionAnchor = _selectionEnd = positionAt(event->pos());
    update();
}

void TextBox::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!_selectable)
        return;
    _selectionEnd = positionAt(event->pos());
    update();
}

} // namespace util
