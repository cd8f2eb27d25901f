#include "support/LiveShell.h"

#include "app/HeaderWindow.h"
#include "game/joc/GameWindow.h"
#include "login/LoginWindow.h"
#include "login/RoomWindow.h"
#include "platform/LocalStorage.h"
#include "session/Session.h"
#include "standin/Faults.h"
#include "standin/GameServer.h"
#include "standin/GameSession.h"
#include "standin/Store.h"
#include "util/Lang.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QJsonDocument>
#include <QTest>

namespace livetest {

platform::HttpRequest ShortTimeouts::shortened(const platform::HttpRequest& request) const {
    platform::HttpRequest out = request;
    // Zero or a negative value counts as no limit of its own. With a cap of 1200, requests naming
    // 0 or 5000 both get 1200, while one naming 300 keeps 300.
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
    // Set before anything opens storage, so that the standard data and configuration paths resolve
    // inside this object's temporary folder.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/config");
    standin::faults().set(QStringLiteral("off"));
    _standin = std::make_unique<standin::Standin>(options, clock);
    QString error;
    if (!_standin->start(&error))
        qFatal("the stand-in did not start: %s", qPrintable(error));
    const QString settingsPath = dir.filePath(QStringLiteral("settings.json"));
    platform::BuildSettings settings;
    // Loading is tried only after writing succeeded, so `error` describes whichever step failed.
    if (!_standin->writeSettings(settingsPath, &error) ||
        !platform::BuildSettings::loadFile(settingsPath, &settings, &error))
        qFatal("no settings for the stand-in: %s", qPrintable(error));
    // The previous settings are already held in _saved, whose initializer ran before this body;
    // the destructor installs them again.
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

void LiveShell::stopStandin() {
    _standin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Call once for each LiveShell: the destructor deletes just the shell held last. The stored values
// are written before the shell is constructed, so it finds them from its first moment.
app::kaveltoRummy& LiveShell::start(const QList<QPair<QString, QString>>& stored) {
    platform::LocalStorage storage(app::kaveltoRummy::STORAGE_NAME);
    for (const auto& [key, value] : stored)
        storage.setValue(key, value);
    _shell = new app::kaveltoRummy;
    _scene.addItem(_shell);
    _shell->onStageResize(QSizeF(800, 480));
    _shell->attach(nullptr, &_lifecycle);
    _window.resize(80, 48);
    _window.show();
    return *_shell;
}

// Waits for both the life cycle and the session flag, since the window's state alone does not show
// that the application has reacted.
bool LiveShell::toBackground() {
    _window.hide();
    return QTest::qWaitFor([&] { return _lifecycle.isInBackground() && !app::Session::active; }, WAIT_MS);
}

bool LiveShell::toForeground() {
    _window.show();
    return QTest::qWaitFor([&] { return !_lifecycle.isInBackground() && app::Session::active; }, WAIT_MS);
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

QList<QPair<QString, QString>> LiveShell::demoStored() {
    return {{QStringLiteral("cid"), _standin->store().userByName(standin::Store::DEMO_NAME)->cid},
            {QStringLiteral("user_name"), standin::Store::DEMO_NAME}};
}

bool LiveShell::toTable() {
    start(demoStored());
    command(QStringLiteral("hideFrontpage"));
    // Looked up afresh at each use, so no pointer to the screen is kept while events run.
    const auto rooms = [this] { return dynamic_cast<login::RoomWindow*>(_shell->roomWindow()); };
    if (!QTest::qWaitFor([&] { return rooms() && !rooms()->roomElements().isEmpty(); }, 2 * WAIT_MS))
        return false;
    rooms()->onPlayButtonClick(nullptr);
    return QTest::qWaitFor(
        [&] {
            auto* table = dynamic_cast<game::joc::GameWindow*>(_shell->gameWindow());
            return table && _shell->getCurrentActiveWindow() == table && table->isAnswered() &&
                   gameSession(QStringLiteral("table"));
        },
        2 * WAIT_MS);
}

standin::GameSession* LiveShell::gameSession(const QString& area) {
    for (standin::GameSession* session : _standin->gameServer().sessions())
        if (session && session->isAuthenticated() && session->identity().area == area)
            return session;
    return nullptr;
}

// The handlers write to locals by reference, so the request is tied to a context that ends with
// this call. A failed request and a timeout both return an empty string. The query is joined on
// after arg() has run, so a percent sign in it is left as it is.
QString LiveShell::control(const QString& query) {
    QString answer;
    bool done = false;
    QObject context;
    platform::HttpClient::instance().get(
        QStringLiteral("http://127.0.0.1:%1/standin/control?").arg(_standin->webPort()) + query, {}, &context,
        [&](const QString& text) {
            answer = text;
            done = true;
        },
        [&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, WAIT_MS) ? answer.trimmed() : QString();
}

QJsonObject LiveShell::tableState() {
    // The control answers one line per area; the table's is the JSON one.
    for (const QString& line : control(QStringLiteral("table=state")).split(u'\n'))
        if (line.startsWith(u'{'))
            return QJsonDocument::fromJson(line.toUtf8()).object();
    return {};
}

int LiveShell::requests(const QString& route) {
    return standin::faults().requestsTo(route);
}

// Read requests() before the action and pass that count: the total runs on across tests, so with
// `before` at 3 the wait ends at 4.
bool LiveShell::waitForRequest(const QString& route, int before, int ms) {
    return QTest::qWaitFor([&] { return requests(route) > before; }, ms);
}

bool LiveShell::busyShown() {
    return app::Session::loadAnimation && app::Session::loadAnimation->isVisible();
}

// Goes straight to the item without a hit test, so items lying above it do not intercept the
// click. The item must be in a scene and must survive its own press handler, as it is used again
// for the release.
void LiveShell::pressAndRelease(QGraphicsItem* item, const QPointF& scenePoint) {
    for (const QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        event.setScenePos(scenePoint);
        event.setPos(item->mapFromScene(scenePoint));
        item->scene()->sendEvent(item, &event);
    }
}

bool LiveShell::connectionBoxShown() const {
    return _shell->checkConnectionWindow() && _shell->checkConnectionWindow()->isVisible();
}

} // namespace livetest
