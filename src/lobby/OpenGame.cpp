/*
 * Holds the steps of opening a table that keep no state: building the request fields, reading the
 * pair from the XML answer, and weighing a stake against a rating. LobbyWindow uses the first two
 * in openGame() and the third to decide whether to open an announced table unasked.
 */
#include "lobby/OpenGame.h"

#include "protocol/Numbers.h"
#include "protocol/Words.h"

#include <QXmlStreamReader>

#include <limits>

namespace lobby {

platform::HttpFields openGameFields(const QStringList& commandWords, const QString& cid,
                                    const QString& camera) {
    // Word 0 is the command's name, so the parameters start at word 1. gameName, nrPl and
    // mobileType are the same for every table.
    const protocol::Words cmd(commandWords);
    return {
        {QStringLiteral("cid"), cid},
        {QStringLiteral("gameName"), QStringLiteral("rummy")},
        {QStringLiteral("camera"), camera},
        {QStringLiteral("numarJoc"), cmd.word(1)},
        {QStringLiteral("tp"), cmd.word(2)},
        {QStringLiteral("tm"), cmd.word(3)},
        {QStringLiteral("rated"), cmd.word(4)},
        {QStringLiteral("type_joc"), cmd.word(5)},
        {QStringLiteral("scor"), cmd.word(6)},
        {QStringLiteral("myBet"), cmd.word(7)},
        {QStringLiteral("nrPl"), QStringLiteral("4")},
        {QStringLiteral("mobileType"), QStringLiteral("3")},
    };
}

std::optional<TablePair> readOpenGameAnswer(const QString& answer) {
    QXmlStreamReader reader(answer);
    TablePair pair;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            sawRoot = true;
            if (depth == 2 && (reader.name() == u"a" || reader.name() == u"c")) {
                const bool isA = reader.name() == u"a";
                const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
                // readElementText() has already consumed the end tag, so the branch below never
                // sees it. Without this step the next sibling would count as depth 3 and be
                // missed.
                --depth;
                (isA ? pair.a : pair.c) = text;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Checked only after the whole text is read, so a pair followed by malformed XML is refused
    // too.
    if (reader.hasError() || !sawRoot || pair.a.isEmpty() || pair.c.isEmpty())
        return std::nullopt;
    return pair;
}

bool goAndPlayQualifies(const QString& stake, const QString& headerRating) {
    using namespace protocol::Numbers;
    // An empty text is no number here, though it would read as 0.
    if (stake.trimmed().isEmpty() || headerRating.trimmed().isEmpty() || !isNumber(stake) ||
        !isNumber(headerRating))
        return false;
    const std::int64_t bet = integerPart(toReal(stake));
    const std::int64_t rating = integerPart(toReal(headerRating));
    // Comparing the rating with a tenth of each bound finds an overflow without multiplying, since
    // signed overflow is undefined.
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    // Ten times the rating, saturated.
    const std::int64_t limit = rating > top / 10 ? top : rating < bottom / 10 ? bottom : rating * 10;
    // Strictly below: a rating of 150 gives a limit of 1500, so a stake of 1499 qualifies and 1500
    // does not.
    return bet < limit;
}

} // namespace lobby
