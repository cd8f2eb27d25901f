// The news feeds without a scene: entries with their defaults and bounds, the tab title, where links
// go, the scroll range, the ticker's lines and its run.
#include "feed/FeedModel.h"
#include "support/Warnings.h"

#include <QTest>

using namespace feed;

namespace {

// Wraps entries in the root element, so a case spells out only what it tests; panel and ticker
// cases share it.
QString feeds(const QString& body) {
    return QStringLiteral("<feeds>") + body + QStringLiteral("</feeds>");
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data, which
// supply the rows for the slot of the same name. A renamed test therefore needs its _data slot
// renamed with it.
class TestFeedModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before each data row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void entryDefaultsAndAttributes() {
        const QList<FeedEntry> entries =
            parsePanel(feeds(QStringLiteral("<feed><title>Hello</title><img>http://h.example/a.png</"
                                            "img><text x='5' y='40' width='300' bold='no' "
                                            "fontSize='11' fontColor='0xFF0000'>one&amp;ntwo</text><text "
                                            "fontColor='16711680' y='abc'>t</text>"
                                            "</feed>")));
        QCOMPARE(entries.size(), 1);
        const FeedEntry& e = entries.first();
        QVERIFY(!e.hasLink);
        QVERIFY(!e.showInTitle);
        QCOMPARE(e.title.text, QStringLiteral("Hello"));
        // A title without attributes sits at 0,0 with width 0 and height 30; a picture defaults to
        // 100 by 100 instead.
        QCOMPARE(e.title.box, QRectF(0, 0, 0, 30));
        QVERIFY(e.title.bold);
        QCOMPARE(e.title.fontSize, 16);
        QCOMPARE(e.title.color, QColor(Qt::black));
        QCOMPARE(e.pictures.size(), 1);
        QCOMPARE(e.pictures.first().box, QRectF(0, 0, 100, 100));
        QCOMPARE(e.pictures.first().address, QUrl(QStringLiteral("http://h.example/a.png")));
        QCOMPARE(e.texts.size(), 2);
        QCOMPARE(e.texts.at(0).text, QStringLiteral("one\ntwo"));
        QCOMPARE(e.texts.at(0).box, QRectF(5, 40, 300, 30));
        QVERIFY(!e.texts.at(0).bold);
        QCOMPARE(e.texts.at(0).fontSize, 11);
        // Decimal and hexadecimal give the same red; a value that is no number is 0.
        QCOMPARE(e.texts.at(0).color, QColor(0xFF0000));
        // 16711680 is 255 * 65536, the same number as 0xFF0000.
        QCOMPARE(e.texts.at(1).color, QColor(0xFF0000));
        QCOMPARE(e.texts.at(1).box.y(), 0.0);
    }

    void numbersAreBounded_data() {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("font");
        // Positions are held within -4096 to 4096, sizes within 0 to 4096 and the font size within
        // 6 to 72. 1e300 lies far beyond the int range, so the bound has to apply before any
        // conversion to int.
        QTest::newRow("huge") << "x='1e9' y='-1e9' width='99999999' height='1e300' fontSize='500'"
                              << QRectF(4096, -4096, 4096, 4096) << 72;
        QTest::newRow("negative sizes, tiny font")
            << "width='-5' height='-1' fontSize='1'" << QRectF(0, 0, 0, 0) << 6;
        // Cutting goes towards zero: -3.7 becomes -3, where rounding down would give -4. The
        // missing height keeps the title's default of 30.
        QTest::newRow("fractions are cut")
            << "x='12.9' y='-3.7' width='10.5'" << QRectF(12, -3, 10, 30) << 16;
        // Infinity ends at the upper bound like any large number, and a hexadecimal size is
        // accepted: 0x20 is 32.
        QTest::newRow("infinity and hex") << "x='Infinity' width='0x20'" << QRectF(4096, 0, 32, 30) << 16;
    }
    void numbersAreBounded() {
        QFETCH(QString, attributes);
        QFETCH(QRectF, box);
        QFETCH(int, font);
        // One arg() call fills both %1 places, so the title and the picture get the same
        // attributes.
        const QList<FeedEntry> entries = parsePanel(
            feeds(QStringLiteral("<feed><title %1>t</title><img %1>x</img></feed>").arg(attributes)));
        QCOMPARE(entries.first().title.box, box);
        QCOMPARE(entries.first().title.fontSize, font);
        // Only the upper bound is checked here, because a row that omits a size gives the picture
        // its own default and not the title's.
        QVERIFY(entries.first().pictures.first().box.width() <= MAX_SIZE);
        QVERIFY(entries.first().pictures.first().box.height() <= MAX_SIZE);
    }

    void picturesOnlyFromTheWeb_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << "https://img.example/p.png" << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("a resource") << ":/assets/x.svg" << false;
        QTest::newRow("no host") << "http:///p.png" << false;
    }
    void picturesOnlyFromTheWeb() {
        QFETCH(QString, address);
        QFETCH(bool, kept);
        const QList<FeedEntry> e =
            parsePanel(feeds(QStringLiteral("<feed><title>t</title><img>%1</img></feed>").arg(address)));
        // A refused address leaves the picture in the list with an empty address; first() relies
        // on that entry being there.
        QCOMPARE(!e.first().pictures.first().address.isEmpty(), kept);
    }

    void answersWithoutEntries_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("error 1") << "error 1";
        // Well-formed XML can carry the error too: an entry titled "error 1" must not be shown as
        // news.
        QTest::newRow("error 1 inside") << feeds(QStringLiteral("<feed><title>error 1</title></feed>"));
        QTest::newRow("not XML") << "<feeds><feed>";
        QTest::newRow("no feed") << "<feeds/>";
        QTest::newRow("empty") << "";
    }
    void answersWithoutEntries() {
        QFETCH(QString, answer);
        const QList<FeedEntry> entries = parsePanel(answer);
        QVERIFY(entries.isEmpty());
        QString title;
        // With no entries tabTitle() reports false, so a caller can tell this from an entry whose
        // title is empty.
        QVERIFY(!tabTitle(entries, &title));
        QCOMPARE(panelScrollMaximum(0), 1.0);
    }

    void aFeedWithoutTitleHasAnEmptyOne() {
        const QList<FeedEntry> entries = parsePanel(feeds(QStringLiteral("<feed><text>x</text></feed>")));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().title.text, QString());
        QCOMPARE(entries.first().title.box.height(), 30.0);
    }

    void tabTitleChoice_data() {
        // The position in the string is the entry's index, and the entries are titled A, B, C in
        // that order: "t-t" marks A and C, and C is expected.
        QTest::addColumn<QString>("flags"); // one letter per entry: t = showInTitle
        QTest::addColumn<QString>("title");
        QTest::newRow("the second") << "-t-"
                                    << "B";
        QTest::newRow("first and third: the last wins") << "t-t"
                                                        << "C";
        QTest::newRow("none: the first") << "---"
                                         << "A";
    }
    void tabTitleChoice() {
        QFETCH(QString, flags);
        QFETCH(QString, title);
        QString body;
        // The attribute is written with an empty value, so its presence alone has to mark the
        // entry.
        for (qsizetype i = 0; i < flags.size(); ++i)
            body += QStringLiteral("<feed%1><title>%2</title></feed>")
                        .arg(flags.at(i) == u't' ? QStringLiteral(" showInTitle=''") : QString(),
                             QChar(char16_t(u'A' + i)));
        QString got;
        QVERIFY(tabTitle(parsePanel(feeds(body)), &got));
        QCOMPARE(got, title);
    }

    void linkRouting_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("route");
        QTest::newRow("https") << "https://news.example/a?b=1" << int(LinkRoute::Browser);
        QTest::newRow("http on the stand-in")
            << "http://127.0.0.1:18080/standin/page?news=1" << int(LinkRoute::Browser);
        // Finding "http" somewhere in the link is not enough; this row and the next contain it
        // under another scheme.
        QTest::newRow("javascript with http") << "javascript:alert('http')" << int(LinkRoute::Nowhere);
        QTest::newRow("a file named http") << "file:///tmp/http" << int(LinkRoute::Nowhere);
        QTest::newRow("http without host") << "http:/x" << int(LinkRoute::Nowhere);
        QTest::newRow("goPlay") << "goPlay" << int(LinkRoute::Shell);
        QTest::newRow("openPaymentWindow") << "openPaymentWindow" << int(LinkRoute::Shell);
        // The first word does not decide alone: openWindow with helpWindow reaches the shell,
        // while the roomListWindow form below goes nowhere.
        QTest::newRow("openWindow helpWindow") << "openWindow helpWindow" << int(LinkRoute::Shell);
        QTest::newRow("logout") << "logout" << int(LinkRoute::Nowhere);
        QTest::newRow("a sign-in as someone")
            << "openWindow roomListWindow c1 bob" << int(LinkRoute::Nowhere);
        QTest::newRow("openLobby") << "openLobby a c 1" << int(LinkRoute::Nowhere);
        QTest::newRow("empty") << "" << int(LinkRoute::Nowhere);
    }
    void linkRouting() {
        QFETCH(QString, link);
        QFETCH(int, route);
        // The routes are compared as int because the data column holds int.
        QCOMPARE(int(routeLink(link)), route);
    }

    void scrollRange() {
        QCOMPARE(panelScrollMaximum(302), 1.0);
        QCOMPARE(panelScrollMaximum(303), 1.0);
        // The range is the content height less 302, and at least 1: 400 gives 98, while 302 would
        // give 0 and is raised to 1.
        QCOMPARE(panelScrollMaximum(400), 98.0);
    }

    void tickerLines() {
        const QList<TickerLine> lines =
            parseTicker(feeds(QStringLiteral("<feed>Win <bold>500</bold> points<i>!</i></feed><feed/>")));
        // The empty second feed still counts as a line, with no pieces in it.
        QCOMPARE(lines.size(), 2);
        const TickerLine& line = lines.first();
        QCOMPARE(line.size(), 4);
        // Every piece checked here starts with one added space, and the space already in the text
        // stays, hence " Win " with one at both ends.
        QCOMPARE(line.at(0).text, QStringLiteral(" Win "));
        QVERIFY(!line.at(0).bold);
        QCOMPARE(line.at(1).text, QStringLiteral(" 500"));
        QVERIFY(line.at(1).bold);
        QCOMPARE(line.at(3).text, QStringLiteral(" !"));
        QVERIFY(!line.at(3).bold);
        QVERIFY(lines.at(1).isEmpty());
        QVERIFY(parseTicker(QStringLiteral("error -1")).isEmpty());
        QVERIFY(parseTicker(QStringLiteral("<a>")).isEmpty());
    }

    void tickerRun() {
        TickerTrack track;
        track.reset({100, 300});
        // The first entry starts at 420. The next follows after its width and a gap of 200: 420 +
        // 100 + 200 = 720.
        QCOMPARE(track.x(0), 420.0);
        QCOMPARE(track.x(1), 720.0);
        // A step moves the entries 2 to the left: 420 - 260 * 2 = -100, exactly the first entry's
        // width.
        for (int i = 0; i < 260; ++i)
            track.step();
        // At -100 it has not wholly passed the edge yet.
        QCOMPARE(track.x(0), -100.0);
        QCOMPARE(track.order(), (QList<int>{0, 1}));
        track.step();
        QCOMPARE(track.x(1), 198.0);
        // The step would take entry 0 to -102, so it goes behind the last one: 198 + 300 + 200 =
        // 698. The order changes, but x() still takes the original index.
        QCOMPARE(track.x(0), 698.0);
        QCOMPARE(track.order(), (QList<int>{1, 0}));
    }

    void aLoneTickerEntryEntersAgainAtTheRightEdge() {
        TickerTrack track;
        track.reset({50});
        // 420 - 235 * 2 = -50, the entry's full width. One more step takes it past the edge, and
        // with no other entry to queue behind it restarts at the fixed REENTRY_X.
        for (int i = 0; i < 235; ++i)
            track.step();
        QCOMPARE(track.x(0), -50.0);
        track.step();
        QCOMPARE(track.x(0), TickerTrack::REENTRY_X);
        TickerTrack empty;
        empty.reset({});
        // Stepping an empty track must do nothing, as there is no first entry to look at.
        empty.step();
        QCOMPARE(empty.size(), 0);
    }
};

// Runs with a QCoreApplication only, so the cases need no display; QColor and QRectF work without
// a GUI application.
QTEST_GUILESS_MAIN(TestFeedModel)
#include "tst_feedmodel.moc"
