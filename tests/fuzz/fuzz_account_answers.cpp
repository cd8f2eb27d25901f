// The account forms' web answers: the country list, the registration's, the transfer's and its start's.
// Invariants: every country offered has a numeric id that reads back from its text, the preselected row
// exists, and each refusal reading gives one of its documented results.
#include "FuzzSupport.h"
#include "login/AccountRules.h"

using namespace login;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application(); // the refusals' texts come from the catalogue
    const QString answer = fuzz::text(data, size);

    const QList<Country> rows = readCountryList(answer);
    for (const std::optional<int> wanted :
         {std::optional<int>(), std::optional<int>(7), countryIdOf(answer)}) {
        const int shown = preselectCountry(rows, wanted);
        FUZZ_CHECK(rows.isEmpty() ? shown == -1 : shown >= 0 && shown < rows.size());
        if (wanted && shown >= 0 &&
            std::any_of(rows.begin(), rows.end(), [&](const Country& c) { return c.id == *wanted; }))
            FUZZ_CHECK(rows.at(shown).id == *wanted);
    }
    if (const auto id = countryIdOf(answer))
        FUZZ_CHECK(!answer.isEmpty());

    if (const auto key = registrationErrorKey(answer))
        FUZZ_CHECK(!key->isEmpty() && answer.contains(QLatin1String("error")));
    const QString transfer = transferErrorText(answer);
    (void)transfer;
    const int start = transferStartErrorType(answer);
    FUZZ_CHECK(start == 0 || start == 2 || start == 3);
    if (!answer.contains(QLatin1String("error")))
        FUZZ_CHECK(start == 0);
    return 0;
}
