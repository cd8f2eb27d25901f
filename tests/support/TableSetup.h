#pragma once

// The stand-in's table setups (RoundSetup and TableGame's, which a test changes to its needs) put back as
// they were, and the auth pairs issued forgotten, when the holder goes.

#include "standin/PairRegistry.h"
#include "standin/TableGame.h"
#include "standin/TableRound.h"

namespace testsupport {

class ScopedTableSetup {
public:
    ScopedTableSetup() = default;
    ScopedTableSetup(const ScopedTableSetup&) = delete;
    ScopedTableSetup& operator=(const ScopedTableSetup&) = delete;
    ~ScopedTableSetup() {
        standin::RoundSetup::configured() = _round;
        standin::TableGame::configured() = _game;
        standin::pairRegistry().clear();
    }

private:
    standin::RoundSetup _round = standin::RoundSetup::configured();
    standin::TableGame::Setup _game = standin::TableGame::configured();
};

} // namespace testsupport
