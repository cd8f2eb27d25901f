#pragma once

#include "GameServer.h"

#include <QHash>
#include <QString>

#include <optional>

namespace standin {

// Who an auth pair lets in: the web routes that open a room ("/mobile/open-room") or a table
// ("/mobile/open-game") issue a fresh pair for an entry, and the game server lets a connection in only
// with a pair issued here, as the entry's identity.
struct PairEntry {
    enum class Kind { Lobby, Table };
    Kind kind = Kind::Lobby;
    QString user;          // the signed-in user's name
    int room = 0;          // the room's id
    int table = -1;        // the table's number; -1 for a lobby, or a table not made yet
    GameIdentity identity; // what the auth document tells the client
};

struct AuthPair {
    QString a;
    QString c;
};

class PairRegistry {
public:
    // A fresh pair of random words for the entry.
    AuthPair issue(const PairEntry& entry);
    std::optional<PairEntry> find(const QString& a, const QString& c) const;
    // Changes what a pair stands for (a table number known only after the table was made).
    void update(const QString& a, const QString& c, const PairEntry& entry);
    void clear() { _entries.clear(); }

private:
    QHash<QString, PairEntry> _entries; // by a + " " + c
};

// The stand-in's one registry; the game server's auth resolver reads it.
PairRegistry& pairRegistry();

} // namespace standin
