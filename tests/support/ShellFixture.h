#pragma once

// A started application object over fakes: fresh storage in a temporary XDG folder, recording services,
// the stand-in screens and a fake web service.

#include "app/kaveltoRummy.h"
#include "support/ShellFakes.h"

#include <QGraphicsScene>
#include <QTemporaryDir>

#include <memory>

namespace shelltest {

class ShellFixture {
public:
    // Points the user's data and config folders at a fresh temporary folder; call before anything
    // opens storage.
    ShellFixture();
    ~ShellFixture();

    // Makes the application object and, unless told not to, gives it its first stage size.
    app::kaveltoRummy& start(const QSizeF& stage = QSizeF(800, 480));
    app::kaveltoRummy& shell() { return *_shell; }
    void command(const QString& text) { _shell->runCommand(text); }
    // Answers the version check (with "1.3" by default) so it leaves nothing pending.
    void answerVersion(const QString& answer = QStringLiteral("1.3"));

    // The screen at x = 0, and its stand-in title ("room list", ...); "" for none.
    platform::DisplayNode* current() const { return _shell->getCurrentActiveWindow(); }
    QString currentTitle() const;
    // The screens at x = 0 (must be exactly one after every command).
    int screensInView() const;
    bool tabMenuShown() const;
    QStringList tabs() const;
    RecordingHeader* header() const;
    RecordingTabMenu* tabMenu() const;
    QStringList callsOf(const QObject* screen) const { return shelltest::callsOf(screen); }

    QTemporaryDir dir;
    FakeWebService web;
    RecordingAnalytics analytics;
    FakeDeviceId deviceId;
    RecordingSocialSignIn social;
    RecordingExiter exiter;
    RecordingKeepAwake keepAwake;
    RecordingOpener opener;
    PlaceholderShellFactory* factory = nullptr; // owned by the application object
    QStringList journal;

private:
    // In use while the fixture lives; they come after what they install, so they go first.
    platform::HttpClient::ScopedInstance _installedWeb{&web};
    platform::ScopedService<platform::Analytics> _installedAnalytics{&analytics};
    platform::ScopedService<platform::DeviceIdService> _installedDeviceId{&deviceId};
    platform::ScopedService<platform::SocialSignIn> _installedSocial{&social};
    platform::ScopedService<platform::Exiter> _installedExiter{&exiter};
    platform::ScopedService<platform::KeepAwake> _installedKeepAwake{&keepAwake};
    platform::ScopedService<platform::AddressOpener> _installedOpener{&opener};
    QGraphicsScene _scene;
    app::kaveltoRummy* _shell = nullptr;
};

// Writes values into storage "kavelto_rummy" as an earlier run would have left them.
void seedStorage(const QList<QPair<QString, QString>>& values);

} // namespace shelltest
