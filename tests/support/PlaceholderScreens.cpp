#include "support/PlaceholderScreens.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "session/Session.h"
#include "util/CustomButton.h"

#include <QDomDocument>

#include <QPainter>

namespace shelltest {

namespace {
// Spells a flag the way it appears in recorded calls, so tests can compare whole strings.
QString flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Places a button of 200 by 50 at x 300, which centres it on the 800 wide screen: (800 - 200) / 2
// = 300. The screen is the connection's context, so a callback that captures the screen is
// disconnected when the screen is destroyed.
void addButton(platform::DisplayNode* screen, const QString& label, std::function<void()> onClick) {
    auto* button = new util::CustomButton;
    button->setSize(200, 50);
    button->setPos(300, 200);
    button->setLabel(label);
    screen->addChild(button);
    QObject::connect(button, &util::CustomPushButton::clicked, screen, std::move(onClick));
}

} // namespace

PlaceholderLoginScreen::PlaceholderLoginScreen()
    : Placeholder(QStringLiteral("log-in screen"), SCREEN_SIZE) {}

void PlaceholderLoginScreen::onAddedToDisplay() {
    addButton(this, QStringLiteral("Continue"), [this] { onContinueClick(); });
}

// Sends a ready-made command without any web request, so this step works with no server running.
void PlaceholderLoginScreen::onContinueClick() {
    dispatchGameData(QStringLiteral("openWindow roomListWindow 1 player1"));
}

void PlaceholderRoomListScreen::onAddedToDisplay() {
    addButton(this, QStringLiteral("Enter room"), [this] { onEnterRoomClick(); });
}

// The busy state is raised before the request goes out and lowered as soon as an answer arrives,
// ahead of the command that opens the lobby.
void PlaceholderRoomListScreen::onEnterRoomClick() {
    // Room 1's lobby pair from the web service.
    app::Session::setBusy(true);
    const platform::HttpFields fields{{QStringLiteral("cid"), app::Session::cid},
                                      {QStringLiteral("param"), QStringLiteral("1")},
                                      {QStringLiteral("gameName"), QStringLiteral("rummy")}};
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/open-room")), fields, this,
        [this](const QString& answer) {
            app::Session::setBusy(false);
            QDomDocument document;
            document.setContent(answer);
            const QDomElement root = document.documentElement();
            // Child elements a and c of the root become the first two words and the third is
            // fixed: an answer holding 5 in a and 7 in c gives "openLobby 5 7 0".
            dispatchGameData(QStringLiteral("openLobby ") +
                             root.firstChildElement(QStringLiteral("a")).text() + u' ' +
                             root.firstChildElement(QStringLiteral("c")).text() + QStringLiteral(" 0"));
        },
        [this] { dispatchGameData(QStringLiteral("checkConnection")); });
}

void PlaceholderLobbyScreen::onAddedToDisplay() {
    addButton(this, QStringLiteral("Play"), [this] { onPlayClick(); });
}

// Takes the same route as onEnterRoomClick, but leaves the busy state alone. The field values are
// fixed text apart from the customer id, which is read from the session at the moment of the
// click.
void PlaceholderLobbyScreen::onPlayClick() {
    const platform::HttpFields fields{{QStringLiteral("cid"), app::Session::cid},
                                      {QStringLiteral("gameName"), QStringLiteral("rummy")},
                                      {QStringLiteral("camera"), QStringLiteral("1")},
                                      {QStringLiteral("numarJoc"), QStringLiteral("-1")},
                                      {QStringLiteral("tp"), QStringLiteral("0")},
                                      {QStringLiteral("tm"), QStringLiteral("30")},
                                      {QStringLiteral("rated"), QStringLiteral("1")},
                                      {QStringLiteral("type_joc"), QStringLiteral("0")},
                                      {QStringLiteral("nrPl"), QStringLiteral("4")},
                                      {QStringLiteral("mobileType"), QStringLiteral("3")}};
    platform::HttpClient::instance().post(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/open-game")), fields, this,
        [this](const QString& answer) {
            QDomDocument document;
            document.setContent(answer);
            const QDomElement root = document.documentElement();
            // Two words follow the command here, with no fixed third one: 5 in a and 7 in c give
            // "openGame 5 7".
            dispatchGameData(QStringLiteral("openGame ") +
                             root.firstChildElement(QStringLiteral("a")).text() + u' ' +
                             root.firstChildElement(QStringLiteral("c")).text());
        },
        [this] { dispatchGameData(QStringLiteral("checkConnection")); });
}

PlaceholderRoomListScreen::PlaceholderRoomListScreen()
    : Placeholder(QStringLiteral("room list"), SCREEN_SIZE) {}

// The call brings no argument, so the record takes the session's flag as it stands now. Set the
// flag before notifying the screen, or the old value is recorded.
void PlaceholderRoomListScreen::activeChanged() {
    record(QStringLiteral("activeChanged ") + flag(app::Session::active));
}

// Keeps the latest value for a direct check as well as the call in its order. For true, calls
// gains "setAdVisibility true" and a listening journal gains "room list: setAdVisibility true".
void PlaceholderRoomListScreen::setAdVisibility(bool visible) {
    adVisible = visible;
    record(QStringLiteral("setAdVisibility ") + flag(visible));
}

PlaceholderLobbyScreen::PlaceholderLobbyScreen(const QString& a, const QString& c, const QString& goPlay)
    : Placeholder(QStringLiteral("lobby"), SCREEN_SIZE)
    , arguments{a, c, goPlay} {}

PlaceholderSettingsScreen::PlaceholderSettingsScreen()
    : Placeholder(QStringLiteral("settings"), SCREEN_SIZE) {}

// The order in `arguments` is the constructor's: the id first, then the address.
PlaceholderRegisterScreen::PlaceholderRegisterScreen(const QString& facebookId, const QString& email)
    : Placeholder(QStringLiteral("registration"), SCREEN_SIZE)
    , arguments{facebookId, email} {}

PlaceholderOtherGamesScreen::PlaceholderOtherGamesScreen()
    : Placeholder(QStringLiteral("other games"), SCREEN_SIZE) {}

// The bonus data is kept whole as a single entry and is not parsed.
PlaceholderSlotMachineScreen::PlaceholderSlotMachineScreen(const QString& bonusData)
    : Placeholder(QStringLiteral("daily bonus"), SCREEN_SIZE)
    , arguments{bonusData} {}

PlaceholderGuestToFacebookScreen::PlaceholderGuestToFacebookScreen()
    : Placeholder(QStringLiteral("guest to Facebook"), SCREEN_SIZE) {}

// Passes its own fill in place of the default panel colour. QColor built from a plain RGB number
// is opaque, so the panel hides what lies behind it.
PlaceholderPaymentScreen::PlaceholderPaymentScreen()
    : Placeholder(QStringLiteral("buy points"), SCREEN_SIZE, QColor(0x3A2A20)) {}

} // namespace shelltest
