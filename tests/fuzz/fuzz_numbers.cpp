// protocol::Numbers: every reading stays in range and agrees with the others; a real written back reads
// back as the same value.
#include "FuzzSupport.h"
#include "protocol/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace protocol::Numbers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString text = fuzz::text(data, size);

    const std::int64_t whole = leadingInteger(text);
    const int small = leadingInt(text);
    FUZZ_CHECK(small == std::clamp<std::int64_t>(whole, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    // A plain run of at most 18 digits reads as itself.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed.size() <= 18 &&
        std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        FUZZ_CHECK(whole == trimmed.toLongLong());

    const double real = toReal(text);
    FUZZ_CHECK(isNumber(text) == !std::isnan(real));
    const std::int64_t cut = integerPart(real);
    FUZZ_CHECK(intPart(real) == std::clamp<std::int64_t>(cut, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    if (std::isnan(real))
        FUZZ_CHECK(cut == 0);
    else if (std::fabs(real) < 9e18)
        FUZZ_CHECK(cut == std::int64_t(std::trunc(real)));

    // The writing of a real reads back as the same value (-0 is written "0").
    const QString written = formatReal(real);
    const double back = toReal(written);
    if (std::isnan(real))
        FUZZ_CHECK(std::isnan(back));
    else
        FUZZ_CHECK(back == real);
    // The input's bytes as a double: any bit pattern writes and reads back.
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        const double again = toReal(formatReal(raw));
        FUZZ_CHECK(std::isnan(raw) ? std::isnan(again) : again == raw);
    }
    return 0;
}
