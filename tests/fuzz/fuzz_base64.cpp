// Base64 over the client's UTF-8 form: any text decodes (never refused), and the decode of an encode
// gives every 16-bit unit back, lone surrogate halves included.
#include "FuzzSupport.h"
#include "protocol/Base64.h"

using protocol::Base64;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    // The input as received text: decodes to something, and the bytes step round-trips what it decoded.
    const QString received = fuzz::text(data, size);
    const QString decoded = Base64::Decode(received);
    FUZZ_CHECK(Base64::utf8_decode(Base64::utf8_encode(decoded)) == decoded);
    // Four symbols carry three bytes, and each byte gives at most one unit: no input makes it grow.
    FUZZ_CHECK(decoded.size() <= received.size() * 3 / 4 + 3);

    // The input as 16-bit units of a line to send.
    QString line(qsizetype(size / 2), QChar());
    for (std::size_t i = 0; i + 1 < size; i += 2)
        line[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    const QString encoded = Base64::Encode(line);
    FUZZ_CHECK(encoded.size() % 4 == 0);
    for (const QChar c : encoded)
        FUZZ_CHECK(c.isLetterOrNumber() || c == u'+' || c == u'/' || c == u'=');
    FUZZ_CHECK(Base64::Decode(encoded) == line);
    return 0;
}
