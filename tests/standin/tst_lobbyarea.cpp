// The stand-in's lobby run in-process on a clock moved by hand: room pairs, the robots' room, its
// controls, the open-game side of the lobby and the scripted room.
#include "protocol/FrameCodec.h"
#include "standin/Clock.h"
#include "standin/PairRegistry.h"
#include "standin/RoomRobots.h"
#include "standin/Standin.h"
#include "support/RawGameClient.h"
#include "support/Warnings.h"

#include <QDomDocument>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Limit in milliseconds for the waits that watch a condition; reaching it means failure, not a
// slow pass.
constexpr int WAIT_MS = 5000;

using Client = testsupport::RawGameClient;

struct Running {
    standin::ManualClock clock;
    std::unique_ptr<standin::Standin> standin;
    QNetworkAccessManager net;

    explicit Running(const standin::Options& options = {}) {
        standin = std::make_unique<standin::Standin>(options, &clock);
    }
    // The pair registry is shared by the whole process, so what one test leaves there would be
    // seen by the next.
    ~Running() { standin::pairRegistry().clear(); }
    bool start() {
        QString error;
        return standin->start(&error);
    }

    // Sends the fields as a form, or as the query of a GET when post is false, and waits for the
    // body. The HTTP status is not returned, so a test that needs it has to use net itself.
    QString request(const QString& path, const QList<QPair<QString, QString>>& fields, bool post = true) {
        QUrlQuery form;
        form.setQueryItems(fields);
        QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(standin->webPort()).arg(path));
        QNetworkReply* reply = nullptr;
        if (post) {
            QNetworkRequest r(url);
            r.setHeader(QNetworkRequest::ContentTypeHeader,
                        QStringLiteral("application/x-www-form-urlencoded"));
            reply = net.post(r, form.toString(QUrl::FullyEncoded).toUtf8());
        } else {
            url.setQuery(form);
            reply = net.get(QNetworkRequest(url));
        }
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, WAIT_MS))
            return QStringLiteral("<timeout>");
        const QString body = QString::fromUtf8(reply->readAll());
        reply->deleteLater();
        return body;
    }

    // A lobby connection of room 1, entered.
    std::unique_ptr<Client> enterRoom() {
        // The web service answers with a small XML document whose elements "a" and "c" are the two
        // words of the auth line. Param "1" is the room.
        const QString answer = request(QStringLiteral("/mobile/open-room"),
                                       {{QStringLiteral("cid"), QStringLiteral("1001")},
                                        {QStringLiteral("param"), QStringLiteral("1")},
                                        {QStringLiteral("gameName"), QStringLiteral("rummy")}});
        QDomDocument doc;
        // A null pointer stands for any failed step, so callers check the client before they touch
        // its lines.
        if (!doc.setContent(answer))
            return nullptr;
        const QString a = doc.documentElement().firstChildElement(QStringLiteral("a")).text();
        const QString c = doc.documentElement().firstChildElement(QStringLiteral("c")).text();
        auto client = std::make_unique<Client>(standin->gamePort());
        if (!client->send(protocol::FrameCodec::authFrame(a, c)))
            return nullptr;
        // Lets the answer and the lines sent on entry come in, so that a test can read them, or
        // clear them, straight away.
        client->settle();
        return client;
    }
};

} // namespace

// Most tests enter room 1, clear the lines received so far, cause one thing and look at what the
// room was told. The robots act on steps of the manual clock, so the room stands still until a
// test advances it; controls and other connections can still make it speak.
class TestLobbyArea : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void roomAtEntry() {
        Running r;
        QVERIFY(r.start());
        auto client = r.enterRoom();
        QVERIFY(client);
        QVERIFY(client->lines.value(0).startsWith(QLatin1String("auth ok <")));
        QVERIFY(client->lines.value(0).contains(QLatin1String("<login>player1</login>")));
        QVERIFY(client->lines.contains(QStringLiteral("eAici player1 1500 0 ro 3 0")));
        QVERIFY(client->count(QStringLiteral("eAici ")) > 10);
        // The room opens with twelve tables, which is why a table made later in these tests gets
        // number 13.
        QCOMPARE(client->count(QStringLiteral("creeaza ")), 12);
        // Private, friendly, fixed games, staked and full among them.
        QVERIFY(client->lines.contains(QStringLiteral("creeaza 2 1 60 0 0 300 0 0")));
        QVERIFY(client->lines.contains(QStringLiteral("creeaza 3 0 45 f 0 300 0 0")));
        QVERIFY(client->lines.contains(QStringLiteral("creeaza 4 0 30 0 0 300 3 0")));
        QVERIFY(client->lines.contains(QStringLiteral("creeaza 5 0 30 0 0 300 0 200")));
        // The space after the 6 keeps numbers such as 60 out of the count. Four players have
        // joined this table and it has started.
        QCOMPARE(client->count(QStringLiteral("alatura 6 ")), 4);
        QVERIFY(client->lines.contains(QStringLiteral("incepe 6")));
    }

    void unknownRoomAndTable() {
        Running r;
        QVERIFY(r.start());
        // A room that is not a number and, below, a table number that does not exist both get the
        // bare error document; the existing table 3 gets a pair.
        QCOMPARE(
            r.request(QStringLiteral("/mobile/open-room"), {{QStringLiteral("param"), QStringLiteral("x")}}),
            QStringLiteral("<error/>"));
        QCOMPARE(r.request(QStringLiteral("/mobile/open-game"),
                           {{QStringLiteral("camera"), QStringLiteral("1")},
                            {QStringLiteral("numarJoc"), QStringLiteral("999")}}),
                 QStringLiteral("<error/>"));
        const QString pair = r.request(QStringLiteral("/mobile/open-game"),
                                       {{QStringLiteral("camera"), QStringLiteral("1")},
                                        {QStringLiteral("numarJoc"), QStringLiteral("3")}});
        QVERIFY2(pair.startsWith(QLatin1String("<game><a>")), qPrintable(pair));
    }

    void newTableIsAnnouncedAndItsConnectionSits() {
        Running r;
        QVERIFY(r.start());
        auto lobby = r.enterRoom();
        QVERIFY(lobby);
        // Drops the lines of the entry, so the comparison below covers just what the new table
        // caused.
        lobby->lines.clear();
        // Number -1 asks for a new table instead of an existing one. The table is made by this
        // request alone, before any connection to it.
        const QString answer = r.request(QStringLiteral("/mobile/open-game"),
                                         {{QStringLiteral("cid"), QStringLiteral("1001")},
                                          {QStringLiteral("camera"), QStringLiteral("1")},
                                          {QStringLiteral("numarJoc"), QStringLiteral("-1")},
                                          {QStringLiteral("tp"), QStringLiteral("0")},
                                          {QStringLiteral("tm"), QStringLiteral("60")},
                                          {QStringLiteral("rated"), QStringLiteral("1")},
                                          {QStringLiteral("type_joc"), QStringLiteral("2")},
                                          {QStringLiteral("scor"), QStringLiteral("500")},
                                          {QStringLiteral("myBet"), QStringLiteral("0")}});
        lobby->settle();
        // The request's values come back in the announcement: tm 60, scor 500 and type_joc 2 are
        // the third, sixth and seventh words after "creeaza" counted with the table number as
        // first and the two flags between them.
        QCOMPARE(lobby->lines, QStringList{QStringLiteral("creeaza 13 0 60 f 0 500 2 0")});
        QDomDocument doc;
        QVERIFY(doc.setContent(answer));
        Client table(r.standin->gamePort());
        QVERIFY(table.send(protocol::FrameCodec::authFrame(
            doc.documentElement().firstChildElement(QStringLiteral("a")).text(),
            doc.documentElement().firstChildElement(QStringLiteral("c")).text())));
        // The player is shown at the table only when the table connection has given its pair, not
        // when the pair was handed out; closing that connection takes them off again.
        QTRY_VERIFY_WITH_TIMEOUT(lobby->lines.contains(QStringLiteral("alatura 13 player1")), WAIT_MS);
        table.socket.disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(lobby->lines.contains(QStringLiteral("pleaca 13 player1")), WAIT_MS);
    }

    void seededRobotsRepeat() {
        standin::Options options;
        options.seeded = true;
        options.seed = 5;
        QStringList runs[2];
        for (QStringList& lines : runs) {
            Running r(options);
            QVERIFY(r.start());
            auto client = r.enterRoom();
            QVERIFY(client);
            client->lines.clear();
            for (int i = 0; i < 30; ++i) {
                r.clock.advance(standin::RoomRobots::STEP_MS);
                // The clock moves at once, but the lines still travel through a socket; this short
                // real wait lets them through between steps.
                QTest::qWait(5);
            }
            client->settle();
            lines = client->lines;
        }
        // Without a least size two empty runs would count as equal.
        QVERIFY(runs[0].size() >= 20);
        QCOMPARE(runs[0], runs[1]);
    }

    // An hour of the robots' room, read every ten minutes: tables come and go but stay between the least
    // and the most the robots keep, and a robot who leaves is followed by another.
    void theRobotsKeepTheirRoom() {
        standin::Options options;
        options.seeded = true;
        options.seed = 3;
        Running r(options);
        QVERIFY(r.start());
        auto client = r.enterRoom();
        QVERIFY(client);
        // The room as a client would rebuild it from the lines alone: the tables and people
        // announced and not yet taken back.
        QSet<QString> tables, people;
        int made = 0, removed = 0;
        // Position of the first line not yet looked at. It is kept between the rounds and the
        // lines are never cleared, so the entry lines are counted and no line is counted twice.
        qsizetype read = 0;
        for (int minutes = 10; minutes <= 60; minutes += 10) {
            // Ten minutes are played as single steps, not one jump, with no real wait between
            // them; settle() then collects everything the steps sent.
            for (int i = 0; i < 10 * 60000 / standin::RoomRobots::STEP_MS; ++i)
                r.clock.advance(standin::RoomRobots::STEP_MS);
            client->settle();
            for (; read < client->lines.size(); ++read) {
                const QStringList w = client->lines.at(read).split(u' ');
                if (w.first() == u"creeaza") {
                    tables.insert(w.value(1));
                    ++made;
                } else if (w.first() == u"sterge") {
                    // remove() is true only for a table that was known, so a removal without an
                    // earlier announcement does not count.
                    removed += tables.remove(w.value(1)) ? 1 : 0;
                }
                if (w.first() == u"eAici")
                    people.insert(w.value(1));
                else if (w.first() == u"nuEAici")
                    people.remove(w.value(1));
            }
            const QString at = QStringLiteral("after %1 minutes").arg(minutes);
            // Checked at each ten-minute mark, with the minutes in the message to show when the
            // room went out of bounds.
            QVERIFY2(tables.size() >= standin::RoomRobots::MIN_TABLES, qPrintable(at));
            QVERIFY2(tables.size() <= standin::RoomRobots::MAX_TABLES, qPrintable(at));
            QVERIFY2(people.size() >= 15, qPrintable(at)); // fourteen robots, the admin robot, the user
        }
        // The bounds alone would also hold for a room where nothing happens. More than a hundred
        // tables made and removed in the hour show the turnover.
        QVERIFY(made > 100);
        QVERIFY(removed > 100);
    }

    void controls() {
        Running r;
        QVERIFY(r.start());
        auto client = r.enterRoom();
        QVERIFY(client);
        QCOMPARE(r.request(QStringLiteral("/standin/control"),
                           {{QStringLiteral("lobby"), QStringLiteral("quiet")}}, false),
                 QStringLiteral("version=1.3 answering=1\nlobby: quiet"));
        client->lines.clear();
        // Five steps in which the robots would otherwise act; a quiet room sends nothing for them.
        r.clock.advance(standin::RoomRobots::STEP_MS * 5);
        client->settle();
        QVERIFY(client->lines.isEmpty());
        r.request(QStringLiteral("/standin/control"), {{QStringLiteral("lobby"), QStringLiteral("burst")}},
                  false);
        // The list was cleared and the robots are quiet, so the burst's lines can be counted
        // exactly.
        QTRY_COMPARE_WITH_TIMEOUT(client->lines.size(), 5000, WAIT_MS);
        r.request(QStringLiteral("/standin/control"), {{QStringLiteral("lobby"), QStringLiteral("kick")}},
                  false);
        QTRY_COMPARE_WITH_TIMEOUT(client->lines.last(), QStringLiteral("deconecteaza standart_message28"),
                                  WAIT_MS);
        r.request(QStringLiteral("/standin/control"), {{QStringLiteral("lobby"), QStringLiteral("close")}},
                  false);
        // The kick is checked by its line, the close by the state of the socket, as the end of a
        // connection brings no line of its own.
        QTRY_COMPARE_WITH_TIMEOUT(client->socket.state(), QAbstractSocket::UnconnectedState, WAIT_MS);
    }

    void chatInvitationsAndFlags() {
        Running r;
        QVERIFY(r.start());
        auto client = r.enterRoom();
        QVERIFY(client);
        // The hidden robot is in the room like the others.
        QCOMPARE(client->count(QStringLiteral("eAici paznic ")), 1);
        // Silences the robots, so that the exact counts below hold only what the test asked for.
        r.request(QStringLiteral("/standin/control"), {{QStringLiteral("lobby"), QStringLiteral("quiet")}},
                  false);
        client->lines.clear();
        // The user's line comes back to the room under their name.
        QVERIFY(client->send(protocol::FrameCodec::clientFrame(QStringLiteral("chat buna ziua"))));
        // The server puts the speaker's name in front of the text: "chat buna ziua" from player1
        // returns as "chat player1:buna ziua".
        QTRY_VERIFY_WITH_TIMEOUT(client->lines.contains(QStringLiteral("chat player1:buna ziua")), WAIT_MS);
        client->lines.clear();
        r.request(QStringLiteral("/standin/control"), {{QStringLiteral("lobby"), QStringLiteral("invite")}},
                  false);
        QTRY_COMPARE_WITH_TIMEOUT(client->count(QStringLiteral("invita ")), 1, WAIT_MS);
        QVERIFY(client->lines.contains(QStringLiteral("invita 1 ana")));
        client->lines.clear();
        r.request(QStringLiteral("/standin/control"),
                  {{QStringLiteral("lobby"), QStringLiteral("chatflood")}}, false);
        // Waits for the full number before looking at the kinds, since a kind may come late in the
        // flood.
        QTRY_COMPARE_WITH_TIMEOUT(client->count(QStringLiteral("chat ")), 2000, WAIT_MS);
        // Every kind of line is among them.
        for (const char* kind : {"chat [system]:{", "chat [system]:server_message_rating_changed |",
                                 "chat ATENTIE:standart_message", "chat IMPORTANT:", "<b>"})
            QVERIFY2(std::any_of(client->lines.begin(), client->lines.end(),
                                 [kind](const QString& l) { return l.contains(QLatin1String(kind)); }),
                     kind);
        // Text that begins with a slash is passed on as ordinary chat and not acted on by the
        // server.
        QVERIFY(client->lines.contains(QStringLiteral("chat ana:/status away")));

        // The robots' flags; a code without a picture has none.
        QNetworkReply* flag = r.net.get(QNetworkRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1/images/ui/flags/ro.png").arg(r.standin->webPort()))));
        QTRY_VERIFY_WITH_TIMEOUT(flag->isFinished(), WAIT_MS);
        // Read through net directly: request() turns the body into UTF-8 text, which would spoil
        // the bytes of a picture.
        const QImage image = QImage::fromData(flag->readAll(), "PNG");
        QCOMPARE(image.size(), QSize(15, 9));
        // The top left pixel lies in the flag's blue stripe, so its colour shows that the picture
        // is drawn and the right way round.
        QCOMPARE(image.pixelColor(0, 0), QColor(0x00, 0x2B, 0x7F));
        flag->deleteLater();
        QNetworkReply* none = r.net.get(QNetworkRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1/images/ui/flags/eu.png").arg(r.standin->webPort()))));
        QTRY_VERIFY_WITH_TIMEOUT(none->isFinished(), WAIT_MS);
        // A missing flag has to be a real 404; an empty body with status 200 would look like a
        // broken picture.
        QCOMPARE(none->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        none->deleteLater();
    }

    void robotsSpeakAndInvite() {
        Running r;
        QVERIFY(r.start());
        auto client = r.enterRoom();
        QVERIFY(client);
        client->lines.clear();
        // Twenty single steps, each followed by a short wait for the socket. Within them the
        // robots have to chat at least once and invite exactly once, so the count depends on the
        // number of steps.
        for (int i = 0; i < 20; ++i) {
            r.clock.advance(standin::RoomRobots::STEP_MS);
            QTest::qWait(2);
        }
        client->settle();
        QVERIFY(client->count(QStringLiteral("chat ")) > 0);
        QCOMPARE(client->count(QStringLiteral("invita ")), 1); // half a minute in
    }

    void droppedTableConnectionBeforeTheEnd() {
        Running r;
        QVERIFY(r.start());
        auto lobby = r.enterRoom();
        QVERIFY(lobby);
        // With the robots quiet, the lines compared at the end come from this table connection
        // alone.
        r.request(QStringLiteral("/standin/control"), {{QStringLiteral("lobby"), QStringLiteral("quiet")}},
                  false);
        // Table 1 has two robots seated.
        const QString answer = r.request(QStringLiteral("/mobile/open-game"),
                                         {{QStringLiteral("cid"), QStringLiteral("1001")},
                                          {QStringLiteral("camera"), QStringLiteral("1")},
                                          {QStringLiteral("numarJoc"), QStringLiteral("1")}});
        QDomDocument doc;
        QVERIFY(doc.setContent(answer));
        lobby->lines.clear();
        Client table(r.standin->gamePort());
        QVERIFY(table.send(protocol::FrameCodec::authFrame(
            doc.documentElement().firstChildElement(QStringLiteral("a")).text(),
            doc.documentElement().firstChildElement(QStringLiteral("c")).text())));
        QTRY_VERIFY_WITH_TIMEOUT(lobby->lines.contains(QStringLiteral("alatura 1 player1")), WAIT_MS);
        table.socket.disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(lobby->lines.contains(QStringLiteral("pleaca 1 player1")), WAIT_MS);
        // Takes what follows the player's joining line and compares it as a whole: at a table
        // where others sit, the room first hears of the lost connection and then of the leaving,
        // in that order and with nothing between.
        QCOMPARE(lobby->lines.mid(lobby->lines.indexOf(QStringLiteral("alatura 1 player1")) + 1),
                 (QStringList{QStringLiteral("deconectat 1 player1"), QStringLiteral("pleaca 1 player1")}));
    }

    void settingsHideTheAdminRobot() {
        Running r;
        QVERIFY(r.start());
        QTemporaryDir dir;
        QString error;
        QVERIFY(r.standin->writeSettings(dir.filePath(QStringLiteral("s.json")), &error));
        QFile file(dir.filePath(QStringLiteral("s.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The room announces "paznic" to connections like anyone else, as the chat test shows, so
        // it is this list in the settings that marks the name as one to hide.
        const QJsonArray hidden =
            QJsonDocument::fromJson(file.readAll()).object().value(u"_adminArray").toArray();
        QCOMPARE(hidden.size(), 6);
        QCOMPARE(hidden.at(0).toString(), QStringLiteral("paznic"));
    }

    void scriptedRoom() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("room.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script's forms: a plain line is sent, "? " waits for that line from the client, and
        // "+1000" waits that many milliseconds on the clock. Here "sterge 1" needs both the chat
        // line and the second that follows it.
        file.write("creeaza 1 0 30 0 0 300 0 0\n? chat hi\n+1000\nsterge 1\n");
        file.close();
        standin::Options options;
        options.lobbyScript = path;
        Running r(options);
        QVERIFY(r.start());
        auto client = r.enterRoom();
        QVERIFY(client);
        // After the auth answer the script's first line is all that came: with a script set, the
        // robots' tables and people are absent.
        QCOMPARE(client->lines.mid(1), QStringList{QStringLiteral("creeaza 1 0 30 0 0 300 0 0")});
        QVERIFY(client->send(protocol::FrameCodec::clientFrame(QStringLiteral("chat hi"))));
        client->settle();
        // The chat line has been taken, but the clock has not moved, so the count stays at the
        // auth answer and one scripted line.
        QCOMPARE(client->lines.size(), 2); // waiting on the clock
        r.clock.advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(client->lines.last(), QStringLiteral("sterge 1"), WAIT_MS);
    }
};

// Unlike the game session tests this one handles pictures, so it uses the main that can bring up a
// GUI application.
QTEST_MAIN(TestLobbyArea)
#include "tst_lobbyarea.moc"
