#include "util/AssetClasses.h"

#include "platform/Motion.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace util {

// How a picture is drawn: its frames, the fixed borders of a nine-slice picture (logical units of its own
// size; zero for a picture that is simply stretched) and its looping animation.
struct Picture::Entry {
    enum class Spin { None, Whole, Layer };
    const char* name;
    int frames = 1;
    QMarginsF slices{};
    Spin spin = Spin::None;
    QRectF spinRect{}; // where the turning layer lies, in the picture's own units
    int spinPeriodMs = 0;
};

namespace {

using Spin = Picture::Entry::Spin;

constexpr int BADGE_FRAMES = 20;
constexpr int GAME_FRAMES = 8;
constexpr int DIGIT_FRAMES = 10;
// No raster is made, or read back, with a side longer than this.
constexpr int MAX_RASTER_SIDE = 8192;

QMarginsF all(qreal m) {
    return {m, m, m, m};
}

const std::vector<Picture::Entry>& entries() {
    static const std::vector<Picture::Entry> table = {
        // Backgrounds and panels
        {"TableBackground"},
        {"Login_Background"},
        {"FrontpageBackground"},
        {"SlotmachineBackground"},
        {"Win_Beige", 1, all(16)},
        {"Win_White", 1, all(14)},
        {"Win_White_Corners", 1, all(16)},
        {"Win_Grey_Corners", 1, all(16)},
        {"MenuBackground", 1, all(10)},
        {"ShapeInset", 1, all(8)},
        {"OnlineBackground", 1, all(9)},
        {"GameTypeHolder", 1, all(9)},
        {"TablelistTable"},
        {"Backgr", 1, all(12)},
        {"BackgrYellow", 1, all(12)},
        // Tiles
        {"RummyTileFront"},
        {"RummyTileBack"},
        {"JolyHead"},
        // Signs and icons
        {"Kavelto_Logo"},
        {"FrontpageJoly"},
        {"ChatSpeakIcon"},
        {"FacebookIcon"},
        {"MobilePhone"},
        {"CompCheckboxCheck"},
        {"IconX"},
        {"IconClose"},
        {"IconHome"},
        {"DoorOut"},
        {"Selected"},
        {"Unselected"},
        // Button faces
        {"Button_Green", 1, all(10)},
        {"ButtonYellow", 1, all(10)},
        {"Button_Red", 1, all(10)},
        {"Button_Blue", 1, all(10)},
        {"FacebookLogin", 1, {38, 10, 10, 10}},
        {"ButtonClose"},
        {"SendButton", 1, all(7)},
        {"SendButtonOver", 1, all(7)},
        {"LeftActive", 1, all(10)},
        {"LeftInactive", 1, all(10)},
        {"MiddleActive", 1, all(10)},
        {"MiddleInactive", 1, all(10)},
        {"RightActive", 1, all(10)},
        {"RightInactive", 1, all(10)},
        {"TabActive", 1, all(10)},
        {"TabInactive", 1, all(10)},
        {"BtnCircleGreen"},
        {"BtnCircleRed"},
        {"GridAreaLeftButton"},
        {"GridAreaRightButton"},
        {"TablelistArrow"},
        {"ButtonScroll", 1, {5, 0, 5, 0}},
        {"Arrows"},
        // Slot machine
        {"TheSlotMachine"},
        {"WheelBgSlotMachine"},
        {"WheelTopLayerSlotMachine"},
        {"GamesSlotMachine", GAME_FRAMES},
        {"NumbersSlotMachine", DIGIT_FRAMES},
        {"SpinButtonSlotMachine"},
        {"SpinButtonOffSlotMachine"},
        {"SpinButtonDisabledSlotMachine"},
        {"YellowButtonSlotMachine"},
        {"YellowButtonGraySlotMachine"},
        {"RedButtonSlotMachine"},
        {"RedButtonGraySlotMachine"},
        // Control faces
        {"UpArrow"},
        {"UpArrowOver"},
        {"DownArrow"},
        {"DownArrowOver"},
        {"Tracker", 1, {0, 7, 0, 7}},
        {"TrackerOver", 1, {0, 7, 0, 7}},
        {"Combo_Background", 1, {8, 6, 36, 6}},
        {"CellRendererSkin", 1, all(5)},
        {"Input_Background", 1, all(7)},
        // Animations and level badges
        {"Gear_Stage", 1, {}, Spin::Whole, {}, platform::motion::BUSY_SPIN_PERIOD_MS},
        {"Connect_Class", 1, {}, Spin::Layer, {350, 250, 100, 100}, platform::motion::CONNECT_SPIN_PERIOD_MS},
        {"Auth_Class", 1, {}, Spin::Layer, {350, 250, 100, 100}, platform::motion::CONNECT_SPIN_PERIOD_MS},
        {"Badges", BADGE_FRAMES},
    };
    return table;
}

const Picture::Entry* findEntry(const QString& name) {
    static const QHash<QString, const Picture::Entry*> index = [] {
        QHash<QString, const Picture::Entry*> h;
        for (const auto& e : entries())
            h.insert(QString::fromLatin1(e.name), &e);
        return h;
    }();
    return index.value(name, nullptr);
}

// The resource file of a frame: "<Name>.svg" for a single picture, "<Name>_<n>.svg" for numbered frames,
// "<Name>_spin.svg" for the turning layer of an animation (frame 0).
QString framePath(const Picture::Entry& e, int frame) {
    const QString base = QStringLiteral(":/assets/pictures/") + QString::fromLatin1(e.name);
    if (frame == 0)
        return base + QStringLiteral("_spin.svg");
    if (e.frames > 1)
        return base + QLatin1Char('_') + QString::number(frame) + QStringLiteral(".svg");
    return base + QStringLiteral(".svg");
}

// Parsed SVG documents, kept for the whole run: each file is read once, when it is first drawn.
QSvgRenderer* renderer(const QString& path) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(path);
    if (it == renderers.end()) {
        auto r = std::make_shared<QSvgRenderer>(path);
        it = renderers.insert(path, r->isValid() ? r : nullptr);
    }
    return it->get();
}

// The size of a picture's first frame, from its root element alone (the view box, else its width and
// height), without parsing the whole document; an empty size when the file cannot be read.
QSizeF readNaturalSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"svg")
        return {};
    const QXmlStreamAttributes attributes = xml.attributes();
    const QList<QStringView> box = attributes.value(QLatin1String("viewBox")).split(u' ', Qt::SkipEmptyParts);
    if (box.size() == 4) {
        bool w = false, h = false;
        const QSizeF size(box.at(2).toDouble(&w), box.at(3).toDouble(&h));
        if (w && h && !size.isEmpty())
            return size;
    }
    // Plain numbers in user units; anything else is left to the full reader.
    bool w = false, h = false;
    const QSizeF size(attributes.value(QLatin1String("width")).toDouble(&w),
                      attributes.value(QLatin1String("height")).toDouble(&h));
    if (w && h && !size.isEmpty())
        return size;
    QSvgRenderer* svg = renderer(path);
    return svg ? svg->viewBoxF().size() : QSizeF();
}

QSizeF entrySize(const Picture::Entry& e) {
    static QHash<const Picture::Entry*, QSizeF> sizes;
    auto it = sizes.find(&e);
    if (it == sizes.end())
        it = sizes.insert(&e, readNaturalSize(framePath(e, 1)));
    return *it;
}

struct Cache {
    QCache<RasterCache::Key, QPixmap> pixmaps{RasterCache::BOUND_BYTES};
    int made = 0;
    int lookups = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Draws the SVG into the target rectangle by its nine slices: the corners keep their device size, the
// edges stretch along their length and the middle stretches both ways. Each slice is drawn from the
// vector, clipped to whole pixels, so slices meet without seams.
void renderSliced(QPainter& p, QSvgRenderer& svg, const QRectF& viewBox, QMarginsF borders, QSize target,
                  qreal sx, qreal sy) {
    qreal l = borders.left() * sx, r = borders.right() * sx;
    qreal t = borders.top() * sy, b = borders.bottom() * sy;
    // A target smaller than its borders shrinks them evenly.
    if (l + r > target.width()) {
        const qreal k = target.width() / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > target.height()) {
        const qreal k = target.height() / (t + b);
        t *= k;
        b *= k;
    }
    const int xs[4] = {0, qRound(l), target.width() - qRound(r), target.width()};
    const int ys[4] = {0, qRound(t), target.height() - qRound(b), target.height()};
    const qreal vw = viewBox.width(), vh = viewBox.height();
    const qreal sxs[4] = {0, borders.left(), vw - borders.right(), vw};
    const qreal sys[4] = {0, borders.top(), vh - borders.bottom(), vh};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect dst(QPoint(xs[col], ys[row]), QPoint(xs[col + 1] - 1, ys[row + 1] - 1));
            const QRectF src(QPointF(sxs[col], sys[row]), QPointF(sxs[col + 1], sys[row + 1]));
            if (dst.isEmpty() || src.width() <= 0 || src.height() <= 0)
                continue;
            const qreal kx = dst.width() / src.width();
            const qreal ky = dst.height() / src.height();
            // The whole picture placed so that the source slice lands on the target slice.
            const QRectF bounds(dst.x() - src.x() * kx, dst.y() - src.y() * ky, vw * kx, vh * ky);
            p.save();
            p.setClipRect(dst);
            svg.render(&p, bounds);
            p.restore();
        }
    }
}

bool isOpaque(const QImage& img) {
    // A row at a time, without a branch per pixel: the alpha bits of every pixel are and-ed together.
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb all = 0xff000000;
        for (int x = 0; x < img.width(); ++x)
            all &= row[x];
        if (qAlpha(all) != 255)
            return false;
    }
    return true;
}

QImage drawRaster(const Picture::Entry& e, int frame, QSize px, qreal sx, qreal sy, bool sliced) {
    QSvgRenderer* svg = renderer(framePath(e, frame));
    if (!svg)
        return {};
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (sliced)
        renderSliced(p, *svg, svg->viewBoxF(), e.slices, px, sx, sy);
    else
        svg->render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
    p.end();
    // A picture without a see-through pixel (a background) is kept without alpha: drawing it is a copy.
    if (isOpaque(img))
        img = std::move(img).convertToFormat(QImage::Format_RGB32);
    return img;
}

// The key a frame's raster is stored under: the frame's document, and for a sliced picture its borders
// and their scale, which the document does not hold.
QByteArray storeKey(const Picture::Entry& e, int frame, QSize px, QPoint hundredths) {
    QFile file(framePath(e, frame));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray detail = QByteArray::number(frame);
    if (!e.slices.isNull()) {
        for (qreal v : {e.slices.left(), e.slices.top(), e.slices.right(), e.slices.bottom()})
            detail += ' ' + QByteArray::number(v);
        detail += ' ' + QByteArray::number(hundredths.x()) + ' ' + QByteArray::number(hundredths.y());
    }
    return RasterStore::key(file.readAll(), detail, px);
}

// The raster of a frame covering `logical` units at the device scale (sx, sy), from the shared cache.
QPixmap cachedRaster(const Picture::Entry& e, int frame, QSizeF logical, qreal sx, qreal sy) {
    const QSize px(std::max(0, qRound(logical.width() * sx)), std::max(0, qRound(logical.height() * sy)));
    if (px.isEmpty() || px.width() > MAX_RASTER_SIDE || px.height() > MAX_RASTER_SIDE)
        return {};
    const bool sliced = !e.slices.isNull();
    // A sliced raster depends on the scale of its borders as well as on its size.
    const RasterCache::Key key{&e, quint64(frame), px,
                               sliced ? QPoint(qRound(sx * 100), qRound(sy * 100)) : QPoint()};
    QPixmap pix = RasterCache::find(key);
    if (!pix.isNull())
        return pix;
    // A large raster is read back from an earlier run when it can be, and kept for the next one once drawn.
    QImage img;
    QByteArray stored;
    if (RasterStore::isOn() && qint64(px.width()) * px.height() >= RasterStore::MIN_PIXELS) {
        stored = storeKey(e, frame, px, key.hundredths);
        img = RasterStore::read(stored);
    }
    if (img.isNull()) {
        img = drawRaster(e, frame, px, sx, sy, sliced);
        if (!stored.isEmpty() && !img.isNull())
            RasterStore::write(stored, img);
    }
    if (img.isNull())
        return {};
    pix = QPixmap::fromImage(std::move(img));
    RasterCache::insert(key, pix);
    return pix;
}

QString& storeFolder() {
    static QString folder;
    return folder;
}

constexpr char STORE_MAGIC[4] = {'K', 'V', 'R', 'S'};
constexpr int KEY_BYTES = 20;
// Where the header's fields lie; every number is little-endian.
constexpr int AT_VERSION = 4, AT_KEY = 8, AT_WIDTH = 28, AT_HEIGHT = 32, AT_FORMAT = 36, AT_BYTES = 40;
static_assert(AT_BYTES + 8 == RasterStore::HEADER_BYTES);

// The stored formats, by number: 1 opaque, 2 with premultiplied alpha.
quint32 formatCode(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32:
        return 1;
    case QImage::Format_ARGB32_Premultiplied:
        return 2;
    default:
        return 0;
    }
}

QImage::Format formatOf(quint32 code) {
    switch (code) {
    case 1:
        return QImage::Format_RGB32;
    case 2:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return QImage::Format_Invalid;
    }
}

// Keeps the rasters used most recently (reading one renews its time) within the folder's bound.
void trimStore() {
    const QFileInfoList files =
        QDir(storeFolder()).entryInfoList({QStringLiteral("*.raster")}, QDir::Files, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo& info : files) {
        total += info.size();
        if (total > RasterStore::BOUND_BYTES)
            QFile::remove(info.filePath());
    }
}

} // namespace

QPointF deviceScale(const QPainter* painter) {
    const QTransform& t = painter->worldTransform();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    return QPointF(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())) * ratio;
}

bool drawOnDevicePixels(QPainter* painter, const QPixmap& raster, QSizeF size, bool snap) {
    const QTransform t = painter->worldTransform();
    if (raster.isNull() || t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0)
        return false;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPointF origin = t.map(QPointF(0, 0)) * ratio;
    const QPointF whole(std::round(origin.x()), std::round(origin.y()));
    if (!snap) {
        auto near = [](qreal a, qreal b) { return std::abs(a - b) < 1e-3; };
        if (!near(origin.x(), whole.x()) || !near(origin.y(), whole.y()) ||
            !near(size.width() * t.m11() * ratio, raster.width()) ||
            !near(size.height() * t.m22() * ratio, raster.height()))
            return false;
    }
    // Units of one device pixel from the whole pixel on: the raster's rectangle maps onto itself.
    painter->setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, whole.x() / ratio, whole.y() / ratio));
    const QRectF pixels(QPointF(0, 0), QSizeF(raster.size()));
    painter->drawPixmap(pixels, raster, pixels);
    painter->setWorldTransform(t);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// RasterCache

size_t qHash(const RasterCache::Key& key, size_t seed) noexcept {
    return qHashMulti(seed, key.source, key.detail, key.pixels.width(), key.pixels.height(),
                      key.hundredths.x(), key.hundredths.y());
}

QPixmap RasterCache::find(const Key& key) {
    ++cache().lookups;
    const QPixmap* hit = cache().pixmaps.object(key);
    return hit ? *hit : QPixmap();
}

void RasterCache::insert(const Key& key, const QPixmap& pixmap) {
    ++cache().made;
    if (pixmap.isNull())
        return;
    const qint64 cost = std::max<qint64>(1, qint64(pixmap.width()) * pixmap.height() * 4);
    if (cost <= BOUND_BYTES)
        cache().pixmaps.insert(key, new QPixmap(pixmap), cost);
}

int RasterCache::lookups() {
    return cache().lookups;
}

int RasterCache::made() {
    return cache().made;
}

int RasterCache::count() {
    return int(cache().pixmaps.count());
}

qint64 RasterCache::bytes() {
    return cache().pixmaps.totalCost();
}

void RasterCache::clear() {
    cache().pixmaps.clear();
}

// ---------------------------------------------------------------------------------------------------------
// RasterStore

void RasterStore::setFolder(const QString& folder) {
    storeFolder() = folder;
}

void RasterStore::useCacheLocation() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    setFolder(base.isEmpty() ? QString() : base + QStringLiteral("/rasters"));
}

QString RasterStore::folder() {
    return storeFolder();
}

QByteArray RasterStore::key(const QByteArray& document, const QByteArray& detail, QSize pixels) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Each part with its length, so that no two different sets of parts run together the same way.
    auto add = [&hash](const QByteArray& part) {
        hash.addData(QByteArray::number(part.size()) + ':');
        hash.addData(part);
    };
    add(QByteArray::number(FORMAT_VERSION));
    add(QByteArray(qVersion()));
    add(document);
    add(detail);
    add(QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()));
    return hash.result();
}

QString RasterStore::pathFor(const QByteArray& key) {
    return folder() + QLatin1Char('/') + QString::fromLatin1(key.toHex()) + QStringLiteral(".raster");
}

QImage RasterStore::read(const QByteArray& key) {
    if (!isOn() || key.size() != KEY_BYTES)
        return {};
    QFile file(pathFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size < HEADER_BYTES || size > HEADER_BYTES + BOUND_BYTES)
        return {};
    uchar header[HEADER_BYTES];
    if (file.read(reinterpret_cast<char*>(header), HEADER_BYTES) != HEADER_BYTES)
        return {};
    if (std::memcmp(header, STORE_MAGIC, sizeof STORE_MAGIC) != 0 ||
        qFromLittleEndian<quint32>(header + AT_VERSION) != FORMAT_VERSION ||
        std::memcmp(header + AT_KEY, key.constData(), KEY_BYTES) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(header + AT_WIDTH);
    const quint32 height = qFromLittleEndian<quint32>(header + AT_HEIGHT);
    const QImage::Format format = formatOf(qFromLittleEndian<quint32>(header + AT_FORMAT));
    const quint64 bytes = qFromLittleEndian<quint64>(header + AT_BYTES);
    if (width == 0 || height == 0 || width > MAX_RASTER_SIDE || height > MAX_RASTER_SIDE ||
        format == QImage::Format_Invalid)
        return {};
    if (bytes != quint64(width) * height * 4 || bytes > quint64(BOUND_BYTES) ||
        quint64(size) != HEADER_BYTES + bytes)
        return {};
    QImage image(int(width), int(height), format);
    if (image.isNull() || quint64(image.sizeInBytes()) != bytes)
        return {};
    if (file.read(reinterpret_cast<char*>(image.bits()), qint64(bytes)) != qint64(bytes))
        return {};
    // Used now: the trimming keeps it over the rasters that were not.
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return image;
}

bool RasterStore::write(const QByteArray& key, const QImage& image) {
    const quint32 format = formatCode(image.format());
    if (!isOn() || key.size() != KEY_BYTES || image.isNull() || format == 0 ||
        image.width() > MAX_RASTER_SIDE || image.height() > MAX_RASTER_SIDE)
        return false;
    const qint64 row = qint64(image.width()) * 4;
    const qint64 bytes = row * image.height();
    if (HEADER_BYTES + bytes > BOUND_BYTES || !QDir().mkpath(folder()))
        return false;
    uchar header[HEADER_BYTES] = {};
    std::memcpy(header, STORE_MAGIC, sizeof STORE_MAGIC);
    qToLittleEndian<quint32>(FORMAT_VERSION, header + AT_VERSION);
    std::memcpy(header + AT_KEY, key.constData(), KEY_BYTES);
    qToLittleEndian<quint32>(quint32(image.width()), header + AT_WIDTH);
    qToLittleEndian<quint32>(quint32(image.height()), header + AT_HEIGHT);
    qToLittleEndian<quint32>(format, header + AT_FORMAT);
    qToLittleEndian<quint64>(quint64(bytes), header + AT_BYTES);
    // Written beside the file and put in its place whole, so that a reader never sees part of it.
    QSaveFile file(pathFor(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reinterpret_cast<const char*>(header), HEADER_BYTES);
    for (int y = 0; y < image.height(); ++y)
        file.write(reinterpret_cast<const char*>(image.constScanLine(y)), row);
    if (!file.commit())
        return false;
    trimStore();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Picture

Picture::Picture(const QString& name, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _name(name)
    , _entry(findEntry(name)) {
    setFlag(ItemHasNoContents, false);
    // A picture never takes presses itself: they reach whatever lies beneath it.
    setAcceptedMouseButtons(Qt::NoButton);
    if (_entry)
        _natural = entrySize(*_entry);
    _size = _natural;
    _timer.setInterval(platform::motion::PICTURE_TICK_MS);
    connect(&_timer, &QTimer::timeout, this, &Picture::onTick);
}

Picture::~Picture() = default;

void Picture::setSize(qreal w, qreal h) {
    const QSizeF s(std::max<qreal>(0, w), std::max<qreal>(0, h));
    if (s == _size)
        return;
    prepareGeometryChange();
    _size = s;
    _rasterStale = true;
    update();
}

int Picture::totalFrames() const {
    return _entry ? _entry->frames : 0;
}

void Picture::gotoFrame(int frame) {
    if (!_entry)
        return;
    frame = std::clamp(frame, 1, _entry->frames);
    if (frame == _frame)
        return;
    _frame = frame;
    _rasterStale = true;
    update();
}

bool Picture::isAnimated() const {
    return _entry && _entry->spin != Entry::Spin::None;
}

QRectF Picture::boundingRect() const {
    return {QPointF(0, 0), _size};
}

// Where the turning layer lies: its place and size relative to the stretched picture.
static QRectF layerRect(const Picture::Entry& e, QSizeF size, QSizeF natural) {
    const qreal kx = size.width() / natural.width();
    const qreal ky = size.height() / natural.height();
    return {e.spinRect.x() * kx, e.spinRect.y() * ky, e.spinRect.width() * kx, e.spinRect.height() * ky};
}

void Picture::refresh(QPointF scale) {
    _raster = cachedRaster(*_entry, _frame, _size, scale.x(), scale.y());
    _layerRaster = QPixmap();
    if (_entry->spin == Entry::Spin::Layer && !_natural.isEmpty())
        _layerRaster =
            cachedRaster(*_entry, 0, layerRect(*_entry, _size, _natural).size(), scale.x(), scale.y());
    _rasterScale = scale;
    _rasterStale = false;
}

void Picture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!_entry || _size.isEmpty())
        return;
    const QPointF scale = deviceScale(painter);
    if (_rasterStale || scale != _rasterScale)
        refresh(scale);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(QPointF(0, 0), _size);
    if (_entry->spin == Entry::Spin::Whole) {
        painter->save();
        painter->translate(target.center());
        painter->rotate(_angle);
        painter->translate(-target.center());
        painter->drawPixmap(target, _raster, QRectF(_raster.rect()));
        painter->restore();
        return;
    }
    if (!drawOnDevicePixels(painter, _raster, _size))
        painter->drawPixmap(target, _raster, QRectF(_raster.rect()));
    if (!_layerRaster.isNull()) {
        const QRectF r = layerRect(*_entry, _size, _natural);
        painter->save();
        painter->translate(r.center());
        painter->rotate(_angle);
        painter->translate(-r.center());
        painter->drawPixmap(r, _layerRaster, QRectF(_layerRaster.rect()));
        painter->restore();
    }
}

QVariant Picture::itemChange(GraphicsItemChange change, const QVariant& value) {
    const QVariant result = DisplayNode::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneHasChanged)
        updatePlaying();
    return result;
}

void Picture::updatePlaying() {
    // An animation plays while it is visible on a display, and rests otherwise.
    const bool play = isAnimated() && scene() && isVisible();
    if (play == _timer.isActive())
        return;
    if (play) {
        _clock.start();
        _timer.start();
    } else {
        _timer.stop();
    }
}

void Picture::onTick() {
    if (!_entry || _entry->spinPeriodMs <= 0)
        return;
    const qint64 t = _clock.elapsed() % _entry->spinPeriodMs;
    _angle = 360.0 * qreal(t) / _entry->spinPeriodMs;
    update();
}

// ---------------------------------------------------------------------------------------------------------
// AssetClasses

const QStringList& AssetClasses::names() {
    static const QStringList list = [] {
        QStringList l;
        for (const auto& e : entries())
            l << QString::fromLatin1(e.name);
        return l;
    }();
    return list;
}

bool AssetClasses::contains(const QString& name) {
    return findEntry(name) != nullptr;
}

Picture* AssetClasses::create(const QString& name, QGraphicsItem* parent) {
    if (!contains(name))
        return nullptr;
    return new Picture(name, parent);
}

QPixmap AssetClasses::raster(const QString& name, int frame, QSize devicePixels) {
    const Picture::Entry* e = findEntry(name);
    if (!e || devicePixels.isEmpty())
        return {};
    frame = std::clamp(frame, 1, e->frames);
    const QSizeF natural = entrySize(*e);
    if (natural.isEmpty())
        return {};
    return cachedRaster(*e, frame, natural, devicePixels.width() / natural.width(),
                        devicePixels.height() / natural.height());
}

} // namespace util
