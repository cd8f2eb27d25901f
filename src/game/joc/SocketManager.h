#pragma once

#include "protocol/LineTransport.h"

namespace game::joc {

// The table's connection to the game server: the shared line transport, owned by the table connection,
// which hands it the table's auth pair before connecting.
class SocketManager : public protocol::LineTransport {
    Q_OBJECT
public:
    using LineTransport::LineTransport;
};

} // namespace game::joc
