#include "standin/RobotPlayer.h"

#include "protocol/rummy/Rules.h"
#include "protocol/rummy/TileCode.h"

#include <algorithm>
#include <cstdlib>

namespace standin {

namespace {

using protocol::rummy::Rules;
using protocol::rummy::StructureKind;
using protocol::rummy::TileCode;
using protocol::rummy::TileFace;
using Codes = RobotPlayer::Codes;

bool isPlain(int code) {
    return TileCode::isPlainCode(code);
}
int numberOf(int code) {
    return TileCode::fromParts(code, false).number;
}
int colourOf(int code) {
    return TileCode::fromParts(code, false).colour;
}

StructureKind kindOf(const Codes& codes) {
    std::vector<TileFace> faces;
    for (int c : codes)
        faces.push_back(Rules::faceOf(c));
    return Rules::evaluate(faces);
}

// Takes one tile of each code out of the rack; false (and the rack unchanged) when one is missing.
bool takeFrom(Codes& rack, const Codes& codes) {
    Codes left = rack;
    for (int c : codes) {
        const auto it = std::find(left.begin(), left.end(), c);
        if (it == left.end())
            return false;
        left.erase(it);
    }
    rack = left;
    return true;
}

// Runs of three or more of one colour, then sets of three or four, greedily from the rack's plain tiles.
std::vector<Codes> groupsIn(Codes rack) {
    std::vector<Codes> groups;
    for (int colour = 0; colour < 4; ++colour) {
        for (int start = TileCode::MIN_NUMBER; start <= TileCode::MAX_NUMBER;) {
            int end = start;
            while (end <= TileCode::MAX_NUMBER &&
                   std::find(rack.begin(), rack.end(), TileCode::plain(end, colour)) != rack.end())
                ++end;
            if (end - start >= 3) {
                Codes run;
                for (int n = start; n < end; ++n)
                    run.push_back(TileCode::plain(n, colour));
                takeFrom(rack, run);
                groups.push_back(run);
            }
            start = std::max(end, start + 1);
        }
    }
    for (int number = TileCode::MIN_NUMBER; number <= TileCode::MAX_NUMBER; ++number) {
        Codes set;
        for (int colour = 0; colour < 4; ++colour)
            if (std::find(rack.begin(), rack.end(), TileCode::plain(number, colour)) != rack.end())
                set.push_back(TileCode::plain(number, colour));
        if (set.size() >= 3) {
            takeFrom(rack, set);
            groups.push_back(set);
        }
    }
    return groups;
}

// The plain tile's place at either end of a formation (or in a set), or none.
std::optional<Codes> withTile(const Codes& formation, int code) {
    if (!isPlain(code))
        return std::nullopt;
    Codes back = formation;
    back.push_back(code);
    if (RobotPlayer::holds(back))
        return back;
    Codes front = formation;
    front.insert(front.begin(), code);
    if (RobotPlayer::holds(front))
        return front;
    return std::nullopt;
}

// A tile with no equal number or neighbour of its colour in the rack; else the first plain tile; else
// the first.
size_t looseTile(const Codes& rack) {
    for (size_t i = 0; i < rack.size(); ++i) {
        const int c = rack[i];
        if (!isPlain(c))
            continue;
        const bool alone = std::none_of(rack.begin(), rack.end(), [c](int o) {
            return o != c && isPlain(o) &&
                   (numberOf(o) == numberOf(c) ||
                    (colourOf(o) == colourOf(c) && std::abs(numberOf(o) - numberOf(c)) == 1));
        });
        if (alone)
            return i;
    }
    for (size_t i = 0; i < rack.size(); ++i)
        if (isPlain(rack[i]))
            return i;
    return 0;
}

// A joker of the rack with two neighbours of one colour: the run of three, the joker standing for the
// tile above them (below them when they end at 13).
std::optional<Codes> jokerRun(const Codes& rack) {
    if (std::find(rack.begin(), rack.end(), TileCode::UNASSIGNED_JOKER) == rack.end())
        return std::nullopt;
    for (int low : rack) {
        const int high = low + 4;
        if (!isPlain(low) || numberOf(low) >= TileCode::MAX_NUMBER ||
            std::find(rack.begin(), rack.end(), high) == rack.end())
            continue;
        const Codes run = numberOf(high) < TileCode::MAX_NUMBER
                              ? Codes{low, high, TileCode::JOKER_FACTOR * (high + 4)}
                              : Codes{TileCode::JOKER_FACTOR * (low - 4), low, high};
        if (RobotPlayer::holds(run))
            return run;
    }
    return std::nullopt;
}

} // namespace

bool RobotPlayer::holds(const Codes& formation) {
    if (Rules::formRule(formation))
        return false;
    const StructureKind kind = kindOf(formation);
    return kind == StructureKind::RUN || kind == StructureKind::SET;
}

RobotPlayer::Turn RobotPlayer::play(Codes rack, std::vector<Codes> table, std::vector<int> owners,
                                    const Codes& strip, std::optional<int> wallTile, bool melded, int seat,
                                    bool laysJokers) {
    Turn turn;
    owners.resize(table.size(), seat);
    // The last discard, when it fits a formation on the table or one of the rack's groups.
    bool took = false;
    if (melded && strip.size() >= 2 && isPlain(strip.back())) {
        const int last = strip.back();
        bool fits =
            std::any_of(table.begin(), table.end(), [last](const Codes& f) { return withTile(f, last); });
        if (!fits) {
            Codes with = rack;
            with.push_back(last);
            for (const Codes& g : groupsIn(with))
                fits = fits || std::find(g.begin(), g.end(), last) != g.end();
        }
        if (fits) {
            rack.push_back(last);
            turn.drawValue = last;
            took = true;
        }
    }
    if (!took && wallTile)
        rack.push_back(*wallTile);

    // A joker leaves the rack as 300, whatever it stands for on the table.
    const auto lay = [&](const Codes& group) {
        Codes fromRack = group;
        for (int& c : fromRack)
            c = Rules::faceOf(c).joly ? TileCode::UNASSIGNED_JOKER : c;
        takeFrom(rack, fromRack);
        turn.laid.insert(turn.laid.end(), group.begin(), group.end());
        table.push_back(group);
        owners.push_back(seat);
    };
    if (!melded) {
        std::vector<Codes> groups = groupsIn(rack);
        // Never the whole rack: a tile stays for the discard.
        size_t count = 0;
        for (const Codes& g : groups)
            count += g.size();
        while (!groups.empty() && count >= rack.size()) {
            count -= groups.back().size();
            groups.pop_back();
        }
        int points = 0;
        bool run = false;
        for (const Codes& g : groups) {
            const StructureKind kind = kindOf(g);
            points += Rules::meldPoints(g, kind);
            run = run || kind == StructureKind::RUN;
        }
        if (run && points >= Rules::FIRST_MELD_MINIMUM) {
            for (const Codes& g : groups)
                lay(g);
            turn.melded = true;
        }
    } else {
        turn.melded = true;
        for (const Codes& g : groupsIn(rack))
            if (rack.size() > g.size())
                lay(g);
        // A joker of the rack laid with two neighbours, while a tile stays for the discard.
        if (const auto run = laysJokers ? jokerRun(rack) : std::nullopt; run && rack.size() > run->size())
            lay(*run);
        // A table joker freed by the tile it stands for goes to the end of another run.
        for (size_t f = 0; f < table.size() && rack.size() > 1; ++f) {
            for (size_t j = 0; j < table[f].size(); ++j) {
                const auto face = TileCode::decode(table[f][j]);
                if (!face || !face->joly || face->number == 0)
                    continue;
                const int stood = TileCode::plain(face->number, face->colour);
                if (std::find(rack.begin(), rack.end(), stood) == rack.end())
                    continue;
                for (size_t g = 0; g < table.size(); ++g) {
                    if (g == f || Rules::jokerCount(table[g]) > 0 || kindOf(table[g]) != StructureKind::RUN)
                        continue;
                    const int lastCode = table[g].back();
                    if (numberOf(lastCode) >= TileCode::MAX_NUMBER)
                        continue;
                    Codes target = table[g];
                    target.push_back(TileCode::JOKER_FACTOR * (lastCode + 4));
                    Codes source = table[f];
                    source[j] = stood;
                    if (!holds(target) || !holds(source))
                        continue;
                    takeFrom(rack, {stood});
                    turn.laid.push_back(stood);
                    table[f] = source;
                    table[g] = target;
                    break;
                }
                break;
            }
        }
        // Runs extended and sets filled up, while a tile stays for the discard.
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < rack.size() && rack.size() > 1 && !changed; ++i) {
                for (Codes& f : table) {
                    if (const auto grown = withTile(f, rack[i])) {
                        turn.laid.push_back(rack[i]);
                        f = *grown;
                        rack.erase(rack.begin() + long(i));
                        changed = true;
                        break;
                    }
                }
            }
        }
    }
    const size_t pick = looseTile(rack);
    turn.discard = rack.at(pick);
    rack.erase(rack.begin() + long(pick));
    turn.rack = rack;
    turn.table = table;
    turn.owners = owners;
    return turn;
}

} // namespace standin
