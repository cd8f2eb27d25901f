/*
 * Cuts a profile answer into display strings for the statistics panel: the first eight words fill
 * the fixed rows, and later ones go to the per-level list. The words stay text throughout; only
 * games played and games won are read as numbers, and only when both begin with digits.
 */
#include "login/StatsRules.h"

#include "protocol/Numbers.h"

#include <QRegularExpression>

#include <limits>

namespace login {

namespace {

// True when the word starts with digits (after white space and a sign), as a number is read.
bool hasLeadingDigits(const QString& word) {
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?[0-9]"));
    return digits.match(word).hasMatch();
}

QString sum(std::int64_t a, std::int64_t b) {
    std::int64_t total = 0;
    // Overflow needs two operands of one sign, so the sign of a alone picks the limit to clamp to.
    if (__builtin_add_overflow(a, b, &total))
        total = a > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return QString::number(total);
}

} // namespace

StatsRows parseStats(const QString& text, const QString& yearsWord) {
    StatsRows rows;
    // Empty parts are kept so that an empty field between two blanks still takes its row and the
    // later words do not move up.
    const QStringList words = text.split(u' ', Qt::KeepEmptyParts);
    if (words.size() < StatsRows::ROWS)
        return rows;
    for (int i = 0; i < StatsRows::ROWS; ++i) {
        const QString& word = words.at(i);
        rows.values[i] = word == QLatin1String("01-01-1970") ? QStringLiteral("+5 ") + yearsWord : word;
    }
    rows.values[2] += QStringLiteral("/7");
    const QString& played = words.at(3);
    const QString& won = words.at(4);
    if (hasLeadingDigits(played) && hasLeadingDigits(won)) {
        const std::int64_t p = protocol::Numbers::leadingInteger(played);
        const std::int64_t w = protocol::Numbers::leadingInteger(won);
        // With 3 played and 5 won the row shows 8; with 5 played and 3 won it keeps the word as
        // sent.
        if (p < w)
            rows.values[3] = sum(p, w);
    }
    for (qsizetype i = StatsRows::ROWS; i < words.size() && rows.perLevel.size() < StatsRows::ROWS; ++i)
        rows.perLevel.push_back(words.at(i));
    return rows;
}

} // namespace login
