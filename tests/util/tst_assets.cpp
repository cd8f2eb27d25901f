#include "support/Warnings.h"
#include "util/AssetClasses.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

using util::AssetClasses;
using util::Picture;
using util::RasterCache;

namespace {

// Share of pixels that are not fully transparent.
qreal coverage(const QImage& img) {
    if (img.isNull())
        return 0;
    qint64 drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            drawn += qAlpha(img.pixel(x, y)) > 0;
    return qreal(drawn) / (qint64(img.width()) * img.height());
}

// Same size and, pixel by pixel, the same colour within rounding.
bool alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 2 || qAbs(qGreen(p) - qGreen(q)) > 2 ||
                qAbs(qBlue(p) - qBlue(q)) > 2 || qAbs(qAlpha(p) - qAlpha(q)) > 2)
                return false;
        }
    }
    return true;
}

QImage paintAtScale(Picture* pic, qreal scale) {
    QImage img(QSize(qCeil(pic->width() * scale), qCeil(pic->height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    pic->paint(&p, nullptr, nullptr);
    return img;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void registryHoldsEachNameOnce() {
        const QStringList& names = AssetClasses::names();
        QCOMPARE(names.size(), 78);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QVERIFY(!AssetClasses::contains(QStringLiteral("NoSuchPicture")));
        QCOMPARE(AssetClasses::create(QStringLiteral("NoSuchPicture")), nullptr);
    }

    // Every entry, every frame: a real picture with a size, that draws something.
    void everyEntryCreatesAndDraws() {
        for (const QString& name : AssetClasses::names()) {
            std::unique_ptr<Picture> pic(AssetClasses::create(name));
            QVERIFY2(pic && pic->isValid(), qPrintable(name));
            QVERIFY2(!pic->naturalSize().isEmpty(), qPrintable(name));
            QCOMPARE(pic->size(), pic->naturalSize());
            for (int f = 1; f <= pic->totalFrames(); ++f) {
                pic->gotoFrame(f);
                const QImage img = paintAtScale(pic.get(), 1);
                QVERIFY2(coverage(img) > 0.01, qPrintable(name + QLatin1Char(' ') + QString::number(f)));
            }
        }
    }

    void framedEntries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("frames");
        QTest::newRow("games reel") << QStringLiteral("GamesSlotMachine") << 8;
        QTest::newRow("digit reel") << QStringLiteral("NumbersSlotMachine") << 10;
        QTest::newRow("level badges") << QStringLiteral("Badges") << 20;
        QTest::newRow("arrow sign") << QStringLiteral("Arrows") << 1;
    }
    void framedEntries() {
        QFETCH(QString, name);
        QFETCH(int, frames);
        std::unique_ptr<Picture> pic(AssetClasses::create(name));
        QCOMPARE(pic->totalFrames(), frames);
        QCOMPARE(pic->currentFrame(), 1);
        pic->gotoFrame(frames);
        QCOMPARE(pic->currentFrame(), frames);
        // A level or digit outside the frames shows the nearest frame rather than nothing.
        pic->gotoFrame(frames + 5);
        QCOMPARE(pic->currentFrame(), frames);
        pic->gotoFrame(0);
        QCOMPARE(pic->currentFrame(), 1);
    }

    void framesDiffer() {
        std::unique_ptr<Picture> pic(AssetClasses::create(QStringLiteral("NumbersSlotMachine")));
        const QImage zero = paintAtScale(pic.get(), 1);
        pic->gotoFrame(2);
        QVERIFY(paintAtScale(pic.get(), 1) != zero);
    }

    // The raster is made at the device size and reused for every picture of that name and size.
    void rasterIsMadeOncePerDeviceSize() {
        AssetClasses::clearCache();
        std::unique_ptr<Picture> a(AssetClasses::create(QStringLiteral("RummyTileFront")));
        std::unique_ptr<Picture> b(AssetClasses::create(QStringLiteral("RummyTileFront")));
        const QSizeF natural = a->naturalSize();
        const int before = AssetClasses::rasterCount();
        const QPixmap direct =
            AssetClasses::raster(QStringLiteral("RummyTileFront"), 1, (natural * 2).toSize());
        QCOMPARE(direct.size(), (natural * 2).toSize());
        QCOMPARE(AssetClasses::rasterCount(), before + 1);
        paintAtScale(a.get(), 2); // the same device size: no new raster
        paintAtScale(b.get(), 2);
        QCOMPARE(AssetClasses::rasterCount(), before + 1);
        paintAtScale(a.get(), 3); // a larger device: drawn anew, sharp
        QCOMPARE(AssetClasses::rasterCount(), before + 2);
        a->setSize(natural.width() * 2, natural.height()); // stretched: a raster of its own
        paintAtScale(a.get(), 1);
        QCOMPARE(AssetClasses::rasterCount(), before + 3);
        QCOMPARE(AssetClasses::cachedRasters(), 3);
    }

    // On a high-density screen the surface has more pixels than units: the raster follows the pixels.
    void rasterFollowsThePixelRatioOfTheSurface() {
        AssetClasses::clearCache();
        std::unique_ptr<Picture> pic(AssetClasses::create(QStringLiteral("JolyHead")));
        const QSize devicePixels = (pic->naturalSize() * 3).toSize();
        QImage surface(devicePixels, QImage::Format_ARGB32_Premultiplied);
        surface.setDevicePixelRatio(3);
        surface.fill(Qt::transparent);
        const int before = AssetClasses::rasterCount();
        QPainter p(&surface);
        pic->paint(&p, nullptr, nullptr);
        p.end();
        QCOMPARE(AssetClasses::rasterCount(), before + 1);
        // The raster that was made is the one of the device size: asking for it makes nothing new.
        const QPixmap raster = AssetClasses::raster(QStringLiteral("JolyHead"), 1, devicePixels);
        QCOMPARE(raster.size(), devicePixels);
        QCOMPARE(AssetClasses::rasterCount(), before + 1);
        // On whole pixels it is copied as it is, pixel for pixel.
        QImage drawn = surface.convertToFormat(QImage::Format_ARGB32);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn, raster.toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // A picture works out its raster when its size, frame or device scale changes; painting it again
    // unchanged only draws, without asking the cache.
    void paintingOnlyDraws() {
        RasterCache::clear();
        std::unique_ptr<Picture> pic(AssetClasses::create(QStringLiteral("NumbersSlotMachine")));
        const QImage first = paintAtScale(pic.get(), 1);
        const int made = RasterCache::made();
        const int lookups = RasterCache::lookups();
        QCOMPARE(paintAtScale(pic.get(), 1), first);
        QCOMPARE(RasterCache::lookups(), lookups);

        pic->gotoFrame(2);
        const QImage second = paintAtScale(pic.get(), 1);
        QVERIFY(second != first);
        QCOMPARE(RasterCache::made(), made + 1);

        pic->setSize(pic->width() / 2, pic->height() / 2);
        QCOMPARE(paintAtScale(pic.get(), 2).size(), second.size());
        QCOMPARE(RasterCache::made(), made + 1); // half the size at twice the scale: the same pixels

        pic->setSize(pic->width() * 2, pic->height() * 2);
        QCOMPARE(paintAtScale(pic.get(), 2).size(), second.size() * 2);
        QCOMPARE(RasterCache::made(), made + 2);
        QCOMPARE(paintAtScale(pic.get(), 1), second); // back at scale 1: from the cache, as before
        QCOMPARE(RasterCache::made(), made + 2);
    }

    // However many sizes are asked for, the cache holds no more than its bound, and keeps the newest.
    void cacheStaysWithinItsBound() {
        RasterCache::clear();
        const QSize big(1000, 1400); // 5.3 MiB each
        const int rasters = int(2 * RasterCache::BOUND_BYTES / (qint64(big.width()) * big.height() * 4)) + 1;
        QPixmap last;
        for (int i = 0; i < rasters; ++i) {
            last = AssetClasses::raster(QStringLiteral("RummyTileBack"), 1, big + QSize(i, i));
            QCOMPARE(last.size(), big + QSize(i, i));
            QVERIFY(RasterCache::bytes() <= RasterCache::BOUND_BYTES);
        }
        QVERIFY(RasterCache::count() < rasters);
        const int made = RasterCache::made();
        AssetClasses::raster(QStringLiteral("RummyTileBack"), 1, last.size());
        QCOMPARE(RasterCache::made(), made);
        // A raster larger than the whole bound is made and handed out, but not kept.
        const QPixmap huge = AssetClasses::raster(QStringLiteral("RummyTileBack"), 1, QSize(3000, 3000));
        QCOMPARE(huge.size(), QSize(3000, 3000));
        QVERIFY(RasterCache::bytes() <= RasterCache::BOUND_BYTES);
        RasterCache::clear();
    }

    // A picture's size is read from its file's root element before the document is parsed: it is the
    // size the SVG reader itself gives.
    void naturalSizeIsTheDocumentsOwn() {
        for (const QString& name : AssetClasses::names()) {
            std::unique_ptr<Picture> pic(AssetClasses::create(name));
            const QString path = QStringLiteral(":/assets/pictures/") + name +
                                 (pic->totalFrames() > 1 ? QStringLiteral("_1.svg") : QStringLiteral(".svg"));
            QSvgRenderer svg(path);
            QVERIFY2(svg.isValid(), qPrintable(name));
            QCOMPARE(pic->naturalSize(), svg.viewBoxF().size());
        }
    }

    // A stretched panel keeps its corners: the corner of a large panel is the corner of a small one.
    void stretchedPanelKeepsItsCorners() {
        std::unique_ptr<Picture> small(AssetClasses::create(QStringLiteral("Win_Beige")));
        std::unique_ptr<Picture> large(AssetClasses::create(QStringLiteral("Win_Beige")));
        large->setSize(410, 360);
        const QImage s = paintAtScale(small.get(), 2);
        const QImage l = paintAtScale(large.get(), 2);
        QCOMPARE(l.size(), QSize(820, 720));
        const QRect corner(0, 0, 24, 24);
        QVERIFY(alike(l.copy(corner), s.copy(corner)));
        const QRect farCorner(l.width() - 24, l.height() - 24, 24, 24);
        QVERIFY(alike(l.copy(farCorner), s.copy(QRect(s.width() - 24, s.height() - 24, 24, 24))));
    }

    void animationsPlayWhileShown_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("busy indicator") << QStringLiteral("Gear_Stage");
        QTest::newRow("connecting") << QStringLiteral("Connect_Class");
        QTest::newRow("authenticating") << QStringLiteral("Auth_Class");
    }
    void animationsPlayWhileShown() {
        QFETCH(QString, name);
        QGraphicsScene scene;
        Picture* pic = AssetClasses::create(name);
        QVERIFY(pic->isAnimated());
        QVERIFY(!pic->isPlaying()); // not on a display yet
        scene.addItem(pic);
        QVERIFY(pic->isPlaying());
        const qreal start = pic->animationAngle();
        QTRY_VERIFY(pic->animationAngle() != start);
        pic->setVisible(false);
        QVERIFY(!pic->isPlaying());
        pic->setVisible(true);
        QVERIFY(pic->isPlaying());
        scene.removeItem(pic);
        QVERIFY(!pic->isPlaying());
        delete pic;
    }

    void stillPicturesDoNotPlay() {
        QGraphicsScene scene;
        Picture* pic = AssetClasses::create(QStringLiteral("Win_White"));
        scene.addItem(pic);
        QVERIFY(!pic->isAnimated());
        QVERIFY(!pic->isPlaying());
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
