#pragma once

#include <optional>
#include <vector>

namespace standin {

// A robot's turn at the stand-in's table, worked out from the round's truth: it takes the last discard
// when it has melded and the tile fits a formation, else draws the wall's next tile; before its first
// meld it lays runs and sets once they hold a run and 45 points; after it, new formations (when it
// lays jokers, a joker of the rack with two neighbours of a colour), runs extended at either end, sets filled
// up, and a table joker freed by the tile it stands for and moved to the end of another run. It always keeps
// a tile to discard, and discards a loose one.
//
// Codes as on the wire: a plain tile 4..55, a joker 300 in the rack and the strip, 100 x the tile it
// stands for on the table.
struct RobotPlayer {
    using Codes = std::vector<int>;

    struct Turn {
        std::vector<Codes> table; // the table after the turn
        std::vector<int> owners;  // per formation: the seat that laid it (kept for old ones)
        Codes rack;               // the rack after the discard
        Codes laid;               // the rack's tiles laid on the table this turn, as laid
        int drawValue = 0;        // 0: drawn from the wall; else the strip code taken
        int discard = 0;
        bool melded = false;
    };

    // `wallTile` is the tile a wall draw gives (none: the wall is empty); `owners` the seat of each old
    // formation; `seat` the robot's own. Without `laysJokers` it keeps the jokers of its rack.
    static Turn play(Codes rack, std::vector<Codes> table, std::vector<int> owners, const Codes& strip,
                     std::optional<int> wallTile, bool melded, int seat, bool laysJokers = false);

    // A formation of its own is a run or a set by the table's rules.
    static bool holds(const Codes& formation);
};

} // namespace standin
