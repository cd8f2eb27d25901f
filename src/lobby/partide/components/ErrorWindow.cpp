/*
 * Paints a full page with a message band and places the texts and a close button on it. The
 * coloured areas come from paint(); the rest are child nodes made once by build(), which runs on
 * being added to the display or from showWindow(), whichever comes first. _pendingMessage holds
 * the looked-up text throughout, so the message can be set and read before the children exist.
 */
#include "lobby/partide/components/ErrorWindow.h"

#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace lobby::partide::components {

namespace {
constexpr QRectF PAGE{0, 0, 800, 480};
constexpr QRectF BAND{18, 70, 750, 90};
constexpr QRectF MARK{18, 70, 40, 90};
} // namespace

ErrorWindow::ErrorWindow(QGraphicsItem* parent)
    : DisplayNode(parent) {
    // Qt does not call paint() on an item that carries ItemHasNoContents, so the flag must be off
    // for the page to be drawn.
    setFlag(ItemHasNoContents, false);
    _pendingMessage = util::Lang::getLang(DEFAULT_MESSAGE);
}

QRectF ErrorWindow::boundingRect() const {
    return PAGE;
}

void ErrorWindow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(PAGE, QColor(0xEFEDEE));
    painter->setPen(QPen(QColor(0xCBCBCB), 1));
    painter->setBrush(Qt::white);
    painter->drawRect(BAND);
    // Painted last, because it covers the left 40 units of the band.
    painter->fillRect(MARK, QColor(0xF87217));
}

void ErrorWindow::onAddedToDisplay() {
    build();
}

void ErrorWindow::build() {
    // _message doubles as the sign that the children exist, so a second call adds no duplicates.
    if (_message)
        return;
    util::TextBox* mark = util::Util::createTextBox(
        MARK.x(), MARK.y() - 4, MARK.width(), MARK.height(), true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 72, Qt::white, true, util::TextFormat::Align::Center),
        false);
    mark->setText(QStringLiteral("!"));
    addChild(mark);

    util::TextBox* title = util::Util::createTextBox(
        70, 76, 550, 30, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 20, Qt::black, true), false);
    title->setText(QStringLiteral("Eroare de conectare"));
    addChild(title);

    _message = util::Util::createTextBox(
        70, 104, 550, 56, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 16, Qt::black, true), false);
    _message->setMultiline(true);
    _message->setWordWrap(true);
    _message->setText(_pendingMessage);
    addChild(_message);

    _close = new util::CustomButton;
    _close->setPos(300, 310);
    _close->setSize(200, 80);
    _close->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true, util::TextFormat::Align::Center));
    _close->setLabel(util::Lang::getLang(QStringLiteral("close")));
    addChild(_close);
    // The button only sends the command; hiding the page is left to whoever handles it.
    connect(_close, &util::CustomButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("closeWindow roomWindow")); });
}

void ErrorWindow::setErrorMessage(const QString& key) {
    // The text is stored, not the key. If the text box does not exist yet, build() picks the text
    // up from here.
    _pendingMessage = util::Lang::getLang(key);
    if (_message)
        _message->setText(_pendingMessage);
}

QString ErrorWindow::message() const {
    return _pendingMessage;
}

void ErrorWindow::showWindow() {
    build();
    setVisible(true);
}

void ErrorWindow::cleanUp() {
    // Null if the page was never built. A later build() does not connect the button again, as
    // _message stays set.
    if (_close)
        _close->disconnect(this);
}

void ErrorWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The page covers the lobby: nothing beneath it takes a press.
    event->accept();
}

} // namespace lobby::partide::components
