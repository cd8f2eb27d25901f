/*
 * Turns a lost focus or a closed keyboard into a name check and keeps the outcome in three flags
 * that set() changes together. Both triggers end in check(), which settles an empty name on the
 * spot and otherwise leaves the flags as they were until an answer arrives.
 */
#include "login/UserNameCheck.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "session/Session.h"
#include "util/TextInput.h"

namespace login {

UserNameCheck::UserNameCheck(util::TextInput* input, QObject* parent)
    : QObject(parent)
    , _input(input) {
    _focusWatch = connect(input, &util::TextInput::focusChanged, this, [this](bool focused) {
        if (!focused)
            check();
    });
    _keyboardWatch = connect(&platform::Services::softKeyboard(), &platform::SoftKeyboard::changed, this,
                             &UserNameCheck::onKeyboardChanged);
}

void UserNameCheck::stop() {
    disconnect(_focusWatch);
    disconnect(_keyboardWatch);
    _keyboardForInput = false;
}

void UserNameCheck::onKeyboardChanged() {
    if (!_input)
        return;
    if (platform::Services::softKeyboard().isShown()) {
        // The keyboard is the field's while it opened (or moved) for the field.
        if (_input->hasInputFocus())
            _keyboardForInput = true;
        return;
    }
    // The flag is lowered before the check so that one closing runs one check. A keyboard that was
    // never seen shown while the field had the focus causes none.
    if (_keyboardForInput) {
        _keyboardForInput = false;
        check();
    }
}

void UserNameCheck::check() {
    if (!_input)
        return;
    const QString name = _input->text();
    if (name.isEmpty()) {
        set(false);
        return;
    }
    app::Session::setBusy(true);
    platform::HttpClient::instance().get(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/check-username")),
        {{QStringLiteral("username"), name}}, this,
        [this, name](const QString& answer) {
            app::Session::setBusy(false);
            // The field may have been destroyed during the wait; the QPointer is then null, so it
            // is tested again here.
            if (!_input || _input->text() != name)
                return;
            set(!answer.contains(QLatin1String("error")));
        },
        [this] { emit networkError(); });
}

void UserNameCheck::set(bool accepted) {
    // Both signs start hidden; from the first result on, exactly one of them is set.
    _tick = accepted;
    _cross = !accepted;
    _save = accepted;
    emit changed();
}

} // namespace login
