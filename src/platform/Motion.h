#pragma once

#include <QEasingCurve>
#include <QtGlobal>

// Every animation duration and easing of the client, in one place.
namespace platform::motion {

// The pace of everything below, for tests only (1 in the application). With a pace of 4 every Qt
// animation, every Timeline::delayedCall and the table's step queue run four times as fast, so an
// end-to-end game takes seconds; turn timers and network time-outs keep real seconds. Call it before
// the screens are made (a running animation keeps the time it has reached).
void setTestPace(double pace);
double testPace();
// Milliseconds of a monotonic clock that runs at the pace (the step queue's clock).
qint64 pacedMs();

// Tiles
inline constexpr int TILE_MOVE_MS = 500;                           // a tile flying to its cell
inline const QEasingCurve TILE_MOVE_EASING{QEasingCurve::OutQuad}; // quadratic ease-out (Tile::goTo)

// The easings the screens name: "elastic" and "back-out"; the tweens' default when none is named.
inline const QEasingCurve ELASTIC_EASING{QEasingCurve::OutElastic};
inline const QEasingCurve BACK_OUT_EASING{QEasingCurve::OutBack};
inline const QEasingCurve DEFAULT_EASING{QEasingCurve::OutQuad};

// The per-frame tick (platform::FrameTicker): animations and the table's step queue.
inline constexpr int FRAME_MS = 16;

// Shell: tab menu slide-in, splash, busy indicator.
inline constexpr int TAB_SLIDE_MS = 500;   // each tab slides in from x = 150
inline constexpr int TAB_STAGGER_MS = 300; // tab i starts i x this after the first
inline const QEasingCurve TAB_SLIDE_EASING = BACK_OUT_EASING;
inline constexpr int SPLASH_JOKER_MS = 2000; // the joker slides in
inline constexpr int SPLASH_HOLD_MS = 500;   // "100%" shown before the splash asks to go

// Looping pictures of the registry (busy indicator, connecting and authenticating pictures)
inline constexpr int PICTURE_TICK_MS = 33;          // redraw step of a playing picture
inline constexpr int BUSY_SPIN_PERIOD_MS = 1200;    // one full turn of the busy indicator's gear
inline constexpr int CONNECT_SPIN_PERIOD_MS = 1600; // one full turn of the connecting/authenticating ring

// Table windows: four of them pop in, growing from a tenth of their size and fading in.
inline constexpr int WINDOW_POP_IN_MS = 2000;
inline const QEasingCurve WINDOW_POP_IN_EASING = ELASTIC_EASING;
inline constexpr qreal WINDOW_POP_IN_SCALE = 0.1;

// The wall: the deal's indicator turning over and sliding, each stack dealt or closing ranks, the
// gathering into the pile, an opponent's draw flying to the seat.
inline constexpr int WALL_FLIP_MS = 300;
inline constexpr int WALL_SLIDE_MS = 300;
inline constexpr int WALL_STACK_MS = 200;
inline constexpr int WALL_GATHER_MS = 500;
inline constexpr int WALL_OPPONENT_FLIGHT_MS = 200;

// The deal's rack fly-in: each tile flies this long, the next starting a stagger later.
inline constexpr int DEAL_FLY_IN_MS = 200;
inline constexpr int DEAL_FLY_IN_STAGGER_MS = 50;

// Controls
inline constexpr int SCROLL_REPEAT_DELAY_MS = 400;   // a held scroll arrow starts repeating after this
inline constexpr int SCROLL_REPEAT_INTERVAL_MS = 50; // and then steps at this interval

// Room list and news panel
inline constexpr int FEED_SLIDE_MS = 750; // the news panel slides in over the room list, and out again
inline constexpr int FEED_TAB_MS = 500;   // the news panel's room-list tab comes out once it is in

} // namespace platform::motion
