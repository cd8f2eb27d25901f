#include "lobby/partide/SocketManager.h"
