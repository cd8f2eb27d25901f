/*
 * Shows one of up to four skin pictures according to three flags: enabled, pressed and hovered.
 * Each change of a flag ends in refresh, which asks state() for the skin and hides the other
 * pictures. While pressed, the button can also be clipped to a band, which shape() maps into the
 * button's own coordinates.
 */
#include "slot/SlotButton.h"

#include "util/AssetClasses.h"

#include <QPainterPath>

namespace slot {

SlotButton::SlotButton(const QString& up, const QString& over, const QString& down, const QString& disabled,
                       QSizeF size, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _skins{up, over, down, disabled}
    , _size(size) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(true);
    for (int i = 0; i < 4; ++i) {
        // One picture per distinct skin; equal names share it.
        for (int j = 0; j < i; ++j)
            if (_skins[j] == _skins[i])
                _faces[i] = _faces[j];
        if (!_faces[i] && (_faces[i] = util::AssetClasses::create(_skins[i]))) {
            _faces[i]->setSize(_size);
            addChild(_faces[i]);
        }
    }
    refresh();
}

// Disabled wins over pressed and pressed over hovered, so a disabled button keeps its disabled
// skin even after setPressed(true).
SlotButton::State SlotButton::state() const {
    if (!_enabled)
        return State::Disabled;
    if (_pressed)
        return State::Down;
    return _hovered ? State::Over : State::Up;
}

QString SlotButton::currentSkin() const {
    return _skins[int(state())];
}

void SlotButton::setEnabledState(bool enabled) {
    _enabled = enabled;
    refresh();
}

void SlotButton::setPressed(bool pressed) {
    _pressed = pressed;
    prepareGeometryChange();
    setFlag(ItemClipsChildrenToShape, pressed && !_band.isEmpty());
    refresh();
}

// Tests the full size, not the clipped shape, and a hidden button is never hit.
bool SlotButton::isOver(const QPointF& scenePoint) const {
    return isVisible() && mapToScene(QRectF(QPointF(0, 0), _size)).containsPoint(scenePoint, Qt::OddEvenFill);
}

QRectF SlotButton::boundingRect() const {
    return {QPointF(0, 0), _size};
}

// A button 92 high, pressed at y 345 under a band from 340 to 405, keeps only its own rows 0 to
// 60.
QPainterPath SlotButton::shape() const {
    QPainterPath path;
    QRectF r = boundingRect();
    if (isClipped())
        r = r.intersected(mapRectFromParent(_band));
    path.addRect(r);
    return path;
}

void SlotButton::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    _hovered = true;
    refresh();
}

void SlotButton::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    _hovered = false;
    refresh();
}

void SlotButton::refresh() {
    util::Picture* shown = _faces[int(state())];
    // Faces are compared by pointer, so a picture shared by two states stays visible in both.
    for (util::Picture* face : _faces)
        if (face)
            face->setVisible(face == shown);
    update();
}

} // namespace slot
