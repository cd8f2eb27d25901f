#include "app/kaveltoRummy.h"

#include "app/HeaderWindow.h"
#include "app/ScreenFactory.h"
#include "app/TabWindow.h"
#include "app/VersionCheck.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/ClippedLayer.h"
#include "platform/HttpClient.h"
#include "platform/LocalStorage.h"
#include "platform/Services.h"
#include "platform/Stage.h"
#include "protocol/Words.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace app {

namespace {

const QString KEY_LANGUAGE = QStringLiteral("language");
const QString KEY_CID = QStringLiteral("cid");
const QString KEY_USER_NAME = QStringLiteral("user_name");
const QString KEY_FB_USER = QStringLiteral("fb_user");

// The social record as it is stored: a text ("" for none).
QString facebookUserText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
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

kaveltoRummy::kaveltoRummy(std::unique_ptr<ScreenFactory> factory)
    : _factory(factory ? std::move(factory) : std::make_unique<ScreenFactory>()) {
    // The device stays awake for the whole run.
    platform::Services::keepAwake().setKeepAwake(true);
    _initialised = false;

    _storage = std::make_unique<platform::LocalStorage>(STORAGE_NAME);
    const QString language = _storage->text(KEY_LANGUAGE);
    if (!language.isEmpty()) {
        util::Lang::populateLang(language);
    } else {
        util::Lang::populateLang(util::Lang::EN_LANG);
        _storage->setValue(KEY_LANGUAGE, util::Lang::EN_LANG);
    }

    util::Fonts::registerAll();

    _exitTimer.setInterval(EXIT_TIMER_MS);
    _exitTimer.setSingleShot(false);
    connect(&_exitTimer, &QTimer::timeout, this, &kaveltoRummy::exitApplication);

    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported()) {
        analytics.setAppVersion(QStringLiteral("android Rummy ") + CURRENT_VERSION());
        analytics.startSession(platform::BuildSettings::current().analyticsKey);
    }
}

kaveltoRummy::~kaveltoRummy() {
    // The tab menu is ours while it is not shown.
    if (_tabWindow && !_tabWindow->parentItem())
        delete _tabWindow.data();
}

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
    _fit = FitRule::fit(stageSize);
    if (!_initialised)
        initialise();
    _container->setScale(_fit.scale);
    _container->setPos(_fit.offset);
    _background->setRect(0, 0, stageSize.width(), stageSize.height());
    // Kept at the centre of the device when a desktop window is resized.
    if (loadAnimation)
        loadAnimation->setPos(_fit.centred(BUSY_SIDE));
}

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

    _loginWindow = _factory->createLoginWindow();
    listenTo(_loginWindow);
    _loginWindow->setPos(0, SCREEN_Y);
    _container->addChild(_loginWindow);

    _checkConnectionWindow = _factory->createCheckConnectionWindow();
    _checkConnectionWindow->setVisible(false);
    listenTo(_checkConnectionWindow);
    _container->addChild(_checkConnectionWindow);

    _tabWindow = _factory->createTabWindow();
    listenTo(_tabWindow);
    _tabWindow->setPos(649, SCREEN_Y);
    _tabWindow->addTab(TabWindow::HELP_WINDOW);
    _tabWindow->addTab(TabWindow::OTHERGAMES_WINDOW);

    cid = _storage->text(KEY_CID);
    userName = _storage->text(KEY_USER_NAME);
    facebook_user = _storage->text(KEY_FB_USER);

    platform::DeviceIdService& deviceId = platform::Services::deviceId();
    if (deviceId.isSupported())
        deviceId.requestId(platform::BuildSettings::current().deviceIdSalt, this,
                           [](const QString& id) { DEVICE_ID = id; });

    if (!cid.isEmpty() && !userName.isEmpty()) {
        execute(ShellCommand(
            QStringList{QStringLiteral("openWindow"), TabWindow::ROOM_LIST_WINDOW, cid, userName}));
        if (_roomWindow)
            _roomWindow->setAdVisibility(false);
    }

    addSplash();

    addChildAt(_container, childIndex(busy));

    startVersionCheck();
    _initialised = true;
}

void kaveltoRummy::startVersionCheck() {
    const platform::BuildSettings& settings = platform::BuildSettings::current();
    platform::HttpClient::instance().post(
        settings.webAddress(QStringLiteral("/mobile/check-current-version")),
        {{QStringLiteral("appType"), QStringLiteral("0")}, {QStringLiteral("gameId"), QStringLiteral("15")}},
        this,
        [this](const QString& answer) {
            if (!VersionCheck::isNewer(answer, CURRENT_VERSION()) || _currentVersionWindow)
                return;
            _currentVersionWindow = _factory->createCurrentVersionWindow();
            listenTo(_currentVersionWindow);
            _container->addChild(_currentVersionWindow);
        },
        [this] { showConnectionBox(); });
}

void kaveltoRummy::showConnectionBox() {
    if (!_checkConnectionWindow)
        return;
    _container->addChild(_checkConnectionWindow);
    _checkConnectionWindow->setVisible(true);
}

// ---------------------------------------------------------------------------------------------------
// Life cycle and device keys

void kaveltoRummy::onDeactivate() {
    if (facebookLogin)
        return;
    active = false;
    if (!_paymentWindow)
        _exitTimer.start();
    if (_gameWindow)
        _gameWindow->activeChanged();
    if (_roomWindow) {
        _roomWindow->activeChanged();
        _roomWindow->setAdVisibility(false);
    }
    removeSplash();
}

void kaveltoRummy::onActivate() {
    if (facebookLogin)
        return;
    if (!active) {
        if (!_gameWindow && !_lobbyWindow && !_paymentWindow)
            addSplash();
        if (_roomWindow)
            _roomWindow->loadRooms();
    }
    active = true;
    _exitTimer.stop();
    if (_gameWindow)
        _gameWindow->activeChanged();
    if (_roomWindow && !_paymentWindow) {
        _roomWindow->activeChanged();
        if (isSplashShown())
            _roomWindow->setAdVisibility(false);
        else if (getCurrentActiveWindow() == _roomWindow)
            _roomWindow->setAdVisibility(true);
    }
}

void kaveltoRummy::onBackKey() {
    platform::DisplayNode* current = getCurrentActiveWindow();
    if (!current)
        return;
    if (current == _settingsWindow)
        execute(ShellCommand(QStringList{QStringLiteral("closeWindow"), TabWindow::SETTINGS_WINDOW}));
    else if (current == _helpWindow)
        execute(ShellCommand(QStringList{QStringLiteral("closeWindow"), TabWindow::HELP_WINDOW}));
    else if (current == _lobbyWindow)
        execute(ShellCommand(QStringList{QStringLiteral("closeWindow"), TabWindow::ROOM_WINDOW}));
    else if (current == _loginWindow || current == _roomWindow)
        exitApplication();
}

void kaveltoRummy::onMenuKey() {
    execute(ShellCommand(QStringList{QStringLiteral("toggleTabWindow")}));
}

void kaveltoRummy::exitApplication() {
    _exitTimer.stop();
    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported())
        analytics.endSession();
    platform::Services::exiter().exitApplication();
}

// ---------------------------------------------------------------------------------------------------
// Commands

void kaveltoRummy::onGameData(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data)
        return;
    runCommand(event.text());
}

void kaveltoRummy::runCommand(const QString& command) {
    execute(ShellCommand(command));
}

void kaveltoRummy::execute(const ShellCommand& command) {
    if (!_initialised && command.name() != QLatin1String("openWindow"))
        return;
    const QString name = command.name();
    if (name == QLatin1String("openWindow"))
        openWindow(command);
    else if (name == QLatin1String("closeWindow"))
        closeWindow(command);
    else if (name == QLatin1String("openLobby"))
        openLobby(command);
    else if (name == QLatin1String("openGame"))
        openGame(command);
    else if (name == QLatin1String("closeGameWindow"))
        closeGameWindow(command);
    else if (name == QLatin1String("hideWantToLeaveGame"))
        hideWantToLeaveGame();
    else if (name == QLatin1String("openPaymentWindow"))
        openPaymentWindow();
    else if (name == QLatin1String("closePaymentWindow"))
        closePaymentWindow();
    else if (name == QLatin1String("toggleTabWindow"))
        toggleTabWindow(command);
    else if (name == QLatin1String("hideFrontpage"))
        hideFrontpage();
    else if (name == QLatin1String("checkConnection"))
        checkConnection();
    else if (name == QLatin1String("logout"))
        logout();
    else if (name == QLatin1String("updateUserData"))
        updateUserData();
    else if (name == QLatin1String("userDataChanged"))
        userDataChanged(command);
    else if (name == QLatin1String("newLang"))
        newLang();
    else if (name == QLatin1String("guestToFacebook"))
        guestToFacebook();
    else if (name == QLatin1String("goPlay"))
        goPlay();
}

void kaveltoRummy::openWindow(const ShellCommand& command) {
    platform::DisplayNode* current = getCurrentActiveWindow();
    const QString id = command.word(1);

    if (_gameWindow && current == _gameWindow) {
        showLeaveTableBox(id);
        return;
    }

    if (id == TabWindow::SLOT_MACHINE_WINDOW) {
        if (_slotMachineWindow && current == _slotMachineWindow)
            return;
        if (!_slotMachineWindow) {
            _slotMachineWindow = _factory->createSlotMachineWindow(command.word(2));
            createScreen(_slotMachineWindow, SCREEN_Y);
            // Under the splash while it is shown, just above the header.
            if (isSplashShown())
                _container->addChildAt(_slotMachineWindow, 1);
        }
        switchScreens(current, _slotMachineWindow);
        if (_roomWindow)
            _roomWindow->setAdVisibility(false);
    } else if (id == TabWindow::OTHERGAMES_WINDOW || id == TabWindow::HELP_WINDOW ||
               id == TabWindow::SETTINGS_WINDOW) {
        platform::DisplayNode* screen =
            id == TabWindow::OTHERGAMES_WINDOW ? static_cast<platform::DisplayNode*>(_otherGamesWindow)
            : id == TabWindow::HELP_WINDOW     ? static_cast<platform::DisplayNode*>(_helpWindow)
                                               : static_cast<platform::DisplayNode*>(_settingsWindow);
        if (screen && current == screen)
            return;
        if (!screen) {
            if (id == TabWindow::OTHERGAMES_WINDOW)
                screen = _otherGamesWindow = _factory->createOtherGamesWindow();
            else if (id == TabWindow::HELP_WINDOW)
                screen = _helpWindow = _factory->createHelpWindow();
            else
                screen = _settingsWindow = _factory->createSettingsWindow();
            createScreen(screen, SCREEN_Y);
        }
        switchScreens(current, screen);
        logEvent(util::Util::FLURRY_EVENT_OTHER);
    } else if (id == TabWindow::LOGIN_WINDOW) {
        if (current == _loginWindow)
            return;
        switchScreens(current, _loginWindow);
        logEvent(util::Util::FLURRY_EVENT_LOGIN);
    } else if (id == TabWindow::ROOM_LIST_WINDOW) {
        if (_roomWindow && current == _roomWindow)
            return;
        if (!_roomWindow) {
            cid = command.word(2);
            userName = command.word(3);
            _roomWindow = _factory->createRoomWindow();
            createScreen(_roomWindow, SCREEN_Y);
            storeSignedInUser();
        } else if (command.count() > 3) {
            cid = command.word(2);
            userName = command.word(3);
            _roomWindow->loadRooms();
            storeSignedInUser();
        }
        _tabWindow->addTab(TabWindow::SETTINGS_WINDOW);
        _tabWindow->addTab(TabWindow::ROOM_LIST_WINDOW);
        switchScreens(current, _roomWindow);
        logEvent(util::Util::FLURRY_EVENT_ROOMLIST);
    } else if (id == TabWindow::ROOM_WINDOW) {
        if (current == _lobbyWindow)
            return;
        // No lobby: nothing to bring in, and the current screen stays.
        if (_lobbyWindow) {
            switchScreens(current, _lobbyWindow);
            logEvent(util::Util::FLURRY_EVENT_LOBBY);
        }
    } else if (id == TabWindow::GAME_WINDOW) {
        if (_gameWindow) {
            switchScreens(current, _gameWindow);
            logEvent(util::Util::FLURRY_EVENT_GAME);
        }
    } else if (id == TabWindow::REGISTRATION_WINDOW) {
        if (_registerWindow && current == _registerWindow)
            return;
        if (command.count() > 2) {
            if (_registerWindow)
                cleanUpWindow(_registerWindow);
            _registerWindow = _factory->createRegisterWindow(command.word(2), command.word(3));
            createScreen(_registerWindow, SCREEN_Y);
        }
        if (_registerWindow) {
            switchScreens(current, _registerWindow);
            logEvent(util::Util::FLURRY_EVENT_OTHER);
        }
    } else if (id == TabWindow::GUEST_TO_FACEBOOK_WINDOW) {
        if (_guestToFacebookWindow && current == _guestToFacebookWindow)
            return;
        if (_guestToFacebookWindow)
            cleanUpWindow(_guestToFacebookWindow);
        _guestToFacebookWindow = _factory->createGuestToFacebookWindow();
        createScreen(_guestToFacebookWindow, SCREEN_Y);
        switchScreens(current, _guestToFacebookWindow);
        logEvent(util::Util::FLURRY_EVENT_OTHER);
    }
    removeTabMenu();
}

void kaveltoRummy::closeWindow(const ShellCommand& command) {
    const QString id = command.word(1);
    platform::DisplayNode* closing = nullptr;
    if (id == TabWindow::SLOT_MACHINE_WINDOW)
        closing = _slotMachineWindow;
    else if (id == TabWindow::OTHERGAMES_WINDOW)
        closing = _otherGamesWindow;
    else if (id == TabWindow::HELP_WINDOW)
        closing = _helpWindow;
    else if (id == TabWindow::SETTINGS_WINDOW)
        closing = _settingsWindow;
    else if (id == TabWindow::GAME_WINDOW)
        closing = _gameWindow;
    else if (id == TabWindow::REGISTRATION_WINDOW)
        closing = _registerWindow;
    else if (id == TabWindow::GUEST_TO_FACEBOOK_WINDOW)
        closing = _guestToFacebookWindow;
    else if (id == TabWindow::ROOM_WINDOW)
        closing = _lobbyWindow;

    // A screen that does not exist has nothing to close.
    if (closing) {
        switchScreensAndDelete(closing, getMostImportantTab(id));
        if (id == TabWindow::ROOM_WINDOW)
            _tabWindow->removeTab(TabWindow::ROOM_WINDOW);
    }
    removeTabMenu();
}

void kaveltoRummy::openLobby(const ShellCommand& command) {
    platform::DisplayNode* current = getCurrentActiveWindow();
    if (_lobbyWindow) {
        if (current == _lobbyWindow)
            current = nullptr;
        // The old lobby's connection closes before the new lobby connects.
        cleanUpWindow(_lobbyWindow);
    }
    _lobbyWindow = _factory->createLobbyWindow(command.word(1), command.word(2), command.word(3));
    createScreen(_lobbyWindow, SCREEN_Y);
    switchScreens(current, _lobbyWindow);
    _tabWindow->addTab(TabWindow::ROOM_WINDOW);
    removeTabMenu();
    logEvent(util::Util::FLURRY_EVENT_LOBBY);
}

void kaveltoRummy::openGame(const ShellCommand& command) {
    platform::DisplayNode* current = getCurrentActiveWindow();
    if (_gameWindow) {
        if (current == _gameWindow)
            current = nullptr;
        cleanUpWindow(_gameWindow);
    }
    _gameWindow = _factory->createGameWindow(command.word(1), command.word(2));
    createScreen(_gameWindow, TABLE_Y);
    switchScreens(current, _gameWindow);
    removeTabMenu();
    logEvent(util::Util::FLURRY_EVENT_GAME);
}

void kaveltoRummy::closeGameWindow(const ShellCommand& command) {
    hideWantToLeaveGame();
    if (!_gameWindow)
        return;
    const QString id = command.word(1);
    platform::DisplayNode* target = nullptr;
    if (id == TabWindow::OTHERGAMES_WINDOW || id == TabWindow::HELP_WINDOW ||
        id == TabWindow::SETTINGS_WINDOW) {
        if (id == TabWindow::OTHERGAMES_WINDOW) {
            if (!_otherGamesWindow) {
                _otherGamesWindow = _factory->createOtherGamesWindow();
                createScreen(_otherGamesWindow, SCREEN_Y);
            }
            target = _otherGamesWindow;
        } else if (id == TabWindow::HELP_WINDOW) {
            if (!_helpWindow) {
                _helpWindow = _factory->createHelpWindow();
                createScreen(_helpWindow, SCREEN_Y);
            }
            target = _helpWindow;
        } else {
            if (!_settingsWindow) {
                _settingsWindow = _factory->createSettingsWindow();
                createScreen(_settingsWindow, SCREEN_Y);
            }
            target = _settingsWindow;
        }
    } else if (id == TabWindow::ROOM_WINDOW) {
        target = _lobbyWindow;
    } else if (id == TabWindow::ROOM_LIST_WINDOW) {
        target = _roomWindow;
    }
    // Without the screen asked for, the table stays current rather than leaving the display empty.
    if (target)
        switchScreensAndDelete(_gameWindow, target);
}

void kaveltoRummy::hideWantToLeaveGame() {
    if (_wantToLeaveGame) {
        platform::DisplayNode* box = _wantToLeaveGame;
        _wantToLeaveGame = nullptr;
        dropNode(box);
    }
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
    if (_paymentWindow) {
        _paymentWindow->setVisible(true);
    } else {
        _paymentWindow = _factory->createPaymentWindow();
        listenTo(_paymentWindow);
        _paymentWindow->setPos(0, SCREEN_Y);
        _container->addChild(_paymentWindow);
    }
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
    if (_roomWindow) {
        _roomWindow->activeChanged();
        if (getCurrentActiveWindow() == _roomWindow)
            _roomWindow->setAdVisibility(true);
    }
}

void kaveltoRummy::toggleTabWindow(const ShellCommand& command) {
    if (_container->contains(_tabWindow)) {
        _container->removeChild(_tabWindow);
        return;
    }
    _container->addChild(_tabWindow);
    _tabWindow->animate();
    if (command.count() > 1)
        _tabWindow->showLines();
}

void kaveltoRummy::removeTabMenu() {
    if (_tabWindow && _container->contains(_tabWindow))
        _container->removeChild(_tabWindow);
}

void kaveltoRummy::hideFrontpage() {
    removeSplash();
    if (_roomWindow)
        _roomWindow->activeChanged();
    if (_slotMachineWindow) {
        if (_roomWindow)
            _roomWindow->setAdVisibility(false);
    } else if (_roomWindow && getCurrentActiveWindow() == _roomWindow) {
        _roomWindow->setAdVisibility(true);
    }
}

void kaveltoRummy::addSplash() {
    if (_frontpageWindow)
        removeSplash();
    _frontpageWindow = _factory->createFrontpageWindow();
    listenTo(_frontpageWindow);
    _frontpageWindow->setPos(0, 0);
    _container->addChild(_frontpageWindow);
}

void kaveltoRummy::removeSplash() {
    if (!_frontpageWindow)
        return;
    platform::DisplayNode* splash = _frontpageWindow;
    _frontpageWindow = nullptr;
    stopListening(splash);
    _container->removeChild(splash);
    splash->deleteLater();
}

bool kaveltoRummy::isSplashShown() const {
    return _frontpageWindow && _container->contains(_frontpageWindow);
}

void kaveltoRummy::checkConnection() {
    platform::HttpClient::instance().get(
        platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/check-connection")), {}, this,
        [this](const QString&) {
            if (_roomWindow) {
                _roomWindow->loadRooms();
                _roomWindow->checkIfFeedLoaded();
            }
        },
        [this] { showConnectionBox(); });
}

void kaveltoRummy::logout() {
    // The log-in screen ends current whichever screen was, so no surviving screen stays in view.
    platform::DisplayNode* current = getCurrentActiveWindow();
    if (current != _loginWindow)
        switchScreens(current, _loginWindow);
    if (_settingsWindow)
        cleanUpWindow(_settingsWindow);

    _tabWindow->removeTab(TabWindow::SETTINGS_WINDOW);
    _tabWindow->removeTab(TabWindow::ROOM_LIST_WINDOW);
    _tabWindow->removeTab(TabWindow::ROOM_WINDOW);

    for (platform::DisplayNode* screen :
         {static_cast<platform::DisplayNode*>(_roomWindow), static_cast<platform::DisplayNode*>(_helpWindow),
          static_cast<platform::DisplayNode*>(_lobbyWindow), static_cast<platform::DisplayNode*>(_gameWindow),
          static_cast<platform::DisplayNode*>(_otherGamesWindow)})
        if (screen)
            cleanUpWindow(screen);

    cid.clear();
    userName.clear();
    _header->setUserData({}, {}, {}, {}, {});

    _storage->setValue(KEY_CID, QString());
    _storage->setValue(KEY_USER_NAME, QString());
    _storage->setValue(KEY_FB_USER, QString());

    if (facebook_user.isValid()) {
        facebook_user = QVariant();
        platform::Services::socialSignIn().logOut();
    }
}

void kaveltoRummy::updateUserData() {
    if (_roomWindow)
        _roomWindow->loadRooms();
}

void kaveltoRummy::userDataChanged(const ShellCommand& command) {
    _header->setUserData(command.word(1), command.word(2), command.word(3), command.word(4), command.word(5));
}

void kaveltoRummy::newLang() {
    if (_roomWindow)
        _roomWindow->updateLang();
    _header->updateLang();
    if (_helpWindow)
        _helpWindow->updateLang();
    if (_settingsWindow)
        _settingsWindow->updateLang();
    _tabWindow->updateLang();
    if (_lobbyWindow)
        _lobbyWindow->updateLang();
    if (_gameWindow)
        _gameWindow->updateLang();
    if (_registerWindow)
        _registerWindow->updateLang();
    if (_otherGamesWindow)
        _otherGamesWindow->updateLang();
    if (_slotMachineWindow)
        _slotMachineWindow->updateLang();
    _storage->setValue(KEY_LANGUAGE, util::Lang::_current_lang);
}

void kaveltoRummy::guestToFacebook() {
    execute(ShellCommand(QStringList{QStringLiteral("openWindow"), TabWindow::SETTINGS_WINDOW}));
    if (_settingsWindow)
        _settingsWindow->guestToFacebook();
}

void kaveltoRummy::goPlay() {
    if (!_roomWindow)
        return;
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseRelease);
    _roomWindow->onPlayButtonClick(&click);
}

// ---------------------------------------------------------------------------------------------------
// Screen model

platform::DisplayNode* kaveltoRummy::getCurrentActiveWindow() const {
    const platform::DisplayNode* order[] = {
        _loginWindow, _roomWindow,     _lobbyWindow,      _settingsWindow,    _helpWindow,
        _gameWindow,  _registerWindow, _otherGamesWindow, _slotMachineWindow, _guestToFacebookWindow};
    for (const platform::DisplayNode* screen : order)
        if (screen && screen->x() == 0)
            return const_cast<platform::DisplayNode*>(screen);
    return nullptr;
}

platform::DisplayNode* kaveltoRummy::getMostImportantTab(const QString& closingIdentifier) const {
    if (_gameWindow && closingIdentifier != TabWindow::GAME_WINDOW)
        return _gameWindow;
    if (_lobbyWindow && closingIdentifier != TabWindow::ROOM_WINDOW)
        return _lobbyWindow;
    if (_roomWindow)
        return _roomWindow;
    return _loginWindow;
}

void kaveltoRummy::listenTo(platform::DisplayNode* node) {
    listen(node, [this](const protocol::GameEvent& event) { onGameData(event); });
}

void kaveltoRummy::createScreen(platform::DisplayNode* screen, qreal y) {
    listenTo(screen);
    screen->setPos(PARKED_X, y);
    _container->addChild(screen);
}

void kaveltoRummy::switchScreens(platform::DisplayNode* from, platform::DisplayNode* to) {
    if (from && from != to) {
        from->setX(PARKED_X);
        if (from == _roomWindow)
            _roomWindow->setAdVisibility(false);
    }
    if (!to)
        return;
    to->setX(0);
    if (to == _roomWindow)
        _roomWindow->setAdVisibility(!isSplashShown());
}

void kaveltoRummy::switchScreensAndDelete(platform::DisplayNode* from, platform::DisplayNode* to) {
    // A screen closed while another is current leaves the current one in place.
    if (from && from->x() == 0)
        switchScreens(from, to);
    if (from)
        cleanUpWindow(from);
}

void kaveltoRummy::cleanUpWindow(platform::DisplayNode* screen) {
    if (!screen || screen == _loginWindow)
        return;
    LobbyScreen* lobby = screen == _lobbyWindow ? _lobbyWindow.data() : nullptr;
    GameScreen* game = screen == _gameWindow ? _gameWindow.data() : nullptr;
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
    screen->deleteLater();
}

void kaveltoRummy::forget(platform::DisplayNode* screen) {
    if (screen == _roomWindow)
        _roomWindow = nullptr;
    else if (screen == _lobbyWindow)
        _lobbyWindow = nullptr;
    else if (screen == _gameWindow)
        _gameWindow = nullptr;
    else if (screen == _settingsWindow)
        _settingsWindow = nullptr;
    else if (screen == _helpWindow)
        _helpWindow = nullptr;
    else if (screen == _registerWindow)
        _registerWindow = nullptr;
    else if (screen == _otherGamesWindow)
        _otherGamesWindow = nullptr;
    else if (screen == _slotMachineWindow)
        _slotMachineWindow = nullptr;
    else if (screen == _guestToFacebookWindow)
        _guestToFacebookWindow = nullptr;
}

void kaveltoRummy::dropNode(platform::DisplayNode* node) {
    stopListening(node);
    node->cleanUp();
    _container->removeChild(node);
    node->deleteLater();
}

void kaveltoRummy::storeSignedInUser() {
    _storage->setValue(KEY_CID, cid);
    _storage->setValue(KEY_USER_NAME, userName);
    _storage->setValue(KEY_FB_USER, facebookUserText(facebook_user));
    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported())
        analytics.setUserId(userName);
}

void kaveltoRummy::logEvent(const QString& name) {
    platform::Analytics& analytics = platform::Services::analytics();
    if (analytics.isSupported())
        analytics.logEvent(name);
}

} // namespace app
