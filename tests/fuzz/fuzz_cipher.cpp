// The guest token's cipher: any data deciphers to a text or to "false" without reading past it, a
// deciphered text carries the digest the data names, and the decipher of an encipher gives the text back.
#include "FuzzSupport.h"
#include "protocol/Cipher.h"

#include <QRandomGenerator>

#include <algorithm>

using protocol::Cipher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static const QString key = QStringLiteral("fuzz-key");
    const QString input = fuzz::text(data, size);

    // The input as a web answer.
    const QString plain = Cipher::decrypt(input, key);
    if (plain != Cipher::FAILED) {
        FUZZ_CHECK(input.size() == Cipher::BODY_START + 2 * plain.size());
        FUZZ_CHECK(input.mid(Cipher::HEADER_LENGTH, Cipher::DIGEST_LENGTH) == Cipher::digest(plain));
    }

    // The input as a text to encipher, with a pad drawn from the input itself.
    QRandomGenerator random(quint32(qHash(input)));
    const QString sent = Cipher::encrypt(input, key, &random);
    FUZZ_CHECK(sent.size() == Cipher::BODY_START + 2 * input.size());
    for (const QChar c : sent)
        FUZZ_CHECK(Cipher::alphabet().contains(c));
    const bool carriable =
        std::all_of(input.begin(), input.end(), [](QChar c) { return c.unicode() <= Cipher::MAX_UNIT; });
    const QString back = Cipher::decrypt(sent, key);
    if (carriable)
        FUZZ_CHECK(back == input);
    else
        FUZZ_CHECK(back == Cipher::FAILED);
    // Another key never reads the text.
    if (!input.isEmpty())
        FUZZ_CHECK(Cipher::decrypt(sent, key + u'x') != input || !carriable);
    return 0;
}
