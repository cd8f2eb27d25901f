#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

// The device services a desktop does not have, each behind a small interface with a desktop stand-in.
// Services::analytics() and the others give the one in use; tests install their own.
namespace platform {

class PushPlatform;
class PurchaseFacility;

// The analytics service: set the application version, start and end use, log named events, set the user id.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool isSupported() const = 0;
    virtual void setAppVersion(const QString& version) = 0;
    virtual void startSession(const QString& apiKey) = 0;
    virtual void endSession() = 0;
    virtual void logEvent(const QString& name) = 0;
    virtual void setUserId(const QString& userId) = 0;
};

// Keeps the calls it was given (the key itself is never kept or logged).
class DesktopAnalytics : public Analytics {
public:
    bool isSupported() const override { return true; }
    void setAppVersion(const QString& version) override;
    void startSession(const QString& apiKey) override;
    void endSession() override;
    void logEvent(const QString& name) override;
    void setUserId(const QString& userId) override;
    const QStringList& calls() const { return _calls; }

private:
    QStringList _calls;
};

// The device identifier, asked for once with a salt word and answered later.
class DeviceIdService {
public:
    using Handler = std::function<void(const QString& id)>;
    virtual ~DeviceIdService() = default;
    virtual bool isSupported() const = 0;
    // The answer arrives asynchronously, and only while the context lives.
    virtual void requestId(const QString& salt, QObject* context, Handler handler) = 0;
};

// Answers with the SHA-256 (lower-case hex) of the salt followed by the machine id.
class DesktopDeviceId : public DeviceIdService {
public:
    DesktopDeviceId();
    bool isSupported() const override { return !_machineId.isEmpty(); }
    void requestId(const QString& salt, QObject* context, Handler handler) override;
    static QString saltedHash(const QString& salt, const QByteArray& machineId);

private:
    QByteArray _machineId;
};

// Keep-awake mode.
class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    virtual void setKeepAwake(bool on) = 0;
};

// A desktop does not sleep under a running game window; it only remembers the wish.
class DesktopKeepAwake : public KeepAwake {
public:
    void setKeepAwake(bool on) override { _on = on; }
    bool isOn() const { return _on; }

private:
    bool _on = false;
};

// The social sign-in (the platform's Facebook sign-in).
class SocialSignIn {
public:
    using LoginHandler = std::function<void(bool success)>;
    using MeHandler = std::function<void(const QVariantMap& me)>; // empty on failure
    virtual ~SocialSignIn() = default;
    virtual bool isSupported() const = 0;
    virtual void init(const QString& appId) = 0;
    virtual void logIn(const QStringList& readPermissions, QObject* context, LoginHandler handler) = 0;
    virtual void requestMe(const QString& fields, QObject* context, MeHandler handler) = 0;
    virtual QString accessToken() const = 0;
    virtual void logOut() = 0;
};

// No social sign-in on a desktop: log-in reports failure, log-out does nothing.
class UnsupportedSocialSignIn : public SocialSignIn {
public:
    bool isSupported() const override { return false; }
    void init(const QString&) override {}
    void logIn(const QStringList&, QObject* context, LoginHandler handler) override;
    void requestMe(const QString&, QObject* context, MeHandler handler) override;
    QString accessToken() const override { return {}; }
    void logOut() override {}
};

// Opens an address in the browser or the store; only http and https addresses are opened.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // False (and nothing opened) for any other scheme or an invalid address.
    bool open(const QUrl& address);
    static bool isAllowed(const QUrl& address);

protected:
    virtual bool openAllowed(const QUrl& address) = 0;
};

class DesktopAddressOpener : public AddressOpener {
protected:
    bool openAllowed(const QUrl& address) override;
};

// Ends the application.
class Exiter {
public:
    virtual ~Exiter() = default;
    virtual void exitApplication() = 0;
};

class DesktopExiter : public Exiter {
public:
    void exitApplication() override;
};

// The soft keyboard of a touch device: whether it is shown and the part of the window it covers, in the
// window's device pixels (the stage's coordinates). changed() follows every opening, closing and move.
class SoftKeyboard : public QObject {
    Q_OBJECT
public:
    virtual bool isShown() const = 0;
    // An empty rectangle while the keyboard is not shown.
    virtual QRectF rectangle() const = 0;

signals:
    void changed();
};

// A desktop has a real keyboard: the soft one never opens.
class DesktopSoftKeyboard : public SoftKeyboard {
    Q_OBJECT
public:
    bool isShown() const override { return false; }
    QRectF rectangle() const override { return {}; }
};

// The services in use: the desktop stand-ins unless another was installed (nullptr restores the stand-in).
struct Services {
    static Analytics& analytics();
    static DeviceIdService& deviceId();
    static KeepAwake& keepAwake();
    static SocialSignIn& socialSignIn();
    static AddressOpener& addressOpener();
    static Exiter& exiter();
    static SoftKeyboard& softKeyboard();
    static PushPlatform& push();
    static PurchaseFacility& purchaseFacility();

    // Each answers the service installed before (nullptr for the stand-in).
    static Analytics* install(Analytics* service);
    static DeviceIdService* install(DeviceIdService* service);
    static KeepAwake* install(KeepAwake* service);
    static SocialSignIn* install(SocialSignIn* service);
    static AddressOpener* install(AddressOpener* service);
    static Exiter* install(Exiter* service);
    static SoftKeyboard* install(SoftKeyboard* service);
    static PushPlatform* install(PushPlatform* service);
    static PurchaseFacility* install(PurchaseFacility* service);
};

// Installs a service for as long as it lives, then puts back the one installed before.
template <typename Service> class ScopedService {
public:
    explicit ScopedService(Service* service)
        : _previous(Services::install(service)) {}
    ~ScopedService() { Services::install(_previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* _previous;
};

} // namespace platform
