// The lobby against the stand-in service run as its own process: a room pair from "/mobile/open-room",
// then the scripted room and the robots' room as the lobby shows them.
#include "lobby/LobbyWindow.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "platform/HttpClient.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using lobby::LobbyWindow;

namespace {
// Bounds each single wait; the loops in start() begin a new one for every piece of output.
constexpr int WAIT_MS = 5000;

// Starts the service, gets a room pair from it and builds a lobby pointed at its ports. start()
// has to succeed before openRoom() or lobby(), since both use the ports it reads.
struct Standin {
    QProcess process;
    quint16 webPort = 0;
    quint16 gamePort = 0;
    // The room pair is asked of the stand-in over the network; the lobby's own requests (the players'
    // pictures, addressed to the configured web host) go to a recording service that answers none, so
    // nothing leaves this machine and no request is still on its way when the test ends.
    platform::NetworkHttpClient network;
    // Must stay above installedWeb, which takes its address: it is then built first and destroyed
    // last.
    shelltest::FakeWebService web;
    platform::HttpClient::ScopedInstance installedWeb{&web};

    // Failures come back as false, so that the test function itself can check the result and stop
    // there.
    bool start(const QStringList& extra) {
        process.setProgram(QStringLiteral(KAVELTO_STANDIN_BINARY));
        process.setArguments(QStringList{QStringLiteral("--web-port"), QStringLiteral("0"),
                                         QStringLiteral("--game-port"), QStringLiteral("0"),
                                         QStringLiteral("--quiet")} +
                             extra);
        process.start();
        if (!process.waitForStarted(WAIT_MS))
            return false;
        // The system picks the ports, so they are read from the output: text ending in ":40001,
        // game server port 40002" gives 40001 for the web and 40002 for the game.
        const QRegularExpression ready(QStringLiteral("127.0.0.1:(\\d+), game server port (\\d+)"));
        QString out;
        QRegularExpressionMatch match;
        // The first pass tries an empty text, which cannot match, so at least one read takes
        // place. Later pieces are added to the earlier ones because the line may arrive split.
        while (!(match = ready.match(out)).hasMatch()) {
            if (!process.waitForReadyRead(WAIT_MS))
                return false;
            out += QString::fromLocal8Bit(process.readAllStandardOutput());
        }
        webPort = quint16(match.captured(1).toUInt());
        gamePort = quint16(match.captured(2).toUInt());
        return true;
    }
    // Runs before the members are destroyed, so the process has been told to stop while the web
    // services still exist.
    ~Standin() {
        process.kill();
        process.waitForFinished(WAIT_MS);
    }

    // The pair of room 1 for the local user.
    bool openRoom(QString* a, QString* c) {
        QString answer;
        bool done = false;
        // The callbacks write to the two locals above by reference; declared after them, this
        // object is destroyed before them.
        QObject context;
        network.post(
            QStringLiteral("http://127.0.0.1:%1/mobile/open-room").arg(webPort),
            {{QStringLiteral("cid"), QStringLiteral("1001")},
             {QStringLiteral("param"), QStringLiteral("1")},
             {QStringLiteral("gameName"), QStringLiteral("rummy")}},
            &context,
            [&](const QString& text) {
                answer = text;
                done = true;
            },
            [&] { done = true; });
        // Both callbacks set done, so a failed request ends the wait early. It leaves the answer
        // empty, which ends in false below.
        if (!QTest::qWaitFor([&] { return done; }, WAIT_MS))
            return false;
        QDomDocument doc;
        if (!doc.setContent(answer))
            return false;
        *a = doc.documentElement().firstChildElement(QStringLiteral("a")).text();
        *c = doc.documentElement().firstChildElement(QStringLiteral("c")).text();
        // A missing element reads as an empty text, so an answer without a full pair is reported
        // as a failure here.
        return !a->isEmpty() && !c->isEmpty();
    }

    // The caller deletes the window; the tests call cleanUp() on it first.
    LobbyWindow* lobby(const QString& a, const QString& c) {
        lobby::LobbyEnvironment env;
        env.gameServerAddress = QStringLiteral("127.0.0.1");
        env.gameServerPort = gamePort;
        env.openGameAddress = QStringLiteral("http://127.0.0.1:%1/mobile/open-game").arg(webPort);
        return new LobbyWindow(a, c, QStringLiteral("0"), env);
    }
};

int tables(LobbyWindow* lobby) {
    return lobby->displayManager()->tableManager()->model().tableCount();
}

} // namespace

class TestLobbyStandin : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    // The script drives the lobby step by step: one table, then a stop until the client sends
    // "chat hi", then a second table, then a disconnect with a message key. The expected table
    // counts 1, 1 and 2 follow these steps.
    void scriptedRoom() {
        // Declared before the service object, so the script's directory is still there until the
        // process has been stopped.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("room.txt"));
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("creeaza 1 0 30 0 0 300 0 0\nalatura 1 ana\n? chat hi\n+50\n"
                     "creeaza 2 1 60 f 0 300 0 0\n+50\ndeconecteaza standart_message28\n");
        // Closing writes out the buffered text, which must be on disk before the process is
        // started with this path.
        script.close();
        Standin s;
        QVERIFY(s.start({QStringLiteral("--lobby-script"), path}));
        QString a, c;
        QVERIFY(s.openRoom(&a, &c));
        QGraphicsScene scene;
        LobbyWindow* lobby = s.lobby(a, c);
        scene.addItem(lobby);
        QTRY_COMPARE_WITH_TIMEOUT(lobby->state(), LobbyWindow::State::InLobby, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(tables(lobby), 1, WAIT_MS);
        // The script waits for the client's line.
        QTest::qWait(200);
        // Checked once after a pause, since a retrying comparison would pass at once on the old
        // count and prove nothing about the second table.
        QCOMPARE(tables(lobby), 1);
        // The text has to match the script's "? chat hi" line, or the second table is not created.
        lobby->displayManager()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("chat hi")));
        QTRY_COMPARE_WITH_TIMEOUT(tables(lobby), 2, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(lobby->state(), LobbyWindow::State::Closed, WAIT_MS);
        // The script sends a key, and the window must show the text that the language table holds
        // for it.
        QCOMPARE(lobby->errorWindow()->message(), util::Lang::getLang(QStringLiteral("standart_message28")));
        lobby->cleanUp();
        // Deleted while the scene still exists; a graphics item takes itself out of its scene, so
        // the scene does not delete it a second time.
        delete lobby;
    }

    void robotsRoomAndUnknownPairs() {
        Standin s;
        QVERIFY(s.start({QStringLiteral("--seed"), QStringLiteral("7")}));
        QString a, c;
        QVERIFY(s.openRoom(&a, &c));
        shot::Stage stage;
        LobbyWindow* lobby = s.lobby(a, c);
        lobby->setPos(0, 50);
        stage.layer().addChild(lobby);
        QTRY_COMPARE_WITH_TIMEOUT(lobby->state(), LobbyWindow::State::InLobby, WAIT_MS);
        // Read after the lobby is entered, because the user name comes from the service and was
        // not given to the window.
        QCOMPARE(lobby::partide::GameProperties::_numeUtl, QStringLiteral("player1"));
        // A dozen tables at entry.
        QTRY_VERIFY_WITH_TIMEOUT(tables(lobby) >= 12, WAIT_MS);
        // The players' pictures are asked of the installed service, never of the network.
        QTRY_VERIFY_WITH_TIMEOUT(s.web.countTo(QStringLiteral("/mobile/get-user-picture")) > 0, WAIT_MS);
        stage.save(QStringLiteral("lobby_live_robots"));
        // The room is still open here, whereas in scriptedRoom() the service ended the connection,
        // so the test closes it before the clean-up.
        lobby->closeConnections();
        lobby->cleanUp();
        delete lobby;
    }
};

QTEST_MAIN(TestLobbyStandin)
#include "tst_lobbystandin.moc"
