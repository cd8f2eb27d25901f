#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace util {
class TextInput;
}

namespace login {

// The user-name check of the account forms (chechUserName): it runs each time the field loses the focus
// and each time the soft keyboard that the field opened closes. An empty field gives the cross and no
// request; otherwise "check-username" is asked with the field's text, with the busy indicator shown, and
// the answer sets the signs and Save: the tick and Save for an accepted name, the cross for a refused one.
//
// An answer counts only while the field still holds the text it was asked for, so a late answer for an
// older text cannot enable Save for a name that was never checked; of two checks of one text the answer
// that arrives last decides.
class UserNameCheck : public QObject {
    Q_OBJECT
public:
    explicit UserNameCheck(util::TextInput* input, QObject* parent = nullptr);

    // Checks the field's text now.
    void check();
    // Stops following the field and the keyboard (the form's cleanUp()); answers still pending still count.
    void stop();

    bool tickShown() const { return _tick; }
    bool crossShown() const { return _cross; }
    bool saveEnabled() const { return _save; }

signals:
    // The signs or Save changed.
    void changed();
    // A check failed on the network; nothing changed.
    void networkError();

private:
    void onKeyboardChanged();
    void set(bool accepted);

    QPointer<util::TextInput> _input;
    QMetaObject::Connection _focusWatch;
    QMetaObject::Connection _keyboardWatch;
    bool _keyboardForInput = false;
    bool _tick = false;
    bool _cross = false;
    bool _save = false;
};

} // namespace login
