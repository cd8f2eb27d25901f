#include "protocol/Numbers.h"

#include <QChar>
#include <QLocale>

#include <cmath>
#include <limits>

namespace protocol::Numbers {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// White space as a script engine trims it: the ASCII blanks, no-break space, the line separators and the
// byte order mark, plus every other space separator.
bool isBlank(QChar c) {
    switch (c.unicode()) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x2028:
    case 0x2029:
    case 0xFEFF:
        return true;
    default:
        return c.category() == QChar::Separator_Space;
    }
}

QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double hexValue(QStringView digits) {
    if (digits.isEmpty())
        return std::nan("");
    double value = 0;
    for (QChar c : digits) {
        int d = -1;
        if (isDigit(c))
            d = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        if (d < 0)
            return std::nan("");
        value = value * 16 + d;
    }
    return value;
}

// A decimal literal: [sign] digits [. digits] [e [sign] digits], with digits on at least one side of the
// point.
bool isDecimalLiteral(QStringView s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s.at(i))) {
        ++i;
        ++digits;
    }
    if (i < n && s.at(i) == u'.') {
        ++i;
        while (i < n && isDigit(s.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
        ++i;
        if (i < n && (s.at(i) == u'+' || s.at(i) == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(s.at(i))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

} // namespace

std::int64_t leadingInteger(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    std::int64_t value = 0;
    bool saturated = false;
    for (; i < n && isDigit(text.at(i)); ++i) {
        if (saturated)
            continue;
        const int d = text.at(i).unicode() - u'0';
        // Accumulate towards the sign so that the smallest value is reached exactly.
        if (negative) {
            if (value < (kMin + d) / 10) {
                value = kMin;
                saturated = true;
            } else {
                value = value * 10 - d;
            }
        } else {
            if (value > (kMax - d) / 10) {
                value = kMax;
                saturated = true;
            } else {
                value = value * 10 + d;
            }
        }
    }
    return value;
}

int leadingInt(QStringView text) {
    return clampToInt(leadingInteger(text));
}

double toReal(QStringView text) {
    const QStringView s = trimmed(text);
    if (s.isEmpty())
        return 0;
    if (s.size() > 2 && s.at(0) == u'0' && (s.at(1) == u'x' || s.at(1) == u'X'))
        return hexValue(s.sliced(2));
    const QStringView unsignedPart = (s.at(0) == u'+' || s.at(0) == u'-') ? s.sliced(1) : s;
    if (unsignedPart == u"Infinity")
        return s.at(0) == u'-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    if (!isDecimalLiteral(s))
        return std::nan("");
    bool ok = false;
    // The literal is plain ASCII by now; an out-of-range value comes back as infinity or 0, as it should.
    const double value = s.toString().toDouble(&ok);
    if (ok)
        return value;
    const bool negative = s.at(0) == u'-';
    // toDouble refuses a value beyond the range of double; such a literal means infinity or, for a tiny
    // exponent, zero.
    const qsizetype e = s.indexOf(u'e', 0, Qt::CaseInsensitive);
    const bool tiny = e >= 0 && e + 1 < s.size() && s.at(e + 1) == u'-';
    if (tiny)
        return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

bool isNumber(QStringView text) {
    return !std::isnan(toReal(text));
}

std::int64_t integerPart(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return kMax;
    if (value <= -kLimit)
        return kMin;
    return static_cast<std::int64_t>(value);
}

int intPart(double value) {
    return clampToInt(integerPart(value));
}

QString formatReal(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0)
        return QStringLiteral("0");

    // The shortest digits that read back as the value, as "d.ddde[+-]x".
    const QString scientific = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const qsizetype ePos = scientific.indexOf(u'e');
    QString digits = scientific.left(ePos);
    digits.remove(u'.');
    const int exponent = scientific.mid(ePos + 1).toInt();
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // the position of the decimal point after the first digit

    QString out;
    if (value < 0)
        out += u'-';
    if (k <= n && n <= 21) {
        out += digits;
        out += QString(n - k, u'0');
    } else if (0 < n && n <= 21) {
        out += digits.left(n);
        out += u'.';
        out += digits.mid(n);
    } else if (-6 < n && n <= 0) {
        out += QStringLiteral("0.");
        out += QString(-n, u'0');
        out += digits;
    } else {
        out += digits.left(1);
        if (k > 1) {
            out += u'.';
            out += digits.mid(1);
        }
        out += u'e';
        out += n - 1 >= 0 ? u'+' : u'-';
        out += QString::number(std::abs(n - 1));
    }
    return out;
}

} // namespace protocol::Numbers
