/*
 * Checks how AdmobWrapper turns two wishes, one from the room list and one from the table, into
 * commands for a single banner service. A test that drives the wrapper calls use() first, which
 * installs a new fake and clears the wishes, then makes its requests and reads the fake's counters
 * and showing flag. Arrivals are simulated with arrive(), whose signal the wrapper answers only
 * after initAdmob.
 */
#include "platform/BannerAds.h"
#include "platform/BuildSettings.h"
#include "support/Warnings.h"
#include "util/AdmobWrapper.h"

#include <QTest>

using util::AdmobWrapper;

namespace {

// A banner service that records what it is asked to do.
class FakeBannerAds : public platform::BannerAds {
    Q_OBJECT
public:
    explicit FakeBannerAds(bool supported)
        : _supported(supported) {}
    bool isSupported() const override { return _supported; }
    void setAdUnit(const QString& id) override { adUnits << id; }
    void showBanner() override {
        ++shows;
        showing = true;
    }
    void hideBanner() override {
        ++hides;
        showing = false;
    }
    // The flag goes up before the signal, so a handler that hides the banner during the emit has
    // the last word.
    void arrive() {
        showing = true; // a banner that arrives is on the screen until hidden
        emit bannerReceived();
    }

    bool _supported;
    QStringList adUnits;
    int shows = 0;
    int hides = 0;
    bool showing = false;
};

} // namespace

class TestAdmob : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeBannerAds> ads;

    void use(bool supported) {
        ads = std::make_unique<FakeBannerAds>(supported);
        AdmobWrapper::useService(ads.get());
        // Both wishes start cleared.
        AdmobWrapper::hideAdInRoom();
        AdmobWrapper::hideAdInGame();
        // The clearing calls above can reach the fake as hides; zeroing lets a later check such as
        // hides == 1 count only what the test caused.
        ads->shows = ads->hides = 0;
    }

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        platform::BuildSettings s = platform::BuildSettings::current();
        s.adUnitId = QStringLiteral("unit-under-test");
        platform::BuildSettings::install(s);
    }

    void desktopStandInHasNoAds() { QVERIFY(!platform::BannerAds::instance()->isSupported()); }

    void initAdmobOnSupportingDevice() {
        use(true);
        AdmobWrapper::initAdmob();
        AdmobWrapper::initAdmob(); // a second call does not watch twice
        QCOMPARE(ads->adUnits.value(0), QStringLiteral("unit-under-test"));
        ads->arrive();
        // No wish is set, so the one arrival brings one hide; a second watcher would make it 2.
        QCOMPARE(ads->hides, 1);
    }

    void arrivingBannerFollowsTheWishes_data() {
        QTest::addColumn<bool>("room");
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("stays");
        QTest::newRow("neither wants it") << false << false << false;
        QTest::newRow("room list wants it") << true << false << true;
        QTest::newRow("table wants it") << false << true << true;
        QTest::newRow("both want it") << true << true << true;
    }
    void arrivingBannerFollowsTheWishes() {
        QFETCH(bool, room);
        QFETCH(bool, game);
        QFETCH(bool, stays);
        use(true);
        AdmobWrapper::initAdmob();
        if (room)
            AdmobWrapper::showAdInRoom();
        if (game)
            AdmobWrapper::showAdInGame();
        ads->arrive();
        QCOMPARE(ads->showing, stays);
    }

    void bannerAfterBothWishesClearedIsHidden() {
        use(true);
        AdmobWrapper::initAdmob();
        AdmobWrapper::showAdInRoom();
        AdmobWrapper::showAdInGame();
        AdmobWrapper::hideAdInRoom();
        AdmobWrapper::hideAdInGame();
        // arrive() raises the flag again, so only a hide made in answer to the signal can leave it
        // down.
        ads->arrive();
        QVERIFY(!ads->showing);
    }

    // Show and hide act at once, whatever the other wish says.
    void hideActsOnTheOneBanner() {
        use(true);
        AdmobWrapper::showAdInRoom();
        QVERIFY(ads->showing);
        AdmobWrapper::hideAdInGame();
        QVERIFY(!ads->showing);
        // The getters report the wishes, not the screen: the room's wish survives although the
        // banner has just been hidden.
        QVERIFY(AdmobWrapper::roomVisible());
        QVERIFY(!AdmobWrapper::gameVisible());
        AdmobWrapper::showAdInRoom(); // the room list shows it again when it becomes current
        QVERIFY(ads->showing);
        AdmobWrapper::showAdInGame();
        AdmobWrapper::hideAdInRoom();
        QVERIFY(!ads->showing);
        QVERIFY(AdmobWrapper::gameVisible());
    }

    void deviceWithoutAdsOnlyKeepsTheWishes() {
        use(false);
        AdmobWrapper::initAdmob();
        QVERIFY(ads->adUnits.isEmpty());
        AdmobWrapper::showAdInRoom();
        AdmobWrapper::showAdInGame();
        QVERIFY(AdmobWrapper::roomVisible());
        QVERIFY(AdmobWrapper::gameVisible());
        AdmobWrapper::hideAdInRoom();
        QCOMPARE(ads->shows, 0);
        QCOMPARE(ads->hides, 0);
        // The table hands over the ad unit on every device.
        AdmobWrapper::initAdsInGame();
        // initAdmob added nothing here, so the single entry comes from initAdsInGame.
        QCOMPARE(ads->adUnits, QStringList{QStringLiteral("unit-under-test")});
    }

    void withoutInitArrivalsAreNotWatched() {
        use(true);
        AdmobWrapper::initAdsInGame(); // no watching either
        ads->arrive();
        // No wish is set either, so a watched arrival would have counted a hide.
        QCOMPARE(ads->hides, 0);
    }

    // The last fake lives until the test object goes, so the wrapper is detached from it before
    // that.
    void cleanupTestCase() { AdmobWrapper::useService(nullptr); }
};

QTEST_MAIN(TestAdmob)
#include "tst_admob.moc"
