#pragma once

#include "platform/DisplayNode.h"

#include <QList>
#include <QPointF>
#include <QPointer>

namespace game::joc {

namespace components {
class Player;
}

// The seat panels of the table, one per seated player (spectators get none), placed so that my own seat
// is always the lowest panel; it decides where the host mark and the kick buttons show. Kicks go up as
// Send_Data "daAfara <name>", a panel's turn-bar time-out as Game_Data "timeout".
class PlayerManager : public platform::DisplayNode {
    Q_OBJECT
public:
    // The top-left corner of each screen position.
    static constexpr QPointF CORNERS[4] = {{632, 300}, {632, 75}, {632, 150}, {632, 225}};

    // Where a seat is drawn: (seat + 4 - mine) mod 4, in 0 to 3 for every seat number -1 to 3.
    static int designPos(int tablePos, int mySeat);
    static QPointF corner(int designPos);

    PlayerManager();
    ~PlayerManager() override;

    void joinGame(const QString& name, int rating, bool spectator);
    void sitPlayer(const QString& name, int seat);
    void leaveGame(const QString& name, bool spectator);
    void setHost(const QString& name);
    void setGameStarted(bool started);
    int getPlayerNum() const { return int(_players.size()); }
    int getPlayerTablePos(const QString& name) const;
    int getPlayerDesignPos(const QString& name) const;
    void updateRating(const QString& name, int value);
    void updateScoreAndGames(const QString& name, int score, int games);
    void currentTurn(const QString& name);
    void playerReady(const QString& name);
    void playerNotReady(const QString& name);
    void playerDisconnected(const QString& name, const QString& turnName);
    void playerReconnected();
    void initPlayers();
    void showDoubles(const QString& name, int count);
    void resetDoubles();
    void inHands(const QString& name, const QList<int>& codes);
    void stopTimer(const QString& name);
    void cleanUp() override;

    components::Player* player(const QString& name) const;
    const QList<components::Player*>& players() const { return _players; }
    const QString& host() const { return _host; }
    bool gameStarted() const { return _started; }

private:
    bool isMe(const QString& name) const;
    bool hostIsMe() const;
    void refreshPlayers();
    void onPlayerEvent(const protocol::GameEvent& event);
    void removePanel(components::Player* panel);

    QList<components::Player*> _players; // in the order the players joined
    QString _host;
    bool _started = false;
};

} // namespace game::joc
