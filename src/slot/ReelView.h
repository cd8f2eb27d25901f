#pragma once

#include "platform/DisplayNode.h"

#include <QVector>

namespace slot {

// A reel seen through its window: a strip of cells of 105 x 122 that repeats every n cells, shown
// 105 x 315 from 30 below the strip's base. Only the strip's place (stripY, in the screen's
// coordinates, base 47) is animated; the cells are laid out again from it modulo the strip's height.
class ReelView : public platform::DisplayNode {
    Q_OBJECT
    Q_PROPERTY(qreal stripY READ stripY WRITE setStripY)
public:
    static constexpr qreal WIDTH = 105;
    static constexpr qreal HEIGHT = 315;
    static constexpr qreal TOP_BELOW_BASE = 30;

    // The picture (of the registry) whose frame i + 1 is cell i, placed at cellOffset in its cell.
    ReelView(const QString& picture, int cells, QPointF cellOffset, QGraphicsItem* parent = nullptr);

    int cells() const { return int(_cells.size()); }
    qreal stripY() const { return _stripY; }
    void setStripY(qreal y);
    // The cell in the middle row.
    int resultCell() const;

    QRectF boundingRect() const override { return {0, 0, WIDTH, HEIGHT}; }

private:
    QVector<platform::DisplayNode*> _cells;
    qreal _stripY;
};

} // namespace slot
