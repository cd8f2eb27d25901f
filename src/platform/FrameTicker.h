#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// The per-frame tick, one for the whole application. Listen with a context object:
//   connect(&FrameTicker::instance(), &FrameTicker::tick, this, &Me::onFrame);
// The timer runs only while someone listens.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    static FrameTicker& instance();

signals:
    void tick();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    FrameTicker();
    QTimer _timer;
};

} // namespace platform
