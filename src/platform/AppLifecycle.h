#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// The application's life cycle and device keys on a desktop.
//
// Background is the window minimised or hidden, foreground its return; a mere loss of focus is neither.
// Escape is the device's back key, the Menu key or F1 its menu key, the Search key its search key; these
// keys are taken application-wide and go no further.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    explicit AppLifecycle(QWidget* window, QObject* parent = nullptr);
    ~AppLifecycle() override;

    bool isInBackground() const { return _background; }

signals:
    void deactivated();
    void activated();
    void backKey();
    void menuKey();
    void searchKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QWidget> _window;
    bool _background = false;
};

} // namespace platform
