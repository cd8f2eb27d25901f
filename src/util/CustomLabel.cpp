#include "util/CustomLabel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace util {

CustomLabel::CustomLabel(QGraphicsItem* parent)
    : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void CustomLabel::setText(const QString& text) {
    if (text == _text)
        return;
    // An unclipped label's bounds follow its text.
    if (!_clipped)
        prepareGeometryChange();
    _text = text;
    update();
}

void CustomLabel::setFormat(const TextFormat& format) {
    if (format == _format)
        return;
    if (!_clipped)
        prepareGeometryChange();
    _format = format;
    update();
}

void CustomLabel::setSize(qreal w, qreal h) {
    const QSizeF s(std::max<qreal>(0, w), std::max<qreal>(0, h));
    if (s == _size)
        return;
    prepareGeometryChange();
    _size = s;
    update();
}

void CustomLabel::setClipped(bool clipped) {
    if (clipped == _clipped)
        return;
    prepareGeometryChange();
    _clipped = clipped;
    update();
}

qreal CustomLabel::textWidth() const {
    return QFontMetricsF(_format.toFont()).horizontalAdvance(_text);
}

QRectF CustomLabel::boundingRect() const {
    const QRectF box(QPointF(0, 0), _size);
    if (_clipped)
        return box;
    // An unclipped label reaches past its box on the side away from its alignment (both sides when
    // centred); it stays within the box's height.
    const qreal over = std::max<qreal>(0, textWidth() - _size.width());
    qreal left = 2;
    qreal right = 2;
    switch (_format.align) {
    case TextFormat::Align::Left:
        right += over;
        break;
    case TextFormat::Align::Right:
        left += over;
        break;
    case TextFormat::Align::Center:
        left += over / 2;
        right += over / 2;
        break;
    }
    return box.adjusted(-left, -2, right, 2);
}

void CustomLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (_text.isEmpty())
        return;
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(_format.toFont());
    painter->setPen(_format.color);
    const QRectF box(QPointF(0, 0), _size);
    if (_clipped)
        painter->setClipRect(box, Qt::IntersectClip); // within any clip of the items above
    // Unclipped text may overflow its box on the side away from its alignment.
    QRectF area = box;
    if (!_clipped) {
        constexpr qreal room = 1000;
        switch (_format.align) {
        case TextFormat::Align::Left:
            area.adjust(0, 0, room, 0);
            break;
        case TextFormat::Align::Right:
            area.adjust(-room, 0, 0, 0);
            break;
        case TextFormat::Align::Center:
            area.adjust(-room, 0, room, 0);
            break;
        }
    }
    painter->drawText(area, int(_format.qtAlignment() | Qt::AlignVCenter) | Qt::TextSingleLine, _text);
}

} // namespace util
