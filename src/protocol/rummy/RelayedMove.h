#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace protocol::rummy {

// What a relayed move ("mutare" and the mover's name) carries besides the move text, and the plain diffs
// with which the table replays another player's move on its own board. Everything here works on code
// lists; the board's tiles stay with the caller, which hands in the codes in the order of its tiles.
struct RelayedMove {
    // The words after the mover's name, split into the move itself and its optional blocks.
    //
    // The blocks follow the 66 value, read by position: "64 score games" and "67 n codes", in either
    // order. A 67 count beyond the words left takes those left. A word that opens neither block (or a
    // block whose numbers do not read) ends the reading; `stray` then holds the words left over. A move
    // without a 66 value has its blocks from the first word 64 or 67 on (neither is ever a tile code).
    struct Blocks {
        QStringList move; // the move text's words: from the leading 58 to the 66 value
        std::optional<int> score;
        std::optional<int> games;
        std::optional<std::vector<int>> handCodes;
        QStringList stray;
    };
    static Blocks readBlocks(const QStringList& words);

    // The draw from the strip: the index of the tile whose code is v, searched from the last strip
    // code back to index 1 (the fixed first discard is never taken); none when the strip lacks it.
    static std::optional<size_t> drawSource(const std::vector<int>& strip, int value);

    // The strip tiles the mover took: the indices into the old strip (in order) of the tiles that the new
    // strip no longer holds. The new strip is the old one with what was taken struck out and the discard
    // appended: each of its codes but the last strikes out the first old tile of that code, a joker code
    // also the first old joker. A new strip of exactly one code more than the old took nothing.
    static std::vector<size_t> takenFromStrip(const std::vector<int>& oldStrip,
                                              const std::vector<int>& newStrip);

    // One entry of an old table formation: its code as the board image wrote it, and whether its tile
    // is a joker (a joker lying alone is written 0).
    struct OldEntry {
        int code = 0;
        bool joly = false;
    };
    using OldFormation = std::vector<OldEntry>;

    // Where a joker of the changed formations comes from: an old joker left in an unmatched formation
    // (formation index into the old list, entry index), or a joker new to the table (formation -1, entry
    // its index in newTileCodes). `value` is the table code it takes; `retold` says that it changes its
    // assumed value (an old joker's code in its old formation becomes `value`).
    struct JokerSource {
        int value = 0;
        int formation = -1;
        int entry = 0;
        bool retold = false;
    };

    // The diff of the table: which old formations the move left as they were, which new ones changed, the
    // codes of the tiles new to the table (the plain codes no old tile of an unmatched formation gives, in
    // the order met, then one 300 per joker the old ones lack), and where each new joker value of the
    // changed formations comes from (in the order met). With no old formations every new formation is
    // changed and every code of it is a new tile, jokers with their values.
    struct FormationDiff {
        std::vector<size_t> unmatchedOld; // old formations the move changed or removed, in order
        std::vector<size_t> changedNew;   // new formations that equal no old one, in order
        std::vector<int> newTileCodes;
        std::vector<JokerSource> jokers;
    };
    static FormationDiff diffFormations(const std::vector<OldFormation>& oldFormations,
                                        const std::vector<std::vector<int>>& newFormations);

    // A joker code of the move text: 100 x the tile it stands for, or 300 (code / 100 above 1).
    static bool isJokerValue(int code) { return code / 100 > 1; }
};

} // namespace protocol::rummy
