#pragma once

#include "platform/DisplayNode.h"

#include <QElapsedTimer>
#include <QMarginsF>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QTimer>

namespace util {

// A picture of the registry on the display: one of the program's SVG pictures, drawn at the size the
// caller sets (stretched freely, or by its nine slices where the picture has fixed borders). Pictures
// with numbered frames show one frame at a time; animated pictures play in a loop while visible.
//
// The picture is rasterised at the size it covers on the device, so a scaled container stays sharp;
// the raster is shared by every picture of the same name, frame and device size.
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

    QString _name;
    const Entry* _entry = nullptr;
    QSizeF _natural;
    QSizeF _size;
    int _frame = 1;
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
    static int rasterCount();
    static int cachedRasters();
    static void clearCache();
};

} // namespace util
