#pragma once

#include <QString>

namespace app {

// The answer of "check-current-version" against the application's version. Only a dotted version
// ("1.4", "1.10", "2.0.1") that is greater, number by number, counts as newer; the answer is trimmed
// first, and an error text, an empty answer or any other text is never newer.
struct VersionCheck {
    static bool isNewer(const QString& answer, const QString& current);
    // -1, 0 or 1; false in *ok when either side is not a dotted version.
    static int compare(const QString& a, const QString& b, bool* ok = nullptr);
    static bool isDottedVersion(const QString& text);
};

} // namespace app
