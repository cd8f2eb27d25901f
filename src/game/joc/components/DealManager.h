#pragma once

#include "game/joc/components/WallModel.h"
#include "platform/DisplayNode.h"
#include "platform/Motion.h"

#include <QMap>
#include <QPointer>

#include <memory>

namespace util {
class TextBox;
}
namespace platform {
class Timeline;
}

namespace game::joc::components {

namespace rummy {
class Tile;
class TileStack;
} // namespace rummy

// The wall of the table: the WallModel's stacks as face-down tile stacks, the indicator and the counter,
// with the deal animation (4.7 s), the gathering into the pile, the counter and the opponents' draws.
// The table controller places it at (50, 180) and is its only caller.
class DealManager : public platform::DisplayNode {
    Q_OBJECT
public:
    // Timings of the deal, in milliseconds from its start.
    static constexpr int DEAL_MS = 4700;
    static constexpr int GATHER_MS = platform::motion::WALL_GATHER_MS;
    static constexpr int COUNTER_AFTER_GATHER_MS = 700;

    // A tile off the wall: the face-down tile (the caller's; null on an empty wall) and the table point
    // of the stack it came from.
    struct DealtTile {
        std::unique_ptr<rummy::Tile> mTile;
        QPointF mPoint;
    };

    DealManager();
    ~DealManager() override;

    void startDeal(int code, int startSeat);
    DealtTile dealTileFromWall();
    void startFirstStageTurn(int position);
    void buildWallFromValues(int code, int count);
    void buildWallFromDiscardTiles(int count);
    void initialize();
    int getTilesNumber() const { return _model.tilesNumber(); }

    // Whether the wall takes pointer input (a click is my draw).
    void setWallEnabled(bool on);
    bool wallEnabled() const { return _enabled; }

    const WallModel& model() const { return _model; }
    rummy::Tile* indicator() const { return _indicator; }
    util::TextBox* counterText() const { return _tileCountText; }
    rummy::TileStack* stackItem(int id) const { return _stackItems.value(id); }
    // The deal animation (or a gathering) is running.
    bool isAnimating() const;

    QRectF boundingRect() const override;

signals:
    void clicked();

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void clearStacks();
    void buildRow();
    void showIndicatorFace();
    void placeIndicatorOnStack(bool animated);
    void gather(int delayMs);
    void refreshCounter();
    void syncCounts();
    void layOutAndGather();
    rummy::TileStack* makeStack(int id, int count, QPointF point);

    WallModel _model;
    QMap<int, rummy::TileStack*> _stackItems;
    rummy::Tile* _indicator = nullptr;
    util::TextBox* _tileCountText = nullptr;
    QPointer<platform::Timeline> _timeline;
    bool _enabled = false;
    bool _pressed = false;
    int _generation = 0; // a later deal, lay-out or reset makes the steps of an earlier one moot
};

} // namespace game::joc::components
