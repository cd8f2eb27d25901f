/*
 * Paints the fixed background of the page and lays the text boxes and the button over it as child
 * nodes. The children exist only after onAddedToDisplay, while a message key may arrive earlier,
 * so setErrorMessage stores the key and apply brings the children into line with it whenever both
 * are there. The getters answer with empty or default values until then.
 */
#include "game/joc/components/windows/ErrorWindow.h"

#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QPainter>

namespace game::joc::components::windows {

namespace {
constexpr QRectF BOX{18, 70, 750, 90};
constexpr qreal MESSAGE_Y = 105;
constexpr qreal MESSAGE_Y_ALONE = 115;
} // namespace

ErrorWindow::ErrorWindow() {
    setFlag(ItemHasNoContents, false);
}

QRectF ErrorWindow::boundingRect() const {
    return {0, 0, 800, 480};
}

void ErrorWindow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), QColor(0xEFEDEE));
    painter->setPen(QPen(QColor(0xCBCBCB), 1));
    painter->setBrush(Qt::white);
    painter->drawRect(BOX);
    const QRectF strip(BOX.x(), BOX.y(), 40, BOX.height());
    // The outline is 1 wide and centred on the edge of the box, so the fill starts half a unit
    // inside it and leaves the border visible.
    painter->fillRect(strip.adjusted(0.5, 0.5, 0, -0.5), QColor(0xF87217));
    painter->setPen(Qt::white);
    painter->setFont(util::TextFormat(util::Fonts::TAHOMA_BOLD, 72, Qt::white, true).toFont());
    painter->drawText(strip, Qt::AlignCenter, QStringLiteral("!"));
}

void ErrorWindow::onAddedToDisplay() {
    _title = util::Util::createTextBox(
        60, 70, 400, 50, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 20, Qt::black, true), false);
    _title->setText(util::Lang::getLang(QStringLiteral("connection_error")));
    addChild(_title);
    _message =
        util::Util::createTextBox(60, MESSAGE_Y, 630, 100, true,
                                  util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::black, true), false);
    _message->setMultiline(true);
    _message->setWordWrap(true);
    addChild(_message);
    _button = new util::CustomButton;
    _button->setSize(200, 80);
    _button->setPos(300, 310);
    _button->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true, util::TextFormat::Align::Center));
    _button->setLabel(util::Lang::getLang(QStringLiteral("close")));
    addChild(_button);
    connect(_button, &util::CustomPushButton::clicked, this, [this] { dispatchGameData(CLOSE_COMMAND); });
    // Shows a key that was set before the children existed, or else the default key.
    apply();
}

void ErrorWindow::setErrorMessage(const QString& key) {
    _key = key;
    apply();
}

void ErrorWindow::apply() {
    // _title is made before _message, so a non-null _message also vouches for the title used
    // below.
    if (!_message)
        return;
    const bool outOfPoints = _key == OUT_OF_POINTS_KEY;
    _title->setVisible(!outOfPoints);
    // Without the title above it, the message moves from y 105 to y 115.
    _message->setY(outOfPoints ? MESSAGE_Y_ALONE : MESSAGE_Y);
    _message->setText(util::Lang::getLang(outOfPoints ? QStringLiteral("buy_points") : _key));
}

QString ErrorWindow::title() const {
    return _title ? _title->text() : QString();
}
bool ErrorWindow::isTitleShown() const {
    return _title && _title->isVisible();
}
QString ErrorWindow::message() const {
    return _message ? _message->text() : QString();
}
qreal ErrorWindow::messageY() const {
    return _message ? _message->y() : MESSAGE_Y;
}

void ErrorWindow::cleanUp() {
    // Also cuts the click lambda, because it was connected with this object as its context.
    if (_button)
        disconnect(_button, nullptr, this, nullptr);
}

} // namespace game::joc::components::windows
