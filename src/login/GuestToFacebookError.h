#pragma once

#include "platform/DisplayNode.h"

#include <QPointer>

#include "util/CustomButton.h"
#include "util/TextBox.h"

namespace login {

// The message box through which the settings screen tells why a transfer to a social account cannot
// start: a white panel with the text of its type (the catalogue's "guest_to_facebook_error_" and the type,
// 1 to 4) and an "ok" button that hides it. The box stays for the next show().
class GuestToFacebookError : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 300;
    static constexpr qreal HEIGHT = 150;

    explicit GuestToFacebookError(int type, QGraphicsItem* parent = nullptr);

    // Takes the new type, reads its text in the language now current and shows the box.
    void show(int type);
    int errorType() const { return _errorType; }

    util::TextBox* message() const { return _txt; }
    util::CustomButton* okButton() const { return _button; }
    void cleanUp() override;

protected:
    void onAddedToDisplay() override;

private:
    void readText();

    int _errorType;
    QPointer<platform::DisplayNode> _back;
    QPointer<util::TextBox> _txt;
    QPointer<util::CustomButton> _button;
};

} // namespace login
