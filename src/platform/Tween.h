#pragma once

#include "platform/Motion.h"

#include <QEasingCurve>
#include <QObject>
#include <QVariant>

#include <functional>

class QParallelAnimationGroup;

namespace platform {

// A timeline of tweens: each moves one property of an object ("x", "y", "pos", "opacity", "scale", ...)
// to a value over a duration with an easing, starting a delay after the timeline starts. Durations and
// easings come from Motion.h.
class Timeline : public QObject {
    Q_OBJECT
public:
    explicit Timeline(QObject* parent = nullptr);

    // From the property's value when the tween starts.
    Timeline& to(QObject* target, const char* property, const QVariant& value, int durationMs,
                 const QEasingCurve& easing = motion::DEFAULT_EASING, int delayMs = 0);
    Timeline& fromTo(QObject* target, const char* property, const QVariant& from, const QVariant& value,
                     int durationMs, const QEasingCurve& easing = motion::DEFAULT_EASING, int delayMs = 0);
    // Drops every tween (a running timeline stops first).
    void clear();

    void play();
    void stop();
    bool isActive() const;
    int totalDurationMs() const;
    // 0 at the start, 1 at the end.
    qreal progress() const;

    // Runs the function once, after the delay, while the context lives.
    static void delayedCall(int delayMs, QObject* context, std::function<void()> function);

signals:
    void finished();

private:
    QParallelAnimationGroup* _group;
};

} // namespace platform
