#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

// The daily gift as the slot machine shows and claims it: plain rules, without a scene.
namespace slot {

// The daily-bonus data text: giftId_gameId_bonus_points. Each field is read from its leading digits
// (none: 0) without overflow, and its digits go back in the claim as they were received.
struct SlotData {
    bool valid = false; // four fields and no "error"
    std::int64_t id = 0;
    std::int64_t gameId = 0;
    std::int64_t bonus = 0;
    std::int64_t points = 0;
    // The fields as the claim sends them back: giftId, gameId, bonus, points.
    QString idText = QStringLiteral("0");
    QString gameIdText = QStringLiteral("0");
    QString bonusText = QStringLiteral("0");
    QString pointsText = QStringLiteral("0");

    static SlotData parse(const QString& text);
    // A field's leading integer as text: optional '-' and the digits, "0" when there are none.
    static QString leadingDigits(const QString& field);
};

// One row of the games table.
struct SlotGameRow {
    int gameId = 0;
    QString gameName;
    QString gameUrl; // the package id in the platform store
};

inline constexpr int CELL_HEIGHT = 122;
inline constexpr int GAME_CELLS = 8;
inline constexpr int DIGIT_CELLS = 10;
inline constexpr int STRIP_BASE_Y = 47;
inline constexpr int BONUS_LEVELS = 9;
inline const QString THIS_GAME = QStringLiteral("rummy");

// The cell of a value on a reel of n cells: the value modulo n, never negative.
int cellOf(std::int64_t value, int cells);
// Cells a reel moves down from its base so that value c rests in the result row: 1 - c modulo n.
int stopOffset(std::int64_t value, int cells);
// The cell in the result row when the strip's top is at stripY.
int resultCell(double stripY, int cells);
// The end of a spin: the base, the turns and the stop offset.
double spinEnd(std::int64_t value, int cells, int turns);

// The three digit reels' values: hundreds, tens and units of the last three digits.
struct Digits {
    int hundreds;
    int tens;
    int units;
};
Digits digitsOf(std::int64_t points);

// The level the ladder lights: the nearest of 1 to 9.
int ladderLevel(std::int64_t bonus);

// Rows 0 to 6 from the build settings in the language given, then this game as row 7.
QVector<SlotGameRow> gamesTable(const QString& language);
// The display name of the row with that id; "" when there is none.
QString gameNameOf(const QVector<SlotGameRow>& table, std::int64_t gameId);
// Whether the try-out button exists for the won game.
bool offersTryOut(const QString& newGameName);

// What a claim's answer does.
struct ClaimOutcome {
    bool accepted = false; // no "error": the user's record is reloaded
    QString messageKey;    // for a refusal the catalogue key; "" keeps the message as it is
};
ClaimOutcome claimOutcome(const QString& answer);

} // namespace slot
