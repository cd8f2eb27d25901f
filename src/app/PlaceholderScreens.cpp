#include "app/PlaceholderScreens.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "session/Session.h"
#include "util/CustomButton.h"

#include <QDomDocument>

#include <QPainter>

namespace app {

namespace {
QString flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The one green button of a stand-in screen that leads on to the next screen.
util::CustomButton* leadInButton(platform::DisplayNode* screen, const QString& label) {
    auto* button = new util::CustomButton;
    button->setPos(300, 300);
    button->setSize(200, 70);
    button->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true, util::TextFormat::Align::Center));
    button->setLabel(label);
    screen->addChild(button);
    return button;
}

} // namespace

PlaceholderLoginScreen::PlaceholderLoginScreen()
    : Placeholder(QStringLiteral("log-in screen"), SCREEN_SIZE) {}

void PlaceholderLoginScreen::onAddedToDisplay() {
    util::CustomButton* button = leadInButton(this, QStringLiteral("Continue"));
    connect(button, &util::CustomButton::clicked, this, [this] {
        dispatchGameData(QStringLiteral("openWindow roomListWindow ") + LOCAL_CID + u' ' + LOCAL_USER);
    });
}

PlaceholderRoomListScreen::PlaceholderRoomListScreen()
    : Placeholder(QStringLiteral("room list"), SCREEN_SIZE) {}

void PlaceholderRoomListScreen::onAddedToDisplay() {
    util::CustomButton* button = leadInButton(this, QStringLiteral("Enter room"));
    connect(button, &util::CustomButton::clicked, this, [this] {
        Session::setBusy(true);
        const platform::HttpFields fields{{QStringLiteral("cid"), Session::cid},
                                          {QStringLiteral("param"), QStringLiteral("1")},
                                          {QStringLiteral("gameName"), QStringLiteral("rummy")}};
        platform::HttpClient::instance().post(
            platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/open-room")), fields, this,
            [this](const QString& answer) {
                Session::setBusy(false);
                QDomDocument document;
                document.setContent(answer);
                const QDomElement root = document.documentElement();
                dispatchGameData(QStringLiteral("openLobby ") +
                                 root.firstChildElement(QStringLiteral("a")).text() + u' ' +
                                 root.firstChildElement(QStringLiteral("c")).text() + QStringLiteral(" 0"));
            },
            [this] { dispatchGameData(QStringLiteral("checkConnection")); });
    });
}

void PlaceholderRoomListScreen::activeChanged() {
    record(QStringLiteral("activeChanged ") + flag(Session::active));
}

void PlaceholderRoomListScreen::setAdVisibility(bool visible) {
    adVisible = visible;
    record(QStringLiteral("setAdVisibility ") + flag(visible));
}

PlaceholderGameScreen::PlaceholderGameScreen(const QString& a, const QString& c)
    : Placeholder(QStringLiteral("game table"), TABLE_SIZE, QColor(0x1E4A2A))
    , arguments{a, c} {}

void PlaceholderGameScreen::activeChanged() {
    record(QStringLiteral("activeChanged ") + flag(Session::active));
}

PlaceholderSettingsScreen::PlaceholderSettingsScreen()
    : Placeholder(QStringLiteral("settings"), SCREEN_SIZE) {}

PlaceholderRegisterScreen::PlaceholderRegisterScreen(const QString& facebookId, const QString& email)
    : Placeholder(QStringLiteral("registration"), SCREEN_SIZE)
    , arguments{facebookId, email} {}

PlaceholderOtherGamesScreen::PlaceholderOtherGamesScreen()
    : Placeholder(QStringLiteral("other games"), SCREEN_SIZE) {}

PlaceholderSlotMachineScreen::PlaceholderSlotMachineScreen(const QString& bonusData)
    : Placeholder(QStringLiteral("daily bonus"), SCREEN_SIZE)
    , arguments{bonusData} {}

PlaceholderGuestToFacebookScreen::PlaceholderGuestToFacebookScreen()
    : Placeholder(QStringLiteral("guest to Facebook"), SCREEN_SIZE) {}

PlaceholderPaymentScreen::PlaceholderPaymentScreen()
    : Placeholder(QStringLiteral("buy points"), SCREEN_SIZE, QColor(0x3A2A20)) {}

} // namespace app
