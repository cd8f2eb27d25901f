/*
 * Writes a turn as one line of numbers and reads a relayed move back into areas of formations. The
 * two directions are not mirror images: write emits 58 and the 62 area, which parse does not
 * accept, and parse demands a 66 value, which write does not produce. parse fills the areas map in
 * one pass over the words, and the accessors look up their area there; parse itself uses two of
 * them for its final check.
 */
#include "protocol/rummy/MoveText.h"

#include "protocol/rummy/TileCode.h"

namespace protocol::rummy {

namespace {

void appendCode(QString& out, int code) {
    out += QString::number(code);
    out += u' ';
}

} // namespace

QString MoveText::write(const std::vector<Codes>& table, const Codes& rack, const Codes& strip) {
    QString out;
    appendCode(out, IMAGE);
    appendCode(out, IMAGE_TABLE);
    for (const auto& formation : table) {
        appendCode(out, FORMATION);
        for (const int code : formation)
            appendCode(out, code);
    }
    appendCode(out, IMAGE_HANDS_AREA);
    appendCode(out, FORMATION);
    for (const int code : rack)
        appendCode(out, code);
    appendCode(out, IMAGE_DISCARD_AREA);
    appendCode(out, FORMATION);
    for (const int code : strip)
        appendCode(out, code);
    // The area words are written even for empty lists, so there is always a last blank to remove.
    out.chop(1);
    return out;
}

std::optional<MoveText> MoveText::parse(const QStringList& words) {
    MoveText move;
    std::vector<Codes>* area = nullptr;
    int areaIndex = 0;
    Codes* formation = nullptr;

    for (const auto& word : words) {
        const auto number = TileCode::parseNumber(word);
        if (!number)
            return std::nullopt;
        switch (*number) {
        case IMAGE_DISCARD_AREA:
        case IMAGE_TABLE:
        case FROM_WALL:
            areaIndex = *number == IMAGE_DISCARD_AREA ? DISCARD_AREA
                        : *number == IMAGE_TABLE      ? TABLE_AREA
                                                      : DEAL_FROM_WALL;
            // Map nodes stay put when other areas are added, so this pointer holds until the next
            // area word replaces it.
            area = &move.areas[areaIndex];
            area->clear();
            // After 59 or 63 a code is refused until a 57 opens a formation; without the reset it
            // would land in the previous area.
            formation = nullptr;
            continue;
        case FORMATION:
            if (!area)
                return std::nullopt;
            formation = &area->emplace_back();
            continue;
        default:
            break;
        }
        if (!area || !TileCode::isLegal(*number))
            return std::nullopt;
        if (areaIndex == DEAL_FROM_WALL) {
            area->push_back(Codes{*number});
            formation = nullptr; // the area's vector may have moved
        } else {
            if (!formation)
                return std::nullopt;
            formation->push_back(*number);
        }
    }

    // "63 57 8 12 16 59 57 20 66 24" gives the table {8, 12, 16}, the strip {20} and the value 24.
    // A 63 with no formation passes, as does a strip formation without codes; 66 must be followed
    // by a code.
    if (!move.areas.count(TABLE_AREA) || !move.stripFormation() || !move.fromWallValue())
        return std::nullopt;
    return move;
}

std::optional<int> MoveText::fromWallValue() const {
    const auto it = areas.find(DEAL_FROM_WALL);
    if (it == areas.end() || it->second.empty() || it->second.front().empty())
        return std::nullopt;
    return it->second.front().front();
}

// The pointer leads into areas, so it must not outlive this object or a change to that area.
const MoveText::Codes* MoveText::stripFormation() const {
    const auto it = areas.find(DISCARD_AREA);
    if (it == areas.end() || it->second.empty())
        return nullptr;
    return &it->second.front();
}

std::vector<MoveText::Codes> MoveText::tableFormations() const {
    const auto it = areas.find(TABLE_AREA);
    return it == areas.end() ? std::vector<Codes>{} : it->second;
}

} // namespace protocol::rummy
