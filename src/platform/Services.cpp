#include "platform/Services.h"

#include "platform/DesktopSocialSignIn.h"
#include "platform/PurchaseFacility.h"
#include "platform/PushPlatform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include <utility>

namespace platform {

// Calls are kept in order as name, space, argument: version 1.2 is stored as "setAppVersion 1.2".
void DesktopAnalytics::setAppVersion(const QString& version) {
    _calls << QStringLiteral("setAppVersion ") + version;
}

void DesktopAnalytics::startSession(const QString&) {
    // The key is a secret: only the fact that use started is kept.
    _calls << QStringLiteral("startSession");
}

void DesktopAnalytics::endSession() {
    _calls << QStringLiteral("endSession");
}

void DesktopAnalytics::logEvent(const QString& name) {
    _calls << QStringLiteral("logEvent ") + name;
}

void DesktopAnalytics::setUserId(const QString& userId) {
    _calls << QStringLiteral("setUserId ") + userId;
}

// Takes the first file that yields a non-blank id, then falls back on Qt's own machine id. If that
// is empty too, isSupported() is false.
DesktopDeviceId::DesktopDeviceId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            // Trimming drops the newline at the end of the file, which would otherwise change
            // every hash made from the id.
            _machineId = file.read(256).trimmed();
            if (!_machineId.isEmpty())
                return;
        }
    }
    _machineId = QSysInfo::machineUniqueId();
}

QString DesktopDeviceId::saltedHash(const QString& salt, const QByteArray& machineId) {
    return QString::fromLatin1(
        QCryptographicHash::hash(salt.toUtf8() + machineId, QCryptographicHash::Sha256).toHex());
}

// With no context or no machine id the handler is never called, so callers should check
// isSupported() first.
void DesktopDeviceId::requestId(const QString& salt, QObject* context, Handler handler) {
    if (!context || !isSupported())
        return;
    const QString id = saltedHash(salt, _machineId);
    QTimer::singleShot(0, context, [handler = std::move(handler), id] { handler(id); });
}

// A null context drops the handler without calling it.
void UnsupportedSocialSignIn::logIn(const QStringList&, QObject* context, LoginHandler handler) {
    if (context)
        QTimer::singleShot(0, context, [handler = std::move(handler)] { handler(false); });
}

void UnsupportedSocialSignIn::requestMe(const QString&, QObject* context, MeHandler handler) {
    if (context)
        QTimer::singleShot(0, context, [handler = std::move(handler)] { handler({}); });
}

// A host is required besides the scheme, so http:/path is refused.
bool AddressOpener::isAllowed(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The check sits in this non-virtual method, so an implementation of openAllowed() is not reached
// from here with a refused address.
bool AddressOpener::open(const QUrl& address) {
    return isAllowed(address) && openAllowed(address);
}

bool DesktopAddressOpener::openAllowed(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

// Only asks the event loop to end; control returns to the caller, and the code after the call
// still runs.
void DesktopExiter::exitApplication() {
    QCoreApplication::exit(0);
}

namespace {

template <typename Interface, typename StandIn> struct Slot {
    // Not owned: whoever installs a service must keep it alive until it is replaced.
    Interface* installed = nullptr;
    Interface& get() {
        static StandIn standIn;
        return installed ? *installed : standIn;
    }
};

Slot<Analytics, DesktopAnalytics> g_analytics;
Slot<DeviceIdService, DesktopDeviceId> g_deviceId;
Slot<KeepAwake, DesktopKeepAwake> g_keepAwake;
Slot<SocialSignIn, DesktopSocialSignIn> g_social;
Slot<AddressOpener, DesktopAddressOpener> g_opener;
Slot<Exiter, DesktopExiter> g_exiter;
Slot<SoftKeyboard, DesktopSoftKeyboard> g_softKeyboard;
Slot<PushPlatform, DesktopPushPlatform> g_push;
Slot<PurchaseFacility, DesktopPurchaseFacility> g_purchases;

} // namespace

// Ask again for each use: a reference kept across an install() still names the earlier service.
Analytics& Services::analytics() {
    return g_analytics.get();
}
DeviceIdService& Services::deviceId() {
    return g_deviceId.get();
}
KeepAwake& Services::keepAwake() {
    return g_keepAwake.get();
}
SocialSignIn& Services::socialSignIn() {
    return g_social.get();
}
AddressOpener& Services::addressOpener() {
    return g_opener.get();
}
Exiter& Services::exiter() {
    return g_exiter.get();
}
SoftKeyboard& Services::softKeyboard() {
    return g_softKeyboard.get();
}
PushPlatform& Services::push() {
    return g_push.get();
}
PurchaseFacility& Services::purchaseFacility() {
    return g_purchases.get();
}

Analytics* Services::install(Analytics* service) {
    return std::exchange(g_analytics.installed, service);
}
DeviceIdService* Services::install(DeviceIdService* service) {
    return std::exchange(g_deviceId.installed, service);
}
KeepAwake* Services::install(KeepAwake* service) {
    return std::exchange(g_keepAwake.installed, service);
}
SocialSignIn* Services::install(SocialSignIn* service) {
    return std::exchange(g_social.installed, service);
}
AddressOpener* Services::install(AddressOpener* service) {
    return std::exchange(g_opener.installed, service);
}
Exiter* Services::install(Exiter* service) {
    return std::exchange(g_exiter.installed, service);
}
SoftKeyboard* Services::install(SoftKeyboard* service) {
    return std::exchange(g_softKeyboard.installed, service);
}
PushPlatform* Services::install(PushPlatform* service) {
    return std::exchange(g_push.installed, service);
}
PurchaseFacility* Services::install(PurchaseFacility* service) {
    return std::exchange(g_purchases.installed, service);
}

} // namespace platform
