#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/Tile.h"

#include <QString>

#include <memory>
#include <vector>

// Tiles and board records for tests, written the way the board writes codes.
class TilePool {
public:
    using Tile = game::joc::components::rummy::Tile;
    using TurnState = game::joc::components::rummy::TurnState;
    using StructurePtr = game::joc::components::rummy::StructurePtr;

    // A tile for a legal code (4..55, 0, 300, 400..5500), kept alive by the pool. Fails the test on an
    // illegal code.
    Tile* tile(int code, TurnState state = TurnState::FROM_TABLE);

    // A formation from codes separated by blanks, e.g. "22 26 30" or "-43 -47 -51": a leading '-' makes
    // the tile FROM_HANDS, any other code gets `state`. The recorded codes are the unsigned ones.
    StructurePtr formation(const QString& codes, TurnState state = TurnState::FROM_TABLE);

    // Tiles for several codes, in order.
    std::vector<game::joc::components::rummy::TileRef> tiles(const QString& codes,
                                                             TurnState state = TurnState::FROM_HANDS);

private:
    std::vector<std::unique_ptr<Tile>> _owned;
};

// Codes of a formation as a blank-separated text ("22 26 30").
QString codesText(const game::joc::components::rummy::Structure& formation);
