#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace protocol::rummy {

// The move text over tile codes: a whole turn as one line of numbers. Move codes lie above 55 and are no
// multiples of 100, so they never look like a tile.
struct MoveText {
    static constexpr int FORMATION = 57;
    static constexpr int IMAGE = 58;
    static constexpr int IMAGE_DISCARD_AREA = 59;
    static constexpr int IMAGE_HANDS_AREA = 62;
    static constexpr int IMAGE_TABLE = 63;
    static constexpr int SCORE = 64;
    static constexpr int FROM_WALL = 66;
    static constexpr int OPPONENT_HANDS = 67;

    // Indices of the areas of a relayed move: the strip at 2, the table at 3, and 5 for the value after 66.
    static constexpr int DISCARD_AREA = 2;
    static constexpr int TABLE_AREA = 3;
    static constexpr int DEAL_FROM_WALL = 5;

    using Codes = std::vector<int>;

    // "58 63", per table formation "57" and its codes as given (the caller negates those of tiles brought
    // from the rack this turn), "62 57" and the rack codes, "59 57" and the strip codes; single blanks,
    // none at the ends.
    static QString write(const std::vector<Codes>& table, const Codes& rack, const Codes& strip);

    // A relayed move: the words after the mover's name and the leading 58, with the score (64) and
    // hand-tiles (67) blocks already taken out. Each area word (59, 63, 66) starts its area afresh; 57
    // starts a formation; in the area after 66 every code is a formation of its own.
    //
    // None when the words are not a well-formed move: a word that is not a number, a code or 57 before
    // the first area word, a number that is no legal tile code (62 included), no table area, no strip
    // formation, or no value after 66. The caller drops such a move.
    static std::optional<MoveText> parse(const QStringList& words);

    // The formations of each area that the move holds, by area index.
    std::map<int, std::vector<Codes>> areas;

    // The value after 66; the first strip formation; the table formations (empty when absent).
    std::optional<int> fromWallValue() const;
    const Codes* stripFormation() const;
    std::vector<Codes> tableFormations() const;
};

} // namespace protocol::rummy
