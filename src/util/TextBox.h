#pragma once

#include "platform/DisplayNode.h"
#include "util/TextFormat.h"

#include <QTextDocument>
#include <QTextFormat>

namespace util {

// A text document that never fetches what its HTML names: pictures and style sheets of local files,
// resources or network addresses all stay empty (a picture shows as nothing).
class ClosedTextDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The text field every screen uses for its labels, titles, messages and numbers.
//
// Like a classic display-list text field: a box at its position with a width and a height, the text inset
// by a gutter of 2 on each side, drawn from the top and clipped to the box. A new box is display-only, one
// line, without word wrap, without automatic sizing, with no text; callers switch on what they need.
// Texts take the default format when they are assigned; setTextFormat() restyles text already shown.
// The box takes no pointer input unless it is selectable, so presses reach what lies beneath it.
class TextBox : public platform::DisplayNode {
    Q_OBJECT
public:
    // Automatic sizing: None keeps the box's size; the others fit the box to its text. Without word wrap
    // the width follows the text, Left keeping the left edge, Center the middle and Right the right edge;
    // with word wrap the width stays and only the height follows. The top edge always stays.
    enum class AutoSize { None, Left, Center, Right };
    static constexpr qreal GUTTER = 2;

    explicit TextBox(QGraphicsItem* parent = nullptr);
    ~TextBox() override;

    qreal width() const { return _width; }
    qreal height() const { return _height; }
    void setWidth(qreal width);
    void setHeight(qreal height);
    void setSize(qreal width, qreal height);

    // The text shown, as plain text (line breaks as "\n").
    QString text() const;
    // Shows text, as it is, in the default format ("\r" and "\r\n" break lines like "\n").
    void setText(const QString& text);
    // Shows text as setText() does, but when it is higher than the box, only its words that fit the box's
    // height followed by "..." (for a wrapped box whose size is fixed).
    void setTextElided(const QString& text);
    // The styled text last assigned; for a plain text, that text escaped as HTML.
    QString htmlText() const;
    // Shows HTML-styled text over the default format. Nothing it names is loaded (pictures stay empty), and
    // links are shown as text. A <font size="n"> is n pixels, as in the program's other HTML texts, and
    // blanks show as typed (two blanks stay two); the line breaks and indentation of the source do not.
    void setHtmlText(const QString& html);
    bool isHtml() const { return _html; }
    int length() const;

    const TextFormat& defaultTextFormat() const { return _format; }
    // The format of texts assigned from now on; the text already shown keeps its look.
    void setDefaultTextFormat(const TextFormat& format);
    // Restyles the text shown from begin up to (not including) end: the whole text when begin is -1, the one
    // character at begin when end is -1. The alignment applies to the paragraphs touched.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);

    bool multiline() const { return _multiline; }
    // Stated by callers that show several lines; the box shows the line breaks of its text either way and
    // wraps long lines only with word wrap.
    void setMultiline(bool multiline) { _multiline = multiline; }
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize mode);
    bool selectable() const { return _selectable; }
    void setSelectable(bool selectable);
    bool embedFonts() const { return _embedFonts; }
    // The faces are always the application's embedded ones (util::Fonts); the flag is kept as callers set it.
    void setEmbedFonts(bool embed) { _embedFonts = embed; }
    bool advancedAntiAliasing() const { return _advancedAntiAliasing; }
    void setAdvancedAntiAliasing(bool on);

    // The size of the text itself, without the gutter.
    qreal textWidth() const;
    qreal textHeight() const;
    int numLines() const;

    // The selected part of the text (a selectable box only).
    QString selectedText() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The box's document, for measuring; change the text through the box.
    const QTextDocument* document() const { return _document; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void relayout();
    void applyDefaultParagraphs();
    int positionAt(const QPointF& point) const;

    ClosedTextDocument* _document;
    TextFormat _format;
    QColor _textColor = Qt::black; // the default colour when the text shown was assigned
    qreal _width = 100;
    qreal _height = 100;
    bool _html = false;
    QString _htmlSource;
    bool _multiline = false;
    bool _wordWrap = false;
    AutoSize _autoSize = AutoSize::None;
    bool _selectable = false;
    bool _embedFonts = false;
    bool _advancedAntiAliasing = false;
    int _selectionAnchor = 0;
    int _selectionEnd = 0;
};

// The character and paragraph formats of a text format, for documents that show it.
QTextCharFormat toCharFormat(const TextFormat& format);
QTextBlockFormat toBlockFormat(const TextFormat& format);

} // namespace util
