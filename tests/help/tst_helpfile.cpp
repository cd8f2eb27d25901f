/*
 * Checks how help files are named by language and how their XML becomes a list of pages. Tables of
 * rows give parse() an XML text and state the pages it must return, together with the flag that
 * tells a well-formed file from a broken one. That flag matters because both kinds can give an
 * empty list. The rows on size and nesting are built from the limits in HelpFile, mostly in pairs
 * that lie just inside and just past a limit.
 */
#include "help/HelpFile.h"
#include "support/Warnings.h"

#include <QTest>

using help::HelpFile;
using help::HelpPage;

using Pages = QList<HelpPage>;
// QTest passes Pages between the row tables and QFETCH as a QVariant, which can hold a QList once
// its element type is a declared metatype.
Q_DECLARE_METATYPE(HelpPage)

namespace {
HelpPage page(const char* title, const char* html) {
    return {QString::fromUtf8(title), QString::fromUtf8(html)};
}
} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    // QTest runs init() before each data row, not just once per test function.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void pathByLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        // Romanian is the language without a suffix in its file name.
        QTest::newRow("Romanian") << "ro"
                                  << "/swf/help_rummy.xml";
        QTest::newRow("English") << "en"
                                 << "/swf/help_rummy_en.xml";
        QTest::newRow("other code kept") << "de"
                                         << "/swf/help_rummy_de.xml";
        // A code with path or query characters is not put into the name: it gives the English
        // file, as an empty code does. A plain code such as de is kept even though no file is
        // known for it here.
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

        // With child elements the html is the whole TEXT element, its tag and TITLE included. The
        // next row differs: character data gives the content alone, and its bare & stays as it is.
        QTest::newRow("child markup keeps its own tag")
            << "<HELP><TEXT TITLE=\"Rules\"><p>Play <b>fair</b></p></TEXT></HELP>"
            << Pages{page("Rules", "<TEXT TITLE=\"Rules\"><p>Play <b>fair</b></p></TEXT>")};
        QTest::newRow("character data gives its text")
            << "<HELP><TEXT TITLE=\"Tiles\"><![CDATA[<p>106 <i>tiles</i> & 2 jokers</p>]]></TEXT></HELP>"
            << Pages{page("Tiles", "<p>106 <i>tiles</i> & 2 jokers</p>")};
        // The entities are decoded once, so escaped tags come out as real markup.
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
        // Starts as the opposite of the expected value, so parse() has to set it, also for the
        // rows that give no pages.
        bool wellFormed = false;
        QCOMPARE(HelpFile::parse(xml, &wellFormed), pages);
        QVERIFY(wellFormed);
    }

    // A page is given to the text renderer only when it is short and shallow enough to lay out at once;
    // past that it keeps its title and no text, and the pages around it stay as they are.
    void pagesPastTheBoundsKeepOnlyTheirTitle_data() {
        QTest::addColumn<QString>("body"); // the TEXT element's content
        QTest::addColumn<bool>("within");

        // With <b> and depth 2 this gives <b><b>x</b></b>.
        const auto nested = [](const QString& open, const QString& close, int depth) {
            return open.repeated(depth) + QStringLiteral("x") + close.repeated(depth);
        };
        // One repetition adds three levels of elements but only one table, so these rows can pass
        // the table limit long before 5,000 levels.
        const QString table = QStringLiteral("<table><tr><td>");
        const QString tableEnd = QStringLiteral("</td></tr></table>");
        const auto cdata = [](const QString& html) {
            return QStringLiteral("<![CDATA[") + html + QStringLiteral("]]>");
        };
        // The TEXT element takes one level itself. With deepest + 1 nested elements inside it, the
        // page is MAX_PAGE_DEPTH + 1 levels deep and loses its text.
        const int deepest = HelpFile::MAX_PAGE_DEPTH - 1; // below the TEXT element itself

        QTest::newRow("5,000 nested elements")
            << nested(QStringLiteral("<b>"), QStringLiteral("</b>"), 5000) << false;
        QTest::newRow("elements as deep as a page may nest")
            << nested(QStringLiteral("<b>"), QStringLiteral("</b>"), deepest) << true;
        QTest::newRow("one level deeper")
            << nested(QStringLiteral("<b>"), QStringLiteral("</b>"), deepest + 1) << false;
        QTest::newRow("20 nested tables in character data") << cdata(nested(table, tableEnd, 20)) << false;
        QTest::newRow("tables nested as far as a page may")
            << cdata(nested(table, tableEnd, HelpFile::MAX_TABLE_DEPTH)) << true;
        QTest::newRow("one table deeper")
            << cdata(nested(table, tableEnd, HelpFile::MAX_TABLE_DEPTH + 1)) << false;
        // The 8 here, like the 20 above, is not derived from the limits; raising them can make
        // this row fail.
        QTest::newRow("nested tables as child markup") << nested(table, tableEnd, 8) << false;
        // Upper case and an attribute must not hide a table from the count, and a table without
        // its end tag still counts as open.
        QTest::newRow("nested tables left open")
            << cdata(QStringLiteral("<TABLE border=1><tr><td>").repeated(HelpFile::MAX_TABLE_DEPTH + 1))
            << false;
        QTest::newRow("tables side by side")
            << cdata((table + QStringLiteral("cell") + tableEnd).repeated(100)) << true;
        QTest::newRow("5,000 nested elements in character data")
            << cdata(nested(QStringLiteral("<div>"), QStringLiteral("</div>"), 5000)) << false;
        QTest::newRow("elements left open in character data")
            << cdata(QStringLiteral("<ul>").repeated(HelpFile::MAX_PAGE_DEPTH + 1)) << false;
        // In HTML a new li or p ends the one before it, so 500 in a row lie side by side and add
        // no depth.
        QTest::newRow("end tags left out where they may be")
            << cdata(QStringLiteral("<ul>") + QStringLiteral("<li>item").repeated(500) +
                     QStringLiteral("</ul>") + QStringLiteral("<p>paragraph").repeated(500))
            << true;
        // A tag inside an attribute value or a comment is text, not an element.
        QTest::newRow("tags inside quotes and comments")
            << cdata(QStringLiteral(
                   "<p title=\"<table><table><table>\"><!-- <table><table><table><table><table> --></p>"))
            << true;
        QTest::newRow("text as long as a page may be")
            << QString(HelpFile::MAX_PAGE_CHARS, QLatin1Char('a')) << true;
        QTest::newRow("longer text") << QString(HelpFile::MAX_PAGE_CHARS + 1, QLatin1Char('a')) << false;
        // One repetition is 8 characters, so the body has at most MAX_PAGE_CHARS. The surrounding
        // <TEXT TITLE="page"> and </TEXT>, which belong to the html of child markup, add 26 and
        // take it over the limit.
        QTest::newRow("longer markup")
            << QStringLiteral("<p>a</p>").repeated(HelpFile::MAX_PAGE_CHARS / 8) << false;
    }
    void pagesPastTheBoundsKeepOnlyTheirTitle() {
        QFETCH(QString, body);
        QFETCH(bool, within);
        // The page under test stands between two plain ones, which shows that losing its text
        // neither stops the parse nor shifts the others.
        const QString xml = QStringLiteral("<HELP><TEXT TITLE=\"before\">a</TEXT><TEXT TITLE=\"page\">") +
                            body + QStringLiteral("</TEXT><TEXT TITLE=\"after\">c</TEXT></HELP>");
        bool wellFormed = false;
        const Pages pages = HelpFile::parse(xml, &wellFormed);
        QVERIFY(wellFormed);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.at(0), page("before", "a"));
        QCOMPARE(pages.at(2), page("after", "c"));
        QCOMPARE(pages.at(1).title, QStringLiteral("page"));
        QCOMPARE(pages.at(1).withinBounds, within);
        QCOMPARE(pages.at(1).html.isEmpty(), !within);
        // Whatever html is left, the full text or none, must pass the check itself, so a caller
        // can lay it out without asking again.
        QCOMPARE(HelpFile::withinBounds(pages.at(1).html), true);
    }

    // Deep nesting outside the pages is read past, as anything else that is not a page.
    void deepNestingOutsideThePages() {
        // A reader that called itself once per level could run out of stack at 100,000 levels, so
        // this part has to be skipped without recursion.
        const QString xml = QStringLiteral("<HELP><OTHER>") + QStringLiteral("<x>").repeated(100000) +
                            QStringLiteral("</x>").repeated(100000) +
                            QStringLiteral("</OTHER><TEXT TITLE=\"t\">a</TEXT></HELP>");
        bool wellFormed = false;
        QCOMPARE(HelpFile::parse(xml, &wellFormed), Pages{page("t", "a")});
        QVERIFY(wellFormed);
    }

    void brokenFilesGiveNoPages_data() {
        QTest::addColumn<QString>("xml");
        QTest::newRow("empty answer") << "";
        QTest::newRow("error text") << "error 3";
        // The page had begun and has text, but a file without its end gives no pages at all, not
        // the part read so far.
        QTest::newRow("cut short") << "<HELP><TEXT TITLE=\"a\">text";
        // Markup that a browser accepts is still broken XML: body ends while p is open.
        QTest::newRow("html page") << "<html><body><p>Not found</body></html>";
        // Passing the depth limit must not end the reading early, or the missing end tags would go
        // unnoticed and the file would count as well-formed.
        QTest::newRow("deep and cut short")
            << QStringLiteral("<HELP><TEXT TITLE=\"a\">") + QStringLiteral("<b>").repeated(5000);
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
