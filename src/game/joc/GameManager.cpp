/*
 * Plays the local player's turns on the rummy board and turns them into the moves sent to the
 * server. A pointer event on a tile becomes a press, drag or release; the board grid answers with
 * a list of tile moves, which doMoving plays as queued steps. A discard comes back as a board
 * event, is validated and goes out through sendMove, while a time-out builds a move itself. One
 * flag tells whether a tile was taken this turn, another whether the move went out; handlers and
 * queued steps check them. A snapshot of the board lets an unfinished turn be undone.
 */
#include "game/joc/GameManager.h"

#include "game/joc/GameProperties.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/DoubleManager.h"
#include "game/joc/components/Flags.h"
#include "game/joc/components/meld/MeldHelperWindow.h"
#include "game/joc/components/meld/MeldingErrorWindow.h"
#include "game/joc/components/rummy/Constants.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/rummy/MovingResult.h"
#include "game/joc/components/rummy/Resume.h"
#include "game/joc/components/rummy/Validator.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "protocol/rummy/TileCode.h"
#include "util/AdmobWrapper.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QGraphicsSceneMouseEvent>
#include <QLoggingCategory>

#include <algorithm>

namespace game::joc {

namespace {
Q_LOGGING_CATEGORY(lcTurn, "kavelto.table.turn")

using components::Flags;
using components::rummy::AreaImage;
using components::rummy::BoardArea;
using components::rummy::Constants;
using components::rummy::DiscardReport;
using components::rummy::MovingResult;
using components::rummy::Structure;
using components::rummy::StructurePtr;
using components::rummy::Tile;
using components::rummy::TileCode;
using components::rummy::TileMove;
using components::rummy::TileMoveList;
using components::rummy::TileRef;
using components::rummy::TurnState;

const QString TIMEOUT_WORD = QStringLiteral("timeout");

Sequencer& queue() {
    return *Sequencer::getInstance();
}

} // namespace

GameManager::GameManager()
    : _grid(new components::rummy::GridManager)
    , _players(new PlayerManager)
    , _dealManager(new components::DealManager)
    , _meldingErrorWindow(new components::meld::MeldingErrorWindow)
    , _meldHelperWindow(new components::meld::MeldHelperWindow)
    , _gameState(Constants::GAME_ON)
    , _doubleManager(new components::DoubleManager) {
    // Heard from construction on; the seats, boxes and doubles panel are heard from
    // onAddedToDisplay. The meld button is made there too, hence the null checks on it elsewhere.
    listen(_grid, [this](const protocol::GameEvent& e) { onBoardEvent(e); });
}

GameManager::~GameManager() = default;

QRectF GameManager::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void GameManager::onAddedToDisplay() {
    _background = util::AssetClasses::create(QStringLiteral("TableBackground"));
    if (_background) {
        _background->setSize(WIDTH, HEIGHT);
        addChild(_background);
    }
    addChild(_grid);

    _dealManager->setPos(WALL_POINT);
    _dealManager->setWallEnabled(false);
    addChild(_dealManager);
    connect(_dealManager, &components::DealManager::clicked, this, &GameManager::onWallClick);

    addChild(_players);
    listen(_players, [this](const protocol::GameEvent& e) { onSeatsEvent(e); });

    _meldingErrorWindow->setPos(MELD_BOXES_POINT);
    _meldingErrorWindow->setVisible(false);
    addChild(_meldingErrorWindow);
    listen(_meldingErrorWindow, [this](const protocol::GameEvent& e) { onErrorBoxEvent(e); });

    _meldHelperWindow->setPos(MELD_BOXES_POINT);
    _meldHelperWindow->setVisible(false);
    addChild(_meldHelperWindow);
    listen(_meldHelperWindow, [this](const protocol::GameEvent& e) { onMeldHelperEvent(e); });

    _doubleManager->setPos(DOUBLES_POINT);
    _doubleManager->setVisible(false);
    addChild(_doubleManager);
    listen(_doubleManager, [this](const protocol::GameEvent& e) { onDoublesEvent(e); });

    _meldButton = new util::CustomButton;
    _meldButton->setPos(MELD_BUTTON_RECT.topLeft());
    _meldButton->setSize(MELD_BUTTON_RECT.width(), MELD_BUTTON_RECT.height());
    _meldButton->setLabel(util::Lang::getLang(QStringLiteral("meld")));
    _meldButton->setEnabled(false);
    addChild(_meldButton);
    connect(_meldButton, &util::CustomPushButton::clicked, this, &GameManager::onMeldButtonClick);

    // Tiles made before the table was shown come above everything.
    for (Tile* tile : _tiles_arr) {
        addChild(tile);
        tile->installSceneEventFilter(this);
    }
}

void GameManager::onSeatsEvent(const protocol::GameEvent& event) {
    if (event.type() == protocol::GameEvent::Send_Data) {
        dispatchEvent(event.clone()); // a host's kick
        return;
    }
    // A seat's time-out counts only while the turn is mine.
    if (event.type() != protocol::GameEvent::Game_Data || !event.text().contains(TIMEOUT_WORD) || !isMyTurn())
        return;
    // Once my move went out, the seat's timer still runs until its relay: the turn is over already.
    if (_moveSent)
        return;
    if (_gameState == Constants::CHANGE_DOUBLES) {
        _doubleManager->onTimeout(); // the doubles panel sends what is ticked
        return;
    }
    timeOut();
}

void GameManager::sitPlayer(const QString& name, int seat) {
    _players->sitPlayer(name, seat);
}

void GameManager::leaveGame(const QString& name, bool spectator) {
    _players->leaveGame(name, spectator);
}

void GameManager::setHost(const QString& name) {
    _players->setHost(name);
}

void GameManager::playerReady(const QString& name) {
    _players->playerReady(name);
}

void GameManager::playerNotReady(const QString& name) {
    _players->playerNotReady(name);
}

int GameManager::playerNum() const {
    return _players->getPlayerNum();
}

void GameManager::updateScore(const QString& name, int value) {
    _players->updateRating(name, value);
}

void GameManager::updateScoreAndGame(const QString& name, int score, int games) {
    _players->updateScoreAndGames(name, score, games);
}

void GameManager::tilesInHand(const QString& name, const QList<int>& codes) {
    _players->inHands(name, codes);
}

void GameManager::initPlayers() {
    _players->initPlayers();
}

void GameManager::currentTurn(const QString& name) {
    _currentTurn = name;
    _players->currentTurn(name);
    // A new turn reopens what sendMove closed; without this the wall and the take from the strip
    // would stay shut.
    _moveSent = false;
    const bool mine = isMyTurn();
    if (mine && _gameState == Constants::CHANGE_DOUBLES) {
        _dealManager->setWallEnabled(false);
        queue().insertInSequence(this, [this] { showDoublesPanel(); });
        return;
    }
    // Read, not cleared: the flag goes back to false in deal, onDiscard or finishCorrectTurn. The
    // rules are told whether this turn's tile has been taken already.
    const bool took = _flagTookTileFromWallOrFromDiscard;
    applyLocks([mine, took](locks::LockBoard& board) { locks::turnBegins(board, mine, took); });
}

void GameManager::startGame() {
    _gameStarted = true;
    _gameState = Constants::GAME_ON;
    clearBoard();
    _players->setGameStarted(true);
    _meldingErrorWindow->setVisible(false);
    closeMeldHelper();
    if (_meldButton)
        _meldButton->setEnabled(false);
    if (!_iAmSpectator)
        util::AdmobWrapper::hideAdInGame();
}

void GameManager::clearBoard() {
    // Drag, lifted and flying pointers are dropped before the tiles they may name leave the table.
    endDrag();
    _liftedStripTile = nullptr;
    _flyingTile = nullptr;
    std::vector<TileRef> gone;
    for (Tile* tile : _tiles_arr) {
        stopListeningTo(tile);
        removeChild(tile);
        gone.emplace_back(tile);
    }
    _tiles_arr.clear();
    deleteWhenQueued(gone);
    _grid->init();
    _dealManager->initialize();
    _dealManager->setWallEnabled(false);
    _firstDiscardedTile = nullptr;
    _lastDiscardedTile = nullptr;
    // The old snapshot names removed tiles; a rollback to it would bring them back.
    _aImage.reset();
}

// Two or more codes are a new deal; one code announces the tile my next wall draw will bring. "12
// 5 40" has 12 as the initial tile and 5 and 40 as the rack; "17" alone, if legal, is kept for
// drawStep. Either way the values of the last turn are cleared first.
void GameManager::deal(const QString& codes) {
    _dealedTileFromWall = 0;
    _dealedTileFromDiscard = 0;
    _flagTookTileFromWallOrFromDiscard = false;
    _gameState = Constants::GAME_ON;
    const QStringList words = codes.split(u' ', Qt::SkipEmptyParts);
    if (words.size() >= 2) {
        const auto parsed = TileCode::parseCodes(words.join(u' '));
        if (!parsed || parsed->size() - 1 > size_t(MAX_RACK_CODES)) {
            // A half-made rack would differ from the server's.
            qCInfo(lcTurn) << "a deal with an illegal code or too many tiles was dropped";
            return;
        }
        Flags::setMyFirstMeldedFlag(false);
        Flags::setFirstTurnFlag(true);
        _dealManager->setWallEnabled(false);
        // Position 1 lets the animation run before steps already waiting, such as those of lines
        // that followed the deal.
        queue().inserInPosition(this, &GameManager::dealAnimatioin, std::tuple{words}, 0.0, 1);
        return;
    }
    if (words.size() == 1) {
        const auto code = TileCode::parseNumber(words.first());
        if (code && TileCode::isLegal(*code))
            _dealedTileFromWall = *code;
        else
            qCInfo(lcTurn) << "an announced wall tile that is no tile code was dropped";
    }
}

void GameManager::dealForWatcher(const QString& codes) {
    const QStringList words = codes.split(u' ', Qt::SkipEmptyParts);
    const int code = TileCode::parseNumber(words.value(0)).value_or(0);
    components::DealManager* wall = _dealManager;
    queue().insertInSequence(
        wall, [wall, code] { wall->startDeal(code, 0); }, DEAL_HOLD_S);
}
void GameManager::roundEnd() {
    startGame();
}

// --- Tiles ---

Tile* GameManager::addTile(int number, int colour, bool joly) {
    auto* tile = new Tile(TileCode::plain(number, colour), joly);
    tile->setValue(number, colour, joly);
    tile->setScale(Constants::BOARD_SCALE);
    addChild(tile);
    listenTo(tile);
    // Appended in order of creation; finishCorrectTurn looks for the newest tiles from the end.
    _tiles_arr.push_back(tile);
    return tile;
}

// Code 23 gives number 5 and colour 3, as 23 / 4 = 5 with 3 left over. With a factor of 100, 2300
// gives 23 and so a joker standing for that same tile, and 300 gives 3: number 0, colour 3.
Tile* GameManager::addTileFromCode(int code) {
    // A code below 100 is a plain tile; any other a joker of the tile it stands for (300: for nothing).
    if (code / TileCode::JOKER_FACTOR < 1)
        return addTile(code / 4, code % 4, false);
    const int value = code / TileCode::JOKER_FACTOR;
    return addTile(value / 4, value % 4, true);
}

// Takes the tile off the table without deleting it, so the caller must pass it to
// deleteWhenQueued. Null or a tile not in the list gives false and changes nothing.
bool GameManager::removeTile(Tile* tile) {
    const auto it = std::find(_tiles_arr.begin(), _tiles_arr.end(), tile);
    if (!tile || it == _tiles_arr.end())
        return false;
    stopListeningTo(tile);
    _tiles_arr.erase(it);
    removeChild(tile);
    return true;
}

void GameManager::listenTo(Tile* tile) {
    if (std::find(_listened.begin(), _listened.end(), tile) == _listened.end())
        _listened.push_back(tile);
    // Qt installs a scene event filter only between items of one scene. A tile made before the
    // table is shown is just listed here, and onAddedToDisplay installs its filter later.
    if (tile->scene() && scene() == tile->scene())
        tile->installSceneEventFilter(this);
}

// The scene filter is not taken off here; sceneEventFilter ignores tiles missing from the list. A
// drag of the tile ends with it, so pointerMoved cannot touch a removed tile.
void GameManager::stopListeningTo(Tile* tile) {
    std::erase(_listened, tile);
    if (_draggedTile == tile)
        _draggedTile = nullptr;
}

void GameManager::deleteWhenQueued(const std::vector<TileRef>& tiles) {
    if (tiles.empty())
        return;
    // Steps queued so far may still name these tiles: they go after the last of them.
    queue().insertInSequence(this, [tiles] {
        for (const TileRef& tile : tiles)
            if (tile)
                tile->deleteLater();
    });
}

bool GameManager::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    auto* tile = dynamic_cast<Tile*>(static_cast<QGraphicsObject*>(watched->toGraphicsObject()));
    if (!tile || std::find(_listened.begin(), _listened.end(), tile) == _listened.end())
        return false;
    auto* mouse = dynamic_cast<QGraphicsSceneMouseEvent*>(event);
    // Move events report NoButton, which is 0, so they pass this test with the left button (1);
    // the right (2) and higher ones are left to Qt.
    if (!mouse || mouse->button() > Qt::LeftButton)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        tilePressed(tile, mapFromScene(mouse->scenePos()));
        // An accepted press makes the tile the mouse grabber, so its moves and its release reach
        // this filter even off the tile.
        mouse->accept();
        return true;
    case QEvent::GraphicsSceneMouseMove:
        pointerMoved(mapFromScene(mouse->scenePos()));
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        tileReleased(tile);
        return true;
    default:
        return false;
    }
}

// --- Playing tile move lists ---

void GameManager::doMoving(const TileMoveList& moves, bool animated) {
    for (const TileMove& move : moves) {
        const TileRef tile = move.tile;
        const QPointF point = move.point();
        const int r = move.r;
        if (animated) {
            // One step for each tile: the next one starts after MOVE_HOLD_S, not when the flight
            // is over, so flights overlap.
            queue().insertInSequence(
                this,
                [tile, point] {
                    if (tile)
                        tile->goTo(point);
                },
                MOVE_HOLD_S);
        } else {
            queue().insertInSequence(
                this,
                [tile, point, r] {
                    if (!tile)
                        return;
                    tile->placeAt(point);
                    tile->setRotate(r);
                },
                MOVE_HOLD_S);
        }
    }
    if (!animated)
        queue().insertInSequence(nullptr, Sequencer::Operation{}, IMMEDIATE_END_HOLD_S);
}

// --- Locks ---

bool GameManager::isMyTurn() const {
    return !_currentTurn.isEmpty() && _currentTurn == GameProperties::_numeUtl;
}

// Gathers the state the lock rules work on. The tiles are passed as pointers, so a rule can enable
// or disable them directly; the wall is a copied bool that applyLocks writes back.
locks::LockBoard GameManager::lockBoard() const {
    locks::LockBoard board;
    for (Tile* tile : _tiles_arr)
        board.all.push_back(tile);
    board.setSnapshot(_aImage.get());
    board.firstDiscard = _firstDiscardedTile.data();
    board.lastDiscard = _lastDiscardedTile.data();
    board.wall = _dealManager->wallEnabled();
    return board;
}

// The change runs first and the fixed limits after it, so no rule can free tiles for a spectator,
// a tile in flight, or the wall once my move is out.
void GameManager::applyLocks(const std::function<void(locks::LockBoard&)>& change) {
    locks::LockBoard board = lockBoard();
    change(board);
    // Nothing responds for a spectator; a tile in flight from the wall waits until it has landed.
    if (_iAmSpectator)
        locks::lockInterface(board);
    if (_flyingTile)
        _flyingTile->setEnabled(false);
    _dealManager->setWallEnabled(board.wall && !_moveSent);
}

void GameManager::lockInterface() {
    // A drag cut off by the lock sends its tile back to the press point; endDrag clears the
    // member, hence the local copy.
    if (_draggedTile) {
        Tile* tile = _draggedTile;
        endDrag();
        tile->setEnabled(false);
        doLastTileTurn(tile);
    }
    returnLiftedStripTile();
    closeMeldHelper();
    applyLocks([](locks::LockBoard& board) { locks::lockInterface(board); });
}

void GameManager::unlockInterface() {
    if (_iAmSpectator) {
        lockInterface();
        return;
    }
    // Queued, so flags and phase are read after the steps already waiting, and tiles are not freed
    // while those still move them.
    queue().insertInSequence(this, [this] {
        const auto phase = locks::turnPhase(_flagTookTileFromWallOrFromDiscard, Flags::_myFirstMelded());
        applyLocks([phase](locks::LockBoard& board) { locks::unlockByPhase(board, phase); });
    });
}

// --- The deal and the draw ---

void GameManager::dealAnimatioin(const QStringList& codes) {
    if (codes.size() == 1) {
        drawStep(TileCode::parseNumber(codes.first()).value_or(0));
        return;
    }
    const auto parsed = TileCode::parseCodes(codes.join(u' '));
    if (parsed && parsed->size() >= 2)
        newDeal(*parsed);
}

// Runs inside a step and takes the next three places in the queue: the wall's deal, the rack's
// tiles, the unlocking. Appended instead, they would fall behind lines already queued. The first
// code goes to the wall, the rest to the rack.
void GameManager::newDeal(const std::vector<int>& codes) {
    const int initial = codes.front();
    const std::vector<int> rack(codes.begin() + 1, codes.end());
    components::DealManager* wall = _dealManager;
    queue().inserInPosition(
        wall, [wall, initial] { wall->startDeal(initial, 0); }, DEAL_HOLD_S, 1);
    queue().inserInPosition(
        this, [this, rack] { setInitialTiles(rack); }, FLY_IN_HOLD_S, 2);
    queue().inserInPosition(
        this, [this] { dealEnded(); }, 0.0, 3);
}

void GameManager::setInitialTiles(const std::vector<int>& codes) {
    auto* timeline = new platform::Timeline(this);
    connect(timeline, &platform::Timeline::finished, timeline, &QObject::deleteLater);
    // dealEnded is also newDeal's third step; this second call repeats the snapshot and the
    // unlocking once the flights are over.
    connect(timeline, &platform::Timeline::finished, this, &GameManager::dealEnded);
    for (size_t i = 0; i < codes.size(); ++i) {
        Tile* tile = addTileFromCode(codes[i]);
        tile->setPos(DEAL_START);
        tile->setEnabled(false);
        tile->setTurnState(TurnState::FROM_HANDS);
        // Tile i flies to BORDER_LEFT + i * DEAL_STEP and starts i staggers late, so tile 0 leaves
        // at once and lands at the border itself.
        timeline->to(tile, "pos", QPointF(BORDER_LEFT + DEAL_STEP * double(i), Constants::RACK_ORIGIN.y()),
                     platform::motion::DEAL_FLY_IN_MS, platform::motion::DEFAULT_EASING,
                     platform::motion::DEAL_FLY_IN_STAGGER_MS * int(i));
    }
    // At a deal the tile list holds exactly the dealt tiles: the start of the deal emptied it.
    std::vector<TileRef> dealt(_tiles_arr.begin(), _tiles_arr.end());
    _grid->setDealedTiles(dealt);
    timeline->play();
}

void GameManager::dealEnded() {
    takeSnapshot();
    applyLocks([](locks::LockBoard& board) { locks::unlockHands(board); });
}

// The state a rollback returns to. It is renewed after a deal, a draw, a take and my own discard,
// so an automatic end of turn undoes melds laid since then but keeps the tile taken.
void GameManager::takeSnapshot() {
    _aImage = _grid->getAreasImage();
}

void GameManager::onWallClick() {
    if (!_dealManager->wallEnabled() || _moveSent || _iAmSpectator)
        return;
    // Wall and flag change now, not in the queued step, so a second click before the draw is
    // refused.
    _dealManager->setWallEnabled(false);
    _flagTookTileFromWallOrFromDiscard = true;
    const int code = _dealedTileFromWall;
    queue().insertInSequence(
        this, [this, code] { drawStep(code); }, DRAW_HOLD_S);
    // Queued behind the draw; the announced code is used up, and the meld button opens unless a
    // time-out has ended the turn meanwhile.
    queue().insertInSequence(this, [this] {
        unlockInterface();
        _dealedTileFromWall = 0;
        if (_meldButton && !_moveSent)
            _meldButton->setEnabled(true);
    });
}

void GameManager::drawStep(int code) {
    // Only the point is used: my tile comes from the announced code.
    const components::DealManager::DealtTile dealt = _dealManager->dealTileFromWall();
    Tile* tile = addTileFromCode(code);
    tile->setEnabled(false);
    tile->setPos(dealt.mPoint);
    tile->setTurnState(TurnState::FROM_HANDS);
    stopListeningTo(tile); // listened to again once it is in the rack's flight
    _flyingTile = tile;
    doMoving(_grid->takingFromWall(tile), true);
    const TileRef drawn(tile);
    // Positions 1 and 2 come right after this step and before the moves just queued; the grid has
    // already been given the drawn tile, so the snapshot holds it.
    queue().inserInPosition(
        this, [this] { takeSnapshot(); }, 0.0, 1);
    queue().inserInPosition(
        this,
        [this, drawn] {
            if (drawn)
                listenTo(drawn);
        },
        0.0, 2);
    // The flight takes longer than its step: the tile answers the pointer once it has landed.
    queue().insertInSequence(nullptr, Sequencer::Operation{},
                             platform::motion::TILE_MOVE_MS / 1000.0 - MOVE_HOLD_S);
    // The last move step has held MOVE_HOLD_S and the empty step the rest of TILE_MOVE_MS, so the
    // flight is over here. The turn is checked again, since it may have ended during the flight.
    queue().insertInSequence(this, [this, drawn] {
        if (_flyingTile == drawn)
            _flyingTile = nullptr;
        if (drawn && !_moveSent && _flagTookTileFromWallOrFromDiscard && isMyTurn())
            drawn->setEnabled(true);
    });
}

// --- Pointer input ---

void GameManager::tilePressed(Tile* tile, QPointF point) {
    if (!tile || !tile->enabled() || std::find(_listened.begin(), _listened.end(), tile) == _listened.end())
        return;
    if (_draggedTile)
        return;
    if (tile->turnState() == TurnState::FROM_DISCARD && !_flagTookTileFromWallOrFromDiscard) {
        // The tap of a take: the tile leaves the strip; its release takes it.
        if (!_firstDiscardedTile || _moveSent)
            return;
        // Remembered before giveTile takes the tile out, so returnLiftedStripTile can rebuild the
        // order.
        _stripBeforeLift = _grid->strip().tiles();
        _liftedStripTile = tile;
        _grid->giveTile(tile);
        return;
    }
    addChild(tile); // on top
    _draggedTile = tile;
    // The point recorded here is where doLastTileTurn and the take-back of an illegal discard send
    // the tile.
    tile->setLastGlobalPoint();
    // Offset from pointer to tile origin: a tile at x 100 pressed at 112 gives -12, so a pointer
    // at 150 puts it at 138, unless a border stops it. Without it the tile's origin would jump to
    // the pointer.
    _regX = tile->x() - point.x();
    _regY = tile->y() - point.y();
    if (const auto answer = _grid->giveTile(tile))
        doMoving(*answer, true);
    applyLocks([tile](locks::LockBoard& board) {
        locks::lockHands(board, tile);
        locks::lockDiscard(board, tile);
    });
}

void GameManager::pointerMoved(QPointF point) {
    Tile* tile = _draggedTile;
    if (!tile)
        return;
    const qreal top = _flagTookTileFromWallOrFromDiscard ? BORDER_UP : BORDER_UP_ALT;
    const qreal x = std::clamp(point.x() + _regX, BORDER_LEFT, BORDER_RIGHT);
    const qreal y = std::clamp(point.y() + _regY, top, BORDER_BOTTOM);
    tile->setPos(x, y);
    _grid->showMark(tile);
}

void GameManager::tileReleased(Tile* tile) {
    // A strip tile is lifted, not dragged, so its release must be matched before the drag check
    // below, which would return.
    if (tile && tile == _liftedStripTile) {
        takeFromStrip(tile);
        return;
    }
    if (!_draggedTile)
        return;
    if (tile != _draggedTile) {
        // A release elsewhere ends the drag: the tile goes back where it was pressed.
        Tile* dragged = _draggedTile;
        endDrag();
        doLastTileTurn(dragged);
        afterDrop(dragged);
        return;
    }
    endDrag();
    tile->setEnabled(false);
    const TileRef dropped(tile);
    const auto answer = _grid->takeTile(tile);
    if (!dropped)
        return;
    // An answer, even an empty list, settles the tile; without one it goes back to its press
    // point.
    if (answer)
        doMoving(*answer, true);
    else
        doLastTileTurn(tile);
    afterDrop(tile);
}

void GameManager::endDrag() {
    if (_draggedTile)
        _grid->hideMark();
    _draggedTile = nullptr;
}

void GameManager::doLastTileTurn(Tile* tile) {
    if (!tile)
        return;
    if (const auto answer = _grid->moveTileToPoint(tile, tile->getLastGlobalPoint()))
        doMoving(*answer, true);
}

// The unlocking waits in the queue behind the drop's own moves and one extra hold, and reads turn
// and phase at that time. A drop that discards can have ended the turn by then.
void GameManager::afterDrop(Tile* tile) {
    const TileRef dropped(tile);
    queue().insertInSequence(nullptr, Sequencer::Operation{}, AFTER_DROP_HOLD_S);
    queue().insertInSequence(this, [this, dropped] {
        if (!dropped)
            return;
        if (dropped->getTileAtDiscard()) {
            dropped->setTileAtDiscard(false);
            dropped->setEnabled(false);
            return;
        }
        const bool mine = isMyTurn();
        const auto phase = locks::turnPhase(_flagTookTileFromWallOrFromDiscard, Flags::_myFirstMelded());
        Tile* t = dropped;
        applyLocks([t, mine, phase](locks::LockBoard& board) { locks::postDrop(board, t, mine, phase); });
    });
}

void GameManager::takeFromStrip(Tile* tile) {
    _liftedStripTile = nullptr;
    _stripBeforeLift.clear();
    if (_flagTookTileFromWallOrFromDiscard || _moveSent)
        return;
    tile->setEnabled(false);
    // Set before anything is queued, so a second take from wall or strip is refused at once.
    _flagTookTileFromWallOrFromDiscard = true;
    _grid->giveTile(tile);
    // The value sendMove will report. A joker goes out as UNASSIGNED_JOKER whatever tile it stood
    // for, and any other tile by its plain code.
    _dealedTileFromDiscard =
        tile->isTileJoly() ? TileCode::UNASSIGNED_JOKER : TileCode::plain(tile->getValue(), tile->getColor());
    _dealManager->setWallEnabled(false);
    tile->setTurnState(TurnState::FROM_HANDS);
    doMoving(_grid->takeTileToHands(tile), true);
    queue().insertInSequence(nullptr, Sequencer::Operation{}, AFTER_DROP_HOLD_S);
    const TileRef taken(tile);
    queue().insertInSequence(this, [this, taken] {
        if (taken && !_moveSent)
            taken->setEnabled(true);
        unlockInterface();
        if (_meldButton && !_moveSent)
            _meldButton->setEnabled(true);
    });
    // Taken at once, not in a step: takeTileToHands has already changed the grid, so a rollback
    // keeps the tile in the rack.
    takeSnapshot();
}

void GameManager::returnLiftedStripTile() {
    if (!_liftedStripTile)
        return;
    // The tile goes back to its place in the strip, as the strip stood before the press.
    auto image = std::make_shared<AreaImage>();
    // The two arrays run side by side, one code for each tile, so a tile that no longer exists is
    // left out of both.
    auto strip = std::make_shared<Structure>();
    for (const TileRef& t : _stripBeforeLift)
        if (t) {
            strip->tiles_arr.push_back(t);
            strip->tilesValue_arr.push_back(t->stripCode());
        }
    image->structures_arr.push_back(strip);
    _grid->strip().returnImage(*image);
    _liftedStripTile = nullptr;
    _stripBeforeLift.clear();
}

// --- The discard ---

void GameManager::onBoardEvent(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data || !event.data().canConvert<DiscardReport>())
        return;
    const DiscardReport report = event.data().value<DiscardReport>();
    if (report.cause == DiscardReport::CAUSE && report.tile)
        onDiscard(report.tile);
}

// Zero for a turn whose tile came from the wall, the code of the strip's tile otherwise; deal()
// sets it back to zero.
int GameManager::drawValue() const {
    return _dealedTileFromDiscard;
}

void GameManager::sendMove(const QString& moveText) {
    _moveSent = true;
    if (_meldButton)
        _meldButton->setEnabled(false);
    closeMeldHelper();
    _dealManager->setWallEnabled(false);
    // For a move text M this sends "mutare M 66 0" after a wall draw and "mutare M 66 23" after
    // taking strip tile 23.
    dispatchEvent(protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("mutare ") + moveText +
                                                                          QStringLiteral(" 66 ") +
                                                                          QString::number(drawValue())));
}

void GameManager::onDiscard(Tile* tile) {
    // One image serves both the check and the move text, so what is sent is the board that passed.
    const auto image = _grid->getAreasImage();
    components::rummy::Validator validator;
    const auto result = validator.valid(*image);
    if (!result.success) {
        // Nothing is sent yet: the board stays locked until the box answers, "yes" to take the
        // discard back or "no" to end the turn automatically. A time-out can end it as well.
        lockInterface();
        _lastTileForError = tile;
        addChild(_meldingErrorWindow);
        // A message number past the list shows its last text, a negative one the first; of 5
        // texts, 9 gives entry 4.
        const int n = std::clamp(result.message, 0, int(_validMessages_arr.size()) - 1);
        _meldingErrorWindow->showWindow(_validMessages_arr.at(n));
        return;
    }
    lockInterface();
    if (!_firstDiscardedTile)
        _firstDiscardedTile = tile;
    _lastDiscardedTile = tile;
    sendMove(MovingResult::getResult(*image));
    _flagTookTileFromWallOrFromDiscard = false;
    // With a single tile left the wall is refilled from the strip. This comes after sendMove, so
    // the move text still describes the board before the refill.
    if (_dealManager->getTilesNumber() == 1)
        rebuildWall();
    _grid->setTilesTurnState();
    takeSnapshot();
    applyLocks([](locks::LockBoard& board) { locks::unlockHands(board); });
}

void GameManager::rebuildWall() {
    const std::vector<TileRef> given = _grid->rebuildWall();
    // The one added is the tile still in the wall: callers come here at a count of 1, so 20 tiles
    // from the strip make a wall of 21.
    _dealManager->buildWallFromDiscardTiles(int(given.size()) + 1);
    for (const TileRef& tile : given)
        if (tile)
            removeTile(tile);
    deleteWhenQueued(given);
}

// --- Answers of the boxes, the time-out and the automatic end of turn ---

void GameManager::onErrorBoxEvent(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data || _moveSent)
        return;
    if (event.text() == QLatin1String("yes")) {
        _meldingErrorWindow->setVisible(false);
        unlockInterface();
        backLastTileMove();
    } else if (event.text() == QLatin1String("no")) {
        _meldingErrorWindow->setVisible(false);
        doCorrectTurn();
    }
}

void GameManager::backLastTileMove() {
    Tile* tile = _lastTileForError;
    if (!tile)
        return;
    // The mark would make afterDrop treat the tile as discarded and leave it disabled.
    tile->setTileAtDiscard(false);
    if (const auto answer = _grid->moveTileToPoint(tile, tile->getLastGlobalPoint()))
        doMoving(*answer, true);
}

void GameManager::doCorrectTurn() {
    correctTurn();
}

void GameManager::timeOut() {
    _meldingErrorWindow->setVisible(false);
    correctTurn();
}

// Ends the turn for the player. Without a take it draws from the wall; after one it puts the board
// back to the snapshot. Both ways lead to finishCorrectTurn, which discards a rack tile and sends
// the move. Lifted and dragged tiles are dealt with first, so that their steps come before those
// of the draw or the rollback.
void GameManager::correctTurn() {
    if (_moveSent || _iAmSpectator)
        return;
    closeMeldHelper();
    returnLiftedStripTile();
    if (Tile* tile = _draggedTile) {
        endDrag();
        tile->setEnabled(false);
        if (_flagTookTileFromWallOrFromDiscard) {
            if (const auto answer = _grid->moveTileToPoint(tile, tile->getLastGlobalPoint()))
                doMoving(*answer, false);
        } else {
            // Before a take the tile is simply placed at its press point, and the grid takes it in
            // a later step, once it stands there.
            doMoving({TileMove{TileRef(tile), tile->getLastGlobalPoint().x(), tile->getLastGlobalPoint().y(),
                               tile->rotate()}},
                     false);
            const TileRef back(tile);
            queue().insertInSequence(this, [this, back] {
                if (back)
                    _grid->takeTile(back);
            });
        }
    }
    // Counted before the queued draw has run, hence the 1 taken off below: 2 tiles now means 1
    // after the draw, and finishCorrectTurn refills the wall.
    int c = _dealManager->getTilesNumber();
    if (!_flagTookTileFromWallOrFromDiscard) {
        _flagTookTileFromWallOrFromDiscard = true;
        _dealManager->setWallEnabled(false);
        const int code = _dealedTileFromWall;
        queue().insertInSequence(
            this, [this, code] { drawStep(code); }, DRAW_HOLD_S);
        queue().insertInSequence(this, [this] {
            _dealedTileFromWall = 0;
            takeSnapshot();
        });
        queue().insertInSequence(this, [this] { lockInterface(); });
        c -= 1;
    } else {
        queue().insertInSequence(this, [this] {
            lockInterface();
            _firstDiscardedTile = nullptr;
        });
        doMoving(_grid->returnImage(_aImage), false);
        queue().insertInSequence(this, [this] {
            if (!_aImage)
                return;
            const auto strip = _aImage->area(BoardArea::DISCARD_AREA);
            if (strip && !strip->structures_arr.empty() && strip->structures_arr.front() &&
                !strip->structures_arr.front()->tiles_arr.empty())
                _firstDiscardedTile = strip->structures_arr.front()->tiles_arr.front().data();
        });
    }
    _moveSent = true; // nothing else of this turn may act while its steps run
    if (_meldButton)
        _meldButton->setEnabled(false);
    queue().insertInSequence(this, [this, c] { finishCorrectTurn(c); });
}

void GameManager::finishCorrectTurn(int wallCount) {
    // The newest rack tile but the last entry (normally the tile just drawn or taken); the last entry
    // when no other stands before it.
    Tile* tile = nullptr;
    // The test compares i before lowering it, so with 4 tiles i runs 3, 2, 1 and the entries
    // looked at are 2, 1 and 0. The last, 3, is left for the fallback below. An empty list skips
    // the loop.
    for (size_t i = _tiles_arr.size(); i-- > 1;) {
        if (_tiles_arr[i - 1]->turnState() == TurnState::FROM_HANDS) {
            tile = _tiles_arr[i - 1];
            break;
        }
    }
    if (!tile && !_tiles_arr.empty() && _tiles_arr.back()->turnState() == TurnState::FROM_HANDS)
        tile = _tiles_arr.back();
    if (!tile) {
        qCInfo(lcTurn) << "the automatic end of turn found no rack tile to discard";
        _moveSent = false;
        return;
    }
    tile->setTurnState(TurnState::FROM_DISCARD);
    if (Flags::_firstTurn())
        _firstDiscardedTile = tile;
    _lastDiscardedTile = tile;
    // The tile goes from rack to strip in the grid first, so that the image read for sendMove
    // below contains the discard.
    _grid->giveTile(tile);
    doMoving(_grid->discard(tile), false);
    _moveSent = false;
    sendMove(MovingResult::getResult(*_grid->getAreasImage()));
    _flagTookTileFromWallOrFromDiscard = false;
    if (wallCount == 1)
        rebuildWall();
    _grid->setTilesTurnState();
    applyLocks([tile](locks::LockBoard& board) {
        locks::unlockHands(board);
        tile->setEnabled(false);
    });
}

// --- The meld helper ---

void GameManager::onMeldButtonClick() {
    // Melding needs the taken tile: before a take, or after my move went out, the button does
    // nothing.
    if (_moveSent || !_flagTookTileFromWallOrFromDiscard)
        return;
    const auto image = _grid->getAreasImage();
    std::vector<StructurePtr> groups;
    if (const auto rack = image->area(BoardArea::HANDS_AREA))
        groups = rack->structures_arr;
    addChild(_meldHelperWindow);
    _meldHelperWindow->showHelperWindow(groups);
}

void GameManager::onMeldHelperEvent(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data)
        return;
    // Once my move is out, "ok" falls through to the branch that merely closes the box.
    if (event.text() == QLatin1String("ok") && !_moveSent) {
        const std::vector<StructurePtr> chosen = _meldHelperWindow->getSelectedStructures();
        std::vector<TileRef> tiles;
        for (const StructurePtr& group : chosen)
            for (const TileRef& tile : group->tiles_arr)
                tiles.push_back(tile);
        if (!chosen.empty()) {
            // The moves are worked out while the chosen groups still stand in the rack;
            // giveTilesForAutoMeld gives them up afterwards, and the moves play last.
            const TileMoveList moves = _grid->opponentMove(0, {}, chosen, tiles);
            _grid->giveTilesForAutoMeld(chosen);
            doMoving(moves, true);
        }
        closeMeldHelper();
    } else if (event.text() == QLatin1String("cancel") || event.text() == QLatin1String("ok")) {
        closeMeldHelper();
    }
}

void GameManager::closeMeldHelper() {
    if (_meldHelperWindow)
        _meldHelperWindow->setVisible(false);
}

} // namespace game::joc
