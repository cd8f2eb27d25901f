#pragma once

#include <QString>

namespace util {

// The three faces the screens name. They are free substitutes embedded in the application's
// resources and registered under these names at start-up.
struct Fonts {
    static inline const QString TAHOMA_REGULAR = QStringLiteral("Tahoma_Regular");
    static inline const QString TAHOMA_BOLD = QStringLiteral("Tahoma_Bold");
    static inline const QString TT0861M = QStringLiteral("tt0861m");

    // Registers the embedded faces (once; later calls do nothing). Returns false when one could not be
    // loaded.
    static bool registerAll();
    // True for a face name that is drawn bold whatever the format says.
    static bool isBoldFace(const QString& name) { return name == TAHOMA_BOLD || name == TT0861M; }
};

} // namespace util
