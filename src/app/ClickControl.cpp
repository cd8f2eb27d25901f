/*
 * Turns a left press and release on the control's shape into clicked(); a release outside it emits
 * nothing.
 */
#include "app/ClickControl.h"

#include <QGraphicsSceneMouseEvent>

namespace app {

ClickControl::ClickControl(QGraphicsItem* parent)
    : util::HitAreaControl(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ClickControl::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting the press is what brings the release to this item.
    event->accept();
}

void ClickControl::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (shape().contains(event->pos()))
        emit clicked();
}

} // namespace app
