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
    connect(&_timer, &QTimer::timeout, this, &FrameTicker::tick);
}

void FrameTicker::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&FrameTicker::tick) && !_timer.isActive())
        _timer.start();
}

void FrameTicker::disconnectNotify(const QMetaMethod& signal) {
    // disconnectNotify may be called for a receiver that died; count listeners afresh.
    if ((!signal.isValid() || signal == QMetaMethod::fromSignal(&FrameTicker::tick)) &&
        !isSignalConnected(QMetaMethod::fromSignal(&FrameTicker::tick)))
        _timer.stop();
}

} // namespace platform
