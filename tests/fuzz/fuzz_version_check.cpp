// The version check's answer: compared number by number with any version, the order is a true order
// (a version is never newer than itself, and two versions are never newer than each other).
#include "FuzzSupport.h"
#include "app/VersionCheck.h"

using app::VersionCheck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString input = fuzz::text(data, size);
    const qsizetype cut = input.indexOf(u'\n');
    const QString answer = cut < 0 ? input : input.left(cut);
    const QString other = cut < 0 ? QStringLiteral("1.3") : input.mid(cut + 1);

    bool ok = false;
    const int forward = VersionCheck::compare(answer, other, &ok);
    FUZZ_CHECK(ok == (VersionCheck::isDottedVersion(answer) && VersionCheck::isDottedVersion(other)));
    FUZZ_CHECK(forward >= -1 && forward <= 1);
    if (ok)
        FUZZ_CHECK(VersionCheck::compare(other, answer) == -forward);
    FUZZ_CHECK(!(VersionCheck::isNewer(answer, other) && VersionCheck::isNewer(other, answer)));
    FUZZ_CHECK(!VersionCheck::isNewer(answer, answer));
    if (VersionCheck::isNewer(answer, QStringLiteral("1.3")))
        FUZZ_CHECK(VersionCheck::isDottedVersion(answer.trimmed()));
    return 0;
}
