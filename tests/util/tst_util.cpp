#include "support/Warnings.h"
#include "util/Util.h"

#include <QTest>

using util::Util;

class TestUtil : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void buildKeyFormsAgree() {
        const QString text = QStringLiteral("token");
        QCOMPARE(Util::decrypt(Util::encrypt(text)), text);
    }
};

QTEST_MAIN(TestUtil)
#include "tst_util.moc"
