#pragma once

#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/Rules.h"

#include <memory>
#include <optional>
#include <vector>

namespace game::joc::components::rummy {

// Kinds of a board-image formation (the wire's own).
using protocol::rummy::StructureKind;

// Where the replay found a tile: the grid index, row and column; a tile new to the table is (0, -1, -10).
struct TilePlace {
    int area = 0;
    int row = -1;
    int column = -10;

    bool operator==(const TilePlace&) const = default;
};

// One formation of an image: its tiles from left to right (references to the live tiles) and the code
// of each as written when the image was taken. Made fresh for each image and shared (StructurePtr),
// never copied; a tile's later moves or face changes never change the recorded codes, cell or order.
class Structure {
public:
    static constexpr StructureKind NONE = StructureKind::NONE;
    static constexpr StructureKind RUN = StructureKind::RUN;
    static constexpr StructureKind SET = StructureKind::SET;

    Structure() = default;
    Structure(const Structure&) = delete;
    Structure& operator=(const Structure&) = delete;

    // The cell of the first tile in the grid the image was taken from (table or rack); null in a strip
    // image, a move image and a resume form.
    GridCellPtr firstCell;
    std::vector<TileRef> tiles_arr;
    std::vector<int> tilesValue_arr;
    // The replay's grid index (0 for the table's and the rack's images); unset for the strip.
    std::optional<int> designIndexAffiliation;
    std::vector<TilePlace> tilesAreaAndRowAndColumn;
    StructureKind type = StructureKind::UNCLASSIFIED;

    // Same number of codes and the same codes as a multiset; tiles, cells and type are not compared.
    bool equal(const Structure& other) const;

    // RUN, SET or NONE for this formation's tiles in their order (face numbers, jokers included).
    StructureKind evaluate() const;
    // The same for face values (protocol::rummy::Rules::evaluate).
    static StructureKind evaluate(const std::vector<TileFace>& faces) {
        return protocol::rummy::Rules::evaluate(faces);
    }
    // The faces of the tiles (a null tile reference reads as a plain tile of number 0).
    std::vector<TileFace> faces() const;
};

using StructurePtr = std::shared_ptr<Structure>;

} // namespace game::joc::components::rummy
