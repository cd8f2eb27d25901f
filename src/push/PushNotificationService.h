#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace push {

// Registers the device for push notifications once per version of the application and keeps the token
// in the storage "kavelto_rummy2" (pushId, appVersion); tells the web service the token for the signed-in
// user at every initialize(); reads and switches the user's notification setting. Network errors of its
// requests are ignored: no retry, and the callback does not run.
class PushNotificationService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentStatus READ currentStatus WRITE setCurrentStatus)
public:
    static inline const QString STORAGE = QStringLiteral("kavelto_rummy2");
    static inline const QString GAME_ID = QStringLiteral("15");

    explicit PushNotificationService(QObject* parent = nullptr);

    // The push sender project number of the build.
    static QString PROJECT_NUMBER();

    // The stored token is posted when it was stored under this version; otherwise the device registers
    // (when it supports push notifications) and the token that arrives is stored and posted.
    void initialize();
    // Asks for the user's status (busy indicator shown until the answer); the callback runs on the answer.
    void loadPushNotificationStatus(std::function<void()> callback);
    // Asks to switch the status; on an answer holding "ok" the status flips. The callback runs on any answer.
    void togglePushNotificationStatus(std::function<void()> callback);

    // 1: notifications disabled; any other value: enabled.
    int currentStatus() const { return _currentPushStatus; }
    void setCurrentStatus(int status) { _currentPushStatus = status; }

    // A local notification after delaySeconds, when the device supports push notifications.
    static void sendLocalNotification(const QString& message, qint64 delaySeconds, const QString& title);

    // The status a "push-notification-status" answer gives: its second word's leading digits when it has
    // exactly two words at single blanks, else 1.
    static int parseStatus(const QString& answer);

private:
    bool checkPushIdExists();
    void fetchNewPushId();
    void onToken(const QString& token);
    void sendToken(const QString& token);

    int _currentPushStatus = 0;
    std::function<void()> _statusLoadCallback;
    bool _listening = false;
};

} // namespace push
