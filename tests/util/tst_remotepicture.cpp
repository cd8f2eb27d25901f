// Pictures by address: which addresses load, what a load shows, and answers that come too late.
#include "support/PictureBytes.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/RemotePicture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using shelltest::FakeWebService;
using util::RemotePicture;

using testsupport::pngBytes;

// The fake web service records each request and answers only when a test tells it to, so the tests
// choose the moment and the order of the answers. Requests are numbered in the order of the load
// calls, across all pictures of a test.
class TestRemotePicture : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void onlyWebAddressesWithAHostLoad_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << "http://127.0.0.1:18080/images/a.png" << true;
        // The scheme is compared without regard to case, and a query is allowed.
        QTest::newRow("https, upper-case scheme") << "HTTPS://img.example.invalid/a.png?x=1" << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("a resource") << ":/assets/login.svg" << false;
        QTest::newRow("relative") << "/images/a.png" << false;
        // The scheme is right but the host is empty, which is a separate reason to refuse.
        QTest::newRow("no host") << "http:///a.png" << false;
        QTest::newRow("ftp") << "ftp://example.invalid/a.png" << false;
        // Blanks and line breaks are neither encoded nor trimmed; the address is refused as it
        // stands.
        QTest::newRow("a blank inside") << "http://example.invalid/a b.png" << false;
        QTest::newRow("a line break after it") << "http://example.invalid/a.png\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesWithAHostLoad() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        FakeWebService web;
        // Declared before the picture, so that the picture is destroyed first, while the fake is
        // still installed.
        platform::HttpClient::ScopedInstance installed(&web);
        RemotePicture picture;
        QCOMPARE(RemotePicture::isAllowedAddress(address), allowed);
        QCOMPARE(picture.load(address), allowed);
        // A refused address must not reach the network at all; the false from load alone would not
        // show that.
        QCOMPARE(web.requests.size(), allowed ? 1 : 0);
        if (allowed) {
            // The address goes out unchanged, upper-case scheme included, and the byte bound
            // travels with the request.
            QCOMPARE(web.requests.at(0).request.url, address);
            QCOMPARE(web.requests.at(0).maxBytes, RemotePicture::MAX_BYTES);
        }
    }

    void aLoadShowsThePictureAtItsOwnOrTheDisplaySize() {
        FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        RemotePicture picture;
        QSignalSpy loaded(&picture, &RemotePicture::loaded);
        QVERIFY(picture.load(QStringLiteral("http://h.invalid/a.png")));
        QVERIFY(picture.isLoading());
        // While the load runs the node takes up no space.
        QCOMPARE(picture.boundingRect(), QRectF());
        web.answerBytes(0, pngBytes(40, 30));
        QCOMPARE(loaded.size(), 1);
        QVERIFY(picture.isLoaded());
        QCOMPARE(picture.boundingRect(), QRectF(0, 0, 40, 30));
        picture.setDisplaySize(QSizeF(80, 80));
        // The display size replaces the picture's own size without keeping its proportions: 40 x
        // 30 becomes 80 x 80.
        QCOMPARE(picture.boundingRect(), QRectF(0, 0, 80, 80));

        // On a stage it draws where it is.
        shot::Stage stage;
        auto* shown = new RemotePicture();
        stage.layer().addChild(shown);
        shown->setPos(100, 100);
        QVERIFY(shown->load(QStringLiteral("http://h.invalid/b.png")));
        // Index 1, because the first picture's request is number 0 in the same service.
        web.answerBytes(1, pngBytes(20, 20, Qt::blue));
        const QImage image = stage.render();
        // The picture covers 100 to 120 on both axes, so 110 lies inside it and 130 outside.
        QCOMPARE(image.pixelColor(110, 110), QColor(Qt::blue));
        QVERIFY(image.pixelColor(130, 130) != QColor(Qt::blue));
    }

    // A failed load leaves the node empty: a network error, bytes that are no picture, a picture too large.
    void aFailureLeavesItEmpty_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("networkError");
        QTest::newRow("network error") << QByteArray() << true;
        QTest::newRow("not a picture") << QByteArray("<html>nope</html>") << false;
        QTest::newRow("empty answer") << QByteArray() << false;
        // A PNG's signature and header chunk take 33 bytes, so 40 bytes still tell the size, but
        // the pixels are missing. Reading the size alone must not count as a load.
        QTest::newRow("a truncated picture") << pngBytes(50, 50).left(40) << false;
        // One pixel high, so the data is small and only the side can be the reason to refuse it.
        QTest::newRow("wider than any screen") << pngBytes(RemotePicture::MAX_SIDE + 1, 1) << false;
        QTest::newRow("over the byte bound") << QByteArray(RemotePicture::MAX_BYTES + 1, 'x') << false;
    }
    void aFailureLeavesItEmpty() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, networkError);
        FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        RemotePicture picture;
        QSignalSpy failed(&picture, &RemotePicture::failed);
        QSignalSpy loaded(&picture, &RemotePicture::loaded);
        QVERIFY(picture.load(QStringLiteral("http://h.invalid/a.png")));
        if (networkError)
            web.fail(0);
        else
            web.answerBytes(0, bytes);
        // One failed signal and no loaded one, so a listener hears of each load's end once.
        // isLoading has to be false again as well, or the node would seem to wait forever.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(loaded.size(), 0);
        QVERIFY(!picture.isLoaded());
        QVERIFY(!picture.isLoading());
        QCOMPARE(picture.boundingRect(), QRectF());
    }

    // The answer of an older load, or one that arrives after clear() or after the node is gone, changes
    // nothing.
    void aLateAnswerChangesNothing() {
        FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        RemotePicture picture;
        QVERIFY(picture.load(QStringLiteral("http://h.invalid/old.png")));
        QVERIFY(picture.load(QStringLiteral("http://h.invalid/new.png")));
        // The newer request is answered first. The 60 x 60 answer that follows belongs to the load
        // it replaced, so the size stays 10 x 10.
        web.answerBytes(1, pngBytes(10, 10));
        web.answerBytes(0, pngBytes(60, 60)); // the old answer, late
        QCOMPARE(picture.pictureSize(), QSize(10, 10));

        QVERIFY(picture.load(QStringLiteral("http://h.invalid/third.png")));
        QVERIFY(!picture.isLoaded()); // a new load drops the old picture at once
        // clear() also gives up the load under way, so answer number 2 finds nobody waiting for
        // it.
        picture.clear();
        web.answerBytes(2, pngBytes(30, 30));
        QVERIFY(!picture.isLoaded());

        auto gone = std::make_unique<RemotePicture>();
        QVERIFY(gone->load(QStringLiteral("http://h.invalid/gone.png")));
        gone.reset();
        web.answerBytes(3, pngBytes(30, 30)); // the fake hands it only to a living context
        // The request's context reads as null once the node is destroyed, which is how the answer
        // is kept from reaching it.
        QVERIFY(!web.requests.at(3).context);
    }

    void pressesOnlyWhenClickableAndShown() {
        FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        shot::Stage stage;
        auto* picture = new RemotePicture();
        stage.layer().addChild(picture);
        picture->setPos(200, 200);
        // Set before anything is loaded, so the first click shows that being clickable is not
        // enough on its own.
        picture->setClickable(true);
        QSignalSpy pressed(picture, &RemotePicture::pressed);
        const char* notTaken = "Mouse event \"MousePress\" not accepted by receiving widget";
        // Has to come before the click and covers one message only, so it is repeated before the
        // last click. The middle click has none: there the picture must take the press, or the
        // warning fails the test.
        QTest::ignoreMessage(QtWarningMsg, notTaken);
        stage.click(QPointF(205, 205));
        QCOMPARE(pressed.size(), 0); // nothing shown yet
        QVERIFY(picture->load(QStringLiteral("http://h.invalid/a.png")));
        web.answerBytes(0, pngBytes(20, 20));
        stage.click(QPointF(205, 205));
        QCOMPARE(pressed.size(), 1);
        // The picture is still shown at this point, so the count stays at 1 only because clicking
        // is off.
        picture->setClickable(false);
        QTest::ignoreMessage(QtWarningMsg, notTaken);
        stage.click(QPointF(205, 205));
        QCOMPARE(pressed.size(), 1);
    }
};

QTEST_MAIN(TestRemotePicture)
#include "tst_remotepicture.moc"
