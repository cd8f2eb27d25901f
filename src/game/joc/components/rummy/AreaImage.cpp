/*
 * Splits a grid of cells into formations by scanning each row for unbroken stretches of tiles.
 */
#include "game/joc/components/rummy/AreaImage.h"

namespace game::joc::components::rummy {

std::shared_ptr<AreaImage> AreaImage::fromCells(const CellMatrix& cells) {
    auto image = std::make_shared<AreaImage>();
    for (const auto& row : cells) {
        // Reset for each row, so a formation never continues onto the next one.
        StructurePtr current;
        bool previousOccupied = false;
        for (const auto& cell : row) {
            Tile* tile = cell ? cell->_tile.data() : nullptr;
            if (!tile) {
                previousOccupied = false;
                continue;
            }
            // Tiles in columns 2, 3 and 5 give two formations, with first cells at 2 and 5.
            if (!previousOccupied || !current) {
                current = std::make_shared<Structure>();
                current->firstCell = cell;
                current->designIndexAffiliation = 0;
                image->structures_arr.push_back(current);
            }
            current->tiles_arr.push_back(TileRef(tile));
            current->tilesValue_arr.push_back(tile->tableCode());
            previousOccupied = true;
        }
    }
    return image;
}

} // namespace game::joc::components::rummy
