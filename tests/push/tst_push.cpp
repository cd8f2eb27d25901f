// Push registration and the notification switch: the token once per version, the status answer and the
// switch, over a recording push platform and the fake web service.
#include "platform/LocalStorage.h"
#include "platform/PushPlatform.h"
#include "platform/Services.h"
#include "push/PushNotificationService.h"
#include "session/Session.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using push::PushNotificationService;

namespace {

// Takes the place of the device's push platform: it records what the service asks for and does
// nothing else. A registration brings no token by itself; a test has to emit the inherited
// tokenReceived by hand, so the test decides when, and with what text, the token comes.
class RecordingPush : public platform::PushPlatform {
public:
    // Read anew on every isSupported() call, so a test can switch support off while the object is
    // installed.
    bool supported = true;
    QStringList registrations;
    // Points in time in seconds since the epoch, not delays; the two texts of a notification are
    // not kept.
    QList<qint64> scheduled;
    bool isSupported() const override { return supported; }
    void registerDevice(const QString& projectNumber) override { registrations << projectNumber; }
    void scheduleLocal(const QString&, const QString&, qint64 atSeconds) override { scheduled << atSeconds; }
};

// Returns the value of the first field with that name. A missing field gives "<absent>" and not an
// empty string, so a failed comparison tells a field that was not sent from one sent empty.
QString field(const platform::HttpRequest& request, const char* name) {
    for (const auto& [key, value] : request.fields)
        if (key == QLatin1String(name))
            return value;
    return QStringLiteral("<absent>");
}

} // namespace

class TestPush : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

private slots:
    // Qt Test runs this once, before the first init(), so the variable is set before a test opens
    // LocalStorage. On Linux, Qt takes its standard data location from it; the temporary directory
    // goes away with the test object.
    void initTestCase() { qputenv("XDG_DATA_HOME", _dir.path().toUtf8()); }

    // Runs before every test function and every data row. The session and the stored token outlive
    // a single service object, so without this a row would start from what the row before it left
    // behind.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        app::Session::reset();
        app::Session::cid = QStringLiteral("c1");
        platform::LocalStorage storage(PushNotificationService::STORAGE);
        storage.setValue(QStringLiteral("pushId"), QString());
        storage.setValue(QStringLiteral("appVersion"), QString());
    }

    // The answer is cut at each blank. Exactly two words give the second one as the number,
    // whatever the first says ("error 5" gives 5); one word or three give 1.
    void status_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("a 0") << "a 0" << 0;
        QTest::newRow("a 1") << "a 1" << 1;
        QTest::newRow("a 2") << "a 2" << 2;
        QTest::newRow("one word") << "x" << 1;
        QTest::newRow("three words") << "a b c" << 1;
        // Two words, so the second one counts: "z" has no digits and reads as 0, not as the 1 used
        // for a wrong number of words.
        QTest::newRow("no leading digits") << "a z" << 0;
        QTest::newRow("error 5") << "error 5" << 5;
        QTest::newRow("two blanks make three words") << "a  1" << 1;
    }
    // The request stays open until web.answer(), so the test can look at its fields first; the
    // status and the callback are then checked without waiting, as both are due by the time
    // answer() returns.
    void status() {
        QFETCH(QString, answer);
        QFETCH(int, status);
        shelltest::FakeWebService web;
        // Stands between the fake and the service on purpose: locals are destroyed in reverse
        // order, so the service goes first, then the installation, and the fake last.
        platform::HttpClient::ScopedInstance installed(&web);
        PushNotificationService service;
        int calls = 0;
        service.loadPushNotificationStatus([&] { ++calls; });
        const int request = web.lastTo(QStringLiteral("/mobile/push-notification-status"));
        // lastTo() gives -1 when nothing went to that path, which must not be used as an index
        // below.
        QVERIFY(request >= 0);
        QCOMPARE(field(web.requests.at(request).request, "gameId"), QStringLiteral("15"));
        QCOMPARE(field(web.requests.at(request).request, "deviceId"), QStringLiteral("00000"));
        web.answer(request, answer);
        QCOMPARE(service.currentStatus(), status);
        QCOMPARE(calls, 1);
    }

    // The value sent is 1 minus the current status: 0 sends "1" and 1 sends "0". The answer "ok"
    // makes the sent value the new status; the row with "error" keeps the old one.
    void toggle_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("disable");
        QTest::addColumn<int>("after");
        QTest::newRow("enabled, ok") << 0 << "ok"
                                     << "1" << 1;
        QTest::newRow("disabled, ok") << 1 << "ok"
                                      << "0" << 0;
        QTest::newRow("without ok") << 0 << "error"
                                    << "1" << 0;
        // The same subtraction outside 0 and 1: 1 - 2 = -1 is sent as it is and becomes the
        // status.
        QTest::newRow("status 2 asks for -1") << 2 << "ok"
                                              << "-1" << -1;
    }
    // An answer runs the callback once whether it says "ok" or not, while a failed request leaves
    // the count where it was.
    void toggle() {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, disable);
        QFETCH(int, after);
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        PushNotificationService service;
        service.setCurrentStatus(status);
        int calls = 0;
        service.togglePushNotificationStatus([&] { ++calls; });
        const int request = web.lastTo(QStringLiteral("/mobile/toggle-notification"));
        QCOMPARE(field(web.requests.at(request).request, "disable"), disable);
        web.answer(request, answer);
        QCOMPARE(service.currentStatus(), after);
        QCOMPARE(calls, 1);
        // A failed request runs nothing.
        service.togglePushNotificationStatus([&] { ++calls; });
        // The second toggle made a request of its own, so it is looked up again; the index from
        // above belongs to the one already answered.
        web.fail(web.lastTo(QStringLiteral("/mobile/toggle-notification")));
        QCOMPARE(calls, 1);
    }

    // A registration is due when push is supported and the store lacks a token, lacks a version,
    // or names a version other than 1.3, the one the service writes itself.
    void initialize_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("registers");
        QTest::newRow("token of this version") << "tok"
                                               << "1.3" << true << false;
        QTest::newRow("no token") << ""
                                  << "" << true << true;
        QTest::newRow("token without version") << "tok"
                                               << "" << true << true;
        QTest::newRow("token of an older version") << "tok"
                                                   << "1.2" << true << true;
        QTest::newRow("no token, no push on the device") << ""
                                                         << "" << false << false;
    }
    void initialize() {
        QFETCH(QString, token);
        QFETCH(QString, version);
        QFETCH(bool, supported);
        QFETCH(bool, registers);
        {
            // The inner block ends this storage object before the service is created, so the two
            // are not open on the same store together.
            platform::LocalStorage storage(PushNotificationService::STORAGE);
            storage.setValue(QStringLiteral("pushId"), token);
            storage.setValue(QStringLiteral("appVersion"), version);
        }
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        RecordingPush platform;
        platform.supported = supported;
        platform::ScopedService<platform::PushPlatform> installedPush(&platform);
        PushNotificationService service;
        service.initialize();
        QCOMPARE(platform.registrations.size(), registers ? 1 : 0);
        const int posted = web.lastTo(QStringLiteral("/mobile/save-push-token"));
        if (registers) {
            // Nothing may be posted before the platform delivers a token. For the row with version
            // 1.2 this also shows that the outdated "tok" is not sent in the meantime.
            QCOMPARE(posted, -1);
            // The token arrives after the device id: both go with it, and the token is stored.
            app::Session::DEVICE_ID = QStringLiteral("dev9");
            emit platform.tokenReceived(QString()); // an empty token is ignored
            QCOMPARE(web.countTo(QStringLiteral("/mobile/save-push-token")), 0);
            emit platform.tokenReceived(QStringLiteral("new-token"));
            // A reference into web.requests, which a further request could leave dangling; its
            // last use comes before the notices below.
            const platform::HttpRequest& sent =
                web.requests.at(web.lastTo(QStringLiteral("/mobile/save-push-token"))).request;
            QCOMPARE(field(sent, "pushToken"), QStringLiteral("new-token"));
            QCOMPARE(field(sent, "deviceId"), QStringLiteral("dev9"));
            QCOMPARE(field(sent, "cid"), QStringLiteral("c1"));
            QCOMPARE(field(sent, "appType"), QStringLiteral("0"));
            platform::LocalStorage storage(PushNotificationService::STORAGE);
            // Token and version are stored together. That is the state of the first row, so the
            // next start would post the stored token and not register again.
            QCOMPARE(storage.text(QStringLiteral("pushId")), QStringLiteral("new-token"));
            QCOMPARE(storage.text(QStringLiteral("appVersion")), QStringLiteral("1.3"));
        } else if (!token.isEmpty()) {
            // Posted at once, before the device id came: the default id goes with it.
            QVERIFY(posted >= 0);
            QCOMPARE(field(web.requests.at(posted).request, "pushToken"), token);
            QCOMPARE(field(web.requests.at(posted).request, "deviceId"), QStringLiteral("00000"));
        } else {
            QCOMPARE(posted, -1);
        }
        // The other notices change nothing.
        emit platform.permissionRefused();
        emit platform.notificationInForeground();
        emit platform.launchNotification();
    }

    // The desktop platform makes its token from the project number: the same number gives the same
    // token on every call, and different numbers give different ones.
    void theDesktopTokenIsStableAndLate() {
        platform::DesktopPushPlatform desktop;
        QStringList tokens;
        connect(&desktop, &platform::PushPlatform::tokenReceived, this,
                [&](const QString& t) { tokens << t; });
        desktop.registerDevice(QStringLiteral("123"));
        // Still empty right after the call, as the token comes through the event loop, which
        // QTRY_COMPARE keeps running while it waits. Code that registers can therefore finish its
        // own setup first.
        QVERIFY(tokens.isEmpty());
        QTRY_COMPARE(tokens.size(), 1);
        desktop.registerDevice(QStringLiteral("123"));
        QTRY_COMPARE(tokens.size(), 2);
        QCOMPARE(tokens.at(0), tokens.at(1));
        QVERIFY(tokens.at(0).startsWith(QLatin1String("desktop-push-")));
        QCOMPARE(platform::DesktopPushPlatform::tokenFor(QStringLiteral("a")),
                 platform::DesktopPushPlatform::tokenFor(QStringLiteral("a")));
        QVERIFY(platform::DesktopPushPlatform::tokenFor(QStringLiteral("a")) !=
                platform::DesktopPushPlatform::tokenFor(QStringLiteral("b")));
    }

    void localNotificationsAtNowPlusTheDelay() {
        RecordingPush platform;
        platform::ScopedService<platform::PushPlatform> installedPush(&platform);
        // Taken before the call and cut to whole seconds. If the clock passes from 100.999 to
        // 101.000 before the service reads it, the time is 161 and not 160, hence the upper bound
        // of now + 61.
        const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
        PushNotificationService::sendLocalNotification(QStringLiteral("m"), 60, QStringLiteral("t"));
        QCOMPARE(platform.scheduled.size(), 1);
        QVERIFY(platform.scheduled.first() >= now + 60 && platform.scheduled.first() <= now + 61);
        // Without support the call schedules nothing, so the list keeps its one entry.
        platform.supported = false;
        PushNotificationService::sendLocalNotification(QStringLiteral("m"), 60, QStringLiteral("t"));
        QCOMPARE(platform.scheduled.size(), 1);
    }
};

QTEST_MAIN(TestPush)
#include "tst_push.moc"
