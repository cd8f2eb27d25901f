#include "login/AccountRules.h"

#include "protocol/Numbers.h"
#include "util/Lang.h"

#include <QXmlStreamReader>

namespace login {

namespace {

// The id a text stands for: a number, whole or not (its integer part); none for anything else.
std::optional<int> idOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !protocol::Numbers::isNumber(trimmed))
        return std::nullopt;
    return protocol::Numbers::intPart(protocol::Numbers::toReal(trimmed));
}

} // namespace

QList<Country> readCountryList(const QString& answer) {
    QList<Country> rows;
    QXmlStreamReader xml(answer);
    if (!xml.readNextStartElement())
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("country")) {
            xml.skipCurrentElement();
            continue;
        }
        QString label;
        QString data;
        bool hasData = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("label")) {
                label = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == QLatin1String("data")) {
                data = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                hasData = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (const std::optional<int> id = hasData ? idOf(data) : std::nullopt)
            rows.append({label, *id});
    }
    if (xml.hasError())
        return {};
    return rows;
}

int preselectCountry(const QList<Country>& rows, std::optional<int> wanted) {
    if (rows.isEmpty())
        return -1;
    if (wanted) {
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            if (rows.at(i).id == *wanted)
                return int(i);
    }
    return 0;
}

std::optional<int> countryIdOf(const QString& text) {
    return idOf(text);
}

std::optional<QString> registrationErrorKey(const QString& answer) {
    if (answer == QLatin1String("error 1") || answer == QLatin1String("error 2"))
        return QStringLiteral("registration_error_1");
    if (answer == QLatin1String("error 3") || answer == QLatin1String("error 4") ||
        answer == QLatin1String("error 5"))
        return QStringLiteral("registration_error_2");
    return std::nullopt;
}

QString transferErrorText(const QString& answer) {
    if (const std::optional<QString> key = registrationErrorKey(answer))
        return util::Lang::getLang(*key);
    for (const char* numbered : {"error 6", "error 7", "error 8", "error 9"})
        if (answer == QLatin1String(numbered))
            return util::Lang::getLang(QStringLiteral("guest_to_facebook_error_4"));
    return answer;
}

int transferStartErrorType(const QString& answer) {
    if (!answer.contains(QLatin1String("error")))
        return 0;
    return answer == QLatin1String("error 2") ? 3 : 2;
}

SaveDecision decideSave(const QString& shownLanguage, const QString& currentLanguage,
                        std::optional<int> shownCountry, const QString& recordCountry) {
    SaveDecision decision;
    if (shownLanguage != currentLanguage)
        decision.language = shownLanguage;
    if (shownCountry && countryIdOf(recordCountry) != shownCountry)
        decision.country = shownCountry;
    return decision;
}

} // namespace login
