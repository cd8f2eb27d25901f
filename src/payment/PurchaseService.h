#pragma once

#include "payment/PurchaseLedger.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class PurchaseFacility;
}

namespace payment {

// The purchase of points from the store's report to the payment host's credit and the store's consume,
// owned by the application object so that a purchase outlives the screen that started it.
//
// Every purchase the store reports goes into the ledger (written through) before its crediting request
// goes out. Each purchase is credited with the Base64 of its own data and consumed with its own product
// id and receipt; a credited purchase is only consumed, never posted again, and leaves the ledger once
// the store no longer lists it. Purchases the store still lists at the product information are credited
// (those the ledger does not know for the signed-in user) and then consumed. Nothing is credited while
// nobody is signed in. The payment screen only starts purchases and shows the signals.
class PurchaseService : public QObject {
    Q_OBJECT
public:
    static inline const QString GAME_ID = QStringLiteral("15");
    static inline const QString MOBILE_TYPE = QStringLiteral("0");
    static inline const QString CREDIT_PATH = QStringLiteral("/secure/sms/givepointsandroid");

    // Over the facility given, or the platform's (platform::Services) when none is.
    explicit PurchaseService(platform::PurchaseFacility* facility = nullptr, QObject* parent = nullptr);
    ~PurchaseService() override;

    // The service the screens use: the one the application object installed (nullptr for none).
    static PurchaseService* installed();
    // Answers the service installed before.
    static PurchaseService* install(PurchaseService* service);

    platform::PurchaseFacility& facility() const { return *_facility; }
    bool isSupported() const;
    void setLogging(bool on);
    // Initialises the store with the build's billing key.
    void initialise();
    void requestProductInformation(const QStringList& productIds);
    // Starts a purchase for the signed-in user.
    void purchase(const QString& productId);

    // The data of the latest purchase the store reported ("" before the first).
    const QString& lastReceipt() const { return _lastReceite; }
    const PurchaseLedger& ledger() const { return _ledger; }

    // Whether the crediting request may go to that address: https, or http to this machine only.
    static bool isAllowedPaymentAddress(const QString& address);
    // The points the success box shows for a crediting answer: its word 1 when it is a whole number,
    // otherwise "".
    static QString pointsOf(const QString& answer);

signals:
    // Product id -> price, for the products the store offers.
    void pricesArrived(const QMap<QString, QString>& prices);
    void purchaseCancelled();
    // A purchase error, a purchase the store reported without a product id, or a crediting refusal.
    void purchaseFailed();
    // A purchase was credited; points is "" when the answer named no whole number.
    void credited(const QString& points);
    // The crediting request met a network error; the purchase stays in the ledger.
    void creditNetworkError();

private:
    void onPurchaseSucceeded(const QString& data);
    void onProductInformation(const QString& information);
    void credit(const QString& key);
    void consume(const LedgerEntry& entry);

    platform::PurchaseFacility* _facility;
    PurchaseLedger _ledger;
    QString _lastReceite;
    QString _purchaseUser;    // signed in when the latest purchase started
    QSet<QString> _crediting; // keys whose crediting request is out
};

} // namespace payment
