/*
 * Builds the settings form, fills it from the current-user record and turns its buttons into
 * game-data messages or web requests. The country list and the notification status arrive later,
 * through showCountries and setToggleButtonText, so the form is on show before either is known.
 * Saving goes through decideSave, which separates the language, switched locally, from the
 * country, which the server stores. The account transfer runs as a chain: guestToFacebook, the
 * social sign-in, checkTransfer, and then either the next window or the error box.
 */
#include "login/SettingsWindow.h"

#include "login/AccountForm.h"
#include "login/GuestToFacebookError.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "push/PushNotificationService.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/Lang.h"

namespace login {

namespace {

QString address(const QString& path) {
    return platform::BuildSettings::current().webAddress(path);
}

} // namespace

SettingsWindow::SettingsWindow() = default;
SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::onAddedToDisplay() {
    // The number passed to placeButton is the slot, not the order of creation: Save 0,
    // notifications 1, Back 2, Logout 3. Labels and fields use rows in the same way: e-mail 0,
    // user name 1, country 2, language 3.
    const form::Grid grid(4);
    grid.addBackground(this);

    _save_button = new util::CustomButton;
    grid.placeButton(this, _save_button, 0);
    connect(_save_button, &util::CustomPushButton::clicked, this, &SettingsWindow::onSaveClick);
    _return_button = new util::CustomYellowButton;
    grid.placeButton(this, _return_button, 2);
    connect(_return_button, &util::CustomPushButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("closeWindow settingsWindow")); });
    _logoutButton = new util::CustomButton;
    _logoutButton->setSkins(QStringLiteral("Button_Red"), QStringLiteral("Button_Red"),
                            QStringLiteral("Button_Red"), QStringLiteral("Button_Red"));
    _logoutButton->setIcon(QStringLiteral("DoorOut"));
    _logoutButton->setLabel(QStringLiteral("Logout"));
    grid.placeButton(this, _logoutButton, 3);
    connect(_logoutButton, &util::CustomPushButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("logout")); });
    // A guest is ready for the transfer from the start; anyone else is prepared when it is asked for.
    if (app::Session::userName.startsWith(QLatin1String("guest_")))
        prepareSocialSignIn();
    _togglePushNotificationsButton = new util::CustomButton;
    _togglePushNotificationsButton->setUpSkin(QStringLiteral("Button_Blue"));
    _togglePushNotificationsButton->setOverSkin(QStringLiteral("Button_Blue"));
    _togglePushNotificationsButton->setTextFormat(
        {util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, util::TextFormat::Align::Center});
    // The label is a placeholder while the status is unknown. The button stays disabled until
    // setToggleButtonText runs, so a click cannot toggle a status that has not been loaded.
    _togglePushNotificationsButton->setLabel(NOTIFICATIONS_OFF);
    _togglePushNotificationsButton->setEnabled(false);
    grid.placeButton(this, _togglePushNotificationsButton, 1);
    connect(_togglePushNotificationsButton, &util::CustomPushButton::clicked, this,
            &SettingsWindow::onToggleClick);

    _title = grid.addTitle(this);
    grid.addLabel(this, 0)->setText(QStringLiteral("E-mail"));
    _userNameLabel = grid.addLabel(this, 1);
    _countryLabel = grid.addLabel(this, 2);
    _languageLabel = grid.addLabel(this, 3);

    _email_input = grid.addInput(this, 0, false);
    _email_input->setText(app::Session::currentUser.email);
    _userName_input = grid.addInput(this, 1, false);
    _userName_input->setText(app::Session::currentUser.name);
    // The language box first, so that the country box's open list covers it.
    _language_combo = grid.addComboBox(this, 3, 2);
    // The selection below goes by the order of these two calls: Romanian is 0 and English 1. Any
    // current language other than Romanian selects English.
    _language_combo->addElement(QStringLiteral("Romana"), util::Lang::RO_LANG);
    _language_combo->addElement(QStringLiteral("English"), util::Lang::EN_LANG);
    _language_combo->setSelectedData(util::Lang::_current_lang == util::Lang::RO_LANG ? 0 : 1);
    _country_combo = grid.addComboBox(this, 2, 4);
    // The first texts take the same path as a later language change. The call has to come after
    // the title, the labels and the Save and Back buttons are made.
    updateLang();

    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/countryxml")), {{QStringLiteral("cid"), app::Session::cid}}, this,
        [this](const QString& answer) { showCountries(answer); }, [this] { networkError(); });

    // The member is assigned before the status is loaded, because the callback reads it through
    // _pushNotification.
    _pushNotification = new push::PushNotificationService(this);
    _pushNotification->loadPushNotificationStatus([this] { setToggleButtonText(); });
}

// Can be called repeatedly: _facebook remembers that this screen has already initialised the
// sign-in, so init runs once. Where sign-in is not supported the pointer stays null.
void SettingsWindow::prepareSocialSignIn() {
    platform::SocialSignIn& social = platform::Services::socialSignIn();
    if (_facebook == &social || !social.isSupported())
        return;
    social.init(platform::BuildSettings::current().FACEBOOK_APP_ID);
    _facebook = &social;
}

// The elements go in before the selection is made, so there is an entry to select. The user's
// country is turned into an id first, to be looked up in the list just read.
void SettingsWindow::showCountries(const QString& answer) {
    app::Session::setBusy(false);
    _countries = readCountryList(answer);
    for (const Country& c : _countries)
        _country_combo->addElement(c.label, c.id);
    _country_combo->setSelectedData(
        preselectCountry(_countries, countryIdOf(app::Session::currentUser.country)));
}

// One click can save both, one or neither. A missing language selection is passed as the current
// language and so counts as unchanged; a missing country, as before the list has arrived, is
// passed as no value.
void SettingsWindow::onSaveClick() {
    const std::optional<util::ComboItem> language = _language_combo->getSelectedData();
    const std::optional<util::ComboItem> country = _country_combo->getSelectedData();
    const SaveDecision decision = decideSave(
        language ? language->data.toString() : util::Lang::_current_lang, util::Lang::_current_lang,
        country ? std::optional<int>(country->data.toInt()) : std::nullopt,
        app::Session::currentUser.country);
    if (decision.language) {
        // The new texts are loaded before "newLang" goes out, so a screen that answers it by
        // calling updateLang reads the new language.
        util::Lang::populateLang(*decision.language);
        dispatchGameData(QStringLiteral("newLang"));
    }
    if (!decision.country)
        return;
    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/update-country")),
        {{QStringLiteral("cid"), app::Session::cid},
         {QStringLiteral("regCountry"), QString::number(*decision.country)}},
        this,
        [this](const QString& answer) {
            app::Session::setBusy(false);
            // The word "error" anywhere in the answer counts as a refusal. The local record is not
            // changed here; "updateUserData" is sent so that it can be brought up to date.
            if (!answer.contains(QLatin1String("error")))
                dispatchGameData(QStringLiteral("updateUserData"));
        },
        [this] { networkError(); });
}

// The shared end of loading and toggling the status: both hand this method over as their callback,
// and it is what enables the button again.
void SettingsWindow::setToggleButtonText() {
    _togglePushNotificationsButton->setEnabled(true);
    _togglePushNotificationsButton->setLabel(_pushNotification->currentStatus() == 1 ? NOTIFICATIONS_OFF
                                                                                     : NOTIFICATIONS_ON);
}

// Disabled until the push service reports back, so a second click cannot start another toggle
// while one is under way.
void SettingsWindow::onToggleClick() {
    _togglePushNotificationsButton->setEnabled(false);
    _pushNotification->togglePushNotificationStatus([this] { setToggleButtonText(); });
}

// Support is tested before anything else, and its absence shows message type 1 without contacting
// the server.
void SettingsWindow::guestToFacebook() {
    if (!platform::Services::socialSignIn().isSupported()) {
        showErrorWindow(1);
        return;
    }
    // Prepared on demand for any name: the web service decides whether the account can move.
    prepareSocialSignIn();
    // The sign-in's result map is ignored, since checkTransfer takes the access token from the
    // sign-in service itself.
    app::Session::signInWithFacebook(this, [this](const QVariantMap&) { checkTransfer(); });
}

void SettingsWindow::checkTransfer() {
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/check-facebook-for-account-transfer")),
        {{QStringLiteral("accessToken"), platform::Services::socialSignIn().accessToken()},
         {QStringLiteral("gameId"), GAME_ID},
         {QStringLiteral("appType"), APP_TYPE}},
        this,
        [this](const QString& answer) {
            // A type of 0 means no error and opens the transfer window; any other value picks the
            // message to show.
            if (const int type = transferStartErrorType(answer))
                showErrorWindow(type);
            else
                dispatchGameData(QStringLiteral("openWindow guestToFacebookWindow"));
        },
        [this] { networkError(); });
}

// Keeps a single box and reuses it: type 1 followed by type 3 creates one node and then changes
// its text. If the box has been deleted, the QPointer is null and a new one is made.
void SettingsWindow::showErrorWindow(int type) {
    if (_guestToFacebookError) {
        _guestToFacebookError->show(type);
        return;
    }
    _guestToFacebookError = new GuestToFacebookError(type);
    _guestToFacebookError->setPos(ERROR_BOX_POS);
    addChild(_guestToFacebookError);
}

void SettingsWindow::networkError() {
    dispatchGameData(QStringLiteral("checkConnection"));
}

// The title stands for the whole form: while it is null nothing has been built and the other
// pointers must not be used. The Logout label is fixed text and is not renewed.
void SettingsWindow::updateLang() {
    if (!_title)
        return;
    _title->setText(util::Lang::getLang(QStringLiteral("settings_title")));
    _userNameLabel->setText(util::Lang::getLang(QStringLiteral("username")));
    _countryLabel->setText(util::Lang::getLang(QStringLiteral("country")));
    _languageLabel->setText(util::Lang::getLang(QStringLiteral("language")));
    _save_button->setLabel(util::Lang::getLang(QStringLiteral("save")));
    _return_button->setLabel(util::Lang::getLang(QStringLiteral("back")));
}

// The button pointers are null if the form was never built, and they are passed on as they are.
// The error box exists only after a first error, hence the test.
void SettingsWindow::cleanUp() {
    form::stopForm(this, nullptr,
                   {_save_button.data(), _return_button.data(), _logoutButton.data(),
                    _togglePushNotificationsButton.data()});
    if (_guestToFacebookError)
        _guestToFacebookError->cleanUp();
}

} // namespace login
