#include "util/AssetClasses.h"

#include "platform/Motion.h"

#include <QCache>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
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

// Parsed SVG documents, kept for the whole run: each file is read once.
QSvgRenderer* renderer(const QString& path) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(path);
    if (it == renderers.end()) {
        auto r = std::make_shared<QSvgRenderer>(path);
        it = renderers.insert(path, r->isValid() ? r : nullptr);
    }
    return it->get();
}

struct RasterCache {
    // Cost in kilobytes: enough for every screen's pictures at a large device scale.
    QCache<QString, QPixmap> pixmaps{160 * 1024};
    int made = 0;
};

RasterCache& cache() {
    static RasterCache c;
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

// Device pixels per logical unit along each axis of a painter's combined transform (rotation-free lengths).
QPointF deviceScale(const QTransform& t) {
    return {std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())};
}

QPixmap makeRaster(const Picture::Entry& e, int frame, QSize px, qreal sx, qreal sy, bool sliced) {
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
    ++cache().made;
    return QPixmap::fromImage(std::move(img));
}

// The raster of a frame covering `logical` units at the device scale (sx, sy), from the shared cache.
QPixmap cachedRaster(const Picture::Entry& e, int frame, QSizeF logical, qreal sx, qreal sy) {
    const QSize px(std::max(0, qRound(logical.width() * sx)), std::max(0, qRound(logical.height() * sy)));
    if (px.isEmpty() || px.width() > 8192 || px.height() > 8192)
        return {};
    const bool sliced = !e.slices.isNull();
    // A sliced raster depends on the scale of its borders as well as on its size.
    QString key = QString::fromLatin1(e.name) + QLatin1Char('|') + QString::number(frame) + QLatin1Char('|') +
                  QString::number(px.width()) + QLatin1Char('x') + QString::number(px.height());
    if (sliced)
        key += QLatin1Char('@') + QString::number(qRound(sx * 100)) + QLatin1Char(',') +
               QString::number(qRound(sy * 100));
    if (const QPixmap* hit = cache().pixmaps.object(key))
        return *hit;
    QPixmap pix = makeRaster(e, frame, px, sx, sy, sliced);
    if (pix.isNull())
        return pix;
    const int costKb = std::max(1, px.width() * px.height() * 4 / 1024);
    auto* stored = new QPixmap(pix);
    cache().pixmaps.insert(key, stored, costKb);
    return pix;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Picture

Picture::Picture(const QString& name, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _name(name)
    , _entry(findEntry(name)) {
    setFlag(ItemHasNoContents, false);
    // A picture never takes presses itself: they reach whatever lies beneath it.
    setAcceptedMouseButtons(Qt::NoButton);
    if (_entry) {
        if (QSvgRenderer* svg = renderer(framePath(*_entry, 1)))
            _natural = svg->viewBoxF().size();
    }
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
    update();
}

bool Picture::isAnimated() const {
    return _entry && _entry->spin != Entry::Spin::None;
}

QRectF Picture::boundingRect() const {
    return {QPointF(0, 0), _size};
}

void Picture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!_entry || _size.isEmpty())
        return;
    // Device pixels per unit: the painter's transform times the pixel ratio of the surface it paints on
    // (a high-density screen has more pixels than the view has units).
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPointF scale = deviceScale(painter->worldTransform()) * ratio;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(QPointF(0, 0), _size);
    if (_entry->spin == Entry::Spin::Whole) {
        const QPixmap pix = cachedRaster(*_entry, _frame, _size, scale.x(), scale.y());
        painter->save();
        painter->translate(target.center());
        painter->rotate(_angle);
        painter->translate(-target.center());
        painter->drawPixmap(target, pix, QRectF(pix.rect()));
        painter->restore();
        return;
    }
    const QPixmap pix = cachedRaster(*_entry, _frame, _size, scale.x(), scale.y());
    painter->drawPixmap(target, pix, QRectF(pix.rect()));
    if (_entry->spin == Entry::Spin::Layer && !_natural.isEmpty()) {
        // The turning layer keeps its place and size relative to the stretched picture.
        const qreal kx = _size.width() / _natural.width();
        const qreal ky = _size.height() / _natural.height();
        const QRectF r(_entry->spinRect.x() * kx, _entry->spinRect.y() * ky, _entry->spinRect.width() * kx,
                       _entry->spinRect.height() * ky);
        const QPixmap layer = cachedRaster(*_entry, 0, r.size(), scale.x(), scale.y());
        painter->save();
        painter->translate(r.center());
        painter->rotate(_angle);
        painter->translate(-r.center());
        painter->drawPixmap(r, layer, QRectF(layer.rect()));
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
    QSvgRenderer* svg = renderer(framePath(*e, frame));
    if (!svg)
        return {};
    const QSizeF natural = svg->viewBoxF().size();
    if (natural.isEmpty())
        return {};
    return cachedRaster(*e, frame, natural, devicePixels.width() / natural.width(),
                        devicePixels.height() / natural.height());
}

int AssetClasses::rasterCount() {
    return cache().made;
}

int AssetClasses::cachedRasters() {
    return int(cache().pixmaps.count());
}

void AssetClasses::clearCache() {
    cache().pixmaps.clear();
}

} // namespace util
