#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
class TextBox;
} // namespace util

namespace payment {

// The result box of a purchase: cancelled, success (with the points) or error; OK sends
// "closePaymentDialog" once.
class PaymentDialog : public platform::DisplayNode {
    Q_OBJECT
public:
    static inline const QString MESSAGE_TYPE_CANCELLED = QStringLiteral("payment_cancelled");
    static inline const QString MESSAGE_TYPE_SUCCESS = QStringLiteral("payment_success");
    static inline const QString MESSAGE_TYPE_ERROR = QStringLiteral("payment_error");

    explicit PaymentDialog(const QString& type);

    void setType(const QString& type) { _type = type; }
    const QString& messageType() const { return _type; }
    // The success text has every "[x]" replaced by value; without a value, it names no number.
    void showText(const QString& value);
    QString message() const;
    util::CustomButton* okButton() const { return _ok; }

    QRectF boundingRect() const override { return {0, 0, 300, 150}; }
    void cleanUp() override;

protected:
    void onAddedToDisplay() override;

private:
    QString _type;
    QString _pendingText;
    util::TextBox* _text = nullptr;
    util::CustomButton* _ok = nullptr;
};

} // namespace payment
