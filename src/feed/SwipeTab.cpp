/*
 * Reports how far a press on the tab travelled sideways by its release, measured in the reference
 * node so that the tab's own movement does not count; a release off that node or while disabled
 * reports nothing.
 */
#include "feed/SwipeTab.h"

#include <QGraphicsSceneMouseEvent>

namespace feed {

SwipeTab::SwipeTab(const QRectF& area, platform::DisplayNode* reference, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _area(area)
    , _reference(reference) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void SwipeTab::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    _down = _enabled;
    _pressX = _reference->mapFromScene(event->scenePos()).x();
}

void SwipeTab::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (!_down)
        return;
    _down = false;
    const QPointF at = _reference->mapFromScene(event->scenePos());
    if (_enabled && _reference->boundingRect().contains(at))
        emit swiped(at.x() - _pressX);
}

} // namespace feed
