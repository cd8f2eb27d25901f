#include "game/joc/components/rummy/AreasMatrix.h"

#include "protocol/rummy/TileCode.h"

#include <algorithm>
#include <array>
#include <set>

namespace game::joc::components::rummy {

namespace {

TileMatrix emptyMatrix() {
    return TileMatrix(AreasMatrix::ROW_NUMBER, std::vector<TileRef>(AreasMatrix::COL_NUMBER));
}

bool isFree(const TileMatrix& matrix, int row, int column) {
    return matrix[row][column].isNull();
}

// A working copy of one entry of an old formation; `used` marks an entry a code has taken (a code of 0 is
// a real code, the lone table joker, so the code itself cannot serve as the mark).
struct OldEntry {
    TileRef tile;
    int code = 0;
    TilePlace place;
    bool used = false;
};

} // namespace

AreasMatrix::AreasMatrix(int designIndex, std::vector<StructurePtr> restFromOld,
                         std::vector<StructurePtr> restFromNew, std::vector<TileRef> newTiles)
    : _designIndex(designIndex)
    , _restFromOld(std::move(restFromOld))
    , _restFromNew(std::move(restFromNew))
    , _newTiles(std::move(newTiles))
    , _matrix(emptyMatrix())
    , _matrixCopy(emptyMatrix()) {}

void AreasMatrix::setAreaMatrix(int area, const TileMatrix& matrix) {
    if (area != _designIndex)
        return;
    _matrix = emptyMatrix();
    const int rows = std::min<int>(ROW_NUMBER, int(matrix.size()));
    for (int r = 0; r < rows; ++r) {
        const int columns = std::min<int>(COL_NUMBER, int(matrix[r].size()));
        for (int c = 0; c < columns; ++c)
            _matrix[r][c] = matrix[r][c];
    }
}

void AreasMatrix::removeTile(TileMatrix& matrix, const Tile* tile) {
    if (!tile)
        return;
    for (auto& row : matrix)
        for (auto& cell : row)
            if (cell == tile)
                cell = nullptr;
}

MatrixCellChangeList AreasMatrix::getResult() {
    _matrixCopy = _matrix;

    std::vector<std::vector<OldEntry>> old;
    for (const auto& formation : _restFromOld) {
        std::vector<OldEntry> entries;
        if (formation) {
            const int area = formation->designIndexAffiliation.value_or(_designIndex);
            const int row = formation->firstCell ? formation->firstCell->_row : -1;
            const int column = formation->firstCell ? formation->firstCell->_column : -10;
            const size_t count = std::min(formation->tiles_arr.size(), formation->tilesValue_arr.size());
            for (size_t i = 0; i < count; ++i) {
                const TilePlace place =
                    row < 0 ? TilePlace{area, -1, -10} : TilePlace{area, row, column + int(i)};
                entries.push_back(OldEntry{formation->tiles_arr[i], formation->tilesValue_arr[i], place});
            }
        }
        old.push_back(std::move(entries));
    }

    std::vector<TileRef> pool = _newTiles;
    std::set<const Tile*> taken;
    auto takeFromPool = [&](int code) -> TileRef {
        const bool jokerCode = code >= TileCode::JOKER_FACTOR || code == TileCode::LONE_TABLE_JOKER;
        const TileFace face = TileCode::fromParts(code, false);
        auto match = [&](bool joly) {
            return std::find_if(pool.begin(), pool.end(), [&](const TileRef& t) {
                if (!t || taken.count(t.data()) || t->isTileJoly() != joly)
                    return false;
                return joly || (t->getValue() == face.number && t->getColor() == face.colour);
            });
        };
        auto it = jokerCode ? match(true) : pool.end();
        if (it == pool.end() && code >= 0 && code < TileCode::JOKER_FACTOR)
            it = match(false);
        if (it == pool.end())
            return nullptr;
        TileRef tile = *it;
        pool.erase(it);
        return tile;
    };

    std::vector<Plan> plans;
    for (const auto& formation : _restFromNew) {
        if (!formation)
            continue;
        Plan plan;
        plan.formation = formation;
        if (!formation->tiles_arr.empty()) {
            // Listed tiles (the automatic meld's rack groups) are placed as they are, all new to the table.
            for (const auto& tile : formation->tiles_arr) {
                if (!tile || taken.count(tile.data()))
                    continue;
                taken.insert(tile.data());
                removeTile(_matrix, tile);
                plan.pieces.push_back(
                    Piece{tile, TilePlace{_designIndex, -1, -10}, false, tile->tableCode()});
            }
        } else {
            for (const int code : formation->tilesValue_arr) {
                Piece piece;
                for (auto& entries : old) {
                    for (auto& entry : entries) {
                        if (entry.used || !entry.tile || taken.count(entry.tile.data()) || entry.code != code)
                            continue;
                        entry.used = true;
                        piece = Piece{entry.tile, entry.place, true, code};
                        break;
                    }
                    if (piece.tile)
                        break;
                }
                if (piece.tile)
                    removeTile(_matrix, piece.tile);
                else
                    piece = Piece{takeFromPool(code), TilePlace{_designIndex, -1, -10}, false, code};
                // A code for which the callers gave no tile has nothing to place: it is left out.
                if (!piece.tile)
                    continue;
                taken.insert(piece.tile.data());
                plan.pieces.push_back(piece);
            }
        }
        plans.push_back(std::move(plan));
    }
    return replay(plans);
}

MatrixCellChangeList AreasMatrix::resumat(const std::vector<std::vector<StructurePtr>>& areaForms) {
    _matrix = emptyMatrix();
    _matrixCopy = emptyMatrix();
    std::set<const Tile*> taken;
    std::vector<Plan> plans;
    for (const auto& forms : areaForms) {
        for (const auto& formation : forms) {
            if (!formation)
                continue;
            Plan plan;
            plan.formation = formation;
            for (const auto& tile : formation->tiles_arr) {
                if (!tile || taken.count(tile.data()))
                    continue;
                taken.insert(tile.data());
                plan.pieces.push_back(
                    Piece{tile, TilePlace{_designIndex, -1, -10}, false, tile->tableCode()});
            }
            plans.push_back(std::move(plan));
        }
    }
    return replay(plans);
}

MatrixCellChangeList AreasMatrix::replay(std::vector<Plan>& plans) {
    _everyFormationPlaced = true;
    for (auto& plan : plans) {
        for (const auto& piece : plan.pieces)
            plan.faces.push_back(piece.tile->face());
        plan.patched = patchJolyFaces(plan.faces);
    }

    TileMatrix working = _matrix;
    for (auto& plan : plans) {
        if (place(working, plan))
            continue;
        _everyFormationPlaced = false;
        if (_allOrNothing) {
            // Nothing is placed and no tile is touched: the matrix is as it was given.
            _matrix = _matrixCopy;
            return {};
        }
        // No place keeps the formation together: its tiles still each get a free cell, row by row.
        for (int r = 0; r < ROW_NUMBER && plan.scattered.size() < plan.pieces.size(); ++r)
            for (int c = 0; c < COL_NUMBER && plan.scattered.size() < plan.pieces.size(); ++c)
                if (isFree(working, r, c)) {
                    working[r][c] = plan.pieces[plan.scattered.size()].tile;
                    plan.scattered.emplace_back(r, c);
                }
        if (plan.scattered.size() < plan.pieces.size()) {
            // More tiles than the table has cells (only a malformed move names so many): placing the
            // rest would leave tiles that lay on the table in no cell. The table stays as it was.
            _matrix = _matrixCopy;
            return {};
        }
    }
    _matrix = std::move(working);

    // Commit: the jokers' face values, and the new formations' tiles, places and patched codes.
    for (auto& plan : plans) {
        auto& formation = *plan.formation;
        const bool listed = !formation.tiles_arr.empty();
        if (!listed) {
            // Tiles and codes stay index by index: a code that found no tile is not kept.
            formation.tilesValue_arr.clear();
            for (const auto& piece : plan.pieces) {
                formation.tiles_arr.push_back(piece.tile);
                formation.tilesValue_arr.push_back(piece.code);
            }
        }
        formation.tilesAreaAndRowAndColumn.clear();
        for (const auto& piece : plan.pieces)
            formation.tilesAreaAndRowAndColumn.push_back(piece.place);
        if (!plan.patched)
            continue;
        for (size_t i = 0; i < plan.pieces.size(); ++i) {
            Tile* tile = plan.pieces[i].tile;
            const TileFace& face = plan.faces[i];
            if (!tile->isTileJoly())
                continue;
            if (tile->face() != face)
                tile->setFace(face);
            const auto at = std::find(formation.tiles_arr.begin(), formation.tiles_arr.end(), tile);
            const auto index = size_t(at - formation.tiles_arr.begin());
            if (at != formation.tiles_arr.end() && index < formation.tilesValue_arr.size())
                formation.tilesValue_arr[index] = TileCode::tableCode(face);
        }
    }

    MatrixCellChangeList changes;
    for (int r = 0; r < ROW_NUMBER; ++r)
        for (int c = 0; c < COL_NUMBER; ++c)
            if (_matrix[r][c] && _matrix[r][c] != _matrixCopy[r][c])
                changes.push_back(MatrixCellChange{_designIndex, r, c, _matrix[r][c]});
    return changes;
}

bool AreasMatrix::place(TileMatrix& matrix, Plan& plan) const {
    const int n = int(plan.pieces.size());
    if (n == 0)
        return true;
    int row = -1;
    int column = -1;
    const bool found = anchoredPlace(matrix, plan, row, column) || firstFreePlace(matrix, n, row, column) ||
                       fallbackPlace(matrix, n, row, column);
    if (!found)
        return false;
    plan.row = row;
    plan.column = column;
    for (int i = 0; i < n; ++i)
        matrix[row][column + i] = plan.pieces[i].tile;
    return true;
}

bool AreasMatrix::fits(const TileMatrix& matrix, int row, int column, int n) {
    if (row < 0 || row >= ROW_NUMBER || column < 0 || column + n > COL_NUMBER)
        return false;
    for (int c = column; c < column + n; ++c)
        if (!isFree(matrix, row, c))
            return false;
    if (column > 0 && !isFree(matrix, row, column - 1))
        return false;
    return column + n == COL_NUMBER || isFree(matrix, row, column + n);
}

bool AreasMatrix::anchoredPlace(const TileMatrix& matrix, const Plan& plan, int& row, int& column) {
    std::array<int, ROW_NUMBER> oldInRow{};
    bool anyOld = false;
    for (const auto& piece : plan.pieces) {
        if (piece.old && piece.place.row >= 0 && piece.place.row < ROW_NUMBER) {
            ++oldInRow[size_t(piece.place.row)];
            anyOld = true;
        }
    }
    if (!anyOld)
        return false;
    // The row that held most old tiles; the upper one on a tie.
    const int anchorRow = int(std::max_element(oldInRow.begin(), oldInRow.end()) - oldInRow.begin());
    int c0 = 0;
    for (size_t i = 0; i < plan.pieces.size(); ++i) {
        const auto& piece = plan.pieces[i];
        if (piece.old && piece.place.row == anchorRow) {
            c0 = std::max(0, piece.place.column - int(i));
            break;
        }
    }
    const int n = int(plan.pieces.size());
    row = anchorRow;
    if (fits(matrix, row, c0, n)) {
        column = c0;
        return true;
    }
    for (int d = 1; d <= COL_NUMBER - n; ++d) {
        if (fits(matrix, row, c0 + d, n)) {
            column = c0 + d;
            return true;
        }
        if (c0 - d >= 0 && fits(matrix, row, c0 - d, n)) {
            column = c0 - d;
            return true;
        }
    }
    return false;
}

bool AreasMatrix::firstFreePlace(const TileMatrix& matrix, int n, int& row, int& column) {
    // Positions -1 and 18 are the table's edges, each counting as one free cell. A run of n + 3 free
    // positions takes the formation from its second position on.
    auto freeAt = [&](int r, int p) { return p == -1 || p == COL_NUMBER || isFree(matrix, r, p); };
    const int runLength = n + 3;
    for (int r = 0; r < ROW_NUMBER; ++r) {
        int run = 0;
        for (int p = -1; p <= COL_NUMBER; ++p) {
            run = freeAt(r, p) ? run + 1 : 0;
            if (run == runLength) {
                row = r;
                column = p - runLength + 2;
                return true;
            }
        }
    }
    return false;
}

bool AreasMatrix::fallbackPlace(const TileMatrix& matrix, int n, int& row, int& column) {
    // One free cell on each side of the formation...
    for (int r = 0; r < ROW_NUMBER; ++r)
        for (int c = 1; c + n < COL_NUMBER; ++c)
            if (fits(matrix, r, c, n)) {
                row = r;
                column = c;
                return true;
            }
    // ...then a row's edge on one side and a free cell on the other.
    for (int r = 0; r < ROW_NUMBER; ++r) {
        for (const int c : {0, COL_NUMBER - n}) {
            if (fits(matrix, r, c, n)) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

bool AreasMatrix::patchJolyFaces(std::vector<TileFace>& faces) {
    std::vector<size_t> plain;
    bool anyJoly = false;
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].joly)
            anyJoly = true;
        else
            plain.push_back(i);
    }
    // Fewer than two plain tiles cannot tell a run from a set: the jokers keep their values.
    if (!anyJoly || plain.size() < 2)
        return false;
    const TileFace first = faces[plain[0]];
    if (first.colour == faces[plain[1]].colour) {
        const size_t last = faces.size() - 1;
        for (size_t j = 0; j < faces.size(); ++j) {
            if (!faces[j].joly)
                continue;
            int number = 0;
            if (j == last && j > 0 && faces[j - 1].number == TileCode::MAX_NUMBER)
                number = 1;
            else
                number = first.number - (int(plain[0]) - int(j));
            faces[j] = TileFace{TileCode::wrapNumber(number), first.colour, true};
        }
        return true;
    }
    // A set: the first joker alone takes the number and the lowest colour the first three plain tiles lack.
    std::array<bool, 4> used{};
    for (size_t k = 0; k < std::min<size_t>(3, plain.size()); ++k) {
        const int colour = faces[plain[k]].colour;
        if (colour >= 0 && colour < 4)
            used[size_t(colour)] = true;
    }
    const int freeColour = int(std::find(used.begin(), used.end(), false) - used.begin());
    for (auto& face : faces) {
        if (face.joly) {
            face = TileFace{first.number, std::min(freeColour, 3), true};
            break;
        }
    }
    return true;
}

} // namespace game::joc::components::rummy
