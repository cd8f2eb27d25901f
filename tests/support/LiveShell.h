#pragma once

// The real application object with the real screens, offscreen, against the stand-in run in-process:
// fresh storage in a temporary folder, every host pointed at the stand-in, the web client's time-out
// shortened, and recording fakes for the services a desktop run would show or leave (analytics, the
// social sign-in, the store, exits, opened addresses). The application follows the life cycle of a
// window of its own, which the tests hide (the background) and show again (the foreground).

#include "app/kaveltoRummy.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "standin/Standin.h"
#include "support/FakePurchaseFacility.h"
#include "support/ShellFakes.h"

#include <QGraphicsScene>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace standin {
class GameSession;
}

namespace livetest {

// The network client with every request's time-out shortened to `timeoutMs` (a request that names
// its own keeps it when shorter).
class ShortTimeouts : public platform::HttpClient {
public:
    explicit ShortTimeouts(int timeoutMs)
        : _timeoutMs(timeoutMs) {}
    void send(const platform::HttpRequest& request, QObject* context, AnswerHandler onAnswer,
              ErrorHandler onError) override;
    void sendForBytes(const platform::HttpRequest& request, qint64 maxBytes, QObject* context,
                      BytesHandler onBytes, ErrorHandler onError) override;

private:
    platform::HttpRequest shortened(const platform::HttpRequest& request) const;
    int _timeoutMs;
    platform::NetworkHttpClient _network;
};

class LiveShell {
public:
    static constexpr int TIMEOUT_MS = 1200; // the web client's, in these tests
    static constexpr int WAIT_MS = 8000;

    explicit LiveShell(const standin::Options& options = {}, standin::Clock* clock = nullptr);
    ~LiveShell();

    // Makes the application object (storage as an earlier run left it, when given), sized 800 x 480.
    app::kaveltoRummy& start(const QList<QPair<QString, QString>>& stored = {});
    app::kaveltoRummy& shell() { return *_shell; }
    standin::Standin& standin() { return *_standin; }
    // Ends the stand-in now, with everything it made (the shell stays, its connections fail from here).
    void stopStandin();
    void command(const QString& text) { _shell->runCommand(text); }

    // Signs in as the seeded account through the stand-in and waits for the room list.
    bool signInAsDemo();
    // The seeded account's customer id and name as a signed-in run leaves them in storage.
    QList<QPair<QString, QString>> demoStored();
    // Signed in from storage as the seeded account, past the splash, from the room list's play button
    // through the lobby to a table whose connection is let in.
    bool toTable();

    // The application goes to the background (its window hidden) or comes back; true once the life
    // cycle has told it.
    bool toBackground();
    bool toForeground();

    // The stand-in's session of the area ("lobby", "table"); null when there is none.
    standin::GameSession* gameSession(const QString& area);
    // The answer of a stand-in control ("table=state"); "" when none came.
    QString control(const QString& query);
    // The stand-in table's truth ("table=state").
    QJsonObject tableState();

    // The stand-in's count of requests to a route (its path after "/mobile/"), since the process began.
    static int requests(const QString& route);
    // Waits until the route has had more requests than `before`.
    static bool waitForRequest(const QString& route, int before, int ms = WAIT_MS);
    static bool busyShown();
    // A left press and release at the scene point, sent to the item (a screen that reads its own clicks).
    static void pressAndRelease(QGraphicsItem* item, const QPointF& scenePoint);
    bool connectionBoxShown() const;

    QTemporaryDir dir;
    shelltest::RecordingAnalytics analytics;
    shelltest::RecordingSocialSignIn social;
    shelltest::RecordingExiter exiter;
    shelltest::RecordingKeepAwake keepAwake;
    shelltest::RecordingOpener opener;
    testsupport::FakePurchaseFacility store;

private:
    std::unique_ptr<standin::Standin> _standin;
    platform::BuildSettings _saved = platform::BuildSettings::current();
    ShortTimeouts _web{TIMEOUT_MS};
    platform::HttpClient::ScopedInstance _installedWeb{&_web};
    platform::ScopedService<platform::Analytics> _installedAnalytics{&analytics};
    platform::ScopedService<platform::SocialSignIn> _installedSocial{&social};
    platform::ScopedService<platform::Exiter> _installedExiter{&exiter};
    platform::ScopedService<platform::KeepAwake> _installedKeepAwake{&keepAwake};
    platform::ScopedService<platform::AddressOpener> _installedOpener{&opener};
    platform::ScopedService<platform::PurchaseFacility> _installedStore{&store};
    QGraphicsScene _scene;
    QWidget _window;
    platform::AppLifecycle _lifecycle{&_window};
    app::kaveltoRummy* _shell = nullptr;
};

} // namespace livetest
