#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class LocalStorage;

// The platform's in-app purchase of consumable products. Every answer arrives later, as one of the six
// signals. Product information is a JSON text {"details": {id: {"price": text}}, "purchases": [data...]};
// the data of a purchase is a JSON text {"productId": id, "receipt": {...}}. A purchase stays in the
// store's queue, and is listed again in every product information, until it is consumed.
class PurchaseFacility : public QObject {
    Q_OBJECT
public:
    virtual bool isSupported() const = 0;
    virtual void setLogging(bool on) = 0;
    // The store's billing key; never logged.
    virtual void init(const QString& billingKey, bool flag) = 0;
    virtual void requestProductInfo(const QStringList& productIds, const QStringList& subscriptionIds) = 0;
    virtual void purchase(const QString& productId) = 0;
    // Removes the purchase with that product id and receipt (the JSON text of its receipt object) from
    // the store's queue.
    virtual void consume(const QString& productId, const QString& receiptJson) = 0;

signals:
    void purchaseSucceeded(const QString& purchaseData);
    void purchasingDisabled();
    void purchaseError();
    void productInformationReceived(const QString& productInformation);
    void purchasingEnabled();
    void productInformationError();
};

// A desktop's store: the prices come from the settings' "desktopStore" table (without one the store is
// not supported); a purchase asks in a small local window whether to pay, cancel or fail, unless
// KAVELTO_PURCHASE=pay|cancel|fail answers for it. Each purchase gets an order id; purchases not yet
// consumed are kept in the storage "kavelto_desktop_store" and survive restarts. Nothing leaves the
// machine.
class DesktopPurchaseFacility : public PurchaseFacility {
    Q_OBJECT
public:
    static inline const QString STORAGE_NAME = QStringLiteral("kavelto_desktop_store");

    DesktopPurchaseFacility();
    ~DesktopPurchaseFacility() override;

    bool isSupported() const override;
    void setLogging(bool on) override { _logging = on; }
    void init(const QString& billingKey, bool flag) override;
    void requestProductInfo(const QStringList& productIds, const QStringList& subscriptionIds) override;
    void purchase(const QString& productId) override;
    void consume(const QString& productId, const QString& receiptJson) override;

    // The data of every purchase not yet consumed, oldest first.
    QStringList queued() const;

    enum class Answer { Pay, Cancel, Fail };
    // What a purchase in progress does (the window's buttons and KAVELTO_PURCHASE end here).
    void finishPurchase(const QString& productId, Answer answer);

private:
    void store(const QStringList& queue);
    LocalStorage& storage() const;

    mutable std::unique_ptr<LocalStorage> _storage;
    bool _logging = false;
    bool _initialised = false;
    bool _busy = false; // one purchase window at a time, like a store's own dialog
};

} // namespace platform
