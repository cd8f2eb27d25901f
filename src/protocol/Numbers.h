#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Numbers as the servers write them and as the screens show them: one reading of every integer and real
// word of a server line, a web answer or a text box, and one way of writing a real back.
namespace protocol::Numbers {

// The integer that the text's leading digits form, after leading white space and an optional sign;
// 0 when there are no leading digits ("12ab" -> 12, "-5" -> -5, "abc" -> 0, "" -> 0).
// Saturates instead of overflowing: a 20-digit text gives the largest 64-bit value.
std::int64_t leadingInteger(QStringView text);

// The same reading, saturated to the range of int.
int leadingInt(QStringView text);

// The whole text as a real, the way a script engine converts a text to a number: white space around it is
// ignored, an empty text is 0, a decimal literal with optional sign, fraction and exponent, "Infinity" with
// an optional sign, or a hexadecimal "0x..." literal; anything else is NaN ("12ab", "1 2", "--1").
double toReal(QStringView text);

// True when toReal would give a number (not NaN).
bool isNumber(QStringView text);

// The integer part of a real, cut towards zero; NaN gives 0 and values beyond the 64-bit range saturate.
std::int64_t integerPart(double value);

// The integer part saturated to the range of int.
int intPart(double value);

// A real written back as a script engine writes it: the shortest digits that read back as the same value,
// without exponent from 1e-6 up to 1e21 ("1234567", "12.5", "0.001", "-0" as "0"), otherwise as "1.5e+21";
// "NaN", "Infinity", "-Infinity".
QString formatReal(double value);

} // namespace protocol::Numbers
