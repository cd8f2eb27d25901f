// The other-games screen: the list without this game, the grid's drag range, links and the close button.
#include "login/OtherGamesWindow.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QTest>

using namespace login;

namespace {

// The document holds one game per count in others, plus a rummy entry when asked for. That entry
// goes in just before game 2, so withRummy has an effect only from three others on. With an empty
// link each game gets an address of its own, which lets a test tell which tile was opened.
QString gamesXml(int others, bool withRummy, const QString& link = {}) {
    QString xml = QStringLiteral("<games>");
    for (int i = 0; i < others; ++i) {
        if (withRummy && i == 2)
            xml += QStringLiteral("<game><gameName>rummy</gameName><gameIcon>https://x.test/r.png</gameIcon>"
                                  "<gameLink>https://x.test/r</gameLink></game>");
        xml += QStringLiteral("<game><gameName>Game %1</gameName><gameIcon>https://x.test/%1.png</gameIcon>"
                              "<gameLink>%2</gameLink></game>")
                   .arg(i)
                   .arg(link.isEmpty() ? QStringLiteral("https://x.test/game/%1").arg(i) : link);
    }
    return xml + QStringLiteral("</games>");
}

// The centre of tile i on the logical screen (the screen sits 50 down, the grid at (140, 80)).
QPointF tile(int i) {
    // Tiles step 140 across and 130 down, four to a row. Tile 5 is column 1 of row 1, so the point
    // is (140 + 140 + 48, 130 + 130 + 60) = (328, 320).
    return QPointF(140 + (i % 4) * 140 + 48, 50 + 80 + (i / 4) * 130 + 60);
}

} // namespace

class OtherGamesTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in the order written here, and the order matters: the fake web service
        // and the opener are installed before the window exists, because the window sends its
        // request without being told to.
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installedWeb{&web};
        shelltest::RecordingOpener opener;
        platform::ScopedService<platform::AddressOpener> installedOpener{&opener};
        shot::Stage stage;
        OtherGamesWindow* screen = new OtherGamesWindow;
        // Needs the finished window, so it stays below screen.
        shot::Commands commands{screen};
        Fixture() {
            screen->setPos(0, 50);
            stage.layer().addChild(screen);
        }
        // Answers the latest request to the window's path, so the window must have sent one
        // already.
        void answer(const QString& xml) { web.answer(web.lastTo(OtherGamesWindow::PATH), xml); }
    };

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    void dragRange_data() {
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("withRummy");
        QTest::addColumn<qreal>("range");
        // Nine records arrive but eight tiles remain, which is two rows and no drag. Were rummy
        // counted, the ninth tile would start a third row and the range would be 120.
        QTest::newRow("8 and rummy") << 8 << true << 0.0;
        QTest::newRow("9") << 9 << false << 120.0;
        QTest::newRow("12") << 12 << false << 120.0;
        // A fourth row adds one row height to the range: 120 + 130 = 250. Rows 9 and 12 share 120
        // because both fill three rows.
        QTest::newRow("13") << 13 << false << 250.0;
    }
    void dragRange() {
        QFETCH(int, others);
        QFETCH(bool, withRummy);
        QFETCH(qreal, range);
        Fixture f;
        // The request is already there once the fixture is built; no test code asked for it.
        QCOMPARE(f.web.requests.at(0).request.fields,
                 platform::HttpFields({{QStringLiteral("appType"), QStringLiteral("0")}}));
        f.answer(gamesXml(others, withRummy));
        QCOMPARE(f.screen->games().size(), others);
        QCOMPARE(f.screen->isDraggable(), range > 0);
        // Drag up far beyond the end: the offset stops at the range.
        f.stage.drag(QPointF(400, 400), {QPointF(400, 300), QPointF(400, 20)});
        QCOMPARE(f.screen->offset(), range);
        // The pull down is 370, more than the largest range of 250, so the offset has to stop at 0
        // as well.
        f.stage.drag(QPointF(400, 100), {QPointF(400, 470)});
        QCOMPARE(f.screen->offset(), 0.0);
        if (others == 9)
            f.stage.save(QStringLiteral("othergames"));
    }

    void linksAndClose() {
        Fixture f;
        f.answer(gamesXml(5, false));
        // Press and release on the same tile count as a click even though the pointer wandered by
        // (20, 10) in between.
        f.stage.drag(tile(1), {tile(1) + QPointF(20, 10), tile(1)}); // moved in between
        QCOMPARE(f.opener.opened, QStringList{QStringLiteral("https://x.test/game/1")});
        f.stage.drag(tile(0), {tile(2)}); // released on another tile: nothing
        // Still the one address from the click before.
        QCOMPARE(f.opener.opened.size(), 1);
        f.stage.click(QPointF(740, 50 + 10));
        // The whole list is compared, so this also shows that opening a link sent no command.
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("closeWindow otherGamesWindow")});
        util::Lang::populateLang(util::Lang::RO_LANG);
        // A new language reaches the heading through this call, after the texts have been loaded.
        f.screen->updateLang();
        QCOMPARE(f.screen->heading()->text(), util::Lang::getLang(QStringLiteral("other games")));
        // The language is shared by all tests in the program, and initTestCase sets it just once,
        // so it is put back here.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void onlyWebAddressesAreUsed_data() {
        QTest::addColumn<QString>("link");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("relative") << "/game/1";
    }
    void onlyWebAddressesAreUsed() {
        QFETCH(QString, link);
        const QVector<OtherGame> games = parseOtherGames(gamesXml(1, false, link));
        // A game with a refused link stays in the list; it just loses its address.
        QCOMPARE(games.size(), 1);
        QVERIFY(games[0].gameLink.isEmpty());
        QVERIFY(parseOtherGames(QStringLiteral("error")).isEmpty());
    }

    void aNetworkErrorAsksForTheConnectionCheck() {
        Fixture f;
        // Fails request 0, the one sent while the window was being built.
        f.web.fail(0);
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("checkConnection")});
    }
};

QTEST_MAIN(OtherGamesTest)
#include "tst_othergames.moc"
