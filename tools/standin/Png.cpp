/*
 * Paints rectangles and block letters into an array of ARGB pixels and encodes it as a PNG. Later
 * calls cover what earlier ones painted, so the background comes first. Letters are made of small
 * rectangles drawn by fill, whose clipping keeps every write inside the array. Encoding changes
 * nothing, so a canvas can be painted further afterwards.
 */
#include "standin/Png.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace standin {

namespace {

// Rows of five dots, the high bit on the left.
constexpr std::array<std::array<quint8, 7>, 26> GLYPHS{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}, // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // Z
}};

// The CRC-32 that PNG asks for, one byte at a time through a table built on the first call. The
// start with all ones and the final inversion belong to the standard.
quint32 crc32(const QByteArray& data) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value) {
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk thus has length 0 but still a checksum over its four letters.
QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + body + bigEndian(crc32(body));
}

} // namespace

// A size below 1 is raised to 1, so there is at least one pixel. The pixel array is sized from the
// two members, which must therefore be declared before it.
Canvas::Canvas(int width, int height, quint32 argb)
    : _width(std::max(1, width))
    , _height(std::max(1, height))
    , _pixels(_width * _height, argb) {}

quint32 Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    return _pixels.at(y * _width + x);
}

void Canvas::fill(int x, int y, int w, int h, quint32 argb) {
    // On a canvas 140 wide, a rectangle at 139 with width 2 paints one column. One wholly outside,
    // or with no width, leaves the loops nothing to do.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(_width, x + w);
    const int y1 = std::min(_height, y + h);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col)
            _pixels[row * _width + col] = argb;
}

int Canvas::textWidth(const QString& word, int scale) {
    // A letter takes five dots and a gap of one, and the last gap is dropped: two letters at scale
    // 3 give 33.
    return word.isEmpty() ? 0 : int(word.size()) * 6 * scale - scale;
}

int Canvas::text(int x, int y, const QString& word, int scale, quint32 argb) {
    int left = x;
    for (const QChar c : word) {
        const char16_t u = c.toUpper().unicode();
        if (u >= u'A' && u <= u'Z') {
            // Column 0 tests bit 0x10, so a row of 0x11 lights the first and the last column.
            const auto& glyph = GLYPHS[u - u'A'];
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (glyph[row] & (0x10 >> col))
                        fill(left + col * scale, y + row * scale, scale, scale, argb);
        }
        // Other characters are not drawn but still take their cell, which keeps the result of
        // textWidth right.
        left += 6 * scale;
    }
    return textWidth(word, scale);
}

QByteArray Canvas::png() const {
    QByteArray header;
    header += bigEndian(quint32(_width));
    header += bigEndian(quint32(_height));
    header += char(8); // bits per channel
    header += char(6); // RGBA
    header += char(0); // deflate
    header += char(0); // adaptive filtering
    header += char(0); // no interlace
    QByteArray raw;
    // Each row takes one filter byte and four bytes per pixel.
    raw.reserve(_height * (1 + 4 * _width));
    for (int row = 0; row < _height; ++row) {
        raw += char(0); // no filter
        for (int col = 0; col < _width; ++col) {
            // The pixel holds alpha first, but PNG wants it last: 0xFFF4EBD0 is written as F4 EB
            // D0 FF.
            const quint32 p = _pixels.at(row * _width + col);
            raw += char((p >> 16) & 0xFF);
            raw += char((p >> 8) & 0xFF);
            raw += char(p & 0xFF);
            raw += char((p >> 24) & 0xFF);
        }
    }
    // qCompress writes a zlib stream after four bytes of length.
    const QByteArray zlib = qCompress(raw, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", {});
}

} // namespace standin
