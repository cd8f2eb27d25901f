/*
 * Drives the help screen as a player would: a local HTTP server answers for the help host, a stage
 * holds and draws the window, and the tests wait for tabs, click them and drag the text. HelpHost
 * must exist before the window is opened, because its constructor puts its own port into the build
 * settings. Fixture then links the window to a busy indicator through a static pointer and records
 * the commands the window sends. The waits run the event loop, on which both the server and the
 * window depend. Clicks use stage coordinates, with the window 50 units down.
 */
#include "app/HeaderWindow.h"
#include "app/kaveltoRummy.h"
#include "help/HelpContainer.h"
#include "help/HelpTab.h"
#include "help/HelpWindow.h"
#include "platform/BuildSettings.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/CustomScrollbar.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using help::HelpContainer;
using help::HelpWindow;

namespace {

// A help host that serves set files, each failing a set number of times first.
class HelpHost {
public:
    // Starts from the current settings and replaces only the help host, so the rest of the
    // settings stay in force. They remain installed after this object is gone; a test that loads
    // pages therefore needs its own host.
    HelpHost() {
        _server.route(QStringLiteral("/swf/<arg>"), [this](const QString& file) {
            _hits << file;
            // A file that was not given to serve() fails on every request, however far its count
            // drops. A served one fails only while its count is above 0: after failTimes(RO, 1)
            // the second request gets the file.
            if (_failures.value(file) > 0 || !_files.contains(file)) {
                --_failures[file];
                return QHttpServerResponse(QHttpServerResponder::StatusCode::InternalServerError);
            }
            return QHttpServerResponse(QByteArray("application/xml"), _files.value(file).toUtf8());
        });
        _port = _server.listen(QHostAddress::LocalHost, 0);
        platform::BuildSettings settings = platform::BuildSettings::current();
        settings.helpHost = QStringLiteral("http://127.0.0.1:%1").arg(_port);
        platform::BuildSettings::install(settings);
    }
    void serve(const QString& file, const QString& xml) { _files[file] = xml; }
    void failTimes(const QString& file, int times) { _failures[file] = times; }
    const QStringList& hits() const { return _hits; }

private:
    QHttpServer _server;
    quint16 _port = 0;
    QHash<QString, QString> _files;
    QHash<QString, int> _failures;
    QStringList _hits;
};

// Names as the route's argument gives them, without /swf/, so that they compare equal to the
// entries in hits().
const QString EN = QStringLiteral("help_rummy_en.xml");
const QString RO = QStringLiteral("help_rummy.xml");

// The three pages use the three forms a page can come in: child markup, character data and plain
// text. arg() replaces every %1, so all titles carry the language and show which file was used.
QString threePages(const QString& language) {
    return QStringLiteral("<HELP><TEXT TITLE=\"%1 one\"><p>first <b>page</b></p></TEXT>"
                          "<TEXT TITLE=\"%1 two\"><![CDATA[<p>second</p>]]></TEXT>"
                          "<TEXT TITLE=\"%1 three\">third</TEXT></HELP>")
        .arg(language);
}

// The stand-in service's own help files.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help screen where the shell puts it, with a busy indicator that the screen shows and hides.
struct Fixture {
    shot::Stage stage;
    platform::DisplayNode busy;
    QPointer<HelpWindow> window = new HelpWindow;
    // Takes the window, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    shot::Commands commands{window};
    explicit Fixture(qreal scale = 1.0)
        : stage(scale) {
        busy.setVisible(false);
        // Set before open(), since the window shows the indicator as soon as it is on the stage.
        app::kaveltoRummy::loadAnimation = &busy;
        window->setPos(0, 50);
    }
    // Runs before the members are destroyed, so the static pointer is cleared while busy still
    // exists; otherwise it would dangle for whatever reads it next.
    ~Fixture() { app::kaveltoRummy::loadAnimation = nullptr; }
    void open() { stage.layer().addChild(window); }
    QStringList titles() const {
        QStringList out;
        for (const help::HelpTab* tab : window->tabs())
            out << tab->categoryName();
        return out;
    }
};

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    // Once for the whole run and before the first page is laid out, because text heights depend on
    // the fonts.
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }
    void init() {
        testsupport::failOnUnexpectedWarnings();
        // The language is shared by the whole program, and some tests switch it to Romanian.
        // Setting it again here keeps one row from affecting the next.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void fallbackChain_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("enFailures");
        QTest::addColumn<int>("roFailures");
        QTest::addColumn<QStringList>("hits");
        // Both files are served under their own language, so the first tab's title tells which of
        // them reached the screen: "ro one" after a refused English request.
        QTest::addColumn<QString>("shown"); // the language of the pages; "" when none arrived

        QTest::newRow("English served") << "en" << 0 << 0 << QStringList{EN} << "en";
        QTest::newRow("English fails: Romanian pages") << "en" << 1 << 0 << QStringList{EN, RO} << "ro";
        QTest::newRow("English and Romanian fail") << "en" << 1 << 1 << QStringList{EN, RO} << "";
        QTest::newRow("Romanian served") << "ro" << 0 << 0 << QStringList{RO} << "ro";
        QTest::newRow("Romanian fails once") << "ro" << 0 << 1 << QStringList{RO, RO} << "ro";
        QTest::newRow("Romanian fails twice") << "ro" << 0 << 2 << QStringList{RO, RO} << "";
    }
    void fallbackChain() {
        QFETCH(QString, language);
        QFETCH(int, enFailures);
        QFETCH(int, roFailures);
        QFETCH(QStringList, hits);
        QFETCH(QString, shown);
        util::Lang::populateLang(language);
        HelpHost host;
        host.serve(EN, threePages(QStringLiteral("en")));
        host.serve(RO, threePages(QStringLiteral("ro")));
        host.failTimes(EN, enFailures);
        host.failTimes(RO, roFailures);

        Fixture f;
        f.open();
        QVERIFY(f.busy.isVisible());
        // Reaching the expected count is only the first step. The full list is compared again
        // after the load has ended, so a request too many is caught as well.
        QTRY_COMPARE_WITH_TIMEOUT(host.hits().size(), hits.size(), 10000);
        if (shown.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(f.commands.sent, QStringList{QStringLiteral("checkConnection")}, 10000);
            QTest::qWait(300); // and nothing more: no third request, no second command
            QCOMPARE(f.commands.sent.size(), 1);
            QCOMPARE(host.hits(), hits);
            QVERIFY(f.window->tabs().isEmpty());
            QVERIFY(f.busy.isVisible()); // left for a later answer elsewhere
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.window->tabs().size(), 3, 10000);
        QCOMPARE(host.hits(), hits);
        QCOMPARE(f.titles().first(), shown + QStringLiteral(" one"));
        QVERIFY(!f.busy.isVisible());
        QVERIFY(f.commands.sent.isEmpty());
    }

    void pagesAndTabs() {
        HelpHost host;
        host.serve(EN, threePages(QStringLiteral("en")));
        Fixture f;
        f.open();
        QTRY_COMPARE_WITH_TIMEOUT(f.window->tabs().size(), 3, 10000);
        const QList<help::HelpTab*> tabs = f.window->tabs();
        for (int i = 0; i < 3; ++i) {
            // Positions are relative to the window: the tabs sit at y 75, 104 and 133, one below
            // the other, and the pages all share one place with a single one visible.
            QCOMPARE(tabs.at(i)->pos(), QPointF(80, 75 + 29 * i));
            QCOMPARE(tabs.at(i)->isActive(), i == 0);
            HelpContainer* page = f.window->page(tabs.at(i)->categoryName());
            QVERIFY(page);
            QCOMPARE(page->pos(), QPointF(265, 40));
            QCOMPARE(page->isVisible(), i == 0);
        }
        QCOMPARE(f.window->page(QStringLiteral("en two"))->text(), QStringLiteral("<p>second</p>"));

        // The third tab, where the shell shows the screen.
        f.stage.click(QPointF(80 + 90, 50 + 75 + 2 * 29 + 15));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs.at(i)->isActive(), i == 2);
            QCOMPARE(f.window->page(tabs.at(i)->categoryName())->isVisible(), i == 2);
        }
        f.stage.click(QPointF(80 + 80, 50 + 305 + 40));
        // The window only asks to be closed, by name; taking it off the stage is left to the
        // shell.
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("closeWindow helpWindow")});
    }

    void fileForms_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("notice");        // the short message where the pages go
        QTest::addColumn<int>("unreadablePage"); // the page showing the message in place of its text
        // A well-formed file without pages leaves the screen empty and without a message. The
        // notice is for files that do not parse, as in the two rows that follow.
        QTest::newRow("no TEXT elements")
            << "<HELP><PAGE>x</PAGE></HELP>" << QStringList{} << 0 << false << -1;
        QTest::newRow("not XML") << "error 3" << QStringList{} << 0 << true << -1;
        QTest::newRow("cut short deep inside")
            << QStringLiteral("<HELP><TEXT TITLE=\"a\">") + QStringLiteral("<b>").repeated(5000)
            << QStringList{} << 0 << true << -1;
        QTest::newRow("missing TITLE") << "<HELP><TEXT>a</TEXT><TEXT TITLE=\"b\">b</TEXT></HELP>"
                                       << QStringList{QString(), QStringLiteral("b")} << 2 << false << -1;
        QTest::newRow("same title twice")
            << "<HELP><TEXT TITLE=\"t\">a</TEXT><TEXT TITLE=\"t\">b</TEXT></HELP>"
            << QStringList{QStringLiteral("t"), QStringLiteral("t")} << 2 << false << -1;
        // One page past the limits costs only its own text: both tabs remain, and the message
        // stands in place of the second page, index 1. The file as a whole is fine, so there is no
        // notice.
        QTest::newRow("a page of 5,000 nested elements")
            << QStringLiteral("<HELP><TEXT TITLE=\"a\">a</TEXT><TEXT TITLE=\"deep\">") +
                   QStringLiteral("<b>").repeated(5000) + QStringLiteral("</b>").repeated(5000) +
                   QStringLiteral("</TEXT></HELP>")
            << QStringList{QStringLiteral("a"), QStringLiteral("deep")} << 2 << false << 1;
        // Here the unreadable page is the first one, so the message is what the player sees when
        // the screen opens.
        QTest::newRow("a page of nested tables")
            << QStringLiteral("<HELP><TEXT TITLE=\"tables\"><![CDATA[") +
                   QStringLiteral("<table><tr><td>").repeated(20) +
                   QStringLiteral("]]></TEXT><TEXT TITLE=\"b\">b</TEXT></HELP>")
            << QStringList{QStringLiteral("tables"), QStringLiteral("b")} << 2 << false << 0;
    }
    void fileForms() {
        QFETCH(QString, xml);
        QFETCH(QStringList, titles);
        QFETCH(int, pages);
        QFETCH(bool, notice);
        QFETCH(int, unreadablePage);
        HelpHost host;
        host.serve(EN, xml);
        Fixture f;
        f.open();
        // The indicator goes once a file has arrived, whatever is in it, so it marks the end for
        // rows with tabs and rows without.
        QTRY_VERIFY_WITH_TIMEOUT(!f.busy.isVisible(), 10000);
        QTest::qWait(50);
        QCOMPARE(f.titles(), titles);
        QCOMPARE(f.window->pages().size(), pages);
        // A file that arrived but cannot be read is no connection problem, so checkConnection is
        // not sent.
        QVERIFY(f.commands.sent.isEmpty());
        const QString message = util::Lang::getLang(QStringLiteral("help_page_unreadable"));
        // With an empty message, a page left blank would pass below as one that shows the message.
        QVERIFY(!message.isEmpty());
        QCOMPARE(bool(f.window->notice()), notice);
        if (notice) {
            QVERIFY(f.window->notice()->isVisible());
            QCOMPARE(f.window->notice()->pageText()->text(), message);
        }
        // The page at unreadablePage must show the message and the others must not; -1 equals no
        // index, so then no page may show it.
        for (int i = 0; i < pages; ++i)
            QCOMPARE(f.window->pages().at(i)->pageText()->text() == message, i == unreadablePage);
        // The picture takes its name from the row: "a page of 5,000 nested elements" becomes
        // help_a_page_of_5000_nested_elements.
        if (notice || unreadablePage >= 0)
            f.stage.save(
                QStringLiteral("help_") +
                QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(u' ', u'_'));
        // Only the row with the same title twice gets in here.
        if (titles.size() == 2 && titles.at(0) == titles.at(1)) {
            // The title leads to the later page, but each tab shows its own page, one at a time.
            QCOMPARE(f.window->page(QStringLiteral("t")), f.window->pages().at(1));
            // The second tab at y 169 comes first, because the first page is already shown at the
            // start. Going back to y 140 then proves that a tab is tied to its page and not to the
            // title.
            f.stage.click(QPointF(170, 50 + 75 + 29 + 15));
            QVERIFY(!f.window->pages().at(0)->isVisible());
            QVERIFY(f.window->pages().at(1)->isVisible());
            f.stage.click(QPointF(170, 50 + 75 + 15));
            QVERIFY(f.window->pages().at(0)->isVisible());
            QVERIFY(!f.window->pages().at(1)->isVisible());
        }
    }

    void fileAfterTheCloseOnlyHidesTheBusyIndicator_data() {
        QTest::addColumn<bool>("released");
        QTest::newRow("cleaned up, not yet released") << false;
        QTest::newRow("released") << true;
    }
    void fileAfterTheCloseOnlyHidesTheBusyIndicator() {
        QFETCH(bool, released);
        HelpHost host;
        host.serve(EN, threePages(QStringLiteral("en")));
        Fixture f;
        f.open();
        QVERIFY(f.busy.isVisible());
        // Closed by the shell before the answer.
        f.window->cleanUp();
        f.stage.layer().removeChild(f.window);
        if (released)
            delete f.window.data();
        // The indicator outlives the window, so it has to be hidden even when nobody is left to
        // show the pages.
        QTRY_VERIFY_WITH_TIMEOUT(!f.busy.isVisible(), 10000);
        QTest::qWait(50);
        if (!released) {
            // The late file must not have built any tabs in a window that was already cleaned up.
            // Off the stage, the window belongs to the test, which deletes it in this branch after
            // the wait and in the other before it.
            QVERIFY(f.window->tabs().isEmpty());
            delete f.window.data();
        }
        QVERIFY(f.commands.sent.isEmpty());
    }

    void cancelFollowsTheLanguage() {
        HelpHost host;
        host.serve(EN, threePages(QStringLiteral("en")));
        Fixture f;
        f.open();
        QTRY_COMPARE_WITH_TIMEOUT(f.window->tabs().size(), 3, 10000);
        QCOMPARE(f.window->cancelButton()->label(), QStringLiteral("cancel"));
        // Switching the language changes the shared texts; updateLang() is the call that has this
        // window take them over. It asks for no new file, so the titles stay English.
        util::Lang::populateLang(util::Lang::RO_LANG);
        f.window->updateLang();
        QCOMPARE(f.window->cancelButton()->label(), QStringLiteral("renunta"));
        QCOMPARE(f.titles().first(), QStringLiteral("en one")); // the pages stay as they came
    }

    void scrollRange_data() {
        QTest::addColumn<qreal>("textHeight");
        QTest::addColumn<qreal>("maximum");
        QTest::newRow("fits: 0 to 1, never 0 to 0") << 100.0 << 1.0;
        QTest::newRow("exactly the window") << 345.0 << 1.0;
        // 1000 less a window of 345 is 655. These are the same figures as for
        // DragScroll::maximumFor, which keeps the bar and the page drag on one range.
        QTest::newRow("1000 units of text") << 1000.0 << 655.0;
    }
    void scrollRange() {
        QFETCH(qreal, textHeight);
        QFETCH(qreal, maximum);
        // The page sets its bar as every view onto content does.
        util::CustomScrollbar bar;
        bar.fitView(HelpContainer::HELP_CONTAINER_HEIGHT, textHeight);
        QCOMPARE(bar.pageSize(), HelpContainer::HELP_CONTAINER_HEIGHT);
        QCOMPARE(bar.minScrollPosition(), 0.0);
        QCOMPARE(bar.maxScrollPosition(), maximum);
    }

    void pageDragsInDevicePixels() {
        // A device twice the logical screen: the text moves twice as far as the finger.
        shot::Stage stage(2.0);
        auto* page = new HelpContainer(QStringLiteral("<p>line</p>").repeated(120));
        // The place a page has on the stage in the real screen: 40 inside the window plus the
        // window's own 50.
        page->setPos(265, 90);
        stage.layer().addChild(page);
        util::CustomScrollbar* bar = page->scrollbar();
        const qreal maximum = page->pageText()->height() - HelpContainer::HELP_CONTAINER_HEIGHT;
        // Makes sure the text is long enough that the first drag, 100 units, does not stop at the
        // end.
        QVERIFY(maximum > 1000);
        QCOMPARE(bar->maxScrollPosition(), maximum);
        QCOMPARE(bar->pageSize(), HelpContainer::HELP_CONTAINER_HEIGHT);

        // 50 logical units up are 100 device pixels: 100 units of scroll.
        stage.drag(QPointF(400, 300), {QPointF(400, 280), QPointF(400, 250)});
        QCOMPARE(bar->scrollPosition(), 100.0);
        QCOMPARE(page->scrollOffset(), 100.0);
        // Down past the start stops at 0; the release ends the drag.
        stage.drag(QPointF(400, 200), {QPointF(400, 400)});
        QCOMPARE(page->scrollOffset(), 0.0);
        // Far up stops at the end, also with the pointer outside the page.
        stage.drag(QPointF(400, 400), {QPointF(400, 100), QPointF(400, -2000)});
        QCOMPARE(page->scrollOffset(), maximum);

        // The bar moves the text too, and a press on it starts no page drag.
        bar->setScrollPosition(40);
        QCOMPARE(page->scrollOffset(), 40.0);
        // The point is right of the text, at x 708, and the single move goes nowhere. A press may
        // shift the bar itself, so the page is compared with the bar's position and not with 40.
        stage.drag(QPointF(265 + 435 + 8, 90 + 170), {QPointF(265 + 435 + 8, 90 + 170)});
        QCOMPARE(page->scrollOffset(), bar->scrollPosition());
    }

    void shortPageScrollsByOneUnit() {
        shot::Stage stage;
        auto* page = new HelpContainer(QStringLiteral("one line"));
        stage.layer().addChild(page);
        QCOMPARE(page->scrollbar()->minScrollPosition(), 0.0);
        QCOMPARE(page->scrollbar()->maxScrollPosition(), 1.0);
        // The drag asks for 100 units, but the smallest range a page can have ends at 1.
        stage.drag(QPointF(100, 100), {QPointF(100, 0)});
        QCOMPARE(page->scrollOffset(), 1.0);
    }

    void pageTextLoadsNothingAndLinksNowhere() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pic.png"));
        // A real picture on disk: if local files were loaded at all, this one would show as a red
        // square.
        QImage red(40, 40, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(file));
        const QUrl local = QUrl::fromLocalFile(file);
        const QUrl remote(QStringLiteral("http://127.0.0.1:9/x.png"));
        shot::Stage stage;
        auto* page = new HelpContainer(
            QStringLiteral("<link rel=\"stylesheet\" href=\"%2\"><p>a<img src=\"%1\"><img src=\"%2\"> "
                           "<a href=\"%2\">link</a></p>")
                .arg(local.toString(), remote.toString()));
        stage.layer().addChild(page);
        const QTextDocument* document = page->pageText()->document();
        for (const QUrl& url : {local, remote}) {
            const QImage image = document->resource(QTextDocument::ImageResource, url).value<QImage>();
            // Asks the document directly, since a picture could be loaded and still not be drawn.
            // No image or a single pixel is accepted; the 40 by 40 picture is not.
            QVERIFY(image.isNull() || image.size() == QSize(1, 1));
        }
        // With no mouse buttons accepted, a press on the text passes to the page beneath it, so
        // links cannot be followed while dragging still works.
        QCOMPARE(page->pageText()->acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(!page->pageText()->selectable());
        // Nothing red on the page.
        const QImage shot = stage.render();
        // The page lies at the stage's origin, so x - 265 runs from 0 to 434. Steps of 3 cannot
        // miss a square of 40. White passes through its green of 255, while pure red, 255 with
        // green 0, fails.
        for (int x = 265; x < 700; x += 3)
            for (int y = 0; y < 60; y += 3)
                QVERIFY(qRed(shot.pixel(x - 265, y)) < 200 || qGreen(shot.pixel(x - 265, y)) > 100);
    }

    void picture() {
        HelpHost host;
        const QString english = readFile(QFINDTESTDATA("../../tools/standin/help/help_rummy_en.xml"));
        // Stops here when the help file was not found, instead of waiting ten seconds for tabs.
        QVERIFY(!english.isEmpty());
        host.serve(EN, english);
        Fixture f(1.5);
        auto* header = new app::HeaderWindow;
        f.stage.layer().addChild(header);
        header->setUserData(QStringLiteral("ana"), QStringLiteral("1500"), {}, {}, {});
        f.open();
        // The number of pages in the help file itself; adding or removing one there means changing
        // it here and checking the tabs clicked below.
        QTRY_COMPARE_WITH_TIMEOUT(f.window->tabs().size(), 8, 10000);
        f.stage.save(QStringLiteral("help_first"));
        // Clicks stay in logical units although the stage is drawn at 1.5. Tabs are 29 apart, so 2
        // * 29 is the third tab, 29 the second and 6 * 29 the seventh, at y 314.
        f.stage.click(QPointF(170, 50 + 75 + 2 * 29 + 15));
        f.stage.save(QStringLiteral("help_turn"));
        f.stage.click(QPointF(170, 50 + 75 + 29 + 15));
        f.stage.save(QStringLiteral("help_formations")); // a page given as child markup
        f.stage.click(QPointF(170, 50 + 75 + 6 * 29 + 15));
        f.stage.save(QStringLiteral("help_screens"));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
