/*
 * Drives the number helpers of protocol::Numbers through tables of input and expected result. A
 * function ending in _data fills the table, and the test of the same name then runs once per row,
 * fetching the columns by name. Two ways of reading are held apart: the leading-integer readers
 * take what they can from the front and fall back to 0, while toReal wants the whole text to be a
 * number and answers NaN otherwise. The last test feeds the text of formatReal back into toReal,
 * so a change to the written form has to suit both.
 */
#include "protocol/Numbers.h"
#include "support/Warnings.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Numbers = protocol::Numbers;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function and again before each data row, so the warning
    // check is set up afresh for every row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Rule held by the rows: skip leading blanks, accept one sign, then read digits up to the
    // first other character. Without a digit the result is 0, so a caller cannot tell "abc" from
    // "0".
    void leadingInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << QStringLiteral("42") << qint64(42);
        QTest::newRow("digits then letters") << QStringLiteral("45x") << qint64(45);
        QTest::newRow("negative") << QStringLiteral("-5") << qint64(-5);
        QTest::newRow("plus sign") << QStringLiteral("+7") << qint64(7);
        QTest::newRow("leading blanks") << QStringLiteral("  \t12") << qint64(12);
        QTest::newRow("letters first") << QStringLiteral("abc") << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("sign alone") << QStringLiteral("-") << qint64(0);
        QTest::newRow("real") << QStringLiteral("12.9") << qint64(12);
        // Differs from toReal, which does read exponents: here the "e" ends the digits.
        QTest::newRow("exponent is not read") << QStringLiteral("1e5") << qint64(1);
        QTest::newRow("blank inside") << QStringLiteral("1 2") << qint64(1);
        // The largest qint64 has 19 digits. Values beyond it are clamped to the nearest limit and
        // must not wrap round.
        QTest::newRow("twenty digits saturate")
            << QStringLiteral("99999999999999999999") << std::numeric_limits<qint64>::max();
        QTest::newRow("twenty negative digits saturate")
            << QStringLiteral("-99999999999999999999") << std::numeric_limits<qint64>::min();
        // The magnitude 9223372036854775808 is one more than the largest qint64, so collecting the
        // digits as a positive qint64 and negating at the end would overflow on this legal value.
        QTest::newRow("smallest exactly")
            << QStringLiteral("-9223372036854775808") << std::numeric_limits<qint64>::min();
        QTest::newRow("largest exactly")
            << QStringLiteral("9223372036854775807") << std::numeric_limits<qint64>::max();
        QTest::newRow("leading zeros") << QStringLiteral("0007") << qint64(7);
        // Unicode counts these two characters as the digits 1 and 2, and QChar::isDigit accepts
        // them. The reader has to limit itself to 0 to 9, or this row would give 12.
        QTest::newRow("arabic-indic digits are not digits") << QStringLiteral("\u0661\u0662") << qint64(0);
    }
    void leadingInteger() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(Numbers::leadingInteger(text), value);
    }

    void leadingIntSaturatesToInt() {
        // 3000000000 fits a qint64 but not an int. A plain narrowing would typically wrap it to
        // -1294967296, so the value is clamped to the int range.
        QCOMPARE(Numbers::leadingInt(u"3000000000"), std::numeric_limits<int>::max());
        QCOMPARE(Numbers::leadingInt(u"-3000000000"), std::numeric_limits<int>::min());
        QCOMPARE(Numbers::leadingInt(u"2147483647"), 2147483647);
    }

    void toReal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NaN stands for "not a number"
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("integer") << QStringLiteral("1500") << 1500.0;
        QTest::newRow("fraction") << QStringLiteral("12.5") << 12.5;
        QTest::newRow("negative") << QStringLiteral("-3.25") << -3.25;
        QTest::newRow("blanks around") << QStringLiteral(" 7 ") << 7.0;
        // Empty and blank text count as the number 0, and toReal() below also expects isNumber to
        // be true for them.
        QTest::newRow("empty is zero") << QString() << 0.0;
        QTest::newRow("blanks only are zero") << QStringLiteral("   ") << 0.0;
        QTest::newRow("exponent") << QStringLiteral("1.5e3") << 1500.0;
        QTest::newRow("point first") << QStringLiteral(".5") << 0.5;
        QTest::newRow("point last") << QStringLiteral("5.") << 5.0;
        // 0x1A is 16 + 10 = 26. A sign is not accepted before the hex prefix, as the "signed hex"
        // row shows.
        QTest::newRow("hex") << QStringLiteral("0x1A") << 26.0;
        QTest::newRow("infinity") << QStringLiteral("-Infinity") << -inf;
        // A double ends near 1.8e308. Overflow gives infinity and the text still counts as a
        // number, unlike the NaN rows.
        QTest::newRow("too large is infinity") << QStringLiteral("1e400") << inf;
        QTest::newRow("trailing letters") << QStringLiteral("12ab") << nan;
        QTest::newRow("letters") << QStringLiteral("abc") << nan;
        QTest::newRow("blank inside") << QStringLiteral("1 2") << nan;
        QTest::newRow("two signs") << QStringLiteral("--1") << nan;
        QTest::newRow("point alone") << QStringLiteral(".") << nan;
        QTest::newRow("exponent without digits") << QStringLiteral("1e") << nan;
        QTest::newRow("NaN text") << QStringLiteral("NaN") << nan;
        QTest::newRow("signed hex") << QStringLiteral("-0x10") << nan;
        QTest::newRow("comma") << QStringLiteral("1,5") << nan;
    }
    void toReal() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const double got = Numbers::toReal(text);
        // The expected value also decides what isNumber must answer, which keeps the two functions
        // in step: NaN from toReal goes with false, anything else, infinity included, with true.
        if (std::isnan(value)) {
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
            QVERIFY(!Numbers::isNumber(text));
        } else {
            QCOMPARE(got, value);
            QVERIFY(Numbers::isNumber(text));
        }
    }

    void integerPart_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("integer");
        // Truncation, not floor: -12.9 gives -12 where floor would give -13.
        QTest::newRow("cut towards zero") << 12.9 << qint64(12);
        QTest::newRow("negative cut towards zero") << -12.9 << qint64(-12);
        QTest::newRow("NaN") << std::nan("") << qint64(0);
        // Converting a double outside the qint64 range is undefined in C++, so the limits have to
        // be applied before the cast.
        QTest::newRow("huge") << 1e30 << std::numeric_limits<qint64>::max();
        QTest::newRow("minus infinity")
            << -std::numeric_limits<double>::infinity() << std::numeric_limits<qint64>::min();
    }
    void integerPart() {
        QFETCH(double, value);
        QFETCH(qint64, integer);
        QCOMPARE(Numbers::integerPart(value), integer);
    }

    void formatReal_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Plain notation runs from 0.000001 up to below 1e21. Outside that range the exponent form
        // is used, with its sign written and no padding zeros: 1e-7, 1e+21.
        QTest::newRow("integer") << 1234567.0 << QStringLiteral("1234567");
        QTest::newRow("fraction") << 12.5 << QStringLiteral("12.5");
        QTest::newRow("negative") << -1500.0 << QStringLiteral("-1500");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
        QTest::newRow("small") << 0.001 << QStringLiteral("0.001");
        QTest::newRow("smallest plain") << 0.000001 << QStringLiteral("0.000001");
        QTest::newRow("tiny") << 0.0000001 << QStringLiteral("1e-7");
        // The sum is a double slightly above 0.3. Fewer digits would read back as a neighbouring
        // value, so all 17 are needed.
        QTest::newRow("shortest digits") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
        QTest::newRow("large plain") << 1e20 << QStringLiteral("100000000000000000000");
        QTest::newRow("large exponent") << 1e21 << QStringLiteral("1e+21");
        QTest::newRow("exponent with digits") << 1.5e22 << QStringLiteral("1.5e+22");
        QTest::newRow("NaN") << std::nan("") << QStringLiteral("NaN");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("Infinity");
    }
    void formatReal() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Numbers::formatReal(value), text);
    }

    // What is written reads back as the same value.
    void formatReadsBack() {
        // 1e-7 and 1e300 take the exponent form, so toReal must also accept an exponent with a
        // sign, as in 1e+300.
        for (double v : {1234567.0, 12.5, -0.75, 1e-7, 3.141592653589793, 1e300, 123456789012.25}) {
            const QString text = Numbers::formatReal(v);
            QCOMPARE(Numbers::toReal(text), v);
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
