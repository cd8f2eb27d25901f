#pragma once

#include "lobby/partide/LobbyCalls.h"

namespace lobby::partide {

// Turns one server line of the lobby (after the auth answer) into calls. The line is split at every
// single blank, empty words kept, a missing word reading as ""; word 0 is the keyword. Table numbers are
// the leading digits of their word (0 without any), ratings reals. Every word is read before anything is
// called, so a line applies whole or not at all. Unknown keywords change nothing.
//
// For the user's own name (GameProperties::_numeUtl) an "eAici" or "rating" line stores the rating in
// GameProperties::_myRating before the screen is told, so the cards it re-evaluates see the new value. A
// rating that is not a number lists the player at 0 in "eAici" and makes a "rating" line change nothing.
void dispatchLobbyLine(const QString& line, LobbyCalls& screen, LobbyLink& link);

} // namespace lobby::partide
