#pragma once

#include <QPointF>
#include <QSizeF>

namespace app {

// Fits the logical screen (800 x 480) onto the device: uniform scale, centred, black bars.
struct FitRule {
    static constexpr qreal LOGICAL_WIDTH = 800;
    static constexpr qreal LOGICAL_HEIGHT = 480;

    QSizeF device; // the larger of the stage's sides is the width
    qreal scale = 1;
    QPointF offset; // the container's position on the stage

    static FitRule fit(const QSizeF& stage);
    // Where a square item of the given logical side sits, unscaled, at the centre of the device.
    QPointF centred(qreal side) const;
};

} // namespace app
