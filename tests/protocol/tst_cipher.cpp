/*
 * Checks that protocol::Cipher turns a text into symbols of its alphabet and back, and that
 * damaged data or another key yields Cipher::FAILED instead of text. The tests see the encrypted
 * string as three runs: a header with the pad, two symbols per pad unit, then the digest of the
 * text, then from BODY_START a body with two symbols per text unit. Damage is placed by offsets
 * into that layout, so a change of layout has to be followed here. Tests that pass a seeded
 * generator get the same data in every run.
 */
#include "protocol/Cipher.h"
#include "support/Warnings.h"

#include <QRandomGenerator>
#include <QTest>

using protocol::Cipher;

namespace {

// The two keys differ in their last letter only, so the "other key" row shows that even the end of
// the key counts.
const QString KEY = QStringLiteral("abcdefghijklmnopqr");
const QString OTHER_KEY = QStringLiteral("abcdefghijklmnopqs");

// Letters repeat every 26 units, so unit 66 is 'o' (66 % 26 = 14) while unit 0 is 'a'; a test that
// needs equal units at both places has to copy them.
QString units(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(QChar(char16_t(u'a' + i % 26)));
    return s;
}

// A symbol of the alphabet other than the one at data[at].
QString withSymbolChanged(QString data, qsizetype at) {
    const QString& a = Cipher::alphabet();
    const qsizetype i = a.indexOf(data.at(at));
    // The modulo turns the last symbol of the alphabet into the first, so the index stays in range
    // and the new symbol differs from the old.
    data[at] = a.at((i + 1) % a.size());
    return data;
}

} // namespace

class TestCipher : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one unit") << QStringLiteral("x");
        QTest::newRow("66 units, the whole pad") << units(66);
        QTest::newRow("70 units, the pad again") << units(70);
        QTest::newRow("Romanian letters") << QStringLiteral("Știință și țară: ĂÂÎȘȚ ăâîșț");
        QTest::newRow("guest token twice") << QStringLiteral("8f3a-77c1 8f3a-77c1");
        QTest::newRow("the largest unit that fits") << QString(QChar(char16_t(Cipher::MAX_UNIT)));
    }
    void roundTrip() {
        QFETCH(QString, text);
        QRandomGenerator random(42);
        const QString data = Cipher::encrypt(text, KEY, &random);
        // Two symbols per unit: a text of 70 units gives a body of 140, and the empty text ends
        // right after its digest.
        QCOMPARE(data.size(), Cipher::BODY_START + 2 * text.size());
        for (QChar c : data)
            QVERIFY2(Cipher::alphabet().contains(c), "every symbol is one of the alphabet");
        QCOMPARE(data.mid(Cipher::HEADER_LENGTH, Cipher::DIGEST_LENGTH), Cipher::digest(text));
        QCOMPARE(Cipher::decrypt(data, KEY), text);
    }

    void digestIsLowerCaseHexOfUtf8() {
        QCOMPARE(Cipher::digest(QString()),
                 QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        QCOMPARE(Cipher::digest(QStringLiteral("ă")), Cipher::digest(QString::fromUtf8("\xc4\x83")));
    }

    void everyEncryptionHasItsOwnPad() {
        const QString text = QStringLiteral("same text");
        const QString first = Cipher::encrypt(text, KEY);
        const QString second = Cipher::encrypt(text, KEY);
        // No generator is passed here, so the pads come from the cipher's own default; equal
        // results would mean that a pad was reused for the same key.
        QVERIFY(first != second);
        QCOMPARE(Cipher::decrypt(first, KEY), text);
        QCOMPARE(Cipher::decrypt(second, KEY), text);
    }

    void tamperedDataGivesFalse_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("key");

        QRandomGenerator random(7);
        const QString text = units(70);
        const QString good = Cipher::encrypt(text, KEY, &random);
        QString upperDigest = good;
        // The capitals replace exactly as many symbols as they take out, so the offsets of header
        // and body stay right and only the case of the digest is wrong.
        upperDigest.replace(Cipher::HEADER_LENGTH, Cipher::DIGEST_LENGTH,
                            good.mid(Cipher::HEADER_LENGTH, Cipher::DIGEST_LENGTH).toUpper());
        QString foreignInBody = good;
        foreignInBody[Cipher::BODY_START + 10] = QLatin1Char('!');
        QString foreignInHeader = good;
        // Index 4 is the first symbol of pad pair 2, which a text of 70 units does use.
        foreignInHeader[4] = QChar(char16_t(0x0103));
        QString nulInBody = good;
        nulInBody[Cipher::BODY_START + 1] = QChar(char16_t(0));

        QTest::newRow("other key") << good << OTHER_KEY;
        QTest::newRow("empty data") << QString() << KEY;
        QTest::newRow("only the header") << good.left(Cipher::HEADER_LENGTH) << KEY;
        QTest::newRow("digest cut short") << good.left(Cipher::BODY_START - 1) << KEY;
        // The body keeps an even length, 138 symbols for 69 units, so its shape is still right and
        // it is the text that no longer fits the digest.
        QTest::newRow("last unit cut off") << good.left(good.size() - 2) << KEY;
        QTest::newRow("odd body") << good.left(good.size() - 1) << KEY;
        QTest::newRow("extra pair") << good + good.right(2) << KEY;
        QTest::newRow("body symbol changed") << withSymbolChanged(good, Cipher::BODY_START + 7) << KEY;
        QTest::newRow("last body symbol changed") << withSymbolChanged(good, good.size() - 1) << KEY;
        // Index 7 is the second symbol of pad pair 3. With 70 units the whole pad is in use, so
        // the change spoils the text.
        QTest::newRow("used pad pair changed") << withSymbolChanged(good, 2 * 3 + 1) << KEY;
        QTest::newRow("symbol outside the alphabet in the body") << foreignInBody << KEY;
        QTest::newRow("letter outside the alphabet in the header") << foreignInHeader << KEY;
        QTest::newRow("zero unit in the body") << nulInBody << KEY;
        QTest::newRow("digest in capitals") << upperDigest << KEY;
        QTest::newRow("digest changed") << withSymbolChanged(good, Cipher::HEADER_LENGTH + 5) << KEY;
        QTest::newRow("random garbage") << QStringLiteral("%%%%").repeated(60) << KEY;
    }
    void tamperedDataGivesFalse() {
        QFETCH(QString, data);
        QFETCH(QString, key);
        QCOMPARE(Cipher::decrypt(data, key), Cipher::FAILED);
    }

    void unusedPadSymbolsAreNotRead() {
        // A text of three units uses pad symbols 0 to 2 only.
        QRandomGenerator random(3);
        const QString shortText = QStringLiteral("abc");
        const QString data = Cipher::encrypt(shortText, KEY, &random);
        // Index 6 opens pair 3, which three units never reach, so the text survives; index 4 on
        // the next line opens pair 2, the last one in use, and the same change is fatal.
        QCOMPARE(Cipher::decrypt(withSymbolChanged(data, 2 * 3), KEY), shortText);
        QCOMPARE(Cipher::decrypt(withSymbolChanged(data, 2 * 2), KEY), Cipher::FAILED);

        // Bare digest of the empty text: the header does not matter.
        QString bare = QStringLiteral("~").repeated(Cipher::HEADER_LENGTH) + Cipher::digest(QString());
        QCOMPARE(Cipher::decrypt(bare, KEY), QString());
    }

    void unitsPastThePadReuseItFromTheStart() {
        // Units 66 to 69 are mixed with pad symbols 0 to 3: the same unit at 0 and at 66 gives the same pair.
        QRandomGenerator random(11);
        QString text = units(70);
        // Without these copies the pairs would differ even with a reused pad, since units() puts
        // 'o' at 66 and 'r' at 69, but 'a' at 0 and 'd' at 3.
        text[66] = text[0];
        text[69] = text[3];
        const QString data = Cipher::encrypt(text, KEY, &random);
        const QString body = data.mid(Cipher::BODY_START);
        QCOMPARE(body.mid(2 * 66, 2), body.mid(0, 2));
        QCOMPARE(body.mid(2 * 69, 2), body.mid(2 * 3, 2));
    }

    void unitTooLargeNeverDeciphers() {
        const QString text = QStringLiteral("中文");
        // encrypt() does not refuse units above MAX_UNIT; the loss shows only when the result is
        // decrypted.
        QCOMPARE(Cipher::decrypt(Cipher::encrypt(text, KEY), KEY), Cipher::FAILED);
    }
};

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
