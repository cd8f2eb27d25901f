#pragma once

#include "platform/DisplayNode.h"

#include <QElapsedTimer>
#include <QHashFunctions>
#include <QMarginsF>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

class QPainter;

namespace util {

// Device pixels per logical unit along each axis where the painter draws now: its transform's lengths
// (rotation-free) times the pixel ratio of the surface it paints on (a high-density screen has more
// pixels than the view has units).
QPointF deviceScale(const QPainter* painter);

// Draws a raster made for the device pixels that `size` units cover under the painter's transform, one
// to one from a whole device pixel: a plain copy rather than a scaled draw. It does so when the transform
// neither turns nor mirrors and the raster already lies on whole pixels at exactly its size; with `snap`,
// a raster near a whole pixel is moved onto it and a size rounded when it was made is taken as it is.
// False when it cannot: the caller then draws the raster scaled into place.
bool drawOnDevicePixels(QPainter* painter, const QPixmap& raster, QSizeF size, bool snap = false);

// The shared, bounded cache of rasters: every picture's, and those that other parts of the display draw
// once and reuse (tile faces). An item keeps the raster it draws for as long as it needs it; the cache
// keeps the ones made most recently, within its bound, for the next item that shows the same thing at
// the same device size.
class RasterCache {
public:
    struct Key {
        const void* source = nullptr; // what is drawn: a picture's entry, or a caller's own tag
        quint64 detail = 0;           // which of its frames or faces, as the source numbers them
        QSize pixels;
        QPoint hundredths; // a device scale or pixel ratio (x 100) where the size alone does not tell

        bool operator==(const Key&) const = default;
    };
    // Bytes of pixels the cache holds at most: four full-screen pictures of a 2400 x 1080 phone (shown at
    // 1800 x 1080, 7.4 MiB each). What is on the screen stays with its items whatever the cache lets go.
    static constexpr qint64 BOUND_BYTES = qint64(32) * 1024 * 1024;

    // A null pixmap when the key is not held. Every call counts as a look-up.
    static QPixmap find(const Key& key);
    // Keeps the raster (a raster larger than the bound is not kept) and counts it as made.
    static void insert(const Key& key, const QPixmap& pixmap);
    // For checks: look-ups and rasters made since start, what the cache holds now.
    static int lookups();
    static int made();
    static int count();
    static qint64 bytes();
    static void clear();
};

size_t qHash(const RasterCache::Key& key, size_t seed = 0) noexcept;

// A picture of the registry on the display: one of the program's SVG pictures, drawn at the size the
// caller sets (stretched freely, or by its nine slices where the picture has fixed borders). Pictures
// with numbered frames show one frame at a time; animated pictures play in a loop while visible.
//
// The picture is rasterised at the size it covers on the device, so a scaled container stays sharp;
// the raster is shared by every picture of the same name, frame and device size. The picture works out
// its raster when its size, its frame or the device scale it is drawn at changes; painting only draws
// it. Its SVG document is read when the picture is first drawn.
class Picture : public platform::DisplayNode {
    Q_OBJECT
public:
    // An unknown name gives an empty picture of size 0 x 0.
    explicit Picture(const QString& name, QGraphicsItem* parent = nullptr);
    ~Picture() override;

    const QString& name() const { return _name; }
    bool isValid() const { return _entry != nullptr; }

    // The picture's own size in logical units.
    QSizeF naturalSize() const { return _natural; }
    QSizeF size() const { return _size; }
    qreal width() const { return _size.width(); }
    qreal height() const { return _size.height(); }
    void setSize(qreal w, qreal h);
    void setSize(const QSizeF& s) { setSize(s.width(), s.height()); }
    void setWidth(qreal w) { setSize(w, _size.height()); }
    void setHeight(qreal h) { setSize(_size.width(), h); }

    // Frames are counted from 1; a number outside 1 .. totalFrames() shows the nearest frame.
    int totalFrames() const;
    int currentFrame() const { return _frame; }
    void gotoFrame(int frame);

    // Looping animations (the busy indicator, the connecting and authenticating pictures).
    bool isAnimated() const;
    bool isPlaying() const { return _timer.isActive(); }
    // The turn of the animated layer, in degrees (0 for pictures that do not play).
    qreal animationAngle() const { return _angle; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    struct Entry;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void updatePlaying();
    void onTick();
    // The rasters for drawing at this device scale.
    void refresh(QPointF scale);

    QString _name;
    const Entry* _entry = nullptr;
    QSizeF _natural;
    QSizeF _size;
    int _frame = 1;
    QPixmap _raster;
    QPixmap _layerRaster;     // the turning layer of an animation
    QPointF _rasterScale;     // the device scale the rasters were made for
    bool _rasterStale = true; // size or frame changed since

    qreal _angle = 0;
    QTimer _timer;
    QElapsedTimer _clock;
};

// The registry of the program's named pictures. Every name creates a new picture node that the caller
// positions, sizes, adds to its own node and may remove again.
class AssetClasses {
public:
    // Every registered name, in a fixed order.
    static const QStringList& names();
    static bool contains(const QString& name);
    // A new picture for the name; nullptr for a name the registry does not hold.
    static Picture* create(const QString& name, QGraphicsItem* parent = nullptr);

    // The raster of one frame of a picture at an exact device size (in device pixels), from the shared
    // cache; made on first use. A null pixmap for an unknown name or an empty size.
    static QPixmap raster(const QString& name, int frame, QSize devicePixels);
    // How many rasters were made since start (for checking the cache) and how many the cache holds.
    static int rasterCount() { return RasterCache::made(); }
    static int cachedRasters() { return RasterCache::count(); }
    static void clearCache() { RasterCache::clear(); }
};

} // namespace util
