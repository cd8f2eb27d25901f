#pragma once

#include "platform/DisplayNode.h"

namespace platform {

// A layer in its own coordinates whose children show only inside its rectangle: the logical screen,
// so that parked screens and sliding menus never show in the black bars.
class ClippedLayer : public DisplayNode {
    Q_OBJECT
public:
    explicit ClippedLayer(const QRectF& rect, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return _rect; }
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QRectF _rect;
};

} // namespace platform
