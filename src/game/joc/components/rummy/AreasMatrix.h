#pragma once

#include "game/joc/components/rummy/GridCell.h"
#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/Tile.h"

#include <vector>

namespace game::joc::components::rummy {

// One cell of the replay's answer: a table cell (area 0) and the tile that now lies there.
struct MatrixCellChange {
    int area = 0;
    int row = 0;
    int column = 0;
    TileRef tile;
};

using MatrixCellChangeList = std::vector<MatrixCellChange>;

// Lays whole formations onto the table matrix without the drop rules: an opponent's replayed move, the
// automatic meld of ticked rack groups and the table of a resume. Made for one replay and dropped after.
//
// The replay never changes the old formations it is given (they belong to the caller's board image): it
// works on its own copies of their entries. It fills the new formations' tiles, old places and patched
// joker codes, and sets the patched jokers' face values.
class AreasMatrix {
public:
    static constexpr int ROW_NUMBER = 6;
    static constexpr int COL_NUMBER = 18;

    AreasMatrix(int designIndex = 0, std::vector<StructurePtr> restFromOld = {},
                std::vector<StructurePtr> restFromNew = {}, std::vector<TileRef> newTiles = {});

    // The current matrix of an area; only the table (area 0) is kept. Missing rows or cells read as empty,
    // anything beyond 6 x 18 is ignored.
    void setAreaMatrix(int area, const TileMatrix& matrix);

    // When set, a replay in which some formation finds no place (by the regular rules and their
    // fallbacks) places nothing at all and changes no tile: the automatic meld asks for this, so that no
    // rack tile is taken for a group the table cannot hold.
    void setAllOrNothing(bool on) { _allOrNothing = on; }

    // Replays the new formations onto the table and answers every cell that now holds a tile it did not
    // hold before, row by row from the top-left. When the tiles outnumber the free cells, nothing is placed
    // and no tile is touched.
    MatrixCellChangeList getResult();

    // The matrices by area index; only index 0, the table, exists.
    std::vector<TileMatrix> getNewMatrix() const { return {_matrix}; }

    // Lays the forms of a resume (area0 .. area3, each in document order) on an empty table, each at the
    // first free place, and answers every occupied cell, row by row from the top-left.
    MatrixCellChangeList resumat(const std::vector<std::vector<StructurePtr>>& areaForms);

    // False when the last getResult or resumat had to leave a formation out (all-or-nothing) or could only
    // give it scattered free cells.
    bool everyFormationPlaced() const { return _everyFormationPlaced; }

    // The jokers' assumed values from the formation's plain tiles (faces in formation order; at least two
    // plain tiles, else nothing changes and the answer is false). Numbers stay within 1..13.
    static bool patchJolyFaces(std::vector<TileFace>& faces);

private:
    struct Piece {
        TileRef tile;
        TilePlace place;
        bool old = false;
        int code = 0; // the formation's code for this tile
    };
    struct Plan {
        StructurePtr formation;
        std::vector<Piece> pieces;
        std::vector<TileFace> faces; // after the joker patch
        bool patched = false;
        int row = -1; // chosen place; -1 when scattered
        int column = -1;
        std::vector<std::pair<int, int>> scattered;
    };

    MatrixCellChangeList replay(std::vector<Plan>& plans);
    bool place(TileMatrix& matrix, Plan& plan) const;
    static bool fits(const TileMatrix& matrix, int row, int column, int n);
    static bool firstFreePlace(const TileMatrix& matrix, int n, int& row, int& column);
    static bool fallbackPlace(const TileMatrix& matrix, int n, int& row, int& column);
    static bool anchoredPlace(const TileMatrix& matrix, const Plan& plan, int& row, int& column);
    static void removeTile(TileMatrix& matrix, const Tile* tile);

    int _designIndex = 0;
    std::vector<StructurePtr> _restFromOld;
    std::vector<StructurePtr> _restFromNew;
    std::vector<TileRef> _newTiles;
    TileMatrix _matrix;
    TileMatrix _matrixCopy;
    bool _allOrNothing = false;
    bool _everyFormationPlaced = true;
};

} // namespace game::joc::components::rummy
