#pragma once

#include "game/joc/components/rummy/AreaImage.h"

#include <array>

namespace game::joc::components::rummy {

// The answer of Validator::valid: success, or the first broken rule's message number (the catalogue
// key is "valid" followed by it).
struct ValidationResult {
    bool success = true;
    int message = -1;

    bool operator==(const ValidationResult&) const = default;
};

// Checks the table of a board image before the player's turn is sent: formations of at least 3 tiles,
// both jokers only in 6 tiles or more, and before the first meld: new formations wholly of tiles brought
// this turn (FROM_HANDS), at least one of them a run, worth at least 45 points. A first meld that reaches
// 45 points sets Flags' first-meld flag. Types every table formation it examines (Structure::type).
class Validator {
public:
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

    ValidationResult valid(const AreasImage& image);

    // The number a joker at `position` stands for in the formation (by its recorded codes): a set's
    // first plain number; else counted from the first plain tile, kept in 1..13; 0 without a plain tile.
    static int impliedNumber(const Structure& formation, size_t position);
    // The last comparison of a plain tile's colour with the first plain tile's decides RUN or SET.
    static void classify(Structure& formation);

private:
    ValidationResult firstMeldCheck(const AreaImage& table);
};

} // namespace game::joc::components::rummy
