/*
 * Shows the time left in a turn as a bar that shrinks to the left and runs from green through
 * yellow to red. startTimer notes the start time; each timer tick then computes width and colour
 * from the time elapsed, so late ticks add no drift. When the time is up the bar hides and sends
 * "timeout".
 */
#include "game/joc/components/CustomTimer.h"

#include "game/joc/GameProperties.h"
#include "protocol/Numbers.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

namespace game::joc::components {

namespace {

CustomTimer::Colour blend(const CustomTimer::Colour& from, const CustomTimer::Colour& to, double t) {
    return {from.red + t * (to.red - from.red), from.green + t * (to.green - from.green),
            from.blue + t * (to.blue - from.blue)};
}

} // namespace

// With a turn time of "30" and 9000 ms elapsed, f = 0.3: the scale is 0.7 and the colour halfway
// from green to yellow. Outside the two blending ranges the previous colour is kept, which is why
// it is passed in.
CustomTimer::Tick CustomTimer::tick(qint64 elapsedMs, const QString& turnTime, Colour previous) {
    const double d = double(protocol::Numbers::leadingInteger(turnTime));
    const double e = double(elapsedMs) / 1000.0;
    Tick out;
    out.colour = previous;
    // Tested before dividing: a turn time of 0, below 0 or not a number ends the bar at once.
    if (d - e <= 0) {
        out.scale = 0;
        out.done = true;
        return out;
    }
    const double f = e / d;
    out.scale = std::clamp(1.0 - f, 0.0, 1.0);
    if (f >= 0.2 && f <= 0.4)
        out.colour = blend(GREEN, YELLOW, (f - 0.2) / 0.2);
    else if (f >= 0.6 && f <= 0.8)
        out.colour = blend(YELLOW, RED, (f - 0.6) / 0.2);
    return out;
}

CustomTimer::CustomTimer(Clock clock)
    : _clock(std::move(clock)) {
    setFlag(ItemHasNoContents, false);
    if (!_clock) {
        // Shared ownership keeps the stopwatch alive for as long as the clock, or a copy of it,
        // exists.
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        _clock = [elapsed] { return elapsed->elapsed(); };
    }
    _ticker.setInterval(TICK_MS);
    connect(&_ticker, &QTimer::timeout, this, &CustomTimer::onTick);
}

void CustomTimer::startTimer() {
    _start = _clock();
    // Needed on a restart, since tick keeps the last colour until a fifth of the time has passed.
    _colour = GREEN;
    setTransform(QTransform());
    setVisible(true);
    _ticker.start();
    update();
}

void CustomTimer::stopTimer() {
    _ticker.stop();
    setVisible(false);
}

void CustomTimer::cleanUp() {
    _ticker.stop();
    // The connection is made in the constructor alone, so the bar no longer moves after this, even
    // if started again.
    disconnect(&_ticker, nullptr, this, nullptr);
}

void CustomTimer::onTick() {
    if (!_ticker.isActive())
        return;
    // The turn time is read anew on each tick, so a change takes effect during a running turn.
    const Tick t = tick(_clock() - _start, GameProperties::_timeout, _colour);
    _colour = t.colour;
    // The width through the horizontal scale, about the bar's left end.
    setTransform(QTransform::fromScale(t.scale, 1));
    update();
    if (t.done) {
        // Stopped before the event goes out, so a listener that starts the next turn at once is
        // not undone.
        stopTimer();
        dispatchGameData(QStringLiteral("timeout"));
    }
}

QRectF CustomTimer::boundingRect() const {
    // Always the full width; the shrinking is done by the transform.
    return {0, 0, WIDTH, HEIGHT};
}

void CustomTimer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(float(_colour.red), float(_colour.green), float(_colour.blue)));
    painter->drawRoundedRect(boundingRect(), HEIGHT / 2, HEIGHT / 2);
}

} // namespace game::joc::components
