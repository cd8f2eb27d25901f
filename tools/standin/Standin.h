#pragma once

#include <QHttpServerResponse>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QUrlQuery;

namespace standin {

class Clock;
class GameServer;
class PairRegistry;
class Store;

// How the stand-in is started (its command line, or a test's choice).
struct Options {
    quint16 webPort = 0;  // 0: any free port
    quint16 gamePort = 0; // 0: any free port
    QString versionAnswer = QStringLiteral("1.3");
    bool answering = true;    // false: the web service starts refusing every request
    bool logRequests = false; // one line per web request on standard output
    // With this set the game server also lets in every pair of two words (the first as the login); a
    // pair the registry knows is let in as its entry either way. The routes hand out the pairs.
    bool admitAnyPair = false;
    // The turn time of the tables, in seconds (the auth document and "parametrii"); empty: the default.
    QString turnTime;
    QString storePath;   // the accounts' JSON file; empty: kept in memory
    QString lobbyScript; // a file: every lobby plays it in place of the room's robots
    QString tableScript; // a file: every table connection plays it in place of the game
    bool seeded = false; // the robots' choices repeat for seed
    quint32 seed = 0;
    int slowLinkMs = 0; // every game-server line this much late, its frames cut at random; 0: none
};

class LobbyArea;

// What the web routes and the game-server areas share while the stand-in runs. The lobby's rooms and
// the tables with their robot players join here, each as the area that plays its sessions.
struct Context {
    QHttpServer* web = nullptr; // serves every host: their paths differ
    GameServer* game = nullptr;
    PairRegistry* pairs = nullptr; // the auth pairs the routes hand out
    Clock* clock = nullptr;
    Store* store = nullptr; // accounts and what else outlives a restart
    quint16 webPort = 0;
    quint16 gamePort = 0;
    QString versionAnswer = QStringLiteral("1.3"); // the answer to "check-current-version"
    bool answering = true;                         // false: the web service answers 503 to everything
    QString turnTime;                              // the tables' turn time; empty: the default
    // Areas' controls under "/standin/control": each answers the query's items that are its own (a line
    // for the reply), none for the others.
    std::vector<std::function<std::optional<QString>(const QUrlQuery& query)>> controls;
    LobbyArea* lobby = nullptr; // the lobby's rooms
    QString tableScript;        // a file: every table connection plays it in place of the game
};

// The web service's way of refusing while the stand-in is told not to answer.
bool refuse(const Context& ctx);

// The route's answer (body()), or 503 while the stand-in refuses. A route's fault never reaches here: the
// faults answer ahead of every route (Faults::install).
template <typename Body> QHttpServerResponse answerUnlessRefused(const Context& ctx, Body&& body) {
    if (refuse(ctx))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::ServiceUnavailable);
    return body();
}

// The web routes, one function per area of the stand-in.
void addShellRoutes(Context& ctx);
void addHelpRoutes(Context& ctx);
// The room list's requests: rooms, daily bonus, push, statistics, feeds and the gift pictures.
void addRoomListRoutes(Context& ctx);
void addShopRoutes(Context& ctx);
// The settings a local run needs for the shop: the desktop store's prices and the store page addresses.
void addShopSettings(QJsonObject& settings, const QString& host);
// "/mobile/open-game", the players' pictures and the tables the game server plays ("table" area).
void addTableArea(Context& ctx);
// The lobby: its rooms as a game-server area, "/mobile/open-room" and its controls.
void addLobbyArea(Context& ctx, const Options& options, QObject* owner);
// The sign-in requests, the other-games box and the faults' control ("login" area).
void addLoginRoutes(Context& ctx);
// The account forms: countries, the name check, registration, the country, the guest transfer.
void addAccountRoutes(Context& ctx);

// The local stand-in for the web service, the payment, image and help hosts and the game server, on
// loopback. The executable is main() over it; tests run it in-process.
class Standin : public QObject {
    Q_OBJECT
public:
    // Without a clock the stand-in runs on the system's.
    explicit Standin(const Options& options, Clock* clock = nullptr, QObject* parent = nullptr);
    ~Standin() override;

    // Listens on 127.0.0.1 (web, then game server) and adds every route; false, with the reason in
    // *error, when a port cannot be taken. Call once.
    bool start(QString* error);

    quint16 webPort() const { return _ctx.webPort; }
    quint16 gamePort() const { return _ctx.gamePort; }
    Context& context() { return _ctx; }
    GameServer& gameServer() { return *_game; }
    // The stand-in's one registry of auth pairs (shared by every stand-in of the process).
    PairRegistry& pairs() { return *_ctx.pairs; }
    Clock& clock() { return *_ctx.clock; }
    Store& store() { return *_store; }

    // A client settings file: the built-in settings with every host pointed at this stand-in.
    bool writeSettings(const QString& path, QString* error) const;

private:
    Options _options;
    std::unique_ptr<Clock> _ownClock;
    std::unique_ptr<QHttpServer> _web;
    std::unique_ptr<Store> _store;
    GameServer* _game = nullptr; // a child
    Context _ctx;
};

} // namespace standin
