#pragma once

// Test tables written as text. Two notations:
//
// Letter rows, one character per column from 0 to 17: '.' an empty cell, any other character a tile
// ("..ABC.DEF........."). The caller says what number and colour each letter's tile has.
//
// Token rows, blank-separated tokens from column 0 (missing columns are empty): "." an empty cell;
// "5r" a plain tile (number, then colour k r g b); "J" a joker that stands for nothing (number 0,
// colour 0); "J6r" a joker standing for 6 red. Suffixes: "*" the tile came from the rack this turn
// (FROM_HANDS, otherwise FROM_TABLE), "+" the tile is enabled (otherwise disabled), "^" a joker's
// temporary unlock. Whole tables are rows joined by " / ".

#include "game/joc/components/rummy/GridArea.h"
#include "game/joc/components/rummy/Tile.h"

#include <QChar>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace testsupport {

using game::joc::components::rummy::GridArea;
using game::joc::components::rummy::Tile;
using game::joc::components::rummy::TileFace;

// Owns the tiles a test lays on a grid (the grid only refers to them).
class TileBox {
public:
    Tile* make(const TileFace& face, bool fromHands = false, bool enabled = false);
    // A tile from one token of the token notation; null for a malformed token.
    Tile* fromToken(QStringView token);
    std::size_t size() const { return _tiles.size(); }
    Tile* at(std::size_t i) const { return _tiles[i].get(); }

private:
    std::vector<std::unique_ptr<Tile>> _tiles;
};

// Lays a letter row into the grid's row; answers the tile of each letter.
std::map<QChar, Tile*> layLetterRow(GridArea& grid, int row, QStringView letters, TileBox& box,
                                    const std::function<TileFace(QChar letter, int column)>& faceOf);
// The grid's row in the letter notation, naming each tile by its letter in `letters` ('?' if none).
QString letterRow(const GridArea& grid, int row, const std::map<QChar, Tile*>& letters);

// Lays a token row (or a table of rows joined by " / ") from the given row on. False on a bad token.
bool layTokens(GridArea& grid, int firstRow, const QString& tokens, TileBox& box);
// One tile as a token, with its suffixes.
QString token(const Tile* tile);
// The whole grid in the token notation: trailing empty cells of each row and trailing empty rows left out.
QString describe(const GridArea& grid);

// Places a tile's top-left at the target point of a cell of the grid.
void putOver(Tile* tile, const GridArea& grid, int row, int column);

} // namespace testsupport
