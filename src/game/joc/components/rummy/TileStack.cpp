#include "game/joc/components/rummy/TileStack.h"

#include "game/joc/components/rummy/Constants.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>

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
    addChildAt(_shadow, 0);
    placeShadow();
}

void TileStack::placeShadow() {
    if (_shadow)
        _shadow->setY(-double(_tiles.size()) - 1);
}

void TileStack::populateStack(int n) {
    for (int i = 0; i < n; ++i) {
        auto* tile = new Tile(0, false);
        tile->setTileBack();
        tile->setScale(Constants::BOARD_SCALE);
        const double k = double(_tiles.size());
        tile->setPos(-k, -k);
        _tiles.append(tile);
        addChild(tile);
    }
    placeShadow();
}

Tile* TileStack::getTopTile() {
    if (_tiles.isEmpty())
        return nullptr;
    Tile* tile = _tiles.takeLast();
    removeChild(tile);
    if (_tiles.isEmpty()) {
        if (_shadow)
            _shadow->setVisible(false);
    } else {
        placeShadow();
    }
    return tile;
}

void TileStack::takeTile(Tile* tile) {
    if (!tile || _tiles.contains(tile))
        return;
    _tiles.append(tile);
    addChild(tile);
    placeShadow();
}

void TileStack::removeTiles(int n) {
    for (int i = 0; i < n && !_tiles.isEmpty(); ++i)
        delete getTopTile();
}

bool TileStack::stackContainsTile(const Tile* tile) const {
    return tile && _tiles.contains(tile);
}

bool TileStack::isShadowVisible() const {
    return _shadow && _shadow->isVisible();
}

double TileStack::shadowY() const {
    return _shadow ? _shadow->y() : 0;
}

} // namespace game::joc::components::rummy
