#include "app/FitRule.h"

#include <algorithm>

namespace app {

FitRule FitRule::fit(const QSizeF& stage) {
    FitRule f;
    const qreal w = std::max(stage.width(), stage.height());
    const qreal h = std::min(stage.width(), stage.height());
    f.device = QSizeF(w, h);
    if (w <= 0 || h <= 0)
        return f;
    // Wider than 5 : 3 fits the height, otherwise the width (cross-multiplied, so 5 : 3 itself is exact).
    f.scale = w * LOGICAL_HEIGHT > h * LOGICAL_WIDTH ? h / LOGICAL_HEIGHT : w / LOGICAL_WIDTH;
    f.offset = QPointF((w - f.scale * LOGICAL_WIDTH) / 2, (h - f.scale * LOGICAL_HEIGHT) / 2);
    return f;
}

QPointF FitRule::centred(qreal side) const {
    return {(device.width() - scale * side) / 2, (device.height() - scale * side) / 2};
}

} // namespace app
