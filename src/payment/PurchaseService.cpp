/*
 * Takes a purchase from the store's report to its credit and consumption, with the ledger holding
 * how far it has come. Purchases arrive in two ways, as a fresh report or in the list that comes
 * with the product information. Either way an unknown one is added to the ledger before credit()
 * posts it; a good answer marks the entry and then consumes it. An entry already marked goes
 * straight to consume(). A failed request leaves the entry unmarked, so the next product
 * information sends it again.
 */
#include "payment/PurchaseService.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/PurchaseFacility.h"
#include "platform/Services.h"
#include "protocol/Base64.h"
#include "protocol/Words.h"
#include "session/Session.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <utility>

namespace payment {

namespace {

PurchaseService* g_installed = nullptr;

// QJsonObject keeps its keys sorted, so equal objects give the same text whatever their order or
// spacing was. The ledger key can fall back to this text, so it has to be stable.
QString compact(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

PurchaseService* PurchaseService::installed() {
    return g_installed;
}

// Keeps a plain pointer and takes no ownership; the caller gets the previous service back and can
// install it again later.
PurchaseService* PurchaseService::install(PurchaseService* service) {
    return std::exchange(g_installed, service);
}

PurchaseService::PurchaseService(platform::PurchaseFacility* facility, QObject* parent)
    : QObject(parent)
    , _facility(facility ? facility : &platform::Services::purchaseFacility()) {
    using F = platform::PurchaseFacility;
    connect(_facility, &F::purchaseSucceeded, this, &PurchaseService::onPurchaseSucceeded);
    connect(_facility, &F::productInformationReceived, this, &PurchaseService::onProductInformation);
    connect(_facility, &F::purchasingDisabled, this, &PurchaseService::purchaseCancelled);
    connect(_facility, &F::purchaseError, this, &PurchaseService::purchaseFailed);
}

PurchaseService::~PurchaseService() {
    // A service that was already replaced must not clear its successor.
    if (g_installed == this)
        g_installed = nullptr;
}

bool PurchaseService::isSupported() const {
    return _facility->isSupported();
}

void PurchaseService::setLogging(bool on) {
    _facility->setLogging(on);
}

void PurchaseService::initialise() {
    _facility->init(platform::BuildSettings::current().GOOGLE_PLAY_LICENSE_KEY, true);
}

void PurchaseService::requestProductInformation(const QStringList& productIds) {
    _facility->requestProductInfo(productIds, {});
}

void PurchaseService::purchase(const QString& productId) {
    // The user is noted now because the store's report comes later, when somebody else may be
    // signed in.
    _purchaseUser = app::Session::userName;
    _facility->purchase(productId);
}

bool PurchaseService::isAllowedPaymentAddress(const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

QString PurchaseService::pointsOf(const QString& answer) {
    const QString points = protocol::Words(answer).word(1);
    // At most 15 digits, so the number always fits 64 bits. A second word "500" is returned as it
    // is; "-20", "1.5" or 16 digits give "".
    if (points.isEmpty() || points.size() > 15)
        return {};
    for (QChar c : points)
        if (c < u'0' || c > u'9')
            return {};
    return points;
}

void PurchaseService::onPurchaseSucceeded(const QString& data) {
    _lastReceite = data;
    const LedgerEntry entry{data, _purchaseUser.isEmpty() ? app::Session::userName : _purchaseUser, false};
    if (!entry.isValid()) {
        // Nothing to credit or consume it by: the player sees the error box with the support address.
        emit purchaseFailed();
        return;
    }
    const QString key = entry.key();
    // The store may report a purchase again after its credit, for instance when the consume did
    // not get through; then only the consume is repeated.
    if (const LedgerEntry* known = _ledger.find(key); known && known->credited) {
        consume(*known);
        return;
    }
    // For a key already in the ledger this changes nothing: the stored entry keeps its user, and
    // credit() works from that entry.
    _ledger.add(entry);
    credit(key);
}

void PurchaseService::onProductInformation(const QString& information) {
    const QJsonObject info = QJsonDocument::fromJson(information.toUtf8()).object();
    QMap<QString, QString> prices;
    const QJsonObject details = info.value(QStringLiteral("details")).toObject();
    for (auto it = details.begin(); it != details.end(); ++it) {
        const QJsonValue price = it.value().toObject().value(QStringLiteral("price"));
        if (price.isString())
            prices.insert(it.key(), price.toString());
    }
    emit pricesArrived(prices);

    // The store's queue: credited ones are consumed, the others credited (and consumed on the credit).
    QSet<QString> listed;
    // Without a "purchases" array the loop runs zero times; elements that are no objects or have
    // no product id are passed over and do not count as listed.
    for (const QJsonValue& v : info.value(QStringLiteral("purchases")).toArray()) {
        if (!v.isObject())
            continue;
        const LedgerEntry entry{compact(v.toObject()), app::Session::userName, false};
        if (!entry.isValid())
            continue;
        const QString key = entry.key();
        // Noted for known and new purchases alike, so that the pass over the ledger below does not
        // handle them a second time.
        listed.insert(key);
        if (const LedgerEntry* known = _ledger.find(key)) {
            if (known->credited)
                consume(*known);
            else
                credit(key);
            continue;
        }
        _ledger.add(entry);
        credit(key);
    }
    // The ledger's own: a credited purchase the store has forgotten leaves; one not credited is credited.
    const QVector<LedgerEntry> entries = _ledger.entries();
    // Goes over a copy, because remove() and the setUser() inside credit() change the ledger's own
    // list during the loop.
    for (const LedgerEntry& e : entries) {
        if (listed.contains(e.key()))
            continue;
        // A credited entry stays until here and not just until its consume: while the store still
        // lists the purchase, the mark is what stops a second post.
        if (e.credited)
            _ledger.remove(e.key());
        else
            credit(e.key());
    }
}

void PurchaseService::credit(const QString& key) {
    const LedgerEntry* entry = _ledger.find(key);
    // Callers may ask freely: an unknown key, a credited entry or one whose request is still out
    // ends here without a signal.
    if (!entry || entry->credited || _crediting.contains(key))
        return;
    if (entry->user.isEmpty()) {
        // A purchase whose user is unknown goes to the one signed in; with nobody, it waits.
        if (app::Session::userName.isEmpty())
            return;
        _ledger.setUser(key, app::Session::userName);
        // Looked up again, since the pointer from before the change need not be relied on after
        // it.
        entry = _ledger.find(key);
    }
    const QString address = platform::BuildSettings::current().paymentAddress(CREDIT_PATH);
    // The request carries the user name and the receipt, so the address is checked before each
    // one. This comes before the key enters _crediting; a refusal here leaves nothing behind that
    // would block a later try.
    if (!isAllowedPaymentAddress(address)) {
        qWarning("payment: the payment host is neither https nor this machine; no purchase is credited");
        emit purchaseFailed();
        return;
    }
    // Entered before the post, so the key is there to be removed however soon an answer comes.
    // Both handlers take it out again, which lets a failed purchase be retried.
    _crediting.insert(key);
    const platform::HttpFields fields{{QStringLiteral("packageId"), entry->productId()},
                                      {QStringLiteral("userName"), entry->user},
                                      {QStringLiteral("gameId"), GAME_ID},
                                      {QStringLiteral("mobileType"), MOBILE_TYPE},
                                      {QStringLiteral("receipt"), protocol::Base64::Encode(entry->data)}};
    platform::HttpClient::instance().post(
        address, fields, this,
        [this, key](const QString& answer) {
            _crediting.remove(key);
            // The answer is the product id and the points; one without a second word (an empty or
            // garbled answer) did not say that anything was credited: the purchase stays to be sent again.
            if (answer.contains(QLatin1String("error")) || protocol::Words(answer).word(1).isEmpty()) {
                emit purchaseFailed();
                return;
            }
            // Marked before the consume: if the program ends between the two, the next run finds a
            // credited entry and consumes it instead of posting it again.
            _ledger.markCredited(key);
            if (const LedgerEntry* done = _ledger.find(key))
                consume(*done);
            emit credited(pointsOf(answer));
        },
        [this, key] {
            _crediting.remove(key);
            emit creditNetworkError();
        });
}

void PurchaseService::consume(const LedgerEntry& entry) {
    _facility->consume(entry.productId(), entry.receiptJson());
}

} // namespace payment
