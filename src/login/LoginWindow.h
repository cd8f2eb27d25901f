#pragma once

#include "login/GuestRequestError.h"
#include "login/LoginAnswers.h"
#include "session/ScreenContracts.h"

#include <QHash>
#include <QPointer>

#include <functional>

#include "util/ClickControl.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/RemotePicture.h"
#include "util/ScreenLift.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

namespace login {

// The first screen: signs the user in with a name and a password (and the captcha word once the web
// service asks for it), as a guest through the ciphered handshake, or through the social sign-in, and
// shows the other-games box that the web service lays out. Every sign-in ends in "openWindow
// roomListWindow <cid> <name>"; a social user without an account in "openWindow registrationWindow <id>
// <email>"; a network error of any request in "checkConnection".
//
// The shell creates it once, never closes it and tells it nothing; signing out returns to it as it was.
class LoginWindow : public app::LoginScreen {
    Q_OBJECT
public:
    static constexpr qreal REST_Y = 50;
    static inline const QString GAME_ID = QStringLiteral("15");
    static inline const QString APP_TYPE = QStringLiteral("0");

    LoginWindow();
    ~LoginWindow() override;

    // Posts "check-facebook" with the token and hands the answer to the handler (a network error sends
    // "checkConnection").
    void checkFacebookAccount(const QString& accessToken, std::function<void(const QString& answer)> handler);
    // Acts on a "check-facebook" answer: the room list for a known account, registration for an unknown one.
    void handleCheckFacebookAndRegister(const QString& answer);

    void cleanUp() override;

    // The parts, for the shell's tests and for screenshots.
    bool isCaptchaLayout() const { return _captchaLayout; }
    util::TextInput* userNameInput() const { return _userName; }
    util::TextBox* userNameLabel() const { return _userNameLabel; }
    util::TextBox* passwordLabel() const { return _passwordLabel; }
    util::TextBox* captchaLabel() const { return _captchaLabel; }
    util::TextInput* passwordInput() const { return _password; }
    util::TextInput* captchaInput() const { return _captcha; }
    util::TextBox* errorLine() const { return _error; }
    util::RemotePicture* captchaPicture() const { return _captchaPicture; }
    util::CustomButton* loginButton() const { return _loginButton; }
    util::ClickControl* facebookButton() const { return _facebookButton; }
    util::CustomYellowButton* guestButton() const { return _guestButton; }
    GuestRequestError* guestError() const { return _guestError; }
    platform::DisplayNode* loginBox() const { return _loginBox; }
    // The other-games box's pictures, with the link each opens (empty for none).
    QHash<util::RemotePicture*, QString> otherGamesLinks() const { return _links; }
    QList<util::TextBox*> otherGamesTexts() const { return _otherTexts; }

protected:
    void onAddedToDisplay() override;

private:
    void buildLoginBox();
    void setCaptchaLayout(bool captcha);
    void layoutRows();
    void loadCaptcha();

    void onLoginClick();
    void onPasswordAnswer(const QString& typedName, const QString& answer);
    void onGuestClick();
    void onGuestAnswer(const QString& answer);
    void onConfirmGuestAnswer(const QString& answer);
    void onFacebookClick();
    void requestOtherGames();
    void showOtherGames(const QString& answer);

    void showLoginError();
    void openRoomList(const QString& cid, const QString& userName);
    void networkError();
    QString address(const QString& path) const;

    bool _captchaLayout = false;
    QPointer<platform::DisplayNode> _loginBox;
    QPointer<util::TextBox> _title;
    QPointer<util::TextBox> _error;
    QPointer<util::TextBox> _userNameLabel;
    QPointer<util::TextBox> _passwordLabel;
    QPointer<util::TextBox> _captchaLabel;
    QPointer<util::TextInput> _userName;
    QPointer<util::TextInput> _password;
    QPointer<util::TextInput> _captcha;
    QPointer<util::RemotePicture> _captchaPicture;
    QPointer<util::CustomButton> _loginButton;
    QPointer<util::ClickControl> _facebookButton;
    QPointer<util::CustomYellowButton> _guestButton;
    QPointer<GuestRequestError> _guestError;
    QPointer<util::ScreenLift> _lift;
    QHash<util::RemotePicture*, QString> _links;
    QList<util::TextBox*> _otherTexts;
};

} // namespace login
