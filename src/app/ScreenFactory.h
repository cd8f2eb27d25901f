#pragma once

#include "session/ScreenContracts.h"

namespace app {

// Makes every screen and overlay the application object shows. The application object owns what it
// gets. Tests derive from it to make their own.
class ScreenFactory {
public:
    virtual ~ScreenFactory() = default;

    virtual HeaderBar* createHeader();
    virtual TabMenu* createTabWindow();
    virtual LoginScreen* createLoginWindow();
    virtual RoomListScreen* createRoomWindow();
    virtual LobbyScreen* createLobbyWindow(const QString& a, const QString& c, const QString& goPlay);
    virtual GameScreen* createGameWindow(const QString& a, const QString& c);
    virtual SettingsScreen* createSettingsWindow();
    virtual HelpScreen* createHelpWindow();
    virtual RegisterScreen* createRegisterWindow(const QString& facebookId, const QString& email);
    virtual OtherGamesScreen* createOtherGamesWindow();
    virtual SlotMachineScreen* createSlotMachineWindow(const QString& bonusData);
    virtual GuestToFacebookScreen* createGuestToFacebookWindow();
    virtual PaymentScreen* createPaymentWindow();

    // The leave-table box, for the screen that was asked for.
    virtual platform::DisplayNode* createWantToLeaveGame(const QString& identifier);
    // The splash; it sends "hideFrontpage" when done.
    virtual platform::DisplayNode* createFrontpageWindow();
    // The connection box; its button sends "checkConnection".
    virtual platform::DisplayNode* createCheckConnectionWindow();
    // The new-version box.
    virtual platform::DisplayNode* createCurrentVersionWindow();
    // The busy indicator (50 x 50, unscaled).
    virtual platform::DisplayNode* createBusyIndicator();
};

} // namespace app
