#pragma once

#include "login/AccountRules.h"
#include "login/UserNameCheck.h"
#include "session/ScreenContracts.h"

#include <QList>
#include <QPointer>

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomComboBox.h"
#include "util/CustomYellowButton.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

namespace login {

// Completes the first social sign-in of a person without an account: the social e-mail address (shown,
// not editable), a user name that the web service checks as soon as the field is left, and a country.
// Save asks for the account ("create-facebook-account") and signs in with "openWindow roomListWindow
// <cid> <name>"; Back sends "closeWindow registrationWindow" and signs out of the social account. A network
// error of any request sends "checkConnection".
class RegisterWindow : public app::RegisterScreen {
    Q_OBJECT
public:
    static inline const QString GAME_ID = QStringLiteral("15");
    static inline const QString APP_TYPE = QStringLiteral("0");
    // The country shown first when the list has it.
    static constexpr int DEFAULT_COUNTRY = 1;

    RegisterWindow(const QString& fbId, const QString& email);
    ~RegisterWindow() override;

    void updateLang() override;
    void cleanUp() override;

    // The parts, for tests and screenshots.
    util::TextInput* emailInput() const { return _email_input; }
    util::TextInput* userNameInput() const { return _userName_input; }
    util::CustomComboBox* countryCombo() const { return _country_combo; }
    util::TextBox* errorText() const { return _error_text; }
    util::Picture* correctIcon() const { return _correctIcon; }
    util::Picture* wrongIcon() const { return _wrongIcon; }
    util::CustomButton* registerButton() const { return _register_button; }
    util::CustomYellowButton* returnButton() const { return _return_button; }
    UserNameCheck* nameCheck() const { return _check; }
    void onRegisterClick();
    void onReturnClick();

protected:
    void onAddedToDisplay() override;

private:
    void showCountries(const QString& answer);
    void onRegisterAnswer(const QString& name, const QString& answer);
    void showCheck();
    void networkError();

    QString _sourceId;
    QString _email;
    QList<Country> _countries;
    QPointer<util::TextBox> _title;
    QPointer<util::TextBox> _userNameLabel;
    QPointer<util::TextBox> _countryLabel;
    QPointer<util::TextInput> _email_input;
    QPointer<util::TextInput> _userName_input;
    QPointer<util::CustomComboBox> _country_combo;
    QPointer<util::TextBox> _error_text;
    QPointer<util::Picture> _correctIcon;
    QPointer<util::Picture> _wrongIcon;
    QPointer<util::CustomButton> _register_button;
    QPointer<util::CustomYellowButton> _return_button;
    QPointer<UserNameCheck> _check;
};

} // namespace login
