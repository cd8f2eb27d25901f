#pragma once

#include "platform/Services.h"

namespace testsupport {

// A soft keyboard the test opens and closes; installed for its lifetime.
class FakeSoftKeyboard : public platform::SoftKeyboard {
public:
    FakeSoftKeyboard() { platform::Services::install(this); }
    ~FakeSoftKeyboard() override {
        platform::Services::install(static_cast<platform::SoftKeyboard*>(nullptr));
    }

    bool isShown() const override { return _shown; }
    QRectF rectangle() const override { return _shown ? _rect : QRectF(); }

    // Opens (or moves) the keyboard over rect, in the stage's device pixels.
    void open(const QRectF& rect) {
        _shown = true;
        _rect = rect;
        emit changed();
    }
    void close() {
        _shown = false;
        _rect = {};
        emit changed();
    }

private:
    bool _shown = false;
    QRectF _rect;
};

} // namespace testsupport
