#pragma once

#include <QString>

namespace game::joc {

// What the table knows of itself, class-wide: filled from the auth document of the table's auth answer and
// changed by a few server lines. Only the user's own name and the turn time are read at the table; the
// other fields are kept as the server sent them.
class GameProperties {
public:
    GameProperties() = delete;

    static inline QString _numeJoc;  // where/game
    static inline QString _camera;   // where/room
    static inline QString _numeUtl;  // identity/login: my own user name at the table
    static inline QString _id;       // identity/id
    static inline QString _time;     // identity/time
    static inline QString _hash;     // identity/hash
    static inline QString _numarJoc; // content/game/nr; then the line "numarJoc"
    static inline QString _tp;       // content/game/access
    static inline QString _timeout;  // content/game/timeout; then word 2 of "parametrii": the turn time, s
    static inline QString _rated;    // content/game/rated
    static inline QString _params;   // content/game/parameters
    static inline double _myRating = 0;
    static inline QString _level = QStringLiteral("1");

    // Reads the auth document from the whole auth answer ("auth ok " and the XML from its ninth
    // character): each field is the text of its path under the root, "" where the path is missing;
    // _myRating becomes 0 and _level "1". Returns false, changing nothing, when the document cannot be read.
    static bool parseXml(const QString& answer);

    // Every field back to its value before the first table.
    static void reset();
};

} // namespace game::joc
