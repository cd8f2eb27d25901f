#pragma once

#include "standin/MoveJudge.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace standin {

// How the stand-in deals: the seed of its deck, and optionally a file with the user's rack (first line,
// codes separated by blanks) and the wall's order (second line, the next tile first).
struct RoundSetup {
    quint32 seed = 1;
    std::vector<int> userRack;
    std::vector<int> wallOrder;
    int robotPaceMs = 1500;
    int dealPauseMs = 8000;   // the client's deal: the wall's 4.5 s and the rack's 3 s
    bool allRobots = false;   // seat 0 is a robot too (the robots' own games)
    int turnTimeS = 30;       // the turn time the table announced
    double robotTimeouts = 0; // the share of robot turns that run out
    // The user's turn may run this much past the turn time before the table gives up on the client.
    int userGraceMs = 30000;
    int winTimeoutMs = 10000; // how long a robot's time-out waits for the user's claim

    // Reads a deal file; false, with the reason, when it cannot be used.
    bool readDealFile(const QString& path, QString* error);
    // The setup the stand-in was started with (its command line).
    static RoundSetup& configured();
};

// One round at a stand-in table: the truth from a seeded deck of 106 tiles (14 to each player, the
// indicator, 49 in the wall), turns in seat order from the seat after the dealer, the robots' draw and
// discard, the judge of the user's "mutare" and the wall's refill. Seat 0 is the user's.
class TableRound : public QObject {
    Q_OBJECT
public:
    using Send = std::function<void(const QString& line)>;
    using Fault = std::function<void(const QString& why)>;

    TableRound(std::array<QString, 4> names, RoundSetup setup, Send send, Fault fault,
               QObject* parent = nullptr);

    // Deals and schedules the first turn.
    void start(int dealerSeat = 0);
    // The user's "mutare" (the text after "mutare ").
    void userMove(const QString& text);
    // The user's "mutare wintimeout": true when a robot's time-out was open for the claim.
    bool claimTimeout();
    // The next robot turn runs out.
    void timeOutNextRobot() { _timeoutNext = true; }

    // The round is over: the seat that won it (an empty rack, the fewest points when the wall ran
    // out twice, or the user by a robot's time-out).
    enum class End { EmptyRack, WallOut, Claim };
    using Ended = std::function<void(int winner, End how)>;
    void setEnded(Ended ended) { _ended = std::move(ended); }
    // The mover's game score and rounds won, for the relayed move; with the round's winner (-1 while
    // the round goes on) when the move ends the round, as they stand with the round counted.
    using Standing = std::function<std::pair<int, int>(int seat, int winner)>;
    void setStanding(Standing standing) { _standing = std::move(standing); }
    // Every line sent, whole, for the robots' own games and their checks.
    bool isOver() const { return _over; }
    int refills() const { return _refills; }
    bool userOnTurn() const { return _turn == 0 && !_setup.allRobots; }
    // Points left in a rack, by the tiles' points (a joker as the highest).
    static int rackPoints(const std::vector<int>& rack);

    // The truth, for tests.
    const std::vector<int>& rack(int seat) const { return _racks.at(size_t(seat)); }
    const std::vector<int>& wall() const { return _wall; }
    const std::vector<int>& strip() const { return _strip; }
    const std::vector<MoveJudge::Codes>& table() const { return _table; }
    int indicator() const { return _indicator; }
    int turn() const { return _turn; }
    static std::vector<int> fullDeck();

private:
    void beginTurn(int seat);
    void robotTurn(int seat);
    // A discard: the wall refills first when the draw before it emptied it; true when it ran out a
    // second time, which ends the round.
    bool afterDiscard();
    int drawFromWall();
    void next();
    void relay(int seat, const MoveJudge::Move& move);
    // A robot's time-out: the relayed form, then the claim's window.
    void robotTimedOut(int seat);
    void finish(int winner, End how);
    bool isUser(int seat) const { return seat == 0 && !_setup.allRobots; }

    std::array<QString, 4> _names;
    RoundSetup _setup;
    Send _send;
    Fault _fault;
    std::mt19937 _random;
    std::array<std::vector<int>, 4> _racks;
    std::vector<int> _wall; // the next tile first
    std::vector<int> _strip;
    std::vector<MoveJudge::Codes> _table;
    int _indicator = 0;
    int _turn = -1;
    int _announced = 0;
    bool _wallEmptied = false;
    bool _userMelded = false;
    bool _over = false;
    bool _timeoutNext = false;
    int _claimable = -1; // the robot whose time-out the user may claim
    int _refills = 0;
    Ended _ended;
    Standing _standing;
    QTimer _pace;
    QTimer _userWatch;
};

} // namespace standin
