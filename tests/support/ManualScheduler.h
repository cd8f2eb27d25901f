#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

namespace testsupport {

// Delayed calls that the test runs by hand, each only while its context lives.
class ManualScheduler {
public:
    struct Call {
        int delayMs;
        QPointer<QObject> context;
        std::function<void()> function;
    };

    void schedule(int delayMs, QObject* context, std::function<void()> function) {
        calls.push_back({delayMs, context, std::move(function)});
    }
    // Runs every call scheduled so far, in order.
    void runAll() {
        const QVector<Call> due = std::exchange(calls, {});
        for (const Call& call : due)
            if (call.context && call.function)
                call.function();
    }
    auto binder() {
        return [this](int ms, QObject* context, std::function<void()> f) {
            schedule(ms, context, std::move(f));
        };
    }

    QVector<Call> calls;
};

} // namespace testsupport
