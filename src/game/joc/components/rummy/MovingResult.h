#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "protocol/rummy/MoveText.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace game::joc::components::rummy {

// The move text (protocol::rummy::MoveText) between the board and the wire: getResult writes it from a
// board image (the table controller appends " 66 <value>" and sends "mutare " + text); getOpponentResult
// reads a relayed move into a move image.
class MovingResult {
public:
    using MoveText = protocol::rummy::MoveText;
    static constexpr int FORMATION = MoveText::FORMATION;
    static constexpr int IMAGE = MoveText::IMAGE;
    static constexpr int IMAGE_DISCARD_AREA = MoveText::IMAGE_DISCARD_AREA;
    static constexpr int IMAGE_HANDS_AREA = MoveText::IMAGE_HANDS_AREA;
    static constexpr int IMAGE_TABLE = MoveText::IMAGE_TABLE;
    static constexpr int SCORE = MoveText::SCORE;
    static constexpr int FROM_WALL = MoveText::FROM_WALL;
    static constexpr int OPPONENT_HANDS = MoveText::OPPONENT_HANDS;

    // "58 63", per table formation "57" and its codes (negated for a tile whose turn state is FROM_HANDS
    // now), "62 57" and every rack code, "59 57" and every strip code; single blanks, none at the ends.
    static QString getResult(const AreasImage& image);

    // The move image of a relayed move: the words after the mover's name and the leading 58, with the
    // score (64) and hand-tiles (67) blocks already taken out. Index 3 the table formations, 2 the strip
    // (one formation), 5 the value after 66 (one formation per number).
    //
    // Null when the words are not a well-formed move: a word that is not a number, a code or 57 before
    // the first section word, a number that is no legal tile code (62 included), no table section, no
    // strip formation, or no value after 66. The caller drops such a move.
    static MoveImagePtr getOpponentResult(const QStringList& words);

    // Readers of a move image that getOpponentResult answered (each none / null / empty otherwise).
    static std::optional<int> fromWallValue(const MoveImage& image);
    static StructurePtr stripFormation(const MoveImage& image);
    static std::vector<StructurePtr> tableFormations(const MoveImage& image);
};

} // namespace game::joc::components::rummy
