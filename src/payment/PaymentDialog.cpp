/*
 * Shows one message with an OK button on a panel. showText() composes the message and keeps it in
 * _pendingText, so it may be called before or after the dialog enters the display;
 * onAddedToDisplay() copies the kept text into the new box.
 */
#include "payment/PaymentDialog.h"

#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

namespace payment {

PaymentDialog::PaymentDialog(const QString& type)
    : _type(type) {}

void PaymentDialog::onAddedToDisplay() {
    if (auto* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"))) {
        panel->setSize(300, 150);
        addChild(panel);
    }
    _text = util::Util::createTextBox(
        20, 20, 260, 100, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::black, true, util::TextFormat::Align::Center),
        false);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->setText(_pendingText);
    addChild(_text);
    _ok = new util::CustomButton;
    _ok->setSize(120, 30);
    _ok->setPos(90, 100);
    _ok->setLabel(QStringLiteral("OK"));
    addChild(_ok);
    connect(_ok, &util::CustomButton::clicked, this, [this] {
        disconnect(_ok, nullptr, this, nullptr);
        dispatchGameData(QStringLiteral("closePaymentDialog"));
    });
}

void PaymentDialog::showText(const QString& value) {
    // The text is looked up for the type held now, so a setType() shows only after the next
    // showText().
    QString text = util::Lang::getLang(_type);
    if (_type == MESSAGE_TYPE_SUCCESS) {
        // The placeholder goes together with its trailing blank, so "got [x] points" becomes "got
        // points" without a double blank. The replacement below then clears any "[x]" that had no
        // blank after it.
        if (value.isEmpty())
            text.replace(QStringLiteral("[x] "), QString());
        text.replace(QStringLiteral("[x]"), value);
    }
    _pendingText = text;
    if (_text)
        _text->setText(text);
}

QString PaymentDialog::message() const {
    return _pendingText;
}

void PaymentDialog::cleanUp() {
    if (_ok)
        disconnect(_ok, nullptr, this, nullptr);
}

} // namespace payment
