/*
 * Decides whether one dotted version is greater than another. isNewer trims both texts and hands
 * them to compare, which first checks their form, then walks the parts from the left until two
 * differ.
 */
#include "app/VersionCheck.h"

#include <QStringList>

namespace app {

bool VersionCheck::isDottedVersion(const QString& text) {
    if (text.isEmpty() || text.size() > 64)
        return false;
    const QStringList parts = text.split(u'.');
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
    }
    return true;
}

namespace {
// Compares two runs of decimal digits by value, whatever their length.
int compareNumbers(QStringView a, QStringView b) {
    // Leading zeros go first, so that length can stand for size: "007" becomes "7", while "0"
    // keeps its one digit.
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    // The longer run is now the greater, so nothing is converted and nothing can overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
} // namespace

int VersionCheck::compare(const QString& a, const QString& b, bool* ok) {
    const bool valid = isDottedVersion(a) && isDottedVersion(b);
    if (ok)
        *ok = valid;
    if (!valid)
        return 0;
    const QStringList pa = a.split(u'.');
    const QStringList pb = b.split(u'.');
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // A missing part counts as 0: "1.4" equals "1.4.0" and is less than "1.4.1".
        const QString x = i < pa.size() ? pa.at(i) : QStringLiteral("0");
        const QString y = i < pb.size() ? pb.at(i) : QStringLiteral("0");
        if (const int c = compareNumbers(x, y))
            return c;
    }
    return 0;
}

bool VersionCheck::isNewer(const QString& answer, const QString& current) {
    bool ok = false;
    const int c = compare(answer.trimmed(), current.trimmed(), &ok);
    return ok && c > 0;
}

} // namespace app
