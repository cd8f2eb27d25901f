// The desktop store: prices from the settings, scripted answers, a queue that survives restarts.
#include "platform/BuildSettings.h"
#include "platform/PurchaseFacility.h"
#include "support/Warnings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using platform::DesktopPurchaseFacility;

// The price table and the scripted answer are process-wide state, and the purchase queue outlives
// a store object, so each test sets what it needs and the buying tests consume what they bought.
class PurchaseFacilityTest : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    // Holds the settings found at the start, which cleanupTestCase installs again after the last
    // test.
    platform::BuildSettings _saved;

    // Replaces only the price table and keeps the other current settings. Tests call it before
    // they construct their store.
    static void setStore(const QMap<QString, QString>& prices) {
        platform::BuildSettings s = platform::BuildSettings::current();
        s.desktopStore = prices;
        platform::BuildSettings::install(s);
    }
    // Text that is not a JSON object gives an empty object, so a bad answer shows up as missing
    // values in the comparisons that follow.
    static QJsonObject parse(const QString& json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        // QStandardPaths on Linux takes its data location from this variable, so data kept there
        // lands in the temporary directory and not in the user's own.
        qputenv("XDG_DATA_HOME", _dir.path().toUtf8() + "/data");
        _saved = platform::BuildSettings::current();
    }
    void cleanupTestCase() {
        platform::BuildSettings::install(_saved);
        qunsetenv("KAVELTO_PURCHASE");
    }

    // The settings file is whole or refused (a price that is not text is named there); the table comes
    // from a file that holds it.
    void readsTheTableFromTheSettings() {
        QFile builtIn(QStringLiteral(":/config/settings.json"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QJsonObject json = QJsonDocument::fromJson(builtIn.readAll()).object();
        // The rest of the built-in file stays as it is, so the loader gets a whole file; insert
        // replaces a table that is already there.
        json.insert(QStringLiteral("desktopStore"),
                    QJsonObject{{QStringLiteral("p1"), QStringLiteral("1,99 EUR")},
                                {QStringLiteral("p2"), QStringLiteral("5 EUR")}});
        platform::BuildSettings s;
        QString error;
        QVERIFY2(platform::BuildSettings::loadJson(QJsonDocument(json).toJson(), &s, &error),
                 qPrintable(error));
        QCOMPARE(s.desktopStore.size(), 2);
        QCOMPARE(s.desktopStore.value(QStringLiteral("p1")), QStringLiteral("1,99 EUR"));
    }

    void withoutATableThereIsNoStore() {
        setStore({});
        DesktopPurchaseFacility store;
        QVERIFY(!store.isSupported());
        QSignalSpy error(&store, &DesktopPurchaseFacility::productInformationError);
        store.requestProductInfo({QStringLiteral("p1")}, {});
        // QSignalSpy::wait counts only signals that arrive while it waits, so the error has to
        // come after requestProductInfo has returned. One emitted within the call would fail here.
        QVERIFY(error.wait(1000));
    }

    // In each row the three counts add up to 1: a purchase ends in exactly one of the three
    // signals.
    void scriptedAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<int>("errors");
        QTest::newRow("pay") << "pay" << 1 << 0 << 0;
        QTest::newRow("cancel") << "cancel" << 0 << 1 << 0;
        QTest::newRow("fail") << "fail" << 0 << 0 << 1;
    }
    void scriptedAnswers() {
        QFETCH(QString, answer);
        QFETCH(int, succeeded);
        QFETCH(int, disabled);
        QFETCH(int, errors);
        setStore({{QStringLiteral("p1"), QStringLiteral("1 EUR")}});
        qputenv("KAVELTO_PURCHASE", answer.toUtf8());
        DesktopPurchaseFacility store;
        QSignalSpy ok(&store, &DesktopPurchaseFacility::purchaseSucceeded);
        QSignalSpy off(&store, &DesktopPurchaseFacility::purchasingDisabled);
        QSignalSpy bad(&store, &DesktopPurchaseFacility::purchaseError);
        store.purchase(QStringLiteral("p1"));
        // Waits for whichever signal comes, so a wrong one fails at once in the comparisons below
        // instead of running into the time-out.
        QTRY_COMPARE(ok.size() + off.size() + bad.size(), 1);
        QCOMPARE(ok.size(), succeeded);
        QCOMPARE(off.size(), disabled);
        QCOMPARE(bad.size(), errors);
        // Empties the queue after a paid row; a purchase left here would turn up in the next test,
        // which compares the whole queue.
        for (const QString& data : store.queued())
            store.consume(
                QStringLiteral("p1"),
                QString::fromUtf8(
                    QJsonDocument(parse(data).value(QStringLiteral("receipt")).toObject()).toJson()));
    }

    // Each purchase has its own order id; the queue outlives the store object until consumed.
    void unconsumedPurchasesSurviveARestart() {
        setStore({{QStringLiteral("p1"), QStringLiteral("1 EUR")},
                  {QStringLiteral("p2"), QStringLiteral("2 EUR")}});
        // Has to be set again, since the last row of scriptedAnswers leaves "fail" in the
        // environment.
        qputenv("KAVELTO_PURCHASE", "pay");
        QStringList bought;
        {
            // The block ends this store's life before the second one is made, which stands in for
            // a restart.
            DesktopPurchaseFacility store;
            QSignalSpy ok(&store, &DesktopPurchaseFacility::purchaseSucceeded);
            store.purchase(QStringLiteral("p1"));
            store.purchase(QStringLiteral("p2"));
            QTRY_COMPARE(ok.size(), 2);
            // The signal's first argument is the purchase as JSON text, the same text that
            // queued() must give back later.
            bought = {ok.at(0).at(0).toString(), ok.at(1).at(0).toString()};
        }
        const QJsonObject first = parse(bought[0]);
        QCOMPARE(first.value(QStringLiteral("productId")).toString(), QStringLiteral("p1"));
        const QJsonObject receipt = first.value(QStringLiteral("receipt")).toObject();
        QCOMPARE(receipt.value(QStringLiteral("productId")).toString(), QStringLiteral("p1"));
        // A missing time reads as 0, so this also checks that the field is there.
        QVERIFY(receipt.value(QStringLiteral("purchaseTime")).toDouble() > 0);
        QVERIFY(receipt.value(QStringLiteral("orderId")).toString() != parse(bought[1])
                                                                           .value(QStringLiteral("receipt"))
                                                                           .toObject()
                                                                           .value(QStringLiteral("orderId"))
                                                                           .toString());

        DesktopPurchaseFacility store;
        // Compares text and order: p1 was bought first and has to come first after the restart.
        QCOMPARE(store.queued(), bought);
        QSignalSpy info(&store, &DesktopPurchaseFacility::productInformationReceived);
        store.requestProductInfo({QStringLiteral("p1"), QStringLiteral("p9")}, {});
        QVERIFY(info.wait(1000));
        const QJsonObject answer = parse(info.at(0).at(0).toString());
        // p9 has no price in the table, so it is left out of the details and does not turn the
        // answer into an error.
        QCOMPARE(answer.value(QStringLiteral("details")).toObject().keys(),
                 QStringList{QStringLiteral("p1")});
        // Both waiting purchases are listed, though p2 was not among the products asked for.
        QCOMPARE(answer.value(QStringLiteral("purchases")).toArray().size(), 2);

        // A consume names its product and receipt; a wrong product leaves the purchase.
        const QString receiptJson = QString::fromUtf8(QJsonDocument(receipt).toJson(QJsonDocument::Compact));
        store.consume(QStringLiteral("p2"), receiptJson);
        QCOMPARE(store.queued().size(), 2);
        store.consume(QStringLiteral("p1"), receiptJson);
        QCOMPARE(store.queued(), QStringList{bought[1]});
        // This receipt is in indented form while the one for p1 was compact; both must match, so
        // whitespace cannot matter.
        store.consume(
            QStringLiteral("p2"),
            QString::fromUtf8(
                QJsonDocument(parse(bought[1]).value(QStringLiteral("receipt")).toObject()).toJson()));
        QVERIFY(store.queued().isEmpty());
    }
};

// No window is needed, but the signal waits need the event loop of a core application.
QTEST_GUILESS_MAIN(PurchaseFacilityTest)
#include "tst_purchasefacility.moc"
