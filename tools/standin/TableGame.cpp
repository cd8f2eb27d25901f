/*
 * Runs a game as a chain of rounds driven by callbacks. startRound creates a TableRound, hooks the
 * game into it and starts it; the round reports moves to afterMove and its end to roundEnded,
 * which books the points. From there either endGame closes the game or a timer leads back to
 * startRound. Between rounds _round is null, so calls from outside are guarded, and the pause and
 * robot flags live in the game to carry over to the next round.
 */
#include "standin/TableGame.h"

#include "standin/TableChat.h"
#include "standin/TableLineWriter.h"

#include <QJsonArray>
#include <QTimer>

#include <algorithm>

namespace standin {

namespace {

// Keeps the robots' remarks apart from the deck drawn from the same seed.
constexpr quint32 CHATTER_SEED = 0x63686174u;

QJsonArray codesJson(const std::vector<int>& codes) {
    QJsonArray out;
    for (int c : codes)
        out.append(c);
    return out;
}

template <typename T> QJsonArray fourJson(const std::array<T, 4>& values) {
    QJsonArray out;
    for (const T& v : values)
        out.append(v);
    return out;
}

} // namespace

// One shared object, created on first use. A game takes its Setup by value, so later changes here
// reach only games built afterwards.
TableGame::Setup& TableGame::configured() {
    static Setup setup;
    return setup;
}

// The generator is seeded from _setup, not from the parameter, which has been moved from by then;
// this relies on _setup being declared before _chatter.
TableGame::TableGame(std::array<QString, 4> names, std::array<int, 4> ratings, Setup setup, Send send,
                     Fault fault, QObject* parent)
    : QObject(parent)
    , _names(std::move(names))
    , _ratings(ratings)
    , _setup(std::move(setup))
    , _send(std::move(send))
    , _fault(std::move(fault))
    , _chatter(_setup.round.seed ^ CHATTER_SEED) {
    // userSeat indexes the four-element arrays, so it is forced into 0 to 3 before first use; 7
    // would become 3.
    _setup.round.userSeat = std::clamp(_setup.round.userSeat, 0, 3);
}

void TableGame::start() {
    startRound();
}

void TableGame::startRound() {
    ++_roundNumber;
    // A copy, so that clearing the fixed tiles below leaves the game's own setup intact.
    RoundSetup setup = _setup.round;
    // Each round its own deck; the fixed tiles only in the first.
    setup.seed = _setup.round.seed + quint32(_roundNumber - 1) * 7919u;
    if (_roundNumber > 1) {
        setup.userRack.clear();
        setup.wallOrder.clear();
        setup.racks = {};
    }
    _round = new TableRound(_names, setup, _send, _fault, this);
    // Gives a seat's total and rounds won as they stand, or, with a winner named, as they will be
    // after this round. Nothing is stored here: roundEnded does the booking, and adding the points
    // in both places would count them twice.
    _round->setStanding([this](int seat, int winner) {
        const auto s = size_t(seat);
        if (winner < 0)
            return std::pair{_scores[s], _games[s]};
        return std::pair{_scores[s] + roundPoints(seat, winner), _games[s] + (seat == winner ? 1 : 0)};
    });
    _round->setEnded([this](int winner, TableRound::End how) { roundEnded(winner, how); });
    // The takeover and the pause are passed on before start, so a round dealt while the user is
    // away opens already paused.
    if (_userIsRobot)
        _round->robotTakesSeat(_names[size_t(_setup.round.userSeat)]);
    if (_paused)
        _round->pause();
    _round->setMoved([this](int seat) { afterMove(seat); });
    // The deal moves one seat on each round: seat 0 in round 1, seat 3 in round 4, seat 0 again in
    // round 5.
    const int dealer = (_roundNumber - 1) % 4;
    _send(tablechat::dealLine(_roundNumber, _names[size_t(dealer)]));
    _round->start(dealer);
}

void TableGame::afterMove(int seat) {
    if (seat == _setup.round.userSeat && !_setup.round.allRobots)
        return;
    // Drawn for a robot's move whether or not it then speaks; the user's own moves return above
    // without using the generator.
    const double roll = std::uniform_real_distribution<double>(0, 1)(_chatter);
    if (const auto remark = tablechat::robotRemark(_names[size_t(seat)], roll))
        _send(*remark);
}

void TableGame::userMove(const QString& text) {
    if (_round)
        _round->userMove(text);
}

bool TableGame::claimTimeout() {
    return _round && _round->claimTimeout();
}

void TableGame::timeOutNextRobot() {
    if (_round)
        _round->timeOutNextRobot();
}

void TableGame::pause() {
    _paused = true;
    if (_round)
        _round->pause();
}

void TableGame::resume() {
    _paused = false;
    if (_round)
        _round->resume();
}

void TableGame::robotTakesSeat() {
    // Remembered as well as passed on, because startRound must repeat the takeover for each new
    // round.
    _userIsRobot = true;
    if (_round)
        _round->robotTakesSeat(_names[size_t(_setup.round.userSeat)]);
}

// The winner must be a seat from 0 to 3, as it is used as an index. Scores are booked before
// _round is cleared: roundPoints reads the racks through it and would give the losers 0
// afterwards.
void TableGame::roundEnded(int winner, TableRound::End how) {
    TableRound* round = _round;
    for (int seat = 0; seat < 4; ++seat)
        _scores[size_t(seat)] += roundPoints(seat, winner);
    ++_games[size_t(winner)];
    for (const QString& line : tablechat::roundResultLines(_names[size_t(winner)], WIN_POINTS))
        _send(line);
    // The round goes once control is back in the event loop: its own call is still running.
    _round = nullptr;
    round->deleteLater();
    // A claim ends the game at once for the claimant, whatever the scores or the rounds left.
    if (how == TableRound::End::Claim) {
        endGame(winner);
        return;
    }
    if (_roundNumber >= _setup.rounds) {
        int best = 0;
        for (int seat = 1; seat < 4; ++seat) {
            const auto s = size_t(seat);
            const auto b = size_t(best);
            // Only a strictly better seat replaces the best so far, which leaves a full tie with
            // the earlier seat. Scores 30, 50, 50, 10 with rounds won 1, 0, 1, 0 give seat 1, then
            // seat 2.
            if (_scores[s] > _scores[b] || (_scores[s] == _scores[b] && _games[s] > _games[b]))
                best = seat;
        }
        endGame(best);
        return;
    }
    _send(TableLineWriter::roundEnd());
    // With the game as context object, the timer does not fire once the game is destroyed.
    QTimer::singleShot(_setup.roundPauseMs, this, [this] {
        if (!_done)
            startRound();
    });
}

int TableGame::roundPoints(int seat, int winner) const {
    if (seat == winner)
        return WIN_POINTS;
    return _round ? -TableRound::rackPoints(_round->rack(seat)) : 0;
}

void TableGame::endGame(int winner) {
    _done = true;
    _send(TableLineWriter::castiga(_names[size_t(winner)]));
    // The braces below fill Standing by position. Rounds won and score are both int, so swapping
    // them would still compile.
    std::vector<TableLineWriter::Standing> standings;
    for (size_t seat = 0; seat < 4; ++seat)
        standings.push_back({_names[seat], _games[seat], _scores[seat]});
    _send(TableLineWriter::score(standings));
    for (int seat = 0; seat < 4; ++seat) {
        // The changes sum to zero: from 1500 each, the winner goes to 1512 and the three others to
        // 1496.
        _ratings[size_t(seat)] += seat == winner ? RATING_WIN : -RATING_LOSS;
        _send(TableLineWriter::rating(_names[size_t(seat)], _ratings[size_t(seat)]));
    }
    // Comes last, so the callback sees final scores and ratings and isOver() is already true.
    if (_over)
        _over(winner);
}

QJsonObject TableGame::state() const {
    QJsonObject state;
    state[QStringLiteral("round")] = _roundNumber;
    state[QStringLiteral("rounds")] = _setup.rounds;
    state[QStringLiteral("names")] = fourJson(_names);
    state[QStringLiteral("scores")] = fourJson(_scores);
    state[QStringLiteral("games")] = fourJson(_games);
    state[QStringLiteral("ratings")] = fourJson(_ratings);
    if (_done) {
        state[QStringLiteral("phase")] = QStringLiteral("game end");
        return state;
    }
    // Also the answer before start(), when the round number is still 0.
    if (!_round) {
        state[QStringLiteral("phase")] = QStringLiteral("round end");
        return state;
    }
    state[QStringLiteral("phase")] =
        _round->doublesOpen() ? QStringLiteral("doubles") : QStringLiteral("play");
    const int turn = _round->turn();
    // A negative turn means no seat is on the move and gives an empty name.
    state[QStringLiteral("turn")] = turn >= 0 ? _names[size_t(turn)] : QString();
    QJsonArray racks;
    for (int seat = 0; seat < 4; ++seat)
        racks.append(codesJson(_round->rack(seat)));
    state[QStringLiteral("racks")] = racks;
    state[QStringLiteral("strip")] = codesJson(_round->strip());
    QJsonArray formations;
    for (const auto& f : _round->table())
        formations.append(codesJson(f));
    state[QStringLiteral("formations")] = formations;
    state[QStringLiteral("owners")] = codesJson(_round->owners());
    state[QStringLiteral("wall")] = int(_round->wall().size());
    state[QStringLiteral("wallTiles")] = codesJson(_round->wall());
    state[QStringLiteral("indicator")] = _round->indicator();
    return state;
}

} // namespace standin
