#pragma once

#include <QByteArray>
#include <QString>

namespace protocol {

// Base64 (standard alphabet, "=" as the fill character) over the client's own UTF-8 form, in which
// every 16-bit unit of a text is written by itself in one to three bytes (a surrogate half takes three
// bytes, so a character beyond the 16-bit range takes six). Every game-server line but the first and
// the payment receipt travel in this form.
//
// Decode never refuses anything: peers send texts of any length and with stray characters, and every
// input yields defined units.
class Base64 {
public:
    Base64() = delete;

    static QString Encode(const QString& text);
    static QString Decode(const QString& text);

    // The two inner steps: a text to its bytes in the client's UTF-8 form, and back.
    static QByteArray utf8_encode(const QString& text);
    static QString utf8_decode(const QByteArray& bytes);
};

} // namespace protocol
