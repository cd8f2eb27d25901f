#pragma once

#include "platform/DisplayNode.h"

namespace util {
class Picture;
}

namespace slot {

// A push button of the slot machine without a label: a skin per state, the pointer-over skin under a
// hovering pointer. It takes no presses itself: the screen decides what a press and a release do, so
// that a release over the button counts wherever the press was. A pressed button is clipped to its
// band (the rectangle given, in the button's parent's coordinates).
class SlotButton : public platform::DisplayNode {
    Q_OBJECT
public:
    enum class State { Up, Over, Down, Disabled };

    SlotButton(const QString& up, const QString& over, const QString& down, const QString& disabled,
               QSizeF size, QGraphicsItem* parent = nullptr);

    void setEnabledState(bool enabled);
    bool isEnabledState() const { return _enabled; }
    void setPressed(bool pressed);
    bool isPressed() const { return _pressed; }
    State state() const;
    QString currentSkin() const;

    // Clips the button to rect (parent coordinates) while it is pressed; an empty rect: never clipped.
    void setBand(const QRectF& rect) { _band = rect; }
    bool isClipped() const { return flags().testFlag(ItemClipsChildrenToShape); }

    // Whether a point of the scene lies over the button.
    bool isOver(const QPointF& scenePoint) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void refresh();

    QString _skins[4];
    util::Picture* _faces[4] = {};
    QSizeF _size;
    QRectF _band;
    bool _enabled = true;
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace slot
