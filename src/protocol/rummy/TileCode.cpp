/*
 * Reads tile codes as faces and texts as lists of codes. parseCodes cuts a text into words, takes
 * each through parseNumber and then tests the number with isLegal, which is decode underneath, so
 * one bad word refuses the whole list.
 */
#include "protocol/rummy/TileCode.h"

#include <QList>
#include <QString>

#include <limits>

namespace protocol::rummy {

std::optional<TileFace> TileCode::decode(int code) {
    if (isPlainCode(code))
        return TileFace{code / 4, code % 4, false};
    if (code == LONE_TABLE_JOKER)
        return TileFace{0, 0, true};
    if (code == UNASSIGNED_JOKER)
        return TileFace{0, 3, true};
    // The quotient must itself be a plain code: 5500 gives 55, number 13 and colour 3, while 5600
    // gives 56 and falls through to none.
    if (code > 0 && code % JOKER_FACTOR == 0 && isPlainCode(code / JOKER_FACTOR)) {
        const int inner = code / JOKER_FACTOR;
        return TileFace{inner / 4, inner % 4, true};
    }
    return std::nullopt;
}

TileFace TileCode::fromParts(int code, bool joly) {
    if (code < 0)
        return TileFace{0, 0, joly};
    return TileFace{code / 4, code % 4, joly};
}

std::optional<int> TileCode::parseNumber(QStringView word) {
    // Eleven characters are the length of -2147483648, the longest int in writing. The bound also
    // keeps the sum far inside a long long, so one range test after the loop is enough.
    if (word.isEmpty() || word.size() > 11)
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = word.at(0) == u'-';
    if (negative)
        i = 1;
    if (i == word.size())
        return std::nullopt;
    long long value = 0;
    for (; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<std::vector<int>> TileCode::parseCodes(QStringView text) {
    std::vector<int> codes;
    const auto words = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    codes.reserve(size_t(words.size()));
    for (const auto& word : words) {
        const auto value = parseNumber(word);
        if (!value || !isLegal(*value))
            return std::nullopt;
        codes.push_back(*value);
    }
    return codes;
}

} // namespace protocol::rummy
