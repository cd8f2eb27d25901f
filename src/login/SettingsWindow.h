#pragma once

#include "login/AccountRules.h"
#include "login/GuestToFacebookError.h"
#include "push/PushNotificationService.h"
#include "session/ScreenContracts.h"

#include <QList>
#include <QPointer>

#include "util/CustomButton.h"
#include "util/CustomComboBox.h"
#include "util/CustomYellowButton.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

namespace platform {
class SocialSignIn;
}

namespace login {

// The signed-in user's settings: the e-mail address and the user name as the current-user record held
// them when the screen was built (read-only), the language and the country, which Save applies each
// only when it changed ("newLang" after switching the catalogue; "update-country", then
// "updateUserData"), the notifications switch over the push service, Logout ("logout") and Back
// ("closeWindow settingsWindow"). guestToFacebook() starts the transfer of a guest account to a social
// account: the social sign-in, then "check-facebook-for-account-transfer", then "openWindow
// guestToFacebookWindow", or the message box telling why not.
class SettingsWindow : public app::SettingsScreen {
    Q_OBJECT
public:
    static inline const QString GAME_ID = QStringLiteral("15");
    static inline const QString APP_TYPE = QStringLiteral("0");
    static inline const QString NOTIFICATIONS_OFF = QStringLiteral("Notifications: OFF");
    static inline const QString NOTIFICATIONS_ON = QStringLiteral("Notifications: ON");
    static constexpr QPointF ERROR_BOX_POS{300, 100};

    SettingsWindow();
    ~SettingsWindow() override;

    void guestToFacebook() override;
    void updateLang() override;
    void cleanUp() override;

    // Labels the switch after the push service's status and enables it.
    void setToggleButtonText();
    // The message box with the text of that type (1 to 4): made at the first error, shown again after.
    void showErrorWindow(int type);

    void onSaveClick();
    void onToggleClick();

    // The parts, for tests and screenshots.
    util::TextInput* emailInput() const { return _email_input; }
    util::TextInput* userNameInput() const { return _userName_input; }
    util::CustomComboBox* countryCombo() const { return _country_combo; }
    util::CustomComboBox* languageCombo() const { return _language_combo; }
    util::CustomButton* saveButton() const { return _save_button; }
    util::CustomButton* toggleButton() const { return _togglePushNotificationsButton; }
    util::CustomYellowButton* returnButton() const { return _return_button; }
    util::CustomButton* logoutButton() const { return _logoutButton; }
    push::PushNotificationService* pushService() const { return _pushNotification; }
    GuestToFacebookError* errorWindow() const { return _guestToFacebookError; }

protected:
    void onAddedToDisplay() override;

private:
    void prepareSocialSignIn();
    void showCountries(const QString& answer);
    void checkTransfer();
    void networkError();

    QList<Country> _countries;
    QPointer<util::TextBox> _title;
    QPointer<util::TextBox> _userNameLabel;
    QPointer<util::TextBox> _countryLabel;
    QPointer<util::TextBox> _languageLabel;
    QPointer<util::TextInput> _email_input;
    QPointer<util::TextInput> _userName_input;
    QPointer<util::CustomComboBox> _country_combo;
    QPointer<util::CustomComboBox> _language_combo;
    QPointer<util::CustomButton> _save_button;
    QPointer<util::CustomButton> _togglePushNotificationsButton;
    QPointer<util::CustomYellowButton> _return_button;
    QPointer<util::CustomButton> _logoutButton;
    QPointer<push::PushNotificationService> _pushNotification;
    platform::SocialSignIn* _facebook = nullptr; // prepared (initialised) for this screen
    QPointer<GuestToFacebookError> _guestToFacebookError;
};

} // namespace login
