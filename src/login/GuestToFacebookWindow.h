#pragma once

#include "login/UserNameCheck.h"
#include "session/ScreenContracts.h"

#include <QPointer>

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

namespace login {

// Moves the signed-in guest account to the social account just signed in to, under a user name of the
// user's choice; the customer id stays. The e-mail field shows the social address (not editable) or, when
// there is none, is open for typing. Save ("convert-guest-to-facebook") signs in again with "openWindow
// roomListWindow <cid> <new name>"; refusals show in the error line; Back sends "closeWindow
// guestToFacebookWindow" and signs out of the social account.
class GuestToFacebookWindow : public app::GuestToFacebookScreen {
    Q_OBJECT
public:
    static inline const QString GAME_ID = QStringLiteral("15");
    static inline const QString APP_TYPE = QStringLiteral("0");

    GuestToFacebookWindow();
    ~GuestToFacebookWindow() override;

    // Re-reads the title, the user-name label and the buttons' labels (the shell never asks).
    void updateLang();
    void cleanUp() override;

    void onRegisterClick();
    void onReturnClick();

    // The parts, for tests and screenshots.
    const QString& email() const { return _email; }
    util::TextInput* emailInput() const { return _email_input; }
    util::TextInput* userNameInput() const { return _userName_input; }
    util::TextBox* errorText() const { return _error_text; }
    util::Picture* correctIcon() const { return _correctIcon; }
    util::Picture* wrongIcon() const { return _wrongIcon; }
    util::CustomButton* registerButton() const { return _register_button; }
    util::CustomYellowButton* returnButton() const { return _return_button; }
    UserNameCheck* nameCheck() const { return _check; }

protected:
    void onAddedToDisplay() override;

private:
    void onRegisterAnswer(const QString& name, const QString& answer);
    void showCheck();
    void networkError();

    QString _email;
    QPointer<util::TextBox> _title;
    QPointer<util::TextBox> _userNameLabel;
    QPointer<util::TextInput> _email_input;
    QPointer<util::TextInput> _userName_input;
    QPointer<util::TextBox> _error_text;
    QPointer<util::Picture> _correctIcon;
    QPointer<util::Picture> _wrongIcon;
    QPointer<util::CustomButton> _register_button;
    QPointer<util::CustomYellowButton> _return_button;
    QPointer<UserNameCheck> _check;
};

} // namespace login
