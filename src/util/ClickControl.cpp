#include "util/ClickControl.h"

#include <QGraphicsSceneMouseEvent>

namespace util {

ClickControl::ClickControl(QGraphicsItem* parent)
    : util::HitAreaControl(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ClickControl::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

void ClickControl::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (shape().contains(event->pos()))
        emit clicked();
}

} // namespace util
