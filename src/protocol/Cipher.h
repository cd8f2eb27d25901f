#pragma once

#include <QString>

class QRandomGenerator;

namespace protocol {

// The text cipher shared with the web service (the guest sign-in's token).
//
// Ciphered data is 196 + 2 x L symbols of a 66-symbol alphabet, L being the number of 16-bit units of
// the plain text: a header of 66 pairs (a random pad mixed with the key's digest), the SHA-256 digest of
// the plain text in clear, then one pair per unit of the plain text mixed with the pad. A pair writes a
// number from 0 to 66 x 66 - 1 as two symbols, high one first.
class Cipher {
public:
    static inline const QString FAILED = QStringLiteral("false");
    static constexpr int ALPHABET_SIZE = 66;
    static constexpr int PAD_LENGTH = 66;
    static constexpr int HEADER_LENGTH = 2 * PAD_LENGTH;
    static constexpr int DIGEST_LENGTH = 64;
    static constexpr int BODY_START = HEADER_LENGTH + DIGEST_LENGTH;
    // The largest unit code that always enciphers (the largest pair less the largest pad code).
    static constexpr int MAX_UNIT = ALPHABET_SIZE * ALPHABET_SIZE - 1 - 126;

    // The 66 symbols in the order shared with the web service.
    static const QString& alphabet();

    // Enciphers text with key. The pad is drawn from random (the system's generator when null).
    // A unit above MAX_UNIT cannot be carried; its pair is written so that the data never deciphers.
    static QString encrypt(const QString& text, const QString& key, QRandomGenerator* random = nullptr);
    // Deciphers data with key; "false" for anything that does not decipher cleanly to the text whose
    // digest the data carries.
    static QString decrypt(const QString& data, const QString& key);

    // SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
    static QString digest(const QString& text);
};

} // namespace protocol
