#pragma once

#include <QObject>
#include <QString>

namespace platform {

// The device's push notifications: registration with the sender project number, the token (or a
// refused permission) that it brings later, the notices of notifications received, and local
// notifications at a time.
class PushPlatform : public QObject {
    Q_OBJECT
public:
    virtual bool isSupported() const = 0;
    // Registers the device; the token or the refusal arrives later as a signal. The platform is asked for
    // the notification that started the application at the same time.
    virtual void registerDevice(const QString& projectNumber) = 0;
    // Shows a local notification at that time (whole seconds since 1970), once.
    virtual void scheduleLocal(const QString& message, const QString& title, qint64 atSeconds) = 0;

signals:
    void tokenReceived(const QString& token);
    void permissionRefused();
    // A notification arrived while the application was in the foreground.
    void notificationInForeground();
    // The user brought the application to the foreground from a notification.
    void openedFromNotification();
    // The notification that started the application.
    void launchNotification();
};

// A desktop has no push service: registration answers, a moment later, with a token that is the same on
// every run of this machine ("desktop-push-" and a hash of the device id); local notifications are
// kept, not shown.
class DesktopPushPlatform : public PushPlatform {
    Q_OBJECT
public:
    bool isSupported() const override { return true; }
    void registerDevice(const QString& projectNumber) override;
    void scheduleLocal(const QString& message, const QString& title, qint64 atSeconds) override;

    static QString tokenFor(const QString& deviceId);
    int scheduledCount() const { return _scheduled; }

private:
    int _scheduled = 0;
};

} // namespace platform
