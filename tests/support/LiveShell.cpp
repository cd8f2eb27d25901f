#include "support/LiveShell.h"

#include "app/HeaderWindow.h"
#include "login/LoginWindow.h"
#include "platform/LocalStorage.h"
#include "session/Session.h"
#include "standin/Faults.h"
#include "standin/Store.h"
#include "util/Lang.h"

#include <QCoreApplication>
#include <QTest>

namespace livetest {

platform::HttpRequest ShortTimeouts::shortened(const platform::HttpRequest& request) const {
    platform::HttpRequest out = request;
    if (out.timeoutMs <= 0 || out.timeoutMs > _timeoutMs)
        out.timeoutMs = _timeoutMs;
    return out;
}

void ShortTimeouts::send(const platform::HttpRequest& request, QObject* context, AnswerHandler onAnswer,
                         ErrorHandler onError) {
    _network.send(shortened(request), context, std::move(onAnswer), std::move(onError));
}

void ShortTimeouts::sendForBytes(const platform::HttpRequest& request, qint64 maxBytes, QObject* context,
                                 BytesHandler onBytes, ErrorHandler onError) {
    _network.sendForBytes(shortened(request), maxBytes, context, std::move(onBytes), std::move(onError));
}

LiveShell::LiveShell(const standin::Options& options, standin::Clock* clock) {
    qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/config");
    standin::faults().set(QStringLiteral("off"));
    _standin = std::make_unique<standin::Standin>(options, clock);
    QString error;
    if (!_standin->start(&error))
        qFatal("the stand-in did not start: %s", qPrintable(error));
    const QString settingsPath = dir.filePath(QStringLiteral("settings.json"));
    platform::BuildSettings settings;
    if (!_standin->writeSettings(settingsPath, &error) ||
        !platform::BuildSettings::loadFile(settingsPath, &settings, &error))
        qFatal("no settings for the stand-in: %s", qPrintable(error));
    platform::BuildSettings::install(settings);
    app::Session::reset();
    app::HeaderWindow::_userName.clear();
    util::Lang::populateLang(util::Lang::EN_LANG);
}

LiveShell::~LiveShell() {
    if (_shell) {
        _scene.removeItem(_shell);
        delete _shell;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    standin::faults().set(QStringLiteral("off"));
    _standin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::BuildSettings::install(_saved);
    app::Session::reset();
}

app::kaveltoRummy& LiveShell::start(const QList<QPair<QString, QString>>& stored) {
    platform::LocalStorage storage(app::kaveltoRummy::STORAGE_NAME);
    for (const auto& [key, value] : stored)
        storage.setValue(key, value);
    _shell = new app::kaveltoRummy;
    _scene.addItem(_shell);
    _shell->onStageResize(QSizeF(800, 480));
    return *_shell;
}

bool LiveShell::signInAsDemo() {
    auto* login = dynamic_cast<login::LoginWindow*>(_shell->loginWindow());
    if (!login)
        return false;
    login->userNameInput()->setText(standin::Store::DEMO_NAME);
    login->passwordInput()->setText(QStringLiteral("demo+1&2"));
    emit login->loginButton()->clicked();
    return QTest::qWaitFor([&] { return _shell->getCurrentActiveWindow() == _shell->roomWindow(); }, WAIT_MS);
}

int LiveShell::requests(const QString& route) {
    return standin::faults().requestsTo(route);
}

bool LiveShell::waitForRequest(const QString& route, int before, int ms) {
    return QTest::qWaitFor([&] { return requests(route) > before; }, ms);
}

bool LiveShell::busyShown() {
    return app::Session::loadAnimation && app::Session::loadAnimation->isVisible();
}

bool LiveShell::connectionBoxShown() const {
    return _shell->checkConnectionWindow() && _shell->checkConnectionWindow()->isVisible();
}

} // namespace livetest
