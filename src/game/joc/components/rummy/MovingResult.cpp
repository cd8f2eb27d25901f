#include "game/joc/components/rummy/MovingResult.h"

#include "protocol/rummy/TileCode.h"

namespace game::joc::components::rummy {

namespace {

void appendCode(QString& out, int code) {
    out += QString::number(code);
    out += u' ';
}

} // namespace

QString MovingResult::getResult(const AreasImage& image) {
    QString out;
    appendCode(out, IMAGE);
    appendCode(out, IMAGE_TABLE);
    if (const auto table = image.area(BoardArea::TABLE)) {
        for (const auto& formation : table->structures_arr) {
            appendCode(out, FORMATION);
            for (size_t i = 0; i < formation->tilesValue_arr.size(); ++i) {
                int code = formation->tilesValue_arr[i];
                const Tile* tile = i < formation->tiles_arr.size() ? formation->tiles_arr[i].data() : nullptr;
                if (tile && tile->turnState() == TurnState::FROM_HANDS)
                    code = -code;
                appendCode(out, code);
            }
        }
    }
    appendCode(out, IMAGE_HANDS_AREA);
    appendCode(out, FORMATION);
    if (const auto hands = image.area(BoardArea::HANDS_AREA)) {
        for (const auto& formation : hands->structures_arr)
            for (const int code : formation->tilesValue_arr)
                appendCode(out, code);
    }
    appendCode(out, IMAGE_DISCARD_AREA);
    appendCode(out, FORMATION);
    if (const auto strip = image.area(BoardArea::DISCARD_AREA); strip && !strip->structures_arr.empty()) {
        for (const int code : strip->structures_arr.front()->tilesValue_arr)
            appendCode(out, code);
    }
    out.chop(1);
    return out;
}

MoveImagePtr MovingResult::getOpponentResult(const QStringList& words) {
    auto image = std::make_shared<MoveImage>();
    AreaImagePtr area;
    std::optional<MoveArea> areaIndex;
    StructurePtr formation;

    for (const auto& word : words) {
        const auto number = TileCode::parseNumber(word);
        if (!number)
            return nullptr;
        switch (*number) {
        case IMAGE_DISCARD_AREA:
        case IMAGE_TABLE:
        case FROM_WALL:
            areaIndex = *number == IMAGE_DISCARD_AREA ? MoveArea::DISCARD_AREA
                        : *number == IMAGE_TABLE      ? MoveArea::TABLE_AREA
                                                      : MoveArea::DEAL_FROM_WALL;
            area = std::make_shared<AreaImage>();
            image->setArea(*areaIndex, area);
            formation.reset();
            continue;
        case FORMATION:
            if (!area)
                return nullptr;
            formation = std::make_shared<Structure>();
            area->structures_arr.push_back(formation);
            continue;
        default:
            break;
        }
        if (!area || !TileCode::isLegal(*number))
            return nullptr;
        if (areaIndex == MoveArea::DEAL_FROM_WALL) {
            auto single = std::make_shared<Structure>();
            single->tilesValue_arr.push_back(*number);
            area->structures_arr.push_back(single);
        } else {
            if (!formation)
                return nullptr;
            formation->tilesValue_arr.push_back(*number);
        }
    }

    if (!image->hasArea(MoveArea::TABLE_AREA) || !stripFormation(*image) || !fromWallValue(*image))
        return nullptr;
    return image;
}

std::optional<int> MovingResult::fromWallValue(const MoveImage& image) {
    const auto area = image.area(MoveArea::DEAL_FROM_WALL);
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
    return area ? area->structures_arr : std::vector<StructurePtr>{};
}

} // namespace game::joc::components::rummy
