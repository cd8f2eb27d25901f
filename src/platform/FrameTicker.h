#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// The per-frame tick, one for the whole application. Listen with a context object:
//   connect(&FrameTicker::instance(), &FrameTicker::tick, this, &Me::onFrame);
// The timer starts with the first listener and stops at the first frame after the last one left.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    static FrameTicker& instance();

    // The timer is running.
    bool isRunning() const { return _timer.isActive(); }

signals:
    void tick();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    FrameTicker();
    void onTimer();
    QTimer _timer;
};

} // namespace platform
