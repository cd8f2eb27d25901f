#pragma once

#include "platform/DisplayNode.h"

namespace util {
class CustomButton;
class TextBox;
} // namespace util

namespace slot {

// The message box of the claim: a beige panel, the message and OK, which hides the box.
class MessageDialog : public platform::DisplayNode {
    Q_OBJECT
public:
    MessageDialog();

    // Shows the box with the message of a refused claim; an answer without a text of its own keeps the
    // message as it was.
    void showWindow(const QString& answer);
    QString message() const;
    util::CustomButton* okButton() const { return _ok; }

    QRectF boundingRect() const override { return {0, 0, 300, 150}; }
    void cleanUp() override;

protected:
    void onAddedToDisplay() override;

private:
    void build();

    util::TextBox* _text = nullptr;
    util::CustomButton* _ok = nullptr;
};

} // namespace slot
