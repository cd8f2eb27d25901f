/*
 * Keeps the discards in one ordered list and turns it into tile positions through a sliding
 * window. Index 0 is pinned to slot 0 and placed separately, while layout() sets visibility and
 * computes targets for the later indices, starting from a given index or from the scroll position.
 * takeTile() and giveTile() change the list, then refresh the scroll range and report the arrows.
 * resumat() fills the list for a resume and for returnImage(). A drop's own target goes into
 * _moves for the caller to collect.
 */
#include "game/joc/components/rummy/GridDiscardArea.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace game::joc::components::rummy {

GridDiscardArea::GridDiscardArea(QGraphicsItem* parent)
    : platform::DisplayNode(parent) {
    setPos(Constants::STRIP_ORIGIN);
    auto* band = new QGraphicsRectItem(0, BAND_TOP, WIDTH, BAND_HEIGHT);
    band->setPen(Qt::NoPen);
    band->setBrush(QColor(0, 0, 0, 0));
    addChild(band);
    updateScrollRange();
}

GridDiscardArea::~GridDiscardArea() = default;

void GridDiscardArea::init() {
    // The scroll position is clamped to at most 1 rather than reset; floor(11 / 32.2) is still 0,
    // so the window starts at the first slot again.
    _tiles.clear();
    updateScrollRange();
}

QPointF GridDiscardArea::slotPoint(double slot) const {
    return pos() + QPointF(LEFT_PADDING + slot * STEP, TOP_PADDING);
}

bool GridDiscardArea::myHitTestPoint(QPointF point) const {
    return point.x() >= x() && point.x() <= x() + WIDTH && point.y() >= y() && point.y() <= y() + BAND_HEIGHT;
}

int GridDiscardArea::windowStart() const {
    // At the right end this agrees with the start that takeTile() passes, the tile count less 18:
    // 19 tiles give a maximum of 31.8 and floor(41.8 / 32.2) = 1, 20 tiles give 64 and floor(74 /
    // 32.2) = 2. Without the added 10, 19 tiles would give start 0 and leave the newest tile
    // hidden.
    return int(std::floor((_scrollPosition + 10) / Constants::TILE_WIDTH));
}

void GridDiscardArea::updateScrollRange() {
    const double extent = double(_tiles.size()) * Constants::TILE_WIDTH;
    // 18 tiles need 579.6 and still fit. The maximum stays above zero, as std::clamp needs an
    // upper bound no lower than the lower one.
    _scrollMaximum = extent > SCROLL_WIDTH ? extent - SCROLL_WIDTH : 1;
    // The range keeps the position inside it, with no other effect.
    _scrollPosition = std::clamp(_scrollPosition, 0.0, _scrollMaximum);
}

void GridDiscardArea::setScrollPosition(double position) {
    position = std::clamp(position, 0.0, _scrollMaximum);
    if (position == _scrollPosition)
        return;
    _scrollPosition = position;
    relayFromScrollPosition();
}

TileMoveList GridDiscardArea::layout(int start) {
    if (start < 0)
        start = windowStart();
    TileMoveList moves;
    for (size_t i = 1; i < _tiles.size(); ++i) {
        Tile* tile = _tiles[i];
        // A null entry is skipped but keeps its index, so its slot stays as a gap.
        if (!tile)
            continue;
        const int index = int(i);
        // Visibility changes here at once, although the targets are only returned. Tiles scrolled
        // past get slots of zero or less: with start 3, index 1 gets slot -2, an offset of 33 -
        // 60.4 = -27.4.
        tile->setVisible(index > start && index <= start + WINDOW);
        moves.push_back(TileMove{_tiles[i], slotPoint(index - start).x(), slotPoint(index - start).y(), 0});
    }
    return moves;
}

void GridDiscardArea::applyAtOnce(const TileMoveList& moves, const Tile* except) {
    for (const auto& move : moves) {
        if (!move.tile || move.tile == except)
            continue;
        move.tile->placeAt(move.point());
        move.tile->setRotation(0);
    }
}

void GridDiscardArea::relayFromScrollPosition() {
    applyAtOnce(layout(-1));
}

void GridDiscardArea::appendFirst(Tile* tile) {
    _tiles.push_back(tile);
    tile->setEnabled(false);
    tile->setVisible(true);
}

void GridDiscardArea::reportArrows() {
    dispatchGameData(_tiles.size() > size_t(WINDOW + 1) ? ENABLE_BUTTONS : DISABLE_BUTTONS);
}

bool GridDiscardArea::takeTile(Tile* tile, bool force) {
    if (!tile || !(force || myHitTestPoint(tile->pos())))
        return false;
    _moves.clear();
    // A tile already in the strip is taken out first, so it moves to the end instead of being
    // listed twice.
    _tiles.erase(std::remove(_tiles.begin(), _tiles.end(), TileRef(tile)), _tiles.end());
    if (_tiles.empty()) {
        appendFirst(tile);
        recordTileMove(_moves, tile, slotPoint(0));
    } else {
        _tiles.push_back(tile);
        // Below 18 tiles the start is negative and layout() falls back to the scroll position,
        // which gives 0 while the maximum is 1.
        const TileMoveList moves = layout(int(_tiles.size()) - 18);
        applyAtOnce(moves, tile);
        for (const auto& move : moves)
            if (move.tile == tile)
                recordTileMove(_moves, tile, move.point());
    }
    updateScrollRange();
    setScrollPosition(_scrollMaximum);
    reportArrows();
    return true;
}

bool GridDiscardArea::giveTile(Tile* tile, bool force) {
    if (!tile || !(force || myHitTestPoint(tile->pos())))
        return false;
    const auto it = std::find(_tiles.begin(), _tiles.end(), TileRef(tile));
    if (it == _tiles.end())
        return true;
    _tiles.erase(it);
    // Out of the strip, the tile no longer follows its window: one scrolled out of view (an older tile
    // that an opponent takes) shows again as it flies off.
    tile->setVisible(true);
    relayFromScrollPosition();
    updateScrollRange();
    reportArrows();
    return true;
}

TileMoveList GridDiscardArea::resumat(const std::vector<TileRef>& tiles) {
    // Tiles are appended to whatever the strip holds; the first one given is pinned only if the
    // strip was empty. It is placed here because layout() begins at index 1.
    bool first = _tiles.empty();
    for (const auto& tile : tiles) {
        if (!tile)
            continue;
        if (first) {
            appendFirst(tile);
            tile->placeAt(slotPoint(0));
            tile->setRotation(0);
            first = false;
        } else {
            _tiles.push_back(tile);
        }
    }
    relayFromScrollPosition();
    updateScrollRange();
    return {};
}

void GridDiscardArea::returnImage(const AreaImage& image) {
    _moves.clear();
    _tiles.clear();
    std::vector<TileRef> tiles;
    // Only the first structure is read, matching the single one getAreaImage() writes. An image
    // without it leaves the strip empty.
    if (!image.structures_arr.empty() && image.structures_arr.front())
        tiles = image.structures_arr.front()->tiles_arr;
    resumat(tiles);
}

std::vector<TileRef> GridDiscardArea::rebuildWall() {
    std::vector<TileRef> given;
    if (_tiles.size() > 1)
        given.assign(_tiles.begin() + 1, _tiles.end());
    // The minimum keeps an empty strip empty; a plain resize to 1 would add a null entry.
    _tiles.resize(std::min<size_t>(_tiles.size(), 1));
    updateScrollRange();
    return given;
}

void GridDiscardArea::setTilesTurnState() {
    for (const auto& tile : _tiles)
        if (tile)
            tile->setTurnState(TurnState::FROM_DISCARD);
}

AreaImagePtr GridDiscardArea::getAreaImage() const {
    auto image = std::make_shared<AreaImage>();
    auto formation = std::make_shared<Structure>();
    for (const auto& tile : _tiles) {
        if (!tile)
            continue;
        formation->tiles_arr.push_back(tile);
        // Both lists grow together and skip the same nulls, so an index means the same tile in
        // each.
        formation->tilesValue_arr.push_back(tile->stripCode());
    }
    image->structures_arr.push_back(formation);
    return image;
}

void GridDiscardArea::moveScrollBarLeftOrRight(int amount) {
    _scrollPosition = std::clamp(_scrollPosition + amount, 0.0, _scrollMaximum);
    relayFromScrollPosition();
}

} // namespace game::joc::components::rummy
