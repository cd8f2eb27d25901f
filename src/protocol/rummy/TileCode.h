#pragma once

#include <QStringView>

#include <optional>
#include <vector>

namespace protocol::rummy {

// The face values of a tile: its number (1..13; a joker's assumed number; 0 for a face-down tile and for
// a joker that stands for nothing), its colour code 0..3 and the joker flag.
struct TileFace {
    int number = 0;
    int colour = 0;
    bool joly = false;

    bool operator==(const TileFace&) const = default;
};

// The one owner of tile-code arithmetic. A plain tile is number * 4 + colour (4 = 1 black .. 55 = 13
// blue). A joker is 100 * (number * 4 + colour) of its face values: on the table 400..5500 for the tile it
// stands for and 0 while it lies alone; 300 (number 0, colour 3) for a joker that stands for nothing, as
// the game server sends it. The discard strip and the value after move code 66 always write a joker 300.
//
// Nothing else in the client multiplies or divides codes: use these helpers.
struct TileCode {
    static constexpr int JOKER_FACTOR = 100;
    static constexpr int UNASSIGNED_JOKER = 300; // a joker that stands for nothing
    static constexpr int LONE_TABLE_JOKER = 0;   // a joker lying alone on the table (and its rack code after)
    static constexpr int MIN_PLAIN = 4;          // 1 black
    static constexpr int MAX_PLAIN = 55;         // 13 blue
    static constexpr int MIN_NUMBER = 1;
    static constexpr int MAX_NUMBER = 13;

    // number * 4 + colour.
    static constexpr int plain(int number, int colour) { return number * 4 + colour; }
    static constexpr bool isPlainCode(int code) { return code >= MIN_PLAIN && code <= MAX_PLAIN; }

    // A code in one of the legal forms: a plain tile (4..55), or a joker written 0, 300 or 100 x a plain
    // code (400..5500). Anything else (1..3, 56..299, 301..399, not a multiple of 100 above 55, negative,
    // above 5500) is none: the caller drops what carried it.
    static std::optional<TileFace> decode(int code);
    static bool isLegal(int code) { return decode(code).has_value(); }

    // The face of `Tile(code, joly)`: number floor(code / 4), colour code mod 4, whatever the code is (a
    // joker's code already divided by 100). Negative codes give number and colour 0.
    static TileFace fromParts(int code, bool joly);

    // The writings of a tile's current face values.
    static constexpr int bigValue(const TileFace& f) {
        return plain(f.number, f.colour);
    } // 3 for a 300 joker
    static constexpr int tableCode(const TileFace& f) {
        return f.joly ? JOKER_FACTOR * plain(f.number, f.colour) : plain(f.number, f.colour);
    }
    static constexpr int rackCode(const TileFace& f) { return tableCode(f); }
    static constexpr int stripCode(const TileFace& f) {
        return f.joly ? UNASSIGNED_JOKER : plain(f.number, f.colour);
    }

    // A number kept in 1..13 by whole turns of 13 (14 -> 1, 0 -> 13, -1 -> 12): the rule for a joker's
    // implied or assumed number next to a 13 or a 1.
    static constexpr int wrapNumber(int number) { return ((number - 1) % 13 + 13) % 13 + 1; }

    // One word in decimal (an optional leading '-' and digits only, no blanks); none for anything else,
    // including numbers that do not fit an int.
    static std::optional<int> parseNumber(QStringView word);
    // Codes separated by single blanks; an empty (or all-blank) text is an empty list. None when a word
    // is not a number or not a legal code (see decode).
    static std::optional<std::vector<int>> parseCodes(QStringView text);
};

} // namespace protocol::rummy
