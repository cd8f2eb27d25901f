#include "game/joc/PlayerManager.h"

#include "game/joc/GameProperties.h"
#include "game/joc/GameStates.h"
#include "game/joc/components/Player.h"

#include <algorithm>

namespace game::joc {

using components::Player;

int PlayerManager::designPos(int tablePos, int mySeat) {
    return ((tablePos + 4 - mySeat) % 4 + 4) % 4;
}

QPointF PlayerManager::corner(int position) {
    return CORNERS[std::clamp(position, 0, 3)];
}

PlayerManager::PlayerManager() = default;
PlayerManager::~PlayerManager() = default;

bool PlayerManager::isMe(const QString& name) const {
    return !GameProperties::_numeUtl.isEmpty() && name == GameProperties::_numeUtl;
}

bool PlayerManager::hostIsMe() const {
    return isMe(_host);
}

Player* PlayerManager::player(const QString& name) const {
    for (Player* panel : _players) {
        if (panel->playerName() == name)
            return panel;
    }
    return nullptr;
}

void PlayerManager::joinGame(const QString& name, int rating, bool spectator) {
    if (spectator)
        return;
    if (Player* panel = player(name)) {
        if (rating != 0)
            panel->setPoints(rating);
        return;
    }
    auto* panel = new Player(name, rating);
    panel->setVisible(false);
    addChild(panel);
    _players << panel;
    listen(panel, [this](const protocol::GameEvent& e) { onPlayerEvent(e); });
    if (name == _host)
        panel->setHost();
    else if (hostIsMe())
        panel->setKickVisibility(true);
}

void PlayerManager::onPlayerEvent(const protocol::GameEvent& event) {
    dispatchEvent(event.clone());
}

void PlayerManager::sitPlayer(const QString& name, int seat) {
    if (seat >= 0 && seat <= 3) {
        if (Player* panel = player(name)) {
            panel->setTablePos(seat);
            panel->setVisible(true);
        }
    }
    refreshPlayers();
}

void PlayerManager::removePanel(Player* panel) {
    panel->cleanUp();
    stopListening(panel);
    _players.removeOne(panel);
    removeChild(panel);
    panel->deleteLater();
}

void PlayerManager::leaveGame(const QString& name, bool spectator) {
    if (!spectator) {
        if (Player* panel = player(name))
            removePanel(panel);
    }
    refreshPlayers();
}

void PlayerManager::refreshPlayers() {
    int mine = 0;
    if (const Player* me = player(GameProperties::_numeUtl); me && me->tablePos() >= 0)
        mine = me->tablePos();
    for (Player* panel : std::as_const(_players)) {
        panel->setVisible(true);
        const int position = designPos(panel->tablePos(), mine);
        panel->setDesignPos(position);
        panel->setPos(corner(position));
    }
    // The lowest seat number is drawn over the others.
    QList<Player*> bySeat = _players;
    std::stable_sort(bySeat.begin(), bySeat.end(),
                     [](const Player* a, const Player* b) { return a->tablePos() < b->tablePos(); });
    for (qsizetype i = 1; i < bySeat.size(); ++i)
        addChildAt(bySeat.at(i), 0);
    if (!bySeat.isEmpty())
        addChild(bySeat.first());
}

void PlayerManager::setHost(const QString& name) {
    _host = name;
    Player* hostPanel = player(name);
    if (!hostPanel)
        return;
    for (Player* panel : std::as_const(_players))
        panel->removeHost();
    hostPanel->setHost();
    if (_started)
        return;
    for (Player* panel : std::as_const(_players)) {
        if (panel != hostPanel)
            panel->setKickVisibility(hostIsMe());
    }
}

void PlayerManager::setGameStarted(bool started) {
    _started = started;
    if (started) {
        for (Player* panel : std::as_const(_players)) {
            panel->setKickVisibility(false);
            panel->ready(false);
            panel->hideLastTwoTiles();
            panel->setScore(0);
            panel->setGameCount(0);
        }
        return;
    }
    for (Player* panel : std::as_const(_players)) {
        panel->resetActive();
        panel->hideLastTwoTiles();
    }
    for (qsizetype i = _players.size() - 1; i >= 0; --i) {
        Player* panel = _players.at(i);
        if (panel->gameState() == GameStates::DISCONNECTED) {
            removePanel(panel);
            refreshPlayers();
        }
    }
    if (hostIsMe()) {
        for (Player* panel : std::as_const(_players)) {
            if (panel->playerName() != _host)
                panel->setKickVisibility(true);
        }
    }
}

int PlayerManager::getPlayerTablePos(const QString& name) const {
    const Player* panel = player(name);
    return panel ? panel->tablePos() : -1;
}

int PlayerManager::getPlayerDesignPos(const QString& name) const {
    const Player* panel = player(name);
    return panel ? panel->designPos() : -1;
}

void PlayerManager::updateRating(const QString& name, int value) {
    if (Player* panel = player(name))
        panel->setPoints(value);
}

void PlayerManager::updateScoreAndGames(const QString& name, int score, int games) {
    if (Player* panel = player(name)) {
        panel->setScore(score);
        panel->setGameCount(games);
    }
}

void PlayerManager::currentTurn(const QString& name) {
    for (Player* panel : std::as_const(_players))
        panel->resetActive();
    if (Player* panel = player(name))
        panel->setActive();
}

void PlayerManager::playerReady(const QString& name) {
    if (Player* panel = player(name))
        panel->ready(true);
}

void PlayerManager::playerNotReady(const QString& name) {
    if (Player* panel = player(name))
        panel->ready(false);
}

void PlayerManager::playerDisconnected(const QString& name, const QString& turnName) {
    if (Player* panel = player(name))
        panel->setGameState(GameStates::DISCONNECTED);
    if (Player* panel = player(turnName))
        panel->stopTimer();
}

void PlayerManager::playerReconnected() {
    for (Player* panel : std::as_const(_players))
        panel->setGameState(GameStates::PLAYING);
}

void PlayerManager::initPlayers() {
    for (Player* panel : std::as_const(_players))
        panel->initDisplay();
}

void PlayerManager::showDoubles(const QString& name, int count) {
    if (Player* panel = player(name))
        panel->showDoubles(count);
}

void PlayerManager::resetDoubles() {
    for (Player* panel : std::as_const(_players))
        panel->resetDoubles();
}

void PlayerManager::inHands(const QString& name, const QList<int>& codes) {
    if (Player* panel = player(name))
        panel->showLastTwoTiles(codes);
}

void PlayerManager::stopTimer(const QString& name) {
    if (Player* panel = player(name))
        panel->stopTimer();
}

void PlayerManager::cleanUp() {
    for (Player* panel : std::as_const(_players)) {
        panel->cleanUp();
        stopListening(panel);
    }
    _players.clear();
}

} // namespace game::joc
