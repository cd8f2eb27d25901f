// The platform layer's own rules: the build settings file, local storage, the address opener, the device
// id, the analytics stand-in and the desktop life cycle with its device keys.
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/LocalStorage.h"
#include "platform/Services.h"
#include "support/Warnings.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using platform::BuildSettings;

namespace {

bool matches(const QString& text, const char* pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)))
        .match(text)
        .hasMatch();
}

// A window that counts the keys that reach it.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

} // namespace

class TestPlatformServices : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(_dir.isValid());
        qputenv("XDG_DATA_HOME", _dir.path().toUtf8() + "/data");
        qputenv("XDG_CONFIG_HOME", _dir.path().toUtf8() + "/config");
    }

    // --- build settings ----------------------------------------------------------------------------

    void builtInSettingsHaveEveryValueInItsForm() {
        const BuildSettings s = BuildSettings::builtIn();
        for (const QString& host : {s.webHost, s.paymentHost, s.imageHost, s.helpHost})
            QVERIFY2(host.startsWith(QLatin1String("https://")), qPrintable(host));
        QVERIFY(matches(s.gameServerAddress, "\\d{1,3}(\\.\\d{1,3}){3}"));
        QCOMPARE(s.gameServerPort, quint16(4447));
        QVERIFY(s.APP_URL.startsWith(QLatin1String("https://")));
        QVERIFY(s.storePagePrefix.startsWith(QLatin1String("https://")));
        QVERIFY(matches(s.FACEBOOK_APP_ID, "\\d+"));
        QCOMPARE(s.CURRENT_VERSION, QStringLiteral("1.3"));
        QVERIFY(matches(s.ENCRIPTION_KEY, "[a-z]{18}"));
        QVERIFY(matches(s.GOOGLE_PLAY_LICENSE_KEY, "[A-Za-z0-9+/]{390}[A-Za-z0-9+/=]{2}"));
        QVERIFY(matches(s.PROJECT_NUMBER, "\\d{13}"));
        QCOMPARE(s._adminArray.size(), 6);
        QVERIFY(!s.adUnitId.isEmpty());
        QVERIFY(matches(s.analyticsKey, "[A-Z0-9]{20}"));
        QVERIFY(matches(s.deviceIdSalt, "[a-z]{7}"));
        QCOMPARE(s.slotGames.size(), 7);
        for (const platform::SlotGame& game : s.slotGames)
            QVERIFY(!game.nameEn.isEmpty() && !game.nameRo.isEmpty() && !game.packageId.isEmpty());
        QVERIFY(!s.paymentSupportAddress.isEmpty());
    }

    void addressesJoinHostAndPath_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "https://web.example"
                               << "/mobile/rooms"
                               << "https://web.example/mobile/rooms";
        QTest::newRow("host ends with a slash") << "http://127.0.0.1:18080/"
                                                << "/swf/help_rummy.xml"
                                                << "http://127.0.0.1:18080/swf/help_rummy.xml";
    }
    void addressesJoinHostAndPath() {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, address);
        QCOMPARE(BuildSettings::joinAddress(host, path), address);
        BuildSettings s;
        s.storePagePrefix = QStringLiteral("https://store.example/details?id=");
        QCOMPARE(s.storePageAddress(QStringLiteral("com.a.b")),
                 QStringLiteral("https://store.example/details?id=com.a.b"));
    }

    void settingsFileIsReadOrRefused() {
        BuildSettings s;
        QString error;
        const QByteArray json =
            "{\"webHost\": \"http://127.0.0.1:9\", \"gameServerPort\": 70000, \"_adminArray\": [\"a\", 3, "
            "\"b\"], \"slotGames\": [{\"nameEn\": \"X\"}, 5]}";
        QVERIFY(BuildSettings::loadJson(json, &s, &error));
        QCOMPARE(s.webHost, QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(s.gameServerPort, quint16(4447)); // out of range: the standard port
        QCOMPARE(s.CURRENT_VERSION, QStringLiteral("1.3"));
        QCOMPARE(s._adminArray, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(s.slotGames.size(), 2);
        QCOMPARE(s.slotGames.at(0).nameRo, QStringLiteral("X"));

        const BuildSettings before = s;
        for (const QByteArray& broken :
             {QByteArrayLiteral("{\"webHost\": "), QByteArrayLiteral("[1, 2]"), QByteArray()}) {
            error.clear();
            QVERIFY(!BuildSettings::loadJson(broken, &s, &error));
            QVERIFY(!error.isEmpty());
            QCOMPARE(s.webHost, before.webHost); // left as it was
        }
        QVERIFY(!BuildSettings::loadFile(_dir.path() + QStringLiteral("/none.json"), &s, &error));
    }

    // --- storage -----------------------------------------------------------------------------------

    void storageIsFlushedAtOnceUnderTheDataLocation() {
        platform::LocalStorage writer(QStringLiteral("kavelto_rummy"));
        QVERIFY(writer.fileName().startsWith(_dir.path() + QStringLiteral("/data/")));
        writer.setValue(QStringLiteral("cid"), QStringLiteral("c42"));
        {
            // Another reader (a later run) sees the value without the writer being closed.
            platform::LocalStorage reader(QStringLiteral("kavelto_rummy"));
            QCOMPARE(reader.text(QStringLiteral("cid")), QStringLiteral("c42"));
            QVERIFY(!reader.contains(QStringLiteral("user_name")));
            QCOMPARE(reader.text(QStringLiteral("user_name")), QString());
        }
        const QFile::Permissions permissions = QFileInfo(writer.fileName()).permissions();
        QVERIFY(permissions & QFile::ReadOwner);
        QVERIFY(!(permissions & (QFile::ReadGroup | QFile::ReadOther)));

        // Each name is its own store, and a name never leaves the storage folder.
        platform::LocalStorage other(QStringLiteral("kavelto_rummy2"));
        QVERIFY(!other.contains(QStringLiteral("cid")));
        const QString odd = platform::LocalStorage::pathFor(QStringLiteral("../x/y"));
        QCOMPARE(QFileInfo(odd).absolutePath(), QFileInfo(writer.fileName()).absolutePath());
    }

    // --- address opener ----------------------------------------------------------------------------

    void onlyWebAddressesAreOpened_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://store.example/details?id=com.a" << true;
        QTest::newRow("http") << "http://example.org/" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("store scheme") << "market://details?id=com.a" << false;
        QTest::newRow("custom scheme") << "intent://x#Intent;end" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("relative") << "/mobile/rooms" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesAreOpened() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        struct Recorder : platform::AddressOpener {
            QStringList opened;
            bool openAllowed(const QUrl& url) override {
                opened << url.toString();
                return true;
            }
        } recorder;
        QCOMPARE(recorder.open(QUrl(address)), opened);
        QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    }

    // --- device id and analytics -------------------------------------------------------------------

    void deviceIdIsASaltedHashAnsweredLater() {
        const QString id = platform::DesktopDeviceId::saltedHash(QStringLiteral("saltwrd"), "machine-1");
        QCOMPARE(id, QString::fromLatin1(
                         QCryptographicHash::hash("saltwrdmachine-1", QCryptographicHash::Sha256).toHex()));
        QVERIFY(matches(id, "[0-9a-f]{64}"));
        QVERIFY(id != platform::DesktopDeviceId::saltedHash(QStringLiteral("another"), "machine-1"));

        platform::DesktopDeviceId service;
        if (!service.isSupported())
            QSKIP("no machine id on this machine");
        QString answer;
        QObject context;
        service.requestId(QStringLiteral("saltwrd"), &context, [&](const QString& value) { answer = value; });
        QVERIFY(answer.isEmpty()); // never inside the request
        QTRY_VERIFY(!answer.isEmpty());
        QVERIFY(matches(answer, "[0-9a-f]{64}"));

        // The asker gone, nothing answers.
        int late = 0;
        auto gone = std::make_unique<QObject>();
        service.requestId(QStringLiteral("saltwrd"), gone.get(), [&](const QString&) { ++late; });
        gone.reset();
        QTest::qWait(20);
        QCOMPARE(late, 0);
    }

    void analyticsStandInKeepsNoKey() {
        platform::DesktopAnalytics analytics;
        analytics.setAppVersion(QStringLiteral("android Rummy 1.3"));
        analytics.startSession(QStringLiteral("SECRETANALYTICSKEY00"));
        analytics.logEvent(QStringLiteral("Entered_in_login"));
        analytics.endSession();
        QCOMPARE(
            analytics.calls(),
            (QStringList{QStringLiteral("setAppVersion android Rummy 1.3"), QStringLiteral("startSession"),
                         QStringLiteral("logEvent Entered_in_login"), QStringLiteral("endSession")}));
        QVERIFY(!analytics.calls().join(u' ').contains(QLatin1String("SECRET")));
    }

    // --- life cycle and device keys ----------------------------------------------------------------

    void backgroundIsMinimisedOrHiddenNotAFocusLoss() {
        QWidget window;
        platform::AppLifecycle lifecycle(&window);
        QSignalSpy down(&lifecycle, &platform::AppLifecycle::deactivated);
        QSignalSpy up(&lifecycle, &platform::AppLifecycle::activated);
        window.show();
        QTest::qWait(20);

        QEvent focusLost(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &focusLost);
        QTest::qWait(20);
        QCOMPARE(down.count(), 0);

        window.setWindowState(Qt::WindowMinimized);
        QTRY_COMPARE(down.count(), 1);
        QVERIFY(lifecycle.isInBackground());
        window.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(up.count(), 1);

        window.hide();
        QTRY_COMPARE(down.count(), 2);
        window.show();
        QTRY_COMPARE(up.count(), 2);
        QCOMPARE(down.count(), 2);
    }

    void deviceKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("signal"); // "" when the key is left alone
        QTest::newRow("Escape is back") << int(Qt::Key_Escape) << "back";
        QTest::newRow("Menu is menu") << int(Qt::Key_Menu) << "menu";
        QTest::newRow("F1 is menu") << int(Qt::Key_F1) << "menu";
        QTest::newRow("Search is search") << int(Qt::Key_Search) << "search";
        QTest::newRow("a letter goes on") << int(Qt::Key_A) << "";
        QTest::newRow("Return goes on") << int(Qt::Key_Return) << "";
    }
    void deviceKeys() {
        QFETCH(int, key);
        QFETCH(QString, signal);
        KeyCounter window;
        platform::AppLifecycle lifecycle(&window);
        QSignalSpy back(&lifecycle, &platform::AppLifecycle::backKey);
        QSignalSpy menu(&lifecycle, &platform::AppLifecycle::menuKey);
        QSignalSpy search(&lifecycle, &platform::AppLifecycle::searchKey);

        QTest::keyClick(&window, Qt::Key(key));
        QTest::keyPress(&window, Qt::Key(key), Qt::NoModifier); // held: the repeat counts once
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&window, &repeat);

        QCOMPARE(back.count(), signal == QLatin1String("back") ? 2 : 0);
        QCOMPARE(menu.count(), signal == QLatin1String("menu") ? 2 : 0);
        QCOMPARE(search.count(), signal == QLatin1String("search") ? 2 : 0);
        // A device key goes no further; any other key reaches the window.
        QCOMPARE(window.keys, signal.isEmpty() ? 3 : 0);
    }

private:
    QTemporaryDir _dir;
};

QTEST_MAIN(TestPlatformServices)
#include "tst_services.moc"
