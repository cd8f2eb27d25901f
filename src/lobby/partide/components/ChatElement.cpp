/*
 * Turns one raw chat line into styled rich text and sizes a text box to it. setData() runs the
 * line through renderHtml(), which splits it, filters what players wrote and picks the style, and
 * then freezes the box at the fitted height. height() and boundingRect() read that box, so a
 * caller placing lines under one another needs setData() first.
 */
#include "lobby/partide/components/ChatElement.h"

#include "util/ChatLine.h"
#include "util/Fonts.h"
#include "util/TextBox.h"

namespace lobby::partide::components {

namespace {

const QString SYSTEM_COLOUR = QStringLiteral("#005500");
const QString IMPORTANT_COLOUR = QStringLiteral("#440000");

QString coloured(const QString& colour, const QString& body) {
    return QStringLiteral("<font color=\"") + colour + QStringLiteral("\">") + body +
           QStringLiteral("</font>");
}

QString bold(const QString& text) {
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

} // namespace

ChatElement::ChatElement(QGraphicsItem* parent)
    : DisplayNode(parent)
    , _text(new util::TextBox()) {
    setAcceptedMouseButtons(Qt::NoButton);
    _text->setDefaultTextFormat(util::TextFormat(util::Fonts::TAHOMA_REGULAR, FONT_SIZE, Qt::black));
    _text->setMultiline(true);
    _text->setWordWrap(true);
    // The width is fixed, so a longer text can only wrap and add to the height.
    _text->setWidth(WIDTH);
    addChild(_text);
}

void ChatElement::setData(const QString& line) {
    _data = line;
    // Fitted to the text once, then fixed at that height plus 2.
    _text->setAutoSize(util::TextBox::AutoSize::Left);
    _text->setHtmlText(renderHtml(line));
    // Read after the text is set and while the box still fits itself to it; any earlier it would
    // be the height of the previous content. A fitted height of 30 ends as 32.
    const qreal fitted = _text->height();
    _text->setAutoSize(util::TextBox::AutoSize::None);
    _text->setHeight(fitted + EXTRA_HEIGHT);
}

qreal ChatElement::height() const {
    return _text->height();
}

QRectF ChatElement::boundingRect() const {
    return QRectF(0, 0, WIDTH, height());
}

const QStringList& ChatElement::badWords() {
    // 33 entries, two of them twice; 25 single words or fragments and 8 with blanks.
    static const QStringList words = {
        QStringLiteral("idiot"),   QStringLiteral("prost"),    QStringLiteral("dracu"),
        QStringLiteral("cretin"),  QStringLiteral("tampit"),   QStringLiteral("bou"),
        QStringLiteral("fraier"),  QStringLiteral("nesimt"),   QStringLiteral("jegos"),
        QStringLiteral("scarbos"), QStringLiteral("dobitoc"),  QStringLiteral("handicap"),
        QStringLiteral("imbecil"), QStringLiteral("tembel"),   QStringLiteral("mizerab"),
        QStringLiteral("porc"),    QStringLiteral("stupid"),   QStringLiteral("moron"),
        QStringLiteral("dumb"),    QStringLiteral("loser"),    QStringLiteral("noob"),
        QStringLiteral("jerk"),    QStringLiteral("damn"),     QStringLiteral("prost"),
        QStringLiteral("idiot"),   QStringLiteral(" naiba"),   QStringLiteral(" taci"),
        QStringLiteral("mars "),   QStringLiteral("du te"),    QStringLiteral("taci tu"),
        QStringLiteral("shut up"), QStringLiteral("pe naiba"), QStringLiteral("cap sec"),
    };
    return words;
}

QString ChatElement::filterWords(QString text) {
    // List order counts where entries overlap: in "x taci tu" the entry " taci" comes first and
    // leaves "x:) tu", while a text starting with "taci tu" is matched whole by the later entry.
    for (const QString& word : badWords()) {
        while (text.contains(word))
            text.replace(word, FILTERED);
    }
    return text;
}

QString ChatElement::renderHtml(const QString& line) {
    const util::ChatLine parts = util::ChatLine::forShowing(line);
    // The colon is written even without a sender, so "salut" shows as ":salut". Such a text is
    // filtered like a player's.
    if (!parts.hasSender)
        return QLatin1Char(':') + filterWords(parts.text);
    if (parts.isSystem()) {
        const QString& colour = parts.sender == QLatin1String("IMPORTANT") ? IMPORTANT_COLOUR : SYSTEM_COLOUR;
        return coloured(colour, bold(parts.sender) + QLatin1Char(':') + parts.text);
    }
    // Only the text goes through the filter; the sender's name is shown as it came from the split.
    return bold(parts.sender) + QLatin1Char(':') + filterWords(parts.text);
}

} // namespace lobby::partide::components
