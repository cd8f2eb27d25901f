/*
 * Gives a layer that paints nothing itself and cuts its children to a fixed rectangle.
 */
#include "platform/ClippedLayer.h"

#include <QPainterPath>

namespace platform {

ClippedLayer::ClippedLayer(const QRectF& rect, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _rect(rect) {
    setFlag(ItemHasNoContents, false);
    setFlag(ItemClipsChildrenToShape, true);
}

QPainterPath ClippedLayer::shape() const {
    QPainterPath path;
    // Qt clips the children to this path, in the layer's own coordinates.
    path.addRect(_rect);
    return path;
}

} // namespace platform
