#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace platform {
class DisplayNode;
}

namespace util {

class TextInput;

// Lifts a form screen while the soft keyboard is open for one of its inputs (platform::keyboardLift) and
// puts it back at its resting y when the keyboard closes. A screen makes one, owned by the screen, and
// names the inputs that ask for the keyboard.
class ScreenLift : public QObject {
    Q_OBJECT
public:
    ScreenLift(platform::DisplayNode* screen, qreal restY);
    ~ScreenLift() override;

    void addInput(TextInput* input);
    // Stops following the keyboard (the screen's cleanUp()).
    void stop();

    // The lift for an input on this screen with the keyboard's top at a device y (0: none reported).
    qreal liftFor(const TextInput* input, qreal keyboardDeviceTop) const;

private:
    void onKeyboardChanged();

    platform::DisplayNode* _screen;
    qreal _restY;
    QList<QPointer<TextInput>> _inputs;
    QMetaObject::Connection _watch;
    bool _lifted = false;
};

} // namespace util
