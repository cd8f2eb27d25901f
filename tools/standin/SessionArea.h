#pragma once

#include <QString>

namespace standin {

class GameSession;

// A part of the game server that plays the connections let in for it: the lobby's rooms, the tables
// with their robot players, a test's script. The game server answers the auth line, "ping" and the
// client's keep-alive "pong" itself; every other line of a session goes to its area.
class SessionArea {
public:
    virtual ~SessionArea() = default;

    // The session was let in for this area ("auth ok" is on its way).
    virtual void sessionStarted(GameSession& session) = 0;
    virtual void lineReceived(GameSession& session, const QString& line) = 0;
    // The connection has ended; the session goes once control is back in the event loop.
    virtual void sessionClosed(GameSession& session) { static_cast<void>(session); }
};

} // namespace standin
