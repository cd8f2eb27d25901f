/*
 * Lays the chat lines out in one tall column, moves that column behind a clipping view, and passes
 * typed lines through a send gate. Lines that come before the panel is on display wait in a list
 * and are shown, oldest first, once its parts exist. The scroll bar's value is the one scroll
 * position: drags, new lines and the bar itself set it, and followScroll turns it into the
 * column's offset. Laid-out lines keep their place when older ones go, so _droppedHeight has to be
 * added to that position.
 */
#include "lobby/partide/ChatManager.h"

#include "lobby/partide/components/ChatElement.h"
#include "session/Session.h"
#include "util/ChatLine.h"
#include "util/ClickControl.h"
#include "util/CustomScrollbar.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

#include <QBrush>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QPen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace lobby::partide {

using components::ChatElement;

namespace {

const QString CHAT_LABEL_KEY = QStringLiteral("framework_game_table_chat_name");
const QString SEND_LABEL_KEY = QStringLiteral("framework_game_table_send_button_text");
const QString STATUS_WORD = QStringLiteral("/status");
const QColor SCROLL_COLUMN(0xE0, 0xE1, 0xE1);
const QColor INPUT_ROW(0xCC, 0xCC, 0xCC);

util::TextFormat panelFormat(util::TextFormat::Align align = util::TextFormat::Align::Left) {
    return util::TextFormat(util::Fonts::TAHOMA_REGULAR, 12, Qt::black, false, align);
}

// Takes no mouse buttons, so a press on the decoration falls through to whatever lies beneath it.
QGraphicsRectItem* filledRect(const QRectF& rect, const QColor& fill, const QPen& pen = Qt::NoPen) {
    auto* item = new QGraphicsRectItem(rect);
    item->setPen(pen);
    item->setBrush(fill);
    item->setAcceptedMouseButtons(Qt::NoButton);
    return item;
}

} // namespace

ChatManager::ChatManager(QGraphicsItem* parent)
    : DisplayNode(parent) {}

ChatManager::~ChatManager() {
    // The bar's proxy goes with this node; the bar is the proxy's.
}

QRectF ChatManager::boundingRect() const {
    return QRectF(0, 0, PANEL_WIDTH, PANEL_HEIGHT);
}

void ChatManager::onAddedToDisplay() {
    // A black frame around a white field, the bar's grey column and the grey input row.
    addChild(filledRect(QRectF(0.5, 0.5, PANEL_WIDTH - 1, PANEL_HEIGHT - 1), Qt::white, QPen(Qt::black, 1)));
    addChild(filledRect(SCROLLBAR_RECT, SCROLL_COLUMN));
    // The row starts at 166 and is 187 - 1 - 166 = 20 high, so it ends at 186 and leaves the
    // frame's bottom line uncovered.
    addChild(filledRect(QRectF(1, LABEL_RECT.top(), PANEL_WIDTH - 2, PANEL_HEIGHT - 1 - LABEL_RECT.top()),
                        INPUT_ROW));

    _view = new LobbyChatView(this);
    _view->setPos(VIEW_POS);
    _column = new platform::DisplayNode();
    _view->addChild(_column);
    addChild(_view);

    _bar = new QScrollBar(Qt::Vertical);
    _bar->setRange(0, 1);
    _bar->setPageStep(int(CHAT_HEIGHT));
    _barProxy = new QGraphicsProxyWidget();
    _barProxy->setWidget(_bar);
    // A layout item is not made smaller than its minimum size, so the minimum goes to zero before
    // the geometry is set.
    _barProxy->setMinimumSize(0, 0);
    _barProxy->setGeometry(SCROLLBAR_RECT);
    addChild(_barProxy);
    connect(_bar, &QScrollBar::valueChanged, this, &ChatManager::followScroll);

    _chatLabel = new util::TextBox();
    _chatLabel->setPos(LABEL_RECT.topLeft());
    _chatLabel->setSize(LABEL_RECT.width(), LABEL_RECT.height());
    _chatLabel->setDefaultTextFormat(panelFormat(util::TextFormat::Align::Right));
    addChild(_chatLabel);

    _textInput = new util::TextInput();
    _textInput->setPos(INPUT_RECT.topLeft());
    _textInput->setSize(INPUT_RECT.width(), INPUT_RECT.height());
    _textInput->setTextFormat(panelFormat());
    _textInput->setEmbedFonts(true);
    _textInput->setFaceVisible(false);
    addChild(_textInput);
    connect(_textInput, &util::TextInput::enterPressed, this, &ChatManager::sendFromEnter);

    _sendControl = new util::ClickControl();
    _sendControl->setPos(SEND_RECT.topLeft());
    _sendText = new util::TextBox();
    _sendText->setSize(SEND_RECT.width(), SEND_RECT.height());
    _sendText->setDefaultTextFormat(panelFormat());
    _sendControl->addChild(_sendText);
    _sendControl->setHitArea(nullptr);
    addChild(_sendControl);
    connect(_sendControl, &util::ClickControl::clicked, this, &ChatManager::sendFromLabel);

    updateLang();
    // Comes last because showLine uses the bar and the column without testing them. Status lines
    // were taken out by addToChat before anything was queued, so showLine can be called directly.
    for (const QString& line : std::exchange(_pending, {}))
        showLine(line);
}

void ChatManager::addToChat(const QString& line) {
    const qsizetype status = line.indexOf(STATUS_WORD);
    if (status >= 0) {
        // Not shown: "<sender> /status <word>" goes up to the players panel.
        dispatchGameData(util::ChatLine::senderOf(line) + QLatin1Char(' ') + line.mid(status));
        return;
    }
    // The column doubles as the mark that the panel is built. Until then the same limit of 500
    // holds for the waiting lines, and the oldest is given up first.
    if (!_column) {
        _pending.append(line);
        if (_pending.size() > MAX_LINES)
            _pending.removeFirst();
        return;
    }
    showLine(line);
}

void ChatManager::showLine(const QString& line) {
    // Must be read before the new line changes the height and the range. The second test is needed
    // at the start: the bar begins with value 0 in the range 0 to 1, which is not its maximum, yet
    // the reader of a column that still fits is at the newest line.
    const bool atNewest = _bar->value() == _bar->maximum() || contentHeight() + BOTTOM_SLACK <= CHAT_HEIGHT;

    auto* element = new ChatElement();
    element->setData(line);
    element->setPos(0, _elementsHeight);
    element->setVisible(false);
    // Straight into the column: lines never change their order, so the column's stacking is not worked
    // out again for every line.
    element->setParentItem(_column);
    _elementVector.append(element);
    _elementsHeight += element->height() - OVERLAP;
    const qreal dropped = dropOldest();

    // The bar takes whole numbers, so a fraction is rounded up to keep the last bit of the newest
    // line within reach.
    const int maximum =
        int(std::ceil(util::CustomScrollbar::fittedMaximum(CHAT_HEIGHT, contentHeight() + BOTTOM_SLACK)));
    {
        // With its signals on, the bar would call followScroll between the two changes, with the
        // new dropped height but the old position, and the lines would jump. The block ends with
        // this scope, so the jump to the newest line below does send its signal.
        const QSignalBlocker quiet(_bar);
        // A reader of older lines keeps them where they are while the oldest go.
        const int kept = std::max(0, _bar->value() - int(std::round(dropped)));
        _bar->setRange(0, maximum);
        _bar->setValue(kept);
    }
    if (atNewest || util::isSystemSender(util::ChatLine::senderOf(line)))
        _bar->setValue(maximum);
    // Called by hand because the bar sends no signal when its value stays the same or was set
    // while blocked, and the new line stays hidden until the band is worked out.
    followScroll(_bar->value());
}

qreal ChatManager::dropOldest() {
    const qreal before = _droppedHeight;
    while (_elementVector.size() > MAX_LINES) {
        delete _elementVector.takeFirst();
        _droppedHeight = _elementVector.first()->y();
        _band.dropFirst();
    }
    return _droppedHeight - before;
}

void ChatManager::updateLang() {
    if (_chatLabel)
        _chatLabel->setText(util::Lang::getLang(CHAT_LABEL_KEY));
    if (_sendText)
        _sendText->setText(util::Lang::getLang(SEND_LABEL_KEY));
}

// Can be called twice, or before the panel is built. Releasing the drag ends one in progress,
// since switching dragging off in the view stops only new presses. Lines received later are still
// shown, because showLine calls followScroll itself.
void ChatManager::cleanUp() {
    if (_cleanedUp)
        return;
    _cleanedUp = true;
    if (_bar)
        disconnect(_bar, nullptr, this, nullptr);
    if (_textInput)
        disconnect(_textInput, nullptr, this, nullptr);
    if (_sendControl)
        disconnect(_sendControl, nullptr, this, nullptr);
    if (_view)
        _view->setDragEnabled(false);
    _drag.release();
    _gate.stop();
}

int ChatManager::scrollPosition() const {
    return _bar ? _bar->value() : 0;
}

int ChatManager::scrollMaximum() const {
    return _bar ? _bar->maximum() : 1;
}

void ChatManager::setScrollPosition(int position) {
    if (_bar)
        _bar->setValue(position);
}

qreal ChatManager::columnOffset() const {
    return _column ? -_column->y() : 0;
}

void ChatManager::followScroll(int position) {
    if (!_column)
        return;
    _column->setY(-(position + _droppedHeight));
    showBand();
}

void ChatManager::showBand() {
    _band.show(_elementVector, columnOffset(), CHAT_HEIGHT);
}

void ChatManager::trySend() {
    if (!_textInput || _cleanedUp)
        return;
    // Taken before the gate is asked, since the input may be emptied before the text is sent.
    const QString text = _textInput->text();
    const bool banned = _isBanned ? _isBanned() : app::Session::currentUser.chatBanned;
    const util::ChatCheck check = _gate.attempt(text, banned, util::ChatPath::Lobby);
    if (check.clearInput)
        _textInput->setText(QString());
    if (check.sends())
        dispatchEvent(protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("chat ") + text));
    else if (check.hasNotice())
        addToChat(check.noticeLine());
}

LobbyChatView::LobbyChatView(ChatManager* owner)
    : _owner(owner) {
    setFlag(ItemHasNoContents, false);
    setFlag(ItemClipsChildrenToShape, true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF LobbyChatView::boundingRect() const {
    return QRectF(0, 0, ChatManager::CHAT_WIDTH, ChatManager::CHAT_HEIGHT);
}

QPainterPath LobbyChatView::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void LobbyChatView::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!_dragEnabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Accepting the press makes the view the mouse grabber, so it also gets the moves and the
    // release. The limits are set at each press because the range changes as lines come and go.
    event->accept();
    _owner->_drag.setLimits(0, _owner->scrollMaximum());
    _owner->_drag.press(event->screenPos().y(), _owner->scrollPosition());
}

void LobbyChatView::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (_owner->_drag.isDown())
        _owner->setScrollPosition(qRound(_owner->_drag.move(event->screenPos().y())));
}

void LobbyChatView::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (!_owner->_drag.isDown())
        return;
    _owner->setScrollPosition(qRound(_owner->_drag.move(event->screenPos().y())));
    _owner->_drag.release();
}

} // namespace lobby::partide
