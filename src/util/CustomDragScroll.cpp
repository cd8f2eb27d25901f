/*
 * Turns vertical pointer travel into a scroll offset kept within limits, measured from the values
 * stored at the press.
 */
#include "util/CustomDragScroll.h"

#include <algorithm>
#include <cmath>

namespace util {

void CustomDragScroll::setLimits(qreal minimum, qreal maximum) {
    _min = minimum;
    _max = std::max(minimum, maximum);
    _offset = std::clamp(_offset, _min, _max);
}

void CustomDragScroll::press(qreal deviceY, qreal offset) {
    _down = true;
    _drag = false;
    _pressY = deviceY;
    _pressOffset = offset;
    _offset = offset;
}

qreal CustomDragScroll::move(qreal deviceY) {
    if (!_down)
        return _offset;
    // Once set, the mark stays until the next press, even if the pointer returns.
    if (std::abs(deviceY - _pressY) > DRAG_SLOP)
        _drag = true;
    // Moving up scrolls on: pressed at 200 with offset 30, a move to 180 gives 50.
    _offset = std::clamp(_pressOffset + (_pressY - deviceY), _min, _max);
    return _offset;
}

void CustomDragScroll::release() {
    _down = false;
}

} // namespace util
