/*
 * Draws an unfilled, cell-sized frame that starts hidden and shows only when follow() says so.
 */
#include "game/joc/components/rummy/GridMark.h"

#include <QPainter>
#include <QPen>

namespace game::joc::components::rummy {

GridMark::GridMark(QGraphicsItem* parent)
    : QGraphicsObject(parent) {
    setVisible(false);
    setAcceptedMouseButtons(Qt::NoButton);
}

void GridMark::follow(bool visible, const QPointF& topLeft) {
    if (visible)
        setPos(topLeft);
    setVisible(visible);
}

QRectF GridMark::boundingRect() const {
    const qreal half = LINE / 2;
    return QRectF(-half, -half, WIDTH + LINE, HEIGHT + LINE);
}

void GridMark::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPen pen(QColor::fromRgb(COLOUR));
    pen.setWidthF(LINE);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0, 0, WIDTH, HEIGHT));
}

} // namespace game::joc::components::rummy
