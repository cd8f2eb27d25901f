#pragma once

#include <QtGlobal>

namespace util {

// Drag scrolling of a list or a page: a press remembers the pointer's vertical position on the device
// (in device pixels, unscaled) and the scroll offset; each move sets the offset to the remembered offset
// plus the pointer's upward travel since the press, taken in device pixels and applied unchanged in
// logical units, held within the limits. A press whose pointer travelled further than DRAG_SLOP device
// pixels from where it went down is a drag: its release is not a choice.
class CustomDragScroll {
public:
    static constexpr qreal DRAG_SLOP = 6;

    void setLimits(qreal minimum, qreal maximum);
    qreal minimum() const { return _min; }
    qreal maximum() const { return _max; }

    void press(qreal deviceY, qreal offset);
    // The new offset for the pointer at deviceY (the current offset when the pointer is not down).
    qreal move(qreal deviceY);
    void release();

    bool isDown() const { return _down; }
    // True once the pointer of this press travelled beyond the slop; stays true until the next press.
    bool isDrag() const { return _drag; }
    qreal offset() const { return _offset; }

private:
    qreal _min = 0;
    qreal _max = 0;
    bool _down = false;
    bool _drag = false;
    qreal _pressY = 0;
    qreal _pressOffset = 0;
    qreal _offset = 0;
};

} // namespace util
