#include "standin/Standin.h"

#include "standin/Faults.h"

#include "standin/Clock.h"
#include "standin/GameServer.h"
#include "standin/PairRegistry.h"
#include "standin/RoomChatter.h"
#include "standin/Store.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include <cstdio>

namespace standin {

namespace {

// Fields whose values may be shown in the request log; every other value (passwords, customer ids, auth
// pairs, tokens, receipts) shows as "*".
bool isPlainField(const QString& name) {
    static const QStringList plain{QStringLiteral("appType"), QStringLiteral("gameId"),
                                   QStringLiteral("lang")};
    return plain.contains(name);
}

QString fieldsForLog(const QString& form) {
    QStringList out;
    for (const QString& pair : form.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = QUrl::fromPercentEncoding((eq < 0 ? pair : pair.left(eq)).toUtf8()).left(40);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        out << name + u'=' +
                   (isPlainField(name) ? QUrl::fromPercentEncoding(value.toUtf8()).left(40)
                                       : QStringLiteral("*"));
    }
    return out.join(u' ');
}

// One line per request: method, path, field names (and the harmless values), status.
void logRequest(const QHttpServerRequest& request, const QHttpServerResponse& response) {
    const char* method = request.method() == QHttpServerRequest::Method::Post  ? "POST"
                         : request.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                               : "OTHER";
    const QString form = request.method() == QHttpServerRequest::Method::Post
                             ? QString::fromUtf8(request.body())
                             : request.url().query(QUrl::FullyEncoded);
    std::printf("kaveltoStandin: %s %s %s -> %d\n", method, qPrintable(request.url().path().left(200)),
                qPrintable(fieldsForLog(form)), int(response.statusCode()));
    std::fflush(stdout);
}

// The identity an issued pair lets in as: the entry's, played by the lobby or the table area; an entry
// issued without an identity of its own is its user's at this moment.
std::optional<GameIdentity> identityOfPair(const QString& a, const QString& c, qint64 nowMs) {
    const std::optional<PairEntry> entry = pairRegistry().find(a, c);
    if (!entry)
        return std::nullopt;
    GameIdentity identity = entry->identity;
    if (identity.login.isEmpty()) {
        const GameIdentity user = GameServer::identityFor(entry->user, nowMs);
        identity.login = user.login;
        identity.id = user.id;
        identity.time = user.time;
        identity.hash = user.hash;
    }
    if (identity.area.isEmpty())
        identity.area =
            entry->kind == PairEntry::Kind::Table ? QStringLiteral("table") : QStringLiteral("lobby");
    return identity;
}

} // namespace

bool refuse(const Context& ctx) {
    return !ctx.answering;
}

Standin::Standin(const Options& options, Clock* clock, QObject* parent)
    : QObject(parent)
    , _options(options)
    , _web(std::make_unique<QHttpServer>()) {
    if (!clock) {
        _ownClock = std::make_unique<SystemClock>();
        clock = _ownClock.get();
    }
    _game = new GameServer(*clock, this);
    _store = std::make_unique<Store>(*clock);
    _ctx.store = _store.get();
    _ctx.web = _web.get();
    _ctx.game = _game;
    _ctx.pairs = &pairRegistry();
    _ctx.clock = clock;
    _ctx.webPort = options.webPort;
    _ctx.gamePort = options.gamePort;
    _ctx.versionAnswer = options.versionAnswer;
    _ctx.answering = options.answering;
    _ctx.turnTime = options.turnTime;
    _ctx.tableScript = options.tableScript;

    _game->setSlowLink(options.slowLinkMs, options.seed);
    Clock* time = clock;
    const bool anyPair = options.admitAnyPair;
    _game->setAuthResolver([time, anyPair](const QString& a, const QString& c) {
        std::optional<GameIdentity> identity = identityOfPair(a, c, time->nowMs());
        if (!identity && anyPair && !a.isEmpty() && !c.isEmpty())
            identity = GameServer::identityFor(a, time->nowMs());
        return identity;
    });
    // Ahead of every route (the server tries its rules in the order they were added): a route told to
    // misbehave answers its fault in place of its answer.
    faults().install(*_web);
    // The tables, made here so that a test can put an area of its own in their place before start().
    addTableArea(_ctx);
}

Standin::~Standin() {
    // The sessions go before the areas they use.
    delete _game;
    _game = nullptr;
}

bool Standin::start(QString* error) {
    if (!_store->open(_options.storePath, error))
        return false;
    const quint16 webPort = quint16(_web->listen(QHostAddress::LocalHost, _options.webPort));
    if (webPort == 0) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1 for the web service").arg(_options.webPort);
        return false;
    }
    _ctx.webPort = webPort;
    if (_options.logRequests)
        _web->afterRequest([](QHttpServerResponse&& response, const QHttpServerRequest& request) {
            logRequest(request, response);
            return std::move(response);
        });
    addShellRoutes(_ctx);
    addHelpRoutes(_ctx);
    addLobbyArea(_ctx, _options, this);
    addRoomListRoutes(_ctx);
    addShopRoutes(_ctx);
    addLoginRoutes(_ctx);
    addAccountRoutes(_ctx);

    if (!_game->listen(QHostAddress::LocalHost, _options.gamePort)) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1 for the game server: %2")
                     .arg(_options.gamePort)
                     .arg(_game->errorString());
        return false;
    }
    _ctx.gamePort = _game->port(); // the port taken when 0 was asked for
    return true;
}

bool Standin::writeSettings(const QString& path, QString* error) const {
    QFile builtIn(QStringLiteral(":/standin/settings.json"));
    if (!builtIn.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the built-in settings are missing");
        return false;
    }
    QJsonObject settings = QJsonDocument::fromJson(builtIn.readAll()).object();
    const QString host = QStringLiteral("http://127.0.0.1:%1").arg(_ctx.webPort);
    for (const char* key : {"webHost", "paymentHost", "imageHost", "helpHost"})
        settings.insert(QLatin1String(key), host);
    settings.insert(QStringLiteral("gameServerAddress"), QStringLiteral("127.0.0.1"));
    settings.insert(QStringLiteral("gameServerPort"), int(_ctx.gamePort));
    settings.insert(QStringLiteral("_adminArray"), QJsonArray::fromStringList(RoomChatter::hiddenNames()));
    addShopSettings(settings, host);
    settings.insert(QStringLiteral("_comment"), QStringLiteral("Written by kaveltoStandin for a local run."));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(settings).toJson()) < 0 || !out.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

} // namespace standin
