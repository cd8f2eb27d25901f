/*
 * Plays one round for four seats, driven by timers and by the user's move texts. A deal leads
 * through the optional doubles exchange to the turns: a robot's turn waits on the pace timer,
 * while the user's waits for a text under a watchdog timer. Both kinds of move update the racks,
 * table and strip first and then meet in one relay step, which refills the wall, sends the move
 * and either ends the round or schedules the next seat. The over flag and the turn number guard
 * the delayed steps, so a timer that fires late finds nothing to do.
 */
#include "standin/TableRound.h"

#include "protocol/rummy/Doubles.h"
#include "protocol/rummy/Rules.h"
#include "protocol/rummy/TileCode.h"
#include "standin/RobotPlayer.h"
#include "standin/TableLineWriter.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace standin {

namespace {

using protocol::rummy::Rules;
using protocol::rummy::TileCode;

// One unreadable or illegal word empties the whole list, so the result for a bad line equals that
// for a blank one. For the rack, readDealFile's test for exactly 14 codes then refuses it.
std::vector<int> codesOf(const QString& line) {
    std::vector<int> codes;
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
        const auto n = TileCode::parseNumber(word);
        if (!n || !MoveJudge::isLegalLoose(*n))
            return {};
        codes.push_back(*n);
    }
    return codes;
}

// Takes one tile of that code out of the pool; false when it holds none.
bool takeOut(std::vector<int>& pool, int code) {
    // Erases a single match, so a code the deck holds twice can be taken twice and fails the third
    // time. dealError relies on this to count copies.
    const auto it = std::find(pool.begin(), pool.end(), code);
    if (it == pool.end())
        return false;
    pool.erase(it);
    return true;
}

} // namespace

// One shared object for the whole process. The caller gets a reference and must keep it as one:
// changes made to a copy do not reach later readers.
RoundSetup& RoundSetup::configured() {
    static RoundSetup setup;
    return setup;
}

// On failure the setup keeps its old values. The error pointer is written without a test, so it
// must not be null.
bool RoundSetup::readDealFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read the deal file ") + path;
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(u'\n');
    // Works on a copy so that dealError checks the file's tiles together with the racks already
    // fixed for other seats, before anything is taken over.
    RoundSetup read = *this;
    // value() gives an empty text for a line that is not there, so a file with one line fixes the
    // rack and leaves the wall to the shuffle.
    read.userRack = codesOf(lines.value(0));
    read.wallOrder = codesOf(lines.value(1));
    // The tiles must come out of one deck of 106.
    if (read.userRack.size() != 14 || !read.dealError().isEmpty()) {
        *error = QStringLiteral("the deal file needs 14 rack codes and at most 49 wall codes from one deck");
        return false;
    }
    userRack = read.userRack;
    wallOrder = read.wallOrder;
    return true;
}

// The returned reference points into this setup, so it lasts no longer than the setup. An empty
// rack means that the seat is dealt from the deck.
const std::vector<int>& RoundSetup::fixedRack(int seat) const {
    const auto s = size_t(std::clamp(seat, 0, 3));
    return seat == userSeat && racks[s].empty() ? userRack : racks[s];
}

// Rehearses the deal on a fresh deck without changing anything. start depends on an empty answer
// here: it takes the fixed tiles out and looks for an indicator without checking again.
QString RoundSetup::dealError() const {
    if (!racks[size_t(std::clamp(userSeat, 0, 3))].empty() && !userRack.empty())
        return QStringLiteral("the user's seat has two fixed racks");
    // The limit is what a full deal leaves: 106 tiles less 4 racks of 14 and the indicator is 49.
    if (wallOrder.size() > 49)
        return QStringLiteral("a fixed wall of %1 tiles, over 49").arg(wallOrder.size());
    std::vector<int> pool = TableRound::fullDeck();
    for (int seat = 0; seat < 4; ++seat) {
        const std::vector<int>& rack = fixedRack(seat);
        if (rack.size() > 14)
            return QStringLiteral("a fixed rack of %1 tiles at seat %2, over 14").arg(rack.size()).arg(seat);
        for (int c : rack)
            if (!takeOut(pool, c))
                return QStringLiteral("the fixed tiles name %1 more often than one deck holds it").arg(c);
    }
    for (int c : wallOrder)
        if (!takeOut(pool, c))
            return QStringLiteral("the fixed tiles name %1 more often than one deck holds it").arg(c);
    // Up to 105 tiles can be fixed, 56 in racks and 49 in the wall. If the one left over is a
    // joker, the deal has no indicator and is refused.
    if (std::none_of(pool.begin(), pool.end(), [](int c) { return TileCode::isPlainCode(c); }))
        return QStringLiteral("the fixed tiles leave no plain tile for the indicator");
    return {};
}

std::vector<int> TableRound::fullDeck() {
    std::vector<int> deck;
    for (int copy = 0; copy < 2; ++copy) {
        for (int code = TileCode::MIN_PLAIN; code <= TileCode::MAX_PLAIN; ++code)
            deck.push_back(code);
        deck.push_back(TileCode::UNASSIGNED_JOKER);
    }
    return deck;
}

// The generator is seeded from the member, not from the parameter, which has been moved from by
// then. That needs _setup to stay declared ahead of _random in the class.
TableRound::TableRound(std::array<QString, 4> names, RoundSetup setup, Send send, Fault fault,
                       QObject* parent)
    : QObject(parent)
    , _names(std::move(names))
    , _setup(std::move(setup))
    , _send(std::move(send))
    , _fault(std::move(fault))
    , _random(_setup.seed) {
    // Clamped once here, so the methods below can index the racks and names with the user's seat
    // directly.
    _setup.userSeat = std::clamp(_setup.userSeat, 0, 3);
    _pace.setSingleShot(true);
    _userWatch.setSingleShot(true);
    // A silent client ends the round through the fault callback and not through finish, so no
    // winner is reported.
    connect(&_userWatch, &QTimer::timeout, this, [this] {
        if (_over)
            return;
        _over = true;
        _fault(QStringLiteral("the user's turn ran %1 ms past the turn time with no move")
                   .arg(_setup.userGraceMs));
    });
}

int TableRound::rackPoints(const std::vector<int>& rack) {
    int points = 0;
    for (int c : rack) {
        const auto face = TileCode::decode(c);
        if (!face)
            continue;
        // A joker counts as a 13, whatever tile it could stand for. Codes that do not decode add
        // nothing.
        points += face->joly ? Rules::points(13) : Rules::points(face->number);
    }
    return points;
}

// Does not clear the table, the strip or the refill count, so a round object is good for one
// start.
void TableRound::start(int dealerSeat) {
    // The fixed tiles come out of the deck; the rest is shuffled and dealt around them.
    if (const QString why = _setup.dealError(); !why.isEmpty()) {
        _over = true;
        _fault(why);
        return;
    }
    std::vector<int> deck = fullDeck();
    for (int seat = 0; seat < 4; ++seat) {
        _racks[size_t(seat)] = _setup.fixedRack(seat);
        for (int c : _racks[size_t(seat)])
            takeOut(deck, c);
    }
    for (int c : _setup.wallOrder)
        takeOut(deck, c);
    // The same generator later decides the random time-outs. Repeating a round from its seed
    // therefore needs the same draws in the same order.
    std::shuffle(deck.begin(), deck.end(), _random);
    // The indicator is a plain tile.
    const auto plain = std::find_if(deck.begin(), deck.end(), [](int c) { return TileCode::isPlainCode(c); });
    // Valid without a test for the end, because dealError has made sure that a plain tile is left.
    _indicator = *plain;
    deck.erase(plain);
    std::vector<int> pool = deck;
    for (int seat = 0; seat < 4; ++seat)
        while (_racks[size_t(seat)].size() < 14) {
            _racks[size_t(seat)].push_back(pool.back());
            pool.pop_back();
        }
    // The fixed order lies in front and is drawn first; the undealt rest follows it. With every
    // rack at 14 the wall comes to 49 tiles, however many were fixed.
    _wall = _setup.wallOrder;
    _wall.insert(_wall.end(), pool.begin(), pool.end());
    // A watcher's deal names the indicator alone.
    _send(
        TableLineWriter::deal(_indicator, hasUser() ? _racks[size_t(_setup.userSeat)] : std::vector<int>{}));
    const int first = (dealerSeat + 1) % 4;
    _first = first;
    // Tied to this object, so the call is dropped if the round is destroyed during the pause.
    QTimer::singleShot(_setup.dealPauseMs, this, [this, first] {
        if (_setup.doubles)
            startDoubles(first);
        else
            beginTurn(first);
    });
}

// Notes when this draw took the last tile; afterDiscard acts on that once the move is complete. An
// empty wall gives 0 and leaves the note alone.
int TableRound::drawFromWall() {
    if (_wall.empty())
        return 0;
    const int code = _wall.front();
    _wall.erase(_wall.begin());
    _wallEmptied = _wall.empty();
    return code;
}

void TableRound::beginTurn(int seat) {
    if (_over)
        return;
    if (_paused) {
        // Remembers the seat for resume, which starts this turn again from the top.
        _pendingTurn = seat;
        return;
    }
    _turn = seat;
    if (isUser(seat)) {
        // Kept for userMove, which hands it to the judge as the tile the user was told of.
        _announced = _wall.empty() ? 0 : _wall.front();
        _send(TableLineWriter::nextTile(_announced));
    }
    _send(TableLineWriter::eLaMutare(_names[size_t(seat)]));
    if (isUser(seat)) {
        // With the defaults this is 30 * 1000 + 30000, or 60000 ms.
        _userWatch.start(_setup.turnTimeS * 1000 + _setup.userGraceMs);
        return;
    }
    // A requested time-out is used up by the first robot turn that reads it. Neither that case nor
    // a share of 0 takes a number from the generator.
    const bool timesOut = std::exchange(_timeoutNext, false) ||
                          (_setup.robotTimeouts > 0 &&
                           std::uniform_real_distribution<double>(0, 1)(_random) < _setup.robotTimeouts);
    // The timer is shared by all robot turns. Without this, the handlers of earlier turns would
    // fire along with the new one.
    _pace.disconnect();
    if (timesOut) {
        connect(&_pace, &QTimer::timeout, this, [this, seat] { robotTimedOut(seat); });
        _pace.start(_setup.turnTimeS * 1000);
    } else {
        connect(&_pace, &QTimer::timeout, this, [this, seat] { robotTurn(seat); });
        _pace.start(_setup.robotPaceMs);
    }
}

void TableRound::robotTimedOut(int seat) {
    if (_over || _turn != seat)
        return;
    _send(TableLineWriter::mutareTimeout(_names[size_t(seat)]));
    if (_setup.allRobots) {
        robotTurn(seat);
        return;
    }
    // The user may claim the game; otherwise the robot's automatic move follows.
    _claimable = seat;
    _pace.disconnect();
    connect(&_pace, &QTimer::timeout, this, [this, seat] {
        _claimable = -1;
        robotTurn(seat);
    });
    _pace.start(_setup.winTimeoutMs);
}

bool TableRound::claimTimeout() {
    if (_over || _claimable < 0 || _claimable != _turn)
        return false;
    _claimable = -1;
    // finish stops the pace timer, so the robot's pending move does not follow a successful claim.
    finish(_setup.userSeat, End::Claim);
    return true;
}

void TableRound::finish(int winner, End how) {
    _over = true;
    _turn = -1;
    _pace.stop();
    _userWatch.stop();
    // Called last, when the flags and timers are already settled, so the callback sees a finished
    // round.
    if (_ended)
        _ended(winner, how);
}

void TableRound::relay(int seat, const MoveJudge::Move& move) {
    // Runs before the winner is chosen, but an empty rack is tested first and so beats a wall that
    // ran out on the same move.
    const bool wallOut = afterDiscard();
    // The round ends with this move when it empties the mover's rack, or when the wall ran out a second
    // time (the fewest points left wins; the earlier seat on a tie).
    int winner = -1;
    End how = End::EmptyRack;
    if (_racks[size_t(seat)].empty()) {
        winner = seat;
    } else if (wallOut) {
        winner = 0;
        // The strict comparison keeps the earlier seat: with 20, 15, 15 and 30 points, seat 1
        // wins.
        for (int s = 1; s < 4; ++s)
            if (rackPoints(_racks[size_t(s)]) < rackPoints(_racks[size_t(winner)]))
                winner = s;
        how = End::WallOut;
    }
    // The move that ends the round carries its mover's standing with the round counted: the client
    // shows it after the standings that follow, so an older score would stay on the seat.
    const auto [score, games] = _standing ? _standing(seat, winner) : std::pair{0, 0};
    // A robot's rack of two tiles or fewer goes out with its move.
    const std::vector<int>& rack = _racks[size_t(seat)];
    const bool shown = !isUser(seat) && rack.size() <= 2;
    _send(TableLineWriter::mutare(_names[size_t(seat)],
                                  MoveJudge::relayed(move, score, games, shown ? &rack : nullptr)));
    if (_moved)
        _moved(seat);
    if (winner >= 0)
        finish(winner, how);
    else
        next();
}

void TableRound::robotTurn(int seat) {
    if (_over || _turn != seat)
        return;
    if (_paused) {
        _pendingTurn = seat;
        return;
    }
    std::vector<int>& rack = _racks[size_t(seat)];
    const std::optional<int> wallTile = _wall.empty() ? std::nullopt : std::optional<int>(_wall.front());
    const RobotPlayer::Turn turn = RobotPlayer::play(rack, _table, _owners, _strip, wallTile, melded(seat),
                                                     seat, _setup.robotsLayJokers);
    // A draw value of 0 means the wall, whose front tile was shown to the robot above. Otherwise
    // the robot took the strip's last tile, which must go before the new discard is pushed.
    if (turn.drawValue == 0)
        drawFromWall();
    else
        _strip.pop_back();
    rack = turn.rack;
    _table = turn.table;
    _owners = turn.owners;
    _melded[size_t(seat)] = turn.melded;
    _strip.push_back(turn.discard);
    // Relayed with the strip as the discard left it; the refill follows on both sides.
    MoveJudge::Move move;
    // Copied before relay, because the refill there may cut the strip down to one tile.
    move.table = _table;
    move.strip = _strip;
    move.drawValue = turn.drawValue;
    relay(seat, move);
}

void TableRound::startDoubles(int first) {
    if (_over)
        return;
    // While this is set, resume repeats a doubles turn instead of a normal one, and userMove
    // accepts the doubles text in place of a move.
    _doublesPhase = true;
    _doublesDone = 0;
    for (auto& choice : _doublesChoice)
        choice.clear();
    _send(TableLineWriter::changeDoubles());
    doublesTurn(first);
}

void TableRound::doublesTurn(int seat) {
    if (_over)
        return;
    if (_paused) {
        _pendingTurn = seat;
        return;
    }
    _turn = seat;
    _send(TableLineWriter::eLaMutare(_names[size_t(seat)]));
    if (isUser(seat)) {
        _userWatch.start(_setup.turnTimeS * 1000 + _setup.userGraceMs);
        return;
    }
    _pace.disconnect();
    connect(&_pace, &QTimer::timeout, this, [this, seat] {
        if (_turn != seat || !_doublesPhase || _paused)
            return;
        // A robot hands in its first pair, if it has one.
        std::vector<int> pairs = protocol::rummy::Doubles::findPairs(_racks[size_t(seat)]);
        if (pairs.size() > 1)
            pairs.erase(pairs.begin() + 1, pairs.end());
        doublesChosen(seat, pairs);
    });
    _pace.start(_setup.robotPaceMs);
}

void TableRound::doublesChosen(int seat, const std::vector<int>& codes) {
    _doublesChoice[size_t(seat)] = codes;
    _send(TableLineWriter::mutareChangeDoubles(_names[size_t(seat)], codes));
    // Nobody is on turn during the short gap, so a pause now does not record this seat a second
    // time.
    _turn = -1;
    // Counts seats and not seat numbers: with seat 2 first, the order is 2, 3, 0, 1.
    if (++_doublesDone < 4) {
        const int next = (seat + 1) % 4;
        QTimer::singleShot(std::min(_setup.robotPaceMs, 100), this, [this, next] { doublesTurn(next); });
        return;
    }
    QTimer::singleShot(std::min(_setup.robotPaceMs, 100), this, [this] { exchangeDoubles(); });
}

void TableRound::exchangeDoubles() {
    if (_over)
        return;
    // One wall tile per pair; the tile given goes under the wall, so the wall's count stays.
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<int> received;
        for (const int code : _doublesChoice[size_t(seat)]) {
            std::vector<int>& rack = _racks[size_t(seat)];
            const auto it = std::find(rack.begin(), rack.end(), code);
            if (it == rack.end() || _wall.empty())
                continue;
            // Taken directly and not through drawFromWall, so a wall of one tile, empty for a
            // moment until the given tile is pushed, is not noted as run out.
            const int tile = _wall.front();
            _wall.erase(_wall.begin());
            *it = tile;
            _wall.push_back(code);
            received.push_back(tile);
        }
        // Sent to the user even when no pair was given, with an empty list.
        if (isUser(seat))
            _send(TableLineWriter::exchangeDoubles(received));
    }
    // Cleared before beginTurn: if the round is paused, that call just records the seat, and
    // resume must then begin a normal turn.
    _doublesPhase = false;
    beginTurn(_first);
}

// In the gap between turns there is no seat to record, so a seat already pending is kept. An open
// claim is closed, and the robot concerned starts its turn afresh on resume.
void TableRound::pause() {
    _paused = true;
    _pace.stop();
    _userWatch.stop();
    _claimable = -1;
    if (_turn >= 0)
        _pendingTurn = _turn;
}

void TableRound::resume() {
    if (!_paused)
        return;
    _paused = false;
    const int seat = _pendingTurn;
    _pendingTurn = -1;
    // No turn was held back: a scheduled start is still to come and will run by itself.
    if (seat < 0)
        return;
    if (_doublesPhase)
        doublesTurn(seat);
    else
        beginTurn(seat);
}

// Starts no turn by itself. If the user's turn was held by a pause, resume now begins it as a
// robot's.
void TableRound::robotTakesSeat(const QString& name) {
    _userIsRobot = true;
    _names[size_t(_setup.userSeat)] = name;
}

bool TableRound::afterDiscard() {
    if (!_wallEmptied)
        return false;
    _wallEmptied = false;
    // The second time the wall runs out the round ends in place of a refill.
    if (_refills >= 1)
        return true;
    ++_refills;
    // The strip behind its first tile and the indicator's place: n + 1, as the client counts.
    if (_strip.size() > 1)
        _wall.assign(_strip.begin() + 1, _strip.end());
    // A strip of 20 tiles gives a wall of 19 and then the indicator, 20 in all, and keeps its
    // first tile.
    _wall.push_back(_indicator);
    // Must follow the copy above, and expects the mover's discard on the strip already: resizing
    // an empty strip would create a tile 0.
    _strip.resize(1);
    return false;
}

void TableRound::userMove(const QString& text) {
    // Tested before the turn check, so a move that arrives during a pause is ignored and not
    // treated as a fault.
    if (_over || _paused)
        return;
    // The client moves only on its own turn: a second move for one turn, or a move while another seat
    // plays, ends the table.
    if (!userOnTurn()) {
        _over = true;
        _fault(QStringLiteral("a mutare out of turn"));
        return;
    }
    const int user = _setup.userSeat;
    std::vector<int>& rack = _racks[size_t(user)];
    if (text.startsWith(QLatin1String("changeDoubles"))) {
        if (!_doublesPhase)
            return;
        _userWatch.stop();
        // The client offers only pairs of the rack, each once: anything else is its fault.
        std::vector<int> chosen;
        const QString why = MoveJudge::judgeDoubles(rack, text.section(u' ', 1), &chosen);
        if (!why.isEmpty()) {
            _over = true;
            _fault(why);
            return;
        }
        doublesChosen(user, chosen);
        return;
    }
    if (_doublesPhase)
        return;
    _userWatch.stop();
    const auto move = MoveJudge::parse(text);
    MoveJudge::Before before;
    before.table = _table;
    before.rack = rack;
    before.strip = _strip;
    before.drawn = _announced;
    before.firstMeldDone = _melded[size_t(user)];
    // Nothing of the round's tiles has changed yet, so a refused move leaves them as they were. An
    // unreadable text also gives a reason, so the code below can rely on a parsed move.
    const QString why =
        move ? MoveJudge::judge(before, *move) : QStringLiteral("a move text that does not read");
    if (!why.isEmpty()) {
        _over = true;
        _fault(why);
        return;
    }
    if (move->drawValue == 0)
        drawFromWall();
    // A negative code marks a tile laid in this move; one of them is enough to count the user as
    // melded.
    for (const auto& f : move->table)
        if (std::any_of(f.begin(), f.end(), [](int c) { return c < 0; }))
            _melded[size_t(user)] = true;
    // Who laid each formation: an old one kept whole keeps its owner, one of new tiles only is the
    // user's, an extended one its old owner's (the one it shares most tiles with).
    std::vector<int> owners;
    for (const auto& f : move->table) {
        std::vector<int> codes;
        for (int c : f)
            codes.push_back(std::abs(c));
        // Codes exist twice in the deck, so a formation of new tiles may look like an old one.
        // Skipping the comparison keeps it the user's.
        const bool allNew = std::all_of(f.begin(), f.end(), [](int c) { return c < 0; });
        int owner = user;
        size_t best = 0;
        // Sharing 2 tiles with seat 1's formation and 3 with seat 3's gives it to seat 3; on a tie
        // the earlier formation wins. This needs the old table, so it runs before the table is
        // replaced.
        for (size_t o = 0; o < _table.size() && !allNew; ++o) {
            size_t shared = 0;
            for (int c : _table[o])
                shared += size_t(std::count(codes.begin(), codes.end(), c));
            if (shared > best) {
                best = shared;
                owner = o < _owners.size() ? _owners[o] : user;
            }
        }
        owners.push_back(owner);
    }
    _owners = owners;
    _table.clear();
    for (const auto& f : move->table) {
        _table.emplace_back();
        for (int c : f)
            _table.back().push_back(std::abs(c));
    }
    rack.clear();
    // The rack is rebuilt from the move, drawn tile included. Codes of 100 or more, by size, go
    // back as the unassigned joker.
    for (int c : move->rack)
        rack.push_back(std::abs(c) >= 100 ? TileCode::UNASSIGNED_JOKER : c);
    _strip = move->strip;
    // Sent with the unsigned table, so the marks for new tiles stay out of the relayed line.
    MoveJudge::Move relayed = *move;
    relayed.table = _table;
    relayed.strip = _strip;
    relay(user, relayed);
}

void TableRound::next() {
    const int seat = (_turn + 1) % 4;
    // Cleared after the next seat is worked out from it. Until the timer fires, a move from the
    // user counts as out of turn.
    _turn = -1;
    QTimer::singleShot(std::min(_setup.robotPaceMs, isUser(seat) ? 300 : 100), this,
                       [this, seat] { beginTurn(seat); });
}

} // namespace standin
