/*
 * Composes the header's user line from name and rating, and spots guest names.
 */
#include "app/UserLine.h"

#include "util/Lang.h"

namespace app {

UserLine UserLine::forUser(const QString& name, const QString& rating) {
    if (name.isEmpty())
        return {};
    // The word is looked up now, so an existing line keeps its old language.
    return {name, QStringLiteral(" - ") + rating + QLatin1Char(' ') +
                      util::Lang::getLang(QStringLiteral("framework_games_rating_button_text"))};
}

bool UserLine::isGuest(const QString& name) {
    return name.contains(QLatin1String("guest"), Qt::CaseSensitive);
}

} // namespace app
