/*
 * Stacks chat lines in a column behind a clipping view and keeps the column, the scroll bar and
 * the drag in step. The bar holds the scroll position: dragging sets it there, and followScroll,
 * called on the bar's scrolled signal, moves the column and updates which lines are shown. A new
 * line extends the column, so the bar's range and the drag limits are renewed before the list
 * jumps to its end.
 */
#include "game/joc/components/chat/ChatContainer.h"

#include "game/joc/components/chat/ChatElement.h"
#include "util/CustomScrollbar.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

#include <algorithm>

namespace game::joc::components::chat {

ChatContainer::ChatContainer(QGraphicsItem* parent)
    : DisplayNode(parent)
    , _view(new ChatView(this))
    , _column(new platform::DisplayNode())
    , _bar(new util::CustomScrollbar()) {
    _view->addChild(_column);
    addChild(_view);
    _bar->setSize(SCROLLBAR_WIDTH, CHAT_HEIGHT);
    _bar->setPos(SCROLLBAR_X, 0);
    _bar->fitView(CHAT_HEIGHT, 0);
    addChild(_bar);
    connect(_bar, &util::CustomScrollbar::scrolled, this,
            [this](qreal position, qreal) { followScroll(position); });
    _drag.setLimits(_bar->minScrollPosition(), _bar->maxScrollPosition());
}

ChatContainer::~ChatContainer() = default;

void ChatContainer::addToChat(const QString& line) {
    auto* element = new ChatElement();
    element->setData(line);
    element->setPos(0, _elementHeightPos);
    element->setVisible(false);
    // Straight into the column: the lines never change their order, so the column's stacking is not
    // worked out again for every line.
    element->setParentItem(_column);
    _elementVector.append(element);
    _elementHeightPos += element->height();

    _bar->fitView(CHAT_HEIGHT, _elementHeightPos);
    // The limits are read only after fitView has been given the new height.
    _drag.setLimits(_bar->minScrollPosition(), _bar->maxScrollPosition());
    _bar->setScrollPosition(_bar->maxScrollPosition());
    // Called directly, so the new line is shown without depending on a signal from the bar.
    followScroll(_bar->scrollPosition());
}

void ChatContainer::cleanUp() {
    // Disconnected first, so that nothing the bar does while cleaning up moves the column.
    // Dragging is then refused for new presses, and a drag in progress is ended.
    disconnect(_bar, nullptr, this, nullptr);
    _bar->cleanUp();
    _view->setDragEnabled(false);
    _drag.release();
}

qreal ChatContainer::scrollPosition() const {
    return _bar->scrollPosition();
}

void ChatContainer::setScrollPosition(qreal position) {
    _bar->setScrollPosition(position);
}

qreal ChatContainer::columnOffset() const {
    return -_column->y();
}

// The column moves against the scroll: position 30 puts it at y -30, which columnOffset turns back
// into 30 for the band.
void ChatContainer::followScroll(qreal position) {
    _column->setY(-position);
    showBand();
}

void ChatContainer::showBand() {
    _band.show(_elementVector, columnOffset(), CHAT_HEIGHT);
}

QRectF ChatContainer::boundingRect() const {
    return QRectF(0, 0, SCROLLBAR_X + SCROLLBAR_WIDTH, CHAT_HEIGHT);
}

ChatView::ChatView(ChatContainer* owner)
    : _owner(owner) {
    setFlag(ItemHasNoContents, false);
    setFlag(ItemClipsChildrenToShape, true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF ChatView::boundingRect() const {
    return QRectF(0, 0, ChatContainer::CHAT_WIDTH, ChatContainer::CHAT_HEIGHT);
}

// Qt clips the children to this shape and tests presses against it, so a drag can also start on
// the empty part of a short chat.
QPainterPath ChatView::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void ChatView::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!_dragEnabled || event->button() != Qt::LeftButton) {
        // An ignored press goes on to the items below, and the view does not become the mouse
        // grabber for it.
        event->ignore();
        return;
    }
    event->accept();
    _owner->_drag.press(event->screenPos().y(), _owner->scrollPosition());
}

void ChatView::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (_owner->_drag.isDown())
        _owner->setScrollPosition(_owner->_drag.move(event->screenPos().y()));
}

void ChatView::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (!_owner->_drag.isDown())
        return;
    // The last stretch of travel is applied before the drag ends.
    _owner->setScrollPosition(_owner->_drag.move(event->screenPos().y()));
    _owner->_drag.release();
}

} // namespace game::joc::components::chat
