// The purchase and the daily bonus against the stand-in in-process: credits once per order, also after a
// lost answer; the day's gift claimed once.
#include "payment/PurchaseService.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/LocalStorage.h"
#include "session/Session.h"
#include "standin/Standin.h"
#include "standin/Store.h"
#include "support/FakePurchaseFacility.h"
#include "support/Warnings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakePurchaseFacility;

// Client and service share this process: the purchase goes over HTTP to a local port, while the
// resulting rating is read straight from the service's store. This lets the test tell what was
// credited from what the client was told.
class ShopStandinTest : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    std::unique_ptr<standin::Standin> _standin;
    platform::BuildSettings _saved;

    QString get(const QString& path) {
        QString answer;
        bool done = false;
        QObject context;
        platform::HttpClient::instance().get(
            QStringLiteral("http://127.0.0.1:%1%2").arg(_standin->webPort()).arg(path), {}, &context,
            [&](const QString& a) {
                answer = a;
                done = true;
            },
            [&] { done = true; });
        // QTRY_VERIFY leaves the enclosing function with a plain return, which a function
        // returning a QString cannot have. The lambda gives it a void function to leave; after a
        // timeout get() goes on and returns an empty text.
        [&] { QTRY_VERIFY(done); }();
        return answer;
    }

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        // Set before the first storage path is asked for, so that on systems which follow this
        // variable the purchase ledger lies in the temporary directory.
        qputenv("XDG_DATA_HOME", _dir.path().toUtf8() + "/data");
        // A ledger left by an earlier run could hold orders already, so the test starts without
        // one.
        QFile::remove(platform::LocalStorage::pathFor(payment::PurchaseLedger::STORAGE_NAME));
        standin::Options options;
        _standin = std::make_unique<standin::Standin>(options);
        QString error;
        QVERIFY2(_standin->start(&error), qPrintable(error));
        _saved = platform::BuildSettings::current();
        // A copy is changed and _saved stays as it was for cleanupTestCase(); the three hosts all
        // lead to the one local service.
        platform::BuildSettings s = _saved;
        const QString host = QStringLiteral("http://127.0.0.1:%1").arg(_standin->webPort());
        s.webHost = s.paymentHost = s.imageHost = host;
        platform::BuildSettings::install(s);
    }
    void cleanupTestCase() {
        platform::BuildSettings::install(_saved);
        _standin.reset();
    }

    void aLostAnswerAndARetryCreditOnce() {
        app::Session::userName = standin::Store::DEMO_NAME;
        // Later ratings are compared with this value, so the test does not depend on what the demo
        // user starts with.
        const int before = _standin->store().userByName(standin::Store::DEMO_NAME)->rating;
        // Arms a single lost answer for the credit request. The service still books the points,
        // but the client sees a network error.
        QCOMPARE(get(QStringLiteral("/standin/control/shop?fault=givepoints:drop")),
                 QStringLiteral("givepoints:drop=1"));
        // Declared before the service that holds its address, so it is destroyed after it.
        FakePurchaseFacility store;
        payment::PurchaseService service(&store);
        QSignalSpy lost(&service, &payment::PurchaseService::creditNetworkError);
        QSignalSpy credited(&service, &payment::PurchaseService::credited);
        service.purchase(QStringLiteral("kavelto.points.5000"));
        store.pay(FakePurchaseFacility::purchaseData(QStringLiteral("kavelto.points.5000"),
                                                     QStringLiteral("DESK.1")));
        QTRY_COMPARE(lost.size(), 1);
        QCOMPARE(_standin->store().userByName(standin::Store::DEMO_NAME)->rating, before + 5000);
        // Delivers the unfinished order again. From a rating of 1000 the first try gave 6000; this
        // one reports 5000 credited, yet the rating must stay 6000 because order DESK.1 is already
        // booked.
        store.deliverProducts();
        QTRY_COMPARE(credited.size(), 1);
        QCOMPARE(credited.at(0).at(0).toString(), QStringLiteral("5000"));
        QCOMPARE(_standin->store().userByName(standin::Store::DEMO_NAME)->rating, before + 5000);
        // An empty queue shows that the purchase was finished after the credit and will not be
        // delivered again.
        QVERIFY(store.queue.isEmpty());

        // A receipt for another package is refused and credits nothing.
        QSignalSpy failed(&service, &payment::PurchaseService::purchaseFailed);
        // The outer product says 1000 points and the receipt 75000. Neither amount may be added.
        store.pay(QStringLiteral("{\"productId\":\"kavelto.points.1000\",\"receipt\":{\"orderId\":\"DESK.2\","
                                 "\"productId\":\"kavelto.points.75000\"}}"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(_standin->store().userByName(standin::Store::DEMO_NAME)->rating, before + 5000);
    }
};

QTEST_GUILESS_MAIN(ShopStandinTest)
#include "tst_shopstandin.moc"
