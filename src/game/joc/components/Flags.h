#pragma once

namespace game::joc::components {

// The two turn flags that the table controller and the board's validator share (one table at a time):
// the round's first discard has not happened yet as far as this client knows, and the player has made
// the first meld of this round.
class Flags {
public:
    static bool _firstTurn() { return s_firstTurn; }
    static bool _myFirstMelded() { return s_myFirstMelded; }
    static void setFirstTurnFlag(bool flag) { s_firstTurn = flag; }
    static void setMyFirstMeldedFlag(bool flag) { s_myFirstMelded = flag; }

private:
    static inline bool s_firstTurn = true;
    static inline bool s_myFirstMelded = false;
};

} // namespace game::joc::components
