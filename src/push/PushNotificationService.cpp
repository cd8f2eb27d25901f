/*
 * Keeps the device's push token known to the web service and reads or switches the user's
 * notification setting. At start a token stored under the running version is posted directly;
 * otherwise the platform registers the device, and onToken stores and posts what arrives. The two
 * status requests share _currentPushStatus and a single callback slot, so a later request replaces
 * the callback of one still under way.
 */
#include "push/PushNotificationService.h"

#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/LocalStorage.h"
#include "platform/PushPlatform.h"
#include "platform/Services.h"
#include "protocol/Numbers.h"
#include "protocol/Words.h"
#include "session/Session.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace push {

namespace {

const QString PUSH_ID = QStringLiteral("pushId");
const QString APP_VERSION = QStringLiteral("appVersion");

QString address(const char* request) {
    return platform::BuildSettings::current().webAddress(QStringLiteral("/mobile/") + QLatin1String(request));
}

// 1 - status without overflow, for any status an answer can give.
int flipped(int status) {
    // The subtraction runs in 64 bits because 1 minus the smallest int does not fit an int; the
    // clamp then yields the largest int. The usual values swap: 0 gives 1 and 1 gives 0.
    return int(std::clamp<qint64>(1 - qint64(status), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QString currentVersion() {
    return platform::BuildSettings::current().CURRENT_VERSION;
}

} // namespace

PushNotificationService::PushNotificationService(QObject* parent)
    : QObject(parent) {}

QString PushNotificationService::PROJECT_NUMBER() {
    return platform::BuildSettings::current().PROJECT_NUMBER;
}

void PushNotificationService::initialize() {
    if (!checkPushIdExists())
        fetchNewPushId();
}

bool PushNotificationService::checkPushIdExists() {
    platform::LocalStorage storage(STORAGE);
    const QString token = storage.text(PUSH_ID);
    const QString version = storage.text(APP_VERSION);
    // Any of the three conditions sends the device through registration again. After an update the
    // stored version differs from the running one, so the old token is not posted but replaced by
    // the one onToken receives.
    if (token.isEmpty() || version.isEmpty() || version != currentVersion())
        return false;
    sendToken(token);
    return true;
}

void PushNotificationService::fetchNewPushId() {
    platform::PushPlatform& platform = platform::Services::push();
    if (!platform.isSupported())
        return;
    // The connections are made once per service: a second connect would run onToken twice for each
    // token. They come before registerDevice so that a token reported during that call is not
    // missed.
    if (!_listening) {
        _listening = true;
        connect(&platform, &platform::PushPlatform::tokenReceived, this, &PushNotificationService::onToken);
        // A refused permission and the three notices of notifications are taken and left alone.
        connect(&platform, &platform::PushPlatform::permissionRefused, this, [] {});
        connect(&platform, &platform::PushPlatform::notificationInForeground, this, [] {});
        connect(&platform, &platform::PushPlatform::openedFromNotification, this, [] {});
        connect(&platform, &platform::PushPlatform::launchNotification, this, [] {});
    }
    platform.registerDevice(PROJECT_NUMBER());
}

void PushNotificationService::onToken(const QString& token) {
    // An empty token is dropped before the storage is touched, so a token stored earlier stays as
    // it was.
    if (token.isEmpty())
        return;
    platform::LocalStorage storage(STORAGE);
    storage.setValue(PUSH_ID, token);
    // Written together with the token, because checkPushIdExists accepts the token only beside the
    // version it was stored under.
    storage.setValue(APP_VERSION, currentVersion());
    sendToken(token);
}

void PushNotificationService::sendToken(const QString& token) {
    // Neither the answer nor a failure is acted on.
    platform::HttpClient::instance().post(address("save-push-token"),
                                          {{QStringLiteral("cid"), app::Session::cid},
                                           {QStringLiteral("pushToken"), token},
                                           {QStringLiteral("deviceId"), app::Session::DEVICE_ID},
                                           {QStringLiteral("gameId"), GAME_ID},
                                           {QStringLiteral("appType"), QStringLiteral("0")}},
                                          this, [](const QString&) {});
}

int PushNotificationService::parseStatus(const QString& answer) {
    const protocol::Words words(answer);
    // An answer of another shape counts as 1, notifications disabled. With two words the second
    // decides: "x 0" gives 0.
    if (words.count() != 2)
        return 1;
    return protocol::Numbers::leadingInt(words.word(1));
}

void PushNotificationService::loadPushNotificationStatus(std::function<void()> callback) {
    // Stored before the request goes out, so it is in place whenever the answer comes.
    _statusLoadCallback = std::move(callback);
    platform::HttpClient::instance().post(address("push-notification-status"),
                                          {{QStringLiteral("cid"), app::Session::cid},
                                           {QStringLiteral("gameId"), GAME_ID},
                                           {QStringLiteral("deviceId"), app::Session::DEVICE_ID}},
                                          this, [this](const QString& answer) {
                                              app::Session::setBusy(false);
                                              // Set before the callback runs, so the callback can
                                              // already read the new value through
                                              // currentStatus().
                                              _currentPushStatus = parseStatus(answer);
                                              if (_statusLoadCallback)
                                                  _statusLoadCallback();
                                          });
    app::Session::setBusy(true);
}

void PushNotificationService::togglePushNotificationStatus(std::function<void()> callback) {
    _statusLoadCallback = std::move(callback);
    // The request carries the wanted state, not the present one: at status 0 it posts disable 1,
    // at status 1 it posts disable 0.
    platform::HttpClient::instance().post(
        address("toggle-notification"),
        {{QStringLiteral("cid"), app::Session::cid},
         {QStringLiteral("gameId"), GAME_ID},
         {QStringLiteral("deviceId"), app::Session::DEVICE_ID},
         {QStringLiteral("disable"), QString::number(flipped(_currentPushStatus))}},
        this, [this](const QString& answer) {
            // The local status follows only an answer that holds "ok" somewhere, in lower case.
            // After any other answer it keeps its value, and the callback still runs, so a screen
            // can redraw from currentStatus() either way.
            if (answer.contains(QLatin1String("ok")))
                _currentPushStatus = flipped(_currentPushStatus);
            if (_statusLoadCallback)
                _statusLoadCallback();
        });
}

void PushNotificationService::sendLocalNotification(const QString& message, qint64 delaySeconds,
                                                    const QString& title) {
    platform::PushPlatform& platform = platform::Services::push();
    if (!platform.isSupported())
        return;
    // The platform is given a moment in whole seconds since the epoch, not a delay: a clock at
    // 10500 ms with a delay of 60 gives 10 + 60 = 70.
    platform.scheduleLocal(message, title, QDateTime::currentMSecsSinceEpoch() / 1000 + delaySeconds);
}

} // namespace push
