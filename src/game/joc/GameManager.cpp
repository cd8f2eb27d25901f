#include "game/joc/GameManager.h"

#include "game/joc/GameProperties.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/rummy/Resume.h"
#include "util/AssetClasses.h"

namespace game::joc {

GameManager::GameManager()
    : _grid(new components::rummy::GridManager)
    , _players(new PlayerManager) {}

GameManager::~GameManager() = default;

QRectF GameManager::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void GameManager::onAddedToDisplay() {
    _background = util::AssetClasses::create(QStringLiteral("TableBackground"));
    if (_background) {
        _background->setSize(WIDTH, HEIGHT);
        addChild(_background);
    }
    addChild(_grid);
    addChild(_players);
    listen(_players, [this](const protocol::GameEvent& e) { onSeatsEvent(e); });
}

void GameManager::onSeatsEvent(const protocol::GameEvent& event) {
    if (event.type() == protocol::GameEvent::Send_Data) {
        dispatchEvent(event.clone()); // a host's kick
        return;
    }
    // A seat's time-out counts only while the turn is mine; the automatic end of turn acts on it.
}

void GameManager::joinGame(const QString& name, int rating, bool spectator) {
    if (name == GameProperties::_numeUtl)
        _iAmSpectator = spectator;
    _players->joinGame(name, rating, spectator);
}

void GameManager::sitPlayer(const QString& name, int seat) {
    _players->sitPlayer(name, seat);
}

void GameManager::leaveGame(const QString& name, bool spectator) {
    _players->leaveGame(name, spectator);
}

void GameManager::setHost(const QString& name) {
    _players->setHost(name);
}

void GameManager::playerReady(const QString& name) {
    _players->playerReady(name);
}

void GameManager::playerNotReady(const QString& name) {
    _players->playerNotReady(name);
}

int GameManager::playerNum() const {
    return _players->getPlayerNum();
}

void GameManager::updateScore(const QString& name, int value) {
    _players->updateRating(name, value);
}

void GameManager::updateScoreAndGame(const QString& name, int score, int games) {
    _players->updateScoreAndGames(name, score, games);
}

void GameManager::tilesInHand(const QString& name, const QList<int>& codes) {
    _players->inHands(name, codes);
}

void GameManager::initPlayers() {
    _players->initPlayers();
}

void GameManager::currentTurn(const QString& name) {
    _currentTurn = name;
    _players->currentTurn(name);
}

void GameManager::startGame() {
    _gameStarted = true;
    _players->setGameStarted(true);
}

void GameManager::deal(const QString&) {}
void GameManager::dealForWatcher(const QString&) {}
void GameManager::changeDoubles() {}

void GameManager::exchangeDoubles(const QString&) {
    _players->resetDoubles();
}

void GameManager::roundEnd() {
    startGame();
}

void GameManager::elAMutat(const QStringList& words) {
    _players->stopTimer(words.value(0));
}

void GameManager::resumat(std::shared_ptr<components::rummy::Resume>) {}

void GameManager::gameWinner(const QString&) {
    _players->setGameStarted(false);
}

void GameManager::playerDisconnected(const QString& name) {
    _players->playerDisconnected(name, _currentTurn);
}

void GameManager::playerReconnected() {
    _players->playerReconnected();
    _gameStarted = true;
}

void GameManager::updateLang() {}

void GameManager::cleanUp() {
    stopListening(_players);
    _players->cleanUp();
}

} // namespace game::joc
