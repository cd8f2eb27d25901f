/*
 * Checks how VersionCheck orders dotted versions and which server-style answers count as newer
 * than 1.3. The data rows go through isNewer(), which must give false for anything malformed,
 * while compareIsSymmetric() calls compare() directly for its sign and its ok flag.
 */
#include "app/VersionCheck.h"
#include "support/Warnings.h"

#include <QTest>

using app::VersionCheck;

class TestVersionCheck : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void newerOnlyForAGreaterDottedVersion_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("newer");

        QTest::newRow("same") << "1.3" << false;
        QTest::newRow("older") << "1.2" << false;
        QTest::newRow("minor up") << "1.4" << true;
        QTest::newRow("major up") << "2.0" << true;
        // Parts compare as numbers, not as text: 10 is above 3, although "1.10" sorts before
        // "1.3".
        QTest::newRow("1.10 is greater than 1.3") << "1.10" << true;
        QTest::newRow("1.03 is 1.3") << "1.03" << false;
        QTest::newRow("patch up") << "1.3.1" << true;
        // A missing part counts as 0, so 1.3.0 equals 1.3.
        QTest::newRow("trailing zero part") << "1.3.0" << false;
        QTest::newRow("shorter and older") << "1" << false;
        QTest::newRow("line end trimmed") << "1.3\n" << false;
        QTest::newRow("newer with blanks") << "  1.4\r\n" << true;
        QTest::newRow("error text") << "error 1" << false;
        QTest::newRow("letter first") << "v1.4" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << " \n" << false;
        QTest::newRow("empty part") << "1..4" << false;
        QTest::newRow("trailing dot") << "1.4." << false;
        QTest::newRow("html page") << "<html>1.4</html>" << false;
        // The second part does not fit in 64 bits, yet must still rank above 3 instead of wrapping
        // or being rejected.
        QTest::newRow("huge number part") << "1.99999999999999999999999" << true;
        QTest::newRow("negative") << "-1.4" << false;
    }
    void newerOnlyForAGreaterDottedVersion() {
        QFETCH(QString, answer);
        QFETCH(bool, newer);
        QCOMPARE(VersionCheck::isNewer(answer, QStringLiteral("1.3")), newer);
    }

    void compareIsSymmetric() {
        bool ok = false;
        QCOMPARE(VersionCheck::compare(QStringLiteral("1.10"), QStringLiteral("1.9"), &ok), 1);
        QVERIFY(ok);
        QCOMPARE(VersionCheck::compare(QStringLiteral("1.9"), QStringLiteral("1.10")), -1);
        QCOMPARE(VersionCheck::compare(QStringLiteral("2"), QStringLiteral("2.0.0")), 0);
        // ok is still true from the first call, so the check below proves that a failed parse
        // writes false. The returned number is not looked at.
        VersionCheck::compare(QStringLiteral("x"), QStringLiteral("1"), &ok);
        QVERIFY(!ok);
    }
};

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
