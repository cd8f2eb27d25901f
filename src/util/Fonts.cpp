/*
 * Loads the embedded font files and makes the names in Fonts substitutes for the families found in
 * them, so a QFont made with such a name gets the embedded face. It uses the font database, so the
 * QGuiApplication must exist first.
 */
#include "util/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace util {

bool Fonts::registerAll() {
    static bool done = false;
    static bool ok = true;
    if (done)
        return ok;
    done = true;
    const struct {
        const char* file;
        const QString& name;
    } faces[] = {{":/fonts/tahoma_regular.ttf", TAHOMA_REGULAR},
                 {":/fonts/tahoma_bold.ttf", TAHOMA_BOLD},
                 {":/fonts/tt0861m.ttf", TT0861M}};
    for (const auto& face : faces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.file));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            // One failed face does not stop the others.
            ok = false;
            continue;
        }
        // Screens name the faces by the names above; the font database knows them by their families.
        QFont::insertSubstitution(face.name, families.first());
    }
    return ok;
}

} // namespace util
