/*
 * Turns the wall state in _model into TileStack items, kept in _stackItems under the model's stack
 * ids, plus one indicator tile and a counter. Calls that change the wall update the model first,
 * then rebuild, animate or trim the items to match. The later steps of a deal or gathering carry
 * the _generation they were started under and do nothing once buildRow, startDeal or syncCounts
 * has raised it. The indicator moves between the wall and a stack, and has to come off a stack
 * before that stack is deleted.
 */
#include "game/joc/components/DealManager.h"

#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/Tile.h"
#include "game/joc/components/rummy/TileStack.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "protocol/rummy/TileCode.h"
#include "util/TextBox.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>

namespace game::joc::components {

namespace {

using rummy::Constants;
using rummy::Tile;
using rummy::TileStack;

constexpr int FLIP_MS = platform::motion::WALL_FLIP_MS;
constexpr int SLIDE_MS = platform::motion::WALL_SLIDE_MS;
constexpr int STACK_MS = platform::motion::WALL_STACK_MS;
// Both times run from the start of the deal and must follow its last move. Eight dealt stacks and
// seven closing ranks at 0.2 s each, begun at 1500 ms, end at 1500 + 15 x 200 = 4500 ms.
constexpr int REMOVE_DEALT_MS = 4600;
constexpr int GATHER_AT_MS = 4700;
constexpr int OPPONENT_FLIGHT_MS = platform::motion::WALL_OPPONENT_FLIGHT_MS;
constexpr int OPPONENT_REMOVE_MS = 300;
constexpr QPointF FURTHER_START{-40, -6};
constexpr QPointF FURTHER_END{-6, -6};
constexpr QRectF COUNTER_RECT{0, -165, 20, 20};

// The wall's tiles leave the pointer to the wall itself (a disabled item under the pointer would keep
// the press from it).
void quiet(Tile* tile) {
    tile->setEnabled(false);
    tile->setAcceptedMouseButtons(Qt::NoButton);
}

// The tile's width as a share of its full width (the indicator turning over), around its left edge.
void setWidthShare(Tile* tile, qreal share) {
    // Qt applies this transform together with the item's scale, so BOARD_SCALE is kept and an
    // empty QTransform restores the full width.
    tile->setTransform(QTransform::fromScale(share, 1));
}

} // namespace

DealManager::DealManager() = default;

DealManager::~DealManager() {
    if (_timeline)
        _timeline->stop();
}

QRectF DealManager::boundingRect() const {
    // The pile and the indicator beside it take the wall's clicks.
    return {-12, -178, 80, 60};
}

void DealManager::onAddedToDisplay() {
    _tileCountText = util::Util::createTextBox(
        COUNTER_RECT.x(), COUNTER_RECT.y(), COUNTER_RECT.width(), COUNTER_RECT.height(), true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 12, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _tileCountText->setVisible(false);
    addChild(_tileCountText);
    // One indicator tile serves all rounds. It must exist before buildRow, which puts it in its
    // place and skips it when null.
    _indicator = new Tile(0, false);
    _indicator->setTileBack();
    _indicator->setScale(Constants::BOARD_SCALE);
    quiet(_indicator);
    buildRow();
    setWallEnabled(_enabled);
}

// Builds one stack and files it under its id. An id already in the map would lose its old item, so
// both callers run clearStacks first.
TileStack* DealManager::makeStack(int id, int count, QPointF point) {
    auto* stack = new TileStack;
    stack->setPos(point);
    stack->setAcceptedMouseButtons(Qt::NoButton);
    addChild(stack);
    stack->populateStack(count);
    for (int i = 0; i < stack->numChildren(); ++i)
        if (auto* tile = dynamic_cast<Tile*>(stack->childAt(i)))
            quiet(tile);
    _stackItems.insert(id, stack);
    return stack;
}

void DealManager::clearStacks() {
    // The indicator is the wall's own, wherever it lies.
    if (_indicator && _indicator->parentItem() != this) {
        // Deleting a stack also deletes its child items, which would leave _indicator dangling.
        // Once taken off it has no parent, and syncCounts uses that to see that it needs a new
        // place.
        if (auto* holder = dynamic_cast<platform::DisplayNode*>(_indicator->parentItem()))
            holder->removeChild(_indicator);
    }
    for (TileStack* stack : std::as_const(_stackItems)) {
        removeChild(stack);
        delete stack;
    }
    _stackItems.clear();
}

void DealManager::buildRow() {
    // Raised first, so that delayed steps of an earlier deal or gathering find themselves outdated
    // after their stacks are deleted.
    ++_generation;
    if (_timeline)
        _timeline->stop();
    clearStacks();
    for (const WallModel::Stack& s : _model.stacks())
        makeStack(s.id, s.count, s.point);
    if (_indicator) {
        // A deal cut short may have left the indicator narrowed or face up, so its width, back and
        // place are all set anew.
        _indicator->setTransform(QTransform());
        _indicator->setTileBack();
        _indicator->setPos(WallModel::INDICATOR_ROW_POINT);
        addChild(_indicator);
    }
    if (_tileCountText) {
        _tileCountText->setVisible(false);
        addChild(_tileCountText);
    }
}

bool DealManager::isAnimating() const {
    return _timeline && _timeline->isActive();
}

void DealManager::showIndicatorFace() {
    if (!_indicator)
        return;
    if (!_model.indicatorFaceUp()) {
        _indicator->setTileBack();
        return;
    }
    if (_model.indicatorJoker()) {
        _indicator->setValue(0, 3, true);
        return;
    }
    // A code that does not decode leaves the tile looking as it did.
    const auto face = protocol::rummy::TileCode::decode(_model.indicatorCode());
    if (face)
        _indicator->setFace(*face);
}

void DealManager::initialize() {
    // The model call stands first in the condition, so the model is reset even when the wall is
    // not built yet.
    if (_model.initialize() || !isBuilt())
        buildRow();
    refreshCounter();
}

void DealManager::startDeal(int code, int startSeat) {
    if (!isBuilt())
        return;
    // The row as it stands at creation: a deal over a wall in another state starts from a fresh row.
    if (_model.layout() != WallModel::Layout::Row || _model.stacks().size() != size_t(WallModel::STACKS)) {
        _model.initialize();
        buildRow();
    }
    // Raised before it is copied, so the steps below belong to this deal. They only move items:
    // the model is changed once, by its startDeal, and not again as the animation catches up.
    ++_generation;
    const int generation = _generation;
    const WallModel::DealPlan plan = _model.startDeal(code, startSeat);
    const int k = plan.k;

    if (_timeline)
        _timeline->stop();
    auto* timeline = new platform::Timeline(this);
    _timeline = timeline;
    connect(timeline, &platform::Timeline::finished, timeline, &QObject::deleteLater);

    // The further tile lies over stack k until it slides onto stack k + 1.
    TileStack* further = _stackItems.value(plan.furtherStack);
    auto* extra = new Tile(0, false);
    extra->setTileBack();
    extra->setScale(Constants::BOARD_SCALE);
    quiet(extra);
    // The tile is a child of stack k + 1 from the start, so both points are in that stack's
    // coordinates; x -40 puts it back over the left neighbour.
    if (further) {
        further->takeTile(extra);
        extra->setPos(FURTHER_START);
        timeline->to(extra, "pos", FURTHER_END, SLIDE_MS, platform::motion::DEFAULT_EASING, 600);
    }

    // The indicator turns over and goes onto stack k.
    Tile* indicator = _indicator;
    const double stackX = WallModel::ROW_STEP * k;
    auto* shrink = new QVariantAnimation;
    shrink->setStartValue(1.0);
    shrink->setEndValue(1.0 / 7);
    shrink->setDuration(FLIP_MS);
    auto* grow = new QVariantAnimation;
    grow->setStartValue(1.0 / 7);
    grow->setEndValue(1.0);
    grow->setDuration(FLIP_MS);
    for (QVariantAnimation* a : {shrink, grow})
        connect(a, &QVariantAnimation::valueChanged, indicator,
                [indicator](const QVariant& v) { setWidthShare(indicator, v.toReal()); });
    // The face is swapped between the two halves, when the tile is at 1/7 of its width and the
    // change shows least.
    connect(shrink, &QAbstractAnimation::finished, this, [this, generation] {
        if (generation == _generation)
            showIndicatorFace();
    });
    auto* flip = new QSequentialAnimationGroup(timeline);
    flip->addAnimation(shrink);
    flip->addAnimation(grow);
    flip->start(QAbstractAnimation::DeleteWhenStopped);
    // The indicator's own path; once it lies on stack k it becomes that stack's top tile.
    auto* path = new QSequentialAnimationGroup(timeline);
    const auto leg = [indicator, path](QPointF to, int ms) {
        auto* a = new QPropertyAnimation(indicator, "pos");
        // With no start value, each leg begins wherever the tile lies at that moment.
        a->setEndValue(to);
        a->setDuration(ms);
        a->setEasingCurve(platform::motion::DEFAULT_EASING);
        path->addAnimation(a);
    };
    leg(QPointF(515, -20), FLIP_MS);
    leg(QPointF(500, -20), FLIP_MS);
    path->addPause(SLIDE_MS);
    leg(QPointF(stackX - 7, -20), SLIDE_MS);
    leg(QPointF(stackX - 7, -7), SLIDE_MS);
    // The last leg ends at (stackX - 7, -7) on the wall, which is (-7, -7) inside a stack standing
    // at (stackX, 0), so the tile does not jump when the stack takes it over. From then on it
    // moves with the stack.
    connect(path, &QAbstractAnimation::finished, this, [this, generation, k] {
        if (generation != _generation || !_indicator)
            return;
        if (TileStack* stack = _stackItems.value(k)) {
            removeChild(_indicator);
            stack->takeTile(_indicator);
            _indicator->setPos(-7, -7);
        }
    });
    path->start(QAbstractAnimation::DeleteWhenStopped);

    // Eight stacks go to the players, one every 0.2 s; the other players' disappear on arrival.
    int at = 1500;
    // The running start time lets each move begin as the one before ends: 1500, 1700, 1900 ms and
    // so on. The closing ranks carry on from the value reached here.
    for (const WallModel::DealtStack& d : plan.dealt) {
        TileStack* stack = _stackItems.value(d.id);
        if (!stack)
            continue;
        timeline->to(stack, "pos", d.point, STACK_MS, platform::motion::DEFAULT_EASING, at);
        if (d.hidden) {
            // clearStacks may delete the stack before this call comes, so the pointer has to
            // notice that.
            QPointer<TileStack> guard(stack);
            platform::Timeline::delayedCall(at + STACK_MS, this, [guard, generation, this] {
                if (guard && generation == _generation)
                    guard->setVisible(false);
            });
        }
        at += STACK_MS;
    }
    // The seven left close ranks.
    for (const auto& [id, x] : plan.ranks) {
        if (TileStack* stack = _stackItems.value(id))
            timeline->to(stack, "pos", QPointF(x, 0), STACK_MS, platform::motion::DEFAULT_EASING, at);
        at += STACK_MS;
    }
    // The plan is gone when the delayed call runs, so the ids are copied. An id no longer in the
    // map is skipped.
    std::vector<int> dealtIds;
    for (const WallModel::DealtStack& d : plan.dealt)
        dealtIds.push_back(d.id);
    platform::Timeline::delayedCall(REMOVE_DEALT_MS, this, [this, generation, dealtIds] {
        if (generation != _generation)
            return;
        for (int id : dealtIds) {
            if (TileStack* stack = _stackItems.take(id)) {
                removeChild(stack);
                stack->deleteLater();
            }
        }
    });
    platform::Timeline::delayedCall(GATHER_AT_MS, this, [this, generation] {
        if (generation == _generation)
            gather(0);
    });
    timeline->play();
}

// Moves the model's stacks to their pile points and brings up the counter afterwards. It leaves
// the generation alone: layOutAndGather has raised it through syncCounts, and the gathering that
// ends a deal still belongs to that deal.
void DealManager::gather(int delayMs) {
    const int generation = _generation;
    auto* timeline = new platform::Timeline(this);
    connect(timeline, &platform::Timeline::finished, timeline, &QObject::deleteLater);
    TileStack* indicatorStack = nullptr;
    for (const WallModel::Stack& s : _model.stacks()) {
        TileStack* stack = _stackItems.value(s.id);
        if (!stack)
            continue;
        timeline->to(stack, "pos", WallModel::pilePoint(s), GATHER_MS, platform::motion::DEFAULT_EASING,
                     delayMs);
        if (s.holdsIndicator)
            indicatorStack = stack;
    }
    if (indicatorStack)
        addChild(indicatorStack); // drawn above the others
    if (_indicator && _indicator->parentItem() == this)
        addChild(_indicator);
    if (_tileCountText)
        addChild(_tileCountText);
    // A timeline still running stays in _timeline, so that isAnimating and later stops keep
    // referring to it.
    if (!_timeline || !_timeline->isActive())
        _timeline = timeline;
    timeline->play();
    platform::Timeline::delayedCall(delayMs + COUNTER_AFTER_GATHER_MS, this, [this, generation] {
        if (generation == _generation)
            refreshCounter();
    });
}

void DealManager::refreshCounter() {
    if (!_tileCountText)
        return;
    const auto n = _model.counter();
    _tileCountText->setText(n ? QString::number(*n) : QString());
    _tileCountText->setVisible(n.has_value());
    addChild(_tileCountText);
}

DealManager::DealtTile DealManager::dealTileFromWall() {
    // Read before the draw, because the draw may drop this stack from the model while its item is
    // still needed below.
    const int firstId = _model.stacks().empty() ? -1 : _model.stacks().front().id;
    const WallModel::Draw draw = _model.draw();
    DealtTile result;
    result.mPoint = draw.point;
    TileStack* stack = _stackItems.value(firstId);
    // The indicator comes off before a tile is drawn, since getTopTile would otherwise hand it out
    // as the drawn tile. Its place is mapped to wall coordinates while it is still on the stack,
    // so it moves aside from where it was seen.
    if (stack && draw.indicatorMoved && _indicator) {
        if (stack->stackContainsTile(_indicator)) {
            const QPointF at = stack->mapToItem(this, _indicator->pos());
            static_cast<void>(stack->getTopTile().release()); // the indicator stays the wall's own
            _indicator->setPos(at);
        }
        addChild(_indicator);
        platform::Timeline* t = new platform::Timeline(this);
        connect(t, &platform::Timeline::finished, t, &QObject::deleteLater);
        t->to(_indicator, "pos", WallModel::INDICATOR_ASIDE_POINT, FLIP_MS);
        t->play();
    }
    if (stack && draw.tookTile) {
        result.mTile = stack->getTopTile();
    }
    const auto& left = _model.stacks();
    // A stack the model no longer lists loses its item, but only after the drawn tile has left it
    // and can no longer be destroyed with it.
    const bool kept = std::any_of(left.begin(), left.end(),
                                  [firstId](const WallModel::Stack& s) { return s.id == firstId; });
    if (stack && !kept) {
        _stackItems.remove(firstId);
        removeChild(stack);
        stack->deleteLater();
    }
    refreshCounter();
    return result;
}

// Shows another player's draw: a tile really leaves the wall, flies to that player's point and is
// then discarded. An empty wall shows nothing.
void DealManager::startFirstStageTurn(int position) {
    DealtTile dealt = dealTileFromWall();
    if (!dealt.mTile)
        return;
    Tile* tile = dealt.mTile.release();
    quiet(tile);
    tile->setTransform(QTransform());
    tile->setPos(dealt.mPoint.x() >= WallModel::LAST_STACK_DRAW_POINT.x() ? WallModel::INDICATOR_STACK_POINT
                                                                          : WallModel::PILE_POINT);
    addChild(tile);
    auto* t = new platform::Timeline(this);
    t->to(tile, "pos", WallModel::opponentDrawPoint(position), OPPONENT_FLIGHT_MS);
    t->play();
    QPointer<Tile> guard(tile);
    // The timeline is released before the guard is tested, so it goes even if the tile is already
    // gone.
    platform::Timeline::delayedCall(OPPONENT_REMOVE_MS, this, [this, guard, t] {
        t->deleteLater();
        if (!guard)
            return;
        removeChild(guard);
        guard->deleteLater();
    });
}

void DealManager::syncCounts() {
    ++_generation;
    if (_timeline)
        _timeline->stop();
    clearStacks();
    for (const WallModel::Stack& s : _model.stacks()) {
        // Laid out in the row ending at x 350 first, then gathered.
        TileStack* stack = makeStack(s.id, s.count, s.point);
        if (s.holdsIndicator && _indicator) {
            stack->takeTile(_indicator);
            _indicator->setTransform(QTransform());
            _indicator->setPos(-7, -7);
        }
    }
    // A null parent means that clearStacks has taken the indicator off its old stack and no new
    // stack holds it.
    if (_indicator && _indicator->parentItem() == nullptr) {
        _indicator->setTransform(QTransform());
        _indicator->setPos(WallModel::INDICATOR_ASIDE_POINT);
        addChild(_indicator);
    }
    showIndicatorFace();
}

void DealManager::buildWallFromValues(int code, int count) {
    if (!isBuilt())
        return;
    _model.layOut(code, count);
    layOutAndGather();
}

void DealManager::buildWallFromDiscardTiles(int count) {
    if (!isBuilt())
        return;
    _model.refill(count);
    layOutAndGather();
}

void DealManager::layOutAndGather() {
    // The stacks stand in the row ending at x 350 (no animation), then gather into the pile.
    const std::vector<WallModel::Stack> piled = _model.stacks();
    syncCounts();
    const size_t n = piled.size();
    // The last stack stands at x 350 and the others to its left: three stacks get 350 minus two
    // steps, 350 minus one step and 350. These places replace the ones given to makeStack.
    for (size_t i = 0; i < n; ++i)
        if (TileStack* stack = _stackItems.value(piled[i].id))
            stack->setPos(350 - WallModel::ROW_STEP * double(n - 1 - i), 0);
    gather(0);
}

void DealManager::setWallEnabled(bool on) {
    _enabled = on;
    setAcceptedMouseButtons(on ? Qt::LeftButton : Qt::NoButton);
    // Forgets a press in progress, so a release after the wall is enabled again is no click.
    if (!on)
        _pressed = false;
}

void DealManager::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!_enabled) {
        event->ignore();
        return;
    }
    _pressed = true;
    event->accept();
}

void DealManager::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A click needs a press taken while enabled and a release inside the rectangle while still
    // enabled. _pressed is cleared before the signal, so a handler that disables the wall finds no
    // press pending.
    const bool click = _pressed && _enabled && boundingRect().contains(event->pos());
    _pressed = false;
    if (click)
        emit clicked();
}

} // namespace game::joc::components
