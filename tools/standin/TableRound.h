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
    int indicator() const { return _indicator; }
    int turn() const { return _turn; }
    static std::vector<int> fullDeck();

private:
    void beginTurn(int seat);
    void robotTurn(int seat);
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
};

} // namespace standin
