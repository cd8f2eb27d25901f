#pragma once

#include <QString>
#include <QVector>

#include <memory>

namespace platform {
class LocalStorage;
}

namespace payment {

// One purchase the store reported: its data exactly as delivered, the user signed in when it started,
// and whether the payment host has credited it.
struct LedgerEntry {
    QString data;
    QString user;
    bool credited = false;

    QString productId() const;
    // The JSON text of the data's receipt object ("" when it has none).
    QString receiptJson() const;
    // What tells purchases apart: the receipt's order id, else the receipt, else the data itself.
    QString key() const;
    bool isValid() const { return !productId().isEmpty(); }

    // The key of a purchase by its data.
    static QString keyOf(const QString& data);
};

// Every purchase between its report by the store and the store's forgetting it, in the local storage
// "kavelto_rummy_pay", written through at every change: a purchase paid for is never lost, and one
// credited is never posted again.
class PurchaseLedger {
public:
    static inline const QString STORAGE_NAME = QStringLiteral("kavelto_rummy_pay");

    PurchaseLedger();
    ~PurchaseLedger();
    PurchaseLedger(const PurchaseLedger&) = delete;
    PurchaseLedger& operator=(const PurchaseLedger&) = delete;

    const QVector<LedgerEntry>& entries() const { return _entries; }
    const LedgerEntry* find(const QString& key) const;

    // Adds the purchase unless one with its key is there; false when it was there.
    bool add(const LedgerEntry& entry);
    void setUser(const QString& key, const QString& user);
    void markCredited(const QString& key);
    void remove(const QString& key);

    // Reads the stored entries again (a new run does this at construction).
    void reload();

private:
    void save();
    LedgerEntry* findMutable(const QString& key);

    std::unique_ptr<platform::LocalStorage> _storage;
    QVector<LedgerEntry> _entries;
};

} // namespace payment
