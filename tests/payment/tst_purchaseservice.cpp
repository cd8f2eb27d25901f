// The purchase of points between the store and the payment host: the ledger, crediting and consuming.
#include "payment/PurchaseService.h"
#include "platform/BuildSettings.h"
#include "platform/LocalStorage.h"
#include "protocol/Base64.h"
#include "session/Session.h"
#include "support/FakePurchaseFacility.h"
#include "support/ShellFakes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using payment::PurchaseService;
using testsupport::FakePurchaseFacility;

namespace {

// Checks how PurchaseService carries a purchase from the store to the payment host and back. A
// paid purchase is entered in the ledger, posted to the credit path and consumed in the store only
// after a usable answer. Product information is the point of retry: when it arrives, purchases
// still in the store's queue are posted again if uncredited or just consumed if credited, and
// entries the store no longer reports leave the ledger. The tests set the order of payments,
// answers and restarts by hand, then read the requests, the consumed list, the signals and the
// ledger.
const QString CREDIT = PurchaseService::CREDIT_PATH;

// Returns the first field of that name. A missing field gives an empty string, so a comparison
// with a non-empty value also proves the field is there.
QString field(const platform::HttpRequest& request, const QString& name) {
    for (const auto& f : request.fields)
        if (f.first == name)
            return f.second;
    return {};
}

} // namespace

// The fakes and the service are held by pointers so that init() can build a fresh set for each
// test and data row, cleanup() can destroy them in a fixed order, and restart() can replace the
// service alone.
class PurchaseServiceTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // The settings are process-wide; this copy is put back after the last test.
    platform::BuildSettings _saved;
    std::unique_ptr<shelltest::FakeWebService> _web;
    // Refers to the object in _web, so it has to be released before that one.
    std::unique_ptr<platform::HttpClient::ScopedInstance> _installedWeb;
    std::unique_ptr<FakePurchaseFacility> _store;
    std::unique_ptr<PurchaseService> _service;

    // These three accessors dereference without a check and are valid only between init() and
    // cleanup().
    shelltest::FakeWebService& web() { return *_web; }
    FakePurchaseFacility& store() { return *_store; }
    PurchaseService& service() { return *_service; }

    // The crediting requests so far.
    QVector<platform::HttpRequest> credits() const {
        // Copies, in the order of posting. Repeated posts of one purchase each count, which is how
        // the tests detect a double crediting.
        QVector<platform::HttpRequest> out;
        for (const auto& p : _web->requests)
            if (p.request.url.endsWith(CREDIT))
                out << p.request;
        return out;
    }
    // A new run: a fresh service over the stored ledger and the same store.
    void restart() {
        // The old service is destroyed first. Assigning a new one directly would build it while
        // the old one is still connected to the store, and for a moment two services would share
        // it.
        _service.reset();
        _service = std::make_unique<PurchaseService>(_store.get());
    }

private slots:
    void initTestCase() {
        qputenv("XDG_DATA_HOME", _dir.path().toUtf8() + "/data");
        _saved = platform::BuildSettings::current();
        platform::BuildSettings settings = _saved;
        settings.paymentHost = QStringLiteral("https://pay.test");
        platform::BuildSettings::install(settings);
    }
    void cleanupTestCase() { platform::BuildSettings::install(_saved); }

    void init() {
        // Must come before the service is created, because a new service takes up the ledger it
        // finds on disk.
        QFile::remove(platform::LocalStorage::pathFor(payment::PurchaseLedger::STORAGE_NAME));
        app::Session::reset();
        app::Session::userName = QStringLiteral("ana");
        _web = std::make_unique<shelltest::FakeWebService>();
        _installedWeb = std::make_unique<platform::HttpClient::ScopedInstance>(_web.get());
        _store = std::make_unique<FakePurchaseFacility>();
        _service = std::make_unique<PurchaseService>(_store.get());
    }
    // Takes things down in reverse order: the service before the store it uses, and the installed
    // client before the fake web service it points to.
    void cleanup() {
        _service.reset();
        _store.reset();
        _installedWeb.reset();
        _web.reset();
        app::Session::reset();
    }

    // Purchases still in the store's queue are credited, each with its own receipt, then consumed once.
    void queuedPurchasesAreCreditedThenConsumed() {
        const QString a = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"));
        const QString b = FakePurchaseFacility::purchaseData(QStringLiteral("p2"), QStringLiteral("o-2"));
        // The queue is filled without a call to purchase(), as if both purchases were left over
        // from an earlier run.
        store().queue = {a, b};
        store().deliverProducts();
        QCOMPARE(credits().size(), 2);
        QCOMPARE(field(credits()[0], QStringLiteral("packageId")), QStringLiteral("p1"));
        // The posted receipt is the Base64 form of the whole purchase data, whereas consuming uses
        // the receipt taken out of it by receiptOf().
        QCOMPARE(field(credits()[0], QStringLiteral("receipt")), protocol::Base64::Encode(a));
        QCOMPARE(field(credits()[0], QStringLiteral("userName")), QStringLiteral("ana"));
        QCOMPARE(field(credits()[0], QStringLiteral("gameId")), QStringLiteral("15"));
        QCOMPARE(field(credits()[0], QStringLiteral("mobileType")), QStringLiteral("0"));
        QCOMPARE(field(credits()[1], QStringLiteral("receipt")), protocol::Base64::Encode(b));
        QVERIFY(store().consumed.isEmpty()); // nothing leaves the queue before its credit

        // The product information again while both are out: nothing is posted twice.
        store().deliverProducts();
        QCOMPARE(credits().size(), 2);

        // The two crediting requests were posted one after the other, so the one before the last
        // belongs to p1.
        web().answer(web().lastTo(CREDIT) - 1, QStringLiteral("p1 100"));
        web().answer(web().lastTo(CREDIT), QStringLiteral("p2 250"));
        QCOMPARE(store().consumed, QStringList({QStringLiteral("p1 ") + FakePurchaseFacility::receiptOf(a),
                                                QStringLiteral("p2 ") + FakePurchaseFacility::receiptOf(b)}));
        QVERIFY(store().queue.isEmpty());
        // The store's queue is empty now, so this delivery posts nothing and lets the ledger drop
        // both entries.
        store().deliverProducts();
        QCOMPARE(credits().size(), 2);
        QVERIFY(service().ledger().entries().isEmpty()); // the store forgot them: so does the ledger
    }

    // Two purchases whose answers come back the other way round: each consumes its own.
    void answersOutOfOrderConsumeTheirOwnPurchase() {
        const QString a = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-a"));
        const QString b = FakePurchaseFacility::purchaseData(QStringLiteral("p2"), QStringLiteral("o-b"));
        QSignalSpy credited(&service(), &PurchaseService::credited);
        service().purchase(QStringLiteral("p1"));
        store().pay(a);
        service().purchase(QStringLiteral("p2"));
        store().pay(b);
        // The last receipt is already b while a is still unanswered. Matching an answer by it
        // would consume the wrong purchase, so each request has to remember its own.
        QCOMPARE(service().lastReceipt(), b);
        QCOMPARE(credits().size(), 2);
        // Request 1 is p2's and is answered first; the consumed list and the signals below follow
        // the order of the answers, not of the payments.
        web().answer(1, QStringLiteral("p2 250"));
        web().answer(0, QStringLiteral("p1 100"));
        QCOMPARE(store().consumed, QStringList({QStringLiteral("p2 ") + FakePurchaseFacility::receiptOf(b),
                                                QStringLiteral("p1 ") + FakePurchaseFacility::receiptOf(a)}));
        QCOMPARE(credited.size(), 2);
        QCOMPARE(credited.at(0).at(0).toString(), QStringLiteral("250"));
        QCOMPARE(credited.at(1).at(0).toString(), QStringLiteral("100"));
    }

    // An answer credits when it has a second word and does not contain "error" anywhere. Whether
    // that word is a whole number decides only the points reported.
    void creditAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("credited");
        QTest::addColumn<QString>("points");
        QTest::newRow("points") << "p1 250" << true << "250";
        QTest::newRow("no whole number") << "p1 abc" << true << "";
        // A fraction is not cut down to 2: the points stay empty, although the purchase is
        // credited.
        QTest::newRow("a fraction") << "p1 2.5" << true << "";
        QTest::newRow("no second word") << "p1" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // Without a space this is a single word, so it is refused like "p1" alone.
        QTest::newRow("garbled") << "%%<r><cid>garbage" << false << "";
        QTest::newRow("exactly error") << "error" << false << "";
        QTest::newRow("error with a number") << "error 2" << false << "";
        // Has two words, but the text "error" inside the second is enough to refuse it.
        QTest::newRow("error inside") << "p1 xerror" << false << "";
    }
    void creditAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, credited);
        QFETCH(QString, points);
        QSignalSpy creditedSpy(&service(), &PurchaseService::credited);
        QSignalSpy failed(&service(), &PurchaseService::purchaseFailed);
        const QString a = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"));
        service().purchase(QStringLiteral("p1"));
        store().pay(a);
        web().answer(0, answer);
        QCOMPARE(creditedSpy.size(), credited ? 1 : 0);
        QCOMPARE(failed.size(), credited ? 0 : 1);
        QCOMPARE(store().consumed.size(), credited ? 1 : 0);
        if (credited)
            QCOMPARE(creditedSpy.at(0).at(0).toString(), points);
        // The entry stays in either case and only its flag differs. A credited one is kept so that
        // the store reporting it again does not lead to a second post.
        QCOMPARE(service().ledger().entries().size(), 1);
        QCOMPARE(service().ledger().entries().at(0).credited, credited);

        // The next product information: a refused one is posted again, a credited one only consumed.
        store().deliverProducts();
        // A refused purchase is still in the store's queue and goes out again, making two
        // requests; a credited one stays at one.
        QCOMPARE(credits().size(), credited ? 1 : 2);
    }

    // A lost answer leaves the purchase; the retry sends the very same bytes.
    void networkErrorKeepsThePurchaseAndRetriesTheSameReceipt() {
        QSignalSpy lost(&service(), &PurchaseService::creditNetworkError);
        const QString a = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"));
        service().purchase(QStringLiteral("p1"));
        store().pay(a);
        // Fails at network level, which raises its own signal: the host may or may not have
        // credited the purchase, so it must not be consumed.
        web().fail(0);
        QCOMPARE(lost.size(), 1);
        QVERIFY(store().consumed.isEmpty());
        store().deliverProducts();
        QCOMPARE(credits().size(), 2);
        // Compares the complete field list, user name included, so the host is given identical
        // data to recognise the purchase by.
        QCOMPARE(credits()[1].fields, credits()[0].fields);
    }

    // The ledger is written before the request goes out: a new run credits the purchase once.
    void aRestartCreditsOnceAtTheNextProductInformation() {
        const QString a = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"));
        service().purchase(QStringLiteral("p1"));
        store().pay(a);
        QCOMPARE(credits().size(), 1);
        restart(); // the answer never comes: the old run is gone
        // Changing the user shows that the name comes from the ledger entry, written at the time
        // of payment, and not from the session.
        app::Session::userName = QStringLiteral("someone-else");
        store().deliverProducts();
        QCOMPARE(credits().size(), 2);
        QCOMPARE(field(credits()[1], QStringLiteral("userName")), QStringLiteral("ana")); // who bought it
        QCOMPARE(field(credits()[1], QStringLiteral("receipt")), protocol::Base64::Encode(a));
        web().answer(1, QStringLiteral("p1 100"));
        QCOMPARE(store().consumed.size(), 1);
        // The second restart shows that the credited mark was stored as well: nothing is posted a
        // third time, and the entry goes once the store has forgotten the purchase.
        restart();
        store().deliverProducts();
        QCOMPARE(credits().size(), 2);
        QVERIFY(service().ledger().entries().isEmpty());
    }

    // A credited purchase the store reports again (its consume was lost) is only consumed.
    void aCreditedPurchaseIsNeverPostedAgain() {
        const QString a = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"));
        service().purchase(QStringLiteral("p1"));
        store().pay(a);
        web().answer(0, QStringLiteral("p1 100"));
        QCOMPARE(store().consumed.size(), 1);
        // Puts the purchase back into the queue by hand, since the fake removed it when it was
        // consumed.
        store().queue = {a}; // that consume did not reach the store
        store().deliverProducts();
        QCOMPARE(store().consumed.size(), 2);
        // This comes as a payment and not through product information, so both routes must look in
        // the ledger before posting. One post and three consumes are the result.
        store().pay(a); // and the store reports it once more
        QCOMPARE(credits().size(), 1);
        QCOMPARE(store().consumed.size(), 3);
    }

    // Nobody signed in: a purchase the ledger does not know waits for the next signed-in user.
    void nothingIsCreditedWhileNobodyIsSignedIn() {
        app::Session::userName.clear();
        store().queue = {FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"))};
        store().deliverProducts();
        QVERIFY(credits().isEmpty());
        // The purchase is recorded although it cannot be posted yet. It has no user so far, which
        // is why the next delivery can assign it to bob.
        QCOMPARE(service().ledger().entries().size(), 1);
        app::Session::userName = QStringLiteral("bob");
        store().deliverProducts();
        QCOMPARE(credits().size(), 1);
        QCOMPARE(field(credits()[0], QStringLiteral("userName")), QStringLiteral("bob"));
    }

    // A logout while the credit is out: the answer still credits and consumes the purchase.
    void aLogoutMidCreditStillConsumes() {
        QSignalSpy credited(&service(), &PurchaseService::credited);
        service().purchase(QStringLiteral("p1"));
        store().pay(FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1")));
        // The request is already out and carries ana's name, so handling the answer must not
        // depend on the session.
        app::Session::userName.clear();
        web().answer(0, QStringLiteral("p1 100"));
        QCOMPARE(credited.size(), 1);
        QCOMPARE(store().consumed.size(), 1);
        QCOMPARE(field(credits()[0], QStringLiteral("userName")), QStringLiteral("ana"));
    }

    // Data without a product id cannot be credited or consumed: the error box, and nothing posted.
    void dataWithoutAProductIdIsAnError() {
        QSignalSpy failed(&service(), &PurchaseService::purchaseFailed);
        // Valid JSON without a product id, then text that is not JSON. Both raise the signal, and
        // neither leaves an entry that could never be settled.
        store().pay(QStringLiteral("{\"receipt\":{}}"));
        store().pay(QStringLiteral("not json"));
        QCOMPARE(failed.size(), 2);
        QVERIFY(credits().isEmpty());
        QVERIFY(service().ledger().entries().isEmpty());
    }

    // Allowed is https with a host, or plain http when the host is this machine. The scheme alone
    // is not enough, as the row with an empty host shows.
    void paymentAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://pay.example/secure" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:18080/secure" << true;
        QTest::newRow("localhost") << "http://localhost/secure" << true;
        QTest::newRow("plain http") << "http://pay.example/secure" << false;
        QTest::newRow("file") << "file:///tmp/x" << false;
        QTest::newRow("no host") << "https:///secure" << false;
    }
    void paymentAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(PurchaseService::isAllowedPaymentAddress(address), allowed);
    }

    // A payment host in the clear: nothing is posted and the purchase stays.
    void aPlainHttpHostGetsNoReceipt() {
        platform::BuildSettings settings = platform::BuildSettings::current();
        settings.paymentHost = QStringLiteral("http://pay.example");
        platform::BuildSettings::install(settings);
        QSignalSpy failed(&service(), &PurchaseService::purchaseFailed);
        // Announced before the payment, because the message is expected from that call; the test
        // fails if the warning does not appear.
        QTest::ignoreMessage(
            QtWarningMsg,
            "payment: the payment host is neither https nor this machine; no purchase is credited");
        store().pay(FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1")));
        // Restored before the checks: a failing check returns at once and would leave the plain
        // http host in place for whatever runs next.
        settings.paymentHost = QStringLiteral("https://pay.test");
        platform::BuildSettings::install(settings);
        QVERIFY(credits().isEmpty());
        QCOMPARE(failed.size(), 1);
        // The entry remains, so the purchase can still be credited once the host is acceptable.
        QCOMPARE(service().ledger().entries().size(), 1);
    }
};

QTEST_GUILESS_MAIN(PurchaseServiceTest)
#include "tst_purchaseservice.moc"
