#include "game/joc/SocketManager.h"
