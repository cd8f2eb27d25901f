/*
 * Builds timelines from Qt animations: each tween becomes a sequence of an optional pause and a
 * property animation, and the sequences run side by side in one parallel group whose end raises
 * finished().
 */
#include "platform/Tween.h"

#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>

namespace platform {

Timeline::Timeline(QObject* parent)
    : QObject(parent)
    , _group(new QParallelAnimationGroup(this)) {
    connect(_group, &QAbstractAnimation::finished, this, &Timeline::finished);
}

Timeline& Timeline::to(QObject* target, const char* property, const QVariant& value, int durationMs,
                       const QEasingCurve& easing, int delayMs) {
    return fromTo(target, property, QVariant(), value, durationMs, easing, delayMs);
}

Timeline& Timeline::fromTo(QObject* target, const char* property, const QVariant& from, const QVariant& value,
                           int durationMs, const QEasingCurve& easing, int delayMs) {
    // A null target adds nothing, and the chain of calls goes on.
    if (!target)
        return *this;
    auto* sequence = new QSequentialAnimationGroup;
    if (delayMs > 0)
        sequence->addPause(delayMs);
    auto* tween = new QPropertyAnimation(target, property);
    tween->setDuration(std::max(0, durationMs));
    tween->setEasingCurve(easing);
    // With no start value set, Qt takes the property's value at the moment the tween starts.
    if (from.isValid())
        tween->setStartValue(from);
    tween->setEndValue(value);
    sequence->addAnimation(tween);
    // The group now owns the sequence and its tween; clear() deletes them.
    _group->addAnimation(sequence);
    return *this;
}

void Timeline::clear() {
    _group->stop();
    _group->clear();
}

void Timeline::play() {
    // Starting a running group does nothing, so it is stopped first to begin again from 0.
    _group->stop();
    _group->start();
}

void Timeline::stop() {
    _group->stop();
}

bool Timeline::isActive() const {
    return _group->state() == QAbstractAnimation::Running;
}

// The longest sequence counts, delay included: 200 + 300 ms beside 400 ms gives 500.
int Timeline::totalDurationMs() const {
    return _group->duration();
}

qreal Timeline::progress() const {
    const int total = _group->duration();
    if (total <= 0)
        return _group->state() == QAbstractAnimation::Stopped && _group->currentTime() > 0 ? 1.0 : 0.0;
    return std::clamp(qreal(_group->currentTime()) / total, 0.0, 1.0);
}

void Timeline::delayedCall(int delayMs, QObject* context, std::function<void()> function) {
    // The pace divides the delay: at pace 10, 500 ms become 50.
    if (context)
        QTimer::singleShot(std::max(0, int(delayMs / motion::testPace())), context, std::move(function));
}

} // namespace platform
