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
    // Fixed racks for the other seats (the robots'); an empty one is dealt from the deck. A rack of
    // fewer than 14 tiles is filled up from it. The user's seat takes `userRack` and must stay empty here.
    std::array<std::vector<int>, 4> racks;
    int robotPaceMs = 1500;
    int dealPauseMs = 8000;       // the client's deal: the wall's 4.5 s and the rack's 3 s
    bool doubles = true;          // each round opens with the doubles exchange (--no-doubles)
    bool allRobots = false;       // every seat is a robot (the robots' own games, a table the user watches)
    int userSeat = 0;             // the user's seat; the deal file's rack goes to it
    int turnTimeS = 30;           // the turn time the table announced
    double robotTimeouts = 0;     // the share of robot turns that run out
    bool robotsLayJokers = false; // a melded robot lays a rack joker with two neighbours of a colour
    // The user's turn may run this much past the turn time before the table gives up on the client.
    int userGraceMs = 30000;
    int winTimeoutMs = 10000; // how long a robot's time-out waits for the user's claim

    // Reads a deal file; false, with the reason, when it cannot be used.
    bool readDealFile(const QString& path, QString* error);
    // The tiles the deal fixes for the seat: the user's rack at the user's seat, else the seat's own.
    const std::vector<int>& fixedRack(int seat) const;
    // Why the fixed tiles cannot be dealt (empty when they can): a rack over 14 tiles, a wall over 49, a
    // rack at the user's seat given twice, or a tile named more often than one deck holds it, with a
    // plain tile left for the indicator.
    QString dealError() const;
    // The setup the stand-in was started with (its command line).
    static RoundSetup& configured();
};

// One round at a stand-in table: the truth from a seeded deck of 106 tiles (14 to each player, the
// indicator, 49 in the wall), the doubles exchange (unless the setup skips it), turns in seat order from
// the seat after the dealer, the robots' moves (RobotPlayer), the judge of the user's "mutare", who laid
// each formation, and the wall's refill. The user sits at the setup's seat, unless every seat is a robot:
// then the deal names the indicator alone, as a watcher receives it.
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
    // Called with the mover's seat after each relayed move has gone out.
    void setMoved(std::function<void(int seat)> moved) { _moved = std::move(moved); }
    // Every line sent, whole, for the robots' own games and their checks.
    bool isOver() const { return _over; }
    int refills() const { return _refills; }
    bool userOnTurn() const { return _turn >= 0 && isUser(_turn) && !_paused; }
    // Points left in a rack, by the tiles' points (a joker as the highest).
    static int rackPoints(const std::vector<int>& rack);

    // The truth, for tests.
    const std::vector<int>& rack(int seat) const { return _racks.at(size_t(seat)); }
    const std::vector<int>& wall() const { return _wall; }
    const std::vector<int>& strip() const { return _strip; }
    const std::vector<MoveJudge::Codes>& table() const { return _table; }
    // The seat that laid each table formation (kept by whoever extends it).
    const std::vector<int>& owners() const { return _owners; }
    bool doublesOpen() const { return _doublesPhase; }
    bool melded(int seat) const { return _melded.at(size_t(seat)); }
    // The tile the user draws next from the wall (0 while the doubles are open).
    int nextWallTile() const { return _doublesPhase || _wall.empty() ? 0 : _wall.front(); }
    // The user is away: no turn begins; the robots wait. Resuming repeats the turn's announcement.
    void pause();
    void resume();
    // From now on the user's seat plays as a robot (the user did not come back in time).
    void robotTakesSeat(const QString& name);
    int indicator() const { return _indicator; }
    int turn() const { return _turn; }
    static std::vector<int> fullDeck();

private:
    void beginTurn(int seat);
    void robotTurn(int seat);
    void startDoubles(int first);
    void doublesTurn(int seat);
    void doublesChosen(int seat, const std::vector<int>& codes);
    void exchangeDoubles();
    // A discard: the wall refills first when the draw before it emptied it; true when it ran out a
    // second time, which ends the round.
    bool afterDiscard();
    int drawFromWall();
    void next();
    void relay(int seat, const MoveJudge::Move& move);
    // A robot's time-out: the relayed form, then the claim's window.
    void robotTimedOut(int seat);
    void finish(int winner, End how);
    bool isUser(int seat) const { return seat == _setup.userSeat && !_setup.allRobots && !_userIsRobot; }
    bool hasUser() const { return !_setup.allRobots && !_userIsRobot; }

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
    std::array<bool, 4> _melded{}; // each seat's first meld is down
    bool _over = false;
    bool _timeoutNext = false;
    int _claimable = -1; // the robot whose time-out the user may claim
    int _refills = 0;
    Ended _ended;
    Standing _standing;
    std::function<void(int)> _moved;
    QTimer _pace;
    QTimer _userWatch;
    std::vector<int> _owners;
    bool _doublesPhase = false;
    int _doublesDone = 0;
    int _first = 0;
    std::array<std::vector<int>, 4> _doublesChoice;
    bool _paused = false;
    int _pendingTurn = -1;
    bool _userIsRobot = false;
};

} // namespace standin
