#include "game/joc/components/rummy/TileFaces.h"

#include "game/joc/components/rummy/Constants.h"
#include "util/AssetClasses.h"
#include "util/TextFormat.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace game::joc::components::rummy {

namespace {

// Where the face's parts lie, in the tile's own units at scale 1.
const QRectF FACE_RECT(0, 0, TileFaces::WIDTH, TileFaces::HEIGHT);
const QRectF BACK_RECT(1.5, 1.5, 43, 60);
const QRectF HEAD_RECT(11, 9, 24, 44);
const QRectF NUMBER_RECT(0, 2, 46, 30);
const QPointF DOT_CENTRE(23.5, 47);
constexpr double DOT_RADIUS = 2;

// Tells the cache's tile faces apart from every other source's rasters.
constexpr char CACHE_SOURCE = 0;

// What the face shows, as one number: the back, a joker's head, or a number in a colour.
quint64 faceDetail(const TileFace& face, bool faceUp) {
    if (!faceUp)
        return 1;
    if (face.joly || face.number == 0)
        return 2;
    return 3 | quint64(Constants::colourRgb(face.colour)) << 8 | quint64(quint32(face.number)) << 32;
}

// One picture of the registry into its rectangle, rasterised at the size it covers on the device.
void drawPicture(QPainter* p, const QString& name, const QRectF& target) {
    const QTransform& t = p->worldTransform();
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const QSize device(std::max(1, qRound(target.width() * sx)), std::max(1, qRound(target.height() * sy)));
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

QImage render(const TileFace& face, bool faceUp, QSize px) {
    QImage image(px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(px.width() / TileFaces::WIDTH, px.height() / TileFaces::HEIGHT);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!faceUp) {
        drawPicture(&p, QStringLiteral("RummyTileBack"), BACK_RECT);
        return image;
    }
    drawPicture(&p, QStringLiteral("RummyTileFront"), FACE_RECT);
    if (face.joly || face.number == 0) {
        // A joker, or a tile whose face is not set yet: the head, no number and no dot.
        drawPicture(&p, QStringLiteral("JolyHead"), HEAD_RECT);
        return image;
    }
    const QColor colour(Constants::colourRgb(face.colour));
    const util::TextFormat format(util::Fonts::TT0861M, 24, colour, true, util::TextFormat::Align::Center);
    p.setFont(format.toFont());
    p.setPen(colour);
    p.drawText(NUMBER_RECT, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(face.number));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(DOT_CENTRE, DOT_RADIUS, DOT_RADIUS);
    return image;
}

} // namespace

QPixmap TileFaces::pixmap(const TileFace& face, bool faceUp, QPointF scale, qreal pixelRatio) {
    const QSize px(std::max(1, qRound(WIDTH * scale.x())), std::max(1, qRound(HEIGHT * scale.y())));
    if (px.width() > 4096 || px.height() > 4096)
        return {};
    const util::RasterCache::Key key{&CACHE_SOURCE, faceDetail(face, faceUp), px,
                                     QPoint(qRound(pixelRatio * 100), 0)};
    QPixmap pix = util::RasterCache::find(key);
    if (!pix.isNull())
        return pix;
    pix = QPixmap::fromImage(render(face, faceUp, px));
    pix.setDevicePixelRatio(pixelRatio);
    util::RasterCache::insert(key, pix);
    return pix;
}

void TileFaces::draw(QPainter* painter, const QPixmap& face) {
    if (face.isNull() || util::drawOnDevicePixels(painter, face, FACE_RECT.size(), true))
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(FACE_RECT, face, QRectF(face.rect()));
    painter->restore();
}

} // namespace game::joc::components::rummy
