#pragma once

#include <QString>

#include <functional>

namespace lobby {

// What the lobby takes from around it: the signed-in user's customer id, the header's rating text, the
// shared busy indicator, and where the servers are. The application adds the header's rating when it
// makes a lobby; a test gives its own.
struct LobbyEnvironment {
    std::function<QString()> customerId;
    std::function<QString()> headerRating;
    std::function<void(bool shown)> showBusy;
    QString gameServerAddress;
    quint16 gameServerPort = 4447;
    QString openGameAddress; // the web service's "/mobile/open-game"

    // The addresses from the build settings in force, the session's customer id and busy indicator; no
    // rating.
    static LobbyEnvironment fromSettings();
};

} // namespace lobby
