/*
 * Runs HelpLoader against a small HTTP server on the same machine and checks which files it asks
 * for, in which order, and how it ends. The server counts requests and can refuse a file a set
 * number of times, which drives the loader through its second attempt. The loader goes away by
 * itself once it is done, so the tests hold it in a QPointer and wait for that to become null. The
 * waits run the event loop, which also lets the server answer.
 */
#include "help/HelpLoader.h"
#include "support/Warnings.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using help::HelpLoader;

namespace {

// A help host whose files fail a set number of times (with a server error) before they are served.
class FlakyHelpHost {
public:
    FlakyHelpHost() {
        _server.route(QStringLiteral("/swf/<arg>"), [this](const QString& file) {
            // Recorded before the outcome is decided, so refused requests appear in hits() too.
            _hits << file;
            // value() gives 0 for a file without a count. With a count of 1 the first request gets
            // the error and the second the file.
            if (_failures.value(file) > 0) {
                --_failures[file];
                return QHttpServerResponse(QHttpServerResponder::StatusCode::InternalServerError);
            }
            // The title is the file's own name, which lets a test tell from the parsed or raw
            // content which file arrived.
            return QHttpServerResponse(
                QByteArray("application/xml"),
                (QStringLiteral("<HELP><TEXT TITLE=\"") + file + QStringLiteral("\"/></HELP>")).toUtf8());
        });
        // Port 0 lets the system pick a free port, so runs side by side do not collide.
        _port = _server.listen(QHostAddress::LocalHost, 0);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }
    void failTimes(const QString& file, int times) { _failures[file] = times; }
    const QStringList& hits() const { return _hits; }

private:
    QHttpServer _server;
    quint16 _port = 0;
    QHash<QString, int> _failures;
    QStringList _hits;
};

} // namespace

class TestHelpLoader : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void fallbackChain_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("enFailures");
        QTest::addColumn<int>("roFailures");
        QTest::addColumn<QStringList>("hits");
        QTest::addColumn<QString>("arrivedFrom"); // "" when both attempts fail

        const QString en = QStringLiteral("help_rummy_en.xml");
        const QString ro = QStringLiteral("help_rummy.xml");
        QTest::newRow("English served") << QStringLiteral("en") << 0 << 0 << QStringList{en} << en;
        // The second attempt asks for the Romanian file whichever language came first. For
        // Romanian that means the same file twice, and in no row is there a third request.
        QTest::newRow("English fails, Romanian served")
            << QStringLiteral("en") << 1 << 0 << QStringList{en, ro} << ro;
        QTest::newRow("English and Romanian fail")
            << QStringLiteral("en") << 1 << 1 << QStringList{en, ro} << QString();
        QTest::newRow("Romanian served") << QStringLiteral("ro") << 0 << 0 << QStringList{ro} << ro;
        QTest::newRow("Romanian fails once, then served")
            << QStringLiteral("ro") << 0 << 1 << QStringList{ro, ro} << ro;
        QTest::newRow("Romanian fails twice")
            << QStringLiteral("ro") << 0 << 2 << QStringList{ro, ro} << QString();
    }
    void fallbackChain() {
        QFETCH(QString, language);
        QFETCH(int, enFailures);
        QFETCH(int, roFailures);
        QFETCH(QStringList, hits);
        QFETCH(QString, arrivedFrom);

        FlakyHelpHost host;
        host.failTimes(QStringLiteral("help_rummy_en.xml"), enFailures);
        host.failTimes(QStringLiteral("help_rummy.xml"), roFailures);
        int busyHidden = 0;
        QPointer<HelpLoader> loader = HelpLoader::start(host.address(), language, [&] { ++busyHidden; });
        QSignalSpy arrived(loader.data(), &HelpLoader::arrived);
        QSignalSpy failed(loader.data(), &HelpLoader::failed);

        QTRY_VERIFY_WITH_TIMEOUT(loader.isNull(), 10000);
        QTest::qWait(50); // nothing follows the end
        QCOMPARE(host.hits(), hits);
        if (arrivedFrom.isEmpty()) {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(arrived.count(), 0);
            QCOMPARE(busyHidden, 0); // a failure leaves the busy indicator shown
        } else {
            QCOMPARE(failed.count(), 0);
            QCOMPARE(arrived.count(), 1);
            // Neither file name contains the other, so this match cannot confuse the two
            // languages.
            QVERIFY(arrived.at(0).at(0).toString().contains(arrivedFrom));
            QCOMPARE(busyHidden, 1);
        }
    }

    void unreachableHostFailsOnce() {
        int busyHidden = 0;
        // A port on which nothing listens: every attempt is refused.
        QPointer<HelpLoader> loader = HelpLoader::start(QStringLiteral("http://127.0.0.1:9"),
                                                        QStringLiteral("en"), [&] { ++busyHidden; });
        QSignalSpy failed(loader.data(), &HelpLoader::failed);
        // The spy is attached after start() and must still see both requests, so the first one may
        // be announced only once the event loop runs.
        QSignalSpy requested(loader.data(), &HelpLoader::requested);
        QTRY_VERIFY_WITH_TIMEOUT(loader.isNull(), 10000);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(requested.count(), 2);
        QCOMPARE(busyHidden, 0);
    }

    void lateFileOnlyHidesTheBusyIndicator() {
        FlakyHelpHost host;
        int busyHidden = 0;
        int screenHeard = 0;
        auto* screen = new QObject;
        HelpLoader* loader = HelpLoader::start(host.address(), QStringLiteral("en"), [&] { ++busyHidden; });
        // The screen is the context object of this connection: deleting it drops the connection,
        // and the lambda is not called. The callback given to start() has no such tie, so it still
        // hides the busy indicator.
        connect(loader, &HelpLoader::arrived, screen, [&] { ++screenHeard; });
        QPointer<HelpLoader> watch = loader;
        delete screen; // the screen is closed before the answer
        QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 10000);
        QCOMPARE(busyHidden, 1);
        QCOMPARE(screenHeard, 0);
    }
};

QTEST_MAIN(TestHelpLoader)
#include "tst_helploader.moc"
