/*
 * Fetches the package list, shows a tile for each package and carries purchases and results
 * between the tiles, the purchase service and one result box. The order matters: the list creates
 * the tiles, then the service is connected, and after a delay the enabled products are sent for
 * pricing. A tile can be clicked to buy only once its price has arrived. cleanUp() lowers
 * _listening, which makes a list answer or network error that comes later do nothing.
 */
#include "payment/PaymentWindow.h"

#include "payment/PaymentDialog.h"
#include "payment/PaymentElement.h"
#include "payment/PurchaseService.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "protocol/Words.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>

namespace payment {

namespace {

// A missing child is a null element with empty text, so an absent field becomes an empty string
// and an absent "enabled" counts as false.
QString childText(const QDomElement& parent, const char* name) {
    return parent.firstChildElement(QString::fromLatin1(name)).text();
}

} // namespace

QVector<Package> parsePackages(const QString& xml) {
    QVector<Package> out;
    QDomDocument doc;
    if (!doc.setContent(xml))
        return out;
    for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("packages"));
         !e.isNull() && out.size() < PaymentWindow::MAX_PACKAGES;
         e = e.nextSiblingElement(QStringLiteral("packages"))) {
        Package p;
        p.packageID = childText(e, "packageID");
        p.topText = childText(e, "topText");
        // The search is for two characters, a backslash and an n, not for a line break; hence the
        // length of 2 in the replacement.
        const qsizetype escape = p.topText.indexOf(QLatin1String("\\n"));
        if (escape >= 0)
            p.topText.replace(escape, 2, QStringLiteral("\n"));
        p.bottomText = childText(e, "bottomText");
        p.enabled = childText(e, "enabled") == QLatin1String("true");
        p.chipIcon = childText(e, "chipIcon");
        out.push_back(p);
    }
    return out;
}

PaymentWindow::PaymentWindow()
    : _service(PurchaseService::installed()) {
    setFlag(ItemHasNoContents, true);
    // The service can be null, so each use of it is guarded; without one no prices arrive and the
    // tiles stay disabled.
    if (_service)
        _service->setLogging(true);
    _productTimer.setSingleShot(true);
    _productTimer.setInterval(PRODUCT_INFO_DELAY_MS);
    connect(&_productTimer, &QTimer::timeout, this, &PaymentWindow::onProductTimer);
}

PaymentWindow::~PaymentWindow() = default;

void PaymentWindow::onAddedToDisplay() {
    // The veil takes every press over the screen beneath.
    auto* veil = new QGraphicsRectItem(boundingRect());
    veil->setPen(Qt::NoPen);
    veil->setBrush(QColor(0, 0, 0, 191));
    // Presses pass through the veil item to the window, whose mousePressEvent() accepts them.
    veil->setAcceptedMouseButtons(Qt::NoButton);
    addChild(veil);
    if (auto* panel = util::AssetClasses::create(QStringLiteral("Win_White"))) {
        panel->setSize(780, 410);
        panel->setPos(10, 10);
        addChild(panel);
    }
    _close = new util::CustomButton;
    _close->setSize(120, 70);
    _close->setPos(650, 330);
    _close->setLabel(util::Lang::getLang(QStringLiteral("close")));
    addChild(_close);
    connect(_close, &util::CustomButton::clicked, this, [this] {
        // This connection stays after a press, unlike that of the dialog's OK, so Close sends its
        // event on each press until cleanUp().
        if (_listening)
            dispatchGameData(QStringLiteral("closePaymentWindow"));
    });

    platform::HttpClient::instance().post(
        platform::BuildSettings::current().paymentAddress(PACKAGES_PATH),
        {{QStringLiteral("gameId"), PurchaseService::GAME_ID},
         {QStringLiteral("mobileType"), PurchaseService::MOBILE_TYPE}},
        this, [this](const QString& answer) { onPackages(answer); },
        [this] {
            if (_listening)
                dispatchGameData(QStringLiteral("checkConnection"));
        });
}

void PaymentWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept(); // nothing beneath the veil is reachable
}

void PaymentWindow::onPackages(const QString& answer) {
    // The answer may arrive after cleanUp(). Going on would build new tiles and connect to the
    // service again, with nothing left to detach them.
    if (!_listening)
        return;
    const QVector<Package> packages = parsePackages(answer);
    for (int i = 0; i < packages.size(); ++i) {
        const Package& p = packages[i];
        auto* tile = new PaymentElement(p.packageID, p.topText, p.bottomText, p.chipIcon);
        // Three tiles to a row, 180 apart both ways: i = 4 is column 1 of row 1, at (285, 215).
        tile->setPos(105 + 180 * (i % 3), 35 + 180 * (i / 3));
        // This relies on Close being the last child. It still is here, because a result box can
        // only appear once the service is connected further down.
        addChildAt(tile, numChildren() - 1); // below Close
        listen(tile, [this](const protocol::GameEvent& e) { onChildEvent(e); });
        _paymentElements.push_back(tile);
        // The list serves twice: it names the products to price, and onPrices() enables no tile
        // that is missing from it.
        if (p.enabled)
            _productIDs << p.packageID;
    }
    // Connected when the tiles exist and before initialise(), so that a signal raised during the
    // start finds both the handlers and the tiles.
    if (_service && _service->isSupported()) {
        connect(_service, &PurchaseService::pricesArrived, this, &PaymentWindow::onPrices);
        connect(_service, &PurchaseService::purchaseCancelled, this,
                [this] { showResult(PaymentDialog::MESSAGE_TYPE_CANCELLED); });
        connect(_service, &PurchaseService::purchaseFailed, this, [this] {
            noteReceipt();
            showResult(PaymentDialog::MESSAGE_TYPE_ERROR);
        });
        connect(_service, &PurchaseService::credited, this, [this](const QString& points) {
            // The receipt is noted first, so _lastReceite is already current when the event sent
            // below is handled.
            noteReceipt();
            showResult(PaymentDialog::MESSAGE_TYPE_SUCCESS, points);
            dispatchGameData(QStringLiteral("updateUserData"));
        });
        connect(_service, &PurchaseService::creditNetworkError, this, [this] {
            noteReceipt();
            dispatchGameData(QStringLiteral("checkConnection"));
        });
        _service->initialise();
    }
    // The timer is single-shot: prices are asked for once, 2000 ms after the list has been
    // handled.
    _productTimer.start();
}

void PaymentWindow::onProductTimer() {
    if (_listening && _service && _service->isSupported())
        _service->requestProductInformation(_productIDs);
}

void PaymentWindow::onPrices(const QMap<QString, QString>& prices) {
    for (PaymentElement* tile : _paymentElements) {
        // A package the list does not enable stays disabled whatever the store says.
        const auto it = prices.constFind(tile->getPackageName());
        if (it == prices.constEnd() || !_productIDs.contains(tile->getPackageName()))
            continue;
        // When a price comes again, setEnabled() ignores the repeat and only the bottom text
        // changes.
        tile->setEnabled(true);
        tile->setBottomText(it.value());
    }
}

void PaymentWindow::onChildEvent(const protocol::GameEvent& event) {
    if (!_listening)
        return;
    const protocol::Words words(event.text());
    // A tile sends "buy" and its product id, and word 1 is that id. An event with another name,
    // such as the dialog's "closePaymentDialog", falls through and closes the result box.
    if (words.name() == QLatin1String("buy")) {
        if (_service)
            _service->purchase(words.word(1));
        return;
    }
    closeResult();
}

void PaymentWindow::noteReceipt() {
    if (_service)
        _lastReceite = _service->lastReceipt();
}

void PaymentWindow::showResult(const QString& type, const QString& value) {
    if (!_listening)
        return;
    // One box serves all results: a result that arrives while the box is open replaces its text.
    // The type must be set before showText(), which picks the message by it.
    if (!_dialog) {
        _dialog = new PaymentDialog(type);
        _dialog->setPos(250, 150);
        listen(_dialog, [this](const protocol::GameEvent& e) { onChildEvent(e); });
        addChild(_dialog);
    } else {
        _dialog->setType(type);
    }
    _dialog->showText(value);
}

void PaymentWindow::closeResult() {
    if (!_dialog)
        return;
    // The member is cleared before the box is taken down, so a nested call finds no box to close
    // and a new result would get a box of its own.
    PaymentDialog* box = _dialog;
    _dialog = nullptr;
    stopListening(box);
    box->cleanUp();
    removeChild(box);
    box->deleteLater(); // its own OK click may still be on the call stack
}

void PaymentWindow::cleanUp() {
    // Lowered first, so that events set off by the steps below are ignored.
    _listening = false;
    _productTimer.stop();
    if (_service)
        disconnect(_service, nullptr, this, nullptr);
    if (_close)
        disconnect(_close, nullptr, this, nullptr);
    for (PaymentElement* tile : _paymentElements) {
        stopListening(tile);
        // Tiles stay in the display but lose their click connection, so a late click buys nothing.
        tile->cleanUp();
    }
    closeResult();
}

} // namespace payment
