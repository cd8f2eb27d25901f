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
    int dealPauseMs = 8000; // the client's deal: the wall's 4.5 s and the rack's 3 s
    bool doubles = true;    // each round opens with the doubles exchange (--no-doubles)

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

    // The truth, for tests.
    const std::vector<int>& rack(int seat) const { return _racks.at(size_t(seat)); }
    const std::vector<int>& wall() const { return _wall; }
    const std::vector<int>& strip() const { return _strip; }
    const std::vector<MoveJudge::Codes>& table() const { return _table; }
    // The seat that laid each table formation (kept by whoever extends it).
    const std::vector<int>& owners() const { return _owners; }
    bool doublesOpen() const { return _doublesPhase; }
    bool melded(int seat) const { return seat == 0 ? _userMelded : _melded.at(size_t(seat)); }
    // The tile the user draws next from the wall (0 while the doubles are open).
    int nextWallTile() const { return _doublesPhase || _wall.empty() ? 0 : _wall.front(); }
    // The user is away: no turn begins; the robots wait. Resuming repeats the turn's announcement.
    void pause();
    void resume();
    // From now on seat 0 plays as a robot (the user did not come back in time).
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
    // A discard: the wall refills first when the draw before it emptied it.
    void afterDiscard();
    int drawFromWall();
    void next();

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
    QTimer _pace;
    std::vector<int> _owners;
    std::array<bool, 4> _melded{};
    bool _doublesPhase = false;
    int _doublesDone = 0;
    int _first = 0;
    std::array<std::vector<int>, 4> _doublesChoice;
    bool _paused = false;
    int _pendingTurn = -1;
    bool _userIsRobot = false;
};

} // namespace standin
