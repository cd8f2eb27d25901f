/*
 * Shows one chat line as wrapped rich text of fixed width, with the colour chosen by its sender.
 * setData passes the raw line through renderHtml into the text box, whose resulting height becomes
 * the element's height and is what the container uses to place lines.
 */
#include "game/joc/components/chat/ChatElement.h"

#include "util/ChatLine.h"
#include "util/Fonts.h"
#include "util/TextBox.h"

namespace game::joc::components::chat {

namespace {

const QString SYSTEM_COLOUR = QStringLiteral("#005500");
const QString IMPORTANT_COLOUR = QStringLiteral("#440000");
const QString DEALER_COLOUR = QStringLiteral("#7D0522");
const QString PLAYER_COLOUR = QStringLiteral("#000000");

QString coloured(const QString& colour, const QString& body) {
    return QStringLiteral("<font color=\"") + colour + QStringLiteral("\">") + body +
           QStringLiteral("</font><br>");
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
    _text->setWidth(WIDTH);
    // With the width fixed and wrapping on, a longer text makes the box taller, not wider.
    _text->setAutoSize(util::TextBox::AutoSize::Left);
    addChild(_text);
}

// Call this before the element is placed, as addToChat does: the container reads the height once,
// so a later text of another height would not shift the lines below.
void ChatElement::setData(const QString& line) {
    _data = line;
    _text->setHtmlText(renderHtml(line));
}

qreal ChatElement::height() const {
    return _text->height();
}

QRectF ChatElement::boundingRect() const {
    return QRectF(0, 0, WIDTH, height());
}

QString ChatElement::renderHtml(const QString& line) {
    const util::ChatLine parts = util::ChatLine::forShowing(line);
    // Without a sender the text stands alone, with no name or colon.
    if (!parts.hasSender)
        return coloured(PLAYER_COLOUR, parts.text);
    const QString& sender = parts.sender;
    // System senders are tested before dealers, so a sender that counts as both gets a system
    // colour. Only the general system case puts a space after the colon.
    if (parts.isSystem()) {
        if (sender == QLatin1String("IMPORTANT"))
            return coloured(IMPORTANT_COLOUR, bold(sender) + QLatin1Char(':') + parts.text);
        return coloured(SYSTEM_COLOUR, bold(sender) + QStringLiteral(": ") + parts.text);
    }
    if (util::isDealerSender(sender))
        return coloured(DEALER_COLOUR, bold(sender) + QLatin1Char(':') + parts.text);
    return coloured(PLAYER_COLOUR, bold(sender) + QLatin1Char(':') + parts.text);
}

} // namespace game::joc::components::chat
