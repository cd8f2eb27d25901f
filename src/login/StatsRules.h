#pragma once

#include <QString>
#include <QStringList>

namespace login {

// The rows of the statistics panel, read from a "get-profile-info" answer.
struct StatsRows {
    static constexpr int ROWS = 8;
    // The statistics column, in row order (name, rating, level, played, won, tournaments, since, country);
    // all empty when the answer has fewer than eight words.
    QStringList values = QStringList(ROWS);
    // One value per level from level 1 up, at most ROWS.
    QStringList perLevel;
};

// Words at single blanks: the eight statistics, then one word per level. The level shows "/7" after it,
// the date "01-01-1970" shows as "+5 " and the word for years, and games played below games won shows
// their sum. Words beyond eight per-level values are left out.
StatsRows parseStats(const QString& text, const QString& yearsWord);

} // namespace login
