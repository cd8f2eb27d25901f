// The statistics panel: the rows an answer gives, and the panel's request, rows and back button.
#include "login/StatsRules.h"
#include "login/StatsWindow.h"
#include "session/Session.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QTest>

using login::StatsRows;

namespace {

// Builds the expected lists, which are compared with what the panel and the parser give in both
// order and length.
QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

} // namespace

class TestStats : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so a warning is tied to the row that raised it.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Labels such as "Level 3:" and the word "years" are expected in English.
    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    void rows_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("perLevel");
        // The fourth word is 12 and the fifth 30. Played cannot be below won, so the two are added
        // and 42 is shown. The level 3 is written as "3/7".
        QTest::newRow("played below won: the sum")
            << "ana 120 3 12 30 1 02-03-2015 7"
            << list({"ana", "120", "3/7", "42", "30", "1", "02-03-2015", "7"}) << QStringList();
        // 30 is not below 12, so the fourth word stays as it came.
        QTest::newRow("played above won: as sent")
            << "ana 120 3 30 12 1 02-03-2015 7"
            << list({"ana", "120", "3/7", "30", "12", "1", "02-03-2015", "7"}) << QStringList();
        // The date 01-01-1970 turns into "+5 years", and an x that is no number is passed through.
        // Words from the ninth on become the levels.
        QTest::newRow("the demo's date and three levels")
            << "demo 5 1 x 4 0 01-01-1970 RO 11 22 33"
            << list({"demo", "5", "1/7", "x", "4", "0", "+5 years", "RO"}) << list({"11", "22", "33"});
        // An answer too short for the eight values gives eight empty ones rather than a shorter
        // list, so each row still has an entry.
        QTest::newRow("five words: empty rows") << "ana 120 3 12 30" << QStringList(8) << QStringList();
        // Twelve words follow the first eight, but only eight levels are kept; l9 to l12 are
        // dropped.
        QTest::newRow("twenty words: eight levels")
            << "a 1 2 9 4 5 6 7 l1 l2 l3 l4 l5 l6 l7 l8 l9 l10 l11 l12"
            << list({"a", "1", "2/7", "9", "4", "5", "6", "7"})
            << list({"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"});
        // Played is one below won, so the sum is due. It would exceed a signed 64-bit number, and
        // the largest such number is expected in its place.
        QTest::newRow("huge numbers do not overflow")
            << "a 1 2 9223372036854775806 9223372036854775807 0 d c"
            << list({"a", "1", "2/7", "9223372036854775807", "9223372036854775807", "0", "d", "c"})
            << QStringList();
    }
    void rows() {
        QFETCH(QString, answer);
        QFETCH(QStringList, values);
        QFETCH(QStringList, perLevel);
        // The word for years is handed in, so the parser itself needs no language table.
        const StatsRows rows = login::parseStats(answer, QStringLiteral("years"));
        QCOMPARE(rows.values, values);
        QCOMPARE(rows.perLevel, perLevel);
    }

    void thePanelFillsItsColumnsAndClosesOnce() {
        shelltest::FakeWebService web;
        // Installed before the panel exists, so that the panel's request goes to the fake.
        platform::HttpClient::ScopedInstance installed(&web);
        app::Session::reset();
        app::Session::userName = QStringLiteral("ana");
        shot::Stage stage;
        auto* panel = new login::StatsWindow;
        panel->setPos(40, 120);
        shot::Commands commands(panel);
        stage.layer().addChild(panel);
        const int request = web.lastTo(QStringLiteral("/mobile/get-profile-info"));
        QVERIFY(request >= 0);
        QCOMPARE(web.requests.at(request).request.fields,
                 (platform::HttpFields{{QStringLiteral("userName"), QStringLiteral("ana")},
                                       {QStringLiteral("gameName"), QStringLiteral("rummy")}}));
        web.answer(request, QStringLiteral("ana 120 3 12 30 1 01-01-1970 7 11 22 33"));
        // The same sum as in the first row of the table, 12 + 30, now seen in the panel.
        QCOMPARE(panel->values().at(3)->text(), QStringLiteral("42"));
        QCOMPARE(panel->values().at(6)->text(), QStringLiteral("+5 years"));
        // Level 3 on top, Level 1 in the third row, each beside its own word; the rest hidden.
        QCOMPARE(panel->levelLabels().at(0)->text(), QStringLiteral("Level 3:"));
        // The answer lists the levels upwards as 11, 22, 33 and the panel shows them downwards, so
        // the last word stands in the top row.
        QCOMPARE(panel->levelValues().at(0)->text(), QStringLiteral("33"));
        QCOMPARE(panel->levelLabels().at(2)->text(), QStringLiteral("Level 1:"));
        QCOMPARE(panel->levelValues().at(2)->text(), QStringLiteral("11"));
        QVERIFY(panel->levelLabels().at(2)->isVisible());
        QVERIFY(!panel->levelLabels().at(3)->isVisible());
        stage.save(QStringLiteral("stats-panel"));

        const QPointF back = panel->mapToItem(&stage.layer(), QPointF(480, 255));
        stage.click(back);
        // A second click at the same point must add no second closeStatsWindow.
        stage.click(back);
        QCOMPARE(commands.sent, list({"closeStatsWindow"}));
    }

    // With all eight levels the Players column fills its eighth row; the Back button stays clear of it.
    void theBackButtonClearsTheEighthRow() {
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        shot::Stage stage;
        auto* panel = new login::StatsWindow;
        panel->setPos(40, 120);
        stage.layer().addChild(panel);
        // The eight words after the country fill the level column down to its last row.
        web.answer(web.lastTo(QStringLiteral("/mobile/get-profile-info")),
                   QStringLiteral("ana 120 3 12 30 1 01-01-1970 7 901 455 230 120 64 30 12 5"));
        QCOMPARE(panel->levelLabels().at(7)->text(), QStringLiteral("Level 1:"));
        const QRectF back = panel->backButton()->sceneBoundingRect();
        // Every text box of the three columns is held against the button in scene coordinates; a
        // failure names the text that overlaps.
        for (const QList<util::TextBox*>* column :
             {&panel->values(), &panel->levelLabels(), &panel->levelValues()})
            for (const util::TextBox* box : *column)
                QVERIFY2(!box->sceneBoundingRect().intersects(back), qPrintable(box->text()));
        // The button's own rectangle is moved by its position into the panel's coordinates. The
        // panel's bounds must enclose it, since Qt relies on an item's bounding rectangle for
        // drawing and for finding items.
        QVERIFY(panel->boundingRect().contains(
            panel->backButton()->boundingRect().translated(panel->backButton()->pos())));
    }

    void aNetworkErrorAsksForTheConnection() {
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installed(&web);
        shot::Stage stage;
        auto* panel = new login::StatsWindow;
        shot::Commands commands(panel);
        stage.layer().addChild(panel);
        web.fail(web.lastTo(QStringLiteral("/mobile/get-profile-info")));
        QCOMPARE(commands.sent, list({"checkConnection"}));
        // The value boxes exist before an answer arrives and stay empty when the request fails.
        QCOMPARE(panel->values().at(0)->text(), QString());
    }
};

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
