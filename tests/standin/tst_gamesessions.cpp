// The stand-in's game server run in-process, as the client's connection meets it.
#include "platform/BuildSettings.h"
#include "protocol/FrameCodec.h"
#include "standin/Clock.h"
#include "standin/GameServer.h"
#include "standin/PairRegistry.h"
#include "standin/SessionScript.h"
#include "standin/Standin.h"
#include "support/AuthDocument.h"
#include "support/RawGameClient.h"
#include "support/Warnings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using protocol::FrameCodec::authFrame;
using protocol::FrameCodec::clientFrame;
using standin::ScriptStep;

namespace {

// Upper bound in milliseconds for the qWaitFor calls below. They return as soon as their condition
// holds, so a passing run does not spend this time.
constexpr int WAIT_MS = 5000;
// Milliseconds since the epoch, with a remainder below the second on purpose visible: the auth
// document carries whole seconds, so 1700000123456 has to come out as 1700000123.
constexpr qint64 CLOCK_START_MS = 1'700'000'123'456;

using Client = testsupport::RawGameClient;

// A stand-in on free ports with a clock that only moves when told.
struct Running {
    standin::ManualClock clock{CLOCK_START_MS};
    std::unique_ptr<standin::Standin> standin;

    explicit Running(bool admitAnyPair = false) {
        standin::Options options;
        options.admitAnyPair = admitAnyPair;
        standin = std::make_unique<standin::Standin>(options, &clock);
    }
    bool start() {
        QString error;
        const bool ok = standin->start(&error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }
    quint16 port() const { return standin->gamePort(); }
    // The registry is reached through a free function and is not owned by this object. Clearing it
    // here keeps the pairs of one data row from being known in the next.
    ~Running() { standin::pairRegistry().clear(); }

    // The auth line of a fresh pair for a seat at table 7 of room 3, played by the area named.
    QByteArray issue(const QString& user, const QString& area = QString()) {
        // Room and table go in twice, as numbers on the entry and as text in its identity, and the
        // two have to agree. The auth test reads "3" and "7" back from the document. With no area
        // named, the tests still expect the lines to reach the area set under "table".
        standin::PairEntry entry;
        entry.identity.area = area;
        entry.kind = standin::PairEntry::Kind::Table;
        entry.user = user;
        entry.room = 3;
        entry.table = 7;
        entry.identity.room = QStringLiteral("3");
        entry.identity.nr = QStringLiteral("7");
        // The registry makes up the pair, so the frame can only be built after issuing. Each call
        // gives a line for one more connection.
        const auto pair = standin->pairs().issue(entry);
        return authFrame(pair.a, pair.c);
    }
};

} // namespace

class TestGameSessions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well as each test. A test that provokes a warning
    // has to announce it with ignoreMessage first.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void authIsAnswered_data() {
        QTest::addColumn<bool>("admitAnyPair");
        QTest::addColumn<QString>("first"); // "issued": the pair the registry handed out
        QTest::addColumn<QString>("login"); // empty: refused
        QTest::newRow("issued pair") << false << QStringLiteral("issued") << QStringLiteral("ion");
        QTest::newRow("unknown pair") << false << QStringLiteral("auth ana 7f3e") << QString();
        QTest::newRow("issued pair, any admitted")
            << true << QStringLiteral("issued") << QStringLiteral("ion");
        // The same line as in the second row, now let in: with no entry behind it, the first word
        // after "auth" serves as the login.
        QTest::newRow("unknown pair, any admitted")
            << true << QStringLiteral("auth ana 7f3e") << QStringLiteral("ana");
        // Two spaces after "auth" leave the first word empty. That is refused even when unknown
        // pairs are admitted, since there would be no login to give.
        QTest::newRow("empty word, any admitted") << true << QStringLiteral("auth  7f3e") << QString();
        QTest::newRow("not an auth line") << true << QStringLiteral("gata") << QString();
    }

    // A pair the registry handed out is let in as its entry, with the clock's time in the document; an
    // unknown one gets "auth error" and the connection ends.
    void authIsAnswered() {
        QFETCH(bool, admitAnyPair);
        QFETCH(QString, first);
        QFETCH(QString, login);
        Running r(admitAnyPair);
        QVERIFY(r.start());
        // Issued in every row, also where another line is sent, so the unknown pair is refused by
        // a registry that does hold an entry.
        const QByteArray issued = r.issue(QStringLiteral("ion"));
        Client client(r.port());
        // The issued line is already a full frame from authFrame. The other rows are framed by
        // hand with a newline and a zero byte, because "gata" is not an auth line at all.
        QVERIFY(client.send(first == QLatin1String("issued") ? issued : first.toUtf8() + "\n" + '\0'));
        QVERIFY(client.waitForLines(1));
        if (login.isEmpty()) {
            QCOMPARE(client.lines.first(), QStringLiteral("auth error"));
            QVERIFY(client.waitForClosed());
            // Counted after the close, when nothing more can arrive: the refusal is the single
            // line of the connection.
            QCOMPARE(client.lines.size(), 1);
            return;
        }
        const QString answer = client.lines.first();
        QVERIFY2(answer.startsWith(QLatin1String("auth ok <")), qPrintable(answer.left(40)));
        // "auth ok " is eight characters long, so mid(8) starts at the "<" of the document. The
        // helper reports a document it cannot parse under the key "error".
        const auto fields = authDocumentFields(answer.mid(8));
        QCOMPARE(fields.value(QStringLiteral("error")), QString());
        QCOMPARE(fields.value(QStringLiteral("identity/login")), login);
        QCOMPARE(fields.value(QStringLiteral("identity/time")), QString::number(CLOCK_START_MS / 1000));
        // Room and table come from the registry's entry, so a pair that was merely admitted has
        // none to compare.
        if (first == QLatin1String("issued")) {
            QCOMPARE(fields.value(QStringLiteral("where/room")), QStringLiteral("3"));
            QCOMPARE(fields.value(QStringLiteral("game/nr")), QStringLiteral("7"));
        }
        QCOMPARE(r.standin->gameServer().sessions().size(), 1);
        QVERIFY(r.standin->gameServer().sessions().first()->isAuthenticated());
    }

    // "ping" is answered, the keep-alive "pong" taken silently, and every other line goes to the area;
    // however the bytes are cut into reads, each line arrives once and whole.
    void framesAcrossReads_data() {
        QTest::addColumn<int>("chunk"); // bytes per write; 0: all in one
        QTest::newRow("one write") << 0;
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("five bytes") << 5;
        QTest::newRow("thirteen bytes") << 13;
    }

    void framesAcrossReads() {
        QFETCH(int, chunk);
        Running r;
        // Neither "ping" nor "pong" is in the script. If one of them reached the area, it would
        // meet an expect step for another line and show up in errors().
        standin::ScriptArea area(r.clock, {ScriptStep::expect(QStringLiteral("gata")),
                                           ScriptStep::send(QStringLiteral("gata ion")),
                                           ScriptStep::expect(QStringLiteral("chat \u0219i \U0001F600"))});
        r.standin->gameServer().setArea(QStringLiteral("table"), &area);
        QStringList heard;
        QObject::connect(&r.standin->gameServer(), &standin::GameServer::lineReceived, r.standin.get(),
                         [&](standin::GameSession*, const QString& line) { heard << line; });
        QVERIFY(r.start());
        // All frames follow the auth line without waiting for its answer, so in the one-write row
        // the server has to find the later frames in the same bytes as the auth.
        const QByteArray bytes = r.issue(QStringLiteral("ion")) + clientFrame(QStringLiteral("pong")) +
                                 clientFrame(QStringLiteral("gata")) + clientFrame(QStringLiteral("ping")) +
                                 clientFrame(QStringLiteral("chat \u0219i \U0001F600"));
        Client client(r.port());
        if (chunk == 0) {
            QVERIFY(client.send(bytes));
        } else {
            for (qsizetype at = 0; at < bytes.size(); at += chunk) {
                QVERIFY(client.send(bytes.mid(at, chunk)));
                // The pause runs the event loop between writes, so the pieces tend to reach the
                // server as separate reads instead of being joined in the socket.
                QTest::qWait(2);
            }
        }
        QVERIFY(client.waitForLines(3));
        // The last chat line gets no answer, so the client's three lines do not prove that it has
        // arrived. The server's signal does.
        QVERIFY(QTest::qWaitFor([&] { return heard.size() >= 2; }, WAIT_MS));
        // Time for a line delivered twice to appear before the exact comparisons.
        QTest::qWait(50);
        QVERIFY(client.lines.first().startsWith(QLatin1String("auth ok ")));
        // The answers keep the order of the questions: "gata" was sent before "ping", so "gata
        // ion" comes before "pong".
        QCOMPARE(client.lines.mid(1), (QStringList{QStringLiteral("gata ion"), QStringLiteral("pong")}));
        QCOMPARE(heard, (QStringList{QStringLiteral("gata"), QStringLiteral("chat \u0219i \U0001F600")}));
        QCOMPARE(area.errors(), QStringList{});
        QVERIFY(area.scriptOf(*r.standin->gameServer().sessions().first())->isDone());
    }

    // "?table=refuse" and "?table=badxml" answer the next table connection's auth with "auth error" and a
    // close, or with "auth ok " and a document that is not XML, after which the table plays on as usual;
    // the connection after it is answered as usual.
    void tableAuthControls_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("refuse") << QStringLiteral("refuse");
        QTest::newRow("badxml") << QStringLiteral("badxml");
    }
    void tableAuthControls() {
        QFETCH(QString, control);
        Running r;
        QVERIFY(r.start());
        QStringList replies;
        // Each area's control is offered the query and returns nothing when it is not meant for
        // it. The comparison after the loop shows that exactly one replied.
        for (const auto& area : r.standin->context().controls) {
            if (const std::optional<QString> reply = area(QUrlQuery(QStringLiteral("table=") + control)))
                replies << *reply;
        }
        QCOMPARE(replies, QStringList{QStringLiteral("table: ") + control});

        Client first(r.port());
        QVERIFY(first.send(r.issue(QStringLiteral("player1"), QStringLiteral("table"))));
        if (control == QLatin1String("refuse")) {
            QVERIFY(first.waitForLines(1));
            QCOMPARE(first.lines.first(), QStringLiteral("auth error"));
            QVERIFY(first.waitForClosed());
            QCOMPARE(first.lines.size(), 1);
        } else {
            // The second line shows that the session goes on although the client could not read
            // the document: the table still opens with its number.
            QVERIFY(first.waitForLines(2));
            QVERIFY2(first.lines.first().startsWith(QLatin1String("auth ok ")),
                     qPrintable(first.lines.first()));
            QVERIFY(!authDocumentFields(first.lines.first().mid(8)).value(QStringLiteral("error")).isEmpty());
            QCOMPARE(first.lines.at(1), QStringLiteral("numarJoc 7"));
        }

        // Same user and table as before, with a fresh pair. In the badxml row the first connection
        // is still open, so the control must have been used up by one auth, not by a disconnect.
        Client second(r.port());
        QVERIFY(second.send(r.issue(QStringLiteral("player1"), QStringLiteral("table"))));
        QVERIFY(second.waitForLines(2));
        QVERIFY2(second.lines.first().startsWith(QLatin1String("auth ok ")),
                 qPrintable(second.lines.first()));
        const auto fields = authDocumentFields(second.lines.first().mid(8));
        QCOMPARE(fields.value(QStringLiteral("error")), QString());
        QCOMPARE(fields.value(QStringLiteral("identity/login")), QStringLiteral("player1"));
        QCOMPARE(second.lines.at(1), QStringLiteral("numarJoc 7"));
    }

    // The scripted mode plays its lines at the clock's times and waits for the client's; a wrong client
    // line stops it, and a connection that ends early is noted.
    void scriptedSession_data() {
        QTest::addColumn<QString>("reply");    // the client's line after the start; empty: it leaves
        QTest::addColumn<QStringList>("sent"); // after the auth answer
        QTest::addColumn<QString>("error");
        const QStringList opening{QStringLiteral("numarJoc 7"), QStringLiteral("gazda ion")};
        QTest::newRow("as scripted") << QStringLiteral("gata")
                                     << opening + QStringList{QStringLiteral("incepe")} << QString();
        // "negata" ends in "gata", so this row also shows that an expect step compares the whole
        // line.
        QTest::newRow("wrong line") << QStringLiteral("negata") << opening
                                    << QStringLiteral("expected \"gata\", got \"negata\"");
        QTest::newRow("client leaves")
            << QString() << opening << QStringLiteral("the connection ended with steps left");
    }

    void scriptedSession() {
        QFETCH(QString, reply);
        QFETCH(QStringList, sent);
        QFETCH(QString, error);
        Running r;
        // Waits count from the moment the step is reached: "gazda ion" is due 1000 ms after the
        // first line, and "incepe" 500 ms after the client's "gata", whenever that comes.
        standin::ScriptArea area(r.clock,
                                 {ScriptStep::send(QStringLiteral("numarJoc 7")), ScriptStep::wait(1000),
                                  ScriptStep::send(QStringLiteral("gazda ion")),
                                  ScriptStep::expect(QStringLiteral("gata")), ScriptStep::wait(500),
                                  ScriptStep::send(QStringLiteral("incepe"))});
        r.standin->gameServer().setArea(QStringLiteral("table"), &area);
        QVERIFY(r.start());
        Client client(r.port());
        QVERIFY(client.send(r.issue(QStringLiteral("ion"))));
        QVERIFY(client.waitForLines(2));
        QCOMPARE(client.lines.at(1), QStringLiteral("numarJoc 7"));
        // One millisecond short of the wait. The real pause after it gives a line sent too early
        // the chance to arrive, and the next advance(1) completes the 1000.
        r.clock.advance(999);
        QTest::qWait(50);
        QCOMPARE(client.lines.size(), 2);
        r.clock.advance(1);
        QVERIFY(client.waitForLines(3));
        QCOMPARE(client.lines.at(2), QStringLiteral("gazda ion"));

        if (reply.isEmpty()) {
            client.socket.disconnectFromHost();
            QVERIFY(QTest::qWaitFor([&] { return !area.errors().isEmpty(); }, WAIT_MS));
        } else {
            QVERIFY(client.send(clientFrame(reply)));
            // Advancing before the server has read the reply would be lost on the script, as its
            // 500 ms wait would not have begun. A pending timer shows that it has; a wrong line
            // leaves an error instead.
            QVERIFY(
                QTest::qWaitFor([&] { return r.clock.pending() > 0 || !area.errors().isEmpty(); }, WAIT_MS));
            // Done for the wrong line too: there the time passes and "incepe" must still not be
            // sent.
            r.clock.advance(500);
            QTest::qWait(50);
        }
        QCOMPARE(client.lines.mid(1), sent);
        QCOMPARE(area.errors(), error.isEmpty() ? QStringList{} : QStringList{error});
    }

    // A frame past the limit ends the connection; the server goes on taking new ones.
    void overlongFrameEndsTheConnection() {
        Running r(true);
        QVERIFY(r.start());
        Client client(r.port());
        QVERIFY(client.send(authFrame(QStringLiteral("ana"), QStringLiteral("7f3e"))));
        QVERIFY(client.waitForLines(1));
        // Has to come before the send, and the test fails if the message never appears. The number
        // is spelled out, so it must follow any change of MAX_FRAME_BYTES.
        QTest::ignoreMessage(QtWarningMsg, "client frame longer than 1048576 bytes; dropping the connection");
        // One byte over the limit and no zero byte at the end: the server has to act on the length
        // alone, without waiting for the frame to finish.
        QVERIFY(client.send(QByteArray(int(protocol::FrameCodec::MAX_FRAME_BYTES) + 1, 'Q')));
        QVERIFY(client.waitForClosed());
        Client next(r.port());
        QVERIFY(next.send(authFrame(QStringLiteral("ion"), QStringLiteral("x"))));
        QVERIFY(next.waitForLines(1));
        QVERIFY(next.lines.first().startsWith(QLatin1String("auth ok ")));
    }

    // A port that is taken is an error for the caller, never the end of the process.
    void takenPortIsAnError_data() {
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("says");
        QTest::newRow("web port") << true << QStringLiteral("for the web service");
        QTest::newRow("game port") << false << QStringLiteral("for the game server");
    }

    void takenPortIsAnError() {
        QFETCH(bool, web);
        QFETCH(QString, says);
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        standin::Options options;
        (web ? options.webPort : options.gamePort) = holder.serverPort();
        standin::Standin standin(options);
        // Only the web port's failure is also logged. Announcing the message in the game row would
        // fail that row, since Qt Test reports an ignored message that was never received.
        if (web)
            QTest::ignoreMessage(QtCriticalMsg, "listen failed: The bound address is already in use");
        QString error;
        QVERIFY(!standin.start(&error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY2(error.contains(QString::number(holder.serverPort())), qPrintable(error));
    }

    // The settings file a local run gives the client: the built-in settings, every host at the stand-in.
    void settingsPointAtTheStandin() {
        Running r;
        QVERIFY(r.start());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        QString error;
        QVERIFY2(r.standin->writeSettings(path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
        // The web port is chosen at start, so the settings can only be right when they are written
        // after start().
        const QString host = QStringLiteral("http://127.0.0.1:%1").arg(r.standin->webPort());
        for (const char* key : {"webHost", "paymentHost", "imageHost", "helpHost"})
            QCOMPARE(settings.value(QLatin1String(key)).toString(), host);
        QCOMPARE(settings.value(QStringLiteral("gameServerPort")).toInt(), int(r.port()));
        // The four hosts and the port make five keys, so a size above six means that settings not
        // checked here were written too.
        QVERIFY(settings.size() > 6); // the rest of the built-in settings come along
        platform::BuildSettings read; // and the client takes the file
        QVERIFY2(platform::BuildSettings::loadFile(path, &read, &error), qPrintable(error));
        QCOMPARE(read.webHost, host);

        // The folder "missing" is never created, so the file cannot be opened. The error has to
        // name the path.
        QVERIFY(!r.standin->writeSettings(dir.filePath(QStringLiteral("missing/settings.json")), &error));
        QVERIFY2(error.contains(QLatin1String("missing/settings.json")), qPrintable(error));
    }
};

// A QCoreApplication is enough here: the tests need an event loop and sockets but no display.
QTEST_GUILESS_MAIN(TestGameSessions)
#include "tst_gamesessions.moc"
