/*
 * Paints a flat push button and follows the mouse for it, and gives a bare control the same
 * press-and-release click. In both, accepting the press brings the release back to the item, and
 * clicked() goes out only when that release falls inside. Changes of label, enabled state and
 * press each ask for a repaint, and paint() takes its colours from the last two.
 */
#include "app/PanelButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace app {

PanelButton::PanelButton(const QString& label, const QSizeF& size, const QColor& fill,
                         const util::TextFormat& format, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , _label(label)
    , _size(size)
    , _fill(fill)
    , _format(format) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

void PanelButton::setLabel(const QString& label) {
    _label = label;
    update();
}

void PanelButton::setEnabledLook(bool enabled) {
    // This is the item's own enabled state, so a disabled button gets no mouse events besides
    // looking grey.
    setEnabled(enabled);
    update();
}

QRectF PanelButton::boundingRect() const {
    return {QPointF(0, 0), _size};
}

void PanelButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF r = boundingRect();
    painter->setPen(QPen(_fill.darker(140), 1));
    // The pressed colour wins over the enabled state.
    painter->setBrush(_pressed ? QColor(0xCC2222) : (isEnabled() ? _fill : QColor(0x888888)));
    painter->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter->setFont(_format.toFont());
    painter->setPen(isEnabled() ? _format.color : QColor(0xBBBBBB));
    painter->drawText(r, Qt::AlignCenter, _label);
}

void PanelButton::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    _pressed = true;
    update();
    event->accept();
}

void PanelButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // The test comes first and the signal last, so no member is touched after a handler has run.
    const bool inside = boundingRect().contains(event->pos());
    _pressed = false;
    update();
    if (inside)
        emit clicked();
}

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

} // namespace app
