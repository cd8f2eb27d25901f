#include "game/joc/PhaseLocks.h"

#include "game/joc/components/rummy/Tile.h"

namespace game::joc::locks {

using components::rummy::AreasImage;
using components::rummy::BoardArea;
using components::rummy::TurnState;

TurnPhase turnPhase(bool took, bool firstMeldDone) {
    if (!took)
        return TurnPhase::NotDrawn;
    return firstMeldDone ? TurnPhase::DrawnMelded : TurnPhase::DrawnNotMelded;
}

namespace {

void collect(std::vector<TileModel*>& into, const components::rummy::Structure& formation) {
    for (const auto& tile : formation.tiles_arr)
        if (tile)
            into.push_back(tile.data());
}

// The last discard responds before my draw when it is not the fixed first one.
void enableLastDiscard(LockBoard& board) {
    if (board.firstDiscard && board.lastDiscard && board.firstDiscard != board.lastDiscard)
        board.lastDiscard->setEnabled(true);
}

} // namespace

void LockBoard::setSnapshot(const AreasImage* image) {
    rack.clear();
    strip.clear();
    table.clear();
    hasSnapshot = image != nullptr;
    if (!image)
        return;
    if (const auto area = image->area(BoardArea::HANDS_AREA))
        for (const auto& group : area->structures_arr)
            if (group)
                collect(rack, *group);
    if (const auto area = image->area(BoardArea::DISCARD_AREA))
        if (!area->structures_arr.empty() && area->structures_arr.front())
            collect(strip, *area->structures_arr.front());
    if (const auto area = image->area(BoardArea::TABLE))
        for (const auto& formation : area->structures_arr) {
            if (!formation)
                continue;
            table.emplace_back();
            collect(table.back(), *formation);
        }
}

void lockInterface(LockBoard& board) {
    board.wall = false;
    for (TileModel* tile : board.all)
        tile->setEnabled(false);
}

void unlockHands(LockBoard& board) {
    if (!board.hasSnapshot)
        return;
    for (TileModel* tile : board.rack)
        if (tile->turnState() != TurnState::FROM_DISCARD)
            tile->setEnabled(true);
}

void lockHands(LockBoard& board, const TileModel* spare) {
    for (TileModel* tile : board.rack)
        if (tile != spare)
            tile->setEnabled(false);
}

void unlockDiscard(LockBoard& board) {
    for (size_t i = 1; i < board.strip.size(); ++i)
        board.strip[i]->setEnabled(true);
}

void lockDiscard(LockBoard& board, const TileModel* spare) {
    if (!board.hasSnapshot)
        return;
    for (size_t i = 1; i < board.strip.size(); ++i)
        if (board.strip[i] != spare)
            board.strip[i]->setEnabled(false);
}

void lockStructure(const std::vector<TileModel*>& formation) {
    for (TileModel* tile : formation)
        tile->setEnabled(false);
}

void unlockTable(LockBoard& board) {
    for (const auto& formation : board.table) {
        for (TileModel* tile : formation) {
            // A joker laid in an earlier turn, and not swapped out this turn, locks its whole formation.
            if (tile->isTileJoly() && tile->turnState() != TurnState::FROM_HANDS &&
                !tile->flagTemporarilyIsUnlockedForJoly()) {
                lockStructure(formation);
                break;
            }
            tile->setEnabled(true);
        }
    }
}

void unlockByPhase(LockBoard& board, TurnPhase phase) {
    switch (phase) {
    case TurnPhase::NotDrawn:
        board.wall = true;
        for (TileModel* tile : board.all)
            tile->setEnabled(false);
        unlockHands(board);
        enableLastDiscard(board);
        break;
    case TurnPhase::DrawnMelded:
        unlockDiscard(board);
        unlockHands(board);
        unlockTable(board);
        break;
    case TurnPhase::DrawnNotMelded:
        lockDiscard(board, nullptr);
        unlockHands(board);
        unlockTable(board);
        break;
    }
    if (board.firstDiscard)
        board.firstDiscard->setEnabled(false);
}

void turnBegins(LockBoard& board, bool mine, bool took) {
    if (!mine) {
        lockDiscard(board, nullptr);
        return;
    }
    if (took)
        return;
    board.wall = true;
    enableLastDiscard(board);
}

void postDrop(LockBoard& board, TileModel* dropped, bool myTurn, TurnPhase phase) {
    if (dropped)
        dropped->setEnabled(true);
    unlockHands(board);
    if (myTurn && phase == TurnPhase::NotDrawn)
        enableLastDiscard(board);
    else if (myTurn && phase == TurnPhase::DrawnMelded)
        unlockDiscard(board);
    // Otherwise the strip stays as the press that started the drag left it: locked from its second tile.
}

} // namespace game::joc::locks
