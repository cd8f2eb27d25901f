// The room lobby of the stand-in: room pairs, robots or a script in every lobby, and its controls.
#include "LobbyArea.h"

#include "GameServer.h"
#include "PairRegistry.h"
#include "RoomRobots.h"
#include "Standin.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <cstdio>

namespace standin {

namespace {

using Status = QHttpServerResponse::StatusCode;

const QString LOBBY_ID_PREFIX = QStringLiteral("lobby-");
const QString TABLE_ID_PREFIX = QStringLiteral("table-");

QHttpServerResponse xml(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/xml; charset=utf-8"), body.toUtf8());
}

QString pairAnswer(const char* root, const AuthPair& pair) {
    return QStringLiteral("<%1><a>%2</a><c>%3</c></%1>").arg(QLatin1String(root), pair.a, pair.c);
}

QHash<QString, QString> formOf(const QHttpServerRequest& request) {
    QHash<QString, QString> out;
    const QUrlQuery form(QString::fromUtf8(request.body()));
    for (const auto& item : form.queryItems(QUrl::FullyDecoded))
        out.insert(item.first, item.second);
    return out;
}

struct LobbyState {
    Context* ctx = nullptr;
    QHash<int, RoomRobots*> rooms;
    QStringList script; // empty: the robots
    int nextId = 1;
};

LobbyState& state() {
    static LobbyState s;
    return s;
}

int roomOf(const GameSession* session) {
    return session->identity().room.toInt();
}

// One lobby connection playing the script: lines to send, "+MS" waits, "? LINE" awaits the client's line.
class ScriptPlayer : public QObject {
public:
    ScriptPlayer(GameSession* session, QStringList script)
        : QObject(session)
        , _session(session)
        , _script(std::move(script)) {
        connect(gameServer(), &GameServer::lineReceived, this, [this](GameSession* s, const QString& line) {
            if (s == _session && !_awaited.isNull() && line == _awaited) {
                _awaited.clear();
                play();
            }
        });
    }
    void play() {
        while (_session && _next < _script.size()) {
            const QString line = _script.at(_next++);
            bool isWait = false;
            const int ms = line.startsWith(u'+') ? line.mid(1).toInt(&isWait) : 0;
            if (isWait) {
                QTimer::singleShot(std::max(0, ms), this, [this] { play(); });
                return;
            }
            if (line.startsWith(QLatin1String("? "))) {
                _awaited = line.mid(2);
                return;
            }
            _session->sendLine(line);
        }
    }

private:
    QPointer<GameSession> _session;
    QStringList _script;
    qsizetype _next = 0;
    QString _awaited;
};

void onAuthenticated(GameSession* session) {
    const GameIdentity& id = session->identity();
    if (id.id.startsWith(LOBBY_ID_PREFIX)) {
        if (!state().script.isEmpty()) {
            (new ScriptPlayer(session, state().script))->play();
            return;
        }
        lobbyRoom(roomOf(session)).enter(session, id.login);
    }
}

void onClosed(GameSession* session) {
    for (RoomRobots* room : std::as_const(state().rooms))
        room->leave(session);
}

QString control(const QList<QPair<QString, QString>>& query) {
    QString what;
    for (const auto& item : query)
        if (item.first == u"lobby")
            what = item.second;
    if (what.isEmpty())
        return {};
    for (RoomRobots* room : std::as_const(state().rooms)) {
        if (what == u"kick") {
            room->broadcast(QStringLiteral("deconecteaza standart_message28"));
        } else if (what == u"close") {
            for (GameSession* s : room->sessions())
                s->close();
        } else if (what == u"burst") {
            room->burst();
        } else if (what == u"quiet") {
            room->setActive(false);
        } else {
            return QStringLiteral("lobby=unknown");
        }
    }
    return QStringLiteral("lobby=") + what;
}

void startLobbyArea(Context& ctx) {
    LobbyState& s = state();
    s.ctx = &ctx;
    if (!ctx.lobbyScript.isEmpty()) {
        QFile file(ctx.lobbyScript);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "kaveltoStandin: cannot read the lobby script %s\n",
                         qPrintable(ctx.lobbyScript));
            std::exit(1);
        }
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (!line.isEmpty())
                s.script << (line.endsWith(u'\r') ? line.chopped(1) : line);
    }

    ctx.web->route(QStringLiteral("/mobile/open-room"), QHttpServerRequest::Method::Post,
                   [](const QHttpServerRequest& request) {
                       if (refuse(*state().ctx))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const QHash<QString, QString> form = formOf(request);
                       bool ok = false;
                       const int room = form.value(QStringLiteral("param")).toInt(&ok);
                       if (!ok || room <= 0)
                           return xml(QStringLiteral("<error/>"));
                       PairEntry entry;
                       entry.kind = PairEntry::Kind::Lobby;
                       entry.user = lobbyUserForCid(form.value(QStringLiteral("cid")));
                       entry.room = room;
                       entry.identity.room = QString::number(room);
                       entry.identity.login = entry.user;
                       entry.identity.id = LOBBY_ID_PREFIX + QString::number(state().nextId++);
                       entry.identity.time = QString::number(QDateTime::currentSecsSinceEpoch());
                       entry.identity.hash = QStringLiteral("0");
                       return xml(pairAnswer("room", pairRegistry().issue(entry)));
                   });

    controlHooks().push_back(&control);
    QObject::connect(gameServer(), &GameServer::authenticated, gameServer(), &onAuthenticated);
    QObject::connect(gameServer(), &GameServer::sessionClosed, gameServer(), &onClosed);
}

const Area lobbyArea("lobby", &startLobbyArea);

// --- Until the table area answers "/mobile/open-game" and resolves pairs from the registry ---
//
// The lobby's side of it lives here, apart, so that it can be dropped in favour of the table area's: the
// open-game route (a "-1" table is announced to the room; an unlisted table gets "<error/>"), the
// registry as the game server's auth resolver, and a table connection's start and end as "alatura" and
// "pleaca" in the room.
void startLobbyTableFallback(Context& ctx) {
    // Pairs of the registry enter as their entry; any other pair of two words still enters as before,
    // its first word the login (refusing unknown pairs belongs to the table area's resolver).
    gameServer()->setAuthResolver([](const QString& a, const QString& c) -> std::optional<GameIdentity> {
        if (const std::optional<PairEntry> entry = pairRegistry().find(a, c))
            return entry->identity;
        if (a.isEmpty() || c.isEmpty())
            return std::nullopt;
        GameIdentity identity;
        identity.login = a;
        identity.id = QString::number(qHash(a) % 100000);
        identity.time = QString::number(QDateTime::currentSecsSinceEpoch());
        identity.hash = QString::number(qHash(a + identity.time), 16);
        return identity;
    });
    ctx.web->route(QStringLiteral("/mobile/open-game"), QHttpServerRequest::Method::Post,
                   [](const QHttpServerRequest& request) {
                       if (refuse(*state().ctx))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const QHash<QString, QString> f = formOf(request);
                       const int room = f.value(QStringLiteral("camera")).toInt();
                       const QString user = lobbyUserForCid(f.value(QStringLiteral("cid")));
                       int nr = f.value(QStringLiteral("numarJoc")).toInt();
                       if (nr == -1) {
                           nr = lobbyTableOpened(
                               room, user,
                               {f.value(QStringLiteral("tp")), f.value(QStringLiteral("tm")),
                                f.value(QStringLiteral("rated")), f.value(QStringLiteral("type_joc")),
                                f.value(QStringLiteral("scor")), f.value(QStringLiteral("myBet"))});
                       } else if (!lobbyHasTable(room, nr)) {
                           return xml(QStringLiteral("<error/>"));
                       }
                       PairEntry entry;
                       entry.kind = PairEntry::Kind::Table;
                       entry.user = user;
                       entry.room = room;
                       entry.table = nr;
                       entry.identity.room = QString::number(room);
                       entry.identity.login = user;
                       entry.identity.id = TABLE_ID_PREFIX + QString::number(state().nextId++);
                       entry.identity.nr = QString::number(nr);
                       entry.identity.timeout = f.value(QStringLiteral("tm"), QStringLiteral("30"));
                       return xml(pairAnswer("game", pairRegistry().issue(entry)));
                   });
    QObject::connect(gameServer(), &GameServer::authenticated, gameServer(), [](GameSession* session) {
        const GameIdentity& id = session->identity();
        if (id.id.startsWith(TABLE_ID_PREFIX))
            lobbyTableSessionStarted(id.room.toInt(), id.nr.toInt(), id.login);
    });
    QObject::connect(gameServer(), &GameServer::sessionClosed, gameServer(), [](GameSession* session) {
        const GameIdentity& id = session->identity();
        if (session->isAuthenticated() && id.id.startsWith(TABLE_ID_PREFIX))
            lobbyTableSessionEnded(id.room.toInt(), id.nr.toInt(), id.login);
    });
}

const Area lobbyTableFallback("lobby-table-fallback", &startLobbyTableFallback);

} // namespace

RoomRobots& lobbyRoom(int room) {
    LobbyState& s = state();
    RoomRobots*& r = s.rooms[room];
    if (!r) {
        r = new RoomRobots(room, QCoreApplication::instance());
        if (s.ctx && s.ctx->seeded)
            r->seed(s.ctx->seed + quint32(room));
    }
    return *r;
}

int lobbyTableOpened(int room, const QString& user, const QStringList& params) {
    return lobbyRoom(room).openUserTable(user, params);
}

bool lobbyHasTable(int room, int nr) {
    return lobbyRoom(room).hasTable(nr);
}

void lobbyTableSessionStarted(int room, int nr, const QString& user) {
    lobbyRoom(room).userSat(nr, user);
}

void lobbyTableSessionEnded(int room, int nr, const QString& user) {
    lobbyRoom(room).userLeft(nr, user);
}

QString lobbyUserForCid(const QString&) {
    return QStringLiteral("player1");
}

} // namespace standin
