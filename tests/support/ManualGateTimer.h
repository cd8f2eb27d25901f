#pragma once

#include "util/ChatRules.h"

#include <utility>

namespace testsupport {

// A chat gate timer the test fires by hand; remembers the time it was started with.
class ManualGateTimer : public util::ChatGateTimer {
public:
    void start(int ms, std::function<void()> done) override {
        startedMs = ms;
        _done = std::move(done);
    }
    void stop() override { _done = nullptr; }
    void fire() {
        if (auto done = std::exchange(_done, nullptr))
            done();
    }
    bool running() const { return bool(_done); }

    int startedMs = 0;

private:
    std::function<void()> _done;
};

} // namespace testsupport
