/*
 * Runs a lobby from connecting to clean-up as a small state machine. onAddedToDisplay() builds the
 * parts and opens the socket; transport events then pass through onTransportEvent() to
 * onConnected(), onLine() or onConnectionLost(), which move _state and swap what is shown. Once
 * the auth answer has come, server lines go to dispatchLobbyLine() with this window as its link.
 * Commands from the lobby screen come in through onScreenEvent(), and both they and
 * tableAnnounced() open a table through openGame().
 */
#include "lobby/LobbyWindow.h"

#include "lobby/OpenGame.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/LobbyDispatcher.h"
#include "lobby/partide/SocketManager.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "lobby/partide/components/MessageBox.h"
#include "platform/BuildSettings.h"
#include "protocol/Words.h"
#include "session/Session.h"
#include "util/AssetClasses.h"

#include <QTimer>

namespace lobby {

using protocol::GameEvent;

LobbyEnvironment LobbyEnvironment::fromSettings() {
    const platform::BuildSettings& settings = platform::BuildSettings::current();
    LobbyEnvironment env;
    env.gameServerAddress = settings.gameServerAddress;
    env.gameServerPort = settings.gameServerPort;
    env.openGameAddress = settings.webAddress(QStringLiteral("/mobile/open-game"));
    // Read from the session at each call, not fixed here. headerRating stays unset, which
    // tableAnnounced() takes as an empty rating, and an empty rating never qualifies.
    env.customerId = [] { return app::Session::cid; };
    env.showBusy = [](bool shown) { app::Session::setBusy(shown); };
    return env;
}

LobbyWindow::LobbyWindow(const QString& a, const QString& c, const QString& goPlay,
                         LobbyEnvironment environment)
    : _env(std::move(environment)) {
    // The pair is shared by all lobbies, so constructing another one replaces it; the transport
    // gets its values in onAddedToDisplay().
    Pair::_a = a;
    Pair::_c = c;
    // Only the exact text "1" arms go-and-play.
    _goAndPlay = goPlay == u"1";
    // Runs from construction: connecting, authenticating and the first announcements share the 4 s.
    _goAndPlayTimer = new QTimer(this);
    _goAndPlayTimer->setObjectName(QStringLiteral("goAndPlayTimer"));
    _goAndPlayTimer->setSingleShot(true);
    connect(_goAndPlayTimer, &QTimer::timeout, this, [this] { _goAndPlay = false; });
    _goAndPlayTimer->start(GO_AND_PLAY_MS);
}

LobbyWindow::~LobbyWindow() = default;

void LobbyWindow::onAddedToDisplay() {
    // 1. The lobby screen, hidden until "auth ok".
    _display = new partide::DisplayManager;
    _display->setVisible(false);
    addChild(_display);
    listen(_display, [this](const GameEvent& event) { onScreenEvent(event); });

    // 2. The connecting picture over it.
    _connecting = util::AssetClasses::create(QStringLiteral("Connect_Class"));
    if (_connecting) {
        _connecting->setPos(0, 0);
        addChild(_connecting);
    }

    // 3. The transport, connecting to the game server.
    _socket = new partide::SocketManager(this);
    // Set before the connection is opened, because the transport sends the auth line by itself
    // once connected.
    _socket->setAuthPair(Pair::_a, Pair::_c);
    connect(_socket, &partide::SocketManager::gameEvent, this, &LobbyWindow::onTransportEvent);
    _state = State::Connecting;

    // 4. The error page, hidden, above the connecting picture.
    _error = new partide::components::ErrorWindow;
    _error->setVisible(false);
    addChild(_error);
    listen(_error, [this](const GameEvent& event) { onScreenEvent(event); });

    // Opened last, when the handler is connected and the pictures and error page exist, so that
    // even an early event finds them in place.
    _socket->connect(_env.gameServerAddress, _env.gameServerPort);
}

void LobbyWindow::onTransportEvent(const GameEvent& event) {
    if (event.type() == GameEvent::Connected)
        onConnected();
    else if (event.type() == GameEvent::Data_Received)
        onLine(event.text());
    else if (event.type() == GameEvent::Connection_Closed || event.type() == GameEvent::Connection_Error)
        onConnectionLost();
}

void LobbyWindow::onConnected() {
    // A Connected that comes in another state, for example after a loss has led to Closed, must
    // not bring back the authenticating picture.
    if (_state != State::Connecting)
        return;
    removePicture(_connecting);
    _authenticating = util::AssetClasses::create(QStringLiteral("Auth_Class"));
    if (_authenticating) {
        _authenticating->setPos(0, 0);
        addChild(_authenticating);
    }
    _state = State::Authenticating;
    // The transport sends the auth line and starts its keep-alive.
}

void LobbyWindow::onLine(const QString& line) {
    if (!_authOK) {
        // Before the auth answer only a line that holds "auth" is read; a "ping" goes unanswered.
        if (!line.contains(QLatin1String("auth")))
            return;
        // Marks that the auth answer has come, not that it was good: a refusal sets it too, and so
        // does an "auth ok" whose document cannot be parsed. Later lines then skip this block.
        _authOK = true;
        removePicture(_authenticating);
        // The answer and its document are the user's secret: never logged.
        if (line.contains(QLatin1String("auth ok")) && partide::GameProperties::parseXml(line)) {
            _state = State::InLobby;
            if (_display) {
                _display->setVisible(true);
                _display->refreshDisplay();
            }
        } else {
            _state = State::Refused;
            if (_error)
                _error->showWindow();
        }
        // The auth line ends here and is not handed to the dispatcher.
        return;
    }
    if (_display)
        partide::dispatchLobbyLine(line, *_display, *this);
}

// Can run in any state, so both pictures are removed; removePicture() passes over one that is
// already gone.
void LobbyWindow::onConnectionLost() {
    removePicture(_connecting);
    removePicture(_authenticating);
    _state = State::Closed;
    if (_error)
        _error->showWindow();
}

void LobbyWindow::removePicture(QPointer<util::Picture>& picture) {
    if (!picture)
        return;
    removeChild(picture);
    picture->deleteLater();
    // Deletion waits for the event loop, and until then the QPointer would still look valid.
    // Clearing the caller's member, taken by reference, makes a second call harmless.
    picture = nullptr;
}

// Send_Data goes to the server as it stands. Game_Data is read as a command: "openGame" is matched
// by its first word, "closeWindow roomWindow" only as the whole text, and other text is dropped.
void LobbyWindow::onScreenEvent(const GameEvent& event) {
    if (event.type() == GameEvent::Send_Data) {
        if (_socket)
            _socket->sendData(event.text());
        return;
    }
    if (event.type() != GameEvent::Game_Data)
        return;
    const QString text = event.text();
    // Empty parts are kept so that each parameter holds its position: "openGame 7", two spaces and
    // "2" give openGame, 7, an empty word and 2, with the 2 still at index 3.
    const QStringList words = text.split(u' ', Qt::KeepEmptyParts);
    if (words.value(0) == u"openGame")
        openGame(words);
    else if (text == u"closeWindow roomWindow")
        dispatchGameData(text);
}

void LobbyWindow::openGame(const QStringList& commandWords) {
    const QString cid = _env.customerId ? _env.customerId() : QString();
    const platform::HttpFields fields = openGameFields(commandWords, cid, partide::GameProperties::_camera);
    if (_env.showBusy)
        _env.showBusy(true);
    platform::HttpClient::instance().post(
        _env.openGameAddress, fields, this,
        [this](const QString& answer) {
            // Hidden before the answer is read, so it goes away whether or not a pair is found.
            if (_env.showBusy)
                _env.showBusy(false);
            const std::optional<TablePair> pair = readOpenGameAnswer(answer);
            if (!pair) {
                showOpenFailed();
                return;
            }
            dispatchGameData(QStringLiteral("openGame ") + pair->a + u' ' + pair->c);
        },
        // The busy indicator stays until a later answer hides it.
        [this] { dispatchGameData(QStringLiteral("checkConnection")); });
}

// The box is made on the first failure and kept; later failures only raise it and show it again.
void LobbyWindow::showOpenFailed() {
    if (!_failure) {
        _failure = new partide::components::MessageBox(QStringLiteral("framework_games_open_failed_message"));
        _failure->setPos(250, 140);
        addChild(_failure);
    }
    addChild(_failure); // on top of everything
    _failure->setVisible(true);
}

void LobbyWindow::pong() {
    if (_socket)
        _socket->sendData(QStringLiteral("pong"));
}

void LobbyWindow::disconnectWithMessage(const QString& key) {
    // Set before the socket is closed, so that the text is in place if the closing brings up the
    // error page. An empty key leaves the page's message alone.
    if (!key.isEmpty() && _error)
        _error->setErrorMessage(key);
    if (_socket)
        _socket->disConnect();
}

void LobbyWindow::tableAnnounced(const QStringList& words) {
    if (!_goAndPlay)
        return;
    const QString rating = _env.headerRating ? _env.headerRating() : QString();
    // Word 8 is the stake; in a shorter announcement it is empty and does not qualify. A table
    // that fails here leaves go-and-play armed for the next one until the timer runs out.
    if (!goAndPlayQualifies(words.value(8), rating))
        return;
    // Disarmed before the request goes: a second announcement cannot open a second table.
    _goAndPlay = false;
    _goAndPlayTimer->stop();
    QStringList command{QStringLiteral("openGame")};
    // Words 1 to 5 keep their positions in the command, where openGameFields() reads them as
    // numarJoc, tp, tm, rated and type_joc.
    for (int i = 1; i <= 5; ++i)
        command << words.value(i);
    openGame(command);
}

void LobbyWindow::closeConnections() {
    if (_socket)
        _socket->disConnect();
}

// Each part is cleaned up while still connected, so what it emits during its own cleanUp() can
// still reach this window; only then is it cut off.
void LobbyWindow::cleanUp() {
    if (_socket) {
        _socket->cleanUp();
        _socket->disconnect(this);
    }
    if (_display) {
        _display->cleanUp();
        stopListening(_display);
    }
    if (_error) {
        _error->cleanUp();
        stopListening(_error);
    }
    if (_failure) {
        _failure->cleanUp();
        stopListening(_failure);
    }
    _goAndPlayTimer->stop();
    _goAndPlayTimer->disconnect(this);
}

void LobbyWindow::updateLang() {
    // The error page keeps the texts it was built with.
    if (_display)
        _display->updateLang();
}

} // namespace lobby
