#pragma once

#include "platform/PurchaseFacility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace testsupport {

// A store the test drives: it records every call and reports only when the test emits its signals.
// Its queue holds the purchases reported and not yet consumed, as a store's does.
class FakePurchaseFacility : public platform::PurchaseFacility {
    Q_OBJECT
public:
    bool supported = true;
    QStringList calls;    // "init", "setLogging 1", "requestProductInfo a,b", "purchase a"
    QStringList consumed; // "productId receiptJson"
    QStringList queue;    // purchase data

    bool isSupported() const override { return supported; }
    void setLogging(bool on) override { calls << QStringLiteral("setLogging %1").arg(on ? 1 : 0); }
    void init(const QString&, bool) override { calls << QStringLiteral("init"); }
    void requestProductInfo(const QStringList& ids, const QStringList&) override {
        calls << QStringLiteral("requestProductInfo ") + ids.join(u',');
    }
    void purchase(const QString& id) override { calls << QStringLiteral("purchase ") + id; }
    void consume(const QString& productId, const QString& receiptJson) override {
        consumed << productId + u' ' + receiptJson;
        queue.removeIf([&](const QString& data) {
            const QJsonObject o = QJsonDocument::fromJson(data.toUtf8()).object();
            return o.value(QStringLiteral("productId")).toString() == productId &&
                   QString::fromUtf8(QJsonDocument(o.value(QStringLiteral("receipt")).toObject())
                                         .toJson(QJsonDocument::Compact)) == receiptJson;
        });
    }

    // The data of a purchase, as a store writes it.
    static QString purchaseData(const QString& productId, const QString& orderId) {
        const QJsonObject receipt{{QStringLiteral("orderId"), orderId},
                                  {QStringLiteral("productId"), productId},
                                  {QStringLiteral("purchaseTime"), 1700000000000.0}};
        return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("productId"), productId},
                                                           {QStringLiteral("receipt"), receipt}})
                                     .toJson(QJsonDocument::Compact));
    }
    static QString receiptOf(const QString& data) {
        return QString::fromUtf8(
            QJsonDocument(
                QJsonDocument::fromJson(data.toUtf8()).object().value(QStringLiteral("receipt")).toObject())
                .toJson(QJsonDocument::Compact));
    }

    // Reports a paid purchase: into the queue, then purchaseSucceeded.
    void pay(const QString& data) {
        queue << data;
        emit purchaseSucceeded(data);
    }
    // Reports product information: the prices given and the queue as it stands.
    void deliverProducts(const QJsonObject& details = {}) {
        QJsonArray purchases;
        for (const QString& data : queue)
            purchases.append(QJsonDocument::fromJson(data.toUtf8()).object());
        emit productInformationReceived(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("details"), details},
                                                        {QStringLiteral("purchases"), purchases}})
                                  .toJson(QJsonDocument::Compact)));
    }
};

} // namespace testsupport
