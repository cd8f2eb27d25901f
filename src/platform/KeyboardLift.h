#pragma once

#include <QtGlobal>

namespace platform {

// How far a form screen rises while the soft keyboard is open for one of its inputs. inputY and
// inputBottom are the input's top and bottom edges in the screen's coordinates; keyboardTop is the
// keyboard's top edge in the logical screen's coordinates, 0 when the platform reports none.
//
// The lift is how far the input's bottom lies below the keyboard's top (nothing when the keyboard covers
// it not, or reports no top), but never so far that the input's top leaves the screen: then it is the
// input's y. The screen's vertical position becomes minus the lift.
qreal keyboardLift(qreal inputY, qreal inputBottom, qreal keyboardTop);

} // namespace platform
