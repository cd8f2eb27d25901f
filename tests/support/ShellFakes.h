#pragma once

// Fakes of the platform services and a screen factory of stand-in screens, for tests of the shell.

#include "app/ScreenFactory.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "support/PlaceholderScreens.h"
#include "support/ShellBoxes.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

namespace shelltest {

// Records every request; the test answers or fails each one (only while its context lives).
class FakeWebService : public platform::HttpClient {
public:
    struct Pending {
        platform::HttpRequest request;
        QPointer<QObject> context;
        AnswerHandler onAnswer;
        ErrorHandler onError;
        bool done = false;
        // A bytes request (getBytes): its bound and handler; -1 for a text request.
        qint64 maxBytes = -1;
        BytesHandler onBytes;
    };

    void send(const platform::HttpRequest& request, QObject* context, AnswerHandler onAnswer,
              ErrorHandler onError) override;
    void sendForBytes(const platform::HttpRequest& request, qint64 maxBytes, QObject* context,
                      BytesHandler onBytes, ErrorHandler onError) override;

    // The index of the last request whose address ends with the path; -1 when there is none.
    int lastTo(const QString& path) const;
    int countTo(const QString& path) const;
    void answer(int index, const QString& text);
    void fail(int index);
    // Answers a bytes request with these bytes (a network error when they exceed its bound).
    void answerBytes(int index, const QByteArray& bytes);

    QVector<Pending> requests;
};

class RecordingAnalytics : public platform::Analytics {
public:
    bool supported = true;
    QStringList calls;
    bool isSupported() const override { return supported; }
    void setAppVersion(const QString& version) override {
        calls << QStringLiteral("setAppVersion ") + version;
    }
    void startSession(const QString& key) override { calls << QStringLiteral("startSession ") + key; }
    void endSession() override { calls << QStringLiteral("endSession"); }
    void logEvent(const QString& name) override { calls << QStringLiteral("logEvent ") + name; }
    void setUserId(const QString& id) override { calls << QStringLiteral("setUserId ") + id; }
    QStringList events() const;
};

class FakeDeviceId : public platform::DeviceIdService {
public:
    bool supported = true;
    QString salt;
    int requests = 0;
    bool isSupported() const override { return supported; }
    void requestId(const QString& saltWord, QObject* context, Handler handler) override;
    // Delivers the answer the way the platform does: later, and only while the asker lives.
    void deliver(const QString& id);

private:
    QPointer<QObject> _context;
    Handler _handler;
};

// The social sign-in, answered by the test: logIn() and requestMe() wait for finishLogIn() and deliverMe().
class RecordingSocialSignIn : public platform::SocialSignIn {
public:
    bool supported = true;
    int logOuts = 0;
    QStringList calls;

    bool isSupported() const override { return supported; }
    void init(const QString& appId) override { calls << QStringLiteral("init ") + appId; }
    void logIn(const QStringList& readPermissions, QObject* context, LoginHandler handler) override;
    void requestMe(const QString& fields, QObject* context, MeHandler handler) override;
    QString accessToken() const override { return QStringLiteral("token"); }
    void logOut() override { ++logOuts; }

    // Ends the pending sign-in (only while its asker lives).
    void finishLogIn(bool success);
    void deliverMe(const QVariantMap& me);

private:
    QPointer<QObject> _loginContext;
    LoginHandler _login;
    QPointer<QObject> _meContext;
    MeHandler _me;
};

class RecordingExiter : public platform::Exiter {
public:
    int exits = 0;
    void exitApplication() override { ++exits; }
};

class RecordingKeepAwake : public platform::KeepAwake {
public:
    QVector<bool> calls;
    void setKeepAwake(bool on) override { calls << on; }
};

class RecordingOpener : public platform::AddressOpener {
public:
    QStringList opened;

protected:
    bool openAllowed(const QUrl& address) override {
        opened << address.toString();
        return true;
    }
};

class RecordingHeader : public app::HeaderBar {
public:
    QStringList calls;
    void setUserData(const QString& name, const QString& rating, const QString& level, const QString& country,
                     const QString& email) override;
    void setButtonEnalbed(bool enabled) override;
    void updateLang() override;
};

class RecordingTabMenu : public app::TabMenu {
public:
    QStringList calls;
    QStringList tabs;
    void addTab(const QString& identifier) override;
    void removeTab(const QString& identifier) override;
    void animate() override { calls << QStringLiteral("animate"); }
    void showLines() override { calls << QStringLiteral("showLines"); }
    void updateLang() override;
    QStringList tabIdentifiers() const override { return tabs; }
};

// Makes the stand-in screens whatever the standard factory makes, a splash that waits to be told, and
// the recording header and tab menu. Every screen made is noted in `made` ("LobbyWindow a c 1") and, while
// the journal is kept, there too ("made LobbyWindow a c 1").
class PlaceholderShellFactory : public app::ScreenFactory {
public:
    QStringList made;
    // When set, the lobbies and tables made report this command from inside closeConnections(), as one
    // does whose closed connection leads straight to a command.
    QString lobbyReportOnClose;
    QString gameReportOnClose;
    void note(const QString& what);

    app::HeaderBar* createHeader() override;
    app::TabMenu* createTabWindow() override;
    app::LoginScreen* createLoginWindow() override;
    app::RoomListScreen* createRoomWindow() override;
    app::LobbyScreen* createLobbyWindow(const QString& a, const QString& c, const QString& goPlay) override;
    app::GameScreen* createGameWindow(const QString& a, const QString& c) override;
    app::SettingsScreen* createSettingsWindow() override;
    app::HelpScreen* createHelpWindow() override;
    app::RegisterScreen* createRegisterWindow(const QString& facebookId, const QString& email) override;
    app::OtherGamesScreen* createOtherGamesWindow() override;
    app::SlotMachineScreen* createSlotMachineWindow(const QString& bonusData) override;
    app::GuestToFacebookScreen* createGuestToFacebookWindow() override;
    app::PaymentScreen* createPaymentWindow() override;
    platform::DisplayNode* createWantToLeaveGame(const QString& identifier) override;
    platform::DisplayNode* createFrontpageWindow() override;
    platform::DisplayNode* createCheckConnectionWindow() override;
    platform::DisplayNode* createCurrentVersionWindow() override;
};

// The calls a stand-in screen recorded; empty for anything else.
QStringList callsOf(const QObject* screen);

} // namespace shelltest
