#include "platform/FrameTicker.h"

#include "platform/Motion.h"

#include <QMetaMethod>

namespace platform {

FrameTicker& FrameTicker::instance() {
    static FrameTicker ticker;
    return ticker;
}

FrameTicker::FrameTicker() {
    _timer.setInterval(motion::FRAME_MS);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &FrameTicker::onTimer);
}

void FrameTicker::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&FrameTicker::tick) && !_timer.isActive())
        _timer.start();
}

void FrameTicker::onTimer() {
    // Who is still listening is asked here, not when someone leaves: a disconnect notification may
    // come with the connection lock held, where asking would deadlock.
    if (!isSignalConnected(QMetaMethod::fromSignal(&FrameTicker::tick))) {
        _timer.stop();
        return;
    }
    emit tick();
}

} // namespace platform
