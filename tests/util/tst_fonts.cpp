/*
 * Checks the registered fonts in two ways: which face a font name ends up as, and whether texts
 * set in it stay inside fixed boxes. Registration runs once before the tests and sets up the
 * substitutions that the rest look up through QFont. The data-driven tests build a TextFormat per
 * row, turn it into a QFont and then ask Qt what was matched or how wide the text runs. Widths and
 * heights therefore depend on the resolved face, so a wrong substitution can also show up as a
 * label that no longer fits.
 */
#include "support/Warnings.h"
#include "util/Fonts.h"
#include "util/TextFormat.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

using util::Fonts;
using util::TextFormat;

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() { QVERIFY(Fonts::registerAll()); }

    // The names the screens use resolve to the embedded faces, never to whatever the system has.
    void namesResolveToEmbeddedFaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << Fonts::TAHOMA_REGULAR << false;
        QTest::newRow("bold") << Fonts::TAHOMA_BOLD << true;
        QTest::newRow("tile digits") << Fonts::TT0861M << true;
    }
    void namesResolveToEmbeddedFaces() {
        QFETCH(QString, name);
        QFETCH(bool, bold);
        // The bold argument is left out here, so the expected weight has to come out of the name
        // and the defaults alone.
        const TextFormat fmt(name, 16, Qt::black);
        const QFontInfo info(fmt.toFont());
        // QFont::substitute hands back the name itself when nothing is registered for it. Without
        // this check, a system font of the same name could satisfy the comparison below.
        QVERIFY2(QFont::substitute(name) != name, qPrintable(name));
        // QFontInfo reports the font that was matched, not the one asked for, which is what
        // exposes a fallback.
        QCOMPARE(info.family().toLower(), QFont::substitute(name).toLower());
        QCOMPARE(info.bold(), bold);
    }

    // The three names are three different faces: regular and bold share a family, the digits do not.
    void digitsHaveAFaceOfTheirOwn() {
        QCOMPARE(QFont::substitute(Fonts::TAHOMA_REGULAR), QFont::substitute(Fonts::TAHOMA_BOLD));
        QVERIFY(QFont::substitute(Fonts::TT0861M) != QFont::substitute(Fonts::TAHOMA_BOLD));
    }

    // The tightest labels of the screens fit the boxes they are drawn in.
    void labelsFitTheirBoxes_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("box");
        const QString reg = Fonts::TAHOMA_REGULAR, bold = Fonts::TAHOMA_BOLD;
        QTest::newRow("create-game button")
            << reg << 16.0 << false << QStringLiteral("Creeaza partida") << 160.0;
        QTest::newRow("join button") << reg << 16.0 << false << QStringLiteral("alatura-te") << 150.0;
        QTest::newRow("watch button") << reg << 16.0 << false << QStringLiteral("priveste") << 150.0;
        QTest::newRow("guest button")
            << bold << 11.0 << true << QStringLiteral("Conecteaza-te cu Facebook") << 160.0;
        QTest::newRow("Facebook sign-in")
            << bold << 14.0 << true << QStringLiteral("Login with Facebook") << 160.0;
        QTest::newRow("tab menu") << bold << 14.0 << true << QStringLiteral("lista de camere") << 150.0;
        QTest::newRow("chat tab") << bold << 12.0 << true << QStringLiteral("Dealer") << 120.0;
        QTest::newRow("send button") << bold << 12.0 << true << QStringLiteral("trimite") << 60.0;
        QTest::newRow("yellow cancel") << reg << 13.0 << false << QStringLiteral("renunta") << 100.0;
        QTest::newRow("standings place") << bold << 14.0 << true << QStringLiteral("2nd place") << 90.0;
        QTest::newRow("tile number 13") << Fonts::TT0861M << 24.0 << true << QStringLiteral("13") << 46.0;
        QTest::newRow("tile number 10") << Fonts::TT0861M << 24.0 << true << QStringLiteral("10") << 46.0;
        QTest::newRow("online count") << bold << 18.0 << true << QStringLiteral("1234") << 55.0;
    }
    void labelsFitTheirBoxes() {
        QFETCH(QString, font);
        QFETCH(qreal, size);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(qreal, box);
        const QFontMetricsF fm(TextFormat(font, size, Qt::black, bold).toFont());
        const qreal w = fm.horizontalAdvance(text);
        // Four units of the box are kept free: a 150 box accepts a text of up to 146. The message
        // gives the text and its measured width.
        QVERIFY2(w <= box - 4, qPrintable(QStringLiteral("%1 needs %2").arg(text).arg(w)));
    }

    void tileDigitsFitTheTileHeight() {
        const QFontMetricsF fm(TextFormat(Fonts::TT0861M, 24, Qt::black, true).toFont());
        // The number's box is 30 high, from 2 below the tile's top; the colour dot sits at 47.
        QVERIFY(fm.tightBoundingRect(QStringLiteral("13")).height() <= 30);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
