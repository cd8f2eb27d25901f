#pragma once

#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/AreasMatrix.h"
#include "game/joc/components/rummy/GridArea.h"
#include "game/joc/components/rummy/GridDiscardArea.h"
#include "game/joc/components/rummy/GridHandsArea.h"
#include "game/joc/components/rummy/Resume.h"
#include "game/joc/components/rummy/Structure.h"
#include "game/joc/components/rummy/TileMove.h"
#include "platform/DisplayNode.h"

#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace util {
class HitAreaControl;
}

namespace game::joc::components::rummy {

class GridMark;

// The payload of the board's discard report (a Game_Data event): the player's tile just laid on the
// strip. The drop's answer still names the tile after the report, so a listener that takes it off the
// table (rebuilding the wall) keeps it alive until that answer has been played.
struct DiscardReport {
    static inline const QString CAUSE = QStringLiteral("discard");
    QString cause = CAUSE;
    TileRef tile;
};

// The board: the one object through which the table controller touches the table grid, the rack and the
// discard strip (with the strip's two scroll arrows). Every operation that moves tiles answers with a tile
// move list for the controller to play; nothing here moves a tile on the screen, but the strip, which lays
// out its own window at once.
//
// The facade sits at (0, 0) of the table controller, so its coordinates are table coordinates. Its areas
// exist from construction, so the rules run without a scene; the arrows are built when it is first placed
// on a display.
class GridManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr double ARROW_DIM = 0.3;
    static constexpr double ARROW_LIT = 1;
    // How far the strip's window moves per arrow click (the tile width, as a whole number).
    static constexpr int ARROW_STEP = int(Constants::TILE_WIDTH);
    // The arrows' pictures and the rectangles in which they take clicks.
    static constexpr QPointF LEFT_ARROW_POINT{120, 0};
    static constexpr QRectF LEFT_ARROW_HIT{115, 0, 35, 67};
    static constexpr QPointF RIGHT_ARROW_POINT{714, 0};
    static constexpr QRectF RIGHT_ARROW_HIT{708, 0, 35, 67};

    explicit GridManager(QGraphicsItem* parent = nullptr);
    ~GridManager() override;

    // Empties the three areas (the start of every round).
    void init();

    // The player drops a tile: the list of tiles to move, or none when the drop is refused (a tile that
    // lay on the table at the turn's start over the rack or the strip, or a point over no area). A rack
    // tile dropped on the strip is the player's discard: it is marked at discard and reported (inside
    // this call) before the strip's list is answered.
    TileMoveResult takeTile(Tile* tile);
    // The player starts to drag a tile: an empty list, or none when no area lies under it.
    TileMoveResult giveTile(Tile* tile);
    // A tile leaves the strip wherever it lies (another player took it).
    void giveTileFromDiscardArea(Tile* tile);
    // The dealt tiles fill the rack's top row from column 0; everything else in the rack is emptied.
    void setDealedTiles(const std::vector<TileRef>& tiles);
    // A discard that is not the player's drop: appended to the strip; no report.
    TileMoveList discard(Tile* tile);
    // The drawn wall tile, or the tile taken from the strip, goes into the rack.
    TileMoveList takingFromWall(Tile* tile);
    TileMoveList takeTileToHands(Tile* tile);
    // Rebuilds the board from a filled resume: the rack's moves, then every table tile's.
    TileMoveList resumat(Resume& resume);
    // Lays formations on the table (area is always 0): another player's changed formations, or the
    // automatic meld's rack groups with their tiles (all of them or none, when the table lacks room).
    TileMoveList opponentMove(int area, const std::vector<StructurePtr>& oldFormations,
                              const std::vector<StructurePtr>& newFormations,
                              const std::vector<TileRef>& tiles);
    // After an accepted discard or the automatic end of turn.
    void setTilesTurnState();
    AreasImagePtr getAreasImage() const;
    // Restores a board image: the table grid's moves, then the rack's.
    TileMoveList returnImage(const AreasImagePtr& image);
    // Sends a tile back to a point (its drag start), without drop rules; none when no area lies there.
    TileMoveResult moveTileToPoint(Tile* tile, QPointF point);
    // The strip gives back every tile but its first. Inside the discard report the dropped tile is among
    // them while the drop's answer still names it: the caller destroys none of them before every move list
    // that names them has been played.
    std::vector<TileRef> rebuildWall();
    // The auto-melded tiles leave the rack: only tiles the table now holds.
    void giveTilesForAutoMeld(const std::vector<StructurePtr>& formations);
    void showMark(const Tile* tile);
    void hideMark();

    // The strip's arrows: a click scrolls the window by one step; their alpha shows whether the strip
    // holds more tiles than its window.
    void onLeftArrowClick();
    void onRightArrowClick();
    double arrowsAlpha() const { return _arrowsAlpha; }

    GridArea& table() { return _gridArea; }
    GridHandsArea& rack() { return *gridHandsArea_mc; }
    GridDiscardArea& strip() { return *gridDiscardArea_mc; }

protected:
    void onAddedToDisplay() override;

private:
    bool stripHolds(QPointF point) const;
    // Empties every rack cell that holds this very tile; false when none did.
    bool liftFromRack(const Tile* tile);
    void onStripEvent(const protocol::GameEvent& event);
    TileMoveList tableMoves(const MatrixCellChangeList& changes) const;

    GridArea _gridArea;
    GridArea* gridArea_mc0 = &_gridArea;
    GridHandsArea* gridHandsArea_mc = nullptr;
    GridDiscardArea* gridDiscardArea_mc = nullptr;
    GridMark* _tableMark = nullptr;
    util::HitAreaControl* gridLeftButton = nullptr;
    util::HitAreaControl* gridRightButton = nullptr;
    double _arrowsAlpha = ARROW_DIM;
};

} // namespace game::joc::components::rummy

Q_DECLARE_METATYPE(game::joc::components::rummy::DiscardReport)
