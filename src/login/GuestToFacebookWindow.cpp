#include "login/GuestToFacebookWindow.h"

#include "login/AccountForm.h"
#include "login/AccountRules.h"
#include "login/UserNameCheck.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/Lang.h"

namespace login {

GuestToFacebookWindow::GuestToFacebookWindow() = default;
GuestToFacebookWindow::~GuestToFacebookWindow() = default;

void GuestToFacebookWindow::onAddedToDisplay() {
    _email = app::Session::facebook_user.toMap().value(QStringLiteral("email")).toString();

    const form::Grid grid(2);
    grid.addBackground(this);

    _register_button = new util::CustomButton;
    grid.placeButton(this, _register_button, 0);
    _register_button->setEnabled(false);
    connect(_register_button, &util::CustomPushButton::clicked, this,
            &GuestToFacebookWindow::onRegisterClick);
    _return_button = new util::CustomYellowButton;
    grid.placeButton(this, _return_button, 1);
    connect(_return_button, &util::CustomPushButton::clicked, this, &GuestToFacebookWindow::onReturnClick);
    _correctIcon = grid.addSign(this, 1, QStringLiteral("CompCheckboxCheck"));
    _wrongIcon = grid.addSign(this, 1, QStringLiteral("IconX"));

    _title = grid.addTitle(this);
    _error_text = grid.addErrorLine(this);
    grid.addLabel(this, 0)->setText(QStringLiteral("E-mail"));
    _userNameLabel = grid.addLabel(this, 1);

    // Without a social address the user types one.
    _email_input = grid.addInput(this, 0, _email.isEmpty());
    _email_input->setText(_email);
    _userName_input = grid.addInput(this, 1, true);
    updateLang();

    _check = new UserNameCheck(_userName_input, this);
    connect(_check, &UserNameCheck::changed, this, &GuestToFacebookWindow::showCheck);
    connect(_check, &UserNameCheck::networkError, this, &GuestToFacebookWindow::networkError);
}

void GuestToFacebookWindow::showCheck() {
    form::showCheck(*_check, _correctIcon, _wrongIcon, _register_button);
}

void GuestToFacebookWindow::onRegisterClick() {
    const QString name = _userName_input->text();
    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/convert-guest-to-facebook")),
        {{QStringLiteral("regEmail"), _email_input->text()},
         {QStringLiteral("regUsername"), name},
         {QStringLiteral("guestName"), app::Session::userName},
         {QStringLiteral("accessToken"), platform::Services::socialSignIn().accessToken()},
         {QStringLiteral("gameId"), GAME_ID},
         {QStringLiteral("appType"), APP_TYPE}},
        this, [this, name](const QString& answer) { onRegisterAnswer(name, answer); },
        [this] { networkError(); });
}

void GuestToFacebookWindow::onRegisterAnswer(const QString& name, const QString& answer) {
    app::Session::setBusy(false);
    if (answer.contains(QLatin1String("error"))) {
        _error_text->setText(transferErrorText(answer));
        return;
    }
    // The account keeps its customer id and takes the name the request carried.
    dispatchGameData(QStringLiteral("openWindow roomListWindow ") + app::Session::cid + u' ' + name);
}

void GuestToFacebookWindow::onReturnClick() {
    form::closeSocialForm(this, QStringLiteral("guestToFacebookWindow"));
}

void GuestToFacebookWindow::networkError() {
    dispatchGameData(QStringLiteral("checkConnection"));
}

void GuestToFacebookWindow::updateLang() {
    if (!_title)
        return;
    _title->setText(util::Lang::getLang(QStringLiteral("registration_title")));
    _userNameLabel->setText(util::Lang::getLang(QStringLiteral("username")));
    _register_button->setLabel(util::Lang::getLang(QStringLiteral("save")));
    _return_button->setLabel(util::Lang::getLang(QStringLiteral("back")));
}

void GuestToFacebookWindow::cleanUp() {
    form::stopForm(this, _check, {_register_button.data(), _return_button.data()});
}

} // namespace login
