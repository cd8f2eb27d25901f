/*
 * Puts a tile model on the scene: it paints a cached face pixmap and moves the item with one
 * reusable tween. A change of face only marks the pixmap stale, and the next paint fetches a new
 * one, so several changes between two paints cost one fetch. Nothing is painted until the tile has
 * been added to the display. Direct placement and new moves both stop the running tween first,
 * because it writes the same position property.
 */
#include "game/joc/components/rummy/Tile.h"

#include "game/joc/components/rummy/TileFaces.h"
#include "platform/Motion.h"
#include "util/AssetClasses.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPropertyAnimation>

namespace game::joc::components::rummy {

Tile::Tile(int code, bool joly, QGraphicsItem* parent)
    : platform::DisplayNode(parent)
    , TileModel(code, joly) {
    init();
}

Tile::Tile(const TileFace& face, QGraphicsItem* parent)
    : platform::DisplayNode(parent)
    , TileModel(face) {
    init();
}

Tile::~Tile() {
    // The tween is a child object, deleted only by the QObject base destructor; stopping it here
    // keeps it from running on while the tile is taken apart.
    if (_tween)
        _tween->stop();
}

void Tile::init() {
    // The tile draws its own face; its parts take no pointer input of their own.
    setFlag(ItemHasNoContents, false);
}

void Tile::setScaleX(qreal sx) {
    // The item's own scale multiplies this transform, so it is divided out: a wanted 0.3 at scale
    // 0.6 stores 0.5. At scale 0 the division is skipped.
    const qreal s = scale();
    setTransform(QTransform::fromScale(s > 0 ? sx / s : sx, 1));
}

void Tile::setEnabled(bool on) {
    // Both bases keep an enabled state of their own, so both are set; setting one alone would let
    // the model and the pointer input disagree.
    TileModel::setEnabled(on);
    QGraphicsObject::setEnabled(on);
}

void Tile::goTo(std::optional<QPointF> point) {
    if (!point)
        return;
    stopMoving();
    // One tween for the tile's life, started again for each move: a move may be asked for from inside a
    // step of the tween itself, which therefore is never deleted here.
    if (!_tween) {
        _tween = new QPropertyAnimation(this, "pos", this);
        _tween->setDuration(platform::motion::TILE_MOVE_MS);
        _tween->setEasingCurve(platform::motion::TILE_MOVE_EASING);
    }
    // Read after the stop, so a tile redirected in mid-move carries on from where it is instead of
    // jumping back.
    _tween->setStartValue(pos());
    _tween->setEndValue(*point);
    _tween->start();
}

bool Tile::isMoving() const {
    return _tween && _tween->state() == QAbstractAnimation::Running;
}

void Tile::stopMoving() {
    if (_tween)
        _tween->stop();
}

void Tile::placeAt(const QPointF& point) {
    stopMoving();
    setPos(point);
}

QRectF Tile::boundingRect() const {
    return {0, 0, FACE_WIDTH, FACE_HEIGHT};
}

void Tile::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!_faceBuilt)
        return;
    const QPointF scale = util::deviceScale(painter);
    // The stale flag starts out true, so the first paint fetches a pixmap whatever the scale.
    if (_faceStale || scale != _faceScale) {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        _facePixmap = TileFaces::pixmap(face(), isFaceUp(), scale, ratio);
        _faceScale = scale;
        _faceStale = false;
    }
    TileFaces::draw(painter, _facePixmap);
}

void Tile::drawFace(QPainter* p, const TileFace& face, bool faceUp) {
    const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    // Needs no tile object: it bypasses the per-tile pixmap and relies on the shared cache in
    // TileFaces.
    TileFaces::draw(p, TileFaces::pixmap(face, faceUp, util::deviceScale(p), ratio));
}

void Tile::onAddedToDisplay() {
    _faceBuilt = true;
    update();
}

void Tile::faceChanged() {
    _faceStale = true;
    if (_faceBuilt)
        update();
}

} // namespace game::joc::components::rummy
