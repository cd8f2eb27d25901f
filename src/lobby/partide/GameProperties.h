#pragma once

#include <QString>

namespace lobby::partide {

// What the lobby's auth document says, class-wide: the lobby in use fills it at its "auth ok" and every
// lobby part reads it.
class GameProperties {
public:
    static inline QString _numeJoc;     // where/game: "rummy" selects the stake test of a table card
    static inline QString _camera;      // where/room: the open-game request's camera
    static inline QString _numeUtl;     // identity/login: the user's own name at the game server ("me")
    static inline QString _id;          // identity/id
    static inline QString _time;        // identity/time
    static inline QString _hash;        // identity/hash
    static inline double _myRating = 0; // the user's own rating, from their "eAici" and "rating" lines

    // Reads the auth answer "auth ok <document>" from its ninth character on, whatever the root's name.
    // Every field is emptied first and _myRating set to 0; the six texts are filled only from a
    // well-formed document (false otherwise).
    static bool parseXml(const QString& line);
};

} // namespace lobby::partide
