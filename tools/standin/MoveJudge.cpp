/*
 * Reads a move from its words, checks it against the round as it stood before, and writes the form
 * that is passed on. parse settles only the syntax, and judge then compares strip, tile counts and
 * formations. A negative code marks a tile laid this turn: parse keeps the sign, judge tells new
 * formations from old ones by it, and relayed drops it from the table. The doubles choice is
 * checked apart from this path. No state is kept between calls.
 */
#include "standin/MoveJudge.h"

#include "protocol/rummy/Rules.h"
#include "protocol/rummy/TileCode.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace standin {

namespace {

using protocol::rummy::Rules;
using protocol::rummy::StructureKind;
using protocol::rummy::TileCode;
using protocol::rummy::TileFace;

// The grouping is dropped, so tiles moved from one formation to another do not change the count.
std::vector<int> kinds(const std::vector<MoveJudge::Codes>& formations) {
    std::vector<int> out;
    for (const auto& f : formations)
        for (int c : f)
            out.push_back(MoveJudge::kind(c));
    return out;
}

void addKinds(std::vector<int>& into, const MoveJudge::Codes& codes) {
    for (int c : codes)
        into.push_back(MoveJudge::kind(c));
}

// A code that does not decode becomes a default face instead of being skipped, so the faces stay
// in step with the codes.
std::vector<TileFace> facesOf(const MoveJudge::Codes& codes) {
    std::vector<TileFace> faces;
    for (int c : codes)
        faces.push_back(TileCode::decode(std::abs(c)).value_or(TileFace{}));
    return faces;
}

std::vector<int> unsignedCodes(const MoveJudge::Codes& codes) {
    std::vector<int> out;
    for (int c : codes)
        out.push_back(std::abs(c));
    return out;
}

} // namespace

// The sign is ignored, since 12 and -12 are the same tile. An undecodable code gives -2, which
// matches neither a joker nor a plain tile.
int MoveJudge::kind(int code) {
    code = std::abs(code);
    const auto face = TileCode::decode(code);
    if (!face)
        return -2;
    return face->joly ? -1 : code;
}

// An empty choice is accepted and leaves chosen empty. After an error chosen may hold the pairs
// read before the bad word, so it counts only when the returned text is empty.
QString MoveJudge::judgeDoubles(const Codes& rack, const QString& words, Codes* chosen) {
    chosen->clear();
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
        const auto code = TileCode::parseNumber(word);
        if (!code || !TileCode::isPlainCode(*code))
            return QStringLiteral("a doubles choice with a word that is no plain tile: ") + word.left(12);
        if (std::count(rack.begin(), rack.end(), *code) < 2)
            return QStringLiteral("a doubles choice of %1, which is not a pair of the rack").arg(*code);
        // The rack is not reduced as pairs are named, so a repeated pair would pass the count
        // above again.
        if (std::find(chosen->begin(), chosen->end(), *code) != chosen->end())
            return QStringLiteral("a doubles choice that names the pair %1 twice").arg(*code);
        chosen->push_back(*code);
    }
    return {};
}

bool MoveJudge::isLegalLoose(int code) {
    return code == TileCode::UNASSIGNED_JOKER || TileCode::isPlainCode(code);
}

// Each marker switches the area that the following codes go to. "58 63 57 -12 -13 -14 62 57 20 59
// 57 30 66 0" gives one formation of -12, -13, -14, the rack 20, the strip 30 and the value 0.
std::optional<MoveJudge::Move> MoveJudge::parse(const QString& text) {
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    Move move;
    enum class Area { None, Table, Rack, Strip, Value } area = Area::None;
    bool seenImage = false;
    bool seenValue = false;
    for (const QString& word : words) {
        const auto number = TileCode::parseNumber(word);
        if (!number)
            return std::nullopt;
        const int n = *number;
        if (!seenImage) {
            if (n != 58)
                return std::nullopt;
            seenImage = true;
            continue;
        }
        // This comes before the marker tests so that the number after 66 is taken as the value
        // whatever it is, 0 included. The area is then closed, and a tile code must not follow
        // until another opens.
        if (area == Area::Value) {
            move.drawValue = n;
            seenValue = true;
            area = Area::None;
            continue;
        }
        if (n == 63) {
            area = Area::Table;
        } else if (n == 62) {
            area = Area::Rack;
        } else if (n == 59) {
            area = Area::Strip;
        } else if (n == 66) {
            area = Area::Value;
        } else if (n == 57) {
            // On the table 57 starts a new formation; in the rack and the strip it is just passed
            // over.
            if (area == Area::Table)
                move.table.emplace_back();
            else if (area == Area::None)
                return std::nullopt;
        } else {
            if (!TileCode::isLegal(std::abs(n)))
                return std::nullopt;
            // A table tile before the first 57 has no formation to join and falls through to the
            // refusal.
            if (area == Area::Table && !move.table.empty())
                move.table.back().push_back(n);
            else if (area == Area::Rack)
                move.rack.push_back(n);
            else if (area == Area::Strip)
                move.strip.push_back(n);
            else
                return std::nullopt;
        }
    }
    // A text that ends right after 66 is refused here too. A missing rack or strip is left empty
    // for judge to compare.
    if (!seenValue)
        return std::nullopt;
    return move;
}

QString MoveJudge::judge(const Before& before, const Move& move) {
    // The strip lost only its last tile (taken this turn) and gained one discard at its end.
    const bool took = move.drawValue != 0;
    Codes expectedStrip = before.strip;
    if (took) {
        // The only tile of a strip cannot be taken. From 10 20 30 with the value 30, the move's
        // strip must be 10 20 and one discard.
        if (expectedStrip.size() < 2)
            return QStringLiteral("a take from a strip with no takeable tile");
        const int last = expectedStrip.back();
        const int written =
            TileCode::decode(last).value_or(TileFace{}).joly ? TileCode::UNASSIGNED_JOKER : last;
        if (written != move.drawValue)
            return QStringLiteral("the 66 value names no takeable strip tile");
        expectedStrip.pop_back();
    }
    if (move.strip.size() != expectedStrip.size() + 1)
        return QStringLiteral("the strip did not gain exactly one discard");
    // The size check above keeps the index in range. Kinds are compared, so a joker may be written
    // in another way.
    for (size_t i = 0; i < expectedStrip.size(); ++i)
        if (kind(move.strip[i]) != kind(expectedStrip[i]))
            return QStringLiteral("the strip changed behind its end");
    // The tiles add up: the old ones plus the one drawn or taken.
    std::vector<int> had = kinds(before.table);
    addKinds(had, before.rack);
    addKinds(had, before.strip);
    // A taken tile is already counted in the old strip. With an empty table, a rack of 14 and a
    // strip of 3, a draw makes 18 tiles and a take 17.
    if (!took)
        had.push_back(kind(before.drawn));
    std::vector<int> now = kinds(move.table);
    addKinds(now, move.rack);
    addKinds(now, move.strip);
    std::sort(had.begin(), had.end());
    std::sort(now.begin(), now.end());
    if (had != now)
        return QStringLiteral("the tiles do not add up");
    // Every formation is a run or a set of three or more.
    int newPoints = 0;
    bool newRun = false;
    bool laidNew = false;
    for (const Codes& f : move.table) {
        const Codes codes = unsignedCodes(f);
        if (Rules::formRule(codes))
            return QStringLiteral("a formation breaks the form rules");
        const StructureKind kind = Rules::evaluate(facesOf(f));
        if (kind != StructureKind::RUN && kind != StructureKind::SET)
            return QStringLiteral("a formation is neither a run nor a set");
        // A 0 cannot carry a minus, so it fits a new formation but does not prove one. -12 0 -14
        // is new, while 12 13 -14 is an old one with a tile added.
        const bool allNew = std::all_of(f.begin(), f.end(), [](int c) { return c < 0 || c == 0; });
        const bool anyNew = std::any_of(f.begin(), f.end(), [](int c) { return c < 0; });
        if (anyNew)
            laidNew = true;
        if (allNew && anyNew) {
            newPoints += Rules::meldPoints(codes, kind);
            newRun = newRun || kind == StructureKind::RUN;
        } else if (anyNew && !before.firstMeldDone) {
            return QStringLiteral("a tile laid on an old formation before the first meld");
        }
    }
    // This waits until the loop ends because the points add up over all new formations and one run
    // among them is enough. A move that lays nothing skips it.
    if (!before.firstMeldDone && laidNew) {
        if (!newRun)
            return QStringLiteral("a first meld without a run");
        if (newPoints < Rules::FIRST_MELD_MINIMUM)
            return QStringLiteral("a first meld under 45 points");
    }
    return {};
}

// The move's own rack is never written. A null shownRack leaves out the 67 part, while an empty
// rack is written as "67 0".
QString MoveJudge::relayed(const Move& move, int score, int games, const Codes* shownRack) {
    QStringList words{QStringLiteral("58"), QStringLiteral("63")};
    for (const Codes& f : move.table) {
        words << QStringLiteral("57");
        for (int c : f)
            words << QString::number(std::abs(c));
    }
    words << QStringLiteral("59") << QStringLiteral("57");
    for (int c : move.strip)
        words << QString::number(c);
    words << QStringLiteral("66") << QString::number(move.drawValue) << QStringLiteral("64")
          << QString::number(score) << QString::number(games);
    if (shownRack) {
        words << QStringLiteral("67") << QString::number(shownRack->size());
        for (int c : *shownRack)
            words << QString::number(c);
    }
    return words.join(u' ');
}

} // namespace standin
