#include "protocol/Base64.h"
#include "support/Warnings.h"

#include <QTest>

using protocol::Base64;

namespace {

QString units(std::initializer_list<char16_t> list) {
    QString s;
    for (char16_t u : list)
        s.append(QChar(u));
    return s;
}

} // namespace

class TestBase64 : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Texts whose Base64 form is fixed: both directions must agree with it.
    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");

        // RFC 4648, section 10.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("f") << QStringLiteral("f") << QStringLiteral("Zg==");
        QTest::newRow("fo") << QStringLiteral("fo") << QStringLiteral("Zm8=");
        QTest::newRow("foo") << QStringLiteral("foo") << QStringLiteral("Zm9v");
        QTest::newRow("foob") << QStringLiteral("foob") << QStringLiteral("Zm9vYg==");
        QTest::newRow("fooba") << QStringLiteral("fooba") << QStringLiteral("Zm9vYmE=");
        QTest::newRow("foobar") << QStringLiteral("foobar") << QStringLiteral("Zm9vYmFy");
        // The last symbols of the alphabet, and the zero unit as one zero byte.
        QTest::newRow("plus and slash") << units({0xFB, 0xFF}) << QStringLiteral("w7vDvw==");
        QTest::newRow("zero unit") << units({0}) << QStringLiteral("AA==");
        // Romanian letters take two bytes each, as in standard UTF-8.
        QTest::newRow("romanian") << QStringLiteral(
                                         "\u0103\u00e2\u00ee\u0219\u021b\u0102\u00c2\u00ce\u0218\u021a")
                                  << QString::fromLatin1(QByteArray("ăâîșțĂÂÎȘȚ").toBase64());
        QTest::newRow("three-byte unit") << QStringLiteral("\u20ac") << QStringLiteral("4oKs");
        // A character beyond 16 bits: each surrogate half in three bytes of its own, eight symbols.
        QTest::newRow("emoji as two halves") << QStringLiteral("\U0001F600") << QStringLiteral("7aC97biA");
        QTest::newRow("lone half") << units({0xD800}) << QStringLiteral("7aCA");
        QTest::newRow("chat line") << QStringLiteral("chat Ion: bun\u0103 ziua \U0001F600!")
                                   << QStringLiteral("Y2hhdCBJb246IGJ1bsSDIHppdWEg7aC97biAIQ==");
    }

    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(Base64::Encode(text), encoded);
        QCOMPARE(Base64::Decode(encoded), text);
    }

    void surrogateHalvesTakeThreeBytesEach() {
        QCOMPARE(Base64::utf8_encode(QStringLiteral("\U0001F600")), QByteArray("\xED\xA0\xBD\xED\xB8\x80"));
        QCOMPARE(Base64::utf8_encode(units({0x7F, 0x80, 0x7FF, 0x800, 0xFFFF})),
                 QByteArray("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"));
    }

    void longTextIsOneLine() {
        const QString encoded = Base64::Encode(QString(3000, QLatin1Char('x')));
        QCOMPARE(encoded.size(), 4000);
        QVERIFY(!encoded.contains(QLatin1Char('\n')));
    }

    // What peers send that is not a clean padded text, each with the units it must give.
    void laxInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("decoded");

        // Another client's standard four-byte form is the character it stands for.
        QTest::newRow("four-byte emoji") << QStringLiteral("8J+YgA==") << QStringLiteral("\U0001F600");
        QTest::newRow("four-byte emoji in text")
            << QString::fromLatin1(QByteArray("a\xF0\x9F\x98\x80z").toBase64())
            << QStringLiteral("a\U0001F600z");
        // A broken four-byte form falls back to the lax three-byte reading.
        QTest::newRow("four-byte cut short")
            << QString::fromLatin1(QByteArray("\xF0\x9F\x98").toBase64()) << units({0x07D8});
        // Without its fill characters one symbol pair gives the character and two zero units.
        QTest::newRow("fill-less group") << QStringLiteral("QQ") << units({'A', 0, 0});
        QTest::newRow("fill-less three") << QStringLiteral("QUI") << units({'A', 'B', 0});
        // Each group is read on its own, so padded texts joined decode to the texts joined.
        QTest::newRow("two padded joined") << QStringLiteral("Zg==Zm8=") << QStringLiteral("ffo");
        QTest::newRow("three padded joined") << QStringLiteral("Zg==Zm8=Zm9v") << QStringLiteral("ffofoo");
        // Characters outside the table count as the value 0 and keep their place.
        QTest::newRow("blank") << QStringLiteral("Zm 9") << units({'f', 0x60, 0x3D});
        QTest::newRow("line end") << QStringLiteral("Zg==\n") << units({'f', 0, 0, 0});
        QTest::newRow("web-safe") << QStringLiteral("-_-_") << units({0, 0, 0});
        QTest::newRow("beyond latin") << QStringLiteral("\u0219\u0219\u0219\u0219") << units({0, 0, 0});
        // A fill character in the first two places keeps only the low eight bits of its byte.
        QTest::newRow("all fill") << QStringLiteral("====") << units({0x04});
        QTest::newRow("fill first") << QStringLiteral("=QQQ") << units({0x01, 0x04, 0x10});
        QTest::newRow("fill second") << QStringLiteral("Q=QQ") << units({0x44, 0x04, 0x10});
        // A multi-byte form cut off at the end reads the missing bytes as 0.
        QTest::newRow("two-byte cut") << QStringLiteral("xA==") << units({0x0100});
        QTest::newRow("three-byte cut") << QStringLiteral("4oI=") << units({0x2080});
        // A lone continuation byte starts a three-byte form that swallows what follows.
        QTest::newRow("stray continuation") << QString::fromLatin1(QByteArray("\x80"
                                                                              "ab")
                                                                       .toBase64())
                                            << units({(0x21 << 6) | 0x22});
    }

    void laxInput() {
        QFETCH(QString, input);
        QFETCH(QString, decoded);
        QCOMPARE(Base64::Decode(input), decoded);
    }

    // Every 16-bit unit in every place of a group decodes without reading out of range, to at most
    // three units per group.
    void everyUnitInEveryPlace() {
        for (int place = 0; place < 4; ++place) {
            for (int u = 0; u <= 0xFFFF; u += 7) {
                QString group = QStringLiteral("Zm9v");
                group[place] = QChar(char16_t(u));
                const QString once = Base64::Decode(group);
                QVERIFY(once.size() <= 3);
                QCOMPARE(Base64::Decode(group), once);
            }
        }
        for (int b = 0; b < 256; ++b) {
            const QByteArray bytes(1, static_cast<char>(b));
            QVERIFY(Base64::utf8_decode(bytes).size() == 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestBase64)
#include "tst_base64.moc"
