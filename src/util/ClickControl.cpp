/*
 * Turns a left press and release into clicked(), and builds the menu's list sign on such a
 * control.
 */
#include "util/ClickControl.h"

#include <QGraphicsSceneMouseEvent>

#include <QGraphicsRectItem>
#include <QPen>

namespace util {

ClickControl* createListSign(qreal x, qreal y) {
    static const QColor grey(0xDD, 0xDD, 0xDD);
    auto* sign = new ClickControl;
    sign->setPos(x, y);
    for (const qreal row : {2, 10, 18}) {
        for (const QRectF& rect : {QRectF(3, row, 3, 3), QRectF(11, row, 20, 3)}) {
            auto* bar = new QGraphicsRectItem(rect, sign);
            bar->setPen(QPen(grey, 1));
            bar->setBrush(grey);
            // The bars refuse the buttons so that a press on them reaches the sign itself.
            bar->setAcceptedMouseButtons(Qt::NoButton);
        }
    }
    return sign;
}

ClickControl::ClickControl(QGraphicsItem* parent)
    : util::HitAreaControl(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ClickControl::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Accepting the press makes this item the mouse grabber, so the release arrives here even from
    // outside; hence the shape test there.
    event->accept();
}

void ClickControl::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (shape().contains(event->pos()))
        emit clicked();
}

} // namespace util
