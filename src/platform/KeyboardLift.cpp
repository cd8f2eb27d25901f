/*
 * Computes an upward shift capped by the input's top: edges 100 and 140, keyboard 30 give 100, not
 * 110.
 */
#include "platform/KeyboardLift.h"

namespace platform {

qreal keyboardLift(qreal inputY, qreal inputBottom, qreal keyboardTop) {
    qreal lift = 0;
    if (keyboardTop != 0 && inputBottom > keyboardTop)
        lift = inputBottom - keyboardTop;
    if (inputY - lift < 0)
        lift = inputY;
    return lift;
}

} // namespace platform
