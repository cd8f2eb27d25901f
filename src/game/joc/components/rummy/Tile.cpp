#include "game/joc/components/rummy/Tile.h"

#include "platform/Motion.h"
#include "util/AssetClasses.h"
#include "util/TextFormat.h"

#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace game::joc::components::rummy {

namespace {

// Where the face's parts lie, in the tile's own units at scale 1.
const QRectF FACE_RECT(0, 0, Tile::FACE_WIDTH, Tile::FACE_HEIGHT);
const QRectF BACK_RECT(1.5, 1.5, 43, 60);
const QRectF HEAD_RECT(11, 9, 24, 44);
const QRectF NUMBER_RECT(0, 2, 46, 30);
const QPointF DOT_CENTRE(23.5, 47);
constexpr double DOT_RADIUS = 2;

// One picture of the registry into its rectangle, rasterised at the size it covers on the device.
void drawPicture(QPainter* p, const QString& name, const QRectF& target) {
    const QTransform& t = p->worldTransform();
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const QSize device(std::max(1, int(std::ceil(target.width() * sx))),
                       std::max(1, int(std::ceil(target.height() * sy))));
    const QPixmap pix = util::AssetClasses::raster(name, 1, device);
    if (pix.isNull()) {
        // Without the picture, a plain light body keeps the tile readable.
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0xFFFBEA));
        p->drawRoundedRect(target, 5, 5);
        return;
    }
    p->drawPixmap(target, pix, QRectF(pix.rect()));
}

} // namespace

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
    if (_tween)
        _tween->stop();
}

void Tile::init() {
    // The tile draws its own face; its parts take no pointer input of their own.
    setFlag(ItemHasNoContents, false);
}

void Tile::setScaleX(qreal sx) {
    const qreal s = scale();
    setTransform(QTransform::fromScale(s > 0 ? sx / s : sx, 1));
}

void Tile::setEnabled(bool on) {
    TileModel::setEnabled(on);
    QGraphicsObject::setEnabled(on);
}

void Tile::goTo(std::optional<QPointF> point) {
    if (!point)
        return;
    stopMoving();
    auto* tween = new QPropertyAnimation(this, "pos", this);
    tween->setDuration(platform::motion::TILE_MOVE_MS);
    tween->setEasingCurve(platform::motion::TILE_MOVE_EASING);
    tween->setStartValue(pos());
    tween->setEndValue(*point);
    _tween = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

bool Tile::isMoving() const {
    return _tween && _tween->state() == QAbstractAnimation::Running;
}

void Tile::stopMoving() {
    if (_tween) {
        _tween->stop();
        delete _tween.data();
    }
}

void Tile::placeAt(const QPointF& point) {
    stopMoving();
    setPos(point);
}

QRectF Tile::boundingRect() const {
    return {0, 0, FACE_WIDTH, FACE_HEIGHT};
}

void Tile::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (_faceBuilt)
        drawFace(painter, face(), isFaceUp());
}

void Tile::drawFace(QPainter* p, const TileFace& face, bool faceUp) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!faceUp) {
        drawPicture(p, QStringLiteral("RummyTileBack"), BACK_RECT);
        p->restore();
        return;
    }
    drawPicture(p, QStringLiteral("RummyTileFront"), FACE_RECT);
    if (face.joly || face.number == 0) {
        // A joker, or a tile whose face is not set yet: the head, no number and no dot.
        drawPicture(p, QStringLiteral("JolyHead"), HEAD_RECT);
        p->restore();
        return;
    }
    const QColor colour(Constants::colourRgb(face.colour));
    const util::TextFormat format(util::Fonts::TT0861M, 24, colour, true, util::TextFormat::Align::Center);
    p->setFont(format.toFont());
    p->setPen(colour);
    p->drawText(NUMBER_RECT, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(face.number));
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawEllipse(DOT_CENTRE, DOT_RADIUS, DOT_RADIUS);
    p->restore();
}

void Tile::onAddedToDisplay() {
    _faceBuilt = true;
    update();
}

void Tile::faceChanged() {
    if (_faceBuilt)
        update();
}

} // namespace game::joc::components::rummy
