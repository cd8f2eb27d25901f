/*
 * Keeps the tile wall as a list of stacks whose front is drawn from first, and works out deals,
 * lay-outs and draws as plain state changes. A round starts from newRow's row and startDeal turns
 * it into the pile; layOut builds the pile straight from a count instead. Both use gather to put
 * the indicator's stack last, so draw reaches it after the others. The indicator's code is
 * remembered by startDeal and layOut, and refill uses it again.
 */
#include "game/joc/components/WallModel.h"

#include "protocol/rummy/TileCode.h"

#include <algorithm>

namespace game::joc::components {

namespace {

using protocol::rummy::TileCode;

// Deal points by screen position, wall coordinates: my rack's start, then the seat panels of 1 to 3.
constexpr QPointF DEAL_POINTS[4] = {{-20, 170}, {582, -105}, {582, -30}, {582, 45}};
constexpr QPointF MY_SECOND_STACK{20, 170};
constexpr QPointF OPPONENT_DRAW_POINTS[4] = {{625, 225}, {625, -110}, {625, 0}, {625, 110}};
// The x of the rightmost stack when ranks are closed up to this edge; the others step left from it
// by ROW_STEP.
constexpr double RANKS_RIGHT = 350;

} // namespace

// Position 0 or below is my rack, where stackForMe picks the first or second place; positions
// above 3 share the last seat's point.
QPointF WallModel::dealPoint(int position, int stackForMe) {
    if (position <= 0)
        return stackForMe == 0 ? DEAL_POINTS[0] : MY_SECOND_STACK;
    return DEAL_POINTS[std::min(position, 3)];
}

QPointF WallModel::opponentDrawPoint(int position) {
    return OPPONENT_DRAW_POINTS[std::clamp(position, 0, 3)];
}

WallModel::WallModel() {
    newRow();
}

// Four consecutive codes share a stack: 4 to 7 give 0, 30 gives 30 / 4 - 1 = 6, and 55 gives 12.
// The cases in startDeal rely on the result staying within 0 to 12.
int WallModel::indicatorStack(int code) {
    return TileCode::isPlainCode(code) ? code / 4 - 1 : 0;
}

// Leaves _counterShown and _indicatorCode as they are; initialize hides the counter itself.
void WallModel::newRow() {
    _stacks.clear();
    for (int i = 0; i < STACKS; ++i)
        _stacks.push_back(Stack{i, STACK_TILES, false, QPointF(ROW_STEP * i, 0)});
    _layout = Layout::Row;
    _indicatorPlace = IndicatorPlace::FaceDownInRow;
    _indicatorFaceUp = false;
    _indicatorJoker = false;
}

bool WallModel::initialize() {
    // Done before the early return, so the counter is hidden even when the row is kept.
    _counterShown = false;
    const bool whole =
        _stacks.size() == size_t(STACKS) && std::all_of(_stacks.begin(), _stacks.end(), [](const Stack& s) {
            return s.count == STACK_TILES && !s.holdsIndicator;
        });
    if (whole && _indicatorPlace == IndicatorPlace::FaceDownInRow)
        return false;
    newRow();
    return true;
}

int WallModel::indexOf(int id) const {
    for (size_t i = 0; i < _stacks.size(); ++i)
        if (_stacks[i].id == id)
            return int(i);
    return -1;
}

std::vector<int> WallModel::order() const {
    std::vector<int> ids;
    for (const Stack& s : _stacks)
        ids.push_back(s.id);
    return ids;
}

WallModel::DealPlan WallModel::startDeal(int code, int startSeat) {
    // A deal always starts from the row of fifteen full stacks.
    if (_stacks.size() != size_t(STACKS) || _layout != Layout::Row)
        newRow();
    DealPlan plan;
    plan.k = indicatorStack(code);
    const int k = plan.k;
    // This is also the first stack dealt, so the seat in startSeat gets 8 + 7 = 15 tiles and the
    // other three get 14.
    plan.furtherStack = (k + 1) % STACKS;
    const auto face = TileCode::decode(code);
    plan.indicatorFaceUp = face.has_value() && (face->joly || TileCode::isPlainCode(code));
    plan.indicatorJoker = face.has_value() && face->joly;
    _indicatorCode = code;
    _indicatorFaceUp = plan.indicatorFaceUp;
    _indicatorJoker = plan.indicatorJoker;

    // Indexing by id works here because the row is still whole and in id order; it no longer holds
    // once the dealt stacks are dropped below.
    _stacks[size_t(plan.furtherStack)].count += 1;
    _stacks[size_t(k)].holdsIndicator = true;
    _indicatorPlace = IndicatorPlace::OnStack;

    int mine = 0;
    // The eight stacks after k, wrapping past 14, go round the table twice. With k = 10 and
    // startSeat = 1, ids 11, 12, 13, 14, 0, 1, 2, 3 go to positions 1, 2, 3, 0, 1, 2, 3, 0. The
    // count in mine gives my two stacks separate places.
    for (int j = 1; j <= DEALT_STACKS; ++j) {
        const int id = (k + j) % STACKS;
        const int p = (startSeat + j - 1) % 4;
        DealtStack dealt{id, p, dealPoint(p, p == 0 ? mine++ : 0), p != 0};
        plan.dealt.push_back(dealt);
    }

    // The seven stacks left lie at both ends of the row. With k = 2, stacks 3 to 10 leave; 11 to
    // 14 take x 254 to 350, then 2, 1 and 0 take 222, 190 and 158.
    if (k <= 5) {
        for (int i = k + 9; i <= 14; ++i)
            plan.ranks.emplace_back(i, RANKS_RIGHT - ROW_STEP * (14 - i));
        for (int i = k, n = 0; i >= 0; --i, ++n)
            plan.ranks.emplace_back(i, RANKS_RIGHT - ROW_STEP * (6 - k) - ROW_STEP * n);
    } else if (k <= 11) {
        // Here the stacks left are one run from k - 6 to k: with k = 8, stacks 8 down to 2 take x
        // 350 down to 158.
        for (int i = k, n = 0; i >= k - 6; --i, ++n)
            plan.ranks.emplace_back(i, RANKS_RIGHT - ROW_STEP * n);
    } else {
        // Only k = 12 gets here: 13, 14 and 0 to 5 are dealt, which leaves 6 to 12.
        for (int i = 6; i <= 12; ++i)
            plan.ranks.emplace_back(i, 126 + ROW_STEP * (i - 6));
    }
    for (const auto& [id, x] : plan.ranks)
        _stacks[size_t(id)].point = QPointF(x, 0);

    std::vector<Stack> kept;
    for (const Stack& s : _stacks) {
        const bool dealt = std::any_of(plan.dealt.begin(), plan.dealt.end(),
                                       [&](const DealtStack& d) { return d.id == s.id; });
        if (!dealt)
            kept.push_back(s);
    }
    _stacks = kept;
    // Recorded before gather, which moves the indicator's stack to the end of the list.
    plan.orderAfterDeal = order();
    gather();
    return plan;
}

void WallModel::gather() {
    const auto it =
        std::find_if(_stacks.begin(), _stacks.end(), [](const Stack& s) { return s.holdsIndicator; });
    if (it != _stacks.end()) {
        // Copied first, because the erase invalidates the iterator.
        Stack indicator = *it;
        _stacks.erase(it);
        _stacks.push_back(indicator);
    }
    for (Stack& s : _stacks)
        s.point = pilePoint(s);
    _layout = Layout::Pile;
    _counterShown = true;
}

WallModel::Draw WallModel::draw() {
    Draw result;
    if (_stacks.empty()) {
        result.point = LAST_STACK_DRAW_POINT;
        result.stackPoint = INDICATOR_STACK_POINT;
        return result;
    }
    Stack& first = _stacks.front();
    // The id and point are copied out now, since the erase below would leave the reference
    // dangling.
    result.stackId = first.id;
    result.stackPoint = first.point;
    // The indicator goes aside on the first draw from its stack, and the same draw still takes a
    // tile.
    if (first.holdsIndicator) {
        first.holdsIndicator = false;
        _indicatorPlace = IndicatorPlace::Aside;
        result.indicatorMoved = true;
    }
    if (first.count > 0) {
        first.count -= 1;
        result.tookTile = true;
    }
    if (first.count == 0) {
        result.stackEmptied = true;
        // An emptied stack is dropped; one that still shows the indicator keeps it as a lone tile.
        if (!first.holdsIndicator)
            _stacks.erase(_stacks.begin());
    }
    result.point = _stacks.size() > 1 ? DRAW_POINT : LAST_STACK_DRAW_POINT;
    return result;
}

void WallModel::layOut(int code, int count) {
    _indicatorCode = code;
    const auto face = TileCode::decode(code);
    _indicatorJoker = face.has_value() && face->joly;
    _indicatorFaceUp = true;
    for (Stack& s : _stacks)
        s.holdsIndicator = false;
    if (count <= 0) {
        // No stack to hold the indicator: it lies face up beside the pile, and the wall is empty.
        _stacks.clear();
        _indicatorPlace = IndicatorPlace::Aside;
        _layout = Layout::Pile;
        _counterShown = true;
        return;
    }
    // Rounds up, and the odd tiles go on the front stack, which is drawn first: a count of 45
    // gives 51 / 7 = 7 stacks, one of 45 % 7 = 3 tiles and six of 7.
    const size_t n = size_t((count + STACK_TILES - 1) / STACK_TILES);
    if (_stacks.size() > n)
        _stacks.resize(n);
    while (_stacks.size() < n)
        _stacks.push_back(Stack{int(_stacks.size()), STACK_TILES, false, {}});
    for (Stack& s : _stacks)
        s.count = STACK_TILES;
    if (count % STACK_TILES != 0)
        _stacks.front().count = count % STACK_TILES;
    _stacks.back().holdsIndicator = true;
    _indicatorPlace = IndicatorPlace::OnStack;
    for (size_t i = 0; i < _stacks.size(); ++i)
        _stacks[i].point = QPointF(RANKS_RIGHT - ROW_STEP * double(_stacks.size() - 1 - i), 0);
    gather();
}

// The new stacks take ids 0 to 14, then layOut cuts the list down to what the count needs, or
// clears it for a count of 0 or less.
void WallModel::refill(int count) {
    _stacks.clear();
    for (int i = 0; i < STACKS; ++i)
        _stacks.push_back(Stack{i, STACK_TILES, false, QPointF(ROW_STEP * i, 0)});
    layOut(_indicatorCode, count);
}

// Right after a deal seven full stacks and the indicator are left: 1 + 49 + 1 = 51.
int WallModel::tilesNumber() const {
    int n = 1;
    for (const Stack& s : _stacks)
        n += s.count + (s.holdsIndicator ? 1 : 0);
    return n;
}

// Right after a deal six stacks count, 6 * 7 = 42. Once a single stack is left there is no number,
// even if it has tiles.
std::optional<int> WallModel::counter() const {
    if (!_counterShown || _stacks.size() <= 1)
        return std::nullopt;
    int n = 0;
    for (const Stack& s : _stacks)
        if (!s.holdsIndicator)
            n += s.count;
    if (n == 0)
        return std::nullopt;
    return n;
}

} // namespace game::joc::components
