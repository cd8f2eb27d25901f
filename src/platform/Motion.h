#pragma once

#include <QEasingCurve>

// Every animation duration and easing of the client, in one place.
namespace platform::motion {

// Tiles
inline constexpr int TILE_MOVE_MS = 500; // a tile flying to its cell
inline const QEasingCurve TILE_MOVE_EASING{QEasingCurve::OutCubic};

// Looping pictures of the registry (busy indicator, connecting and authenticating pictures)
inline constexpr int PICTURE_TICK_MS = 33;          // redraw step of a playing picture
inline constexpr int BUSY_SPIN_PERIOD_MS = 1200;    // one full turn of the busy indicator's gear
inline constexpr int CONNECT_SPIN_PERIOD_MS = 1600; // one full turn of the connecting/authenticating ring

// Controls
inline constexpr int SCROLL_REPEAT_DELAY_MS = 400;    // a held scroll arrow starts repeating after this
inline constexpr int SCROLL_REPEAT_INTERVAL_MS = 50;  // and then steps at this interval

} // namespace platform::motion
