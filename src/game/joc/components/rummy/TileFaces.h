#pragma once

#include "game/joc/components/rummy/TileModel.h"

#include <QPixmap>
#include <QPointF>

class QPainter;

namespace game::joc::components::rummy {

// The faces of the tiles as pixmaps: each face (with its number and dot, a joker's head, or the back) is
// rendered once per device size and kept in the shared raster cache, so that a tile's paint is one pixmap.
struct TileFaces {
    static constexpr double WIDTH = 46; // a face's box in the tile's own units
    static constexpr double HEIGHT = 63;

    // The face covering WIDTH x HEIGHT units at `scale` device pixels per unit (pixel ratio included),
    // for a surface of that pixel ratio: the pixmap's device pixel ratio is `pixelRatio`, so that at a
    // scale equal to the ratio it covers exactly WIDTH x HEIGHT of the surface's units.
    static QPixmap pixmap(const TileFace& face, bool faceUp, QPointF scale, qreal pixelRatio);

    // Draws a face pixmap into the face's box at the painter's origin. Under a transform that neither
    // turns nor shears, it lands one to one on whole device pixels, as sharp as the face was rendered.
    static void draw(QPainter* painter, const QPixmap& face);
};

} // namespace game::joc::components::rummy
