#pragma once

#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/ResumeDocument.h"

#include <array>
#include <vector>

namespace game::joc::components::rummy {

using protocol::rummy::ResumeAreas;
using protocol::rummy::ResumePlayer;

// The resume document (protocol::rummy::ResumeDocument) and the board's tiles made from it.
class Resume : public protocol::rummy::ResumeDocument {
public:
    explicit Resume(const QString& text)
        : ResumeDocument(text) {}

    // Filled by the table controller: one Structure per form (new tiles, FROM_TABLE, with their codes),
    // the rack tiles made from inHands and the strip tiles made from discard (the first discard first).
    std::array<std::vector<StructurePtr>, AREA_COUNT> tableAreas;
    std::vector<TileRef> areaInHands;
    std::vector<TileRef> areaDiscard;

    // The table formations of area0 .. area3 (empty for an index out of range).
    std::vector<StructurePtr>& area(int index);

private:
    std::vector<StructurePtr> _noArea;
};

} // namespace game::joc::components::rummy
