#include "protocol/Cipher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace protocol {

namespace {

constexpr int NOT_A_SYMBOL = -1;

// Index of each character code in the alphabet, NOT_A_SYMBOL for every other code.
const std::array<int, 128>& symbolIndex() {
    static const std::array<int, 128> table = [] {
        std::array<int, 128> t;
        t.fill(NOT_A_SYMBOL);
        const QString& a = Cipher::alphabet();
        for (int i = 0; i < a.size(); ++i)
            t[size_t(a.at(i).unicode())] = i;
        return t;
    }();
    return table;
}

int indexOf(QChar c) {
    const ushort u = c.unicode();
    return u < 128 ? symbolIndex()[u] : NOT_A_SYMBOL;
}

void appendPair(QString& out, int value) {
    const QString& a = Cipher::alphabet();
    out.append(a.at(value / Cipher::ALPHABET_SIZE));
    out.append(a.at(value % Cipher::ALPHABET_SIZE));
}

// The number a pair of symbols stands for, or NOT_A_SYMBOL when either is outside the alphabet.
int readPair(const QString& data, qsizetype at) {
    const int high = indexOf(data.at(at));
    const int low = indexOf(data.at(at + 1));
    if (high == NOT_A_SYMBOL || low == NOT_A_SYMBOL)
        return NOT_A_SYMBOL;
    return high * Cipher::ALPHABET_SIZE + low;
}

} // namespace

const QString& Cipher::alphabet() {
    static const QString a =
        QStringLiteral("qWeRtYuIoPaSdFgHjKlZxCvBnM-0123456789_QwErTyUiOpAsDfGhJkLzXcVbNm.~");
    return a;
}

QString Cipher::digest(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString Cipher::encrypt(const QString& text, const QString& key, QRandomGenerator* random) {
    QRandomGenerator* source = random ? random : QRandomGenerator::system();
    const QString k = digest(key);
    const QString& a = alphabet();

    QString pad;
    pad.reserve(PAD_LENGTH);
    for (int j = 0; j < PAD_LENGTH; ++j)
        pad.append(a.at(int(source->bounded(ALPHABET_SIZE))));

    constexpr int largestPair = ALPHABET_SIZE * ALPHABET_SIZE - 1;
    QString body;
    body.reserve(2 * text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int s = int(text.at(i).unicode()) + int(pad.at(i % PAD_LENGTH).unicode());
        // A sum past the largest pair would not be read back as the same unit; the largest pair
        // deciphers to a different one, so the digest check refuses the data.
        appendPair(body, s > largestPair ? largestPair : s);
    }

    QString out;
    out.reserve(BODY_START + body.size());
    for (int j = 0; j < PAD_LENGTH; ++j)
        appendPair(out, int(pad.at(j).unicode()) + int(k.at(j % DIGEST_LENGTH).unicode()));
    out.append(digest(text));
    out.append(body);
    return out;
}

QString Cipher::decrypt(const QString& data, const QString& key) {
    // The digest is always 64 symbols and every unit takes two: anything else was cut or padded.
    if (data.size() < BODY_START || (data.size() - BODY_START) % 2 != 0)
        return FAILED;
    const QString carried = data.mid(HEADER_LENGTH, DIGEST_LENGTH);
    const qsizetype units = (data.size() - BODY_START) / 2;
    const QString k = digest(key);

    // Only the pad symbols that the body uses are rebuilt; each must be a symbol of the alphabet.
    const int padUsed = int(std::min<qsizetype>(units, PAD_LENGTH));
    QString pad;
    pad.reserve(padUsed);
    for (int j = 0; j < padUsed; ++j) {
        const int v = readPair(data, 2 * j);
        if (v == NOT_A_SYMBOL)
            return FAILED;
        const int code = v - int(k.at(j % DIGEST_LENGTH).unicode());
        if (code < 0 || code > 127 || indexOf(QChar(char16_t(code))) == NOT_A_SYMBOL)
            return FAILED;
        pad.append(QChar(char16_t(code)));
    }

    QString plain;
    plain.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        const int v = readPair(data, BODY_START + 2 * i);
        if (v == NOT_A_SYMBOL)
            return FAILED;
        const int code = v - int(pad.at(i % PAD_LENGTH).unicode());
        if (code < 0)
            return FAILED;
        plain.append(QChar(char16_t(code)));
    }

    return carried == digest(plain) ? plain : FAILED;
}

} // namespace protocol
