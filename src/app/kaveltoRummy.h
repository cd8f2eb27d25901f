#pragma once

#include "app/FitRule.h"
#include "protocol/GameEvent.h"
#include "protocol/Words.h"
#include "session/ScreenContracts.h"
#include "session/Session.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QGraphicsRectItem;

namespace payment {
class PurchaseService;
}
namespace slot {
class DailyBonusClaim;
}

namespace platform {
class AppLifecycle;
class ClippedLayer;
class LocalStorage;
class Stage;
} // namespace platform

namespace app {

class ScreenFactory;
using ShellCommand = protocol::Words;

// The application object: the root of the display tree and the one object that lives for the whole run.
// It fits the logical screen to the stage, keeps the signed-in user, owns every screen and carries out
// the shell commands that the screens send (onGameData).
class kaveltoRummy : public platform::DisplayNode {
    Q_OBJECT
public:
    // The signed-in user and the application's own state, shared with every screen: the session's.
    static inline QString& cid = Session::cid;
    static inline QString& userName = Session::userName;
    static inline QVariant& facebook_user = Session::facebook_user;
    static inline bool& facebookLogin = Session::facebookLogin;
    static inline QString& DEVICE_ID = Session::DEVICE_ID;
    static inline bool& active = Session::active;
    static inline QPointer<platform::DisplayNode>& loadAnimation = Session::loadAnimation;

    // The social sign-in (Session::signInWithFacebook).
    static void signInWithFacebook(QObject* context, std::function<void(const QVariantMap& me)> onMe) {
        Session::signInWithFacebook(context, std::move(onMe));
    }

    static QString CURRENT_VERSION();
    static QString APP_URL();
    static QString FACEBOOK_APP_ID();

    static inline const QString STORAGE_NAME = QStringLiteral("kavelto_rummy");
    static constexpr int EXIT_TIMER_MS = 120000;
    static constexpr qreal PARKED_X = -850;
    static constexpr qreal SCREEN_Y = 50;
    static constexpr qreal TABLE_Y = 0;
    static constexpr qreal BUSY_SIDE = 50;

    // With the standard screen factory, or with the one given.
    kaveltoRummy();
    explicit kaveltoRummy(std::unique_ptr<ScreenFactory> factory);
    ~kaveltoRummy() override;

    // Follows the stage's size, the window's life cycle and the device keys.
    void attach(platform::Stage* stage, platform::AppLifecycle* lifecycle);

    void onStageResize(const QSizeF& stageSize);
    void onDeactivate();
    void onActivate();
    void onBackKey();
    void onMenuKey();
    void onSearchKey() {}

    // The shell's command handler.
    void onGameData(const protocol::GameEvent& event);
    void runCommand(const QString& command);

    bool isInitialised() const { return _initialised; }
    const FitRule& fit() const { return _fit; }
    platform::ClippedLayer* container() const { return _container; }
    QGraphicsRectItem* background() const { return _background; }
    bool isExitTimerRunning() const { return _exitTimer.isActive(); }

    // The screen at x = 0, in the order log-in, room list, lobby, settings, help, game, registration,
    // other games, slot machine, guest-to-social; none when no screen is there.
    platform::DisplayNode* getCurrentActiveWindow() const;

    HeaderBar* header() const { return _header; }
    TabMenu* tabWindow() const { return _tabWindow; }
    LoginScreen* loginWindow() const { return screenAs<LoginScreen>(Screen::Login); }
    RoomListScreen* roomWindow() const { return screenAs<RoomListScreen>(Screen::RoomList); }
    LobbyScreen* lobbyWindow() const { return screenAs<LobbyScreen>(Screen::Lobby); }
    GameScreen* gameWindow() const { return screenAs<GameScreen>(Screen::Game); }
    SettingsScreen* settingsWindow() const { return screenAs<SettingsScreen>(Screen::Settings); }
    HelpScreen* helpWindow() const { return screenAs<HelpScreen>(Screen::Help); }
    RegisterScreen* registerWindow() const { return screenAs<RegisterScreen>(Screen::Registration); }
    OtherGamesScreen* otherGamesWindow() const { return screenAs<OtherGamesScreen>(Screen::OtherGames); }
    SlotMachineScreen* slotMachineWindow() const { return screenAs<SlotMachineScreen>(Screen::SlotMachine); }
    GuestToFacebookScreen* guestToFacebookWindow() const {
        return screenAs<GuestToFacebookScreen>(Screen::GuestToFacebook);
    }
    PaymentScreen* paymentWindow() const { return _paymentWindow; }
    platform::DisplayNode* wantToLeaveGame() const { return _wantToLeaveGame; }
    platform::DisplayNode* frontpageWindow() const { return _frontpageWindow; }
    platform::DisplayNode* checkConnectionWindow() const { return _checkConnectionWindow; }
    platform::DisplayNode* currentVersionWindow() const { return _currentVersionWindow; }
    // The purchase of points and the daily-bonus claim outlive the screens that start them: ours, installed
    // for those screens while we live.
    payment::PurchaseService* purchaseService() const { return _purchaseService.get(); }
    slot::DailyBonusClaim* dailyBonusClaim() const { return _dailyBonusClaim.get(); }

private:
    // The screens, in the order in which getCurrentActiveWindow() looks for the current one.
    enum class Screen : int {
        Login,
        RoomList,
        Lobby,
        Settings,
        Help,
        Game,
        Registration,
        OtherGames,
        SlotMachine,
        GuestToFacebook,
    };
    static constexpr int SCREEN_COUNT = int(Screen::GuestToFacebook) + 1;

    // One row per screen: what the shell knows of it. `create` makes it from the command that brings it
    // (openWindow, openLobby, openGame, closeGameWindow); `open` is its part of openWindow, false when
    // the command ends there (the screen is already current) and the tab menu is left as it is.
    struct ScreenSlot {
        Screen screen;
        const QString& identifier;
        qreal y;
        platform::DisplayNode* (*create)(ScreenFactory& factory, const ShellCommand& command);
        bool (kaveltoRummy::*open)(Screen screen, const ShellCommand& command,
                                   platform::DisplayNode* current);
        bool closable; // closeWindow takes it off
    };
    static const std::array<ScreenSlot, SCREEN_COUNT>& screenSlots();
    static const ScreenSlot* slotOf(const QString& identifier);

    platform::DisplayNode* screen(Screen s) const { return _screens[size_t(s)]; }
    template <typename T> T* screenAs(Screen s) const { return static_cast<T*>(screen(s)); }
    // Makes the screen from the command, listens to it and parks it at its height.
    platform::DisplayNode* createScreen(Screen s, const ShellCommand& command);

    bool openTabScreen(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openSlotMachine(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openLogin(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openRoomList(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openLobbyTab(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openGameTab(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openRegistration(Screen s, const ShellCommand& command, platform::DisplayNode* current);
    bool openGuestToFacebook(Screen s, const ShellCommand& command, platform::DisplayNode* current);

    void initialise();
    void execute(const ShellCommand& command);

    void openWindow(const ShellCommand& command);
    void closeWindow(const ShellCommand& command);
    void openLobby(const ShellCommand& command);
    void openGame(const ShellCommand& command);
    void closeGameWindow(const ShellCommand& command);
    void hideWantToLeaveGame();
    void openPaymentWindow();
    void closePaymentWindow();
    void toggleTabWindow(const ShellCommand& command);
    void hideFrontpage();
    void checkConnection();
    void logout();
    void updateUserData();
    void userDataChanged(const ShellCommand& command);
    void newLang();
    void guestToFacebook();
    void goPlay();

    void startVersionCheck();
    void showConnectionBox();
    void showLeaveTableBox(const QString& identifier);
    void addSplash();
    void removeSplash();
    bool isSplashShown() const;

    void listenTo(platform::DisplayNode* node);
    // Listens to a new screen, parks it at (-850, y) and adds it on top of the container.
    void addScreen(platform::DisplayNode* screen, qreal y);
    // Takes an overlay or a screen off the display: no longer listened to, cleaned up, released.
    void dropNode(platform::DisplayNode* node);
    void switchScreens(platform::DisplayNode* from, platform::DisplayNode* to);
    void switchScreensAndDelete(platform::DisplayNode* from, platform::DisplayNode* to);
    void cleanUpWindow(platform::DisplayNode* screen);
    void forget(platform::DisplayNode* screen);
    platform::DisplayNode* getMostImportantTab(const QString& closingIdentifier) const;
    void removeTabMenu();
    void storeSignedInUser();
    void logEvent(const QString& name);
    void exitApplication();

    std::unique_ptr<ScreenFactory> _factory;
    std::unique_ptr<platform::LocalStorage> _storage;
    bool _initialised = false;
    FitRule _fit;
    QTimer _exitTimer;

    QGraphicsRectItem* _background = nullptr;
    platform::ClippedLayer* _container = nullptr;

    QPointer<HeaderBar> _header;
    QPointer<TabMenu> _tabWindow;
    std::array<QPointer<platform::DisplayNode>, SCREEN_COUNT> _screens;
    QPointer<PaymentScreen> _paymentWindow;
    QPointer<platform::DisplayNode> _wantToLeaveGame;
    QPointer<platform::DisplayNode> _frontpageWindow;
    std::vector<QPointer<platform::DisplayNode>> _underSplash; // left undrawn while the splash covers them
    QPointer<platform::DisplayNode> _checkConnectionWindow;
    QPointer<platform::DisplayNode> _currentVersionWindow;
    std::unique_ptr<payment::PurchaseService> _purchaseService;
    std::unique_ptr<slot::DailyBonusClaim> _dailyBonusClaim;
};

} // namespace app
