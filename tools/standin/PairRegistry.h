#pragma once

#include "standin/GameSession.h"

#include <QHash>
#include <QString>

#include <optional>

namespace standin {

// The auth pairs the web routes hand out ("/mobile/open-room", "/mobile/open-game"), each for one
// user's connection to a room's lobby or to a table; the game server's AuthResolver looks them up.
class PairRegistry {
public:
    struct Entry {
        QString area; // "lobby" or "table": the area that plays the connection
        QString user; // the login at the game server
        QString room = QStringLiteral("1");
        QString table = QStringLiteral("1");
    };
    struct Pair {
        QString a;
        QString c;
    };

    // A fresh pair for the entry.
    Pair issue(const Entry& entry);
    std::optional<Entry> find(const QString& a, const QString& c) const;
    void clear() { _entries.clear(); }

    // The identity a known pair is let in as, at the given time; nothing for an unknown pair.
    std::optional<GameIdentity> resolve(const QString& a, const QString& c, qint64 nowMs) const;

private:
    QHash<QString, Entry> _entries; // by a + " " + c
};

} // namespace standin
