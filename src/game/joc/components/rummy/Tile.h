#pragma once

#include "game/joc/components/rummy/TileFaces.h"
#include "game/joc/components/rummy/TileModel.h"
#include "platform/DisplayNode.h"

#include <QPixmap>
#include <QPointer>

#include <optional>

class QPropertyAnimation;

namespace game::joc::components::rummy {

// One playing piece on the screen: a thin scene item over its TileModel. Tiles have no identifiers; the
// board tells them apart by object identity and keeps only references (TileRef). Every board tile is a
// direct child of the table controller; its x and y are its top-left in table coordinates.
//
// The face is built when the tile is first placed on the display (drawn at scale 1, 46 x 63; the board
// shows tiles at Constants::BOARD_SCALE). A face-up plain tile shows its number and dot in its colour, a
// joker (and a tile of number 0 not yet turned face down) its head, a face-down tile its back. The face
// is one pixmap at the device size the tile covers (TileFaces), taken again only when the face or the
// device scale changes.
class Tile : public platform::DisplayNode, public TileModel {
    Q_OBJECT
    // The width's scale alone (the turn-over of a flip); the height keeps the item's scale.
    Q_PROPERTY(qreal scaleX READ scaleX WRITE setScaleX)
public:
    static constexpr double FACE_WIDTH = TileFaces::WIDTH;
    static constexpr double FACE_HEIGHT = TileFaces::HEIGHT;

    // As TileModel: a joker's code already divided by 100 (Tile(3, true) for 300).
    explicit Tile(int code = 0, bool joly = false, QGraphicsItem* parent = nullptr);
    explicit Tile(const TileFace& face, QGraphicsItem* parent = nullptr);
    ~Tile() override;

    // Also switches the item's pointer input on or off.
    void setEnabled(bool on) override;

    // Stores the current x and y as the drag-start point.
    void setLastGlobalPoint() { storeLastGlobalPoint(pos()); }

    // The tile's only animation: a tween of x and y to the point (durations and easing in
    // platform::motion), replacing a tween still running. Nothing happens for no point.
    void goTo(std::optional<QPointF> point);
    bool isMoving() const;
    // Stops a running tween where it is; a tile that is pressed or set in place at once calls this
    // first, so a tween still finishing cannot carry it off afterwards.
    void stopMoving();
    // Sets the tile at the point at once, ending any tween first.
    void placeAt(const QPointF& point);

    bool isFaceBuilt() const { return _faceBuilt; }
    // The face pixmap last drawn (for checks); null before the first paint.
    const QPixmap& facePixmap() const { return _facePixmap; }

    qreal scaleX() const { return transform().m11() * scale(); }
    void setScaleX(qreal sx);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Draws a tile face for these values into a FACE_WIDTH x FACE_HEIGHT box at the painter's origin.
    static void drawFace(QPainter* painter, const TileFace& face, bool faceUp);

protected:
    void onAddedToDisplay() override;
    void faceChanged() override;

private:
    void init();

    bool _faceBuilt = false;
    QPixmap _facePixmap;
    QPointF _faceScale;     // the device scale the pixmap was made for
    bool _faceStale = true; // the face changed since
    QPointer<QPropertyAnimation> _tween;
};

// A non-owning reference to a tile: tiles belong to the table controller's scene; board records, cells
// and tile moves only point at them, and a reference reads as null once the tile is gone.
using TileRef = QPointer<Tile>;

} // namespace game::joc::components::rummy
