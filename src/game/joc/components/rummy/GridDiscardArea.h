#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/TileMove.h"
#include "platform/DisplayNode.h"

#include <vector>

namespace game::joc::components::rummy {

// The discard strip above the table, placed by the facade at (120, 0): every discard of the round in
// order. The first tile (the round's first discard) stays fixed at the left and disabled; the others
// follow in a window of 17 slots that scrolls. Unlike the other grids it also sets tile positions
// itself, at once, whenever it lays out its window; a drop's own move is recorded (getMovingResult).
//
// The scroll position is a plain number of ours: minimum 0, maximum n * 32.2 - 580 from 19 tiles on and
// 1 otherwise. After takeTile and giveTile the strip reports "enableButtons" (more than 18 tiles) or
// "disableButtons" as a Game_Data event for the facade's arrows.
class GridDiscardArea : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr double TOP_PADDING = 7;
    static constexpr double LEFT_PADDING = 33;
    static constexpr double SCROLL_WIDTH = 580;
    static constexpr double WIDTH = 620;
    static constexpr double BAND_TOP = -10; // the drop band spans y -10 to 50 in strip coordinates
    static constexpr double BAND_HEIGHT = 60;
    static constexpr int WINDOW = 17;
    static constexpr double STEP = Constants::TILE_WIDTH - 2; // 30.2: neighbours overlap by 2
    static inline const QString ENABLE_BUTTONS = QStringLiteral("enableButtons");
    static inline const QString DISABLE_BUTTONS = QStringLiteral("disableButtons");

    explicit GridDiscardArea(QGraphicsItem* parent = nullptr);
    ~GridDiscardArea() override;

    void init();
    // A drop (or a forced append): the tile goes at the end; false when its top-left is off the strip.
    bool takeTile(Tile* tile, bool force = false);
    // Takes the tile out wherever it stands, shown again if the window hid it, and re-lays the window;
    // a tile not in the strip changes nothing. True when its top-left was over the strip or force was on.
    bool giveTile(Tile* tile, bool force = false);
    // Lays a resume's strip at once (the first tile fixed and disabled); records no move.
    TileMoveList resumat(const std::vector<TileRef>& tiles);
    void returnImage(const AreaImage& image);
    // Keeps only the first tile and hands back the others, in order.
    std::vector<TileRef> rebuildWall();
    void setTilesTurnState();
    // One formation of every tile in order, a joker written 300; no firstCell.
    AreaImagePtr getAreaImage() const;
    TileMoveList getMovingResult() const { return _moves; }
    // Moves the scroll position by that amount (kept in range) and re-lays the window at once.
    void moveScrollBarLeftOrRight(int amount);
    bool myHitTestPoint(QPointF point) const;

    const std::vector<TileRef>& tiles() const { return _tiles; }
    int tileCount() const { return int(_tiles.size()); }
    double scrollPosition() const { return _scrollPosition; }
    double scrollMaximum() const { return _scrollMaximum; }
    // The window's start (tiles scrolled past) for the current scroll position.
    int windowStart() const;
    // The top-left of slot j (0 the first tile, 1..17 the window) in table coordinates.
    QPointF slotPoint(double slot) const;

private:
    // The window laid out from start index s (negative: from the scroll position): tiles 1..s hidden,
    // s+1..s+17 shown, the rest hidden; every tile from index 1 gets its target.
    TileMoveList layout(int start);
    void applyAtOnce(const TileMoveList& moves, const Tile* except = nullptr);
    void relayFromScrollPosition();
    void updateScrollRange();
    void setScrollPosition(double position);
    void appendFirst(Tile* tile);
    void reportArrows();

    std::vector<TileRef> _tiles;
    TileMoveList _moves;
    double _scrollPosition = 0;
    double _scrollMaximum = 1;
};

} // namespace game::joc::components::rummy
