/*
 * Derives a push token from the device id service and counts local notifications instead of
 * scheduling them.
 */
#include "platform/PushPlatform.h"

#include "platform/BuildSettings.h"
#include "platform/Services.h"

#include <QCryptographicHash>
#include <QTimer>

namespace platform {

// Keeps 32 of the digest's 64 hex digits, so a token has 13 + 32 = 45 characters.
QString DesktopPushPlatform::tokenFor(const QString& deviceId) {
    return QStringLiteral("desktop-push-") +
           QString::fromLatin1(
               QCryptographicHash::hash(deviceId.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

void DesktopPushPlatform::registerDevice(const QString&) {
    DeviceIdService& ids = Services::deviceId();
    // An unsupported service may never call back, so a fixed word stands in for the id.
    if (!ids.isSupported()) {
        QTimer::singleShot(0, this, [this] { emit tokenReceived(tokenFor(QStringLiteral("desktop"))); });
        return;
    }
    ids.requestId(BuildSettings::current().deviceIdSalt, this,
                  [this](const QString& id) { emit tokenReceived(tokenFor(id)); });
}

// The text, title and time are dropped.
void DesktopPushPlatform::scheduleLocal(const QString&, const QString&, qint64) {
    ++_scheduled;
}

} // namespace platform
