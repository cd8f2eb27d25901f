#pragma once

#include <QList>
#include <QString>

#include <optional>

// The account forms' rules, without a scene: the country list and its preselection, the answers of the
// registration, the transfer and its start, and what the settings' Save does.
namespace login {

// One row of the country box: the name shown and the country's id.
struct Country {
    QString label;
    int id = 0;
};

// The "countryxml" answer: one row per `country` element of the root, in document order, from the texts
// of its `label` and `data`. A row whose `data` is not a number is left out, so no country can be sent
// that was not offered; an answer that is not well-formed XML gives no rows.
QList<Country> readCountryList(const QString& answer);

// The row shown first: the last one whose id is wanted, else the first; -1 without rows.
int preselectCountry(const QList<Country>& rows, std::optional<int> wanted);

// A country of the current-user record as an id; none for an empty or non-numeric text.
std::optional<int> countryIdOf(const QString& text);

// The catalogue key that a registration's refusal shows ("error 1" to "error 5"); none for an accepted
// answer and for other refusals, which leave the error line as it was.
std::optional<QString> registrationErrorKey(const QString& answer);

// What the error line of the transfer shows for an answer holding "error": the catalogue's text of the
// nine numbered refusals, else the answer itself, word for word.
QString transferErrorText(const QString& answer);

// The "check-facebook-for-account-transfer" answer: 0 when the transfer may go on, else the type of the
// message box ("error 2": the social account has one already, 3; any other refusal, 2).
int transferStartErrorType(const QString& answer);

// What one press of the settings' Save does.
struct SaveDecision {
    std::optional<QString> language; // the language to switch to, when it changed
    std::optional<int> country;      // the country to send, when one is shown and it changed
};
SaveDecision decideSave(const QString& shownLanguage, const QString& currentLanguage,
                        std::optional<int> shownCountry, const QString& recordCountry);

} // namespace login
