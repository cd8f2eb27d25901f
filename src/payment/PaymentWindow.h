#pragma once

#include "session/ScreenContracts.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

namespace util {
class CustomButton;
}

namespace payment {

class PaymentDialog;
class PaymentElement;
class PurchaseService;

// One package of the payment host's list.
struct Package {
    QString packageID;
    QString topText; // the first "\n" (backslash, n) already a line break
    QString bottomText;
    bool enabled = false;
    QString chipIcon;
};

// The package list: every "packages" child of the root, in order; at most MAX_PACKAGES (the rows that
// fit the screen). Not XML, or no packages: none.
QVector<Package> parsePackages(const QString& xml);

// The buy-points overlay: lists the packages, has the store price them, starts purchases and shows their
// results. The purchases themselves belong to the application's PurchaseService: closing this screen
// only detaches it.
class PaymentWindow : public app::PaymentScreen {
    Q_OBJECT
public:
    static inline const QString PACKAGES_PATH = QStringLiteral("/secure/sms/packagesiosnew");
    static constexpr int PRODUCT_INFO_DELAY_MS = 2000;
    static constexpr int MAX_PACKAGES = 9;

    PaymentWindow();
    ~PaymentWindow() override;

    void cleanUp() override;
    QRectF boundingRect() const override { return {0, 0, 800, 430}; }

    QVector<PaymentElement*> _paymentElements;
    QStringList _productIDs;
    QString _lastReceite; // the data of the latest purchase the store reported

    PaymentDialog* resultBox() const { return _dialog; }
    util::CustomButton* closeButton() const { return _close; }
    bool isProductTimerActive() const { return _productTimer.isActive(); }

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void onPackages(const QString& answer);
    void onProductTimer();
    void onPrices(const QMap<QString, QString>& prices);
    void onChildEvent(const protocol::GameEvent& event);
    void showResult(const QString& type, const QString& value = {});
    void closeResult();
    void noteReceipt();

    PurchaseService* _service = nullptr;
    QTimer _productTimer;
    util::CustomButton* _close = nullptr;
    PaymentDialog* _dialog = nullptr;
    bool _listening = true;
};

} // namespace payment
