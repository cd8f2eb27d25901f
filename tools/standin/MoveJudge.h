#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace standin {

// The stand-in's check of the user's "mutare" against the round's truth, and the relayed form of an
// accepted move. Codes as on the wire: a plain tile 4..55, a joker 300 (strip and rack), 100 x the tile
// it stands for on the table (0 while it lies alone).
struct MoveJudge {
    using Codes = std::vector<int>;

    // The user's move text (the words after "mutare "): "58 63", formations ("57" and codes, negated for
    // tiles laid from the rack this turn), "62 57" and the rack, "59 57" and the strip, "66" and a value.
    struct Move {
        std::vector<Codes> table; // codes as written (negated ones kept)
        Codes rack;
        Codes strip;
        int drawValue = 0;
    };
    static std::optional<Move> parse(const QString& text);

    // What the round knows before the move.
    struct Before {
        std::vector<Codes> table;
        Codes rack;    // the user's rack before the draw
        Codes strip;   // the first discard at 0
        int drawn = 0; // the wall tile announced (drawn unless the move took from the strip)
        bool firstMeldDone = false;
    };

    // An empty text when the move holds; else why not (for the log).
    static QString judge(const Before& before, const Move& move);

    // The user's doubles choice (the words after "changeDoubles") against the user's rack: each code a
    // plain tile that the rack holds twice, named once. The codes chosen in `chosen`, and an empty text;
    // else why not (for the log).
    static QString judgeDoubles(const Codes& rack, const QString& words, Codes* chosen);

    // The relayed form: "58 63", the table's formations (no negated codes), "59 57" and the strip, "66"
    // and the value, "64 <score> <games>", then "67 <n> <codes>" when a rack is shown (a robot's of two
    // tiles or fewer).
    static QString relayed(const Move& move, int score, int games, const Codes* shownRack = nullptr);

    // A tile's kind for counting: the joker in any writing is one kind (-1), a plain tile its code.
    static int kind(int code);
    // A joker 300 or a plain code for a strip or rack word.
    static bool isLegalLoose(int code);
};

} // namespace standin
