// The turn controller's share outside my own turn: another player's relayed move replayed in stages, the
// resume of a table in progress, the doubles exchange, and the seat changes it wraps in locks and the
// in-game banner.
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
#include "platform/Tween.h"
#include "protocol/rummy/Doubles.h"
#include "protocol/rummy/TileCode.h"
#include "util/AdmobWrapper.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QLoggingCategory>

#include <algorithm>

namespace game::joc {

namespace {
Q_LOGGING_CATEGORY(lcReplay, "kavelto.table.replay")

using components::Flags;
using components::rummy::AreaImage;
using components::rummy::AreasImagePtr;
using components::rummy::BoardArea;
using components::rummy::Constants;
using components::rummy::MoveImagePtr;
using components::rummy::MovingResult;
using components::rummy::Resume;
using components::rummy::Structure;
using components::rummy::StructurePtr;
using components::rummy::Tile;
using components::rummy::TileCode;
using components::rummy::TileRef;
using components::rummy::TurnState;
using protocol::rummy::RelayedMove;

const QString CHANGE_DOUBLES_WORD = QStringLiteral("changeDoubles");
const QString SYSTEM_PREFIX = QStringLiteral("[system]: ");
// A relayed doubles choice shows at most this many marks.
constexpr int MAX_DOUBLES_MARKS = 7;

// Steps queued through here go to one shared Sequencer instance, so the positions given by the
// replay, its stages and flyAndRemove all number the same queue.
Sequencer& queue() {
    return *Sequencer::getInstance();
}

// The first formation of an image's area (the strip), or null.
StructurePtr firstFormation(const AreasImagePtr& image, BoardArea area) {
    if (!image)
        return nullptr;
    const auto found = image->area(area);
    if (!found || found->structures_arr.empty())
        return nullptr;
    return found->structures_arr.front();
}

// The rack's tiles of a board image, group after group.
std::vector<TileRef> rackTiles(const AreasImagePtr& image) {
    // A missing image or rack gives an empty list. Entries may be null references, kept so that an
    // index still counts rack places; callers test each one before use.
    std::vector<TileRef> tiles;
    if (!image)
        return tiles;
    if (const auto rack = image->area(BoardArea::HANDS_AREA))
        for (const StructurePtr& group : rack->structures_arr)
            tiles.insert(tiles.end(), group->tiles_arr.begin(), group->tiles_arr.end());
    return tiles;
}

// " 5 red" for a plain code, " joly" for a joker.
QString exchangeItem(int code) {
    static const QString colours[4] = {QStringLiteral("color_black"), QStringLiteral("color_red"),
                                       QStringLiteral("color_green"), QStringLiteral("color_blue")};
    // The division drops the colour part: 231 / 4 is 57 and still a plain tile, while 232 / 4 is
    // 58 and the first code named as a joker.
    if (code / 4 > 57)
        return QStringLiteral(" joly");
    // Number and colour share the code: 21 gives 21 / 4 = 5 and 21 % 4 = 1, the second colour.
    // Adding 4 before the second remainder keeps the index within 0 to 3 even for a negative code,
    // whose C++ remainder is negative.
    return u' ' + QString::number(code / 4) + u' ' + util::Lang::getLang(colours[((code % 4) + 4) % 4]);
}

} // namespace

QPointF GameManager::seatPoint(int designPos) {
    // A negative or too large position yields the NO_SEAT_POINT constant instead of reading
    // outside the array, so callers use the result without a check of their own.
    if (designPos < 0 || designPos >= int(_designIndexPointsForMovingAnimation.size()))
        return NO_SEAT_POINT;
    return _designIndexPointsForMovingAnimation[size_t(designPos)];
}

// --- Seats ---

void GameManager::joinGame(const QString& name, int rating, bool spectator) {
    if (name == GameProperties::_numeUtl) {
        _iAmSpectator = spectator;
        if (_iAmSpectator)
            lockInterface();
        // Ads start only while the table is not yet marked as started. playerReconnected sets that
        // mark, so my joining again after it brings up no new ad.
        if (!_gameStarted) {
            util::AdmobWrapper::initAdsInGame();
            util::AdmobWrapper::showAdInGame();
        }
    }
    _players->joinGame(name, rating, spectator);
}

void GameManager::gameWinner(const QString&) {
    // The seats end the game; my own started flag stays set.
    _players->setGameStarted(false);
    util::AdmobWrapper::showAdInGame();
}

// Locks my interface whoever dropped out. The doubles window is only hidden and _gameState stays
// CHANGE_DOUBLES, which is what lets playerReconnected find the phase again and bring the panel
// back.
void GameManager::playerDisconnected(const QString& name) {
    _players->playerDisconnected(name, _currentTurn);
    lockInterface();
    if (_gameState == Constants::CHANGE_DOUBLES)
        _doubleManager->hideChangeWindow();
}

void GameManager::playerReconnected() {
    _players->playerReconnected();
    if (_gameState == Constants::CHANGE_DOUBLES) {
        // The doubles phase has no draw: the rack responds again, and my panel comes back if my pairs
        // have not gone out yet.
        applyLocks([](locks::LockBoard& board) { locks::unlockHands(board); });
        if (isMyTurn() && !_moveSent && !_iAmSpectator)
            _doubleManager->setVisible(true);
    } else if (isMyTurn()) {
        unlockInterface();
    } else {
        applyLocks([](locks::LockBoard& board) { locks::unlockHands(board); });
    }
    if (!_iAmSpectator)
        util::AdmobWrapper::hideAdInGame();
    _gameStarted = true;
}

void GameManager::updateLang() {
    _doubleManager->updateLang();
    _meldingErrorWindow->updateLang();
    if (_meldButton)
        _meldButton->setLabel(util::Lang::getLang(QStringLiteral("meld")));
}

// Each component loses its listeners before it is cleaned up, so nothing it emits while closing
// comes back into this object. The drag ends before the tiles go, because the dragged tile may be
// one of them.
void GameManager::cleanUp() {
    util::AdmobWrapper::hideAdInGame();
    stopListening(_doubleManager);
    _doubleManager->cleanUp();
    stopListening(_meldingErrorWindow);
    _meldingErrorWindow->cleanUp();
    stopListening(_meldHelperWindow);
    stopListening(_grid);
    disconnect(_dealManager, nullptr, this, nullptr);
    if (_meldButton)
        disconnect(_meldButton, nullptr, this, nullptr);
    stopListening(_players);
    _players->cleanUp();
    endDrag();
    for (Tile* tile : _tiles_arr) {
        stopListeningTo(tile);
        tile->removeSceneEventFilter(this);
        removeChild(tile);
        // deleteLater frees the tile only once control is back in the event loop, so the pointers
        // stay valid through this loop; the list is then emptied at once, before they could
        // dangle.
        tile->deleteLater();
    }
    _tiles_arr.clear();
}

// --- Another player's move ---

void GameManager::elAMutat(const QStringList& words) {
    // Word 0 is the mover's name. After it comes either the doubles keyword with one word per
    // mark, or the blocks of an ordinary move. An empty list yields an empty name, as value()
    // returns a default instead of failing.
    const QString name = words.value(0);
    const int position = _players->getPlayerDesignPos(name);
    _players->stopTimer(name);
    // Every relayed move, my own included, ends what my turn had open.
    returnLiftedStripTile();
    closeMeldHelper();
    if (_meldButton)
        _meldButton->setEnabled(false);
    if (words.value(1) == CHANGE_DOUBLES_WORD) {
        // The name and the keyword are taken off the count: 8 words show 6 marks, while 12 words
        // would give 10 and are cut to 7. The count cannot be negative, since word 1 has just been
        // matched.
        _players->showDoubles(name, int(std::min<qsizetype>(words.size() - 2, MAX_DOUBLES_MARKS)));
        return;
    }
    if (_iAmSpectator)
        _players->resetDoubles();
    const RelayedMove::Blocks blocks = RelayedMove::readBlocks(words.mid(1));
    if (!blocks.stray.isEmpty())
        qCInfo(lcReplay) << "a relayed move's words after its blocks were left unread:"
                         << blocks.stray.size();
    // Runs before the own-move return below, so my own relayed move still updates my score. The
    // games count is read under the score's check alone, which relies on readBlocks filling both
    // or neither.
    if (blocks.score)
        _players->updateScoreAndGames(name, *blocks.score, *blocks.games);
    if (isMyTurn() || name == GameProperties::_numeUtl)
        return;
    replayMove(name, position, blocks);
}

// Checks the whole move first and only then queues its stages: the draw, the tiles taken from the
// strip, the table changes, the discard, and a wall check. Hand counts are the exception, updated
// even when the move itself is then skipped.
void GameManager::replayMove(const QString& name, int position, const RelayedMove::Blocks& blocks) {
    if (blocks.handCodes)
        _players->inHands(name, QList<int>(blocks.handCodes->begin(), blocks.handCodes->end()));

    takeSnapshot();
    if (Tile* dragged = _draggedTile; dragged && _aImage) {
        // The tile I am moving in my rack stays within reach of the locks.
        auto rack = _aImage->area(BoardArea::HANDS_AREA);
        if (!rack) {
            rack = std::make_shared<AreaImage>();
            _aImage->setArea(BoardArea::HANDS_AREA, rack);
        }
        if (rack->structures_arr.empty())
            rack->structures_arr.push_back(std::make_shared<Structure>());
        // The tile and its code are pushed together because the two arrays are parallel: other
        // code here reads a code at an index and expects its tile at the same index.
        rack->structures_arr.front()->tiles_arr.emplace_back(dragged);
        rack->structures_arr.front()->tilesValue_arr.push_back(dragged->rackCode());
    }

    // Only a block that opens with the IMAGE number is decoded. Anything else leaves the image
    // null and ends in the skip below, as does an image without a strip, with an empty strip or
    // without a draw value.
    const MoveImagePtr image = blocks.move.value(0) == QString::number(MovingResult::IMAGE)
                                   ? MovingResult::getOpponentResult(blocks.move.mid(1))
                                   : nullptr;
    const StructurePtr strip = image ? MovingResult::stripFormation(*image) : nullptr;
    const auto value = image ? MovingResult::fromWallValue(*image) : std::nullopt;
    if (!image || !strip || strip->tilesValue_arr.empty() || !value) {
        qCInfo(lcReplay) << "a relayed move that cannot be replayed was skipped";
        return;
    }
    // The stages run later from the queue, so each lambda keeps its own copy of this pointer and
    // all of them compare against the same board image.
    const AreasImagePtr snapshot = _aImage;
    const int v = *value;
    // The last code of the new strip is the tile the mover has just discarded. It is held back for
    // thirdTurnStage, which creates that tile.
    const int discard = strip->tilesValue_arr.back();
    // Positions count up from 1. A wall draw takes 1, the three turn stages 2 to 4, the wall check
    // 5 and the flag step 6; a strip draw uses 1 to 5. Stages insert their own steps from 1 again
    // when they run, so the order depends on position 1 meaning next.
    int at = 1;
    // Zero means the tile came from the wall, so only the wall's animation plays. Another value is
    // the drawn strip tile's, and drawStage looks it up in the snapshot.
    if (v == 0) {
        components::DealManager* wall = _dealManager;
        queue().inserInPosition(
            wall, [wall, position] { wall->startFirstStageTurn(position); }, MOVE_HOLD_S, at++);
    } else {
        queue().inserInPosition(
            this, [this, position, snapshot, v] { drawStage(position, snapshot, v); }, 0.0, at++);
    }
    queue().inserInPosition(
        this, [this, position, snapshot, image] { firstTurnStage(position, snapshot, image); }, 0.0, at++);
    queue().inserInPosition(
        this, [this, position, snapshot, image] { secondTurnStage(position, snapshot, image); }, 0.0, at++);
    queue().inserInPosition(
        this, [this, position, discard] { thirdTurnStage(position, discard); }, DISCARD_HOLD_S, at++);
    queue().inserInPosition(
        this,
        [this] {
            // The count is read when this step runs, not when the move arrives, so a draw played
            // by the earlier stages is already taken into account. With exactly one tile left the
            // rebuild becomes a step of its own.
            if (_dealManager->getTilesNumber() == 1)
                queue().inserInPosition(
                    this, [this] { rebuildWall(); }, 0.0, 1);
        },
        0.0, at++);
    if (v == 0)
        queue().inserInPosition(
            this, [] { Flags::setFirstTurnFlag(false); }, 0.0, at++);
}

void GameManager::flyAndRemove(const std::vector<TileRef>& tiles, int position) {
    // Every tile flies to the mover's seat before any of them goes.
    const QPointF point = seatPoint(position);
    // Flights take positions 1 to n and removals n + 1 to 2n: for two tiles, flights at 1 and 2,
    // removals at 3 and 4. An empty list queues nothing. Every step tests its reference again, as
    // the tile may have gone while the step waited.
    const int n = int(tiles.size());
    for (int i = 0; i < n; ++i) {
        const TileRef tile = tiles[size_t(i)];
        queue().inserInPosition(
            this,
            [tile, point] {
                if (tile)
                    tile->goTo(point);
            },
            MOVE_HOLD_S, i + 1);
    }
    for (int i = 0; i < n; ++i) {
        const TileRef tile = tiles[size_t(i)];
        queue().inserInPosition(
            this,
            [this, tile] {
                // Deletion is requested only when removeTile reports that it took the tile out, so
                // a tile it does not take out is not handed over for deletion here.
                if (tile && removeTile(tile))
                    deleteWhenQueued({tile});
            },
            MOVE_HOLD_S, n + i + 1);
    }
}

void GameManager::drawStage(int position, const AreasImagePtr& snapshot, int value) {
    const StructurePtr strip = firstFormation(snapshot, BoardArea::DISCARD_AREA);
    if (!strip)
        return;
    // The index is found among the snapshot's codes and then applied to its tiles, which works
    // because the two arrays run in parallel. If no tile is found the stage simply ends; the later
    // stages are already queued and still run.
    const auto index = RelayedMove::drawSource(strip->tilesValue_arr, value);
    if (!index || *index >= strip->tiles_arr.size() || !strip->tiles_arr[*index])
        return;
    const TileRef tile = strip->tiles_arr[*index];
    // The grid gives the tile up before its flight is queued, so the strip no longer counts it
    // while it travels to the seat.
    _grid->giveTileFromDiscardArea(tile);
    flyAndRemove({tile}, position);
}

void GameManager::firstTurnStage(int position, const AreasImagePtr& snapshot, const MoveImagePtr& image) {
    const StructurePtr oldStrip = firstFormation(snapshot, BoardArea::DISCARD_AREA);
    const StructurePtr newStrip = MovingResult::stripFormation(*image);
    if (!newStrip)
        return;
    const std::vector<int> oldCodes = oldStrip ? oldStrip->tilesValue_arr : std::vector<int>{};
    std::vector<TileRef> taken;
    // Compares the strip as it was before the move with the strip after it to learn which tiles
    // were picked up. Without an old strip the code list is empty, and the loop relies on getting
    // no index then, because it dereferences oldStrip.
    for (const size_t i : RelayedMove::takenFromStrip(oldCodes, newStrip->tilesValue_arr)) {
        if (i >= oldStrip->tiles_arr.size() || !oldStrip->tiles_arr[i])
            continue;
        const TileRef tile = oldStrip->tiles_arr[i];
        _grid->giveTileFromDiscardArea(tile);
        tile->setTurnState(TurnState::FROM_DISCARD);
        taken.push_back(tile);
    }
    flyAndRemove(taken, position);
}

// Works on differences: diffFormations sets the old table against the new one, and only formations
// that did not match go to the grid. Unchanged formations are left out of the call, so their tiles
// are not passed for moving.
void GameManager::secondTurnStage(int position, const AreasImagePtr& snapshot, const MoveImagePtr& image) {
    std::vector<StructurePtr> oldForms;
    if (snapshot)
        if (const auto table = snapshot->area(BoardArea::TABLE))
            oldForms = table->structures_arr;
    const std::vector<StructurePtr> newForms = MovingResult::tableFormations(*image);

    std::vector<RelayedMove::OldFormation> oldCodes;
    for (const StructurePtr& f : oldForms) {
        RelayedMove::OldFormation entries;
        for (size_t i = 0; i < f->tilesValue_arr.size(); ++i) {
            // Whether an entry is a joker is asked of the tile itself, not of its code. An entry
            // with no tile behind it counts as an ordinary one.
            const Tile* tile = i < f->tiles_arr.size() ? f->tiles_arr[i].data() : nullptr;
            entries.push_back({f->tilesValue_arr[i], tile && tile->isTileJoly()});
        }
        oldCodes.push_back(entries);
    }
    std::vector<std::vector<int>> newCodes;
    for (const StructurePtr& f : newForms)
        newCodes.push_back(f->tilesValue_arr);
    const RelayedMove::FormationDiff diff = RelayedMove::diffFormations(oldCodes, newCodes);

    // Tiles new to the table wait off the screen until they show at the mover's seat.
    std::vector<TileRef> newTiles;
    // newTiles keeps the order of diff.newTileCodes, which the joker loop below needs: for a joker
    // that is new to the table, joker.entry is an index into this list.
    for (const int code : diff.newTileCodes) {
        Tile* tile = addTileFromCode(code);
        tile->setTurnState(TurnState::FROM_TABLE);
        tile->setPos(-200, -200);
        tile->setEnabled(false);
        newTiles.emplace_back(tile);
    }
    // Working copies of the changed old formations: the snapshot keeps the codes it was taken with.
    std::vector<StructurePtr> rest(oldForms.size());
    // The same copies sit in two lists. rest is indexed by old formation number, unmatched is
    // packed for the grid: with old formations 0 and 2 of three unmatched, rest holds copy, null,
    // copy and unmatched holds two. A code rewritten through rest therefore also reaches the grid.
    std::vector<StructurePtr> unmatched;
    for (const size_t o : diff.unmatchedOld) {
        auto copy = std::make_shared<Structure>();
        copy->firstCell = oldForms[o]->firstCell;
        // This copies references, not tiles: the copy points at the tiles already on the table,
        // and only the lists themselves are separate.
        copy->tiles_arr = oldForms[o]->tiles_arr;
        copy->tilesValue_arr = oldForms[o]->tilesValue_arr;
        copy->designIndexAffiliation = oldForms[o]->designIndexAffiliation.value_or(0);
        copy->type = oldForms[o]->type;
        rest[o] = copy;
        unmatched.push_back(copy);
    }
    for (const RelayedMove::JokerSource& joker : diff.jokers) {
        if (!joker.retold)
            continue;
        Tile* tile = nullptr;
        // A negative formation means the joker is among the new tiles; otherwise it sits in an old
        // formation. If that formation matched, rest holds null there, tile stays null and nothing
        // is changed.
        if (joker.formation < 0) {
            tile = size_t(joker.entry) < newTiles.size() ? newTiles[size_t(joker.entry)].data() : nullptr;
        } else if (const StructurePtr& copy = rest[size_t(joker.formation)]; copy) {
            if (size_t(joker.entry) < copy->tiles_arr.size())
                tile = copy->tiles_arr[size_t(joker.entry)].data();
            if (size_t(joker.entry) < copy->tilesValue_arr.size())
                copy->tilesValue_arr[size_t(joker.entry)] = joker.value;
        }
        const auto face = TileCode::decode(joker.value);
        if (tile && face)
            tile->setFace(*face);
    }
    std::vector<StructurePtr> changed;
    for (const size_t f : diff.changedNew)
        changed.push_back(newForms[f]);
    const auto moves = _grid->opponentMove(0, unmatched, changed, newTiles);

    const QPointF seat = seatPoint(position);
    for (size_t i = 0; i < newTiles.size(); ++i) {
        const TileRef tile = newTiles[i];
        // Spreads the new tiles to the right of the seat with a gap of 3: the first stands on the
        // seat point, the third 2 * (TILE_WIDTH + 3) further along.
        const QPointF point = seat + QPointF(qreal(i) * (Constants::TILE_WIDTH + 3), 0);
        queue().inserInPosition(
            this,
            [tile, point] {
                if (!tile)
                    return;
                tile->placeAt(point);
                tile->setRotate(0);
            },
            0.0, int(i) + 1);
    }
    doMoving(moves, true);
}

void GameManager::thirdTurnStage(int position, int code) {
    Tile* tile = addTileFromCode(code);
    // Only the first discard fills _firstDiscardedTile and clears the first-turn flag, whereas
    // _lastDiscardedTile follows every discard. The tile is created at the mover's seat so that
    // its move to the strip starts there.
    if (!_firstDiscardedTile) {
        _firstDiscardedTile = tile;
        Flags::setFirstTurnFlag(false);
    }
    _lastDiscardedTile = tile;
    tile->setPos(seatPoint(position));
    tile->setTurnState(TurnState::FROM_DISCARD);
    tile->setEnabled(false);
    doMoving(_grid->discard(tile), true);
}

// --- The resume ---

void GameManager::resumat(std::shared_ptr<Resume> resume) {
    if (!resume)
        return;
    const components::rummy::ResumeAreas& areas = resume->areas;
    // Every code is read before anything changes: a resume is applied whole or not at all.
    const auto rack = TileCode::parseCodes(areas.inHands.value_or(QString()));
    const auto strip = TileCode::parseCodes(areas.discard.value_or(QString()));
    std::array<std::vector<std::vector<int>>, Resume::AREA_COUNT> forms;
    // One bad code in the rack, the strip or any formation clears this flag and stops the scan of
    // further areas. Absent parts read as empty text and do not count as bad.
    bool legal = rack && strip;
    for (int i = 0; i < Resume::AREA_COUNT && legal; ++i) {
        for (const QString& form : resume->formsOf(i).value_or(QStringList())) {
            const auto codes = TileCode::parseCodes(form);
            legal = legal && codes;
            if (codes)
                forms[size_t(i)].push_back(*codes);
        }
    }
    const QString indicatorText = areas.initialTile.value_or(QString()).trimmed();
    const auto indicator =
        indicatorText.isEmpty() ? std::optional<int>(0) : TileCode::parseNumber(indicatorText);
    const QString fromWallText = areas.fromWall.value_or(QString()).trimmed();
    const auto fromWall =
        fromWallText.isEmpty() ? std::optional<int>(0) : TileCode::parseNumber(fromWallText);
    // The wall tile must be 0 or a legal tile code, while the indicator only has to be a number.
    // Empty text stands for 0 in both.
    legal = legal && indicator && fromWall && (*fromWall == 0 || TileCode::isLegal(*fromWall));
    if (!legal) {
        qCInfo(lcReplay) << "a resume holding an illegal code was dropped";
        return;
    }
    // The wall count is read more leniently than the codes: text that is no number, or a negative
    // one, becomes 0 and does not drop the resume.
    const int wallCount =
        std::max(0, TileCode::parseNumber(areas.wall.value_or(QString()).trimmed()).value_or(0));

    // A second resume at this table starts from an empty board.
    clearBoard();
    _meldingErrorWindow->setVisible(false);
    closeMeldHelper();

    for (const int code : *rack) {
        Tile* tile = addTileFromCode(code);
        tile->setTurnState(TurnState::FROM_HANDS);
        resume->areaInHands.emplace_back(tile);
    }
    for (const int code : *strip) {
        Tile* tile = addTileFromCode(code);
        tile->setTurnState(TurnState::FROM_DISCARD);
        resume->areaDiscard.emplace_back(tile);
    }
    // The ends of the restored strip become the first and last discards. Without this,
    // thirdTurnStage would take the next relayed discard for the first one of the game.
    if (!resume->areaDiscard.empty()) {
        _firstDiscardedTile = resume->areaDiscard.front();
        _lastDiscardedTile = resume->areaDiscard.back();
        Flags::setFirstTurnFlag(false);
    } else {
        Flags::setFirstTurnFlag(true);
    }
    _dealManager->buildWallFromValues(*indicator, wallCount);
    // Tests the text, not the number: a sent "0" still resets the three draw fields, while an
    // absent value leaves them alone.
    if (!fromWallText.isEmpty()) {
        _dealedTileFromWall = *fromWall;
        _flagTookTileFromWallOrFromDiscard = false;
        _dealedTileFromDiscard = 0;
    }
    Flags::setMyFirstMeldedFlag(resume->firstMeldDone());
    for (int i = 0; i < Resume::AREA_COUNT; ++i) {
        for (const std::vector<int>& codes : forms[size_t(i)]) {
            auto formation = std::make_shared<Structure>();
            for (const int code : codes) {
                Tile* tile = addTileFromCode(code);
                tile->setTurnState(TurnState::FROM_TABLE);
                formation->tiles_arr.emplace_back(tile);
                formation->tilesValue_arr.push_back(code);
            }
            resume->area(i).push_back(formation);
        }
    }
    doMoving(_grid->resumat(*resume), false);
    // Taken after the grid has received the resumed tiles, because showDoublesPanel reuses an
    // existing snapshot and reads the rack from it.
    takeSnapshot();
    // The order matters: everything is locked first and the rack opened after, since the lock
    // would otherwise close the rack again.
    lockInterface();
    applyLocks([](locks::LockBoard& board) { locks::unlockHands(board); });
}

// --- The doubles exchange ---

void GameManager::changeDoubles() {
    // Only opens the phase; the panel is shown separately by showDoublesPanel, which checks this
    // state. Clearing _doublesSent keeps an earlier exchange's choice from counting in this one.
    _gameState = Constants::CHANGE_DOUBLES;
    _doublesSent = false;
}

void GameManager::showDoublesPanel() {
    if (_gameState != Constants::CHANGE_DOUBLES || !isMyTurn() || _moveSent || _iAmSpectator)
        return;
    if (!_aImage)
        takeSnapshot();
    std::vector<int> codes;
    for (const TileRef& tile : rackTiles(_aImage))
        if (tile)
            codes.push_back(tile->getBigValue());
    addChild(_doubleManager); // on top
    _doubleManager->showChangeWindow(codes);
}

void GameManager::onDoublesEvent(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Send_Data)
        return;
    // Once my pairs are out, a time-out before their relay must not end a turn with a draw.
    _doublesSent = true;
    _moveSent = true;
    // Leaving the phase here also stops playerReconnected and showDoublesPanel from offering the
    // panel again after my pairs have gone.
    _gameState = Constants::GAME_ON;
    dispatchEvent(event.clone());
}

void GameManager::exchangeDoubles(const QString& codes) {
    takeSnapshot();
    _gameState = Constants::GAME_ON;
    _players->resetDoubles();
    _doubleManager->hideChangeWindow();
    const QStringList words = codes.split(u' ', Qt::SkipEmptyParts);
    // An empty line still closes the phase, clears the marks and hides the panel, but flips no
    // tile and reports nothing.
    if (words.isEmpty())
        return;
    std::vector<int> received;
    for (const QString& word : words) {
        // Unlike in a resume, one bad code does not void the rest: it is logged and the remaining
        // codes are still exchanged.
        const auto code = TileCode::parseNumber(word);
        if (code && TileCode::isLegal(*code))
            received.push_back(*code);
        else
            qCInfo(lcReplay) << "an exchanged code that is no tile code was passed over";
    }
    std::vector<int> chosen;
    // A selection counts only if it was really sent. Tiles merely marked in the panel when the
    // phase ended are not treated as given away.
    if (_doublesSent)
        for (const int code : _doubleManager->getSelectedTiles())
            chosen.push_back(code);
    // rack and rackCodes must stay index for index alike, because flip.rackIndex is used on rack.
    // That is why a missing tile adds a 0 instead of being left out.
    const std::vector<TileRef> rack = rackTiles(_aImage);
    std::vector<int> rackCodes;
    for (const TileRef& tile : rack)
        rackCodes.push_back(tile ? tile->getBigValue() : 0);
    const auto result = protocol::rummy::Doubles::exchange(received, chosen, rackCodes);

    QStringList items;
    for (const int code : result.reported)
        items << exchangeItem(code);
    auto* timeline = new platform::Timeline(this);
    int delay = 0;
    for (const auto& flip : result.flips) {
        if (Tile* tile = rack[flip.rackIndex]) {
            flipTile(timeline, tile, flip.code, delay);
            // Tiles turn one after another: the first starts at 0, the second at 4 *
            // FLIP_TWEEN_MS, the third at 8 times it. A tile that has gone takes up no time.
            delay += 4 * FLIP_TWEEN_MS;
        }
    }
    connect(timeline, &platform::Timeline::finished, timeline, &QObject::deleteLater);
    timeline->play();
    // Sent at once, without waiting for the flips. Each item brings its own leading space, so
    // codes 21 and 240 read " 5 red, joly".
    dispatchGameData(SYSTEM_PREFIX + util::Lang::getLang(QStringLiteral("exchange_result")) +
                     items.join(u','));
}

// Two half turns made of four equal tweens: narrow, widen, narrow, widen. The picture changes when
// the tile is narrowest, to the back after one tween and to the new face after three. The tile
// ends at the x and scale it started from.
void GameManager::flipTile(platform::Timeline* timeline, Tile* tile, int code, int delayMs) {
    const qreal x = tile->x();
    const qreal wide = Constants::BOARD_SCALE;
    timeline->fromTo(tile, "x", x, x + FLIP_SHIFT, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING, delayMs)
        .fromTo(tile, "scaleX", wide, FLIP_NARROW, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING, delayMs)
        .fromTo(tile, "x", x + FLIP_SHIFT, x, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING,
                delayMs + FLIP_TWEEN_MS)
        .fromTo(tile, "scaleX", FLIP_NARROW, wide, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING,
                delayMs + FLIP_TWEEN_MS)
        .fromTo(tile, "x", x, x + FLIP_SHIFT, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING,
                delayMs + 2 * FLIP_TWEEN_MS)
        .fromTo(tile, "scaleX", wide, FLIP_NARROW, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING,
                delayMs + 2 * FLIP_TWEEN_MS)
        .fromTo(tile, "x", x + FLIP_SHIFT, x, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING,
                delayMs + 3 * FLIP_TWEEN_MS)
        .fromTo(tile, "scaleX", FLIP_NARROW, wide, FLIP_TWEEN_MS, platform::motion::DEFAULT_EASING,
                delayMs + 3 * FLIP_TWEEN_MS);
    // The delayed calls run apart from the timeline and may fire after the tile is deleted, hence
    // the guarded reference. They count from now, so the caller has to start the timeline in the
    // same pass for both to stay in step.
    const TileRef guard(tile);
    platform::Timeline::delayedCall(delayMs + FLIP_TWEEN_MS, this, [guard] {
        if (guard)
            guard->setTileBack();
    });
    // A code that does not decode leaves the tile showing its back, since the second call then
    // sets no face.
    const auto face = TileCode::decode(code);
    platform::Timeline::delayedCall(delayMs + 3 * FLIP_TWEEN_MS, this, [guard, face] {
        if (guard && face)
            guard->setFace(*face);
    });
}

} // namespace game::joc
