// The buy-points screen over a fake store and the fake web service.
#include "payment/PaymentDialog.h"
#include "payment/PaymentElement.h"
#include "payment/PaymentWindow.h"
#include "payment/PurchaseService.h"
#include "platform/BuildSettings.h"
#include "platform/LocalStorage.h"
#include "session/Session.h"
#include "support/FakePurchaseFacility.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace payment;
using testsupport::FakePurchaseFacility;

namespace {

// Drives the buy-points screen through listing, pricing, buying and crediting, with the store and
// the web service both faked. Each test builds a Fixture, which makes the fakes, installs a
// purchase service over them and puts the screen on a stage. Data arrives only when a test calls
// list(), price(), pay() or answer(), so the test sets the order of events, including answers that
// come after the screen is closed. Results are read from the tiles, the result box, the commands
// sent and the calls the fakes recorded.
QString packagesXml(int count) {
    QString xml = QStringLiteral("<r>");
    // Ids count from 1, so index 0 is p1 with 1000 points. Index 3 (p4) gets an icon that is not a
    // plain name and index 4 (p5) is disabled. The doubled backslash puts a backslash and an n
    // into the XML, not a line break.
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral(
                   "<packages><packageID>p%1</packageID><topText>%2 points\\nbest\\nvalue</topText>"
                   "<bottomText>...</bottomText><enabled>%3</enabled><chipIcon>%4</chipIcon></packages>")
                   .arg(i + 1)
                   .arg((i + 1) * 1000)
                   .arg(i == 4 ? QStringLiteral("false") : QStringLiteral("true"))
                   .arg(i == 3 ? QStringLiteral("../x") : QString::number(i + 1));
    return xml + QStringLiteral("</r>");
}

// Tiles lie three to a row, 180 apart. Tile 5 is in column 2, row 1: x = 105 + 360 + 80 = 545 and
// y = 50 + 35 + 180 + 80 = 345, where 50 is the screen's own offset on the stage.
QPointF tileCentre(int i) {
    return QPointF(105 + 180 * (i % 3) + 80, 50 + 35 + 180 * (i / 3) + 80);
}

} // namespace

class PaymentWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The fake web service and the purchase service must be installed before the screen
    // is created, because creating it already sends the package request.
    struct Fixture {
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installedWeb{&web};
        FakePurchaseFacility store;
        PurchaseService service{&store};
        // Keeps whichever service was installed before, so the destructor can put it back and no
        // global pointer to this fixture's service remains.
        PurchaseService* previous = PurchaseService::install(&service);
        shot::Stage stage;
        // The QPointer turns null when the screen is deleted, so a test may delete it early and
        // the destructor's delete then does nothing.
        QPointer<PaymentWindow> screen = new PaymentWindow;
        shot::Commands commands{screen};

        Fixture() {
            screen->setPos(0, 50);
            stage.layer().addChild(screen);
        }
        // This body runs before any member is destroyed, so the screen goes while the service, the
        // store and the stage still exist.
        ~Fixture() {
            delete screen;
            PurchaseService::install(previous);
        }
        // Answers the latest package request. It does not need the screen, so it can also deliver
        // a list that comes too late.
        void list(int count = 6) { web.answer(web.lastTo(PaymentWindow::PACKAGES_PATH), packagesXml(count)); }
        // Prices p1 to p6 as "1,99 EUR" to "6,99 EUR" but leaves out p3, which stands for a
        // product the store does not know.
        void price() {
            QJsonObject details;
            for (int i = 1; i <= 6; ++i)
                if (i != 3)
                    details.insert(
                        QStringLiteral("p%1").arg(i),
                        QJsonObject{{QStringLiteral("price"), QStringLiteral("%1,99 EUR").arg(i)}});
            store.deliverProducts(details);
        }
        int credits() const { return web.countTo(PurchaseService::CREDIT_PATH); }
    };

private slots:
    void initTestCase() {
        // Set before anything asks for a storage path, so the ledger is written to the temporary
        // directory and not to the user's data.
        qputenv("XDG_DATA_HOME", _dir.path().toUtf8() + "/data");
        util::Lang::populateLang(util::Lang::EN_LANG);
        platform::BuildSettings s = platform::BuildSettings::current();
        s.paymentHost = QStringLiteral("https://pay.test");
        platform::BuildSettings::install(s);
    }
    void init() {
        testsupport::failOnUnexpectedWarnings();
        // The ledger is a file and outlives a fixture. The tests reuse the order "o-1", so an
        // entry left by one would change how the next is handled.
        QFile::remove(platform::LocalStorage::pathFor(PurchaseLedger::STORAGE_NAME));
        app::Session::userName = QStringLiteral("ana");
    }

    void parsesThePackageList() {
        const QVector<Package> packages = parsePackages(packagesXml(12));
        // Twelve packages go in and the list is cut at the maximum.
        QCOMPARE(packages.size(), PaymentWindow::MAX_PACKAGES);
        QCOMPARE(packages[0].topText, QStringLiteral("1000 points\nbest\\nvalue")); // the first "\n" only
        QVERIFY(!packages[4].enabled);
        // Text that is not XML and XML without packages both give an empty list, not a failure.
        QVERIFY(parsePackages(QStringLiteral("error")).isEmpty());
        QVERIFY(parsePackages(QStringLiteral("<r><x/></r>")).isEmpty());
    }

    // Listed, priced, bought and credited.
    void listPriceBuyAndCredit() {
        Fixture f;
        QCOMPARE(f.store.calls, QStringList{QStringLiteral("setLogging 1")});
        QCOMPARE(f.web.countTo(PaymentWindow::PACKAGES_PATH), 1);
        f.list();
        QCOMPARE(f.screen->_paymentElements.size(), 6);
        // Six tiles but five ids: the disabled p5 is still shown, yet the store is never asked
        // about it.
        QCOMPARE(f.screen->_productIDs, QString::fromLatin1("p1 p2 p3 p4 p6").split(u' '));
        for (PaymentElement* tile : f.screen->_paymentElements)
            QVERIFY(tile->isVeiled());
        QCOMPARE(f.screen->_paymentElements[0]->pictureAddress(),
                 QStringLiteral("https://img.example.invalid/images/ui/payment/1.png"));
        QVERIFY(f.screen->_paymentElements[3]->pictureAddress().isEmpty()); // not a plain name
        QVERIFY(f.screen->isProductTimerActive());
        QVERIFY(f.store.calls.contains(QStringLiteral("init")));
        // The request waits for the product timer started when the list arrived, so the test has
        // to poll for it.
        QTRY_VERIFY_WITH_TIMEOUT(f.store.calls.contains(QStringLiteral("requestProductInfo p1,p2,p3,p4,p6")),
                                 3000);
        f.price();
        QVERIFY(!f.screen->_paymentElements[0]->isVeiled());
        QCOMPARE(f.screen->_paymentElements[0]->bottomText(), QStringLiteral("1,99 EUR"));
        QVERIFY(f.screen->_paymentElements[2]->isVeiled()); // the store does not list it
        QVERIFY(f.screen->_paymentElements[4]->isVeiled()); // not enabled in the list
        f.stage.save(QStringLiteral("payment"));

        f.stage.click(tileCentre(2)); // veiled: nothing
        f.stage.click(tileCentre(0));
        QCOMPARE(f.store.calls.last(), QStringLiteral("purchase p1"));
        const QString data = FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1"));
        f.store.pay(data);
        QCOMPARE(f.credits(), 1);
        // The second word of the answer is the number of points, and it reaches the message below.
        f.web.answer(f.web.lastTo(PurchaseService::CREDIT_PATH), QStringLiteral("p1 1000"));
        QCOMPARE(f.screen->_lastReceite, data);
        QVERIFY(f.screen->resultBox());
        QCOMPARE(f.screen->resultBox()->message(),
                 QStringLiteral(
                     "Your payment tranzaction was successful. 1000 points were added to your account."));
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("updateUserData")});
        f.stage.save(QStringLiteral("payment-success"));

        // A second result takes the open box; OK closes it.
        emit f.store.purchasingDisabled();
        QCOMPARE(f.screen->resultBox()->messageType(), PaymentDialog::MESSAGE_TYPE_CANCELLED);
        f.stage.click(QPointF(250 + 150, 50 + 150 + 115));
        QVERIFY(!f.screen->resultBox());
        // One pass of the event loop, so work posted by closing the box runs while the fixture is
        // still alive.
        QTest::qWait(0);
    }

    void resultsOfTheStore() {
        Fixture f;
        f.list();
        emit f.store.purchaseError();
        QCOMPARE(f.screen->resultBox()->messageType(), PaymentDialog::MESSAGE_TYPE_ERROR);
        QVERIFY(f.screen->resultBox()->message().endsWith(
            platform::BuildSettings::current().paymentSupportAddress + QLatin1Char('.')));
        f.store.pay(FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1")));
        // "abc" is no whole number. The purchase still counts as credited, and the message leaves
        // the amount out without a doubled space.
        f.web.answer(f.web.lastTo(PurchaseService::CREDIT_PATH), QStringLiteral("p1 abc"));
        QCOMPARE(
            f.screen->resultBox()->message(),
            QStringLiteral("Your payment tranzaction was successful. points were added to your account."));
        f.store.pay(FakePurchaseFacility::purchaseData(QStringLiteral("p2"), QStringLiteral("o-2")));
        // A lost answer makes the screen ask for a connection check.
        f.web.fail(f.web.lastTo(PurchaseService::CREDIT_PATH));
        QCOMPARE(f.commands.sent.last(), QStringLiteral("checkConnection"));
    }

    // Close before the list: the screen is gone, the late list touches nothing.
    void closeBeforeTheList() {
        Fixture f;
        f.stage.click(QPointF(650 + 60, 50 + 330 + 35));
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("closePaymentWindow")});
        // The click only sends the command; the screen does not remove itself. The test then does
        // the owner's part: cleanUp first, delete after.
        f.screen->cleanUp();
        delete f.screen;
        f.list();
        QVERIFY(f.store.calls.filter(QStringLiteral("init")).isEmpty());
    }

    // Closed mid-purchase: the purchase is still credited and consumed, and nothing is shown or asked.
    void closeMidPurchaseThenSuccess() {
        Fixture f;
        f.list();
        f.price();
        f.stage.click(tileCentre(0));
        f.screen->cleanUp();
        delete f.screen;
        // The purchase service does not belong to the screen, so it handles the payment with the
        // screen already deleted.
        f.store.pay(FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1")));
        QCOMPARE(f.credits(), 1);
        f.web.answer(f.web.lastTo(PurchaseService::CREDIT_PATH), QStringLiteral("p1 1000"));
        QCOMPARE(f.store.consumed.size(), 1);
        QVERIFY(f.commands.sent.isEmpty());
    }

    // A credit answer after Close: consumed, no reload asked.
    void aCreditAnswerAfterClose() {
        Fixture f;
        f.list();
        f.store.pay(FakePurchaseFacility::purchaseData(QStringLiteral("p1"), QStringLiteral("o-1")));
        // Here the screen is cleaned up but not deleted, so it could still receive the result and
        // must ignore it.
        f.screen->cleanUp();
        f.web.answer(f.web.lastTo(PurchaseService::CREDIT_PATH), QStringLiteral("p1 1000"));
        QCOMPARE(f.store.consumed.size(), 1);
        QVERIFY(!f.screen->resultBox());
        QVERIFY(f.commands.sent.isEmpty());
    }

    // The store not supported: the list alone, and only Close works.
    void withoutAStoreOnlyTheList() {
        Fixture f;
        // Clearing the flag after construction is early enough, since the store is initialised
        // only once the list arrives.
        f.store.supported = false;
        f.list();
        QCOMPARE(f.screen->_paymentElements.size(), 6);
        QVERIFY(!f.store.calls.contains(QStringLiteral("init")));
        // Waits 100 ms past the delay, so a timer started by mistake would have fired before the
        // check.
        QTest::qWait(PaymentWindow::PRODUCT_INFO_DELAY_MS + 100);
        QVERIFY(f.store.calls.filter(QStringLiteral("requestProductInfo")).isEmpty());
    }
};

QTEST_MAIN(PaymentWindowTest)
#include "tst_paymentwindow.moc"
