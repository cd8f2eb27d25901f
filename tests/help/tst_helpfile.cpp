#include "help/HelpFile.h"
#include "support/Warnings.h"

#include <QTest>

using help::HelpFile;
using help::HelpPage;

using Pages = QList<HelpPage>;
Q_DECLARE_METATYPE(HelpPage)

namespace {
HelpPage page(const char* title, const char* html) {
    return {QString::fromUtf8(title), QString::fromUtf8(html)};
}
} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void pathByLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::newRow("Romanian") << "ro"
                                  << "/swf/help_rummy.xml";
        QTest::newRow("English") << "en"
                                 << "/swf/help_rummy_en.xml";
        QTest::newRow("other code kept") << "de"
                                         << "/swf/help_rummy_de.xml";
        QTest::newRow("path in the code") << "../../admin"
                                          << "/swf/help_rummy_en.xml";
        QTest::newRow("query in the code") << "en?x=1"
                                           << "/swf/help_rummy_en.xml";
        QTest::newRow("empty code") << ""
                                    << "/swf/help_rummy_en.xml";
    }
    void pathByLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, path);
        QCOMPARE(HelpFile::pathFor(language), path);
    }

    void pageForms_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<Pages>("pages");

        QTest::newRow("child markup keeps its own tag")
            << "<HELP><TEXT TITLE=\"Rules\"><p>Play <b>fair</b></p></TEXT></HELP>"
            << Pages{page("Rules", "<TEXT TITLE=\"Rules\"><p>Play <b>fair</b></p></TEXT>")};
        QTest::newRow("character data gives its text")
            << "<HELP><TEXT TITLE=\"Tiles\"><![CDATA[<p>106 <i>tiles</i> & 2 jokers</p>]]></TEXT></HELP>"
            << Pages{page("Tiles", "<p>106 <i>tiles</i> & 2 jokers</p>")};
        QTest::newRow("plain text with entities")
            << "<HELP><TEXT TITLE=\"A\">one &lt;b&gt;two&lt;/b&gt;</TEXT></HELP>"
            << Pages{page("A", "one <b>two</b>")};
        QTest::newRow("missing title is empty")
            << "<HELP><TEXT>untitled</TEXT><TEXT TITLE=\"Second\">x</TEXT></HELP>"
            << Pages{page("", "untitled"), page("Second", "x")};
        QTest::newRow("no TEXT elements") << "<HELP><PAGE TITLE=\"x\">y</PAGE></HELP>" << Pages{};
        QTest::newRow("empty root") << "<HELP/>" << Pages{};
        QTest::newRow("only direct children, in document order")
            << "<HELP><TEXT TITLE=\"1\">a</TEXT><OTHER><TEXT TITLE=\"no\">b</TEXT></OTHER>"
               "<TEXT TITLE=\"2\">c</TEXT></HELP>"
            << Pages{page("1", "a"), page("2", "c")};
        QTest::newRow("same title twice stays two pages")
            << "<HELP><TEXT TITLE=\"t\">a</TEXT><TEXT TITLE=\"t\">b</TEXT></HELP>"
            << Pages{page("t", "a"), page("t", "b")};
    }
    void pageForms() {
        QFETCH(QString, xml);
        QFETCH(Pages, pages);
        bool wellFormed = false;
        QCOMPARE(HelpFile::parse(xml, &wellFormed), pages);
        QVERIFY(wellFormed);
    }

    void brokenFilesGiveNoPages_data() {
        QTest::addColumn<QString>("xml");
        QTest::newRow("empty answer") << "";
        QTest::newRow("error text") << "error 3";
        QTest::newRow("cut short") << "<HELP><TEXT TITLE=\"a\">text";
        QTest::newRow("html page") << "<html><body><p>Not found</body></html>";
    }
    void brokenFilesGiveNoPages() {
        QFETCH(QString, xml);
        bool wellFormed = true;
        QVERIFY(HelpFile::parse(xml, &wellFormed).isEmpty());
        QVERIFY(!wellFormed);
    }
};

QTEST_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
