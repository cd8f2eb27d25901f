#include "platform/Motion.h"

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QTimerEvent>

namespace platform::motion {

namespace {

// A paced clock: real time times the pace, never going back when the pace changes.
struct PacedClock {
    QElapsedTimer real;
    qint64 realAtChange = 0;
    double pacedAtChange = 0;
    double pace = 1.0;

    PacedClock() { real.start(); }
    double now() const { return pacedAtChange + double(real.elapsed() - realAtChange) * pace; }
    void setPace(double p) {
        pacedAtChange = now();
        realAtChange = real.elapsed();
        pace = p;
    }
};

PacedClock& clock() {
    static PacedClock c;
    return c;
}

// Drives Qt's animations from the paced clock, one advance per frame while any animation runs.
class PacedAnimationDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return qint64(clock().now() - _startedAt); }

protected:
    void start() override {
        _startedAt = clock().now();
        _frame.start(FRAME_MS, Qt::PreciseTimer, this);
        QAnimationDriver::start();
    }
    void stop() override {
        _frame.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == _frame.timerId())
            advance();
    }

private:
    QBasicTimer _frame;
    double _startedAt = 0;
};

// Made once and kept to the end of the process: Qt's animation timer holds it.
PacedAnimationDriver* g_driver = nullptr;

} // namespace

void setTestPace(double pace) {
    if (!(pace > 0))
        pace = 1.0;
    clock().setPace(pace);
    // Qt's own driver serves the application; the paced one only a test that asks for another pace.
    if (pace != 1.0 && !g_driver) {
        g_driver = new PacedAnimationDriver;
        g_driver->install();
    }
}

double testPace() {
    return clock().pace;
}

qint64 pacedMs() {
    return qint64(clock().now());
}

} // namespace platform::motion
