#include "protocol/Base64.h"

#include <array>

namespace protocol {

namespace {

constexpr char SYMBOLS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int FILL = 64; // the value of "="

// Value of each character in the symbol table; a character outside it counts as 0.
constexpr std::array<quint8, 128> makeValues() {
    std::array<quint8, 128> values{};
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(SYMBOLS[i])] = static_cast<quint8>(i);
    values['='] = FILL;
    return values;
}
constexpr std::array<quint8, 128> VALUES = makeValues();

int valueOf(QChar c) {
    const char16_t u = c.unicode();
    return u < 128 ? VALUES[u] : 0;
}

bool isContinuation(quint8 b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

QByteArray Base64::utf8_encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 3);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(static_cast<char>(u));
        } else if (u < 0x800) {
            out.append(static_cast<char>(0xC0 | (u >> 6)));
            out.append(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Surrogate halves too: each half is written on its own.
            out.append(static_cast<char>(0xE0 | (u >> 12)));
            out.append(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

QString Base64::utf8_decode(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    // A byte beyond the end counts as 0.
    auto at = [&](qsizetype i) -> quint8 { return i < n ? static_cast<quint8>(bytes[i]) : 0; };

    QString out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const quint8 b = at(i);
        if (b < 0x80) {
            out.append(QChar(char16_t(b)));
            i += 1;
        } else if (b >= 0xC0 && b <= 0xDF) {
            out.append(QChar(char16_t(((b & 0x1F) << 6) | (at(i + 1) & 0x3F))));
            i += 2;
        } else if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && isContinuation(at(i + 1)) &&
                   isContinuation(at(i + 2)) && isContinuation(at(i + 3))) {
            // Standard four-byte form, as other clients send a character beyond the 16-bit range.
            const char32_t cp = (char32_t(b & 0x07) << 18) | (char32_t(at(i + 1) & 0x3F) << 12) |
                                (char32_t(at(i + 2) & 0x3F) << 6) | char32_t(at(i + 3) & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                out.append(QChar(QChar::highSurrogate(cp)));
                out.append(QChar(QChar::lowSurrogate(cp)));
                i += 4;
                continue;
            }
            out.append(QChar(char16_t(((b & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F))));
            i += 3;
        } else {
            // Everything else is read as a three-byte form, its followers unchecked.
            out.append(QChar(char16_t(((b & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F))));
            i += 3;
        }
    }
    return out;
}

QString Base64::Encode(const QString& text) {
    const QByteArray bytes = utf8_encode(text);
    QString out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype left = bytes.size() - i;
        const quint8 b1 = static_cast<quint8>(bytes[i]);
        const quint8 b2 = left > 1 ? static_cast<quint8>(bytes[i + 1]) : 0;
        const quint8 b3 = left > 2 ? static_cast<quint8>(bytes[i + 2]) : 0;
        out.append(QLatin1Char(SYMBOLS[b1 >> 2]));
        out.append(QLatin1Char(SYMBOLS[((b1 & 3) << 4) | (b2 >> 4)]));
        out.append(left > 1 ? QLatin1Char(SYMBOLS[((b2 & 15) << 2) | (b3 >> 6)]) : QLatin1Char('='));
        out.append(left > 2 ? QLatin1Char(SYMBOLS[b3 & 63]) : QLatin1Char('='));
    }
    return out;
}

QString Base64::Decode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        // A missing character of a short last group counts as 0 (and is not a fill character).
        int c[4] = {0, 0, 0, 0};
        bool fill[4] = {false, false, false, false};
        for (int k = 0; k < 4 && i + k < text.size(); ++k) {
            c[k] = valueOf(text[i + k]);
            fill[k] = text[i + k] == QLatin1Char('=');
        }
        // Each byte keeps its low eight bits, so a fill character in the first two places still gives
        // a defined byte.
        bytes.append(static_cast<char>(((c[0] << 2) | (c[1] >> 4)) & 0xFF));
        if (!fill[2])
            bytes.append(static_cast<char>((((c[1] & 15) << 4) | (c[2] >> 2)) & 0xFF));
        if (!fill[3])
            bytes.append(static_cast<char>((((c[2] & 3) << 6) | c[3]) & 0xFF));
    }
    return utf8_decode(bytes);
}

} // namespace protocol
