// The rasters kept between runs: the stored file read as outside input, the key, the folder's bound, and
// the pictures that draw from it.
#include "support/Warnings.h"
#include "util/AssetClasses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

using util::AssetClasses;
using util::RasterStore;

namespace {

// The header fields are little-endian on every machine, so the tests build them the same way:
// le32(5) gives the bytes 05 00 00 00.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// As le32, for the eight bytes of the byte count.
QByteArray le64(quint64 v) {
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A small raster whose every pixel differs from its neighbours.
QImage pattern(QSize size, QImage::Format format) {
    // Distinct neighbours make a swapped row or column visible. qRgba keeps the low eight bits of
    // each part, so the values wrap in large pictures: x = 7 gives 280, stored as 24.
    QImage img(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(
                x, y,
                qRgba(x * 40, y * 60, (x + y) * 20, format == QImage::Format_RGB32 ? 255 : 55 + x * 40));
    return img;
}

// A file that cannot be opened reads the same as an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating matters when the new bytes are fewer than the old ones, as the old tail would stay
// otherwise. A failed check in here ends only this helper; the test that called it is marked as
// failed but runs on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A folder that does not exist gives an empty list, so this also works before anything has been
// written.
QStringList storedFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.raster")}, QDir::Files, QDir::Name);
}

} // namespace

// The store's folder and the memory cache of AssetClasses are static, so init and cleanup reset
// both around each test and row. Within a test, clearCache stands for a new run of the program:
// memory is empty, the files are still there.
class TestRasterStore : public QObject {
    Q_OBJECT
private slots:
    void init() {
        testsupport::failOnUnexpectedWarnings();
        QVERIFY(_dir.isValid());
        // The temporary folder is shared by all tests, so the rasters of the previous one are
        // removed here. Only the path is set afterwards; the folder itself comes into being with
        // the first write.
        QDir(folder()).removeRecursively();
        RasterStore::setFolder(folder());
        AssetClasses::clearCache();
    }
    void cleanup() {
        // An empty folder name switches the store off.
        RasterStore::setFolder(QString());
        AssetClasses::clearCache();
    }

    void rastersComeBackAsTheyWereKept_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("opaque") << int(QImage::Format_RGB32);
        QTest::newRow("see-through") << int(QImage::Format_ARGB32_Premultiplied);
    }
    void rastersComeBackAsTheyWereKept() {
        QFETCH(int, format);
        const QImage kept = pattern(QSize(5, 3), QImage::Format(format));
        const QByteArray key = RasterStore::key("<svg/>", "1", kept.size());
        QVERIFY(RasterStore::write(key, kept));
        const QImage back = RasterStore::read(key);
        QCOMPARE(back.format(), kept.format());
        QCOMPARE(back, kept);
        // The file is the header and the bare pixels: 5 x 3 x 4 = 60 bytes after the header, with
        // no padding between rows.
        QCOMPARE(QFileInfo(RasterStore::pathFor(key)).size(), RasterStore::HEADER_BYTES + 5 * 3 * 4);
    }

    // RGB888 has three bytes a pixel and is refused before a file appears.
    void onlyThirtyTwoBitRastersAreKept() {
        const QImage other = pattern(QSize(4, 4), QImage::Format_RGB888);
        const QByteArray key = RasterStore::key("<svg/>", "1", other.size());
        QVERIFY(!RasterStore::write(key, other));
        QVERIFY(!QFile::exists(RasterStore::pathFor(key)));
        // This raster would be accepted, so the refusal comes from the key: five bytes instead of
        // the 20 that key() returns.
        QVERIFY(!RasterStore::write(QByteArray("short"), pattern(QSize(4, 4), QImage::Format_RGB32)));
    }

    // Each row damages a sound file of a 4 x 3 raster: bytes put at an offset, then the file cut or
    // lengthened to a size (-1 leaves it).
    void unsoundFilesAreIgnored_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size");
        // The offsets in the rows show the header's layout: magic at 0, format version at 4, the
        // 20 bytes of the key at 8, width at 28, height at 32, pixel format at 36, byte count at
        // 40. A change to that layout has to be followed here, or the rows damage the wrong field.
        const int whole = RasterStore::HEADER_BYTES + 4 * 3 * 4;
        QTest::newRow("empty") << 0 << QByteArray() << 0;
        QTest::newRow("part of the header") << 0 << QByteArray() << 20;
        QTest::newRow("header alone") << 0 << QByteArray() << RasterStore::HEADER_BYTES;
        QTest::newRow("one byte short") << 0 << QByteArray() << whole - 1;
        QTest::newRow("one byte over") << 0 << QByteArray() << whole + 1;
        QTest::newRow("other magic") << 0 << QByteArray("KVRX") << -1;
        QTest::newRow("other format version") << 4 << le32(RasterStore::FORMAT_VERSION + 1) << -1;
        QTest::newRow("other key") << 8 << QByteArray("\xff\xff") << -1;
        QTest::newRow("no width") << 28 << le32(0) << -1;
        QTest::newRow("no height") << 32 << le32(0) << -1;
        QTest::newRow("width past the largest side") << 28 << le32(9000) << -1;
        // 5 x 3 x 4 = 60 contradicts the stored count of 48, while the file itself has the right
        // length.
        QTest::newRow("width against the byte count") << 28 << le32(5) << -1;
        QTest::newRow("unknown pixel format") << 36 << le32(3) << -1;
        // The header claims 52 bytes of pixels and 48 follow it.
        QTest::newRow("byte count past the file") << 40 << le64(4 * 3 * 4 + 4) << -1;
        // 2^62 still fits a signed 64-bit number, so it does not turn negative when read as one
        // and has to be refused for its size.
        QTest::newRow("byte count past every bound") << 40 << le64(quint64(1) << 62) << -1;
        // Width and height that agree with a huge byte count, in a short file.
        QTest::newRow("huge sides and count")
            << 28 << (le32(8192) + le32(8192) + le32(1) + le64(quint64(8192) * 8192 * 4)) << -1;
    }
    // Each row starts from a file that the store wrote itself, so the one damage is the only
    // reason for the refusal. The last row claims 8192 x 8192 x 4 = 268435456 bytes, which agrees
    // with its sides, so only the real file size gives it away.
    void unsoundFilesAreIgnored() {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        const QImage kept = pattern(QSize(4, 3), QImage::Format_RGB32);
        const QByteArray key = RasterStore::key("<svg/>", "1", kept.size());
        QVERIFY(RasterStore::write(key, kept));
        QByteArray file = readAll(RasterStore::pathFor(key));
        // As many bytes are taken out as are put in, so the fields behind them keep their offsets.
        // Rows with no bytes change nothing here and only alter the length below.
        file.replace(at, bytes.size(), bytes);
        if (size >= 0)
            file.resize(size, '\0');
        writeAll(RasterStore::pathFor(key), file);
        QVERIFY(RasterStore::read(key).isNull());
    }

    void keyFollowsWhatTheRasterIsMadeOf_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<bool>("same");
        const QByteArray red("<svg fill='red'/>");
        const QSize screen(800, 480);
        QTest::newRow("the same") << red << QByteArray("1") << screen << true;
        QTest::newRow("picture changed by one byte")
            << QByteArray("<svg fill='rad'/>") << QByteArray("1") << screen << false;
        QTest::newRow("other detail") << red << QByteArray("2") << screen << false;
        QTest::newRow("other width") << red << QByteArray("1") << QSize(801, 480) << false;
        // The swapped sides have the same area, so a key made from the pixel count alone would
        // fail here.
        QTest::newRow("sides swapped") << red << QByteArray("1") << screen.transposed() << false;
        // The parts are kept apart: a byte moved from the document to the detail is another key.
        QTest::newRow("parts run together")
            << QByteArray("<svg fill='red'/") << QByteArray(">1") << screen << false;
    }
    void keyFollowsWhatTheRasterIsMadeOf() {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, detail);
        QFETCH(QSize, pixels);
        QFETCH(bool, same);
        // The base is written out again instead of taken from the first row, so each row stands by
        // itself.
        const QByteArray base = RasterStore::key("<svg fill='red'/>", "1", QSize(800, 480));
        const QByteArray key = RasterStore::key(document, detail, pixels);
        QCOMPARE(key.size(), 20);
        QCOMPARE(key == base, same);
        QCOMPARE(RasterStore::pathFor(key) == RasterStore::pathFor(base), same);
    }

    void folderKeepsTheRastersUsedLast() {
        // Three rasters of 12 MB: two fit in the bound, the third puts out the one used longest ago.
        const QImage big = pattern(QSize(3000, 1000), QImage::Format_RGB32);
        // Each raster takes 3000 x 1000 x 4 = 12000000 bytes. If the bound changes so that three
        // fit or two do not, this fails first and says why the rest cannot hold.
        QVERIFY(3 * big.sizeInBytes() > RasterStore::BOUND_BYTES &&
                2 * big.sizeInBytes() < RasterStore::BOUND_BYTES);
        const QByteArray a = RasterStore::key("a", "", big.size());
        const QByteArray b = RasterStore::key("b", "", big.size());
        const QByteArray c = RasterStore::key("c", "", big.size());
        QVERIFY(RasterStore::write(a, big));
        // The pauses set the uses apart in time, so that which raster was used longest ago is not
        // left to the clock's resolution.
        QThread::msleep(20);
        QVERIFY(RasterStore::write(b, big));
        QThread::msleep(20);
        QVERIFY(!RasterStore::read(a).isNull()); // a is used again, so b is now the oldest
        QThread::msleep(20);
        QVERIFY(RasterStore::write(c, big));
        // Writing c brings the folder to 36000000 bytes. Removing b alone brings it back under the
        // bound, so a and c both have to stay.
        QVERIFY(QFile::exists(RasterStore::pathFor(a)));
        QVERIFY(!QFile::exists(RasterStore::pathFor(b)));
        QVERIFY(QFile::exists(RasterStore::pathFor(c)));
        QCOMPARE(storedFiles(folder()).size(), 2);
    }

    void offWithoutAFolder() {
        RasterStore::setFolder(QString());
        const QImage kept = pattern(QSize(4, 3), QImage::Format_RGB32);
        const QByteArray key = RasterStore::key("<svg/>", "1", kept.size());
        QVERIFY(!RasterStore::write(key, kept));
        QVERIFY(RasterStore::read(key).isNull());
        // Without a folder pictures are still drawn; they are just not kept.
        QVERIFY(!AssetClasses::raster(QStringLiteral("FrontpageBackground"), 1, QSize(800, 480)).isNull());
        // init had set this folder before the test switched it off, so naming a folder does not
        // create it either.
        QVERIFY(!QDir(folder()).exists());
    }

    // A large picture is drawn once and kept; a later run (here: an empty memory cache) reads the file,
    // not the document: a file with other pixels under the same key shows them.
    void largePicturesAreReadBackOnALaterRun() {
        const QImage drawn =
            AssetClasses::raster(QStringLiteral("FrontpageBackground"), 1, QSize(800, 480)).toImage();
        QVERIFY(!drawn.isNull());
        const QStringList files = storedFiles(folder());
        QCOMPARE(files.size(), 1);
        const QString path = folder() + QLatin1Char('/') + files.first();

        // An equal picture does not yet show where it came from, as drawing it again would give
        // the same pixels. The altered file further down settles that.
        AssetClasses::clearCache();
        QCOMPARE(AssetClasses::raster(QStringLiteral("FrontpageBackground"), 1, QSize(800, 480)).toImage(),
                 drawn);

        QByteArray file = readAll(path);
        // Only the pixels change. The header stays as written, so the file still passes the checks
        // for key, sides and length and is taken as sound.
        file.replace(RasterStore::HEADER_BYTES, file.size() - RasterStore::HEADER_BYTES,
                     QByteArray(file.size() - RasterStore::HEADER_BYTES, '\x7f'));
        writeAll(path, file);
        AssetClasses::clearCache();
        const QImage read =
            AssetClasses::raster(QStringLiteral("FrontpageBackground"), 1, QSize(800, 480)).toImage();
        // Each byte of a pixel is now 0x7f, the fourth included, yet the expected grey is opaque:
        // this picture is kept without transparency.
        QCOMPARE(read.pixel(400, 240), qRgb(0x7f, 0x7f, 0x7f));
    }

    // A damaged file is drawn again, the same as before, and put right for the next run.
    void damagedFileIsDrawnAgain() {
        const QImage drawn =
            AssetClasses::raster(QStringLiteral("FrontpageJoly"), 1, QSize(440, 600)).toImage();
        const QStringList files = storedFiles(folder());
        QCOMPARE(files.size(), 1);
        const QString path = folder() + QLatin1Char('/') + files.first();
        QByteArray file = readAll(path);
        // One byte less makes the length disagree with the header, as in the "one byte short" row
        // above.
        file.chop(1);
        writeAll(path, file);

        AssetClasses::clearCache();
        QCOMPARE(AssetClasses::raster(QStringLiteral("FrontpageJoly"), 1, QSize(440, 600)).toImage(), drawn);
        // The equal picture shows only that it was drawn again. The full size, 440 x 600 x 4 =
        // 1056000 bytes after the header, shows that the damaged file was replaced too.
        QCOMPARE(QFileInfo(path).size(), RasterStore::HEADER_BYTES + qint64(440) * 600 * 4);
    }

    // 64 x 64 x 4 is only 16384 bytes. The picture is still drawn, but no file is left behind.
    void smallPicturesAreNotKept() {
        QVERIFY(!AssetClasses::raster(QStringLiteral("IconClose"), 1, QSize(64, 64)).isNull());
        QVERIFY(storedFiles(folder()).isEmpty());
    }

private:
    // A subfolder, so that a test can remove it or find it missing while the temporary folder
    // itself stays valid.
    QString folder() const { return _dir.path() + QStringLiteral("/rasters"); }

    QTemporaryDir _dir;
};

QTEST_MAIN(TestRasterStore)
#include "tst_rasterstore.moc"
