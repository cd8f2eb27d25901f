#pragma once

#include <QEasingCurve>

// Every animation duration and easing of the client, in one place.
namespace platform::motion {

// Tiles
inline constexpr int TILE_MOVE_MS = 500; // a tile flying to its cell
inline const QEasingCurve TILE_MOVE_EASING{QEasingCurve::OutQuad}; // quadratic ease-out (Tile::goTo)

// Frames
inline constexpr int FRAME_TICK_MS = 16; // the per-frame tick that drives the table's step queue

} // namespace platform::motion
