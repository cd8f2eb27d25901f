#pragma once

#include "protocol/LineTransport.h"

namespace lobby::partide {

// The lobby's connection to the game server: the shared line transport, given the lobby's auth pair
// before it connects. Its keep-alive sends "pong" every 30 s from the connect on.
class SocketManager : public protocol::LineTransport {
    Q_OBJECT
public:
    using LineTransport::LineTransport;
};

} // namespace lobby::partide
