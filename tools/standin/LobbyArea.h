#pragma once

#include "standin/SessionArea.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QHttpServerRequest;
class QUrlQuery;

namespace standin {

class Clock;
class RoomRobots;
class ScriptArea;
struct Context;
struct Options;

// The lobby's rooms: every lobby connection enters the room of its pair (RoomRobots) or, with a script,
// plays the script instead. The table area tells it of the user's tables through the four calls below.
class LobbyArea : public QObject, public SessionArea {
    Q_OBJECT
public:
    LobbyArea(Clock& clock, const Options& options, QObject* parent = nullptr);
    ~LobbyArea() override;

    void sessionStarted(GameSession& session) override;
    void lineReceived(GameSession& session, const QString& line) override;
    void sessionClosed(GameSession& session) override;

    RoomRobots& room(int room);

    // The user's "-1" open-game made a table: announced to the room; returns its number.
    int tableOpened(int room, const QString& user, const QStringList& params);
    // Whether the room lists the table (an open-game for any other number gets "<error/>").
    bool hasTable(int room, int nr);
    // The user's table connection started or ended: "alatura" and "pleaca" in the room.
    void tableSessionStarted(int room, int nr, const QString& user);
    void tableSessionEnded(int room, int nr, const QString& user);

    // "/standin/control?lobby=kick|close|burst|quiet|invite|chatflood"; nothing for a query without "lobby".
    std::optional<QString> control(const QUrlQuery& query);

    // The account's name for a customer id; the stand-in's local user "player1" for any other id.
    static QString userForCid(const Context& ctx, const QString& cid);

private:
    Clock& _clock;
    bool _seeded;
    quint32 _seed;
    std::unique_ptr<ScriptArea> _script;
    QHash<int, RoomRobots*> _rooms;
};

// For the table area's "/mobile/open-game": a "-1" table announced in the room with the request's
// fields (its number is returned), and whether the room lists a table.
int lobbyTableOpened(Context& ctx, int room, const QHttpServerRequest& request);
bool lobbyHasTable(Context& ctx, int room, int nr);

} // namespace standin
