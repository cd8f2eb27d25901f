/*
 * Lays a fixed set of cells out as an endless strip behind a clipped window. Each write of stripY
 * places the cells afresh from that value alone, so no error builds up.
 */
#include "slot/ReelView.h"

#include "slot/SlotData.h"
#include "util/AssetClasses.h"

#include <cmath>

namespace slot {

ReelView::ReelView(const QString& picture, int cells, QPointF cellOffset, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _stripY(STRIP_BASE_Y) {
    setFlag(ItemClipsChildrenToShape, true);
    setAcceptedMouseButtons(Qt::NoButton);
    // A cell without a picture still counts, which keeps the strip's period.
    for (int i = 0; i < cells; ++i) {
        auto* cell = new platform::DisplayNode;
        cell->setAcceptedMouseButtons(Qt::NoButton);
        auto* image = util::AssetClasses::create(picture);
        if (image) {
            image->gotoFrame(i + 1);
            image->setPos(cellOffset);
            cell->addChild(image);
        }
        addChild(cell);
        _cells.push_back(cell);
    }
    setStripY(STRIP_BASE_Y);
}

void ReelView::setStripY(qreal y) {
    _stripY = y;
    const qreal period = qreal(cells()) * CELL_HEIGHT;
    if (period <= 0)
        return;
    const qreal moved = std::fmod(y - STRIP_BASE_Y, period);
    for (int i = 0; i < cells(); ++i) {
        // The cell's top in the window, folded into [-122, period - 122).
        qreal top = moved + i * CELL_HEIGHT - TOP_BELOW_BASE;
        // fmod keeps the sign of its first operand, hence the correction below. With 8 cells and y
        // 169, cell 7 gives 946 + 122 = 1068, folded to 92, so it lies at -30, above cell 0 at 92.
        top = std::fmod(top + CELL_HEIGHT, period);
        if (top < 0)
            top += period;
        top -= CELL_HEIGHT;
        _cells[i]->setPos(0, top);
        _cells[i]->setVisible(top < HEIGHT);
    }
}

int ReelView::resultCell() const {
    return slot::resultCell(_stripY, cells());
}

} // namespace slot
