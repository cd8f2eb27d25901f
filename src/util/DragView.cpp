/*
 * Turns pointer positions into a vertical offset of the content node. Presses on the view itself
 * arrive through the mouse handlers and those on its items through sceneEventFilter(); both feed
 * press(), move() and release(). CustomDragScroll answers a pointer position with an offset, and
 * setOffset() clamps it, moves the content and sends scrolled(). _started notes that the current
 * press has already sent dragStarted().
 */
#include "util/DragView.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

namespace util {

DragView::DragView(qreal width, qreal height, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _width(width)
    , _height(height)
    , _content(new platform::DisplayNode) {
    setFlag(ItemClipsChildrenToShape);
    // Without this, presses on the column's items would not reach sceneEventFilter().
    setFiltersChildEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    addChild(_content);
}

QRectF DragView::boundingRect() const {
    return {0, 0, _width, _height};
}

QPainterPath DragView::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void DragView::setDragEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled && _drag.isDown()) {
        _drag.release();
        _started = false;
    }
}

void DragView::setLimits(qreal minimum, qreal maximum) {
    _drag.setLimits(minimum, maximum);
    // std::clamp needs an upper bound no lower than the lower one: limits of 0 and -100 hold the
    // offset at 0.
    setOffset(std::clamp(_offset, minimum, std::max(minimum, maximum)));
}

void DragView::setOffset(qreal offset) {
    offset = std::clamp(offset, _drag.minimum(), std::max(_drag.minimum(), _drag.maximum()));
    if (offset == _offset)
        return;
    _offset = offset;
    _content->setY(-offset);
    emit scrolled(offset);
}

void DragView::press(qreal deviceY) {
    if (!_enabled)
        return;
    _started = false;
    _drag.press(deviceY, _offset);
}

void DragView::move(qreal deviceY) {
    if (!_drag.isDown())
        return;
    setOffset(_drag.move(deviceY));
    if (_drag.isDrag() && !_started) {
        _started = true;
        emit dragStarted();
    }
}

void DragView::release(qreal deviceY) {
    if (!_drag.isDown())
        return;
    setOffset(_drag.move(deviceY));
    _drag.release();
    // The press is over before released() goes out, so a slot may change the view freely.
    const bool wasDrag = _started;
    _started = false;
    if (wasDrag)
        emit released();
}

void DragView::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting makes the view the mouse grabber, so moves and the release outside it still come
    // here.
    event->accept();
    press(event->screenPos().y());
}

void DragView::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    move(event->screenPos().y());
}

void DragView::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    release(event->screenPos().y());
}

bool DragView::sceneEventFilter(QGraphicsItem*, QEvent* event) {
    // The items' own handling goes on; the view only watches the pointer over them. Hover and other
    // events come through here too: the event is taken as a mouse event only once its type says so.
    const auto mouse = [event] { return static_cast<QGraphicsSceneMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        if (mouse()->button() == Qt::LeftButton)
            press(mouse()->screenPos().y());
        break;
    case QEvent::GraphicsSceneMouseMove:
        move(mouse()->screenPos().y());
        break;
    case QEvent::GraphicsSceneMouseRelease:
        if (mouse()->button() == Qt::LeftButton)
            release(mouse()->screenPos().y());
        break;
    default:
        break;
    }
    // False lets the event go on to the item. If the item ignores a press, the view gets it as
    // well, and press() starts again from the same position and offset.
    return false;
}

} // namespace util
