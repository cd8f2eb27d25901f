#pragma once

#include "standin/TableRound.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <random>

namespace standin {

// A game at a stand-in table: `rounds` rounds of TableRound, the scores and rounds won, and the end:
// "castiga", the standings and the new ratings. The winner of a round gains 50 and every other player
// loses the points left in the rack; the game goes to the highest score (more rounds won, then the
// earlier seat, on a tie); the winner's rating goes up 12 and every other's down 4.
//
// The table's chat: the Dealer announces each deal and each round's winner, with the round's keyed result
// after it; after a robot's move the robot now and then says something, by a generator of its own seeded
// by the table's seed (the deck and the robots' play stay as they are without it).
class TableGame : public QObject {
    Q_OBJECT
public:
    using Send = TableRound::Send;
    using Fault = TableRound::Fault;

    struct Setup {
        RoundSetup round;
        int rounds = 2;
        int roundPauseMs = 3000; // between a round's end and the next deal
    };
    // The setup the stand-in was started with (its command line); its round part is RoundSetup's.
    static Setup& configured();
    static constexpr int WIN_POINTS = 50;
    static constexpr int RATING_WIN = 12;
    static constexpr int RATING_LOSS = 4;

    TableGame(std::array<QString, 4> names, std::array<int, 4> ratings, Setup setup, Send send, Fault fault,
              QObject* parent = nullptr);

    void start();
    // The user's "mutare" text (after "mutare ").
    void userMove(const QString& text);
    // "mutare wintimeout": true when it ended the game.
    bool claimTimeout();
    void timeOutNextRobot();
    // The user is away: the round being played (and the next one) waits; resuming goes on with the turn.
    void pause();
    void resume();
    // From now on the user's seat plays as a robot, in this round and the next ones.
    void robotTakesSeat();
    bool isPaused() const { return _paused; }

    // Called once the game has ended (after the ratings went out).
    void setOver(std::function<void(int winner)> over) { _over = std::move(over); }

    bool isOver() const { return _done; }
    int roundNumber() const { return _roundNumber; }
    const std::array<int, 4>& scores() const { return _scores; }
    const std::array<int, 4>& games() const { return _games; }
    const std::array<int, 4>& ratings() const { return _ratings; }
    // The round being played; null between rounds and after the game.
    TableRound* round() const { return _round; }
    // The truth as JSON: phase (doubles or play within a round), turn, racks, strip, formations and
    // who laid each, wall, indicator, scores, games, round.
    QJsonObject state() const;

private:
    void startRound();
    void roundEnded(int winner, TableRound::End how);
    // What the round that ends adds to the seat's score: the winner's 50, the others' rack points off.
    int roundPoints(int seat, int winner) const;
    void endGame(int winner);
    void afterMove(int seat);

    std::array<QString, 4> _names;
    std::array<int, 4> _ratings;
    Setup _setup;
    Send _send;
    Fault _fault;
    QPointer<TableRound> _round;
    std::array<int, 4> _scores{};
    std::array<int, 4> _games{};
    int _roundNumber = 0;
    bool _done = false;
    std::function<void(int)> _over;
    bool _paused = false;
    bool _userIsRobot = false;
    std::mt19937 _chatter;
};

} // namespace standin
