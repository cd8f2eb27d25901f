/*
 * Fetches a picture over HTTP, decodes it and paints it as a scene node. load() starts with
 * clear(), which raises _generation; both callbacks carry the number of their own load, and
 * onBytes() and onError() drop an answer whose number is no longer current. show() is where the
 * pixmap changes, and size(), boundingRect() and paint() all follow from that pixmap.
 */
#include "util/RemotePicture.h"

#include "platform/HttpClient.h"

#include <QBuffer>
#include <QGraphicsSceneMouseEvent>
#include <QImageReader>
#include <QPainter>
#include <QUrl>

namespace util {

RemotePicture::RemotePicture(QGraphicsItem* parent)
    : DisplayNode(parent) {
    setFlag(ItemHasNoContents, false);
    setAcceptedMouseButtons(Qt::NoButton);
}

RemotePicture::~RemotePicture() = default;

bool RemotePicture::isAllowedAddress(const QString& address) {
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool RemotePicture::load(const QString& address) {
    // Comes before the check, so a refused address also empties the node and outdates a load on
    // its way.
    clear();
    if (!isAllowedAddress(address))
        return false;
    _address = address;
    _loading = true;
    // The callbacks hold this copy, not the member: if the first load has number 1 and a second
    // makes it 2, the first answer still says 1 and is dropped.
    const quint64 generation = _generation;
    platform::HttpClient::instance().getBytes(
        address, MAX_BYTES, this, [this, generation](const QByteArray& bytes) { onBytes(generation, bytes); },
        [this, generation] { onError(generation); });
    return true;
}

void RemotePicture::clear() {
    ++_generation;
    _loading = false;
    _address.clear();
    show(QPixmap());
}

QImage RemotePicture::decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size is read from the header first, so that no answer can ask for a huge raster.
    const QSize announced = reader.size();
    QImage image;
    // A picture whose format cannot tell its size is refused unread. At the limit, a raster of 4
    // bytes a pixel takes 4096 * 4096 * 4 bytes, 64 MiB.
    if (announced.isValid() && announced.width() <= MAX_SIDE && announced.height() <= MAX_SIDE)
        image = reader.read();
    if (image.isNull() || image.width() > MAX_SIDE || image.height() > MAX_SIDE)
        return QImage();
    return image;
}

void RemotePicture::onBytes(quint64 generation, const QByteArray& bytes) {
    if (generation != _generation)
        return;
    // Cleared before either signal, so a slot may call load() again and its new state is not
    // overwritten.
    _loading = false;
    QImage image = decode(bytes);
    if (image.isNull()) {
        emit failed();
        return;
    }
    show(QPixmap::fromImage(std::move(image)));
    emit loaded();
}

void RemotePicture::onError(quint64 generation) {
    if (generation != _generation)
        return;
    _loading = false;
    emit failed();
}

void RemotePicture::show(const QPixmap& pixmap) {
    if (pixmap.isNull() && _pixmap.isNull())
        return;
    prepareGeometryChange();
    _pixmap = pixmap;
    update();
}

void RemotePicture::setDisplaySize(const QSizeF& size) {
    // Invalid sizes all become the same QSizeF(), so going from one to another changes nothing. A
    // size such as 0 by 10 is valid and is stored, but size() finds it empty and uses the
    // picture's own.
    const QSizeF s = size.isValid() ? size : QSizeF();
    if (s == _displaySize)
        return;
    prepareGeometryChange();
    _displaySize = s;
    update();
}

QSizeF RemotePicture::size() const {
    if (_pixmap.isNull())
        return QSizeF(0, 0);
    return _displaySize.isEmpty() ? QSizeF(_pixmap.size()) : _displaySize;
}

void RemotePicture::setClickable(bool clickable) {
    setAcceptedMouseButtons(clickable ? Qt::LeftButton : Qt::NoButton);
}

QRectF RemotePicture::boundingRect() const {
    return {QPointF(0, 0), size()};
}

void RemotePicture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (_pixmap.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect(), _pixmap, QRectF(_pixmap.rect()));
}

void RemotePicture::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (_pixmap.isNull()) {
        // An ignored press goes on to the item beneath.
        event->ignore();
        return;
    }
    event->accept();
    emit pressed();
}

} // namespace util
