#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/TileModel.h"

#include <vector>

namespace game::joc {

// Which tiles and whether the wall take pointer input at each moment of a turn. The operations act on
// the tile lists of the turn snapshot (the board image taken after the last change of turn state), the
// first and last discard, and every tile of the table; they change only enabled flags. The turn
// controller builds a LockBoard from its state and calls these; tests drive them with plain tiles.
namespace locks {

using components::rummy::TileModel;

enum class TurnPhase {
    NotDrawn,       // the took flag is clear
    DrawnMelded,    // drawn, and my first meld is done
    DrawnNotMelded, // drawn, no first meld yet
};

TurnPhase turnPhase(bool took, bool firstMeldDone);

struct LockBoard {
    std::vector<TileModel*> all; // every tile at the table
    bool hasSnapshot = false;
    std::vector<TileModel*> rack;               // the snapshot's rack groups, all their tiles
    std::vector<TileModel*> strip;              // the snapshot's strip, the first discard at 0
    std::vector<std::vector<TileModel*>> table; // the snapshot's table formations
    TileModel* firstDiscard = nullptr;
    TileModel* lastDiscard = nullptr;
    bool wall = false; // the wall takes clicks

    // The snapshot's lists of a board image.
    void setSnapshot(const components::rummy::AreasImage* image);
};

void lockInterface(LockBoard& board);
// The queued work of unlocking by turn phase (a spectator's unlock is lockInterface instead).
void unlockByPhase(LockBoard& board, TurnPhase phase);
void unlockHands(LockBoard& board);
void lockHands(LockBoard& board, const TileModel* spare);
void unlockDiscard(LockBoard& board);
void lockDiscard(LockBoard& board, const TileModel* spare);
void unlockTable(LockBoard& board);
void lockStructure(const std::vector<TileModel*>& formation);
// The start of a turn outside the doubles phase: mine (with the took flag), or another player's.
void turnBegins(LockBoard& board, bool mine, bool took);
// After a drop that is not a discard.
void postDrop(LockBoard& board, TileModel* dropped, bool myTurn, TurnPhase phase);

} // namespace locks

} // namespace game::joc
