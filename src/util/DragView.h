#pragma once

#include "platform/DisplayNode.h"
#include "util/CustomDragScroll.h"

namespace util {

// A clipping view onto a column (content()) that scrolls vertically by dragging: a press anywhere in the
// view, on the column's items too, is followed over the whole device until the release (CustomDragScroll).
// The items keep their own presses; once the press has become a drag, dragStarted() tells the owner to
// stop their clicks, and released() ends it. The offset moves the column up.
class DragView : public platform::DisplayNode {
    Q_OBJECT
public:
    DragView(qreal width, qreal height, QGraphicsItem* parent = nullptr);

    platform::DisplayNode* content() const { return _content; }
    qreal viewWidth() const { return _width; }
    qreal viewHeight() const { return _height; }

    // Drags do nothing until switched on.
    void setDragEnabled(bool enabled);
    bool dragEnabled() const { return _enabled; }
    void setLimits(qreal minimum, qreal maximum);
    qreal offset() const { return _offset; }
    // Held within the limits; sends scrolled() when it changes.
    void setOffset(qreal offset);
    bool isDragging() const { return _drag.isDown() && _drag.isDrag(); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

signals:
    void scrolled(qreal offset);
    void dragStarted();
    void released();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    void press(qreal deviceY);
    void move(qreal deviceY);
    void release(qreal deviceY);

    qreal _width;
    qreal _height;
    platform::DisplayNode* _content;
    CustomDragScroll _drag;
    bool _enabled = true;
    bool _started = false;
    qreal _offset = 0;
};

} // namespace util
