#pragma once

#include <QHash>
#include <QString>

namespace standin {

// What the password route remembers per typed name (lower-cased), in memory: the failures in a row and
// the word of the last captcha picture (good for one try). One for the process, as the pair registry.
struct SignInState {
    static constexpr int CAPTCHA_AFTER_FAILURES = 3;

    QHash<QString, int> failures;
    QHash<QString, QString> captchas;

    void clear() {
        failures.clear();
        captchas.clear();
    }
};

SignInState& signInState();

} // namespace standin
