/*
 * Keeps a pile of tiles listed from bottom to top, with a shadow that moves as the pile grows or
 * shrinks. The list holds non-owning references while the scene parent owns the tiles, so a tile
 * can leave without the stack being told. Adding and taking therefore drop such entries first, and
 * counting filters them out. The shadow exists only once the stack is on the display, so each use
 * of it checks for null.
 */
#include "game/joc/components/rummy/TileStack.h"

#include "game/joc/components/rummy/Constants.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace game::joc::components::rummy {

TileStack::TileStack(QGraphicsItem* parent)
    : platform::DisplayNode(parent) {}

TileStack::~TileStack() = default;

void TileStack::onAddedToDisplay() {
    // 32 x 10 in 0x333333 at half alpha, the two top corners rounded with radius 5.
    QPainterPath path;
    const double w = 32;
    const double h = 10;
    const double r = 5;
    path.moveTo(0, h);
    path.lineTo(0, r);
    // Qt measures arc angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
    // clockwise from the left edge to the top.
    path.arcTo(0, 0, 2 * r, 2 * r, 180, -90);
    path.lineTo(w - r, 0);
    path.arcTo(w - 2 * r, 0, 2 * r, 2 * r, 90, -90);
    path.lineTo(w, h);
    path.closeSubpath();
    _shadow = new QGraphicsPathItem(path);
    _shadow->setPen(Qt::NoPen);
    QColor colour(0x333333);
    colour.setAlphaF(0.5f);
    _shadow->setBrush(colour);
    _shadow->setAcceptedMouseButtons(Qt::NoButton);
    // Index 0 puts the shadow beneath the tiles.
    addChildAt(_shadow, 0);
    placeShadow();
}

void TileStack::placeShadow() {
    // With 7 tiles the top one lies at y -6 and the shadow at -8.
    if (_shadow)
        _shadow->setY(-double(getTileNumber()) - 1);
}

void TileStack::populateStack(int n) {
    dropStrayTiles();
    for (int i = 0; i < n; ++i) {
        auto* tile = new Tile(0, false);
        tile->setTileBack();
        tile->setScale(Constants::BOARD_SCALE);
        // The size before the append is the new tile's offset: on a pile of 3 it goes to (-3, -3).
        const double k = double(_tiles.size());
        tile->setPos(-k, -k);
        _tiles.append(tile);
        addChild(tile);
    }
    placeShadow();
}

void TileStack::dropStrayTiles() {
    _tiles.removeIf([this](const TileRef& tile) { return !tile || tile->parentItem() != this; });
}

std::unique_ptr<Tile> TileStack::getTopTile() {
    dropStrayTiles();
    if (_tiles.isEmpty())
        return nullptr;
    std::unique_ptr<Tile> tile(_tiles.takeLast().data());
    // A scene item deletes its children, so the tile must leave this parent before the returned
    // pointer can be its sole owner.
    removeChild(tile.get());
    if (_tiles.isEmpty()) {
        if (_shadow)
            _shadow->setVisible(false);
    } else {
        placeShadow();
    }
    return tile;
}

void TileStack::takeTile(Tile* tile) {
    dropStrayTiles();
    // A tile already in the pile keeps its place, so it is never listed twice.
    if (!tile || stackContainsTile(tile))
        return;
    _tiles.append(tile);
    addChild(tile);
    placeShadow();
}

int TileStack::getTileNumber() const {
    // A const method cannot prune the list, so departed tiles are skipped in the count instead.
    return int(std::count_if(_tiles.cbegin(), _tiles.cend(),
                             [this](const TileRef& tile) { return tile && tile->parentItem() == this; }));
}

void TileStack::removeTiles(int n) {
    for (int i = 0; i < n; ++i) {
        // The returned pointer is a temporary, so each tile is deleted right here; asking for more
        // than the pile holds just empties it.
        if (!getTopTile())
            break;
    }
}

bool TileStack::stackContainsTile(const Tile* tile) const {
    return tile && tile->parentItem() == this &&
           std::any_of(_tiles.cbegin(), _tiles.cend(), [tile](const TileRef& own) { return own == tile; });
}

bool TileStack::isShadowVisible() const {
    return _shadow && _shadow->isVisible();
}

double TileStack::shadowY() const {
    return _shadow ? _shadow->y() : 0;
}

} // namespace game::joc::components::rummy
