#include "game/joc/GameWindow.h"

#include "game/joc/DisplayManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/SocketManager.h"
#include "game/joc/components/windows/ErrorWindow.h"
#include "platform/BuildSettings.h"
#include "util/AssetClasses.h"

#include <QLoggingCategory>

namespace game::joc {

namespace {
Q_LOGGING_CATEGORY(lcConnection, "kavelto.table.connection")
}

using components::windows::ErrorWindow;

GameWindow::GameWindow(const QString& a, const QString& c, UserRecord userRecord, DisplayManager* screen)
    : _userRecord(std::move(userRecord))
    , _displayManager(screen) {
    _a = a;
    _c = c;
    // A new table knows nothing of the one before it.
    GameProperties::reset();
}

GameWindow::~GameWindow() = default;

QRectF GameWindow::boundingRect() const {
    return {0, 0, 800, 480};
}

void GameWindow::onAddedToDisplay() {
    if (!_displayManager)
        _displayManager = new DisplayManager;
    _displayManager->setVisible(false);
    listen(_displayManager, [this](const protocol::GameEvent& e) { onScreenEvent(e); });
    addChild(_displayManager);

    _connectPicture = util::AssetClasses::create(QStringLiteral("Connect_Class"));
    if (_connectPicture)
        addChild(_connectPicture);

    const platform::BuildSettings& settings = platform::BuildSettings::current();
    _socket = new SocketManager(this);
    _socket->setAuthPair(_a, _c);
    connect(_socket, &protocol::LineTransport::gameEvent, this, &GameWindow::onSocketEvent);
    _socket->connect(settings.gameServerAddress, settings.gameServerPort);

    _errorWindow = new ErrorWindow;
    _errorWindow->setVisible(false);
    listen(_errorWindow, [this](const protocol::GameEvent& e) { onScreenEvent(e); });
    addChild(_errorWindow);
}

bool GameWindow::isConnectPictureShown() const {
    return _connectPicture && _connectPicture->parentItem() == this && _connectPicture->isVisible();
}

bool GameWindow::isAuthPictureShown() const {
    return _authPicture && _authPicture->parentItem() == this && _authPicture->isVisible();
}

void GameWindow::onSocketEvent(const protocol::GameEvent& event) {
    const QString& type = event.type();
    if (type == protocol::GameEvent::Connected) {
        _connected = true;
        if (_connectPicture)
            _connectPicture->setVisible(false);
        _authPicture = util::AssetClasses::create(QStringLiteral("Auth_Class"));
        if (_authPicture)
            addChild(_authPicture);
    } else if (type == protocol::GameEvent::Data_Received) {
        if (_connected)
            onLine(event.text());
    } else if (type == protocol::GameEvent::Connection_Error ||
               (type == protocol::GameEvent::Connection_Closed && _connected)) {
        showError();
    }
}

void GameWindow::onLine(const QString& line) {
    if (_answered) {
        parseMessage(line);
        return;
    }
    if (!line.contains(QLatin1String("auth")))
        return; // lines before the auth answer are lost
    _answered = true;
    if (_authPicture) {
        removeChild(_authPicture);
        _authPicture->deleteLater();
        _authPicture = nullptr;
    }
    // A refused answer, and an accepted one whose document cannot be read, show the error page; the lines
    // that follow still reach the hidden table screen.
    if (line.contains(QLatin1String("auth ok")) && GameProperties::parseXml(line)) {
        if (_displayManager)
            _displayManager->setVisible(true);
    } else {
        qCInfo(lcConnection) << "the table refused the connection or sent an unreadable auth answer";
        showError();
    }
}

void GameWindow::parseMessage(const QString& line) {
    if (_closed)
        return;
    TableLines::parseMessage(line, *this);
}

void GameWindow::hidePictures() {
    if (_connectPicture)
        _connectPicture->setVisible(false);
    if (_authPicture)
        _authPicture->setVisible(false);
}

void GameWindow::showError() {
    hidePictures();
    if (_errorWindow)
        _errorWindow->setVisible(true);
}

void GameWindow::onScreenEvent(const protocol::GameEvent& event) {
    if (_closed)
        return;
    if (event.type() == protocol::GameEvent::Send_Data) {
        if (_socket)
            _socket->sendData(event.text());
    } else if (event.type() == protocol::GameEvent::Game_Data) {
        dispatchGameData(event.text());
    }
}

void GameWindow::closeConnections() {
    if (_socket)
        _socket->disConnect();
    _closed = true;
}

void GameWindow::cleanUp() {
    _closed = true;
    if (_socket) {
        _socket->cleanUp();
        disconnect(_socket, nullptr, this, nullptr);
    }
    if (_displayManager) {
        _displayManager->cleanUp();
        stopListening(_displayManager);
    }
    if (_errorWindow) {
        _errorWindow->cleanUp();
        stopListening(_errorWindow);
    }
}

void GameWindow::updateLang() {
    if (_displayManager)
        _displayManager->updateLang();
}

void GameWindow::activeChanged() {
    if (_displayManager)
        _displayManager->activeChanged();
}

// --- the lines ---

QString GameWindow::me() const {
    return GameProperties::_numeUtl;
}

void GameWindow::setGameNumber(const QString& number) {
    GameProperties::_numarJoc = number;
}

void GameWindow::setTurnTime(const QString& seconds) {
    GameProperties::_timeout = seconds;
}

void GameWindow::myRatingChanged(const QString& rating) {
    const QStringList record = _userRecord ? _userRecord() : QStringList();
    dispatchGameData(QStringList{QStringLiteral("userDataChanged"), record.value(0), rating, record.value(2),
                                 record.value(3), record.value(4)}
                         .join(u' '));
}

void GameWindow::answerPing() {
    if (_socket)
        _socket->sendData(QStringLiteral("pong"));
}

void GameWindow::disconnectWith(const QString& key) {
    hidePictures();
    if (!key.isEmpty() && _errorWindow)
        _errorWindow->setErrorMessage(key);
    if (_socket)
        _socket->disConnect();
}

void GameWindow::addPlayer(const QString& name, int rating, bool spectator) {
    _displayManager->addPlayer(name, rating, spectator);
}
void GameWindow::removePlayer(const QString& name, bool spectator) {
    _displayManager->removePlayer(name, spectator);
}
void GameWindow::showGameHost(const QString& name) {
    _displayManager->showGameHost(name);
}
void GameWindow::playerReady(const QString& name) {
    _displayManager->playerReady(name);
}
void GameWindow::playerNotReady(const QString& name) {
    _displayManager->playerNotReady(name);
}
void GameWindow::currentTurn(const QString& name) {
    _displayManager->currentTurn(name);
}
void GameWindow::gameStart() {
    _displayManager->gameStart();
}
void GameWindow::messageFromServer(const QString& payload) {
    _displayManager->messageFromServer(payload);
}
void GameWindow::lastMove(const QString& text) {
    _displayManager->lastMove(text);
}
void GameWindow::displayChatMessage(const QString& text) {
    _displayManager->displayChatMessage(text);
}
void GameWindow::gameWinner(const QString& name) {
    _displayManager->gameWinner(name);
}
void GameWindow::updateScore(const QString& name, int value) {
    _displayManager->updateScore(name, value);
}
void GameWindow::disconnectedPlayer(const QString& name, int seconds) {
    _displayManager->disconnectedPlayer(name, seconds);
}
void GameWindow::reconnectExpiration() {
    _displayManager->reconnectExpiration();
}
void GameWindow::playerReconnected() {
    _displayManager->playerReconnected();
}

} // namespace game::joc
