/*
 * Turns the window's state changes and a few keys into the life-cycle and device-key signals,
 * through one event filter set on both the application and the window. Keys are answered at once,
 * inside the filter. Window events only schedule update(), which compares the settled state with
 * the last one and signals a difference.
 */
#include "platform/AppLifecycle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

AppLifecycle::AppLifecycle(QWidget* window, QObject* parent)
    : QObject(parent)
    , _window(window) {
    if (_window)
        _window->installEventFilter(this);
    if (qApp)
        qApp->installEventFilter(this);
}

AppLifecycle::~AppLifecycle() {
    // qApp is null once the application object is gone, so a late destruction skips this.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        const bool isDeviceKey =
            k == Qt::Key_Escape || k == Qt::Key_Menu || k == Qt::Key_F1 || k == Qt::Key_Search;
        if (!isDeviceKey)
            break;
        // Taken here, the key reaches no widget, so it is seen once.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            if (k == Qt::Key_Escape)
                emit backKey();
            else if (k == Qt::Key_Search)
                emit searchKey();
            else
                emit menuKey();
        }
        // Releases and auto-repeats are swallowed too, but signal nothing: holding Escape down
        // gives one backKey().
        return true;
    }
    case QEvent::WindowStateChange:
    case QEvent::Hide:
    case QEvent::Show:
        // The application-wide filter sees the show and hide events of other objects too; those
        // say nothing about the window.
        if (watched == _window)
            // The state settles after the event; look at it once it has.
            QTimer::singleShot(0, this, &AppLifecycle::update);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycle::update() {
    // The window may have been destroyed between the event and this delayed call.
    if (!_window)
        return;
    const bool background = _window->isMinimized() || !_window->isVisible();
    // One change can lead to several calls, as the window's events pass both filters; the first
    // call signals and the others stop here.
    if (background == _background)
        return;
    _background = background;
    if (background)
        emit deactivated();
    else
        emit activated();
}

} // namespace platform
