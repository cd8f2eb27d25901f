#pragma once

#include "platform/DisplayNode.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace game::joc {

namespace components::rummy {
class Resume;
}

// The turn controller as the table screen drives it: one operation per effect of a server line or a
// table payload. GameManager is the table's own; tests put recording ones in its place.
class TableController : public platform::DisplayNode {
    Q_OBJECT
public:
    using DisplayNode::DisplayNode;

    // Seats.
    virtual void joinGame(const QString& name, int rating, bool spectator) = 0;
    virtual void sitPlayer(const QString& name, int seat) = 0;
    virtual void leaveGame(const QString& name, bool spectator) = 0;
    virtual void setHost(const QString& name) = 0;
    virtual void playerReady(const QString& name) = 0;
    virtual void playerNotReady(const QString& name) = 0;
    // The number of seat panels (players only).
    virtual int playerNum() const = 0;
    virtual void updateScore(const QString& name, int value) = 0;
    virtual void updateScoreAndGame(const QString& name, int score, int games) = 0;
    virtual void tilesInHand(const QString& name, const QList<int>& codes) = 0;
    virtual void initPlayers() = 0;

    // Turns, deals and results.
    virtual void currentTurn(const QString& name) = 0;
    virtual void startGame() = 0;
    virtual void deal(const QString& codes) = 0;
    virtual void dealForWatcher(const QString& codes) = 0;
    virtual void changeDoubles() = 0;
    virtual void exchangeDoubles(const QString& codes) = 0;
    virtual void roundEnd() = 0;
    // The relayed move, led by the mover's name.
    virtual void elAMutat(const QStringList& words) = 0;
    virtual void resumat(std::shared_ptr<components::rummy::Resume> resume) = 0;
    virtual void gameWinner(const QString& name) = 0;
    virtual void playerDisconnected(const QString& name) = 0;
    virtual void playerReconnected() = 0;

    virtual void updateLang() = 0;
};

// The windows holder as the table screen drives it (WindowManager is the table's own).
class TableWindows : public platform::DisplayNode {
    Q_OBJECT
public:
    using DisplayNode::DisplayNode;

    // n is the number of seat panels at the moment the call runs.
    virtual void addPlayer(int n, bool spectator) = 0;
    virtual void removePlayer(int n, bool spectator) = 0;
    virtual void startGame() = 0;
    virtual void gameEnded(int n, const QString& winner, bool spectator) = 0;
    virtual void playerReady(const QString& name) = 0;
    virtual void playerNotReady(const QString& name, int n) = 0;
    virtual void disconnectedPlayer(int seconds) = 0;
    virtual void reconnectExpiration() = 0;
    virtual void playerReconnected() = 0;
    virtual void showTimeOutWnd() = 0;
    // Entries of name and score, in the payload's order; the holder sorts them.
    virtual void showStandingsWindow(const QList<QPair<QString, int>>& entries) = 0;
    virtual void updateLang() = 0;
};

} // namespace game::joc
