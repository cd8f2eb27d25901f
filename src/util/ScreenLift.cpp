/*
 * Follows the soft keyboard's changed() signal from construction until stop() or destruction. On a
 * change with the keyboard shown, it finds the input that has the focus, works out the lift from
 * the input's place and the keyboard's top, and sets the screen's y; without a focused input
 * nothing moves.
 */
#include "util/ScreenLift.h"

#include "platform/DisplayNode.h"
#include "platform/KeyboardLift.h"
#include "platform/Services.h"
#include "util/TextInput.h"

#include <utility>

namespace util {

ScreenLift::ScreenLift(platform::DisplayNode* screen, qreal restY)
    : QObject(screen)
    , _screen(screen)
    , _restY(restY) {
    _watch = connect(&platform::Services::softKeyboard(), &platform::SoftKeyboard::changed, this,
                     &ScreenLift::onKeyboardChanged);
}

ScreenLift::~ScreenLift() {
    disconnect(_watch);
}

void ScreenLift::addInput(TextInput* input) {
    _inputs << input;
}

void ScreenLift::stop() {
    disconnect(_watch);
}

qreal ScreenLift::liftFor(const TextInput* input, qreal keyboardDeviceTop) const {
    // Measured within the screen itself, so a lift already in place does not alter the result and
    // repeated changes do not add up.
    const qreal top = input->mapToItem(_screen, QPointF(0, 0)).y();
    const qreal bottom = input->mapToItem(_screen, QPointF(0, input->height())).y();
    // The platform reports the keyboard in the window's device pixels: into the logical screen's units.
    qreal keyboardTop = keyboardDeviceTop;
    // 0 means that no top was reported and must stay 0; mapping could turn it into another number.
    if (keyboardDeviceTop != 0 && _screen->parentItem() && _screen->scene())
        keyboardTop = _screen->parentItem()->mapFromScene(QPointF(0, keyboardDeviceTop)).y();
    return platform::keyboardLift(top, bottom, keyboardTop);
}

void ScreenLift::onKeyboardChanged() {
    platform::SoftKeyboard& keyboard = platform::Services::softKeyboard();
    if (!keyboard.isShown()) {
        // Only a lift made here is undone; otherwise the screen keeps its y.
        if (std::exchange(_lifted, false))
            _screen->setY(_restY);
        return;
    }
    for (const QPointer<TextInput>& input : std::as_const(_inputs)) {
        // The pointer is null once its input has been deleted.
        if (input && input->hasInputFocus()) {
            _lifted = true;
            _screen->setY(-liftFor(input, keyboard.rectangle().y()));
            return;
        }
    }
}

} // namespace util
