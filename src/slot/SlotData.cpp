/*
 * Turns the gift text into numbers, and those into reel positions, a ladder level and game names;
 * it also sorts the answers to a claim. The reel functions share one convention: with the strip at
 * its base, cell 1 is in the result row, and each cell height the strip moves down brings in the
 * cell before it.
 */
#include "slot/SlotData.h"

#include "platform/BuildSettings.h"
#include "protocol/Numbers.h"
#include "util/Lang.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace slot {

// Leading spaces and a plus sign are dropped, leading zeros are kept: " +007x" gives "007" and
// "-12x" gives "-12".
QString SlotData::leadingDigits(const QString& field) {
    qsizetype i = 0;
    while (i < field.size() && field.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == u'-' || field.at(i) == u'+')) {
        negative = field.at(i) == u'-';
        ++i;
    }
    const qsizetype start = i;
    while (i < field.size() && field.at(i) >= u'0' && field.at(i) <= u'9')
        ++i;
    if (i == start)
        return QStringLiteral("0");
    return (negative ? QStringLiteral("-") : QString()) + field.mid(start, i - start);
}

SlotData SlotData::parse(const QString& text) {
    SlotData d;
    const QStringList fields = text.split(u'_');
    d.valid = fields.size() == 4 && !text.contains(QLatin1String("error")) && !text.contains(u' ');
    if (fields.size() != 4)
        return d;
    d.idText = leadingDigits(fields[0]);
    d.gameIdText = leadingDigits(fields[1]);
    d.bonusText = leadingDigits(fields[2]);
    d.pointsText = leadingDigits(fields[3]);
    d.id = protocol::Numbers::leadingInteger(fields[0]);
    d.gameId = protocol::Numbers::leadingInteger(fields[1]);
    d.bonus = protocol::Numbers::leadingInteger(fields[2]);
    d.points = protocol::Numbers::leadingInteger(fields[3]);
    return d;
}

// The C++ remainder takes the sign of the value: -1 % 8 is -1, which becomes cell 7. cells must
// not be 0.
int cellOf(std::int64_t value, int cells) {
    const std::int64_t m = value % cells;
    return int(m < 0 ? m + cells : m);
}

// With 8 cells, value 3 needs 6 steps, value 1 needs 8 and value 0 needs 1, so the result lies
// between 1 and cells.
int stopOffset(std::int64_t value, int cells) {
    const int c = cellOf(value, cells);
    return c == 0 ? 1 : cells + 1 - c;
}

// Undoes stopOffset: at 779 the strip has moved (779 - 47) / 122 = 6 cells, and 1 - 6 = -5 folds
// to cell 3 of 8. Between two cells the nearer one counts.
int resultCell(double stripY, int cells) {
    const int moved = int(std::lround((stripY - STRIP_BASE_Y) / CELL_HEIGHT));
    return cellOf(1 - std::int64_t(moved), cells);
}

// Whole turns lengthen the way without changing the cell: value 3 on 8 cells with 7 turns ends at
// 47 + 6832 + 732 = 7611.
double spinEnd(std::int64_t value, int cells, int turns) {
    return STRIP_BASE_Y + double(turns) * cells * CELL_HEIGHT +
           double(CELL_HEIGHT) * stopOffset(value, cells);
}

Digits digitsOf(std::int64_t points) {
    const int last = cellOf(points, 1000);
    return {last / 100, (last / 10) % 10, last % 10};
}

int ladderLevel(std::int64_t bonus) {
    return int(std::clamp<std::int64_t>(bonus, 1, BONUS_LEVELS));
}

QVector<SlotGameRow> gamesTable(const QString& language) {
    QVector<SlotGameRow> rows;
    const platform::BuildSettings& settings = platform::BuildSettings::current();
    const bool english = language == util::Lang::EN_LANG;
    // The place in the settings list is the game id, so reordering that list changes which game a
    // gift names.
    for (int i = 0; i < 7 && i < settings.slotGames.size(); ++i) {
        const platform::SlotGame& g = settings.slotGames.at(i);
        rows.push_back({i, english ? g.nameEn : g.nameRo, g.packageId});
    }
    // This game's own package id is the one its store page names.
    QString own = QUrlQuery(QUrl(settings.APP_URL)).queryItemValue(QStringLiteral("id"));
    rows.push_back({7, THIS_GAME, own});
    return rows;
}

QString gameNameOf(const QVector<SlotGameRow>& table, std::int64_t gameId) {
    for (const SlotGameRow& row : table)
        if (row.gameId == gameId)
            return row.gameName;
    return {};
}

bool offersTryOut(const QString& newGameName) {
    return !newGameName.isEmpty() && newGameName != THIS_GAME;
}

// The codes must match exactly, while any text containing "error" is a refusal: "error 12" is
// refused without a message key.
ClaimOutcome claimOutcome(const QString& answer) {
    if (!answer.contains(QLatin1String("error")))
        return {true, {}};
    if (answer == QLatin1String("error 1"))
        return {false, QStringLiteral("error_1")};
    if (answer == QLatin1String("error 2") || answer == QLatin1String("error 3"))
        return {false, QStringLiteral("error_3")};
    if (answer == QLatin1String("error 4"))
        return {false, QStringLiteral("error_4")};
    return {false, {}};
}

} // namespace slot
