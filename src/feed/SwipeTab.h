#pragma once

#include "platform/DisplayNode.h"

namespace feed {

// A tab that is swiped sideways: a press on it and the release that follows, both measured in the
// coordinates of a reference node (the screen the tab slides), report the horizontal travel when the
// release lies over that node. Its children are its pictures; they take no presses of their own.
class SwipeTab : public platform::DisplayNode {
    Q_OBJECT
public:
    SwipeTab(const QRectF& area, platform::DisplayNode* reference, QGraphicsItem* parent = nullptr);

    // The travel that counts as a swipe: more than this many units.
    static constexpr qreal SWIPE = 100;
    // True when travel (release x less press x) is a swipe in that direction (-1 left, +1 right).
    static bool isSwipe(qreal travel, int direction) { return travel * direction > SWIPE; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    QRectF boundingRect() const override { return _area; }

signals:
    void swiped(qreal travel);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QRectF _area;
    platform::DisplayNode* _reference;
    qreal _pressX = 0;
    bool _down = false;
    bool _enabled = true;
};

} // namespace feed
