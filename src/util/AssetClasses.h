#pragma once

#include "platform/DisplayNode.h"

#include <QElapsedTimer>
#include <QHashFunctions>
#include <QImage>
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

// Large rasters kept between runs, in a folder of the program's cache: a picture drawn once at a device
// size is read back on later starts instead of being drawn from its SVG again. A raster is stored under a
// key made of the SVG document's bytes, what else shapes the drawing (frame, borders, scale), the device
// size, the store's format and the Qt version, so a changed picture or renderer never finds an old raster.
// The stored files are read as outside input: a file that is not a whole, sound raster of its key is
// ignored (and drawn again). The folder holds at most BOUND_BYTES; the rasters used least recently go.
// Off until a folder is set.
class RasterStore {
public:
    // Raised whenever the file's layout or the way a picture is drawn changes, so old files go unused.
    static constexpr quint32 FORMAT_VERSION = 1;
    static constexpr int HEADER_BYTES = 48;
    // Smaller rasters are drawn about as quickly as they are read.
    static constexpr qint64 MIN_PIXELS = 256 * 256;
    // The folder's bound, and the largest raster stored: the memory cache's bound.
    static constexpr qint64 BOUND_BYTES = RasterCache::BOUND_BYTES;

    // Keeps rasters in the folder (made when it is first written); an empty path stops keeping them.
    static void setFolder(const QString& folder);
    // Keeps them in the sub-folder "rasters" of the program's cache location (named after the application
    // and organisation, which are set first); stays off when the system gives no such location.
    static void useCacheLocation();
    static QString folder();
    static bool isOn() { return !folder().isEmpty(); }

    // The key of a raster: 20 bytes. `document` is the SVG file's content, `detail` what else the drawing
    // depends on, `pixels` its device size.
    static QByteArray key(const QByteArray& document, const QByteArray& detail, QSize pixels);
    // Where the raster of the key is kept.
    static QString pathFor(const QByteArray& key);
    // The raster kept under the key, or a null image when there is none or its file is unsound.
    static QImage read(const QByteArray& key);
    // Keeps a 32-bit raster (RGB32 or premultiplied ARGB32) under the key, whole or not at all, then
    // trims the folder to its bound. False when it was not kept.
    static bool write(const QByteArray& key, const QImage& image);
};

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
