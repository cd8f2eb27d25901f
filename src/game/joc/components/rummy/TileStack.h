#pragma once

#include "game/joc/components/rummy/Tile.h"

#include <QList>

#include <memory>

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
    // Takes the top tile off the stack (list and display) and hands it, with its ownership, to the
    // caller, who places it on a display (or lets it go); null when empty. A tile of the stack that was
    // deleted or taken onto another node meanwhile is no longer counted and never handed out.
    [[nodiscard]] std::unique_ptr<Tile> getTopTile();
    // Puts a tile on top (the stack becomes its parent); the caller places it.
    void takeTile(Tile* tile);
    int getTileNumber() const;
    void removeTiles(int n);
    bool stackContainsTile(const Tile* tile) const;

    // The shadow, for the table's own checks.
    bool isShadowVisible() const;
    double shadowY() const;

protected:
    void onAddedToDisplay() override;

private:
    void placeShadow();
    // Drops from the list the tiles that are no longer this stack's children.
    void dropStrayTiles();

    QList<TileRef> _tiles;
    QGraphicsPathItem* _shadow = nullptr;
};

} // namespace game::joc::components::rummy
