#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace standin {

// The stand-in's time: what it writes into auth documents and when its scripted and robot steps run.
// The executable runs on SystemClock; tests put a ManualClock in its place and move it by hand.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the epoch.
    virtual qint64 nowMs() const = 0;
    // Runs fn once, ms from now, unless context is gone by then.
    virtual void callLater(int ms, QObject* context, std::function<void()> fn) = 0;
};

class SystemClock : public Clock {
public:
    qint64 nowMs() const override;
    void callLater(int ms, QObject* context, std::function<void()> fn) override;
};

// A clock that stands still until advance() moves it; the steps that come due run then, in time order
// (in the order they were asked for when due at the same time).
class ManualClock : public Clock {
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000)
        : _now(startMs) {}

    qint64 nowMs() const override { return _now; }
    void callLater(int ms, QObject* context, std::function<void()> fn) override;

    void advance(int ms);
    // Steps asked for and not yet run.
    int pending() const { return int(_due.size()); }

private:
    struct Due {
        qint64 at;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    qint64 _now;
    quint64 _order = 0;
    std::vector<Due> _due;
};

} // namespace standin
