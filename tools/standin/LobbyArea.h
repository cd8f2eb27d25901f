#pragma once

#include <QString>
#include <QStringList>

namespace standin {

class RoomRobots;

// The stand-in's lobby area: "/mobile/open-room" issues a lobby pair; a lobby connection enters its room
// (RoomRobots) or, with --lobby-script, plays the script; "/standin/control?lobby=kick|close|burst|quiet".
//
// What the table area tells the lobby (each a no-op for a room without lobby connections):
RoomRobots& lobbyRoom(int room);
// The user's "-1" open-game made a table: it is announced to the room; returns its number.
int lobbyTableOpened(int room, const QString& user, const QStringList& params);
// Whether a room lists the table (an open-game for any other number gets "<error/>").
bool lobbyHasTable(int room, int nr);
// The user's table connection started or ended: "alatura" and "pleaca" in the room.
void lobbyTableSessionStarted(int room, int nr, const QString& user);
void lobbyTableSessionEnded(int room, int nr, const QString& user);

// The local stand-in's one user: every customer id signs in as this name.
QString lobbyUserForCid(const QString& cid);

} // namespace standin
