/*
 * Plays the part of a store on the local machine: prices come from the build settings, and paid
 * purchases wait in local storage as a JSON array of texts. A purchase goes from purchase(),
 * through an environment variable or a message box, to finishPurchase(), which adds it to that
 * queue. requestProductInfo() lists the queue again and consume() takes entries out. Answers
 * raised by the request methods are posted through zero timers, so callers get them only after
 * returning to the event loop.
 */
#include "platform/PurchaseFacility.h"

#include "platform/BuildSettings.h"
#include "platform/LocalStorage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace platform {

namespace {

// Text that does not parse, or is not an object at its top level, gives an empty object, so
// callers read its fields as empty strings.
QJsonObject objectOf(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString compact(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Joins 48 random bits as 12 hex digits and a number below 10000 as four decimal digits: 255 and 7
// give DESK.0000000000ff.0007.
QString newOrderId() {
    QRandomGenerator* random = QRandomGenerator::system();
    return QStringLiteral("DESK.%1.%2")
        .arg(random->generate64() & 0xffffffffffffULL, 12, 16, QLatin1Char('0'))
        .arg(random->bounded(10000), 4, 10, QLatin1Char('0'));
}

} // namespace

// Both are defined here because the header only declares LocalStorage, and unique_ptr needs the
// complete type to delete it.
DesktopPurchaseFacility::DesktopPurchaseFacility() = default;
DesktopPurchaseFacility::~DesktopPurchaseFacility() = default;

// Created on first use; _storage is mutable so that the const queued() can come through here.
LocalStorage& DesktopPurchaseFacility::storage() const {
    if (!_storage)
        _storage = std::make_unique<LocalStorage>(STORAGE_NAME);
    return *_storage;
}

bool DesktopPurchaseFacility::isSupported() const {
    return !BuildSettings::current().desktopStore.isEmpty();
}

void DesktopPurchaseFacility::init(const QString&, bool) {
    // The key is the store's business: it is neither kept nor logged here.
    _initialised = true;
    // Without a price table init() emits no signal at all.
    if (isSupported())
        QTimer::singleShot(0, this, [this] { emit purchasingEnabled(); });
}

// The stored array holds texts that are themselves JSON. A missing or unreadable value gives an
// empty list, and elements that are not strings are skipped.
QStringList DesktopPurchaseFacility::queued() const {
    QStringList out;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(storage().value(QStringLiteral("purchases")).toByteArray()).array())
        if (v.isString())
            out << v.toString();
    return out;
}

void DesktopPurchaseFacility::store(const QStringList& queue) {
    storage().setValue(QStringLiteral("purchases"),
                       QJsonDocument(QJsonArray::fromStringList(queue)).toJson(QJsonDocument::Compact));
}

void DesktopPurchaseFacility::requestProductInfo(const QStringList& productIds, const QStringList&) {
    if (!isSupported()) {
        QTimer::singleShot(0, this, [this] { emit productInformationError(); });
        return;
    }
    const QMap<QString, QString>& prices = BuildSettings::current().desktopStore;
    QJsonObject details;
    // An id without a price is left out rather than reported: asking for two ids with one priced
    // gives details for that one.
    for (const QString& id : productIds)
        if (prices.contains(id))
            details.insert(id, QJsonObject{{QStringLiteral("price"), prices.value(id)},
                                           {QStringLiteral("productId"), id}});
    QJsonArray purchases;
    // The whole queue is listed, whatever ids were asked for, so a purchase left from an earlier
    // run can still be consumed.
    for (const QString& data : queued())
        purchases.append(objectOf(data));
    const QString info =
        compact(QJsonObject{{QStringLiteral("details"), details}, {QStringLiteral("purchases"), purchases}});
    QTimer::singleShot(0, this, [this, info] { emit productInformationReceived(info); });
}

void DesktopPurchaseFacility::purchase(const QString& productId) {
    if (!isSupported() || !BuildSettings::current().desktopStore.contains(productId)) {
        QTimer::singleShot(0, this, [this] { emit purchaseError(); });
        return;
    }
    // Read anew for each purchase. " PAY " counts as pay, other non-empty text such as "yes" ends
    // in Fail, and an unset or blank variable leads to the window.
    const QString scripted = qEnvironmentVariable("KAVELTO_PURCHASE").trimmed().toLower();
    if (!scripted.isEmpty()) {
        const Answer answer = scripted == QLatin1String("pay")      ? Answer::Pay
                              : scripted == QLatin1String("cancel") ? Answer::Cancel
                                                                    : Answer::Fail;
        QTimer::singleShot(0, this, [this, productId, answer] { finishPurchase(productId, answer); });
        return;
    }
    if (_busy) {
        QTimer::singleShot(0, this, [this] { emit purchaseError(); });
        return;
    }
    _busy = true;
    auto* box =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Desktop store"),
                        QStringLiteral("Buy %1 for %2?\n\nNo money changes hands: this is the desktop "
                                       "stand-in of the store.")
                            .arg(productId, BuildSettings::current().desktopStore.value(productId)));
    // The box has no parent, so it must delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* pay = box->addButton(QStringLiteral("Pay"), QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* fail = box->addButton(QStringLiteral("Fail"), QMessageBox::DestructiveRole);
    box->setDefaultButton(pay);
    // Pressing Escape clicks Cancel, although Pay is the default button.
    box->setEscapeButton(cancel);
    QPointer<DesktopPurchaseFacility> self(this);
    connect(box, &QMessageBox::buttonClicked, this, [self, productId, pay, fail](QAbstractButton* button) {
        if (!self)
            return;
        // Cleared before the result is reported, so a slot that reacts to the signal can start
        // another purchase at once.
        self->_busy = false;
        const Answer answer = button == pay ? Answer::Pay : button == fail ? Answer::Fail : Answer::Cancel;
        self->finishPurchase(productId, answer);
    });
    // Returns without waiting, so purchase() ends while the window is still on screen.
    box->open();
}

// Emits directly, with no timer in between: slots run before this returns. Only Pay changes the
// queue.
void DesktopPurchaseFacility::finishPurchase(const QString& productId, Answer answer) {
    switch (answer) {
    // A cancelled purchase is told by purchasingDisabled, which keeps it apart from a failed one.
    case Answer::Cancel:
        emit purchasingDisabled();
        return;
    case Answer::Fail:
        emit purchaseError();
        return;
    case Answer::Pay:
        break;
    }
    const QJsonObject receipt{{QStringLiteral("orderId"), newOrderId()},
                              {QStringLiteral("productId"), productId},
                              {QStringLiteral("purchaseTime"), QDateTime::currentMSecsSinceEpoch()}};
    // The product id stands both beside the receipt and inside it; consume() compares the outer
    // one, and the order id from inside.
    const QString data =
        compact(QJsonObject{{QStringLiteral("productId"), productId}, {QStringLiteral("receipt"), receipt}});
    // Kept before it is reported: a purchase paid for is in the queue until it is consumed.
    QStringList queue = queued();
    queue << data;
    store(queue);
    emit purchaseSucceeded(data);
}

// Expects the receipt object alone. The whole purchase data has no orderId at its top level and
// would be ignored.
void DesktopPurchaseFacility::consume(const QString& productId, const QString& receiptJson) {
    const QString orderId = objectOf(receiptJson).value(QStringLiteral("orderId")).toString();
    // An empty id would otherwise match queued entries whose receipt has no order id.
    if (orderId.isEmpty())
        return;
    QStringList queue = queued();
    const qsizetype before = queue.size();
    queue.removeIf([&](const QString& data) {
        const QJsonObject o = objectOf(data);
        return o.value(QStringLiteral("productId")).toString() == productId &&
               o.value(QStringLiteral("receipt")).toObject().value(QStringLiteral("orderId")).toString() ==
                   orderId;
    });
    // Nothing is written when nothing matched, so consuming the same receipt twice changes nothing
    // the second time.
    if (queue.size() != before)
        store(queue);
}

} // namespace platform
