/*
 * Runs callbacks after a delay, either through Qt's event loop or from a list that advance() works
 * through by hand.
 */
#include "standin/Clock.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace standin {

qint64 SystemClock::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::callLater(int ms, QObject* context, std::function<void()> fn) {
    QTimer::singleShot(qMax(0, ms), context, std::move(fn));
}

void ManualClock::callLater(int ms, QObject* context, std::function<void()> fn) {
    _due.push_back({_now + qMax(0, ms), _order++, context, std::move(fn)});
}

void ManualClock::advance(int ms) {
    const qint64 until = _now + qMax(0, ms);
    // A step may ask for further steps; those that come due within the same advance run too.
    for (;;) {
        const auto next = std::min_element(_due.begin(), _due.end(), [](const Due& x, const Due& y) {
            return x.at != y.at ? x.at < y.at : x.order < y.order;
        });
        if (next == _due.end() || next->at > until)
            break;
        // Taken out of the list before it runs: fn may call callLater(), whose push_back() can
        // invalidate next.
        Due due = std::move(*next);
        _due.erase(next);
        // The step sees its own due time: from 1000, advance(50) runs a step due at 1020, and its
        // callLater(10) lands at 1030, still within the advance.
        _now = due.at;
        if (due.context)
            due.fn();
    }
    _now = until;
}

} // namespace standin
