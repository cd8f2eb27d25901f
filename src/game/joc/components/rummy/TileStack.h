#pragma once

#include "game/joc/components/rummy/Tile.h"

#include <QList>

class QGraphicsPathItem;

namespace game::joc::components::rummy {

// One face-down stack of the wall. The tiles in it are its children, bottom first, the k-th at (-k, -k);
// a rounded shadow sits under the pile at y = -(count) - 1 and is hidden once the stack runs empty.
class TileStack : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit TileStack(QGraphicsItem* parent = nullptr);
    ~TileStack() override;

    // Adds n face-down tiles at board scale. The stack must already be on the display.
    void populateStack(int n);
    // Takes the top tile off the stack (list and display) and hands it to the caller; null when empty.
    Tile* getTopTile();
    // Puts a tile on top; the caller places it.
    void takeTile(Tile* tile);
    int getTileNumber() const { return int(_tiles.size()); }
    void removeTiles(int n);
    bool stackContainsTile(const Tile* tile) const;

    // The shadow, for the table's own checks.
    bool isShadowVisible() const;
    double shadowY() const;

protected:
    void onAddedToDisplay() override;

private:
    void placeShadow();

    QList<Tile*> _tiles;
    QGraphicsPathItem* _shadow = nullptr;
};

} // namespace game::joc::components::rummy
