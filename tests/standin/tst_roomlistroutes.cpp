// The stand-in's room-list routes in-process, through the client's own web client: the rooms answer,
// the daily bonus by stand-in day, the push switch, the statistics and the gift pictures.
#include "platform/HttpClient.h"
#include "standin/Clock.h"
#include "standin/Standin.h"
#include "standin/Store.h"
#include "support/Warnings.h"

#include <QImage>
#include <QTest>

namespace {

class Fixture {
public:
    // Declared before standin, which is given a pointer to it: members are destroyed in reverse
    // order, so the clock outlives its user.
    standin::ManualClock clock;
    standin::Options options;
    std::unique_ptr<standin::Standin> standin;
    platform::NetworkHttpClient client;
    QString cid;

    Fixture() {
        standin = std::make_unique<standin::Standin>(options, &clock);
        QString error;
        // QVERIFY would only return from this constructor and let the test run on, so a failed
        // start ends the whole process.
        if (!standin->start(&error))
            qFatal("the stand-in did not start");
        cid = standin->store().userByName(standin::Store::DEMO_NAME)->cid;
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(standin->webPort()).arg(path);
    }
    QString post(const QString& path, const platform::HttpFields& fields) {
        // The texts in angle brackets stand for what the client did not deliver. A failure then
        // shows up in the caller's QCOMPARE as a readable mismatch.
        QString answer = QStringLiteral("<none>");
        bool done = false;
        QObject context;
        client.post(
            url(path), fields, &context, [&](const QString& a) { answer = a, done = true; },
            [&] { answer = QStringLiteral("<network error>"), done = true; });
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            return QStringLiteral("<timeout>");
        return answer;
    }
};

} // namespace

class TestRoomListRoutes : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void roomsForKnownAndUnknownUsers() {
        Fixture f;
        QCOMPARE(f.post(QStringLiteral("/mobile/rooms"), {{QStringLiteral("cid"), QStringLiteral("nobody")}}),
                 QStringLiteral("error 1"));
        const QString answer = f.post(QStringLiteral("/mobile/rooms"), {{QStringLiteral("cid"), f.cid}});
        QVERIFY(answer.contains(QLatin1String("<userName>demo</userName>")));
        // The closing bracket is part of the searched text, so a longer tag name that begins the
        // same way is not counted.
        QCOMPARE(answer.count(QLatin1String("<room>")), 8);
        QVERIFY(answer.contains(QLatin1String("<playersOnline>100</playersOnline>")));
    }

    void theBonusOncePerDayAndItsRun() {
        Fixture f;
        // Each call is a new request and may use up the day's bonus, so the order of the calls
        // below matters.
        auto bonus = [&] {
            return f.post(QStringLiteral("/mobile/generate-slot-machine-data"),
                          {{QStringLiteral("cid"), f.cid}});
        };
        const QStringList first = bonus().split(u'_');
        QCOMPARE(first.size(), 4);
        // The third field counts the days in a row: 1 at first, 2 a day later, and 1 again after a
        // gap of three days.
        QCOMPARE(first.at(2), QStringLiteral("1"));
        QCOMPARE(bonus(), QStringLiteral("error"));
        f.clock.advance(24 * 60 * 60 * 1000);
        // value() gives an empty string where at() would assert, so an answer of "error" fails the
        // comparison instead of stopping the program.
        QCOMPARE(bonus().split(u'_').value(2), QStringLiteral("2"));
        f.clock.advance(3 * 24 * 60 * 60 * 1000);
        QCOMPARE(bonus().split(u'_').value(2), QStringLiteral("1"));
    }

    // The gift handed out is the one the slot machine's claim is checked against: once, and only as given.
    void theBonusHandedOutIsClaimedOnce() {
        Fixture f;
        const QStringList gift =
            f.post(QStringLiteral("/mobile/generate-slot-machine-data"), {{QStringLiteral("cid"), f.cid}})
                .split(u'_');
        QCOMPARE(gift.size(), 4);
        auto claim = [&](const QString& points) {
            return f.post(QStringLiteral("/mobile/confirm-slot-machine-data"),
                          {{QStringLiteral("cid"), f.cid},
                           {QStringLiteral("giftId"), gift.at(0)},
                           {QStringLiteral("gameId"), gift.at(1)},
                           {QStringLiteral("bonus"), gift.at(2)},
                           {QStringLiteral("points"), points}});
        };
        // Appending a character changes the points, as 25 would become 250. This claim goes first
        // to show that a refused one leaves the gift open for the right one after it.
        QCOMPARE(claim(gift.at(3) + u'0'), QStringLiteral("error 3"));
        QCOMPARE(claim(gift.at(3)), QStringLiteral("ok"));
        QCOMPARE(claim(gift.at(3)), QStringLiteral("error 4"));
    }

    void thePushSwitchPerDevice() {
        Fixture f;
        const platform::HttpFields device{{QStringLiteral("cid"), f.cid},
                                          {QStringLiteral("deviceId"), QStringLiteral("d1")}};
        QCOMPARE(f.post(QStringLiteral("/mobile/push-notification-status"), device),
                 QStringLiteral("status 0"));
        // A copy, so that device stays without the disable field for the status requests that
        // follow.
        platform::HttpFields off = device;
        off.append({QStringLiteral("disable"), QStringLiteral("1")});
        QCOMPARE(f.post(QStringLiteral("/mobile/toggle-notification"), off), QStringLiteral("ok"));
        QCOMPARE(f.post(QStringLiteral("/mobile/push-notification-status"), device),
                 QStringLiteral("status 1"));
        // The same account with another device still reports 0: the switch belongs to the device,
        // not to the cid alone.
        QCOMPARE(f.post(QStringLiteral("/mobile/push-notification-status"),
                        {{QStringLiteral("cid"), f.cid}, {QStringLiteral("deviceId"), QStringLiteral("d2")}}),
                 QStringLiteral("status 0"));
    }

    void statisticsOfTheDemo() {
        Fixture f;
        const QStringList words = f.post(QStringLiteral("/mobile/get-profile-info"),
                                         {{QStringLiteral("userName"), QStringLiteral("demo")}})
                                      .split(u' ');
        // Checked before the at() calls, which need the index to exist. A space inside any value
        // would raise this count.
        QCOMPARE(words.size(), 16);
        QCOMPARE(words.at(0), QStringLiteral("demo"));
        QCOMPARE(words.at(6), QStringLiteral("01-01-1970"));
    }

    void giftPicturesDecode() {
        Fixture f;
        QByteArray bytes;
        bool done = false;
        QObject context;
        f.client.getBytes(
            f.url(QStringLiteral("/static/images/gifts/halba.png")), 1 << 20, &context,
            [&](const QByteArray& b) { bytes = b, done = true; }, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
        const QImage image = QImage::fromData(bytes, "PNG");
        QCOMPARE(image.size(), QSize(104, 64));
        // An alpha of 0 in the corner shows that the picture keeps its transparent background.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
};

QTEST_MAIN(TestRoomListRoutes)
#include "tst_roomlistroutes.moc"
