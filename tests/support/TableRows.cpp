/*
 * Turns text into tiles on a grid and a grid back into text, so a test can state a table and
 * compare the outcome as strings. In the token notation fromToken and token mirror each other for
 * one tile, as layTokens and describe do for a whole table. In the letter notation, letterRow
 * needs the map that layLetterRow returned to name the tiles again. Cells hold plain pointers to
 * tiles owned by the TileBox, so the box must outlive any use of the grid.
 */
#include "support/TableRows.h"

#include "game/joc/components/rummy/GridCell.h"

namespace testsupport {

using game::joc::components::rummy::TurnState;

namespace {

// The position of a letter is its colour number (k 0, r 1, g 2, b 3); reading and writing both
// rely on this order.
const QString COLOURS = QStringLiteral("krgb");

} // namespace

Tile* TileBox::make(const TileFace& face, bool fromHands, bool enabled) {
    auto tile = std::make_unique<Tile>(face);
    tile->setTurnState(fromHands ? TurnState::FROM_HANDS : TurnState::FROM_TABLE);
    tile->setEnabled(enabled);
    _tiles.push_back(std::move(tile));
    return _tiles.back().get();
}

Tile* TileBox::fromToken(QStringView token) {
    bool fromHands = false;
    bool enabled = false;
    bool unlocked = false;
    // Suffixes come off the end in any order: "5r+*" leaves "5r" with enabled and fromHands set.
    while (!token.isEmpty() && QStringView(u"*+^").contains(token.back())) {
        fromHands |= token.back() == u'*';
        enabled |= token.back() == u'+';
        unlocked |= token.back() == u'^';
        token.chop(1);
    }
    TileFace face;
    if (token.startsWith(u'J')) {
        face.joly = true;
        token = token.mid(1);
    }
    if (!token.isEmpty()) {
        // For "12b" the last letter gives colour 3 and the rest the number 12; a lone "r" fails
        // because an empty number does not convert.
        const int colour = int(COLOURS.indexOf(token.back()));
        bool ok = false;
        const int number = token.chopped(1).toInt(&ok);
        if (colour < 0 || !ok)
            return nullptr;
        face.number = number;
        face.colour = colour;
    } else if (!face.joly) {
        return nullptr;
    }
    Tile* tile = make(face, fromHands, enabled);
    tile->setFlagTemporarilyIsUnlockedForJoly(unlocked);
    return tile;
}

std::map<QChar, Tile*> layLetterRow(GridArea& grid, int row, QStringView letters, TileBox& box,
                                    const std::function<TileFace(QChar, int)>& faceOf) {
    std::map<QChar, Tile*> named;
    for (int c = 0; c < GridArea::COLUMNS && c < letters.size(); ++c) {
        const QChar ch = letters[c];
        if (ch == u'.')
            continue;
        Tile* tile = box.make(faceOf(ch, c));
        grid.cellAt(row, c)->_tile = tile;
        // A letter used twice keeps only its last tile in the map, so letterRow shows the earlier
        // one as '?'.
        named[ch] = tile;
    }
    return named;
}

QString letterRow(const GridArea& grid, int row, const std::map<QChar, Tile*>& letters) {
    QString out;
    for (int c = 0; c < GridArea::COLUMNS; ++c) {
        const Tile* tile = grid.tileAt(row, c);
        QChar ch = u'.';
        if (tile) {
            ch = u'?';
            for (const auto& [letter, t] : letters) {
                if (t == tile)
                    ch = letter;
            }
        }
        out.append(ch);
    }
    return out;
}

bool layTokens(GridArea& grid, int firstRow, const QString& tokens, TileBox& box) {
    const QStringList rows = tokens.split(QStringLiteral(" / "));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList words = rows[r].split(u' ', Qt::SkipEmptyParts);
        // Rows laid before a bad one stay on the grid when this gives up.
        if (firstRow + r >= GridArea::ROWS || words.size() > GridArea::COLUMNS)
            return false;
        for (int c = 0; c < words.size(); ++c) {
            if (words[c] == u".")
                continue;
            Tile* tile = box.fromToken(words[c]);
            if (!tile)
                return false;
            grid.cellAt(firstRow + r, c)->_tile = tile;
        }
    }
    return true;
}

QString token(const Tile* tile) {
    if (!tile)
        return QStringLiteral(".");
    QString out;
    if (tile->isTileJoly()) {
        out = QStringLiteral("J");
        if (tile->getValue() != 0 || tile->getColor() != 0)
            out += QString::number(tile->getValue()) + COLOURS[tile->getColor() & 3];
    } else {
        out = QString::number(tile->getValue()) + COLOURS[tile->getColor() & 3];
    }
    if (tile->turnState() == TurnState::FROM_HANDS)
        out += u'*';
    if (tile->enabled())
        out += u'+';
    if (tile->flagTemporarilyIsUnlockedForJoly())
        out += u'^';
    return out;
}

QString describe(const GridArea& grid) {
    QStringList rows;
    for (int r = 0; r < GridArea::ROWS; ++r) {
        QStringList words;
        for (int c = 0; c < GridArea::COLUMNS; ++c)
            words << token(grid.tileAt(r, c));
        // Trimming cells first turns a blank row into an empty text, which the loop below drops
        // only at the end: tiles in rows 0 and 2 give "5r /  / 6r".
        while (!words.isEmpty() && words.last() == u".")
            words.removeLast();
        rows << words.join(u' ');
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows.join(QStringLiteral(" / "));
}

void putOver(Tile* tile, const GridArea& grid, int row, int column) {
    tile->setPos(grid.getPointByRowAndColumn(row, column));
}

} // namespace testsupport
