/*
 * Creates a new object on each call and returns it as its screen contract or as a plain display
 * node, so the caller needs no concrete window class. Most methods only call a constructor. The
 * room list, the lobby and the game table are also given small functions over the header's static
 * fields. These look the values up when they are called, so they follow later changes and need no
 * header object.
 */
#include "app/ScreenFactory.h"

#include "app/CheckConnectionWindow.h"
#include "app/CurrentVersionWindow.h"
#include "app/FrontpageWindow.h"
#include "app/HeaderWindow.h"
#include "app/TabWindow.h"
#include "app/WantToLeaveGame.h"
#include "game/joc/GameWindow.h"
#include "help/HelpWindow.h"
#include "lobby/LobbyWindow.h"
#include "login/GuestToFacebookWindow.h"
#include "login/LoginWindow.h"
#include "login/OtherGamesWindow.h"
#include "login/RegisterWindow.h"
#include "login/RoomWindow.h"
#include "login/SettingsWindow.h"
#include "payment/PaymentWindow.h"
#include "slot/SlotMachineWindow.h"
#include "util/AssetClasses.h"

namespace app {

HeaderBar* ScreenFactory::createHeader() {
    return new HeaderWindow;
}
TabMenu* ScreenFactory::createTabWindow() {
    return new TabWindow;
}
LoginScreen* ScreenFactory::createLoginWindow() {
    return new login::LoginWindow;
}
RoomListScreen* ScreenFactory::createRoomWindow() {
    // The room list keeps the current-user record, which the header holds, up to date.
    login::UserRecordAccess record;
    record.read = [] {
        // The list carries no labels, so its reader goes by position: name, rating, level,
        // country.
        return QStringList{HeaderWindow::_userName, HeaderWindow::_userRating, HeaderWindow::_userLevel,
                           HeaderWindow::_userCountry};
    };
    record.chatBanned = [] { return HeaderWindow::_userChatBanned; };
    // The one function handed out here that writes the record; the ban goes straight into
    // Session::currentUser.
    record.setChatBanned = [](bool banned) { HeaderWindow::_userChatBanned = banned; };
    return new login::RoomWindow(std::move(record));
}

LobbyScreen* ScreenFactory::createLobbyWindow(const QString& a, const QString& c, const QString& goPlay) {
    lobby::LobbyEnvironment environment = lobby::LobbyEnvironment::fromSettings();
    // Looked up at the time of the call, so a rating changed by setUserData() while the lobby is
    // open is the one returned.
    environment.headerRating = [] { return HeaderWindow::_userRating; };
    return new lobby::LobbyWindow(a, c, goPlay, std::move(environment));
}

GameScreen* ScreenFactory::createGameWindow(const QString& a, const QString& c) {
    // The table reads the current-user record for the "userDataChanged" of my own rating.
    return new game::joc::GameWindow(a, c, [] {
        // The first four positions agree with the room list's record, and the email follows as the
        // fifth.
        return QStringList{HeaderWindow::_userName, HeaderWindow::_userRating, HeaderWindow::_userLevel,
                           HeaderWindow::_userCountry, HeaderWindow::_userEmail};
    });
}
SettingsScreen* ScreenFactory::createSettingsWindow() {
    return new login::SettingsWindow;
}
HelpScreen* ScreenFactory::createHelpWindow() {
    return new help::HelpWindow;
}

RegisterScreen* ScreenFactory::createRegisterWindow(const QString& facebookId, const QString& email) {
    return new login::RegisterWindow(facebookId, email);
}

OtherGamesScreen* ScreenFactory::createOtherGamesWindow() {
    return new login::OtherGamesWindow;
}

SlotMachineScreen* ScreenFactory::createSlotMachineWindow(const QString& bonusData) {
    return new slot::SlotMachineWindow(bonusData);
}

GuestToFacebookScreen* ScreenFactory::createGuestToFacebookWindow() {
    return new login::GuestToFacebookWindow;
}
PaymentScreen* ScreenFactory::createPaymentWindow() {
    return new payment::PaymentWindow;
}

platform::DisplayNode* ScreenFactory::createWantToLeaveGame(const QString& identifier) {
    return new WantToLeaveGame(identifier);
}

// Creating the splash starts nothing yet; its slide begins when the caller puts it on the display.
platform::DisplayNode* ScreenFactory::createFrontpageWindow() {
    return new FrontpageWindow;
}
// The box comes back empty: message() and okButton() are null until it is on the display.
platform::DisplayNode* ScreenFactory::createCheckConnectionWindow() {
    return new CheckConnectionWindow;
}
// Its text and both buttons are likewise built on the display, not here.
platform::DisplayNode* ScreenFactory::createCurrentVersionWindow() {
    return new CurrentVersionWindow;
}
platform::DisplayNode* ScreenFactory::createBusyIndicator() {
    // The spinning gear, 50 x 50 device pixels; it plays only while it is shown.
    auto* gear = new util::Picture(QStringLiteral("Gear_Stage"));
    // The size is in the units of the parent, so the caller has to keep the gear out of scaled
    // containers: under a scale of 1.5 it would measure 75.
    gear->setSize(50, 50);
    return gear;
}

} // namespace app
