// Tile faces as pixmaps: rendered at the device size a tile covers (pixel ratio included), once per face
// and size, drawn one to one, and taken again when the face or the device scale changes.
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/TileCode.h"
#include "support/Warnings.h"
#include "util/AssetClasses.h"
#include "util/Fonts.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace game::joc::components::rummy;
using util::RasterCache;

namespace {

// A scene drawn onto a surface of a pixel ratio, as a view on such a screen draws it.
QImage drawScene(QGraphicsScene& scene, qreal ratio, QSize logical = {200, 120}) {
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    scene.render(&p, QRectF(QPointF(0, 0), QSizeF(logical)), QRectF(QPointF(0, 0), QSizeF(logical)));
    p.end();
    return image;
}

Tile* addTile(QGraphicsScene& scene, int code, QPointF at, qreal scale = 1) {
    auto* tile = new Tile(*TileCode::decode(code));
    tile->setScale(scale);
    tile->setPos(at);
    scene.addItem(tile);
    return tile;
}

} // namespace

class TestTileFaces : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }

    // A 2x screen gets a face of twice the pixels, marked with its ratio, drawn pixel for pixel.
    void faceFollowsTheDevice_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("tileScale");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1x") << 1.0 << 1.0 << QSize(46, 63);
        QTest::newRow("2x screen") << 2.0 << 1.0 << QSize(92, 126);
        QTest::newRow("board scale, 1x") << 1.0 << 0.7 << QSize(32, 44);
        QTest::newRow("board scale, 2x screen") << 2.0 << 0.7 << QSize(64, 88);
        QTest::newRow("board scale, 3x screen") << 3.0 << 0.7 << QSize(97, 132);
    }
    void faceFollowsTheDevice() {
        QFETCH(qreal, ratio);
        QFETCH(qreal, tileScale);
        QFETCH(QSize, pixels);
        QGraphicsScene scene;
        Tile* tile = addTile(scene, TileCode::plain(13, Constants::BLUE), QPointF(10, 20), tileScale);
        QVERIFY(tile->facePixmap().isNull());
        const QImage image = drawScene(scene, ratio);
        const QPixmap& face = tile->facePixmap();
        QCOMPARE(face.size(), pixels);
        QCOMPARE(face.devicePixelRatio(), ratio);
        // The face lands one to one on the device pixels at the tile's place.
        const QImage drawn = image.copy(QRect(QPoint(qRound(10 * ratio), qRound(20 * ratio)), pixels));
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32),
                 face.toImage().convertToFormat(QImage::Format_ARGB32));
    }

    // The board's many tiles of one face share one render; frames after the first only draw.
    void aFaceIsRenderedOncePerDeviceSize() {
        RasterCache::clear();
        QGraphicsScene scene;
        for (int i = 0; i < 12; ++i)
            addTile(scene, TileCode::plain(7, Constants::RED), QPointF(5 + 15 * i, 5),
                    Constants::BOARD_SCALE);
        drawScene(scene, 1);
        const int made = RasterCache::made();
        const int lookups = RasterCache::lookups();
        drawScene(scene, 1);
        QCOMPARE(RasterCache::made(), made);
        QCOMPARE(RasterCache::lookups(), lookups); // no cache look-up while nothing changed

        addTile(scene, TileCode::plain(8, Constants::RED), QPointF(5, 60), Constants::BOARD_SCALE);
        drawScene(scene, 1);
        QCOMPARE(RasterCache::made(), made + 1); // only the new face; the face picture is shared

        // A denser screen: both faces and the face picture under them, at their new size.
        drawScene(scene, 2);
        QCOMPARE(RasterCache::made(), made + 1 + 3);
    }

    // A face turned, changed or drawn at another scale is drawn anew; the old pixmap is not reused.
    void aChangedFaceOrScaleGivesANewPixmap() {
        QGraphicsScene scene;
        Tile* tile = addTile(scene, TileCode::plain(2, Constants::GREEN), QPointF(0, 0));
        drawScene(scene, 1);
        const QImage two = tile->facePixmap().toImage();

        tile->setValue(3, Constants::GREEN, false);
        drawScene(scene, 1);
        const QImage three = tile->facePixmap().toImage();
        QVERIFY(three != two);

        tile->setTileBack();
        drawScene(scene, 1);
        QVERIFY(tile->facePixmap().toImage() != three);

        tile->setValue(2, Constants::GREEN, false);
        drawScene(scene, 1);
        QCOMPARE(tile->facePixmap().toImage(), two); // the same face again: the same picture

        tile->setScale(0.5);
        drawScene(scene, 1);
        QCOMPARE(tile->facePixmap().size(), QSize(23, 32));
    }
};

QTEST_MAIN(TestTileFaces)
#include "tst_tilefaces.moc"
