/*
 * Sets up an isolated world for a shell test and answers questions about what the shell shows. The
 * constructor redirects the data directories, installs test settings and resets class-wide state;
 * start() then builds the shell around a PlaceholderShellFactory and puts it into a scene. Helpers
 * that look into the shell use _shell unchecked, so start() must come first. The destructor takes
 * the shell down while the fakes still exist.
 */
#include "support/ShellFixture.h"

#include "app/HeaderWindow.h"
#include "platform/BuildSettings.h"
#include "platform/ClippedLayer.h"
#include "platform/LocalStorage.h"
#include "util/Lang.h"

#include <QCoreApplication>

namespace shelltest {

ShellFixture::ShellFixture() {
    // On Unix, QStandardPaths reads these variables, so paths taken from it lead into the test's
    // own directory instead of the user's. They must be set before anything asks for such a path.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/config");

    platform::BuildSettings settings = platform::BuildSettings::builtIn();
    settings.webHost = QStringLiteral("http://web.test");
    settings.analyticsKey = QStringLiteral("ANALYTICSKEY00000000");
    settings.deviceIdSalt = QStringLiteral("saltwrd");
    platform::BuildSettings::install(settings);

    // The class-wide state starts as a fresh run finds it.
    app::Session::reset();
    app::HeaderWindow::_userName.clear();
    util::Lang::populateLang(util::Lang::EN_LANG);
    PlaceholderJournal::journal = &journal;
}

ShellFixture::~ShellFixture() {
    // _shell is null when a test never called start(). removeItem() hands ownership back from the
    // scene, so the delete here is the only one.
    if (_shell) {
        _scene.removeItem(_shell);
        delete _shell;
    }
    // Screens dropped with deleteLater go now, while the services they might touch still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared last, because screens going away above may still write to the journal.
    PlaceholderJournal::journal = nullptr;
    // The fakes are uninstalled as the fixture's members go.
}

app::kaveltoRummy& ShellFixture::start(const QSizeF& stage) {
    auto owned = std::make_unique<PlaceholderShellFactory>();
    // The shell takes ownership in the next step, so this plain pointer is valid only as long as
    // the shell lives.
    factory = owned.get();
    _shell = new app::kaveltoRummy(std::move(owned));
    _scene.addItem(_shell);
    // An empty size, with a width or height of zero or less, leaves the shell without a resize.
    if (!stage.isEmpty())
        _shell->onStageResize(stage);
    return *_shell;
}

void ShellFixture::answerVersion(const QString& answer) {
    const int i = web.lastTo(QStringLiteral("/mobile/check-current-version"));
    // Without a version request this does nothing; with several, only the latest is answered.
    if (i >= 0)
        web.answer(i, answer);
}

QString ShellFixture::currentTitle() const {
    platform::DisplayNode* screen = current();
    if (!screen)
        return {};
    // Screens are told apart by pointer. As screen is not null here, windows the shell has not
    // made cannot match, and a node that is none of these gives "?".
    if (screen == _shell->loginWindow())
        return QStringLiteral("login");
    if (screen == _shell->roomWindow())
        return QStringLiteral("roomList");
    if (screen == _shell->lobbyWindow())
        return QStringLiteral("lobby");
    if (screen == _shell->gameWindow())
        return QStringLiteral("game");
    if (screen == _shell->settingsWindow())
        return QStringLiteral("settings");
    if (screen == _shell->helpWindow())
        return QStringLiteral("help");
    if (screen == _shell->registerWindow())
        return QStringLiteral("registration");
    if (screen == _shell->otherGamesWindow())
        return QStringLiteral("otherGames");
    if (screen == _shell->slotMachineWindow())
        return QStringLiteral("slot");
    if (screen == _shell->guestToFacebookWindow())
        return QStringLiteral("guestToFacebook");
    return QStringLiteral("?");
}

int ShellFixture::screensInView() const {
    int n = 0;
    // The casts give the list one element type. A screen counts only at x 0 inside the container,
    // so one at 0 and another still at 760 give 1.
    for (const platform::DisplayNode* s :
         {static_cast<platform::DisplayNode*>(_shell->loginWindow()),
          static_cast<platform::DisplayNode*>(_shell->roomWindow()),
          static_cast<platform::DisplayNode*>(_shell->lobbyWindow()),
          static_cast<platform::DisplayNode*>(_shell->gameWindow()),
          static_cast<platform::DisplayNode*>(_shell->settingsWindow()),
          static_cast<platform::DisplayNode*>(_shell->helpWindow()),
          static_cast<platform::DisplayNode*>(_shell->registerWindow()),
          static_cast<platform::DisplayNode*>(_shell->otherGamesWindow()),
          static_cast<platform::DisplayNode*>(_shell->slotMachineWindow()),
          static_cast<platform::DisplayNode*>(_shell->guestToFacebookWindow())})
        if (s && s->x() == 0 && _shell->container()->contains(s))
            ++n;
    return n;
}

bool ShellFixture::tabMenuShown() const {
    return _shell->container()->contains(_shell->tabWindow());
}

QStringList ShellFixture::tabs() const {
    return _shell->tabWindow()->tabIdentifiers();
}

RecordingHeader* ShellFixture::header() const {
    // Null if the header is not a RecordingHeader; the factory installed by start() makes one.
    return dynamic_cast<RecordingHeader*>(_shell->header());
}

RecordingTabMenu* ShellFixture::tabMenu() const {
    return dynamic_cast<RecordingTabMenu*>(_shell->tabWindow());
}

void seedStorage(const QList<QPair<QString, QString>>& values) {
    // Opens the store under the shell's own name. Seed it before start() if the shell should find
    // the values as it starts.
    platform::LocalStorage storage(app::kaveltoRummy::STORAGE_NAME);
    for (const auto& [key, value] : values)
        storage.setValue(key, value);
}

} // namespace shelltest
