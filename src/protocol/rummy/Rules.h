#pragma once

#include "protocol/rummy/TileCode.h"

#include <array>
#include <optional>
#include <vector>

namespace protocol::rummy {

// Kinds of a formation: NONE 0, RUN 1, SET 2 (UNCLASSIFIED -1 before the validator typed it).
// The table grid's working record numbers its kinds differently (run 0, set 1) with its own type: never
// convert one into the other.
enum class StructureKind : int {
    UNCLASSIFIED = -1,
    NONE = 0,
    RUN = 1,
    SET = 2,
};

// The rules of formations over face values and tile codes, as the client checks a turn before sending it.
struct Rules {
    // Message numbers of the broken rules (the catalogue key is "valid" followed by it).
    static constexpr int FEWER_THAN_THREE = 0;  // "valid0"
    static constexpr int BOTH_JOKERS_SHORT = 1; // "valid1"
    static constexpr int FIRST_MELD_NO_RUN = 2; // "valid2"
    static constexpr int FIRST_MELD_POINTS = 3; // "valid3"
    static constexpr int FIRST_MELD_MINIMUM = 45;

    // Points of a tile by its number (index 0..13); a 1 is scored by the ace rule instead.
    static constexpr std::array<int, 14> points_arr{0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10, 10, 10, 10};
    // points_arr of a number, 0 for a number outside 0..13.
    static constexpr int points(int number) {
        return number >= 0 && number < int(points_arr.size()) ? points_arr[size_t(number)] : 0;
    }

    // RUN, SET or NONE for tiles of these faces in this order (jokers by their assumed numbers).
    static StructureKind evaluate(const std::vector<TileFace>& faces);

    // The face a recorded code stands for; a code outside the legal forms reads as a plain tile of number 0.
    static TileFace faceOf(int code) { return TileCode::decode(code).value_or(TileFace{}); }
    static int jokerCount(const std::vector<int>& codes);

    // The last comparison of a plain tile's colour with the first plain tile's decides RUN or SET; none
    // when the codes hold fewer than two plain tiles.
    static std::optional<StructureKind> classify(const std::vector<int>& codes);
    // The number a joker at `position` stands for in a formation of that kind: a set's first plain number;
    // else counted from the first plain tile, kept in 1..13; 0 without a plain tile.
    static int impliedNumber(const std::vector<int>& codes, StructureKind kind, size_t position);
    // The broken rule of a formation of its own: fewer than 3 tiles, or both jokers in fewer than 6.
    static std::optional<int> formRule(const std::vector<int>& codes);
    // What a formation of that kind is worth towards the first meld: each tile's points by its number (a
    // joker's implied one); a 1 is 25 in a set, and in a run 10 at the end and 5 elsewhere.
    static int meldPoints(const std::vector<int>& codes, StructureKind kind);
};

} // namespace protocol::rummy
