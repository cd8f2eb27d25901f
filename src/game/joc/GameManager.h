#pragma once

#include "game/joc/TableContracts.h"

#include <QPointer>

namespace util {
class Picture;
}

namespace game::joc {

namespace components::rummy {
class GridManager;
}
class PlayerManager;

// The turn controller: the table itself (800 x 480), with its background, the board and the seats. It
// passes the seat changes of the server's lines on to the seats and their client lines and time-outs up.
// The deal, the own turn, the opponents' moves, the resume and the doubles exchange grow here.
class GameManager : public TableController {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 800;
    static constexpr qreal HEIGHT = 480;

    GameManager();
    ~GameManager() override;

    void joinGame(const QString& name, int rating, bool spectator) override;
    void sitPlayer(const QString& name, int seat) override;
    void leaveGame(const QString& name, bool spectator) override;
    void setHost(const QString& name) override;
    void playerReady(const QString& name) override;
    void playerNotReady(const QString& name) override;
    int playerNum() const override;
    void updateScore(const QString& name, int value) override;
    void updateScoreAndGame(const QString& name, int score, int games) override;
    void tilesInHand(const QString& name, const QList<int>& codes) override;
    void initPlayers() override;

    void currentTurn(const QString& name) override;
    void startGame() override;
    void deal(const QString& codes) override;
    void dealForWatcher(const QString& codes) override;
    void changeDoubles() override;
    void exchangeDoubles(const QString& codes) override;
    void roundEnd() override;
    void elAMutat(const QStringList& words) override;
    void resumat(std::shared_ptr<components::rummy::Resume> resume) override;
    void gameWinner(const QString& name) override;
    void playerDisconnected(const QString& name) override;
    void playerReconnected() override;
    void updateLang() override;
    void cleanUp() override;

    PlayerManager* seats() const { return _players; }
    components::rummy::GridManager* board() const { return _grid; }
    const QString& turnName() const { return _currentTurn; }
    bool iAmSpectator() const { return _iAmSpectator; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    void onSeatsEvent(const protocol::GameEvent& event);

    util::Picture* _background = nullptr;
    components::rummy::GridManager* _grid = nullptr;
    PlayerManager* _players = nullptr;
    QString _currentTurn;
    bool _iAmSpectator = false;
    bool _gameStarted = false;
};

} // namespace game::joc
