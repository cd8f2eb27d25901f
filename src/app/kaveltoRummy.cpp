/*
 * Runs the application's shell: it builds the screens, keeps one of them current and carries out
 * the text commands they send. A command arrives through onGameData or runCommand, becomes a
 * ShellCommand and is looked up by name in execute; openWindow then finds the screen's row in
 * screenSlots and calls that row's opener. Existing screens stay in the container, the current one
 * at x 0 and the others at PARKED_X. The first stage resize builds the nodes, and until that is
 * done only openWindow commands are carried out. Closing goes through cleanUpWindow, which empties
 * the screen's slot before its connections close.
 */
#include "app/kaveltoRummy.h"

#include "app/HeaderWindow.h"
#include "app/ScreenFactory.h"
#include "app/TabWindow.h"
#include "app/VersionCheck.h"
#include "payment/PurchaseService.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/ClippedLayer.h"
#include "platform/HttpClient.h"
#include "platform/LocalStorage.h"
#include "platform/Services.h"
#include "platform/Stage.h"
#include "protocol/Words.h"
#include "slot/DailyBonusClaim.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace app {

namespace {

// The keys are shared by the reading at start and the writing later; a changed text would lose
// what earlier runs stored under it.
const QString KEY_LANGUAGE = QStringLiteral("language");
const QString KEY_CID = QStringLiteral("cid");
const QString KEY_USER_NAME = QStringLiteral("user_name");
const QString KEY_FB_USER = QStringLiteral("fb_user");

// The social record as it is stored: a text ("" for none).
QString facebookUserText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    // A map has no plain text form in QVariant, so it is written as one-line JSON: a map with id 7
    // becomes {"id":7}. After a restart facebook_user holds that text instead of a map, and
    // storing it again passes it through toString unchanged.
    if (value.typeId() == QMetaType::QVariantMap)
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    return value.toString();
}

} // namespace

QString kaveltoRummy::CURRENT_VERSION() {
    return platform::BuildSettings::current().CURRENT_VERSION;
}
QString kaveltoRummy::APP_URL() {
    return platform::BuildSettings::current().APP_URL;
}
QString kaveltoRummy::FACEBOOK_APP_ID() {
    return platform::BuildSettings::current().FACEBOOK_APP_ID;
}

kaveltoRummy::kaveltoRummy()
    : kaveltoRummy(std::make_unique<ScreenFactory>()) {}

// A null factory is replaced by the standard one, so _factory is used without a check elsewhere.
// The constructor prepares services, language and fonts but makes no nodes: those wait for the
// first stage size.
kaveltoRummy::kaveltoRummy(std::unique_ptr<ScreenFactory> factory)
    : _factory(factory ? std::move(factory) : std::make_unique<ScreenFactory>()) {
    // The device stays awake for the whole run.
    platform::Services::keepAwake().setKeepAwake(true);
    _initialised = false;

    _storage = std::make_unique<platform::LocalStorage>(STORAGE_NAME);
    _purchaseService = std::make_unique<payment::PurchaseService>();
    // Only the bare pointer is handed over; the shell keeps owning the service, as it does the
    // daily bonus claim below.
    payment::PurchaseService::install(_purchaseService.get());
    _dailyBonusClaim = std::make_unique<slot::DailyBonusClaim>();
    slot::DailyBonusClaim::install(_dailyBonusClaim.get());
    const QString language = _storage->text(KEY_LANGUAGE);
    if (!language.isEmpty()) {
        util::Lang::populateLang(language);
    } else {
        // On a first run English is chosen and stored at once, so the next start finds a language.
        util::Lang::populateLang(util::Lang::EN_LANG);
        _storage->setValue(KEY_LANGUAGE, util::Lang::EN_LANG);
    }

    util::Fonts::registerAll();

    // onDeactivate starts this timer and onActivate stops it: an application left in the
    // background for EXIT_TIMER_MS ends itself.
    _exitTimer.setInterval(EXIT_TIMER_MS);
    _exitTimer.setSingleShot(false);
    connect(&_exitTimer, &QTimer::timeout, this, &kaveltoRummy::exitApplication);

    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported()) {
        analytics.setAppVersion(QStringLiteral("android Rummy ") + CURRENT_VERSION());
        analytics.startSession(platform::BuildSettings::current().analyticsKey);
    }
}

// While the menu is shown it has a parent item, and Qt deletes child items with their parent. The
// pointer is null when no resize ever built the menu.
kaveltoRummy::~kaveltoRummy() {
    // The tab menu is ours while it is not shown.
    if (_tabWindow && !_tabWindow->parentItem())
        delete _tabWindow.data();
}

// Either argument may be null; its signals are then not connected. The stage's first resized
// signal also builds the whole application, so nothing is shown before it.
void kaveltoRummy::attach(platform::Stage* stage, platform::AppLifecycle* lifecycle) {
    if (stage)
        connect(stage, &platform::Stage::resized, this, [this](QSize size) { onStageResize(QSizeF(size)); });
    if (lifecycle) {
        connect(lifecycle, &platform::AppLifecycle::deactivated, this, &kaveltoRummy::onDeactivate);
        connect(lifecycle, &platform::AppLifecycle::activated, this, &kaveltoRummy::onActivate);
        connect(lifecycle, &platform::AppLifecycle::backKey, this, &kaveltoRummy::onBackKey);
        connect(lifecycle, &platform::AppLifecycle::menuKey, this, &kaveltoRummy::onMenuKey);
        connect(lifecycle, &platform::AppLifecycle::searchKey, this, &kaveltoRummy::onSearchKey);
    }
}

// ---------------------------------------------------------------------------------------------------
// Start-up and fitting

void kaveltoRummy::onStageResize(const QSizeF& stageSize) {
    // The fit is needed before initialise, which centres the busy indicator by it. The container
    // and the background used below exist only after initialise.
    _fit = FitRule::fit(stageSize);
    if (!_initialised)
        initialise();
    _container->setScale(_fit.scale);
    _container->setPos(_fit.offset);
    // The background is a child of the shell, not of the scaled container, so it takes the stage's
    // size as it is and blackens whatever the fitted screens leave free.
    _background->setRect(0, 0, stageSize.width(), stageSize.height());
    // Kept at the centre of the device when a desktop window is resized.
    if (loadAnimation)
        loadAnimation->setPos(_fit.centred(BUSY_SIDE));
}

// Runs once, from the first resize. _initialised stays false until the last line, so whatever the
// new nodes send meanwhile is dropped by execute, except openWindow.
void kaveltoRummy::initialise() {
    _background = new QGraphicsRectItem;
    _background->setBrush(Qt::black);
    _background->setPen(Qt::NoPen);
    addChild(_background);

    // The busy indicator exists before any screen is made, since screens show it as they start.
    platform::DisplayNode* busy = _factory->createBusyIndicator();
    busy->setVisible(false);
    busy->setPos(_fit.centred(BUSY_SIDE));
    addChild(busy);
    loadAnimation = busy;

    _container = new platform::ClippedLayer(QRectF(0, 0, FitRule::LOGICAL_WIDTH, FitRule::LOGICAL_HEIGHT));

    _header = _factory->createHeader();
    listenTo(_header);
    _header->setPos(0, 0);
    _container->addChild(_header);

    // The log-in screen is made current at once, never parked.
    const ScreenSlot& login = screenSlots()[size_t(Screen::Login)];
    // This row's creator reads no words of the command, so an empty one serves.
    _screens[size_t(Screen::Login)] = login.create(*_factory, ShellCommand(QStringList{}));
    listenTo(loginWindow());
    loginWindow()->setPos(0, login.y);
    _container->addChild(loginWindow());

    // Made hidden at the start, so that showConnectionBox has it ready when a request fails.
    _checkConnectionWindow = _factory->createCheckConnectionWindow();
    _checkConnectionWindow->setVisible(false);
    listenTo(_checkConnectionWindow);
    _container->addChild(_checkConnectionWindow);

    // The menu is made here but not added to the container; toggleTabWindow does that. Help and
    // other games have their tabs from the start, while the settings and room list tabs come with
    // signing in and the lobby's tab with a lobby.
    _tabWindow = _factory->createTabWindow();
    listenTo(_tabWindow);
    _tabWindow->setPos(649, SCREEN_Y);
    _tabWindow->addTab(TabWindow::HELP_WINDOW);
    _tabWindow->addTab(TabWindow::OTHERGAMES_WINDOW);

    // Read before the command below, which carries the stored user on to the room list.
    cid = _storage->text(KEY_CID);
    userName = _storage->text(KEY_USER_NAME);
    facebook_user = _storage->text(KEY_FB_USER);

    platform::DeviceIdService& deviceId = platform::Services::deviceId();
    if (deviceId.isSupported())
        deviceId.requestId(platform::BuildSettings::current().deviceIdSalt, this,
                           [](const QString& id) { DEVICE_ID = id; });

    // With both values stored, the last user goes straight to the room list. The command has four
    // words, so openRoomList finds cid as word 2 and the name as word 3. With either one empty the
    // log-in screen stays current.
    if (!cid.isEmpty() && !userName.isEmpty()) {
        execute(ShellCommand(
            QStringList{QStringLiteral("openWindow"), TabWindow::ROOM_LIST_WINDOW, cid, userName}));
        // No splash exists yet, so switchScreens has just turned the advertisement on; it is
        // hidden again before the splash goes up.
        if (roomWindow())
            roomWindow()->setAdVisibility(false);
    }

    // Comes after the screens, so that the splash lies above them and finds them all when it hides
    // what is beneath it.
    addSplash();

    // The container goes in last, already filled, at the busy indicator's index: above the
    // background and under the indicator.
    addChildAt(_container, childIndex(busy));

    startVersionCheck();
    _initialised = true;
}

// Asks the server for the current version. A failed request brings up the connection box, while an
// answer that is no version is passed over silently.
void kaveltoRummy::startVersionCheck() {
    const platform::BuildSettings& settings = platform::BuildSettings::current();
    platform::HttpClient::instance().post(
        settings.webAddress(QStringLiteral("/mobile/check-current-version")),
        {{QStringLiteral("appType"), QStringLiteral("0")}, {QStringLiteral("gameId"), QStringLiteral("15")}},
        this,
        [this](const QString& answer) {
            // An existing window also ends this, so a second one is never laid over it.
            if (!VersionCheck::isNewer(answer, CURRENT_VERSION()) || _currentVersionWindow)
                return;
            _currentVersionWindow = _factory->createCurrentVersionWindow();
            listenTo(_currentVersionWindow);
            _container->addChild(_currentVersionWindow);
        },
        [this] { showConnectionBox(); });
}

void kaveltoRummy::showConnectionBox() {
    // The box is null until initialise has made it.
    if (!_checkConnectionWindow)
        return;
    // The box has been a child since initialise; it is added again to lie above the screens added
    // since then.
    _container->addChild(_checkConnectionWindow);
    _checkConnectionWindow->setVisible(true);
}

// ---------------------------------------------------------------------------------------------------
// Life cycle and device keys

void kaveltoRummy::onDeactivate() {
    // While facebookLogin is set, neither this nor onActivate acts: the exit timer is not started,
    // no splash appears and the rooms are not reloaded.
    if (facebookLogin)
        return;
    // Changed before the calls below, since activeChanged carries no value of its own.
    active = false;
    // With a payment window open the timer is not started, so the application does not end itself
    // in the middle of a payment.
    if (!_paymentWindow)
        _exitTimer.start();
    if (gameWindow())
        gameWindow()->activeChanged();
    if (roomWindow()) {
        roomWindow()->activeChanged();
        roomWindow()->setAdVisibility(false);
    }
    removeSplash();
}

void kaveltoRummy::onActivate() {
    if (facebookLogin)
        return;
    // Only a return that follows a deactivation counts; an activated signal on its own adds no
    // splash and reloads no rooms.
    if (!active) {
        // A splash greets the return unless a table, a lobby or a payment is open, which then
        // stays in view.
        if (!gameWindow() && !lobbyWindow() && !_paymentWindow)
            addSplash();
        if (roomWindow())
            roomWindow()->loadRooms();
    }
    active = true;
    _exitTimer.stop();
    if (gameWindow())
        gameWindow()->activeChanged();
    // With a payment open this is left to closePaymentWindow, which makes the same calls once the
    // payment window is gone.
    if (roomWindow() && !_paymentWindow) {
        roomWindow()->activeChanged();
        // Under the splash the advertisement stays hidden; hideFrontpage turns it on later.
        if (isSplashShown())
            roomWindow()->setAdVisibility(false);
        else if (getCurrentActiveWindow() == roomWindow())
            roomWindow()->setAdVisibility(true);
    }
}

// Settings, help and the lobby are closed by a closeWindow command, and on the log-in screen and
// the room list the key ends the application. On the table and the remaining screens it does
// nothing.
void kaveltoRummy::onBackKey() {
    platform::DisplayNode* current = getCurrentActiveWindow();
    if (!current)
        return;
    if (current == settingsWindow())
        execute(ShellCommand(QStringList{QStringLiteral("closeWindow"), TabWindow::SETTINGS_WINDOW}));
    else if (current == helpWindow())
        execute(ShellCommand(QStringList{QStringLiteral("closeWindow"), TabWindow::HELP_WINDOW}));
    else if (current == lobbyWindow())
        execute(ShellCommand(QStringList{QStringLiteral("closeWindow"), TabWindow::ROOM_WINDOW}));
    else if (current == loginWindow() || current == roomWindow())
        exitApplication();
}

void kaveltoRummy::onMenuKey() {
    // The command has one word, so toggleTabWindow shows the menu without its lines bar.
    execute(ShellCommand(QStringList{QStringLiteral("toggleTabWindow")}));
}

void kaveltoRummy::exitApplication() {
    // This is also the timer's own slot, and the timer repeats, so it is stopped first. The
    // analytics session is closed before the application goes.
    _exitTimer.stop();
    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported())
        analytics.endSession();
    platform::Services::exiter().exitApplication();
}

// ---------------------------------------------------------------------------------------------------
// Commands

void kaveltoRummy::onGameData(const protocol::GameEvent& event) {
    // Every node given to listenTo reports here; only events of this type are taken as commands.
    if (event.type() != protocol::GameEvent::Game_Data)
        return;
    runCommand(event.text());
}

void kaveltoRummy::runCommand(const QString& command) {
    execute(ShellCommand(command));
}

void kaveltoRummy::execute(const ShellCommand& command) {
    using Run = void (*)(kaveltoRummy&, const ShellCommand&);
    // The lambdas capture nothing, so methods with and without arguments fit one function pointer
    // type. Names must match exactly, and a name without a row is ignored silently. A new command
    // needs its row here.
    static const struct {
        QLatin1String name;
        Run run;
    } COMMANDS[] = {
        {QLatin1String("openWindow"), [](kaveltoRummy& s, const ShellCommand& c) { s.openWindow(c); }},
        {QLatin1String("closeWindow"), [](kaveltoRummy& s, const ShellCommand& c) { s.closeWindow(c); }},
        {QLatin1String("openLobby"), [](kaveltoRummy& s, const ShellCommand& c) { s.openLobby(c); }},
        {QLatin1String("openGame"), [](kaveltoRummy& s, const ShellCommand& c) { s.openGame(c); }},
        {QLatin1String("closeGameWindow"),
         [](kaveltoRummy& s, const ShellCommand& c) { s.closeGameWindow(c); }},
        {QLatin1String("hideWantToLeaveGame"),
         [](kaveltoRummy& s, const ShellCommand&) { s.hideWantToLeaveGame(); }},
        {QLatin1String("openPaymentWindow"),
         [](kaveltoRummy& s, const ShellCommand&) { s.openPaymentWindow(); }},
        {QLatin1String("closePaymentWindow"),
         [](kaveltoRummy& s, const ShellCommand&) { s.closePaymentWindow(); }},
        {QLatin1String("toggleTabWindow"),
         [](kaveltoRummy& s, const ShellCommand& c) { s.toggleTabWindow(c); }},
        {QLatin1String("hideFrontpage"), [](kaveltoRummy& s, const ShellCommand&) { s.hideFrontpage(); }},
        {QLatin1String("checkConnection"), [](kaveltoRummy& s, const ShellCommand&) { s.checkConnection(); }},
        {QLatin1String("logout"), [](kaveltoRummy& s, const ShellCommand&) { s.logout(); }},
        {QLatin1String("updateUserData"), [](kaveltoRummy& s, const ShellCommand&) { s.updateUserData(); }},
        {QLatin1String("userDataChanged"),
         [](kaveltoRummy& s, const ShellCommand& c) { s.userDataChanged(c); }},
        {QLatin1String("newLang"), [](kaveltoRummy& s, const ShellCommand&) { s.newLang(); }},
        {QLatin1String("guestToFacebook"), [](kaveltoRummy& s, const ShellCommand&) { s.guestToFacebook(); }},
        {QLatin1String("goPlay"), [](kaveltoRummy& s, const ShellCommand&) { s.goPlay(); }},
    };

    const QString name = command.name();
    // openWindow alone passes early, because initialise uses it to bring back the stored user.
    // Other commands could reach nodes that are not made yet.
    if (!_initialised && name != QLatin1String("openWindow"))
        return;
    for (const auto& row : COMMANDS) {
        if (name == row.name) {
            row.run(*this, command);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The screens

const std::array<kaveltoRummy::ScreenSlot, kaveltoRummy::SCREEN_COUNT>& kaveltoRummy::screenSlots() {
    using C = const ShellCommand&;
    using F = ScreenFactory&;
    // The rows must stand in the order of the Screen values, since a row is found by index, as in
    // createScreen. Each holds the identifier, the y position, the creator, the opener and whether
    // closeWindow may close the screen; the log-in screen and the room list may not be closed that
    // way.
    static const std::array<ScreenSlot, SCREEN_COUNT> SLOTS{{
        {Screen::Login, TabWindow::LOGIN_WINDOW, SCREEN_Y,
         [](F f, C) -> platform::DisplayNode* { return f.createLoginWindow(); }, &kaveltoRummy::openLogin,
         false},
        {Screen::RoomList, TabWindow::ROOM_LIST_WINDOW, SCREEN_Y,
         [](F f, C) -> platform::DisplayNode* { return f.createRoomWindow(); }, &kaveltoRummy::openRoomList,
         false},
        {Screen::Lobby, TabWindow::ROOM_WINDOW, SCREEN_Y,
         [](F f, C c) -> platform::DisplayNode* {
             // openLobby carries no screen identifier, so its arguments begin at word 1, as do
             // those of openGame. Screens opened through openWindow have the identifier there and
             // read their arguments from word 2 on.
             return f.createLobbyWindow(c.word(1), c.word(2), c.word(3));
         },
         &kaveltoRummy::openLobbyTab, true},
        {Screen::Settings, TabWindow::SETTINGS_WINDOW, SCREEN_Y,
         [](F f, C) -> platform::DisplayNode* { return f.createSettingsWindow(); },
         &kaveltoRummy::openTabScreen, true},
        {Screen::Help, TabWindow::HELP_WINDOW, SCREEN_Y,
         [](F f, C) -> platform::DisplayNode* { return f.createHelpWindow(); }, &kaveltoRummy::openTabScreen,
         true},
        {Screen::Game, TabWindow::GAME_WINDOW, TABLE_Y,
         [](F f, C c) -> platform::DisplayNode* { return f.createGameWindow(c.word(1), c.word(2)); },
         &kaveltoRummy::openGameTab, true},
        {Screen::Registration, TabWindow::REGISTRATION_WINDOW, SCREEN_Y,
         [](F f, C c) -> platform::DisplayNode* { return f.createRegisterWindow(c.word(2), c.word(3)); },
         &kaveltoRummy::openRegistration, true},
        {Screen::OtherGames, TabWindow::OTHERGAMES_WINDOW, SCREEN_Y,
         [](F f, C) -> platform::DisplayNode* { return f.createOtherGamesWindow(); },
         &kaveltoRummy::openTabScreen, true},
        {Screen::SlotMachine, TabWindow::SLOT_MACHINE_WINDOW, SCREEN_Y,
         [](F f, C c) -> platform::DisplayNode* { return f.createSlotMachineWindow(c.word(2)); },
         &kaveltoRummy::openSlotMachine, true},
        {Screen::GuestToFacebook, TabWindow::GUEST_TO_FACEBOOK_WINDOW, SCREEN_Y,
         [](F f, C) -> platform::DisplayNode* { return f.createGuestToFacebookWindow(); },
         &kaveltoRummy::openGuestToFacebook, true},
    }};
    return SLOTS;
}

// The returned pointer stays valid for the whole run because the table is static. It is null for
// an identifier without a row, which callers must expect.
const kaveltoRummy::ScreenSlot* kaveltoRummy::slotOf(const QString& identifier) {
    for (const ScreenSlot& slot : screenSlots())
        if (slot.identifier == identifier)
            return &slot;
    return nullptr;
}

// Does not look at what the slot held: a caller must first make sure that it is empty or clean up
// the old screen, which would otherwise stay in the container with nothing pointing to it.
platform::DisplayNode* kaveltoRummy::createScreen(Screen s, const ShellCommand& command) {
    const ScreenSlot& slot = screenSlots()[size_t(s)];
    platform::DisplayNode* node = slot.create(*_factory, command);
    // Stored before the screen is added, so that the accessors already find it if it sends a
    // command while it starts.
    _screens[size_t(s)] = node;
    addScreen(node, slot.y);
    return node;
}

void kaveltoRummy::openWindow(const ShellCommand& command) {
    platform::DisplayNode* current = getCurrentActiveWindow();
    const QString id = command.word(1);

    // A current table is not left without asking. The box keeps the identifier and gives it back
    // in closeGameWindow. This returns before removeTabMenu, so a menu that was open stays open
    // behind the box.
    if (gameWindow() && current == gameWindow()) {
        showLeaveTableBox(id);
        return;
    }

    if (const ScreenSlot* slot = slotOf(id)) {
        // False, as when the screen is already current, leaves the menu as it is. An unknown
        // identifier skips this and only puts the menu away.
        if (!(this->*slot->open)(slot->screen, command, current))
            return;
    }
    removeTabMenu();
}

bool kaveltoRummy::openTabScreen(Screen s, const ShellCommand& command, platform::DisplayNode* current) {
    platform::DisplayNode* node = screen(s);
    if (node && current == node)
        return false;
    // The first visit makes the screen; later visits bring back the same node, which keeps its
    // state until it is closed.
    if (!node)
        node = createScreen(s, command);
    switchScreens(current, node);
    logEvent(util::Util::FLURRY_EVENT_OTHER);
    return true;
}

bool kaveltoRummy::openSlotMachine(Screen s, const ShellCommand& command, platform::DisplayNode* current) {
    platform::DisplayNode* node = screen(s);
    if (node && current == node)
        return false;
    if (!node) {
        node = createScreen(s, command);
        // Under the splash while it is shown, just above the header.
        if (isSplashShown())
            _container->addChildAt(node, 1);
    }
    switchScreens(current, node);
    // switchScreens hides the advertisement only when the room list is the screen being left; here
    // it is hidden whichever screen was current.
    if (roomWindow())
        roomWindow()->setAdVisibility(false);
    return true;
}

// Needs no test for a missing screen: the log-in screen is made in initialise, and cleanUpWindow
// refuses to delete it.
bool kaveltoRummy::openLogin(Screen, const ShellCommand&, platform::DisplayNode* current) {
    if (current == loginWindow())
        return false;
    switchScreens(current, loginWindow());
    logEvent(util::Util::FLURRY_EVENT_LOGIN);
    return true;
}

bool kaveltoRummy::openRoomList(Screen s, const ShellCommand& command, platform::DisplayNode* current) {
    if (roomWindow() && current == roomWindow())
        return false;
    // There are three cases. Without a room list, the user is taken from the command and the
    // screen is made. With one, a command of four words or more is a new sign-in: the user is
    // replaced and the rooms are loaded again. A shorter one, such as "openWindow roomListWindow",
    // only brings the screen back and keeps the user.
    if (!roomWindow()) {
        // The room list's creator is given no arguments, so the user must be in place before it
        // runs.
        cid = command.word(2);
        userName = command.word(3);
        createScreen(s, command);
        storeSignedInUser();
    } else if (command.count() > 3) {
        cid = command.word(2);
        userName = command.word(3);
        roomWindow()->loadRooms();
        storeSignedInUser();
    }
    _tabWindow->addTab(TabWindow::SETTINGS_WINDOW);
    _tabWindow->addTab(TabWindow::ROOM_LIST_WINDOW);
    switchScreens(current, roomWindow());
    logEvent(util::Util::FLURRY_EVENT_ROOMLIST);
    return true;
}

bool kaveltoRummy::openLobbyTab(Screen, const ShellCommand&, platform::DisplayNode* current) {
    if (current == lobbyWindow())
        return false;
    // No lobby: nothing to bring in, and the current screen stays.
    if (lobbyWindow()) {
        switchScreens(current, lobbyWindow());
        logEvent(util::Util::FLURRY_EVENT_LOBBY);
    }
    return true;
}

bool kaveltoRummy::openGameTab(Screen, const ShellCommand&, platform::DisplayNode* current) {
    // The table cannot be current here, because openWindow has already dealt with that case.
    if (gameWindow()) {
        switchScreens(current, gameWindow());
        logEvent(util::Util::FLURRY_EVENT_GAME);
    }
    return true;
}

bool kaveltoRummy::openRegistration(Screen s, const ShellCommand& command, platform::DisplayNode* current) {
    if (registerWindow() && current == registerWindow())
        return false;
    // Words after the identifier ask for a new screen: an old one is closed and another is made
    // from words 2 and 3. Without them an existing screen is brought back, and with none there the
    // current screen stays.
    if (command.count() > 2) {
        if (registerWindow())
            cleanUpWindow(registerWindow());
        createScreen(s, command);
    }
    if (registerWindow()) {
        switchScreens(current, registerWindow());
        logEvent(util::Util::FLURRY_EVENT_OTHER);
    }
    return true;
}

bool kaveltoRummy::openGuestToFacebook(Screen s, const ShellCommand& command,
                                       platform::DisplayNode* current) {
    if (guestToFacebookWindow() && current == guestToFacebookWindow())
        return false;
    // This screen is not reused; each opening makes a new one. The old one cannot be current at
    // this point, so current does not point to the screen being closed.
    if (guestToFacebookWindow())
        cleanUpWindow(guestToFacebookWindow());
    switchScreens(current, createScreen(s, command));
    logEvent(util::Util::FLURRY_EVENT_OTHER);
    return true;
}

void kaveltoRummy::closeWindow(const ShellCommand& command) {
    const QString id = command.word(1);
    const ScreenSlot* slot = slotOf(id);
    // Null for an unknown identifier, for a row that may not be closed and for a screen that was
    // never opened.
    platform::DisplayNode* closing = slot && slot->closable ? screen(slot->screen) : nullptr;

    // A screen that does not exist has nothing to close.
    if (closing) {
        // The identifier keeps the closing screen from being chosen as its own successor. Closing
        // the lobby while no table exists leads to the room list; closing help while a lobby
        // exists, but no table, leads to the lobby.
        switchScreensAndDelete(closing, getMostImportantTab(id));
        if (id == TabWindow::ROOM_WINDOW)
            _tabWindow->removeTab(TabWindow::ROOM_WINDOW);
    }
    removeTabMenu();
}

void kaveltoRummy::openLobby(const ShellCommand& command) {
    platform::DisplayNode* current = getCurrentActiveWindow();
    if (lobbyWindow()) {
        // The current screen is about to be deleted, and null tells switchScreens that there is
        // nothing to park.
        if (current == lobbyWindow())
            current = nullptr;
        // The old lobby's connection closes before the new lobby connects.
        cleanUpWindow(lobbyWindow());
    }
    switchScreens(current, createScreen(Screen::Lobby, command));
    _tabWindow->addTab(TabWindow::ROOM_WINDOW);
    removeTabMenu();
    logEvent(util::Util::FLURRY_EVENT_LOBBY);
}

void kaveltoRummy::openGame(const ShellCommand& command) {
    platform::DisplayNode* current = getCurrentActiveWindow();
    // As in openLobby, the old table is closed before the new one is made, so the Game slot is
    // empty when createScreen fills it.
    if (gameWindow()) {
        if (current == gameWindow())
            current = nullptr;
        cleanUpWindow(gameWindow());
    }
    switchScreens(current, createScreen(Screen::Game, command));
    removeTabMenu();
    logEvent(util::Util::FLURRY_EVENT_GAME);
}

void kaveltoRummy::closeGameWindow(const ShellCommand& command) {
    // The box goes first, whether or not a table still exists.
    hideWantToLeaveGame();
    if (!gameWindow())
        return;
    const QString id = command.word(1);
    platform::DisplayNode* target = nullptr;
    if (id == TabWindow::OTHERGAMES_WINDOW || id == TabWindow::HELP_WINDOW ||
        id == TabWindow::SETTINGS_WINDOW) {
        const Screen s = slotOf(id)->screen;
        // These three can be made on the way out because their creators read no words of the
        // command. The lobby and the room list are used only if they already exist, and any other
        // identifier leaves the target null.
        target = screen(s) ? screen(s) : createScreen(s, command);
    } else if (id == TabWindow::ROOM_WINDOW) {
        target = lobbyWindow();
    } else if (id == TabWindow::ROOM_LIST_WINDOW) {
        target = roomWindow();
    }
    // Without the screen asked for, the table stays current rather than leaving the display empty.
    if (target)
        switchScreensAndDelete(gameWindow(), target);
}

void kaveltoRummy::hideWantToLeaveGame() {
    if (_wantToLeaveGame) {
        platform::DisplayNode* box = _wantToLeaveGame;
        // Cleared before the node is dropped, so the member never points to a box that is being
        // taken down.
        _wantToLeaveGame = nullptr;
        dropNode(box);
    }
    // openWindow leaves an open menu in place when it puts up the box, and this puts it away. It
    // is a toggle, so a menu that is not shown appears instead.
    execute(ShellCommand(QStringList{QStringLiteral("toggleTabWindow")}));
}

void kaveltoRummy::showLeaveTableBox(const QString& identifier) {
    // One box at a time: a second request while it is shown is not stacked on it.
    if (_wantToLeaveGame)
        return;
    _wantToLeaveGame = _factory->createWantToLeaveGame(identifier);
    listenTo(_wantToLeaveGame);
    _wantToLeaveGame->setPos(0, 0);
    _container->addChild(_wantToLeaveGame);
}

void kaveltoRummy::openPaymentWindow() {
    // A payment window that exists is only made visible again. It has no slot in _screens, so the
    // screen beneath it stays at x 0 and still counts as current.
    if (_paymentWindow) {
        _paymentWindow->setVisible(true);
    } else {
        _paymentWindow = _factory->createPaymentWindow();
        listenTo(_paymentWindow);
        _paymentWindow->setPos(0, SCREEN_Y);
        _container->addChild(_paymentWindow);
    }
    // The header's button stays off until closePaymentWindow turns it on again.
    _header->setButtonEnalbed(false);
    logEvent(util::Util::FLURRY_EVENT_PAYMENT);
}

void kaveltoRummy::closePaymentWindow() {
    _header->setButtonEnalbed(true);
    if (_paymentWindow) {
        platform::DisplayNode* payment = _paymentWindow;
        _paymentWindow = nullptr;
        dropNode(payment);
    }
    if (roomWindow()) {
        // Makes up for onActivate, which leaves the room list alone while a payment is open.
        roomWindow()->activeChanged();
        if (getCurrentActiveWindow() == roomWindow())
            roomWindow()->setAdVisibility(true);
    }
}

void kaveltoRummy::toggleTabWindow(const ShellCommand& command) {
    // Being in the container is what counts as open; no separate flag is kept. Since the menu is
    // added anew each time, it comes above the screens.
    if (_container->contains(_tabWindow)) {
        _container->removeChild(_tabWindow);
        return;
    }
    _container->addChild(_tabWindow);
    _tabWindow->animate();
    if (command.count() > 1)
        _tabWindow->showLines();
}

// Does nothing when the menu is not shown, so callers need not ask first.
void kaveltoRummy::removeTabMenu() {
    if (_tabWindow && _container->contains(_tabWindow))
        _container->removeChild(_tabWindow);
}

void kaveltoRummy::hideFrontpage() {
    removeSplash();
    if (roomWindow())
        roomWindow()->activeChanged();
    // A slot machine that exists, current or parked, keeps the advertisement hidden. Otherwise it
    // is shown only when the room list is current.
    if (slotMachineWindow()) {
        if (roomWindow())
            roomWindow()->setAdVisibility(false);
    } else if (roomWindow() && getCurrentActiveWindow() == roomWindow()) {
        roomWindow()->setAdVisibility(true);
    }
}

void kaveltoRummy::addSplash() {
    // Removing the old splash first also brings the nodes beneath it back to opacity 1, which the
    // test further down looks for.
    if (_frontpageWindow)
        removeSplash();
    _frontpageWindow = _factory->createFrontpageWindow();
    listenTo(_frontpageWindow);
    _frontpageWindow->setPos(0, 0);
    _container->addChild(_frontpageWindow);
    // The splash's picture is opaque and covers the whole logical screen: the header and the screens
    // beneath it are not drawn (nor their pictures worked out) until it goes.
    std::vector<platform::DisplayNode*> beneath{_header};
    beneath.insert(beneath.end(), _screens.begin(), _screens.end());
    for (platform::DisplayNode* node : beneath) {
        // Only nodes at full opacity are taken, because removeSplash sets exactly 1. A node hidden
        // in some other way keeps its own opacity.
        if (node && _container->contains(node) && node->opacity() == 1) {
            node->setOpacity(0);
            _underSplash.emplace_back(node);
        }
    }
}

void kaveltoRummy::removeSplash() {
    if (!_frontpageWindow)
        return;
    platform::DisplayNode* splash = _frontpageWindow;
    // From here on isSplashShown answers false.
    _frontpageWindow = nullptr;
    stopListening(splash);
    _container->removeChild(splash);
    // The splash may itself have sent the command being handled, so its deletion waits for the
    // event loop.
    splash->deleteLater();
    // The list is emptied as it is taken. Its guarded pointers read null for screens deleted while
    // the splash was up, and those are passed over.
    for (const QPointer<platform::DisplayNode>& node : std::exchange(_underSplash, {}))
        if (node)
            node->setOpacity(1);
}

bool kaveltoRummy::isSplashShown() const {
    return _frontpageWindow && _container->contains(_frontpageWindow);
}

void kaveltoRummy::checkConnection() {
    platform::HttpClient::instance().get(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/check-connection")), {}, this,
        [this](const QString&) {
            // The answer's text is not looked at: any answer shows that the server was reached. A
            // failed request brings the connection box up.
            if (roomWindow()) {
                roomWindow()->loadRooms();
                roomWindow()->checkIfFeedLoaded();
            }
        },
        [this] { showConnectionBox(); });
}

void kaveltoRummy::logout() {
    // The log-in screen ends current whichever screen was, so no surviving screen stays in view.
    platform::DisplayNode* current = getCurrentActiveWindow();
    // The log-in screen comes in before the others are deleted, so a current screen remains
    // throughout.
    if (current != loginWindow())
        switchScreens(current, loginWindow());
    if (settingsWindow())
        cleanUpWindow(settingsWindow());

    // The tabs for help and other games stay, as they are there without a user too.
    _tabWindow->removeTab(TabWindow::SETTINGS_WINDOW);
    _tabWindow->removeTab(TabWindow::ROOM_LIST_WINDOW);
    _tabWindow->removeTab(TabWindow::ROOM_WINDOW);

    // The accessors return different types, and the list needs a single one, hence the casts. The
    // settings screen is already gone, and screens not named here are kept.
    for (platform::DisplayNode* screen : {static_cast<platform::DisplayNode*>(roomWindow()),
                                          static_cast<platform::DisplayNode*>(helpWindow()),
                                          static_cast<platform::DisplayNode*>(lobbyWindow()),
                                          static_cast<platform::DisplayNode*>(gameWindow()),
                                          static_cast<platform::DisplayNode*>(otherGamesWindow())})
        if (screen)
            cleanUpWindow(screen);

    cid.clear();
    userName.clear();
    _header->setUserData({}, {}, {}, {}, {});

    // With empty values stored, the next start fails the test in initialise and stays on the
    // log-in screen.
    _storage->setValue(KEY_CID, QString());
    _storage->setValue(KEY_USER_NAME, QString());
    _storage->setValue(KEY_FB_USER, QString());

    // Valid means only that something was set: initialise puts a text there, and even an empty
    // text makes a valid variant. Once cleared, a second log-out does not sign out of the social
    // service again.
    if (facebook_user.isValid()) {
        facebook_user = QVariant();
        platform::Services::socialSignIn().logOut();
    }
}

void kaveltoRummy::updateUserData() {
    if (roomWindow())
        roomWindow()->loadRooms();
}

void kaveltoRummy::userDataChanged(const ShellCommand& command) {
    _header->setUserData(command.word(1), command.word(2), command.word(3), command.word(4), command.word(5));
}

// Tells the screens that exist to renew their texts. The language has already been changed when
// this runs; it is stored at the end for the next start.
void kaveltoRummy::newLang() {
    if (roomWindow())
        roomWindow()->updateLang();
    _header->updateLang();
    if (helpWindow())
        helpWindow()->updateLang();
    if (settingsWindow())
        settingsWindow()->updateLang();
    _tabWindow->updateLang();
    if (lobbyWindow())
        lobbyWindow()->updateLang();
    if (gameWindow())
        gameWindow()->updateLang();
    if (registerWindow())
        registerWindow()->updateLang();
    if (otherGamesWindow())
        otherGamesWindow()->updateLang();
    if (slotMachineWindow())
        slotMachineWindow()->updateLang();
    _storage->setValue(KEY_LANGUAGE, util::Lang::_current_lang);
}

void kaveltoRummy::guestToFacebook() {
    execute(ShellCommand(QStringList{QStringLiteral("openWindow"), TabWindow::SETTINGS_WINDOW}));
    // The settings screen may be missing here, because openWindow puts up the leave-table box
    // instead when a table is current.
    if (settingsWindow())
        settingsWindow()->guestToFacebook();
}

void kaveltoRummy::goPlay() {
    if (!roomWindow())
        return;
    // The room list's handler takes a mouse event, so a release is made up for it. It lives on the
    // stack, so the handler must not keep the pointer.
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseRelease);
    roomWindow()->onPlayButtonClick(&click);
}

// ---------------------------------------------------------------------------------------------------
// Screen model

platform::DisplayNode* kaveltoRummy::getCurrentActiveWindow() const {
    // The test for exactly 0 works because switchScreens sets x to 0 or PARKED_X and nothing in
    // between. Anything that moves a screen sideways would change which one counts as current.
    // Empty slots are passed over.
    for (const auto& node : _screens)
        if (node && node->x() == 0)
            return node;
    return nullptr;
}

// Chooses what to show after a screen closes: the table, then the lobby, then the room list, then
// the log-in screen. Only the table and the lobby are compared with the identifier, since
// closeWindow cannot close the other two.
platform::DisplayNode* kaveltoRummy::getMostImportantTab(const QString& closingIdentifier) const {
    if (gameWindow() && closingIdentifier != TabWindow::GAME_WINDOW)
        return gameWindow();
    if (lobbyWindow() && closingIdentifier != TabWindow::ROOM_WINDOW)
        return lobbyWindow();
    if (roomWindow())
        return roomWindow();
    return loginWindow();
}

void kaveltoRummy::listenTo(platform::DisplayNode* node) {
    listen(node, [this](const protocol::GameEvent& event) { onGameData(event); });
}

void kaveltoRummy::addScreen(platform::DisplayNode* screen, qreal y) {
    // Listening starts before the screen is added, so a command sent as it starts is heard. It is
    // parked first, so it does not count as current until switchScreens brings it in.
    listenTo(screen);
    screen->setPos(PARKED_X, y);
    _container->addChild(screen);
}

// Moves screens and deletes none. Either side may be null: without a source nothing is parked, and
// without a target the source is still parked. The advertisement follows the room list in and out.
void kaveltoRummy::switchScreens(platform::DisplayNode* from, platform::DisplayNode* to) {
    if (from && from != to) {
        from->setX(PARKED_X);
        if (from == roomWindow())
            roomWindow()->setAdVisibility(false);
    }
    if (!to)
        return;
    to->setX(0);
    // Under a splash the advertisement stays off; hideFrontpage turns it on afterwards.
    if (to == roomWindow())
        roomWindow()->setAdVisibility(!isSplashShown());
}

void kaveltoRummy::switchScreensAndDelete(platform::DisplayNode* from, platform::DisplayNode* to) {
    // A screen closed while another is current leaves the current one in place.
    if (from && from->x() == 0)
        switchScreens(from, to);
    // Deleted only after the switch, so the successor is already in place.
    if (from)
        cleanUpWindow(from);
}

void kaveltoRummy::cleanUpWindow(platform::DisplayNode* screen) {
    // The log-in screen is never deleted; the other code relies on it being there.
    if (!screen || screen == loginWindow())
        return;
    // Worked out before forget empties the slot, since lobbyWindow() and gameWindow() would no
    // longer return this screen afterwards.
    LobbyScreen* lobby = screen == lobbyWindow() ? lobbyWindow() : nullptr;
    GameScreen* game = screen == gameWindow() ? gameWindow() : nullptr;
    // Unheard and forgotten before it is told to close: a report it sends while its connection closes
    // (a closed connection is reported at once) must not start a second close of the same screen.
    stopListening(screen);
    forget(screen);
    _container->removeChild(screen);
    if (lobby) {
        lobby->closeConnections();
    } else if (game) {
        game->closeConnections();
        // A leave-table box still asking about this table has nothing left to ask about.
        if (_wantToLeaveGame)
            dropNode(std::exchange(_wantToLeaveGame, nullptr));
    }
    screen->cleanUp();
    // The command that closes a screen may come from that same screen, whose code is then still
    // running, so it is deleted later from the event loop.
    screen->deleteLater();
}

void kaveltoRummy::forget(platform::DisplayNode* screen) {
    for (auto& node : _screens) {
        if (node == screen) {
            node = nullptr;
            return;
        }
    }
}

// Takes down nodes that have no slot in _screens, such as the payment window and the leave-table
// box. The caller must clear its own pointer, since nothing here does.
void kaveltoRummy::dropNode(platform::DisplayNode* node) {
    stopListening(node);
    node->cleanUp();
    _container->removeChild(node);
    node->deleteLater();
}

// Call this after cid and userName are set: it stores them as they are now, and initialise reads
// them back at the next start.
void kaveltoRummy::storeSignedInUser() {
    _storage->setValue(KEY_CID, cid);
    _storage->setValue(KEY_USER_NAME, userName);
    _storage->setValue(KEY_FB_USER, facebookUserText(facebook_user));
    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported())
        analytics.setUserId(userName);
}

void kaveltoRummy::logEvent(const QString& name) {
    // Without analytics support the event is dropped silently, so callers need no test of their
    // own.
    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported())
        analytics.logEvent(name);
}

} // namespace app
