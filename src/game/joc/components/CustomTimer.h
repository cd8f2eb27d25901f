#pragma once

#include "platform/DisplayNode.h"

#include <QColor>
#include <QTimer>

#include <functional>

namespace game::joc::components {

// The turn bar at the bottom of a seat panel: it shrinks from full width to nothing over the table's turn
// time (GameProperties::_timeout, read at every tick), turns from green through yellow to red and reports
// "timeout" (Game_Data) once when the time is up.
class CustomTimer : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 150;
    static constexpr qreal HEIGHT = 6;
    static constexpr int TICK_MS = 30;

    // Colour multipliers of the white bar.
    struct Colour {
        double red = 0;
        double green = 0;
        double blue = 0;
        bool operator==(const Colour&) const = default;
    };
    static constexpr Colour GREEN{0.19, 0.8, 0.19};
    static constexpr Colour YELLOW{1, 0.84, 0};
    static constexpr Colour RED{0.93, 0, 0};

    struct Tick {
        double scale = 1; // the bar's horizontal scale, 0 to 1
        Colour colour;
        bool done = false; // the time is up
    };
    // One tick: elapsed milliseconds since the start, the turn-time text and the colour before this tick.
    // Outside the two blend ranges (20-40 % and 60-80 % of the time) the colour stays as it was.
    static Tick tick(qint64 elapsedMs, const QString& turnTime, Colour previous);

    using Clock = std::function<qint64()>;
    // With no clock, a monotonic clock of its own (milliseconds).
    explicit CustomTimer(Clock clock = {});

    void startTimer();
    void stopTimer();
    void cleanUp() override;

    bool isRunning() const { return _ticker.isActive(); }
    Colour colour() const { return _colour; }
    // Runs one tick now (the 30 ms timer calls it).
    void onTick();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Clock _clock;
    QTimer _ticker;
    qint64 _start = 0;
    Colour _colour = GREEN;
};

} // namespace game::joc::components
