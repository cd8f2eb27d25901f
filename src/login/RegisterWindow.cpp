/*
 * Builds a form of three rows and takes it through two web requests: the country list, asked for
 * as soon as the form is displayed, and the new account, asked for by a click on save. The name
 * check reports by signals, and its state is passed on to the two signs and the save button. Each
 * request marks the session busy before it is posted, and its answer handler clears that mark
 * before it reads the answer. A finished registration and a network error both leave the form as
 * game data commands.
 */
#include "login/RegisterWindow.h"

#include "login/AccountForm.h"
#include "login/LoginAnswers.h"
#include "login/UserNameCheck.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/Lang.h"

namespace login {

RegisterWindow::RegisterWindow(const QString& fbId, const QString& email)
    : _sourceId(fbId)
    , _email(email) {}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::onAddedToDisplay() {
    const form::Grid grid(3);
    grid.addBackground(this);

    _register_button = new util::CustomButton;
    grid.placeButton(this, _register_button, 0);
    // Save starts disabled, since no name has been checked yet; the button is handed to
    // form::showCheck on each change of the check.
    _register_button->setEnabled(false);
    connect(_register_button, &util::CustomPushButton::clicked, this, &RegisterWindow::onRegisterClick);
    _return_button = new util::CustomYellowButton;
    grid.placeButton(this, _return_button, 1);
    connect(_return_button, &util::CustomPushButton::clicked, this, &RegisterWindow::onReturnClick);
    _correctIcon = grid.addSign(this, 1, QStringLiteral("CompCheckboxCheck"));
    _wrongIcon = grid.addSign(this, 1, QStringLiteral("IconX"));

    _title = grid.addTitle(this);
    _error_text = grid.addErrorLine(this);
    grid.addLabel(this, 0)->setText(QStringLiteral("E-mail"));
    _userNameLabel = grid.addLabel(this, 1);
    _countryLabel = grid.addLabel(this, 2);

    _email_input = grid.addInput(this, 0, false);
    _email_input->setText(_email);
    _userName_input = grid.addInput(this, 1, true);
    _country_combo = grid.addComboBox(this, 2, 4);
    // The texts are set only now, because updateLang writes to the labels and both buttons after
    // testing nothing but the title, so all of them must exist.
    updateLang();

    // The check works on the name field, so it is made after the field.
    _check = new UserNameCheck(_userName_input, this);
    connect(_check, &UserNameCheck::changed, this, &RegisterWindow::showCheck);
    connect(_check, &UserNameCheck::networkError, this, &RegisterWindow::networkError);

    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/countryxml")), {}, this,
        [this](const QString& answer) { showCountries(answer); }, [this] { networkError(); });
}

void RegisterWindow::showCountries(const QString& answer) {
    app::Session::setBusy(false);
    _countries = readCountryList(answer);
    for (const Country& c : _countries)
        _country_combo->addElement(c.label, c.id);
    // The selection is made by country id, so the entries must be in the box first.
    _country_combo->setSelectedData(preselectCountry(_countries, DEFAULT_COUNTRY));
}

void RegisterWindow::showCheck() {
    form::showCheck(*_check, _correctIcon, _wrongIcon, _register_button);
}

void RegisterWindow::onRegisterClick() {
    // Without a selected country nothing is posted. The test comes before the busy mark, which
    // would otherwise be set with no answer to clear it.
    const std::optional<util::ComboItem> shown = _country_combo->getSelectedData();
    if (!shown)
        return;
    const QString name = _userName_input->text();
    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/create-facebook-account")),
        {{QStringLiteral("regEmail"), _email},
         {QStringLiteral("regUsername"), name},
         {QStringLiteral("regCountry"), QString::number(shown->data.toInt())},
         {QStringLiteral("regFacebookId"), _sourceId},
         {QStringLiteral("gameId"), GAME_ID},
         {QStringLiteral("appType"), APP_TYPE}},
        this, [this, name](const QString& answer) { onRegisterAnswer(name, answer); },
        [this] { networkError(); });
}

void RegisterWindow::onRegisterAnswer(const QString& name, const QString& answer) {
    app::Session::setBusy(false);
    // The word error anywhere in the answer ends the attempt before an id is looked for. An error
    // that has no key leaves the error line as it was.
    if (answer.contains(QLatin1String("error"))) {
        if (const std::optional<QString> key = registrationErrorKey(answer))
            _error_text->setText(util::Lang::getLang(*key));
        return;
    }
    // "cid=" and the new customer id, read as a sign-in's answer: an answer without an id signs in nobody.
    // The account carries the name the request sent, whatever the field holds by now.
    const PasswordAnswer created = readPasswordAnswer(answer);
    // The command's words are parted by blanks: id 42 and name Ann give "openWindow roomListWindow
    // 42 Ann".
    if (created.kind == PasswordAnswer::Kind::SignedIn)
        dispatchGameData(QStringLiteral("openWindow roomListWindow ") + created.cid + u' ' + name);
}

void RegisterWindow::onReturnClick() {
    form::closeSocialForm(this, QStringLiteral("registrationWindow"));
}

// Shared by the country request, the account request and the name check.
void RegisterWindow::networkError() {
    dispatchGameData(QStringLiteral("checkConnection"));
}

void RegisterWindow::updateLang() {
    // The title is null until the form has been displayed, so an earlier change of language does
    // nothing here; onAddedToDisplay then fetches the texts itself.
    if (!_title)
        return;
    _title->setText(util::Lang::getLang(QStringLiteral("registration_title")));
    _userNameLabel->setText(util::Lang::getLang(QStringLiteral("username")));
    _countryLabel->setText(util::Lang::getLang(QStringLiteral("country")));
    _register_button->setLabel(util::Lang::getLang(QStringLiteral("save")));
    _return_button->setLabel(util::Lang::getLang(QStringLiteral("back")));
}

void RegisterWindow::cleanUp() {
    form::stopForm(this, _check, {_register_button.data(), _return_button.data()});
}

} // namespace login
