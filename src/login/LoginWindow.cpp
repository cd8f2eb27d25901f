/*
 * Builds the log-in box and the other-games box when the window is added to the display, posts the
 * user's choices to the web service and turns the answers into text commands for dispatchGameData.
 * A password takes one request, a guest two, the second built from the answer to the first, and a
 * social user one after the social sign-in. Successful paths meet in openRoomList, failed requests
 * in networkError. _captchaLayout decides both which rows show and whether the captcha word is
 * posted. The layout and answer methods use parts created in onAddedToDisplay, so they can run
 * only after it.
 */
#include "login/LoginWindow.h"

#include "login/GuestRequestError.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/RemotePicture.h"
#include "util/ScreenLift.h"
#include "util/Util.h"

#include <QUrl>

#include <algorithm>

namespace login {

namespace {

using Align = util::TextFormat::Align;

// The log-in box spans x 30 to 440 and the other-games box 470 to 770, both y 30 to 390, which
// fits the 800 x 430 background.
constexpr QPointF BOX_POS{30, 30};
constexpr QSizeF BOX_SIZE{410, 360};
constexpr QPointF OTHER_BOX_POS{470, 30};
constexpr QSizeF OTHER_BOX_SIZE{300, 360};
// The other-games answer's positions count from here, 10 units inside the box.
constexpr QPointF OTHER_ORIGIN{480, 40};
constexpr QPointF GUEST_ERROR_POS{300, 100};

// Columns inside the log-in box: labels end at 140, inputs run from 150 to 370 of its 410 units.
constexpr qreal LABEL_X = 10;
constexpr qreal LABEL_WIDTH = 130;
constexpr qreal INPUT_X = 150;
constexpr qreal INPUT_WIDTH = 220;
constexpr qreal INPUT_HEIGHT = 30;
// As wide as an input. In the captcha layout the picture starts at 188, so a height of 44 ends at
// 232, 12 units above the buttons at 244; a taller limit needs other rows.
constexpr QSizeF CAPTCHA_PICTURE_MAX{220, 44};

// The rows' tops in the box, per layout.
struct Rows {
    qreal title;
    qreal error;
    qreal userName;
    qreal password;
    qreal captcha;
    qreal captchaPicture;
    qreal buttons;
    qreal guest;
};
// The two zeros are the captcha rows, whose parts are hidden in this layout, so their place does
// not matter.
constexpr Rows NORMAL_ROWS{18, 60, 96, 144, 0, 0, 206, 266};
// The upper rows move closer together to make room for the captcha; the guest button, 30 high,
// then ends at 322 of the box's 360.
constexpr Rows CAPTCHA_ROWS{12, 48, 76, 114, 152, 188, 244, 292};

util::TextFormat labelFormat() {
    return {util::Fonts::TAHOMA_REGULAR, 14, Qt::black, false, Align::Right};
}

util::TextFormat inputFormat() {
    return {util::Fonts::TAHOMA_REGULAR, 14, Qt::black};
}

// A label longer than the column ("Codul din imagine") wraps to a second line there.
util::TextBox* addLabel(platform::DisplayNode* box, const QString& key) {
    // The y of 0 is provisional: the height depends on the text and its wrapping, so layoutRows
    // places the label afterwards.
    util::TextBox* label = util::Util::createTextBox(LABEL_X, 0, LABEL_WIDTH, 22, true, labelFormat(), false);
    label->setMultiline(true);
    label->setWordWrap(true);
    label->setAutoSize(util::TextBox::AutoSize::Right);
    label->setText(util::Lang::getLang(key));
    box->addChild(label);
    return label;
}

// A label's place beside its input whose top is at y: its lines centred on the input.
void placeLabel(util::TextBox* label, qreal y) {
    // A label 22 high goes 4 units below the input's top; one higher than 30 starts above it.
    label->setY(y + (INPUT_HEIGHT - label->height()) / 2);
}

// Like the labels, inputs are made at y 0 and get their row from layoutRows.
util::TextInput* addInput(platform::DisplayNode* box, bool password) {
    util::TextInput* input =
        util::Util::createTextInput(INPUT_X, 0, INPUT_WIDTH, INPUT_HEIGHT, true, inputFormat());
    input->setDisplayAsPassword(password);
    box->addChild(input);
    return input;
}

} // namespace

LoginWindow::LoginWindow() = default;
LoginWindow::~LoginWindow() = default;

QString LoginWindow::address(const QString& path) const {
    return platform::BuildSettings::current().webAddress(path);
}

// Children are stacked in the order they are added, so the background goes first. The log-in box
// has to exist before the lift is made, because the lift is given its three inputs.
void LoginWindow::onAddedToDisplay() {
    util::Picture* background = util::AssetClasses::create(QStringLiteral("Login_Background"));
    background->setSize(800, 430);
    addChild(background);

    buildLoginBox();

    util::Picture* otherBox = util::AssetClasses::create(QStringLiteral("Win_Beige"));
    otherBox->setPos(OTHER_BOX_POS);
    otherBox->setSize(OTHER_BOX_SIZE);
    addChild(otherBox);
    requestOtherGames();

    // Made once and hidden; the guest answers only switch it visible.
    _guestError = new GuestRequestError;
    _guestError->setPos(GUEST_ERROR_POS);
    _guestError->setVisible(false);
    addChild(_guestError);

    platform::SocialSignIn& social = platform::Services::socialSignIn();
    if (social.isSupported())
        social.init(platform::BuildSettings::current().FACEBOOK_APP_ID);

    _lift = new util::ScreenLift(this, REST_Y);
    for (util::TextInput* input : {_userName.data(), _password.data(), _captcha.data()})
        _lift->addInput(input);
}

// Creates every part of the log-in box without its final row. The positions come from
// setCaptchaLayout at the end, which has to stay last because layoutRows uses all the parts
// without checking them.
void LoginWindow::buildLoginBox() {
    auto* box = new platform::DisplayNode;
    _loginBox = box;
    box->setPos(BOX_POS);
    addChild(box);
    util::Picture* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"));
    panel->setSize(BOX_SIZE);
    box->addChild(panel);

    _title = util::Util::createTextBox(0, 0, BOX_SIZE.width(), 34, true,
                                       {util::Fonts::TAHOMA_BOLD, 24, Qt::black, true, Align::Center}, false);
    _title->setText(QStringLiteral("Login"));
    box->addChild(_title);
    _error = util::Util::createTextBox(
        20, 0, BOX_SIZE.width() - 40, 22, true,
        {util::Fonts::TAHOMA_REGULAR, 14, QColor(0xFF0000), false, Align::Center}, false);
    box->addChild(_error);

    _userNameLabel = addLabel(box, QStringLiteral("username"));
    _userName = addInput(box, false);
    _passwordLabel = addLabel(box, QStringLiteral("password"));
    _password = addInput(box, true);
    _captchaLabel = addLabel(box, QStringLiteral("captcha"));
    _captcha = addInput(box, true);
    _captchaPicture = new util::RemotePicture;
    box->addChild(_captchaPicture);
    // One picture object serves every captcha, so the second branch also takes back a size set for
    // an earlier, larger picture. A picture of 440 x 60 is halved to 220 x 30.
    connect(_captchaPicture, &util::RemotePicture::loaded, this, [this] {
        // Shown at its own size, or made smaller to keep the row's place.
        const QSizeF own = _captchaPicture->pictureSize();
        if (own.width() > CAPTCHA_PICTURE_MAX.width() || own.height() > CAPTCHA_PICTURE_MAX.height())
            _captchaPicture->setDisplaySize(own.scaled(CAPTCHA_PICTURE_MAX, Qt::KeepAspectRatio));
        else
            _captchaPicture->setDisplaySize({});
    });

    _loginButton = new util::CustomButton;
    _loginButton->setSize(150, 30);
    _loginButton->setLabel(QStringLiteral("Login"));
    box->addChild(_loginButton);
    connect(_loginButton, &util::CustomPushButton::clicked, this, &LoginWindow::onLoginClick);

    _facebookButton = new util::ClickControl;
    util::Picture* face = util::AssetClasses::create(QStringLiteral("FacebookLogin"));
    face->setSize(210, 30);
    _facebookButton->addChild(face);
    // The text starts 38 units in and is centred on the remaining 172 of the button's 210.
    util::TextBox* facebookText = util::Util::createTextBox(
        38, 5, 210 - 38, 22, true, {util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, Align::Center}, false);
    facebookText->setText(util::Lang::getLang(QStringLiteral("facebook_login")));
    // Otherwise the text, lying on top, could take the press meant for the button.
    facebookText->setAcceptedMouseButtons(Qt::NoButton);
    _facebookButton->addChild(facebookText);
    box->addChild(_facebookButton);
    connect(_facebookButton, &util::ClickControl::clicked, this, &LoginWindow::onFacebookClick);

    _guestButton = new util::CustomYellowButton;
    _guestButton->setSize(370, 30);
    _guestButton->setLabel(util::Lang::getLang(QStringLiteral("guest_button")));
    box->addChild(_guestButton);
    connect(_guestButton, &util::CustomPushButton::clicked, this, &LoginWindow::onGuestClick);

    setCaptchaLayout(false);
}

// The only place that changes _captchaLayout, so the flag and the visible rows stay in step.
void LoginWindow::setCaptchaLayout(bool captcha) {
    _captchaLayout = captcha;
    layoutRows();
}

// Places every part from one of the two row tables. It can be run any number of times, as it sets
// absolute positions only. A new part of the box needs a row in both tables and a line here.
void LoginWindow::layoutRows() {
    const Rows& r = _captchaLayout ? CAPTCHA_ROWS : NORMAL_ROWS;
    _title->setY(r.title);
    _error->setY(r.error);
    placeLabel(_userNameLabel, r.userName);
    _userName->setY(r.userName);
    placeLabel(_passwordLabel, r.password);
    _password->setY(r.password);
    placeLabel(_captchaLabel, r.captcha);
    _captcha->setY(r.captcha);
    _captchaPicture->setPos(INPUT_X, r.captchaPicture);
    // The casts give the three parts the one common type that a braced list in a range-for needs.
    for (platform::DisplayNode* part : {static_cast<platform::DisplayNode*>(_captchaLabel.data()),
                                        static_cast<platform::DisplayNode*>(_captcha.data()),
                                        static_cast<platform::DisplayNode*>(_captchaPicture.data())})
        part->setVisible(_captchaLayout);
    // The buttons span 20 to 170 and 180 to 390, so together they are as wide as the guest button
    // below, 20 to 390.
    _loginButton->setPos(20, r.buttons);
    _facebookButton->setPos(180, r.buttons);
    _guestButton->setPos(20, r.guest);
}

// Fetches a captcha for the name now in the user-name input. The old word and picture go first, so
// a word typed for the previous picture is not sent with the new one.
void LoginWindow::loadCaptcha() {
    _captcha->setText(QString());
    _captchaPicture->clear();
    // The name is typed freely; without encoding, an '&' in it would start another query field.
    const QString query = QString::fromLatin1(
        platform::HttpClient::encodeFields({{QStringLiteral("email"), _userName->text()}}));
    _captchaPicture->load(address(QStringLiteral("/mobile/request-captcha")) + u'?' + query);
}

// Checks the input, posts it and leaves the rest to onPasswordAnswer. An empty name or password
// shows the same error line as a refusal, without a request.
void LoginWindow::onLoginClick() {
    const QString name = _userName->text();
    const QString password = _password->text();
    if (name.isEmpty() || password.isEmpty()) {
        showLoginError();
        return;
    }
    platform::HttpFields fields{{QStringLiteral("email"), name},
                                {QStringLiteral("password"), password},
                                {QStringLiteral("gameId"), GAME_ID},
                                {QStringLiteral("appType"), APP_TYPE}};
    // The captcha field is sent only while its row is shown, that is, after the service has asked
    // for it.
    if (_captchaLayout)
        fields.append({QStringLiteral("captcha"), _captcha->text()});
    // onPasswordAnswer takes this back as its first step.
    app::Session::setBusy(true);
    // The lambda keeps the name as it was posted, so editing the input while the answer is under
    // way does not change the name that the room list gets.
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/login")), fields, this,
        [this, name](const QString& answer) { onPasswordAnswer(name, answer); }, [this] { networkError(); });
}

// Applies the three outcomes. A request for a captcha shows the error, switches the layout and
// loads a picture; a refusal shows the error and leaves the layout as it is; a sign-in carries on
// after the switch.
void LoginWindow::onPasswordAnswer(const QString& typedName, const QString& answer) {
    app::Session::setBusy(false);
    const PasswordAnswer read = readPasswordAnswer(answer);
    switch (read.kind) {
    case PasswordAnswer::Kind::CaptchaRequired:
        showLoginError();
        setCaptchaLayout(true);
        loadCaptcha();
        return;
    case PasswordAnswer::Kind::Refused:
        showLoginError();
        return;
    case PasswordAnswer::Kind::SignedIn:
        break;
    }
    // Back to the plain layout before leaving, because this same window is shown again after
    // signing out.
    _error->setText(QString());
    setCaptchaLayout(false);
    _captchaPicture->clear();
    openRoomList(read.cid, typedName);
}

// First half of the guest handshake: asks for a ciphered word, which onGuestAnswer sends back.
void LoginWindow::onGuestClick() {
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/request-guest")),
        {{QStringLiteral("gameId"), GAME_ID}, {QStringLiteral("appType"), APP_TYPE}}, this,
        [this](const QString& answer) { onGuestAnswer(answer); }, [this] { networkError(); });
}

// Second half of the handshake. The word is deciphered, written twice with a blank between and
// ciphered again: "abc" goes back as the cipher of "abc abc". An error answer is plain text, so it
// has to be recognised before deciphering.
void LoginWindow::onGuestAnswer(const QString& answer) {
    if (answer.contains(QLatin1String("error"))) {
        _guestError->setVisible(true);
        return;
    }
    const QString word = util::Util::decrypt(answer);
    // A text that does not decipher cannot be confirmed: the service would refuse it.
    if (word == protocol::Cipher::FAILED) {
        _guestError->setVisible(true);
        return;
    }
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/confirm-guest")),
        {{QStringLiteral("data"), util::Util::encrypt(word + u' ' + word)},
         {QStringLiteral("gameId"), GAME_ID},
         {QStringLiteral("appType"), APP_TYPE}},
        this, [this](const QString& confirm) { onConfirmGuestAnswer(confirm); }, [this] { networkError(); });
}

void LoginWindow::onConfirmGuestAnswer(const QString& answer) {
    // The element is "userName" here but "username" in the check-facebook answer. The comparison
    // is case-sensitive, so swapping the two would turn every good answer into a failure.
    const std::optional<Account> account = answer.contains(QLatin1String("error"))
                                               ? std::nullopt
                                               : readAccountAnswer(answer, QStringLiteral("userName"));
    if (!account) {
        _guestError->setVisible(true);
        return;
    }
    openRoomList(account->cid, account->userName);
}

// Does nothing where the platform has no social sign-in. Otherwise it runs sign-in, token check
// and answer in turn. The profile passed to the callback is ignored, as
// handleCheckFacebookAndRegister reads the user from the session.
void LoginWindow::onFacebookClick() {
    if (!platform::Services::socialSignIn().isSupported())
        return;
    app::Session::signInWithFacebook(this, [this](const QVariantMap&) {
        checkFacebookAccount(platform::Services::socialSignIn().accessToken(),
                             [this](const QString& answer) { handleCheckFacebookAndRegister(answer); });
    });
}

// Sets the busy state but does not end it when an answer comes: that is the handler's duty, as
// handleCheckFacebookAndRegister shows with its first line.
void LoginWindow::checkFacebookAccount(const QString& accessToken,
                                       std::function<void(const QString& answer)> handler) {
    app::Session::setBusy(true);
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/check-facebook")),
        {{QStringLiteral("accessToken"), accessToken},
         {QStringLiteral("gameId"), GAME_ID},
         {QStringLiteral("appType"), APP_TYPE}},
        this,
        [handler = std::move(handler)](const QString& answer) {
            // Calling an empty std::function would throw.
            if (handler)
                handler(answer);
        },
        [this] { networkError(); });
}

// Any answer containing "error" is taken as an unknown account and leads to registration with the
// id and e-mail from the session's social user. Any other answer must hold a readable account, or
// the error line shows.
void LoginWindow::handleCheckFacebookAndRegister(const QString& answer) {
    app::Session::setBusy(false);
    if (answer.contains(QLatin1String("error"))) {
        const QVariantMap me = app::Session::facebook_user.toMap();
        const QString id = me.value(QStringLiteral("id")).toString();
        const QString email = me.value(QStringLiteral("email")).toString();
        // Words without blanks, so that the id and the address reach the registration as they are.
        const auto isWord = [](const QString& w) {
            return std::none_of(w.begin(), w.end(), [](QChar c) { return c.isSpace(); });
        };
        // The id is tested for emptiness as well, since isWord accepts an empty text. An empty
        // e-mail is allowed; the command then ends in a blank after the id.
        if (id.isEmpty() || !isWord(id) || !isWord(email)) {
            showLoginError();
            return;
        }
        dispatchGameData(QStringLiteral("openWindow registrationWindow ") + id + u' ' + email);
        return;
    }
    const std::optional<Account> account = readAccountAnswer(answer, QStringLiteral("username"));
    if (!account) {
        showLoginError();
        return;
    }
    openRoomList(account->cid, account->userName);
}

// Sent as the window is built and without the busy state, unlike the password request.
void LoginWindow::requestOtherGames() {
    platform::HttpClient::instance().post(
        address(QStringLiteral("/mobile/other-games")),
        {{QStringLiteral("gameName"), QStringLiteral("rummy")}, {QStringLiteral("appType"), APP_TYPE}}, this,
        [this](const QString& answer) { showOtherGames(answer); }, [this] { networkError(); });
}

// Adds the parts straight to the window, above the beige panel. A text at posX 10, posY 20 lands
// at 490, 60. A malformed answer gives empty lists, and the panel stays bare.
void LoginWindow::showOtherGames(const QString& answer) {
    const OtherGames games = readOtherGames(answer);
    for (const OtherGamesText& t : games.texts) {
        util::TextBox* box = util::Util::createTextBox(
            OTHER_ORIGIN.x() + t.box.x(), OTHER_ORIGIN.y() + t.box.y(), t.box.width(), t.box.height(), true,
            {t.bold ? util::Fonts::TAHOMA_BOLD : util::Fonts::TAHOMA_REGULAR, qreal(t.size), t.color, t.bold,
             Align::Center},
            false);
        box->setText(t.text);
        addChild(box);
        _otherTexts << box;
    }
    for (const OtherGamesPicture& p : games.pictures) {
        auto* picture = new util::RemotePicture;
        picture->setPos(OTHER_ORIGIN + p.pos);
        addChild(picture);
        // Recorded for every picture, also with an empty link; only those with a link become
        // clickable below.
        _links.insert(picture, p.link);
        if (!p.link.isEmpty()) {
            picture->setClickable(true);
            // The lambda needs its own copy: p refers into a list that is gone when this method
            // returns.
            const QString link = p.link;
            connect(picture, &util::RemotePicture::pressed, this,
                    [link] { platform::Services::addressOpener().open(QUrl(link)); });
        }
        picture->load(p.address);
    }
}

void LoginWindow::showLoginError() {
    _error->setText(util::Lang::getLang(QStringLiteral("login error")));
}

// The command is split by blanks. Both answer readers refuse an id with a blank in it, so the
// name, which may contain blanks, comes last.
void LoginWindow::openRoomList(const QString& cid, const QString& userName) {
    dispatchGameData(QStringLiteral("openWindow roomListWindow ") + cid + u' ' + userName);
}

void LoginWindow::networkError() {
    dispatchGameData(QStringLiteral("checkConnection"));
}

// Stops the lift and cuts the buttons' connections to this window. The pointers are null until
// onAddedToDisplay has run, hence the checks.
void LoginWindow::cleanUp() {
    if (_lift)
        _lift->stop();
    for (QObject* sender :
         {static_cast<QObject*>(_loginButton.data()), static_cast<QObject*>(_facebookButton.data()),
          static_cast<QObject*>(_guestButton.data())})
        if (sender)
            disconnect(sender, nullptr, this, nullptr);
    if (_guestError)
        _guestError->cleanUp();
}

} // namespace login
