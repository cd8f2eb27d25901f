/*
 * Splits a relayed move into its parts and compares the board before and after it, so that the
 * caller can replay the move. readBlocks comes first and separates the move text from the score
 * and hand blocks. The strip functions and diffFormations then work on code lists and answer with
 * indices into the lists they were given. Those indices mean something only while the caller keeps
 * its tiles in the same order. Nothing is stored between calls.
 */
#include "protocol/rummy/RelayedMove.h"

#include "protocol/rummy/MoveText.h"
#include "protocol/rummy/TileCode.h"

#include <algorithm>

namespace protocol::rummy {

namespace {

// Past the end and not a number both come back empty, and an empty result equals no keyword, so
// the callers can look ahead without checking the length.
std::optional<int> numberAt(const QStringList& words, qsizetype i) {
    if (i < 0 || i >= words.size())
        return std::nullopt;
    return TileCode::parseNumber(words.at(i));
}

bool isJokerCode(int code) {
    const auto face = TileCode::decode(code);
    return face && face->joly;
}

} // namespace

// For "... 66 24 64 150 3 67 2 8 12" the move ends with 24, score is 150, games is 3 and handCodes
// is {8, 12}.
RelayedMove::Blocks RelayedMove::readBlocks(const QStringList& words) {
    Blocks blocks;
    // Where the blocks start: behind the 66 value, or at the first block word of a move without one.
    qsizetype start = words.size();
    for (qsizetype i = 0; i < words.size(); ++i) {
        const auto n = numberAt(words, i);
        if (n == MoveText::FROM_WALL) {
            // The word after 66 belongs to the move even when it reads 64 or 67; the minimum
            // covers a text that ends at 66.
            start = std::min(i + 2, words.size());
            break;
        }
        if (n == MoveText::SCORE || n == MoveText::OPPONENT_HANDS) {
            start = i;
            break;
        }
    }
    blocks.move = words.mid(0, start);
    qsizetype i = start;
    while (i < words.size()) {
        const auto keyword = numberAt(words, i);
        // A second block of the same kind ends the reading, as does a block with an unreadable
        // number. In both cases i still stands on the keyword, so stray receives that block whole.
        if (keyword == MoveText::SCORE && !blocks.score) {
            const auto score = numberAt(words, i + 1);
            const auto games = numberAt(words, i + 2);
            if (!score || !games)
                break;
            blocks.score = score;
            blocks.games = games;
            i += 3;
        } else if (keyword == MoveText::OPPONENT_HANDS && !blocks.handCodes) {
            const auto count = numberAt(words, i + 1);
            if (!count || *count < 0)
                break;
            // The count was read at i + 1, so i + 2 is at most words.size() and n cannot become
            // negative.
            const qsizetype n = std::min<qsizetype>(*count, words.size() - (i + 2));
            std::vector<int> codes;
            bool read = true;
            for (qsizetype k = 0; k < n && read; ++k) {
                const auto code = numberAt(words, i + 2 + k);
                read = code.has_value();
                if (read)
                    codes.push_back(*code);
            }
            if (!read)
                break;
            blocks.handCodes = std::move(codes);
            i += 2 + n;
        } else {
            break;
        }
    }
    blocks.stray = words.mid(i);
    return blocks;
}

std::optional<size_t> RelayedMove::drawSource(const std::vector<int>& strip, int value) {
    // The test runs before the decrement, so the body sees the last index down to 1. In {8, 12, 8}
    // the value 8 gives index 2, in {8, 12} it gives none, and an empty strip never enters the
    // loop.
    for (size_t i = strip.size(); i-- > 1;) {
        if (strip[i] == value)
            return i;
    }
    return std::nullopt;
}

// Old {8, 12, 16, 20} and new {8, 12, 24}: 8 and 12 strike out their tiles, 24 is the discard and
// is skipped, and the result is {2, 3}.
std::vector<size_t> RelayedMove::takenFromStrip(const std::vector<int>& oldStrip,
                                                const std::vector<int>& newStrip) {
    // The lengths alone decide this case; the codes are not compared.
    if (newStrip.size() == oldStrip.size() + 1)
        return {};
    std::vector<bool> struck(oldStrip.size(), false);
    // Written as k + 1 because size() - 1 would wrap round for an empty new strip; with such a
    // strip all old tiles count as taken.
    for (size_t k = 0; k + 1 < newStrip.size(); ++k) {
        const int code = newStrip[k];
        const bool joker = isJokerValue(code);
        for (size_t i = 0; i < oldStrip.size(); ++i) {
            if (struck[i])
                continue;
            // A joker's code depends on the tile it stands for, so a joker code also accepts an
            // old joker of another code. Whichever fitting tile comes first is struck.
            if (oldStrip[i] == code || (joker && isJokerCode(oldStrip[i]))) {
                struck[i] = true;
                break;
            }
        }
    }
    std::vector<size_t> taken;
    for (size_t i = 0; i < oldStrip.size(); ++i)
        if (!struck[i])
            taken.push_back(i);
    return taken;
}

// Works in three passes: whole formations are matched first, then the plain codes of the changed
// ones look for old tiles, and the jokers are shared out last, when their number is known.
RelayedMove::FormationDiff RelayedMove::diffFormations(const std::vector<OldFormation>& oldFormations,
                                                       const std::vector<std::vector<int>>& newFormations) {
    FormationDiff diff;
    if (oldFormations.empty()) {
        for (size_t f = 0; f < newFormations.size(); ++f) {
            diff.changedNew.push_back(f);
            diff.newTileCodes.insert(diff.newTileCodes.end(), newFormations[f].begin(),
                                     newFormations[f].end());
        }
        return diff;
    }
    // The new formations equal to an old one (the same codes in any order) leave it where it is.
    std::vector<bool> matched(oldFormations.size(), false);
    for (size_t f = 0; f < newFormations.size(); ++f) {
        std::vector<int> codes = newFormations[f];
        std::sort(codes.begin(), codes.end());
        bool found = false;
        for (size_t o = 0; o < oldFormations.size() && !found; ++o) {
            // An old formation is used up by one match, so two equal new formations need two equal
            // old ones.
            if (matched[o] || oldFormations[o].size() != codes.size())
                continue;
            std::vector<int> old;
            for (const OldEntry& e : oldFormations[o])
                old.push_back(e.code);
            std::sort(old.begin(), old.end());
            if (old == codes) {
                matched[o] = true;
                found = true;
            }
        }
        if (!found)
            diff.changedNew.push_back(f);
    }
    for (size_t o = 0; o < oldFormations.size(); ++o)
        if (!matched[o])
            diff.unmatchedOld.push_back(o);

    // Working copies of the unmatched old formations: an entry is struck once a code took its tile.
    std::vector<std::vector<bool>> used(oldFormations.size());
    // Rows of matched formations stay empty, so used may be indexed only through unmatchedOld.
    for (size_t o : diff.unmatchedOld)
        used[o].assign(oldFormations[o].size(), false);
    std::vector<int> jokerValues;
    for (size_t f : diff.changedNew) {
        for (int code : newFormations[f]) {
            if (isJokerValue(code)) {
                jokerValues.push_back(code);
                continue;
            }
            bool found = false;
            for (size_t o : diff.unmatchedOld) {
                for (size_t e = 0; e < oldFormations[o].size() && !found; ++e) {
                    const OldEntry& entry = oldFormations[o][e];
                    // Jokers are passed over, so a plain code never claims a joker's tile and the
                    // jokers stay available for the values below.
                    if (!used[o][e] && !entry.joly && entry.code == code) {
                        used[o][e] = true;
                        found = true;
                    }
                }
                if (found)
                    break;
            }
            if (!found)
                diff.newTileCodes.push_back(code);
        }
    }

    // The old jokers left over, then one new joker for each value they cannot cover.
    struct Joker {
        JokerSource source;
        bool struck = false;
    };
    std::vector<Joker> jokers;
    for (size_t o : diff.unmatchedOld)
        for (size_t e = 0; e < oldFormations[o].size(); ++e)
            if (oldFormations[o][e].joly && !used[o][e])
                jokers.push_back({{oldFormations[o][e].code, int(o), int(e), false}, false});
    while (jokers.size() < jokerValues.size()) {
        // The size is taken before the 300 is appended, which makes entry the index of that 300.
        // With the two statements swapped it would point one past it.
        jokers.push_back({{TileCode::UNASSIGNED_JOKER, -1, int(diff.newTileCodes.size()), false}, false});
        diff.newTileCodes.push_back(TileCode::UNASSIGNED_JOKER);
    }
    // Say one old joker has value 2000 and the new values are 2400, then 2000. A second joker of
    // 300 was added; 2400 matches none and takes it from the end as retold, and 2000 then finds
    // the old joker unchanged.
    for (int value : jokerValues) {
        auto it = std::find_if(jokers.begin(), jokers.end(),
                               [value](const Joker& j) { return !j.struck && j.source.value == value; });
        if (it == jokers.end()) {
            // None stands for this value: the last joker left takes it.
            for (auto last = jokers.rbegin(); last != jokers.rend(); ++last) {
                if (!last->struck) {
                    // base() points one past the element the reverse iterator stands on, hence the
                    // step back.
                    it = std::prev(last.base());
                    break;
                }
            }
            if (it == jokers.end())
                continue;
            it->source.value = value;
            it->source.retold = true;
        }
        it->struck = true;
        diff.jokers.push_back(it->source);
    }
    return diff;
}

} // namespace protocol::rummy
