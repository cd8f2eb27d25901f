#pragma once

#include <QtGlobal>

namespace help {

// Drag scrolling of a page: a press remembers the pointer's vertical position on the device (in device
// pixels) and the scroll position; each move sets the position to the remembered one plus the pointer's
// upward travel since the press, clamped to the range. Device pixels are applied unchanged as page units.
class DragScroll {
public:
    void press(qreal devicePointerY, qreal position) {
        _down = true;
        _pressY = devicePointerY;
        _pressPosition = position;
    }
    // The new scroll position for a move, or the pressed position when no drag is under way.
    qreal move(qreal devicePointerY, qreal minimum, qreal maximum) const {
        if (!_down)
            return _pressPosition;
        return qBound(minimum, _pressPosition + (_pressY - devicePointerY), maximum);
    }
    void release() { _down = false; }
    bool isDragging() const { return _down; }

    // The scroll bar's maximum for a text of the given height in a window of the given height: the
    // overhang, or 1 when the text fits (a range of 0 to 0 is never set).
    static qreal maximumFor(qreal textHeight, qreal windowHeight) {
        return textHeight > windowHeight ? textHeight - windowHeight : 1;
    }

private:
    bool _down = false;
    qreal _pressY = 0;
    qreal _pressPosition = 0;
};

} // namespace help
