/*
 * Keeps the purchases in memory and writes the whole list to local storage as one JSON array after
 * each change. An entry is identified by a key computed from its purchase data; the key itself is
 * not stored. No two entries share a key, because add() and reload() both look it up first. The
 * user and the credited mark can change later, while no method here alters the data and with it
 * the key.
 */
#include "payment/PurchaseLedger.h"

#include "platform/LocalStorage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace payment {

namespace {

const QString LEDGER_KEY = QStringLiteral("ledger");

QJsonObject objectOf(const QString& json) {
    // Text that is not a JSON object gives an empty object, so callers meet missing values and
    // need no error path.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString compact(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

QString LedgerEntry::productId() const {
    const QJsonValue id = objectOf(data).value(QStringLiteral("productId"));
    return id.isString() ? id.toString() : QString();
}

QString LedgerEntry::receiptJson() const {
    const QJsonValue receipt = objectOf(data).value(QStringLiteral("receipt"));
    return receipt.isObject() ? compact(receipt.toObject()) : QString();
}

// The most specific identity wins: a non-empty order id, else the whole receipt, else the raw
// text. The prefixes keep the three kinds apart: a receipt with orderId "A1" gives "order:A1",
// while data that is just the text A1 gives "data:A1".
QString LedgerEntry::keyOf(const QString& data) {
    const QJsonValue receipt = objectOf(data).value(QStringLiteral("receipt"));
    if (receipt.isObject()) {
        const QJsonValue order = receipt.toObject().value(QStringLiteral("orderId"));
        if (order.isString() && !order.toString().isEmpty())
            return QStringLiteral("order:") + order.toString();
        // QJsonObject keeps its members sorted and the compact form has no layout, so receipts
        // that differ only in member order or white space get the same key.
        return QStringLiteral("receipt:") + compact(receipt.toObject());
    }
    return QStringLiteral("data:") + data;
}

QString LedgerEntry::key() const {
    return keyOf(data);
}

PurchaseLedger::PurchaseLedger()
    : _storage(std::make_unique<platform::LocalStorage>(STORAGE_NAME)) {
    reload();
}

PurchaseLedger::~PurchaseLedger() = default;

void PurchaseLedger::reload() {
    _entries.clear();
    // A missing or unreadable value parses to an empty array, and the ledger then starts empty.
    const QJsonArray stored = QJsonDocument::fromJson(_storage->value(LEDGER_KEY).toByteArray()).array();
    for (const QJsonValue& v : stored) {
        const QJsonObject o = v.toObject();
        LedgerEntry entry{o.value(QStringLiteral("data")).toString(),
                          o.value(QStringLiteral("user")).toString(),
                          o.value(QStringLiteral("credited")).toBool()};
        // Of two stored entries with one key the first is kept. Dropped entries leave the storage
        // only with the next save().
        if (entry.isValid() && !find(entry.key()))
            _entries.push_back(entry);
    }
}

void PurchaseLedger::save() {
    QJsonArray out;
    for (const LedgerEntry& e : _entries)
        out.append(QJsonObject{{QStringLiteral("data"), e.data},
                               {QStringLiteral("user"), e.user},
                               {QStringLiteral("credited"), e.credited}});
    _storage->setValue(LEDGER_KEY, QJsonDocument(out).toJson(QJsonDocument::Compact));
}

// The pointer leads into _entries, so use it before the list next changes.
const LedgerEntry* PurchaseLedger::find(const QString& key) const {
    for (const LedgerEntry& e : _entries)
        if (e.key() == key)
            return &e;
    return nullptr;
}

LedgerEntry* PurchaseLedger::findMutable(const QString& key) {
    return const_cast<LedgerEntry*>(find(key));
}

bool PurchaseLedger::add(const LedgerEntry& entry) {
    // False means invalid or already listed; an entry already there keeps its user and credited
    // mark.
    if (!entry.isValid() || find(entry.key()))
        return false;
    _entries.push_back(entry);
    save();
    return true;
}

void PurchaseLedger::setUser(const QString& key, const QString& user) {
    // An unknown key or an unchanged user does nothing and writes nothing.
    if (LedgerEntry* e = findMutable(key); e && e->user != user) {
        e->user = user;
        save();
    }
}

void PurchaseLedger::markCredited(const QString& key) {
    // The mark only goes from false to true; no method here takes it back, and a repeated call
    // does not write again.
    if (LedgerEntry* e = findMutable(key); e && !e->credited) {
        e->credited = true;
        save();
    }
}

void PurchaseLedger::remove(const QString& key) {
    // Comparing sizes shows whether an entry went, so an unknown key causes no write.
    const qsizetype before = _entries.size();
    _entries.removeIf([&](const LedgerEntry& e) { return e.key() == key; });
    if (_entries.size() != before)
        save();
}

} // namespace payment
