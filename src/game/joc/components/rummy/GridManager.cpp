#include "game/joc/components/rummy/GridManager.h"

#include "game/joc/components/rummy/AreasMatrix.h"
#include "game/joc/components/rummy/GridMark.h"
#include "util/AssetClasses.h"

#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <functional>
#include <set>

namespace game::joc::components::rummy {

namespace {

// A scroll arrow of the strip: its picture, taking presses exactly inside its hit area (a sibling made
// by the facade). A release inside the area after a press on it is a click.
class StripArrow : public util::HitAreaControl {
public:
    StripArrow(util::Picture* picture, std::function<void()> onClick)
        : _onClick(std::move(onClick)) {
        if (picture)
            addChild(picture);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        if (shape().contains(event->pos()) && _onClick)
            _onClick();
    }

private:
    std::function<void()> _onClick;
};

void append(TileMoveList& to, const TileMoveList& from) {
    for (const auto& move : from)
        recordTileMove(to, move.tile, move.point());
}

} // namespace

GridManager::GridManager(QGraphicsItem* parent)
    : platform::DisplayNode(parent) {
    _gridArea.setPosition(Constants::TABLE_GRID_ORIGIN);
    _tableMark = new GridMark();
    addChild(_tableMark);
    _gridArea.attachMark(_tableMark);

    gridHandsArea_mc = new GridHandsArea();
    addChild(gridHandsArea_mc);
    gridHandsArea_mc->setPos(Constants::RACK_ORIGIN);

    gridDiscardArea_mc = new GridDiscardArea();
    addChild(gridDiscardArea_mc);
    gridDiscardArea_mc->setPos(Constants::STRIP_ORIGIN);
    listen(gridDiscardArea_mc, [this](const protocol::GameEvent& event) { onStripEvent(event); });
}

GridManager::~GridManager() = default;

void GridManager::onAddedToDisplay() {
    const auto makeArrow = [this](const QString& picture, QPointF at, const QRectF& hit,
                                  void (GridManager::*click)()) {
        auto* arrow =
            new StripArrow(util::AssetClasses::create(picture), [this, click] { (this->*click)(); });
        arrow->setPos(at);
        arrow->setOpacity(_arrowsAlpha);
        addChild(arrow);
        util::HitArea* area = util::Util::createHitArea(hit.x(), hit.y(), hit.width(), hit.height());
        addChild(area);
        arrow->setHitArea(area);
        return arrow;
    };
    gridLeftButton = makeArrow(QStringLiteral("GridAreaLeftButton"), LEFT_ARROW_POINT, LEFT_ARROW_HIT,
                               &GridManager::onLeftArrowClick);
    gridRightButton = makeArrow(QStringLiteral("GridAreaRightButton"), RIGHT_ARROW_POINT, RIGHT_ARROW_HIT,
                                &GridManager::onRightArrowClick);
}

void GridManager::init() {
    _gridArea.init();
    gridHandsArea_mc->init();
    gridDiscardArea_mc->init();
}

bool GridManager::stripHolds(QPointF point) const {
    return gridDiscardArea_mc->myHitTestPoint(point);
}

TileMoveResult GridManager::takeTile(Tile* tile) {
    if (!tile)
        return std::nullopt;
    const QPointF point = tile->pos();
    const bool fromTable = tile->turnState() == TurnState::FROM_TABLE;
    if (fromTable && (stripHolds(point) || gridHandsArea_mc->myHitTestPoint(point)))
        return std::nullopt;

    if (_gridArea.myHitTestPoint(point) && _gridArea.takeTile(tile))
        return _gridArea.getMovingResult();
    if (gridHandsArea_mc->takeTile(tile))
        return gridHandsArea_mc->getMovingResult();
    if (!stripHolds(point) || !gridDiscardArea_mc->takeTile(tile))
        return std::nullopt;

    // The answer is taken before the report and stays the answer whatever the listener does: it may
    // rebuild the wall from the strip, this very tile among those given back.
    TileMoveList moves = gridDiscardArea_mc->getMovingResult();
    if (tile->turnState() != TurnState::FROM_HANDS)
        return moves;
    tile->setTileAtDiscard(true);
    const TileRef dropped(tile);
    dispatchEvent(protocol::GameEvent(protocol::GameEvent::Game_Data,
                                      QVariant::fromValue(DiscardReport{DiscardReport::CAUSE, dropped})));
    // A listener that destroyed a tile of the answer broke its contract; the list still holds no empty
    // entry.
    std::erase_if(moves, [](const TileMove& move) { return move.tile.isNull(); });
    return moves;
}

TileMoveResult GridManager::giveTile(Tile* tile) {
    if (!tile)
        return std::nullopt;
    // A pressed tile stays under the finger: a tween still carrying it somewhere ends here.
    tile->stopMoving();
    // The area that holds the tile gives it up, wherever the tile is drawn: a tile pressed in flight (from
    // the wall or the strip to the rack, say) may lie over another area, and would otherwise stay in its
    // cell while the drop puts it into a second one.
    if (_gridArea.holdsTile(tile)) {
        _gridArea.giveTile(tile);
        return TileMoveList{};
    }
    if (liftFromRack(tile))
        return TileMoveList{};
    const auto& strip = gridDiscardArea_mc->tiles();
    if (std::find(strip.begin(), strip.end(), TileRef(tile)) != strip.end()) {
        gridDiscardArea_mc->giveTile(tile, true);
        return TileMoveList{};
    }
    if (_gridArea.giveTile(tile) || gridHandsArea_mc->giveTile(tile) || gridDiscardArea_mc->giveTile(tile))
        return TileMoveList{};
    return std::nullopt;
}

bool GridManager::liftFromRack(const Tile* tile) {
    bool held = false;
    for (const auto& row : gridHandsArea_mc->cells())
        for (const auto& cell : row)
            if (cell && cell->_tile == tile) {
                cell->_tile = nullptr;
                held = true;
            }
    return held;
}

void GridManager::giveTileFromDiscardArea(Tile* tile) {
    if (tile)
        gridDiscardArea_mc->giveTile(tile, true);
}

void GridManager::setDealedTiles(const std::vector<TileRef>& tiles) {
    TileMatrix matrix(GridHandsArea::ROWS, std::vector<TileRef>(GridHandsArea::COLUMNS));
    for (size_t i = 0; i < tiles.size() && i < size_t(GridHandsArea::COLUMNS); ++i)
        matrix[0][i] = tiles[i];
    gridHandsArea_mc->setNewMatrix(matrix);
}

TileMoveList GridManager::discard(Tile* tile) {
    if (!tile || !gridDiscardArea_mc->takeTile(tile, true))
        return {};
    return gridDiscardArea_mc->getMovingResult();
}

TileMoveList GridManager::takingFromWall(Tile* tile) {
    if (!tile || !gridHandsArea_mc->takeTile(tile, true))
        return {};
    return gridHandsArea_mc->getMovingResult();
}

TileMoveList GridManager::takeTileToHands(Tile* tile) {
    return takingFromWall(tile);
}

TileMoveList GridManager::tableMoves(const MatrixCellChangeList& changes) const {
    TileMoveList moves;
    for (const auto& change : changes)
        recordTileMove(moves, change.tile, _gridArea.getPointByRowAndColumn(change.row, change.column));
    return moves;
}

TileMoveList GridManager::resumat(Resume& resume) {
    TileMoveList moves = gridHandsArea_mc->resumat(resume.areaInHands);
    if (!resume.areaDiscard.empty())
        gridDiscardArea_mc->resumat(resume.areaDiscard);
    AreasMatrix replay;
    const auto occupied = replay.resumat({resume.tableAreas.begin(), resume.tableAreas.end()});
    _gridArea.setNewMatrix(replay.getNewMatrix().at(0));
    append(moves, tableMoves(occupied));
    return moves;
}

TileMoveList GridManager::opponentMove(int, const std::vector<StructurePtr>& oldFormations,
                                       const std::vector<StructurePtr>& newFormations,
                                       const std::vector<TileRef>& tiles) {
    // Only the table takes replayed formations, whatever area is named.
    AreasMatrix replay(0, oldFormations, newFormations, tiles);
    // Rack groups arrive with their tiles listed: the automatic meld lays all of them or none.
    const bool autoMeld = std::any_of(newFormations.begin(), newFormations.end(),
                                      [](const StructurePtr& f) { return f && !f->tiles_arr.empty(); });
    replay.setAllOrNothing(autoMeld);
    replay.setAreaMatrix(0, _gridArea.getAreaMatrix());
    const auto changes = replay.getResult();
    _gridArea.setNewMatrix(replay.getNewMatrix().at(0));
    return tableMoves(changes);
}

void GridManager::setTilesTurnState() {
    _gridArea.setTilesTurnState();
    gridHandsArea_mc->setTilesTurnState();
    gridDiscardArea_mc->setTilesTurnState();
}

AreasImagePtr GridManager::getAreasImage() const {
    auto image = std::make_shared<AreasImage>();
    image->setArea(BoardArea::TABLE, _gridArea.getAreaImage());
    image->setArea(BoardArea::HANDS_AREA, gridHandsArea_mc->getAreaImage());
    image->setArea(BoardArea::DISCARD_AREA, gridDiscardArea_mc->getAreaImage());
    return image;
}

TileMoveList GridManager::returnImage(const AreasImagePtr& image) {
    TileMoveList moves;
    if (!image)
        return moves;
    if (const auto table = image->area(BoardArea::TABLE)) {
        _gridArea.returnImage(table);
        moves = _gridArea.getMovingResult();
    }
    if (const auto rackImage = image->area(BoardArea::HANDS_AREA)) {
        gridHandsArea_mc->returnImage(*rackImage);
        append(moves, gridHandsArea_mc->getMovingResult());
    }
    if (const auto stripImage = image->area(BoardArea::DISCARD_AREA))
        gridDiscardArea_mc->returnImage(*stripImage);
    return moves;
}

TileMoveResult GridManager::moveTileToPoint(Tile* tile, QPointF point) {
    if (!tile)
        return std::nullopt;
    giveTile(tile);
    if (_gridArea.myHitTestPoint(point) && _gridArea.moveTileToPoint(tile, point))
        return _gridArea.getMovingResult();
    if (gridHandsArea_mc->myHitTestPoint(point)) {
        gridHandsArea_mc->moveTileToPoint(tile, point);
        return gridHandsArea_mc->getMovingResult();
    }
    if (stripHolds(point) && gridDiscardArea_mc->takeTile(tile, true))
        return gridDiscardArea_mc->getMovingResult();
    return std::nullopt;
}

std::vector<TileRef> GridManager::rebuildWall() {
    return gridDiscardArea_mc->rebuildWall();
}

void GridManager::giveTilesForAutoMeld(const std::vector<StructurePtr>& formations) {
    // Only tiles that the table now holds leave the rack: a meld the table could not take leaves every
    // tile where it is. The cell that holds the very tile is emptied, wherever the tile is drawn.
    std::set<const Tile*> melded;
    for (const auto& formation : formations)
        if (formation)
            for (const auto& tile : formation->tiles_arr)
                if (tile && _gridArea.holdsTile(tile))
                    melded.insert(tile.data());
    if (melded.empty())
        return;
    TileMatrix matrix;
    for (const auto& row : gridHandsArea_mc->cells()) {
        matrix.emplace_back();
        for (const auto& cell : row)
            matrix.back().push_back(cell && !melded.count(cell->_tile.data()) ? cell->_tile : TileRef());
    }
    gridHandsArea_mc->setNewMatrix(matrix);
}

void GridManager::showMark(const Tile* tile) {
    hideMark();
    if (!tile)
        return;
    if (_gridArea.myHitTestPoint(tile->pos()))
        _gridArea.showMark(tile);
    if (gridHandsArea_mc->myHitTestPoint(tile->pos()))
        gridHandsArea_mc->showMark(tile);
}

void GridManager::hideMark() {
    _gridArea.hideMark();
    gridHandsArea_mc->hideMark();
}

void GridManager::onLeftArrowClick() {
    gridDiscardArea_mc->moveScrollBarLeftOrRight(-ARROW_STEP);
}

void GridManager::onRightArrowClick() {
    gridDiscardArea_mc->moveScrollBarLeftOrRight(ARROW_STEP);
}

void GridManager::onStripEvent(const protocol::GameEvent& event) {
    if (event.type() != protocol::GameEvent::Game_Data)
        return;
    _arrowsAlpha = event.text() == QStringLiteral("enableButtons") ? ARROW_LIT : ARROW_DIM;
    for (auto* arrow : {gridLeftButton, gridRightButton})
        if (arrow)
            arrow->setOpacity(_arrowsAlpha);
}

} // namespace game::joc::components::rummy
