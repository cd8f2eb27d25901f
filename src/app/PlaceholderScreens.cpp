/*
 * Supplies simple placeholder screens: each constructor hands a title and a size, and in two cases
 * a colour, to the shared base. Those created with parameters keep them in their arguments member.
 * The room list and the game table also record the notifications they receive as short texts.
 */
#include "app/PlaceholderScreens.h"

#include "session/Session.h"

#include <QPainter>

namespace app {

namespace {
// Spells the value out, so that a recorded text reads "setAdVisibility true", for example.
QString flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

PlaceholderLoginScreen::PlaceholderLoginScreen()
    : Placeholder(QStringLiteral("log-in screen"), SCREEN_SIZE) {}

PlaceholderRoomListScreen::PlaceholderRoomListScreen()
    : Placeholder(QStringLiteral("room list"), SCREEN_SIZE) {}

void PlaceholderRoomListScreen::activeChanged() {
    // The call carries no value, so Session::active has to be set before it for the record to show
    // the new state.
    record(QStringLiteral("activeChanged ") + flag(Session::active));
}

void PlaceholderRoomListScreen::setAdVisibility(bool visible) {
    // Kept as a field besides the recorded text, so the latest value needs no parsing.
    adVisible = visible;
    record(QStringLiteral("setAdVisibility ") + flag(visible));
}

// The arguments are kept in parameter order: a, c, goPlay.
PlaceholderLobbyScreen::PlaceholderLobbyScreen(const QString& a, const QString& c, const QString& goPlay)
    : Placeholder(QStringLiteral("lobby"), SCREEN_SIZE)
    , arguments{a, c, goPlay} {}

// Takes TABLE_SIZE, where the other screens here take SCREEN_SIZE.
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
