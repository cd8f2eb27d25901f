/*
 * Converts between board images and move text, leaving the text format itself to MoveText.
 * Outgoing, getResult() reads tile values and turn states from the three areas; incoming,
 * getOpponentResult() builds an image that the remaining helpers pick apart by area.
 */
#include "game/joc/components/rummy/MovingResult.h"

namespace game::joc::components::rummy {

// getOpponentResult() casts parsed area indexes straight to MoveArea, so differing numbers must
// stop the build.
static_assert(int(MoveArea::DISCARD_AREA) == MovingResult::MoveText::DISCARD_AREA);
static_assert(int(MoveArea::TABLE_AREA) == MovingResult::MoveText::TABLE_AREA);
static_assert(int(MoveArea::DEAL_FROM_WALL) == MovingResult::MoveText::DEAL_FROM_WALL);

QString MovingResult::getResult(const AreasImage& image) {
    std::vector<MoveText::Codes> table;
    if (const auto area = image.area(BoardArea::TABLE)) {
        for (const auto& formation : area->structures_arr) {
            MoveText::Codes& codes = table.emplace_back();
            for (size_t i = 0; i < formation->tilesValue_arr.size(); ++i) {
                int code = formation->tilesValue_arr[i];
                // The tile list may be shorter than the value list; a value without a tile keeps
                // its sign.
                const Tile* tile = i < formation->tiles_arr.size() ? formation->tiles_arr[i].data() : nullptr;
                if (tile && tile->turnState() == TurnState::FROM_HANDS)
                    code = -code;
                codes.push_back(code);
            }
        }
    }
    // Rack groups are joined into one unsigned run, so {3, 4} and {9} become 3, 4, 9.
    MoveText::Codes rack;
    if (const auto hands = image.area(BoardArea::HANDS_AREA)) {
        for (const auto& formation : hands->structures_arr)
            rack.insert(rack.end(), formation->tilesValue_arr.begin(), formation->tilesValue_arr.end());
    }
    MoveText::Codes strip;
    // Only the first formation of the strip is written; an absent or empty strip gives an empty
    // list.
    if (const auto area = image.area(BoardArea::DISCARD_AREA); area && !area->structures_arr.empty())
        strip = area->structures_arr.front()->tilesValue_arr;
    return MoveText::write(table, rack, strip);
}

MoveImagePtr MovingResult::getOpponentResult(const QStringList& words) {
    const auto move = MoveText::parse(words);
    if (!move)
        return nullptr;
    auto image = std::make_shared<MoveImage>();
    for (const auto& [index, formations] : move->areas) {
        auto area = std::make_shared<AreaImage>();
        for (const auto& codes : formations) {
            auto formation = std::make_shared<Structure>();
            // Only values are filled in, no tiles: GridManager::opponentMove takes formations with
            // listed tiles for an automatic meld.
            formation->tilesValue_arr = codes;
            area->structures_arr.push_back(formation);
        }
        image->setArea(MoveArea(index), area);
    }
    return image;
}

std::optional<int> MovingResult::fromWallValue(const MoveImage& image) {
    const auto area = image.area(MoveArea::DEAL_FROM_WALL);
    // Each level is checked because front() on an empty vector is undefined.
    if (!area || area->structures_arr.empty() || area->structures_arr.front()->tilesValue_arr.empty())
        return std::nullopt;
    return area->structures_arr.front()->tilesValue_arr.front();
}

StructurePtr MovingResult::stripFormation(const MoveImage& image) {
    const auto area = image.area(MoveArea::DISCARD_AREA);
    if (!area || area->structures_arr.empty())
        return nullptr;
    return area->structures_arr.front();
}

std::vector<StructurePtr> MovingResult::tableFormations(const MoveImage& image) {
    const auto area = image.area(MoveArea::TABLE_AREA);
    // A missing table area gives an empty list, so callers can loop without a null check.
    return area ? area->structures_arr : std::vector<StructurePtr>{};
}

} // namespace game::joc::components::rummy
