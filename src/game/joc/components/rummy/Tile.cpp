#include "game/joc/components/rummy/Tile.h"

#include "platform/Motion.h"
#include "util/TextFormat.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace game::joc::components::rummy {

namespace {

constexpr QRgb IVORY = 0xFFFBEA;
constexpr QRgb EDGE = 0x8C7F62;
constexpr QRgb BACK = 0x1F6E4B;
constexpr QRgb JOKER_FACE = 0xC8102E;

void drawJokerHead(QPainter* p) {
    // A round jester's face with a two-pointed cap, at (11, 9) as the face picture places it.
    p->save();
    p->translate(11, 9);
    p->setPen(QPen(QColor(JOKER_FACE), 1.5));
    p->setBrush(QColor(0xFFE0B8));
    p->drawEllipse(QRectF(4, 12, 16, 16));
    QPainterPath cap;
    cap.moveTo(3, 14);
    cap.lineTo(0, 0);
    cap.lineTo(12, 10);
    cap.lineTo(24, 0);
    cap.lineTo(21, 14);
    cap.closeSubpath();
    p->setBrush(QColor(JOKER_FACE));
    p->drawPath(cap);
    p->setBrush(QColor(0xFFD200));
    p->drawEllipse(QPointF(0, 0), 2.5, 2.5);
    p->drawEllipse(QPointF(24, 0), 2.5, 2.5);
    p->setBrush(Qt::black);
    p->setPen(Qt::NoPen);
    p->drawEllipse(QPointF(9, 19), 1.3, 1.3);
    p->drawEllipse(QPointF(15, 19), 1.3, 1.3);
    p->setPen(QPen(Qt::black, 1.2));
    p->setBrush(Qt::NoBrush);
    p->drawArc(QRectF(7.5, 19, 9, 6), 200 * 16, 140 * 16);
    p->restore();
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

void Tile::setEnabled(bool on) {
    TileModel::setEnabled(on);
    QGraphicsObject::setEnabled(on);
}

void Tile::goTo(std::optional<QPointF> point) {
    if (!point)
        return;
    if (_tween) {
        _tween->stop();
        delete _tween.data();
    }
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
    const QRectF body(0.5, 0.5, FACE_WIDTH - 1, FACE_HEIGHT - 1);
    p->setPen(QPen(QColor(EDGE), 1));
    if (!faceUp) {
        p->setBrush(QColor(IVORY));
        p->drawRoundedRect(body, 5, 5);
        p->setBrush(QColor(BACK));
        p->setPen(Qt::NoPen);
        p->drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        p->restore();
        return;
    }
    p->setBrush(QColor(IVORY));
    p->drawRoundedRect(body, 5, 5);
    if (face.joly || face.number == 0) {
        drawJokerHead(p);
        p->restore();
        return;
    }
    const QColor colour(Constants::colourRgb(face.colour));
    const util::TextFormat format(util::Fonts::TT0861M, 24, colour, true, util::TextFormat::Align::Center);
    p->setFont(format.toFont());
    p->setPen(colour);
    p->drawText(QRectF(0, 2, 46, 30), Qt::AlignHCenter | Qt::AlignVCenter, QString::number(face.number));
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawEllipse(QPointF(23.5, 47), 2, 2);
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
