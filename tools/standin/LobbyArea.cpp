// The room lobby of the stand-in: room pairs, robots or a script in every lobby, and its controls.
#include "standin/LobbyArea.h"

#include "standin/GameServer.h"
#include "standin/PairRegistry.h"
#include "standin/RoomChatter.h"
#include "standin/RoomRobots.h"
#include "standin/SessionScript.h"
#include "standin/Standin.h"
#include "standin/Store.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>

#include <cstdio>

namespace standin {

namespace {

using Status = QHttpServerResponse::StatusCode;

QHttpServerResponse xml(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/xml; charset=utf-8"), body.toUtf8());
}

QString pairAnswer(const char* root, const AuthPair& pair) {
    // All three values are put in by one arg() call, so a "%1" inside a word of the pair is not
    // replaced in turn. The root fills both tags: "room" gives <room><a>..</a><c>..</c></room>.
    return QStringLiteral("<%1><a>%2</a><c>%3</c></%1>").arg(QLatin1String(root), pair.a, pair.c);
}

QHash<QString, QString> formOf(const QHttpServerRequest& request) {
    QHash<QString, QString> out;
    const QUrlQuery form(QString::fromUtf8(request.body()));
    // For a field sent twice the last value wins. Callers read with value(), so a missing field
    // reads as an empty string.
    for (const auto& item : form.queryItems(QUrl::FullyDecoded))
        out.insert(item.first, item.second);
    return out;
}

int roomOf(const GameSession& session) {
    // Gives 0 when the identity's room is not a number.
    return session.identity().room.toInt();
}

} // namespace

LobbyArea::LobbyArea(Clock& clock, const Options& options, QObject* parent)
    : QObject(parent)
    , _clock(clock)
    , _seeded(options.seeded)
    , _seed(options.seed) {
    // The choice between script and robots is made once, here, and holds for every lobby session
    // of this area.
    if (!options.lobbyScript.isEmpty())
        _script = std::make_unique<ScriptArea>(clock, readScriptFile(options.lobbyScript));
}

LobbyArea::~LobbyArea() = default;

RoomRobots& LobbyArea::room(int room) {
    // A reference to the map's own slot, so the assignment below stores the new room. Rooms are
    // made on first use and belong to this object; even a mere question such as hasTable() creates
    // one.
    RoomRobots*& r = _rooms[room];
    if (!r) {
        r = new RoomRobots(room, _clock, this);
        // Each room gets its own repeatable sequence: seed 100 gives room 3 the seed 103.
        if (_seeded)
            r->seed(_seed + quint32(room));
    }
    return *r;
}

void LobbyArea::sessionStarted(GameSession& session) {
    // With a script the session never enters a robot room, so the room controls in control() do
    // not reach it.
    if (_script) {
        _script->sessionStarted(session);
        return;
    }
    room(roomOf(session)).enter(&session, session.identity().login);
}

void LobbyArea::lineReceived(GameSession& session, const QString& line) {
    if (_script) {
        _script->lineReceived(session, line);
        return;
    }
    // "chat salut" passes on "salut", the text after the five characters of the prefix. Without a
    // script, other lines are ignored.
    if (line.startsWith(QLatin1String("chat ")))
        room(roomOf(session)).userChat(session.identity().login, line.mid(5));
}

void LobbyArea::sessionClosed(GameSession& session) {
    // No return here, unlike in the two methods above: rooms can exist beside a script, since
    // tableOpened() and the table session calls create them.
    if (_script)
        _script->sessionClosed(session);
    for (RoomRobots* r : std::as_const(_rooms))
        r->leave(&session);
}

// Table calls go to the room's robots even when a script plays the lobby sessions.
int LobbyArea::tableOpened(int r, const QString& user, const QStringList& params) {
    return room(r).openUserTable(user, params);
}

bool LobbyArea::hasTable(int r, int nr) {
    return room(r).hasTable(nr);
}

void LobbyArea::tableSessionStarted(int r, int nr, const QString& user) {
    room(r).userSat(nr, user);
}

void LobbyArea::tableSessionEnded(int r, int nr, const QString& user) {
    room(r).userLeft(nr, user);
}

std::optional<QString> LobbyArea::control(const QUrlQuery& query) {
    // No value means the query is not meant for the lobby, as opposed to the text returned for an
    // unknown control.
    if (!query.hasQueryItem(QStringLiteral("lobby")))
        return std::nullopt;
    const QString what = query.queryItemValue(QStringLiteral("lobby"));
    // Checked before the loop, so an unknown word touches no room and is reported even when there
    // are none.
    if (what != u"kick" && what != u"close" && what != u"burst" && what != u"quiet" && what != u"invite" &&
        what != u"chatflood")
        return QStringLiteral("lobby: unknown control");
    // Reaches only rooms already created; with none yet, nothing happens and the reply is the
    // same.
    for (RoomRobots* r : std::as_const(_rooms)) {
        if (what == u"kick") {
            // Only sends the line; unlike "close", it does not end the connections from this side.
            r->broadcast(QStringLiteral("deconecteaza standart_message28"));
        } else if (what == u"close") {
            for (GameSession* s : r->sessions())
                s->close();
        } else if (what == u"burst") {
            r->burst();
        } else if (what == u"invite") {
            r->invite();
        } else if (what == u"chatflood") {
            r->chatFlood();
        } else {
            // Only "quiet" can get here, since the check above let just six words through. A new
            // word needs its own branch, or it would silence the rooms.
            r->setActive(false);
        }
    }
    return QStringLiteral("lobby: ") + what;
}

// Falls back to "player1" when there is no store or the cid is unknown, so a caller always gets a
// name.
QString LobbyArea::userForCid(const Context& ctx, const QString& cid) {
    if (ctx.store) {
        if (const std::optional<User> user = ctx.store->userByCid(cid))
            return user->name;
    }
    return QStringLiteral("player1");
}

namespace {

// The user's table connections as the lobby's room sees them: their start and end become "alatura" and
// "pleaca" there.
void followTableSessions(Context& ctx) {
    // The slots keep this pointer, so the context must live as long as its game server. With
    // ctx.game as the receiver, the connections end together with the server.
    Context* state = &ctx;
    QObject::connect(ctx.game, &GameServer::authenticated, ctx.game, [state](GameSession* session) {
        const GameIdentity& id = session->identity();
        if (id.area == u"table")
            state->lobby->tableSessionStarted(id.room.toInt(), id.nr.toInt(), id.login);
    });
    QObject::connect(ctx.game, &GameServer::sessionClosed, ctx.game, [state](GameSession* session) {
        const GameIdentity& id = session->identity();
        // The signal also comes for connections that were refused or never sent an auth line;
        // those had no start to match. The session is still alive here, because the server deletes
        // it later.
        if (session->isAuthenticated() && id.area == u"table")
            state->lobby->tableSessionEnded(id.room.toInt(), id.nr.toInt(), id.login);
    });
}

} // namespace

int lobbyTableOpened(Context& ctx, int room, const QHttpServerRequest& request) {
    const QHash<QString, QString> f = formOf(request);
    // The parameters are told apart by position only, so their order must stay as it is. A field
    // missing from the form goes in as an empty string, which keeps the list at six entries.
    return ctx.lobby->tableOpened(room, LobbyArea::userForCid(ctx, f.value(QStringLiteral("cid"))),
                                  {f.value(QStringLiteral("tp")), f.value(QStringLiteral("tm")),
                                   f.value(QStringLiteral("rated")), f.value(QStringLiteral("type_joc")),
                                   f.value(QStringLiteral("scor")), f.value(QStringLiteral("myBet"))});
}

bool lobbyHasTable(Context& ctx, int room, int nr) {
    return ctx.lobby->hasTable(room, nr);
}

// Needs the clock, game server and web server of ctx to be in place. The lobby is owned by owner,
// while ctx, the server's areas and the control below hold plain pointers to it.
void addLobbyArea(Context& ctx, const Options& options, QObject* owner) {
    auto* lobby = new LobbyArea(*ctx.clock, options, owner);
    ctx.lobby = lobby;
    ctx.game->setArea(QStringLiteral("lobby"), lobby);
    Context* state = &ctx;
    ctx.web->route(QStringLiteral("/mobile/open-room"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest& request) {
                       if (refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const QHash<QString, QString> form = formOf(request);
                       bool ok = false;
                       const int room = form.value(QStringLiteral("param")).toInt(&ok);
                       // "12" passes; "abc", an empty or missing field, "0" and "-2" get the error
                       // document, with no pair issued.
                       if (!ok || room <= 0)
                           return xml(QStringLiteral("<error/>"));
                       PairEntry entry;
                       entry.kind = PairEntry::Kind::Lobby;
                       entry.user = LobbyArea::userForCid(*state, form.value(QStringLiteral("cid")));
                       entry.room = room;
                       // The room is stored as text here as well, the form in which roomOf() reads
                       // it from a session's identity.
                       entry.identity.room = QString::number(room);
                       return xml(pairAnswer("room", state->pairs->issue(entry)));
                   });
    ctx.controls.push_back([lobby](const QUrlQuery& query) { return lobby->control(query); });
    // Comes after ctx.lobby is set, as the slots call through it without a check.
    followTableSessions(ctx);
    RoomChatter::addFlagRoutes(ctx);
}

} // namespace standin
