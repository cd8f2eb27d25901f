#pragma once

#include "game/joc/components/rummy/Constants.h"

#include <QGraphicsObject>

namespace game::joc::components::rummy {

// The yellow frame of one cell that follows a dragged tile over a grid. A thin view: the grid decides
// whether it shows and where (follow()); it only draws.
class GridMark : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = Constants::CELL_WIDTH;
    static constexpr qreal HEIGHT = Constants::CELL_HEIGHT;
    static constexpr qreal LINE = 3;
    static constexpr QRgb COLOUR = 0xFFFF00;

    explicit GridMark(QGraphicsItem* parent = nullptr);

    // Shows the frame with its top-left at the point (in the parent's coordinates), or hides it.
    void follow(bool visible, const QPointF& topLeft);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

} // namespace game::joc::components::rummy
