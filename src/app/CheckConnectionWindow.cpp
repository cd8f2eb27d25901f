/*
 * Builds its text and button when it reaches the display, then turns a click on the button into
 * hiding itself followed by a "checkConnection" dispatch.
 */
#include "app/CheckConnectionWindow.h"

#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"

namespace app {

void CheckConnectionWindow::onAddedToDisplay() {
    _message = addText(this, QRectF(250, 100, 400, 50),
                       util::Lang::getLang(QStringLiteral("check_connection")), false);
    _ok = new util::CustomButton;
    dress(_ok, QRectF(320, 150, 150, 30), QStringLiteral("ok"));
    addChild(_ok);
    connect(_ok, &util::CustomPushButton::clicked, this, &CheckConnectionWindow::onOkClick);
}

void CheckConnectionWindow::cleanUp() {
    // Null until the box has been on the display, so cleanUp() may come first.
    if (_ok)
        disconnect(_ok, nullptr, this, nullptr);
}

void CheckConnectionWindow::onOkClick() {
    setVisible(false);
    dispatchGameData(QStringLiteral("checkConnection"));
}

} // namespace app
