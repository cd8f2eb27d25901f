#pragma once

#include "platform/DisplayNode.h"

#include <QPointer>

#include "util/CustomButton.h"
#include "util/TextBox.h"

namespace login {

// The box a failed guest sign-in shows: a white panel with the catalogue's guest error and an "ok"
// button that hides it. It does not block the screen under it; shown again, it shows the same text.
class GuestRequestError : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 300;
    static constexpr qreal HEIGHT = 150;

    explicit GuestRequestError(QGraphicsItem* parent = nullptr);

    util::TextBox* message() const { return _message; }
    util::CustomButton* okButton() const { return _ok; }
    void cleanUp() override;

protected:
    void onAddedToDisplay() override;

private:
    QPointer<util::TextBox> _message;
    QPointer<util::CustomButton> _ok;
};

} // namespace login
