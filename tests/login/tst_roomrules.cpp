// The room list's rules without a scene: the rooms answer, the grid, the merge, the pictures of new
// tiles, the play button's choice, the daily bonus and the open-room pair.
#include "login/RoomListRules.h"
#include "support/Warnings.h"

#include <QTest>

using namespace login;
using Kind = RoomsAnswer::Kind;

// Lets the test tables carry these lists as columns, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(QList<QPointF>)
Q_DECLARE_METATYPE(QList<login::RoomInfo>)

namespace {

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

// The texts go into the document as they are, so a caller who wants markup characters in a text
// must pass them escaped. Rating 120, level 3, country 7 and 812 users online are fixed, and the
// expected values below rely on them.
QString roomsXml(const QString& user, const QString& rooms = {},
                 const QString& email = QStringLiteral("a@b.c"),
                 const QString& banned = QStringLiteral("0")) {
    return QStringLiteral("<r><userName>%1</userName><rating>120</rating><level>3</level><country>7</country>"
                          "<email>%2</email><usersOnline>812</usersOnline><chatBanned>%3</chatBanned>%4</r>")
        .arg(user, email, banned, rooms);
}

// The name is not escaped here either; answerFields passes &lt;b&gt;x for that reason. The level
// is fixed at 1.
QString room(int id, int players, const QString& name = QStringLiteral("Room")) {
    return QStringLiteral(
               "<room><roomId>%1</roomId><name>%2</name><level>1</level><playersOnline>%3</playersOnline>"
               "</room>")
        .arg(id)
        .arg(name)
        .arg(players);
}

// Keeps the order and the duplicates of the pairs, which the merge and play tests depend on.
QList<RoomInfo> roomsOf(const QList<QPair<int, int>>& idPlayers) {
    QList<RoomInfo> out;
    for (const auto& [id, players] : idPlayers)
        out.push_back({id, QStringLiteral("r%1").arg(id), 1, players});
    return out;
}

} // namespace

class TestRoomRules : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void answerKinds_data() {
        QTest::addColumn<QString>("answer");
        // The kind travels as an int, so the enum needs no metatype of its own.
        QTest::addColumn<int>("kind");
        QTest::newRow("error 1 signs out") << "error 1" << int(Kind::Logout);
        // The sign-out answer must match exactly. One trailing line break makes it a document, and
        // one that cannot be read gives Nothing.
        QTest::newRow("error 1 with a line break is a document") << "error 1\n" << int(Kind::Nothing);
        QTest::newRow("error 5") << "error 5" << int(Kind::Nothing);
        QTest::newRow("empty") << "" << int(Kind::Nothing);
        QTest::newRow("a document without a user") << "<x/>" << int(Kind::Nothing);
        QTest::newRow("an empty user name") << roomsXml(QString()) << int(Kind::Nothing);
        // The user name can be read before the tags go wrong, yet the broken document as a whole
        // counts for nothing.
        QTest::newRow("not well-formed") << "<r><userName>ana</r>" << int(Kind::Nothing);
        QTest::newRow("a record") << roomsXml(QStringLiteral("ana"), room(1, 5)) << int(Kind::Record);
    }
    void answerKinds() {
        QFETCH(QString, answer);
        QFETCH(int, kind);
        QCOMPARE(int(rooms::parseAnswer(answer).kind), kind);
    }

    void answerFields() {
        const RoomsAnswer a = rooms::parseAnswer(
            roomsXml(QStringLiteral("ana"), room(4, 97, QStringLiteral("&lt;b&gt;x")) + room(9, 3),
                     QStringLiteral("e"), QStringLiteral("1")));
        // The order is name, rating, level, country, e-mail. The record that userDataChanged
        // compares with uses the same order.
        QCOMPARE(a.recordTexts(), list({"ana", "120", "3", "7", "e"}));
        QCOMPARE(a.usersOnline, QStringLiteral("812"));
        QVERIFY(a.chatBanned);
        QCOMPARE(a.rooms.size(), 2);
        QCOMPARE(a.rooms.at(0).id, 4);
        QCOMPARE(a.rooms.at(0).name, QStringLiteral("<b>x"));
        QCOMPARE(a.rooms.at(0).playersOnline, 97);
        QCOMPARE(a.rooms.at(1).id, 9);
        // Missing room fields read as 0.
        const RoomsAnswer b = rooms::parseAnswer(roomsXml(QStringLiteral("ana"), QStringLiteral("<room/>")));
        // An empty room element still makes a room; it is not dropped.
        QCOMPARE(b.rooms.size(), 1);
        QCOMPARE(b.rooms.at(0).id, 0);
        QCOMPARE(b.rooms.at(0).playersOnline, 0);
    }

    void userDataChangedAgainstTheRecord_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QString>("sent");
        const QString same = roomsXml(QStringLiteral("ana"));
        QTest::newRow("equal, e-mail changed") << same << list({"ana", "120", "3", "7"}) << "";
        QTest::newRow("empty record")
            << same << list({"", "", "", ""}) << "userDataChanged ana 120 3 7 a@b.c";
        QTest::newRow("rating changed")
            << same << list({"ana", "119", "3", "7"}) << "userDataChanged ana 120 3 7 a@b.c";
        QTest::newRow("country changed")
            << same << list({"ana", "120", "3", "8"}) << "userDataChanged ana 120 3 7 a@b.c";
        // The command ends in a blank, so the fifth word is present but empty. The empty record
        // list counts as changed.
        QTest::newRow("an empty e-mail keeps its word") << roomsXml(QStringLiteral("ana"), {}, QString())
                                                        << QStringList() << "userDataChanged ana 120 3 7 ";
        // Words are parted by blanks, so the e-mail "a b" would arrive as two words. No command is
        // made at all in that case.
        QTest::newRow("a blank in a text would shift the words")
            << roomsXml(QStringLiteral("ana"), {}, QStringLiteral("a b")) << QStringList() << "";
        QTest::newRow("a blank in the name") << roomsXml(QStringLiteral("an a")) << QStringList() << "";
    }
    void userDataChangedAgainstTheRecord() {
        QFETCH(QString, answer);
        QFETCH(QStringList, record);
        QFETCH(QString, sent);
        const std::optional<QString> command = rooms::userDataChanged(rooms::parseAnswer(answer), record);
        // An empty expected text stands for no command.
        QCOMPARE(command.value_or(QString()), sent);
    }

    void grid_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<QPointF>>("places");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<qreal>("maximum");
        // Columns are 170 apart from x = 15, and rows are 130 apart. A short last row is centred:
        // one tile is at 15 + 170 = 185, two start at 15 + 85 = 95. A single row sits at y = 60,
        // while two or more rows start at 0.
        QTest::newRow("1") << 1 << QList<QPointF>{{185, 60}} << false << 0.0;
        QTest::newRow("2") << 2 << QList<QPointF>{{95, 60}, {265, 60}} << false << 0.0;
        QTest::newRow("3") << 3 << QList<QPointF>{{15, 60}, {185, 60}, {355, 60}} << false << 0.0;
        // The maximum grows by a row height per row: 10 for two rows, 140 for three. Dragging
        // stays off for four to six tiles although the maximum is 10, so dragOn cannot be replaced
        // by a test for a maximum above 0.
        QTest::newRow("4") << 4 << QList<QPointF>{{15, 0}, {185, 0}, {355, 0}, {185, 130}} << false << 10.0;
        QTest::newRow("5") << 5 << QList<QPointF>{{15, 0}, {185, 0}, {355, 0}, {95, 130}, {265, 130}} << false
                           << 10.0;
        QTest::newRow("6") << 6
                           << QList<QPointF>{{15, 0}, {185, 0}, {355, 0}, {15, 130}, {185, 130}, {355, 130}}
                           << false << 10.0;
        QTest::newRow("7") << 7 << QList<QPointF>{{15, 0},    {185, 0},   {355, 0},  {15, 130},
                                                  {185, 130}, {355, 130}, {185, 260}}
                           << true << 140.0;
    }
    void grid() {
        QFETCH(int, n);
        QFETCH(QList<QPointF>, places);
        QFETCH(bool, drag);
        QFETCH(qreal, maximum);
        QCOMPARE(rooms::gridPositions(n), places);
        QCOMPARE(rooms::dragOn(n), drag);
        QCOMPARE(rooms::scrollMaximum(n), maximum);
    }

    void mergeUpdatesAppendsAndKeeps() {
        // First answer: one tile per room, duplicates too.
        const QList<rooms::MergeStep> first = rooms::mergePlan({}, roomsOf({{1, 5}, {2, 6}, {1, 7}}));
        QCOMPARE(first.size(), 3);
        for (const rooms::MergeStep& step : first)
            QCOMPARE(step.tileIndex, -1);
        // Later: room 2 updates tile 1, room 3 is new, room 1 vanished (its tile is not in the plan),
        // and a second room 3 finds the tile the first one made.
        const QList<rooms::MergeStep> later = rooms::mergePlan({1, 2}, roomsOf({{2, 40}, {3, 1}, {3, 2}}));
        QCOMPARE(later.size(), 3);
        QCOMPARE(later.at(0).tileIndex, 1);
        QCOMPARE(later.at(0).room.playersOnline, 40);
        QCOMPARE(later.at(1).tileIndex, -1);
        // Index 2 is the tile that the step before appends after tiles 0 and 1. The steps must
        // therefore be carried out in order, or this one points at a tile that does not exist.
        QCOMPARE(later.at(2).tileIndex, 2);
    }

    void seededPicturesAreSixDistinctThenTheFirst() {
        int draws = 0;
        int next = 0;
        // A draw that walks 5, 5, 4, 4, ... so that repeats must be skipped.
        const auto draw = [&] {
            ++draws;
            // Calls 0 and 1 give 5, calls 2 and 3 give 4, down to 0 for calls 10 and 11, and then
            // 5 again. Each value comes twice in a row, so a picker that took every draw would
            // show the same picture twice.
            const int value = 5 - (next / 2) % 6;
            ++next;
            return value;
        };
        QStringList shown;
        // Each choice is added to shown before the next, since choosePicture judges what is free
        // from that list alone.
        for (int i = 0; i < 8; ++i)
            shown.push_back(rooms::choosePicture(shown, draw));
        QCOMPARE(QSet<QString>(shown.begin(), shown.begin() + 6).size(), 6);
        // Once six different pictures are out, further tiles repeat the fallback picture instead
        // of failing.
        QCOMPARE(shown.mid(6), list({"trifoi", "trifoi"}));
        // The seventh tile made up to 100 draws; the eighth none.
        const int before = draws;
        rooms::choosePicture(shown, draw);
        QCOMPARE(draws, before);
        // A draw that never finds a free picture gives up after 100.
        int stuck = 0;
        // The draw always gives the same number, whose picture is the one already shown. After 100
        // tries the fallback is returned, so a poor draw cannot loop forever.
        QCOMPARE(rooms::choosePicture(list({"jokerrummy"}),
                                      [&] {
                                          ++stuck;
                                          return 1;
                                      }),
                 QStringLiteral("trifoi"));
        QCOMPARE(stuck, 100);
    }

    void play_data() {
        QTest::addColumn<QList<RoomInfo>>("rooms");
        QTest::addColumn<int>("opened");
        // The fullest room below the limit wins: 120 and 96 are passed over, and 94 beats 3. The
        // expected value is the room's id, not its place in the list; here both ways of counting
        // from 1 happen to give 3.
        QTest::newRow("120/96/94/3") << roomsOf({{1, 120}, {2, 96}, {3, 94}, {4, 3}}) << 3;
        // A room with 95 players is already too full, while 94 in the row above still passes. With
        // no room left there is no choice, shown as -1.
        QTest::newRow("95/100") << roomsOf({{1, 95}, {2, 100}}) << -1;
        QTest::newRow("none") << QList<RoomInfo>{} << -1;
        // An empty room may be chosen, so a search that starts from 0 and asks for more players
        // would miss it.
        QTest::newRow("0 players counts") << roomsOf({{8, 0}}) << 8;
        QTest::newRow("ties keep the tile order") << roomsOf({{5, 10}, {6, 10}}) << 5;
    }
    void play() {
        QFETCH(QList<RoomInfo>, rooms);
        QFETCH(int, opened);
        QCOMPARE(rooms::playRoom(rooms).value_or(-1), opened);
    }

    void bonus_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("opens");
        // The fields are parted by underscores, and there must be exactly four.
        QTest::newRow("four fields") << "3_2_4_50" << true;
        QTest::newRow("three fields") << "3_2_4" << false;
        QTest::newRow("five fields") << "3_2_4_50_1" << false;
        QTest::newRow("error") << "error" << false;
        // The right number of fields is not enough: an answer with the word error in it is
        // refused.
        QTest::newRow("error in four fields") << "error_2_4_50" << false;
    }
    void bonus() {
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        QCOMPARE(rooms::isBonusData(answer), opens);
    }

    void openRoomPair_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("pair");
        QTest::newRow("a and c") << "<room><a>u1</a><c>k9</c></room>"
                                 << "u1 k9";
        QTest::newRow("error") << "error"
                               << "";
        QTest::newRow("no c") << "<room><a>u1</a></room>"
                              << "";
        // An element that is present but empty is treated like a missing one; both texts are
        // needed for a pair.
        QTest::newRow("empty a") << "<room><a/><c>k</c></room>"
                                 << "";
    }
    void openRoomPair() {
        QFETCH(QString, answer);
        QFETCH(QString, pair);
        const auto got = rooms::openRoomPair(answer);
        // The two texts are joined with a blank for comparing, and no pair becomes the empty text
        // that the table uses.
        QCOMPARE(got ? got->first + u' ' + got->second : QString(), pair);
    }
};

// Runs with a core application and no GUI, which suffices because the rules work on plain values.
// A test that builds windows or scene items would need the other main macro.
QTEST_GUILESS_MAIN(TestRoomRules)
#include "tst_roomrules.moc"
