#pragma once

#include "platform/DisplayNode.h"

#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace util {

// A picture loaded by address: the room pictures, flags, payment icons, other games' icons, feed and
// players' pictures. The bytes come through the web client as a bounded answer bound to this node, so an
// answer that arrives after the node is gone (or after another load() or clear()) is dropped.
//
// Only http and https addresses with a host are loaded; anything else (a local file, "javascript:", a
// relative path) loads nothing. A failed load, a picture that does not decode or one larger than
// MAX_SIDE on a side leaves the node empty, without a message: failed() reports it.
//
// The node shows the picture at its own size (one unit per pixel), or stretched to setDisplaySize().
// Empty, it covers nothing. It takes presses only when made clickable (then pressed() reports them).
class RemotePicture : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qint64 MAX_BYTES = 2 * 1024 * 1024;
    static constexpr int MAX_SIDE = 4096;

    explicit RemotePicture(QGraphicsItem* parent = nullptr);
    ~RemotePicture() override;

    // Whether an address may be loaded (and, by the same rule, opened as a link): http or https, with a
    // host, and nothing that is not a valid address.
    static bool isAllowedAddress(const QString& address);

    // A picture's bytes as an image, by their content; a null image for bytes that do not decode or for a
    // picture larger than MAX_SIDE on a side (its size is read before any raster is made).
    static QImage decode(const QByteArray& bytes);

    // Drops what is shown and any load on its way, then loads the address. False, and nothing loaded, for
    // an address that isAllowedAddress() refuses.
    bool load(const QString& address);
    // Drops the picture and any load on its way.
    void clear();

    const QString& address() const { return _address; }
    bool isLoading() const { return _loading; }
    bool isLoaded() const { return !_pixmap.isNull(); }
    // The picture's size in pixels; empty while nothing is shown.
    QSize pictureSize() const { return _pixmap.size(); }

    // Shows the picture stretched to size; an empty size returns to the picture's own size.
    void setDisplaySize(const QSizeF& size);
    // The area the picture covers: the display size, or the picture's own; empty while nothing is shown.
    QSizeF size() const;

    void setClickable(bool clickable);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void loaded();
    void failed();
    void pressed();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void onBytes(quint64 generation, const QByteArray& bytes);
    void onError(quint64 generation);
    void show(const QPixmap& pixmap);

    QString _address;
    QPixmap _pixmap;
    QSizeF _displaySize;
    quint64 _generation = 0; // counts loads and clears; an answer for an older one is dropped
    bool _loading = false;
};

} // namespace util
