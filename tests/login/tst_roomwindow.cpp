// The room list on a stage, over the fake web service: what each rooms answer changes, the tiles and
// their clicks, the play button, the daily bonus, the statistics panel, the news tab and panel, and the
// clean-up.
#include "feed/FeedItem.h"
#include "feed/FeedWindow.h"
#include "feed/RollingFeedWindow.h"
#include "feed/SwipeTab.h"
#include "login/RoomElement.h"
#include "login/RoomWindow.h"
#include "login/StatsWindow.h"
#include "platform/PushPlatform.h"
#include "platform/Services.h"
#include "session/Session.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/AdmobWrapper.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/DragView.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QTemporaryDir>
#include <QTest>

using login::RoomElement;
using login::RoomWindow;

namespace {

// Reads each literal as UTF-8, so a test text may hold letters outside ASCII.
QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// The three arg calls run one after the other, and the name goes in unescaped. A test name must
// therefore hold no XML markup and no marker such as %3, which the players call would then fill.
QString room(int id, int players, const QString& name) {
    return QStringLiteral(
               "<room><roomId>%1</roomId><name>%2</name><level>1</level><playersOnline>%3</playersOnline>"
               "</room>")
        .arg(id)
        .arg(name)
        .arg(players);
}

// The head carries the fixed values ana, 1200, 3 and 7. A test whose record holds the same four
// gets no userDataChanged; any test that starts from the empty record gets one. The email and the
// ban are parameters because they are judged apart from those four.
QString roomsXml(const QString& rooms, const QString& email = QStringLiteral("ana@example.invalid"),
                 const QString& banned = QStringLiteral("0")) {
    return QStringLiteral(
               "<r><userName>ana</userName><rating>1200</rating><level>3</level><country>7</country>"
               "<email>%1</email><usersOnline>812</usersOnline><chatBanned>%2</chatBanned>%3</r>")
        .arg(email, banned, rooms);
}

// Ids run from 1, so the tile at index i shows room i + 1: index 3 is Gold with id 4. Bucharest at
// index 1 has 100 players and serves as the full room.
QString eightRooms() {
    const QStringList names =
        list({"Lucky", "Bucharest", "Black Cat", "Gold", "Tavern", "West", "Rookies", "Night"});
    const int players[] = {42, 100, 94, 17, 61, 3, 88, 25};
    QString out;
    for (int i = 0; i < 8; ++i)
        out += room(i + 1, players[i], names.at(i));
    return out;
}

// Reports push as unsupported and ignores every call, so a test reaches no device service.
class NoPush : public platform::PushPlatform {
public:
    bool isSupported() const override { return false; }
    void registerDevice(const QString&) override {}
    void scheduleLocal(const QString&, const QString&, qint64) override {}
};

// The room list on a stage at the place of a current screen, with its record and the fakes.
struct Fixture {
    // Members are destroyed in reverse order, so the directory goes last, after everything that
    // might still write to it.
    QTemporaryDir dir;
    shelltest::FakeWebService web;
    // Holds the address of web and so has to be declared after it. The opener and push pairs below
    // follow the same order, which keeps each fake alive until its installation has ended.
    platform::HttpClient::ScopedInstance installedWeb{&web};
    shelltest::RecordingOpener opener;
    platform::ScopedService<platform::AddressOpener> installedOpener{&opener};
    NoPush push;
    platform::ScopedService<platform::PushPlatform> installedPush{&push};
    // Four empty strings are the empty record: the first good rooms answer differs from it and
    // sends userDataChanged. A test that wants silence sets this to the values of roomsXml.
    QStringList record{QString(), QString(), QString(), QString()};
    bool banned = false;
    // Declared after the fakes, so the stage and what stands on it go while the fake services are
    // still installed.
    std::unique_ptr<shot::Stage> stage;
    // A plain pointer that the fixture does not delete; the list is handed to the stage layer in
    // the constructor.
    RoomWindow* rooms = nullptr;
    std::unique_ptr<shot::Commands> commands;

    Fixture() {
        // Set before the room list is built, so that a data path taken from this variable leads
        // into the temporary directory and not to the user's own files.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        // The session is static and outlives a fixture. The reset clears what an earlier test
        // left, and only then are the values set that the requests carry.
        app::Session::reset();
        app::Session::cid = QStringLiteral("c1");
        app::Session::userName = QStringLiteral("ana");
        stage = std::make_unique<shot::Stage>();
        login::UserRecordAccess access;
        // The three functions reach back into the fixture when they are called. A test can thus
        // change record or banned after construction, up to the moment it answers the request.
        access.read = [this] { return record; };
        access.chatBanned = [this] { return banned; };
        access.setChatBanned = [this](bool b) { banned = b; };
        rooms = new RoomWindow(std::move(access));
        int draw = 0;
        // Replaces chance by the row 0, 1, 2, 3, 4, 5, 0 and so on, so the pictures are the same
        // in each run. The lambda counts in its own copy of draw, which is why it is mutable.
        rooms->setRandomIndex([draw]() mutable { return draw++ % 6; });
        rooms->setPos(0, 50);
        // Attached before the list joins the stage, so a message sent while it joins would be
        // recorded too.
        commands = std::make_unique<shot::Commands>(rooms);
        stage->layer().addChild(rooms);
        rooms->setX(0);
    }

    // Answers the newest rooms request. After another loadRooms this is the new one, and the
    // earlier answer is left alone.
    void answerRooms(const QString& text) { web.answer(web.lastTo(QStringLiteral("/mobile/rooms")), text); }
    // A logical point of the room list.
    QPointF at(qreal x, qreal y) const { return QPointF(x, y + 50); }
    // The middle of tile i.
    QPointF tile(int i) const {
        // Worked out anew at each call from the present scroll offset. At offset 140 the same tile
        // is clicked 140 units higher, so a point taken before a scroll no longer fits after it.
        const QPointF p = rooms->roomElements().at(i)->pos();
        return at(RoomWindow::GRID_X + p.x() + 100,
                  RoomWindow::GRID_Y + p.y() + 60 - rooms->grid()->offset());
    }
    QStringList sent() const { return commands->sent; }
};

} // namespace

class TestRoomWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so the check for
    // warnings covers every row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once before all tests. Expected texts such as "(full)" depend on English, so a test
    // that switches the language has to switch it back.
    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    // A count of exactly 1 catches a missing request as well as one sent twice during the start.
    void theStartAsksForRoomsBonusAndFeeds() {
        Fixture f;
        for (const char* path : {"/mobile/rooms", "/mobile/generate-slot-machine-data", "/mobile/load-feeds",
                                 "/mobile/load-rolling-feeds"})
            QCOMPARE(f.web.countTo(QLatin1String(path)), 1);
        const platform::HttpRequest& rooms =
            f.web.requests.at(f.web.lastTo(QStringLiteral("/mobile/rooms"))).request;
        // The fields are compared as a sequence, so their order counts as well as their values.
        QCOMPARE(rooms.fields, (platform::HttpFields{{QStringLiteral("cid"), QStringLiteral("c1")},
                                                     {QStringLiteral("gameName"), QStringLiteral("rummy")}}));
        QVERIFY(f.rooms->loadTimer().isActive());
        QCOMPARE(f.rooms->loadTimer().interval(), 30000);
    }

    // Each row gives the record and ban before the answer, then the messages, ban and number of
    // tiles after it.
    void roomsAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<bool>("bannedBefore");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("bannedAfter");
        QTest::addColumn<int>("tiles");
        // The same four values that roomsXml writes, so an answer built by it counts as no change.
        const QStringList same = list({"ana", "1200", "3", "7"});
        const QString changed = QStringLiteral("userDataChanged ana 1200 3 7 ana@example.invalid");
        const QString one = room(1, 5, QStringLiteral("A"));
        // The email is not part of the record: a new one alone sends nothing, though the message
        // carries it when one of the four values differs.
        QTest::newRow("the equal record, e-mail changed")
            << roomsXml(one, QStringLiteral("new@example.invalid")) << same << false << QStringList() << false
            << 1;
        QTest::newRow("an empty record")
            << roomsXml(one) << QStringList(4) << false << QStringList{changed} << false << 1;
        // Here the record is equal and the list of rooms empty, so the ban is the one thing that
        // changes.
        QTest::newRow("a ban") << roomsXml(QString(), QStringLiteral("ana@example.invalid"),
                                           QStringLiteral("1"))
                               << same << false << QStringList() << true << 0;
        QTest::newRow("the ban lifted") << roomsXml(one) << same << true << QStringList() << false << 1;
        // Error 1 logs the user out, while error 5 in the next row sends nothing. Both leave the
        // ban as it was and add no tile.
        QTest::newRow("error 1") << "error 1" << same << true << list({"logout"}) << true << 0;
        QTest::newRow("error 5 keeps the ban") << "error 5" << same << true << QStringList() << true << 0;
        QTest::newRow("empty keeps the ban") << "" << same << true << QStringList() << true << 0;
        // This is well-formed XML but has no chatBanned element. A missing element must not be
        // read as 0, or a broken answer would lift the ban.
        QTest::newRow("<x/> keeps the ban") << "<x/>" << same << true << QStringList() << true << 0;
    }
    void roomsAnswers() {
        QFETCH(QString, answer);
        QFETCH(QStringList, record);
        QFETCH(bool, bannedBefore);
        QFETCH(QStringList, sent);
        QFETCH(bool, bannedAfter);
        QFETCH(int, tiles);
        Fixture f;
        // Has to happen before the answer, since the answer is what gets compared with the record
        // and the ban.
        f.record = record;
        f.banned = bannedBefore;
        f.answerRooms(answer);
        QCOMPARE(f.sent(), sent);
        QCOMPARE(f.banned, bannedAfter);
        QCOMPARE(f.rooms->roomElements().size(), tiles);
    }

    // The fixture gives the list no way to write the record, which stays empty here. The 3 and the
    // 812 can therefore come only from the answer.
    void aRecordFillsTheLevelBox() {
        Fixture f;
        f.answerRooms(roomsXml(room(1, 5, QStringLiteral("A"))));
        QCOMPARE(f.rooms->levelText()->text(), QStringLiteral("3"));
        QCOMPARE(f.rooms->onlineText()->text(), QStringLiteral("812"));
        // The badge frame follows the level: level 3 shows frame 3.
        QCOMPARE(f.rooms->badge()->currentFrame(), 3);
    }

    void tilesPicturesDragAndClicks() {
        Fixture f;
        f.answerRooms(roomsXml(eightRooms()));
        const QList<RoomElement*>& tiles = f.rooms->roomElements();
        QCOMPARE(tiles.size(), 8);
        QStringList pictures;
        for (RoomElement* tile : tiles)
            pictures << tile->getElementPicture();
        // A set drops duplicates, so a size of 6 means that the first six pictures all differ. The
        // seventh and eighth tiles share trifoi.
        QCOMPARE(QSet<QString>(pictures.begin(), pictures.begin() + 6).size(), 6);
        QCOMPARE(pictures.mid(6), list({"trifoi", "trifoi"}));
        // 100 players reach the limit, which adds the mark to the name; the count is written
        // against the same limit of 100.
        QCOMPARE(tiles.at(1)->nameText()->text(), QStringLiteral("Bucharest (full)"));
        QCOMPARE(tiles.at(1)->playersText()->text(), QStringLiteral("100/100"));
        // Eight tiles need scrolling. With three tiles, as in laterAnswersUpdateAppendAndKeep,
        // dragging stays off.
        QVERIFY(f.rooms->grid()->dragEnabled());
        // Each tile asks for its picture on the payment host.
        QVERIFY(f.web.lastTo(QStringLiteral("/static/images/gifts/cowboy.png")) >= 0);

        // A full room takes no click; another opens its room with "0".
        f.stage->click(f.tile(1));
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/open-room")), 0);
        f.stage->click(f.tile(3));
        const int open = f.web.lastTo(QStringLiteral("/mobile/open-room"));
        QVERIFY(open >= 0);
        // The second field is the room id and not the tile index: index 3 asks for room 4.
        QCOMPARE(f.web.requests.at(open).request.fields.at(1).second, QStringLiteral("4"));
        f.web.answer(open, QStringLiteral("<room><a>u1</a><c>k9</c></room>"));
        // The first message comes from the rooms answer, because the record was empty. The second
        // passes on the a and c values of the open-room answer.
        QCOMPARE(f.sent(), list({"userDataChanged ana 1200 3 7 ana@example.invalid", "openLobby u1 k9 0"}));

        // A drag that ends on a tile scrolls and opens nothing; the scroll stops at 140.
        f.stage->drag(f.tile(4), {f.tile(4) - QPointF(0, 20), f.tile(4) - QPointF(0, 300)});
        // The pointer travels 300 units up, so without the limit the offset would go well past
        // 140.
        QCOMPARE(f.rooms->grid()->offset(), 140.0);
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/open-room")), 1);
        // After it the tiles take clicks again.
        f.stage->click(f.tile(7));
        // Tile 7 is clicked through the scrolled offset, so this also shows that the tiles' click
        // areas moved with the grid.
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/open-room")), 2);
        // An answer without a pair opens no lobby.
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/open-room")), QStringLiteral("error"));
        QCOMPARE(f.sent().size(), 2);
    }

    // Three answers in a row show how tiles are matched by room id: known ids are updated in
    // place, new ids are appended, and an id that is gone leaves its tile standing.
    void laterAnswersUpdateAppendAndKeep() {
        Fixture f;
        f.answerRooms(roomsXml(room(1, 99, QStringLiteral("A")) + room(2, 10, QStringLiteral("B"))));
        // A new request is needed first, because answerRooms replies to the latest one.
        f.rooms->loadRooms();
        f.answerRooms(roomsXml(room(1, 100, QStringLiteral("renamed")) + room(3, 1, QStringLiteral("C"))));
        const QList<RoomElement*>& tiles = f.rooms->roomElements();
        QCOMPARE(tiles.size(), 3);
        // The count goes from 99 to 100 and brings the mark, but the name stays A although the
        // answer says "renamed".
        QCOMPARE(tiles.at(0)->nameText()->text(), QStringLiteral("A (full)"));
        QCOMPARE(tiles.at(1)->getUersOnline(), 10); // its room is gone: it keeps its count
        QCOMPARE(tiles.at(2)->getRoomId(), 3);
        // The new tile takes the third place, after the tile of room 2, whose room is no longer in
        // the answer.
        QCOMPARE(tiles.at(2)->pos(), QPointF(355, 60));
        f.rooms->loadRooms();
        f.answerRooms(roomsXml(room(1, 99, QStringLiteral("A"))));
        // The mark goes again once the count drops from 100 to 99, so it follows each answer.
        QCOMPARE(tiles.at(0)->nameText()->text(), QStringLiteral("A"));
        QVERIFY(!f.rooms->grid()->dragEnabled());
    }

    // The opened column holds the id of the room that the play button asks for; an empty text
    // means that no request may go out.
    void play_data() {
        QTest::addColumn<QString>("rooms");
        QTest::addColumn<QString>("opened");
        // 120 and 96 are passed over as too full, and room 3 with 94 players is taken rather than
        // room 4 with 3.
        QTest::newRow("120/96/94/3") << room(1, 120, QStringLiteral("a")) + room(2, 96, QStringLiteral("b")) +
                                            room(3, 94, QStringLiteral("c")) + room(4, 3, QStringLiteral("d"))
                                     << "3";
        // Sets the edge: 95 players are already too many for the play button, though a tile is
        // marked full only at 100.
        QTest::newRow("95/100") << room(1, 95, QStringLiteral("a")) + room(2, 100, QStringLiteral("b")) << "";
        QTest::newRow("no rooms yet") << QString() << "";
    }
    void play() {
        QFETCH(QString, rooms);
        QFETCH(QString, opened);
        Fixture f;
        // An equal record keeps userDataChanged out of the list, so openLobby can be checked as
        // the single message.
        f.record = list({"ana", "1200", "3", "7"});
        f.answerRooms(roomsXml(rooms));
        // The play button lies at this point of the list.
        f.stage->click(f.at(675, 75));
        const int open = f.web.lastTo(QStringLiteral("/mobile/open-room"));
        // With no request the expression gives a null QString, which compares equal to the empty
        // text in the rows.
        QCOMPARE(open >= 0 ? f.web.requests.at(open).request.fields.at(1).second : QString(), opened);
        if (open >= 0) {
            f.web.answer(open, QStringLiteral("<room><a>u1</a><c>k9</c></room>"));
            // The last word is 1 for the play button, where a click on a tile sends 0.
            QCOMPARE(f.sent(), list({"openLobby u1 k9 1"}));
        }
    }

    void bonus_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sent");
        // The four parts joined by underscores are passed on unchanged behind the window name.
        // With three parts or an error no window opens.
        QTest::newRow("four fields") << "3_2_4_50" << list({"openWindow slotmachineWindow 3_2_4_50"});
        QTest::newRow("three fields") << "3_2_4" << QStringList();
        QTest::newRow("error") << "error" << QStringList();
    }
    void bonus() {
        QFETCH(QString, answer);
        QFETCH(QStringList, sent);
        Fixture f;
        // The list asks for the bonus at its start, so the request is already waiting here.
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/generate-slot-machine-data")), answer);
        QCOMPARE(f.sent(), sent);
    }

    // Failed rooms or bonus requests ask for a connection check; the two news requests fail
    // silently.
    void networkErrors_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("rooms") << "/mobile/rooms" << list({"checkConnection"});
        QTest::newRow("bonus") << "/mobile/generate-slot-machine-data" << list({"checkConnection"});
        QTest::newRow("feeds") << "/mobile/load-feeds" << QStringList();
        QTest::newRow("ticker") << "/mobile/load-rolling-feeds" << QStringList();
    }
    void networkErrors() {
        QFETCH(QString, path);
        QFETCH(QStringList, sent);
        Fixture f;
        f.web.fail(f.web.lastTo(path));
        QCOMPARE(f.sent(), sent);
    }

    void theLevelBoxOpensAndClosesTheStatistics() {
        Fixture f;
        // The level box lies here and works as a switch: the same click opens the panel and later
        // closes it.
        f.stage->click(f.at(675, 305));
        QVERIFY(f.rooms->statsWindow());
        // The panel takes the place of the tiles and the ticker, so both are hidden while it is
        // open and the grid returns when it closes.
        QVERIFY(!f.rooms->grid()->isVisible());
        QVERIFY(!f.rooms->rollingFeed()->isVisible());
        QCOMPARE(f.rooms->statsWindow()->pos(), QPointF(40, 70));
        // Opening the panel sends its own request. The panel's failure message reaches the
        // recorder through the room list, and the panel stays open.
        f.web.fail(f.web.lastTo(QStringLiteral("/mobile/get-profile-info")));
        QCOMPARE(f.sent(), list({"checkConnection"}));
        f.stage->click(f.at(675, 305));
        QVERIFY(!f.rooms->statsWindow());
        QVERIFY(f.rooms->grid()->isVisible());
        // The panel's Back closes it too.
        f.stage->click(f.at(675, 305));
        // The panel stands at 40, 70 in the list and its Back button is hit at 480, 255 within the
        // panel, so the two are added.
        f.stage->click(f.at(40 + 480, 70 + 255));
        QVERIFY(!f.rooms->statsWindow());
    }

    // The two rows stand on either side of the limit: a swipe of 100 units does nothing, and one
    // of 101 brings the panel in.
    void theNewsTabSlidesThePanelIn_data() {
        QTest::addColumn<qreal>("travel");
        QTest::addColumn<bool>("slides");
        QTest::newRow("100 units") << 100.0 << false;
        QTest::newRow("101 units") << 101.0 << true;
    }
    void theNewsTabSlidesThePanelIn() {
        QFETCH(qreal, travel);
        QFETCH(bool, slides);
        Fixture f;
        f.stage->click(f.at(675, 305));
        QVERIFY(f.rooms->statsWindow());
        // The drag goes left in two moves, from 790 by way of the half to 690 or 689. The
        // statistics were opened before it to show that the news closes them.
        f.stage->drag(f.at(790, 200), {f.at(790 - travel / 2, 200), f.at(790 - travel, 200)});
        if (slides) {
            // The panel slides in over time, so the checks are repeated until they hold or time
            // runs out.
            QTRY_COMPARE(f.rooms->feedWindow()->x(), 0.0);
            QTRY_VERIFY(!f.rooms->statsWindow());
            QTRY_COMPARE(f.rooms->feedWindow()->tab()->x(), feed::FeedWindow::TAB_SHOWN_X);
            // A swipe to the right on the panel's tab sends it out again.
            f.stage->drag(f.at(20, 200), {f.at(80, 200), f.at(122, 200)});
            // The swipe back goes from 20 to 122, which is 102 units and so past the same limit of
            // 100.
            QTRY_COMPARE(f.rooms->feedWindow()->x(), feed::FeedWindow::OUT_X);
            QTRY_COMPARE(f.rooms->feedWindow()->tab()->x(), feed::FeedWindow::TAB_HIDDEN_X);
        } else {
            // Nothing is expected to happen, so there is no condition to wait for. The fixed pause
            // gives a slide started by mistake time to show.
            QTest::qWait(900);
            QCOMPARE(f.rooms->feedWindow()->x(), RoomWindow::NEWS_PANEL_X);
            QVERIFY(f.rooms->statsWindow());
        }
    }

    void feedTitlesAndLinks() {
        Fixture f;
        f.web.answer(
            f.web.lastTo(QStringLiteral("/mobile/load-feeds")),
            QStringLiteral(
                "<f><feed><title width='300'>Play now</title><link>goPlay</link></feed>"
                "<feed showInTitle='1'><title width='300'>News of the week</title><link>logout</link></feed>"
                "<feed><title width='300'>Web</title><link>https://news.example/a</link></feed></f>"));
        // The title comes from the second feed, the one with showInTitle, and not from the first
        // in the list.
        QCOMPARE(f.rooms->newsTitle()->text(), QStringLiteral("News of the week"));
        const QList<feed::FeedItem*>& items = f.rooms->feedWindow()->items();
        QCOMPARE(items.size(), 3);
        // Puts the panel in view at once, without the swipe and its animation, so that the items
        // lie under the clicks.
        f.rooms->feedWindow()->setX(0);
        auto clickItem = [&](int i) {
            // An item sits inside the panel, so a point in it has to be turned into stage
            // coordinates before the click.
            const QPointF p = items.at(i)->mapToItem(&f.stage->layer(), QPointF(10, 10));
            f.stage->click(p);
        };
        clickItem(0);
        clickItem(1);
        clickItem(2);
        // Three links are clicked, with three results: goPlay is sent as a message, logout is
        // neither sent nor opened, and the web address goes to the opener.
        QCOMPARE(f.sent(), list({"goPlay"}));
        QCOMPARE(f.opener.opened, list({"https://news.example/a"}));
        // A drag on the list that ends on a link follows nothing.
        const QPointF p = items.at(0)->mapToItem(&f.stage->layer(), QPointF(10, 10));
        // The drag moves 40 units up and is released on the goPlay item, where a click would have
        // sent a second goPlay.
        f.stage->drag(p + QPointF(0, 40), {p + QPointF(0, 20), p});
        QCOMPARE(f.sent(), list({"goPlay"}));
        // Loaded: asking again sends nothing.
        f.rooms->checkIfFeedLoaded();
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/load-feeds")), 1);
    }

    void feedsLoadAgainOnlyWhenEmptyAndIdle() {
        Fixture f;
        // Nothing is loaded yet, but both requests are on their way, so asking now must not double
        // them.
        f.rooms->checkIfFeedLoaded(); // both loads still pending
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/load-feeds")), 1);
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/load-rolling-feeds")), 1);
        // An error ends the waiting and leaves the list empty, which together allow the next check
        // to ask again.
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/load-feeds")), QStringLiteral("error 1"));
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/load-rolling-feeds")), QStringLiteral("error -1"));
        QVERIFY(f.rooms->newsTitle()->text().isEmpty());
        f.rooms->checkIfFeedLoaded();
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/load-feeds")), 2);
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/load-rolling-feeds")), 2);
    }

    // Three things are tried in turn: a ticker in view, one moved aside with its screen, and one
    // in an application that is not active.
    void theTickerRunsOnlyWhereItIsSeen() {
        Fixture f;
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/load-rolling-feeds")),
                     QStringLiteral("<f><feed>Hello <bold>all</bold></feed><feed>Second</feed></f>"));
        feed::RollingFeedWindow* ticker = f.rooms->rollingFeed();
        QCOMPARE(ticker->items().size(), 2);
        QCOMPARE(ticker->items().at(0)->x(), 420.0);
        // Each text starts 200 units behind the end of the one before, so the second place depends
        // on the measured width of the first.
        QCOMPARE(ticker->items().at(1)->x(), 420.0 + ticker->items().at(0)->lineWidth() + 200);
        QVERIFY(ticker->isAnimating());
        // Parked under another screen it holds its place; back in view it runs on.
        f.rooms->setX(-850);
        QVERIFY(!ticker->isAnimating());
        f.rooms->setX(0);
        QVERIFY(ticker->isAnimating());
        app::Session::active = false;
        // The list reads the session flag in this call, so the flag has to be changed first.
        f.rooms->activeChanged();
        QVERIFY(!ticker->isAnimating());
        // The reload timer stops together with the ticker, so no rooms are requested by it in the
        // background.
        QVERIFY(!f.rooms->loadTimer().isActive());
        app::Session::active = true;
        f.rooms->activeChanged();
        QVERIFY(ticker->isAnimating());
        // Both start again when the application returns, without a new load by hand.
        QVERIFY(f.rooms->loadTimer().isActive());
    }

    // Ticker and timer are first brought to life by real answers, so that their silence after
    // cleanUp means something.
    void cleanUpLeavesNothingRunning() {
        Fixture f;
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/load-rolling-feeds")),
                     QStringLiteral("<f><feed>Hello</feed></f>"));
        f.answerRooms(roomsXml(room(1, 5, QStringLiteral("A"))));
        f.rooms->cleanUp();
        QVERIFY(!f.rooms->rollingFeed()->isAnimating());
        QVERIFY(!f.rooms->loadTimer().isActive());
        // In an active session this call starts both again, as the ticker test shows. After
        // cleanUp it must leave them stopped.
        f.rooms->activeChanged();
        QVERIFY(!f.rooms->loadTimer().isActive());
        QVERIFY(!f.rooms->rollingFeed()->isAnimating());
        const int before = f.web.countTo(QStringLiteral("/mobile/rooms"));
        // Tries the ways in that remain after cleanUp: a direct load, a tile, the play button and
        // the button for buying points.
        f.rooms->loadRooms();
        f.stage->click(f.tile(0));
        f.stage->click(f.at(675, 75));
        f.stage->click(f.at(675, 190));
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/rooms")), before);
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/open-room")), 0);
        // The one message was sent by the answer before cleanUp; no openPaymentWindow follows it.
        QCOMPARE(f.sent(), list({"userDataChanged ana 1200 3 7 ana@example.invalid"}));
    }

    void buyPointsHidesTheBannerFirst() {
        Fixture f;
        // The banner is shown first, so that its absence at the end must come from the click.
        util::AdmobWrapper::showAdInRoom();
        f.stage->click(f.at(675, 190));
        QCOMPARE(f.sent(), list({"openPaymentWindow"}));
        QVERIFY(!util::AdmobWrapper::roomVisible());
    }

    void languageChangeRelabels() {
        Fixture f;
        f.answerRooms(roomsXml(room(1, 100, QStringLiteral("A"))));
        // The language table is shared by the whole program; updateLang then has the list write
        // its texts again from it.
        util::Lang::populateLang(util::Lang::RO_LANG);
        f.rooms->updateLang();
        QCOMPARE(f.rooms->buyButton()->label(), util::Lang::getLang(QStringLiteral("buy_points_btn")));
        // The tile builds its text anew from the bare name and the translated word, so the English
        // mark does not stay behind.
        QCOMPARE(f.rooms->roomElements().at(0)->nameText()->text(),
                 QStringLiteral("A (") + util::Lang::getLang(QStringLiteral("full_room")) + u')');
        // Puts English back for the tests that follow, since initTestCase does not run again.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    // Saves three pictures for the eye: the list, the statistics and the news panel. No picture is
    // compared with another.
    void shots() {
        Fixture f;
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/load-rolling-feeds")),
                     QStringLiteral("<f><feed>Daily bonus: <bold>up to 5000 points</bold> every day</feed>"
                                    "<feed>New room <bold>Night</bold> is open</feed></f>"));
        f.web.answer(
            f.web.lastTo(QStringLiteral("/mobile/load-feeds")),
            QStringLiteral(
                "<f><feed showInTitle='1'><title x='10' y='5' width='580' fontSize='18' fontColor='0x66001A'>"
                "Weekend tournament</title><text x='10' y='35' width='580' bold='false' fontSize='13'>"
                "Play on Saturday and Sunday in any room: the ten best players share 50000 points.&amp;n"
                "Tap here to start playing now.</text><link>goPlay</link></feed>"
                "<feed><title x='10' y='5' width='580' fontSize='18'>New: the Night room</title>"
                "<text x='10' y='35' width='580' bold='false' fontSize='13'>A quiet room for late "
                "players, open every evening.</text></feed></f>"));
        f.answerRooms(roomsXml(eightRooms()));
        // Moves the ticker by hand, so its text has run into view without waiting for the
        // animation.
        for (int i = 0; i < 60; ++i)
            f.rooms->rollingFeed()->step();
        f.stage->save(QStringLiteral("room-list"));
        f.stage->click(f.at(675, 305));
        // Sixteen words: eight for the values and eight for the levels, so the saved panel shows
        // every row filled.
        f.web.answer(f.web.lastTo(QStringLiteral("/mobile/get-profile-info")),
                     QStringLiteral("ana 1200 3 12 30 1 01-01-1970 Romania 901 455 230 120 64 30 12 5"));
        f.stage->save(QStringLiteral("room-list-stats"));
        f.stage->click(f.at(675, 305));
        f.rooms->feedWindow()->setX(0);
        f.rooms->feedWindow()->animateRoomTab();
        // The tab is still moving after the call, so the picture waits until it stands in its
        // shown place.
        QTRY_COMPARE(f.rooms->feedWindow()->tab()->x(), feed::FeedWindow::TAB_SHOWN_X);
        f.stage->save(QStringLiteral("news-panel"));
    }
};

// Creates main for the test class. The moc include below it is needed because a Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestRoomWindow)
#include "tst_roomwindow.moc"
