// The board's replay of another player's relayed move ("mutare", the words after the mover's name and
// 58) on a table that already holds formations: after the replay every tile lies in at most one cell,
// every tile on the table is one it held or one the move brought, no tile that lay there is lost, and
// every tile move names the cell its tile now lies in. A move that does not read changes nothing.
#include "FuzzSupport.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/rummy/MovingResult.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/TileCode.h"

#include <map>
#include <memory>
#include <set>

using namespace game::joc::components::rummy;
using protocol::rummy::TileCode;
using protocol::rummy::TileFace;

namespace {

struct Board {
    GridManager board;
    std::vector<std::unique_ptr<Tile>> owned;

    Tile* make(const TileFace& face) {
        owned.push_back(std::make_unique<Tile>(face));
        owned.back()->setTurnState(TurnState::FROM_TABLE);
        return owned.back().get();
    }
    void lay(int row, int column, const TileFace& face) {
        Tile* tile = make(face);
        const QPointF point = board.table().getPointByRowAndColumn(row, column);
        tile->setPos(point);
        board.table().moveTileToPoint(tile, point);
    }
    // Every tile of the table grid with the cell it lies in; false when one lies in two cells.
    bool cells(std::map<const Tile*, std::pair<int, int>>* out) const {
        auto& table = const_cast<GridManager&>(board).table();
        for (int r = 0; r < GridArea::ROWS; ++r)
            for (int c = 0; c < GridArea::COLUMNS; ++c)
                if (const Tile* tile = table.tileAt(r, c))
                    if (!out->emplace(tile, std::make_pair(r, c)).second)
                        return false;
        return true;
    }
};

TileFace plain(int number, int colour) {
    return {number, colour, false};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    Board b;
    // A run of red 5 6 7, a set of nines, and a run with a joker standing for the black 12.
    for (int i = 0; i < 3; ++i)
        b.lay(2, 4 + i, plain(5 + i, 1));
    for (int i = 0; i < 3; ++i)
        b.lay(4, i, plain(9, i));
    b.lay(0, 10, plain(11, 0));
    b.lay(0, 11, TileFace{12, 0, true});
    b.lay(0, 12, plain(13, 0));

    std::map<const Tile*, std::pair<int, int>> before;
    FUZZ_CHECK(b.cells(&before));

    const QStringList words = fuzz::text(data, size).split(u' ');
    const MoveImagePtr image = MovingResult::getOpponentResult(words);
    if (!image) {
        std::map<const Tile*, std::pair<int, int>> after;
        FUZZ_CHECK(b.cells(&after) && after == before);
        return 0;
    }

    // The tiles the move brings: every code of the new formations beyond those the table holds.
    const auto table = b.board.getAreasImage()->area(BoardArea::TABLE);
    const std::vector<StructurePtr> oldFormations =
        table ? table->structures_arr : std::vector<StructurePtr>{};
    std::multiset<int> onTable;
    for (const auto& [tile, cell] : before)
        onTable.insert(tile->tableCode());
    const std::vector<StructurePtr> newFormations = MovingResult::tableFormations(*image);
    std::vector<TileRef> brought;
    std::set<const Tile*> known;
    for (const auto& [tile, cell] : before)
        known.insert(tile);
    for (const auto& formation : newFormations)
        for (const int code : formation->tilesValue_arr) {
            if (const auto it = onTable.find(code); it != onTable.end()) {
                onTable.erase(it);
                continue;
            }
            const auto face = TileCode::decode(code);
            FUZZ_CHECK(face.has_value()); // the move text lets only legal codes through
            Tile* tile = b.make(*face);
            brought.push_back(tile);
            known.insert(tile);
        }

    const TileMoveList moves = b.board.opponentMove(0, oldFormations, newFormations, brought);

    std::map<const Tile*, std::pair<int, int>> after;
    FUZZ_CHECK(b.cells(&after)); // no tile in two cells
    for (const auto& [tile, cell] : after)
        FUZZ_CHECK(known.count(tile) == 1);
    for (const auto& [tile, cell] : before)
        FUZZ_CHECK(after.count(tile) == 1);
    for (const auto& move : moves) {
        FUZZ_CHECK(move.tile);
        const auto it = after.find(move.tile.data());
        FUZZ_CHECK(it != after.end());
        FUZZ_CHECK(move.point() ==
                   b.board.table().getPointByRowAndColumn(it->second.first, it->second.second));
    }
    return 0;
}
