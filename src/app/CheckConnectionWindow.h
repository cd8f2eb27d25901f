#pragma once

#include "app/CurrentVersionWindow.h"

namespace app {

// The box shown when the web service cannot be reached. Its button hides the box and sends
// "checkConnection"; the shell shows it again when the probe fails. Its text is read once, when it is
// first shown on the display.
class CheckConnectionWindow : public ShellBox {
    Q_OBJECT
public:
    CheckConnectionWindow() = default;

    void onOkClick();
    void cleanUp() override;

    util::TextBox* message() const { return _message; }
    util::CustomPushButton* okButton() const { return _ok; }

protected:
    void onAddedToDisplay() override;

private:
    util::TextBox* _message = nullptr;
    util::CustomPushButton* _ok = nullptr;
};

} // namespace app
