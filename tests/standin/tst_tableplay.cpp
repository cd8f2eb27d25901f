// The stand-in's table over the wire, in-process: the start, the user's turn that runs out, a robot's
// time-out claimed or not, the truth and the faults as controls, a watcher of four robots who takes a seat
// that comes free, the return to a paused table, and the scripted mode.
#include "protocol/FrameCodec.h"
#include "standin/PairRegistry.h"
#include "standin/Standin.h"
#include "standin/TableGame.h"
#include "standin/TableRound.h"
#include "support/RawGameClient.h"
#include "support/TableSetup.h"
#include "support/Warnings.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Client = testsupport::RawGameClient;

namespace {

constexpr int WAIT_MS = 8000;

struct Running {
    testsupport::ScopedTableSetup setup; // first made, last gone
    std::unique_ptr<standin::Standin> standin;
    QNetworkAccessManager net;

    explicit Running(standin::Options options = {}) {
        options.turnTime = u"1"_s;
        standin::RoundSetup& round = standin::RoundSetup::configured();
        round.robotPaceMs = 0;
        round.dealPauseMs = 300;
        round.doubles = false; // these tables start on the first turn
        round.userGraceMs = 400;
        round.winTimeoutMs = 600;
        standin = std::make_unique<standin::Standin>(options);
    }
    bool start() {
        QString error;
        return standin->start(&error);
    }
    QString get(const QString& pathAndQuery) {
        QNetworkReply* reply = net.get(
            QNetworkRequest(QUrl(u"http://127.0.0.1:%1%2"_s.arg(standin->webPort()).arg(pathAndQuery))));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, WAIT_MS))
            return u"<timeout>"_s;
        const QString body = QString::fromUtf8(reply->readAll());
        reply->deleteLater();
        return body;
    }
    // The answer of one control, without the shell's first line.
    QString control(const QString& query) { return get(u"/standin/control?"_s + query).section(u'\n', 1); }
    QJsonObject state() { return QJsonDocument::fromJson(control(u"table=state"_s).toUtf8()).object(); }

    // A table connection let in with a fresh pair for the table numbered (-1: a new table).
    std::unique_ptr<Client> openTable(int number = -1) {
        QNetworkRequest request(QUrl(u"http://127.0.0.1:%1/mobile/open-game"_s.arg(standin->webPort())));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
        QNetworkReply* reply =
            net.post(request, "cid=1&gameName=rummy&camera=1&numarJoc=" + QByteArray::number(number));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, WAIT_MS))
            return nullptr;
        QDomDocument doc;
        if (!doc.setContent(reply->readAll()))
            return nullptr;
        reply->deleteLater();
        const QString a = doc.documentElement().firstChildElement(u"a"_s).text();
        const QString c = doc.documentElement().firstChildElement(u"c"_s).text();
        auto client = std::make_unique<Client>(standin->gamePort());
        if (!client->send(protocol::FrameCodec::authFrame(a, c)))
            return nullptr;
        return client;
    }
    // A table with the three robots seated and the user ready: the game has started.
    std::unique_ptr<Client> startedTable() {
        auto client = openTable();
        if (!client ||
            !QTest::qWaitFor([&] { return client->count(u"indicatie position 3 "_s) == 1; }, WAIT_MS))
            return nullptr;
        client->send(protocol::FrameCodec::clientFrame(u"gata"_s));
        if (!QTest::qWaitFor([&] { return client->lines.contains(u"incepe"_s); }, WAIT_MS))
            return nullptr;
        return client;
    }
};

bool waitFor(Client& client, const QString& line, int ms = WAIT_MS) {
    return QTest::qWaitFor([&] { return client.lines.contains(line); }, ms);
}

void say(Client& client, const QString& line) {
    client.send(protocol::FrameCodec::clientFrame(line));
}

// The lines after the first that starts with the prefix (all of them when none does).
QStringList linesAfter(const Client& client, const QString& prefix) {
    const auto at = std::find_if(client.lines.begin(), client.lines.end(),
                                 [&](const QString& l) { return l.startsWith(prefix); });
    return at == client.lines.end() ? client.lines : QStringList(at + 1, client.lines.end());
}

// The table's number, from its first "numarJoc" line.
int tableNumber(const Client& client) {
    const QStringList named = client.lines.filter(QRegularExpression(u"^numarJoc "_s));
    return named.isEmpty() ? -1 : named.first().section(u' ', 1).toInt();
}

// The document of the first "rezumat" line, or a null one.
QDomDocument resumeOf(const Client& client) {
    QDomDocument doc;
    for (const QString& line : client.lines) {
        if (line.startsWith(u"rezumat "_s)) {
            doc.setContent(line.mid(8));
            break;
        }
    }
    return doc;
}

} // namespace

class TestTablePlay : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // The user's turn runs past the turn time and the grace: a client fault, and the table ends.
    void theUsersTurnRunsOut() {
        Running r;
        QVERIFY(r.start());
        auto client = r.startedTable();
        QVERIFY(client);
        QVERIFY(waitFor(*client, u"eLaMutare player1"_s));
        const QJsonObject state = r.state();
        QCOMPARE(state.value(u"phase"_s).toString(), u"play"_s);
        QCOMPARE(state.value(u"turn"_s).toString(), u"player1"_s);
        QCOMPARE(state.value(u"racks"_s).toArray().at(0).toArray().size(), 14);
        QCOMPARE(state.value(u"wall"_s).toInt() + 3, 49); // three robots drew
        QCOMPARE(state.value(u"strip"_s).toArray().size(), 3);
        QVERIFY(waitFor(*client, u"deconecteaza standart_message28"_s));
        const QString faults = r.control(u"table=faults"_s);
        QVERIFY2(faults.startsWith(u"table faults: 1\n"_s), qPrintable(faults));
        QVERIFY(faults.contains(u"turn ran"_s));
    }

    // A robot's turn runs out: everyone hears it, and the user's claim within the window wins the game.
    void aRobotsTimeOutClaimed() {
        Running r;
        QVERIFY(r.start());
        auto client = r.startedTable();
        QVERIFY(client);
        QVERIFY(r.control(u"table=robot-timeout"_s).startsWith(u"table: robot-timeout"_s));
        QVERIFY(waitFor(*client, u"mutare robot1 timeout"_s));
        client->send(protocol::FrameCodec::clientFrame(u"mutare wintimeout"_s));
        QVERIFY(waitFor(*client, u"castiga player1"_s));
        QVERIFY(waitFor(*client, u"rating player1 1512"_s));
        QCOMPARE(client->count(u"rating "_s), 4);
        QVERIFY(client->count(u"indicatie score player1 1 50 robot1 0 "_s) == 1);
        // The Dealer announced the deal and names the round's winner, with the keyed result, before the
        // game's end; the user's seat says nothing of its own.
        const qsizetype deal = client->lines.indexOf(QRegularExpression(u"indicatie deal \\d+( \\d+){14}"_s));
        QVERIFY(deal > 0);
        QCOMPARE(client->lines.at(deal - 1), u"chat Dealer:Runda 1: player1 imparte pietrele."_s);
        const qsizetype won = client->lines.indexOf(u"chat [system]:{server_message_won_pot,player1,50}"_s);
        QVERIFY(won > deal);
        QCOMPARE(client->lines.at(won - 1), u"chat Dealer:player1 a castigat runda!"_s);
        QVERIFY(won < client->lines.indexOf(u"castiga player1"_s));
        QCOMPARE(client->count(u"chat player1:"_s), 0);
        QCOMPARE(r.state().value(u"phase"_s).toString(), u"game end"_s);
        // The start window is back: the user's "gata" starts the next game.
        client->send(protocol::FrameCodec::clientFrame(u"gata"_s));
        QVERIFY(QTest::qWaitFor([&] { return client->count(u"incepe"_s) == 2; }, WAIT_MS));
        QCOMPARE(r.control(u"table=faults"_s), u"table faults: 0"_s);
    }

    // Unclaimed, the robot's time-out is followed by its automatic move in the full relayed form.
    void aRobotsTimeOutUnclaimed() {
        Running r;
        QVERIFY(r.start());
        auto client = r.startedTable();
        QVERIFY(client);
        r.control(u"table=robot-timeout"_s);
        QVERIFY(waitFor(*client, u"mutare robot1 timeout"_s));
        const qsizetype at = client->lines.indexOf(u"mutare robot1 timeout"_s);
        QVERIFY(QTest::qWaitFor([&] { return client->count(u"mutare robot1 58 63 "_s) == 1; }, WAIT_MS));
        const qsizetype move = client->lines.indexOf(QRegularExpression(u"mutare robot1 58 63 .*"_s));
        QVERIFY(move > at);
        QVERIFY2(client->lines.at(move).endsWith(u" 66 0 64 0 0"_s), qPrintable(client->lines.at(move)));
        // A claim after the window is late: ignored, no fault.
        client->send(protocol::FrameCodec::clientFrame(u"mutare wintimeout"_s));
        QTest::qWait(200);
        QCOMPARE(client->count(u"castiga"_s), 0);
        QCOMPARE(r.control(u"table=faults"_s), u"table faults: 0"_s);
    }

    // A watcher comes in mid-round at a table of four robots: the arrival as a spectator, every seat, the
    // round without a rack; from then on the robots' moves and, at the next deal, the indicator alone.
    // Nothing asks the watcher to move.
    void aWatcherSeesTheRobotsPlay() {
        Running r;
        standin::TableGame::configured().rounds = 2;
        standin::TableGame::configured().roundPauseMs = 100;
        QVERIFY(r.start());
        QCOMPARE(r.control(u"table=watch"_s), u"table: watch (the next table connection)"_s);
        auto client = r.openTable();
        QVERIFY(client);
        QVERIFY(QTest::qWaitFor([&] { return client->count(u"rezumat "_s) == 1; }, WAIT_MS));
        const qsizetype first = client->lines.indexOf(u"numarJoc %1"_s.arg(tableNumber(*client)));
        QVERIFY(first >= 0);
        QCOMPARE(client->lines.mid(first + 1, 4),
                 (QStringList{u"parametrii 0 1 0 0"_s, u"spectator alatura player1 1500"_s,
                              u"context 0 robot1 1 robot2 2 robot3 3 robot4"_s, u"gazda robot1"_s}));
        QVERIFY(client->lines.at(first + 5).startsWith(u"rezumat "_s));
        const QDomDocument resume = resumeOf(*client);
        QVERIFY2(!resume.isNull(), qPrintable(client->lines.join(u'\n')));
        const QDomElement areas = resume.documentElement().firstChildElement(u"areas"_s);
        QCOMPARE(areas.firstChildElement(u"inHands"_s).text(), QString());
        QCOMPARE(areas.firstChildElement(u"wall"_s).text().toInt(), 49);
        QCOMPARE(resume.documentElement().firstChildElement(u"players"_s).childNodes().size(), 4);
        // The next round's deal, after the first round's end: the indicator alone.
        QVERIFY(QTest::qWaitFor([&] { return client->count(u"indicatie roundEnd"_s) == 1; }, WAIT_MS));
        QVERIFY(QTest::qWaitFor([&] { return client->count(u"indicatie deal "_s) == 1; }, WAIT_MS));
        const QStringList deal = client->lines.filter(QRegularExpression(u"^indicatie deal "_s));
        QVERIFY2(QRegularExpression(u"^indicatie deal \\d+$"_s).match(deal.first()).hasMatch(),
                 qPrintable(deal.first()));
        QVERIFY(client->count(u"mutare robot"_s) > 4);
        QCOMPARE(client->count(u"eLaMutare player1"_s), 0);
        const QJsonObject state = r.state();
        QCOMPARE(state.value(u"userSeat"_s).toInt(), -1);
        QCOMPARE(r.control(u"table=faults"_s), u"table faults: 0"_s);
    }

    // "spectator toPlayer" seats a watcher only in a free seat; without one the answer is "iaLocError",
    // at a table the user plays at as well.
    void aSeatForTheWatcher_data() {
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("seatFree");
        QTest::newRow("watching, a robot left") << true << true;
        QTest::newRow("watching, every seat taken") << true << false;
        QTest::newRow("playing, a robot left") << false << true;
    }
    void aSeatForTheWatcher() {
        QFETCH(bool, watching);
        QFETCH(bool, seatFree);
        Running r;
        standin::TableGame::configured().rounds = 1;
        // The watched game is still on when the leave is asked for.
        standin::RoundSetup::configured().dealPauseMs = 1000;
        QVERIFY(r.start());
        if (watching)
            r.control(u"table=watch"_s);
        auto client = r.openTable();
        QVERIFY(client);
        QVERIFY(waitFor(*client, watching ? u"gazda robot1"_s : u"indicatie position 3 robot3"_s));
        if (seatFree && watching) {
            // A robot leaves between games: the game on now ends first.
            QCOMPARE(r.control(u"table=leave"_s), u"table: leave (after the game)"_s);
            QVERIFY(QTest::qWaitFor([&] { return client->count(u"pleaca "_s) == 1; }, WAIT_MS));
            const qsizetype left = client->lines.indexOf(u"pleaca robot4"_s);
            QVERIFY(left > client->lines.indexOf(QRegularExpression(u"castiga .*"_s)));
        } else if (seatFree) {
            // Before the start it leaves at once; another robot takes the seat a moment later.
            QCOMPARE(r.control(u"table=leave"_s), u"table: leave"_s);
            QVERIFY(waitFor(*client, u"pleaca robot3"_s));
        }
        const qsizetype before = client->lines.size();
        say(*client, u"spectator toPlayer"_s);
        if (!watching || !seatFree) {
            QVERIFY(waitFor(*client, u"iaLocError"_s));
            if (!watching)
                QVERIFY(waitFor(*client, u"indicatie position 3 robot4"_s));
            QCOMPARE(client->count(u"spectator pleaca"_s), 0);
            QCOMPARE(client->count(u"alatura player1"_s), watching ? 0 : 1);
            return;
        }
        QVERIFY(client->waitForLines(int(before) + 3));
        QCOMPARE(client->lines.mid(before, 3),
                 (QStringList{u"spectator pleaca player1"_s, u"alatura player1 1500"_s,
                              u"indicatie position 3 player1"_s}));
        // Seated, the user starts the next game and is dealt a rack and the turn.
        say(*client, u"gata"_s);
        QVERIFY(waitFor(*client, u"incepe"_s));
        const QStringList after = linesAfter(*client, u"spectator pleaca"_s);
        QCOMPARE(after.filter(QRegularExpression(u"^gata "_s)),
                 (QStringList{u"gata player1"_s, u"gata robot1"_s, u"gata robot2"_s, u"gata robot3"_s}));
        QVERIFY(QTest::qWaitFor(
            [&] { return linesAfter(*client, u"incepe"_s).contains(u"eLaMutare player1"_s); }, WAIT_MS));
        QVERIFY(!linesAfter(*client, u"incepe"_s)
                     .filter(QRegularExpression(u"^indicatie deal \\d+( \\d+){14}$"_s))
                     .isEmpty());
        const QJsonObject state = r.state();
        QCOMPARE(state.value(u"userSeat"_s).toInt(), 3);
        QCOMPARE(state.value(u"turn"_s).toString(), u"player1"_s);
        QCOMPARE(state.value(u"racks"_s).toArray().at(3).toArray().size(), 14);
        // A second "spectator toPlayer" from the seated user finds no seat.
        say(*client, u"spectator toPlayer"_s);
        QVERIFY(waitFor(*client, u"iaLocError"_s));
    }

    // Two tables wait for their user: coming back to one resumes that one, the other goes on waiting;
    // a new table is not a return.
    void theReturnTakesItsOwnTable() {
        Running r;
        QVERIFY(r.start());
        int numbers[2] = {0, 0};
        for (int& number : numbers) {
            auto client = r.startedTable();
            QVERIFY(client);
            number = tableNumber(*client);
            client->socket.disconnectFromHost();
            QVERIFY(client->waitForClosed());
            QTest::qWait(100);
        }
        QVERIFY(numbers[0] != numbers[1]);
        auto fresh = r.openTable();
        QVERIFY(fresh && waitFor(*fresh, u"indicatie position 3 robot3"_s));
        QVERIFY(tableNumber(*fresh) != numbers[0]);
        QVERIFY(tableNumber(*fresh) != numbers[1]);
        QCOMPARE(fresh->count(u"rezumat "_s), 0);
        for (const int number : {numbers[1], numbers[0]}) {
            auto back = r.openTable(number);
            QVERIFY(back);
            QVERIFY(QTest::qWaitFor([&] { return back->count(u"rezumat "_s) == 1; }, WAIT_MS));
            QCOMPARE(tableNumber(*back), number);
            QVERIFY(back->lines.contains(u"context 0 player1 1 robot1 2 robot2 3 robot3"_s));
            QVERIFY(!resumeOf(*back).isNull());
        }
    }

    // The scripted mode plays the file on every table connection, with the lobby script's reader.
    void tableScript() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("numarJoc 5\n+50\n? gata\nincepe\n\n? mutare wintimeout\nchat Dealer:gata\n");
        file.close();
        standin::Options options;
        options.tableScript = file.fileName();
        Running r(options);
        QVERIFY(r.start());
        auto client = r.openTable();
        QVERIFY(client);
        QVERIFY(waitFor(*client, u"numarJoc 5"_s));
        client->send(protocol::FrameCodec::clientFrame(u"gata"_s));
        QVERIFY(waitFor(*client, u"incepe"_s));
        client->send(protocol::FrameCodec::clientFrame(u"negata"_s));
        QVERIFY(QTest::qWaitFor([&] { return r.control(u"table=faults"_s).startsWith(u"table faults: 1"_s); },
                                WAIT_MS));
        QVERIFY(!client->lines.contains(u"chat Dealer:gata"_s));
    }
};

QTEST_MAIN(TestTablePlay)
#include "tst_tableplay.moc"
