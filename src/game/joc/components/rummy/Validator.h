#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "protocol/rummy/Rules.h"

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
    // The rules over tile codes are the wire's own (protocol::rummy::Rules).
    using Rules = protocol::rummy::Rules;
    static constexpr int FEWER_THAN_THREE = Rules::FEWER_THAN_THREE;   // "valid0"
    static constexpr int BOTH_JOKERS_SHORT = Rules::BOTH_JOKERS_SHORT; // "valid1"
    static constexpr int FIRST_MELD_NO_RUN = Rules::FIRST_MELD_NO_RUN; // "valid2"
    static constexpr int FIRST_MELD_POINTS = Rules::FIRST_MELD_POINTS; // "valid3"
    static constexpr int FIRST_MELD_MINIMUM = Rules::FIRST_MELD_MINIMUM;
    static constexpr const std::array<int, 14>& points_arr = Rules::points_arr;
    static constexpr int points(int number) { return Rules::points(number); }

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
