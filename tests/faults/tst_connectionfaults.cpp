// The game-server connections lost while the player is at a table, and a slow link: the real application
// object and its screens, offscreen, against the stand-in in-process. The player goes from the room list's
// play button through the lobby to a table.
#include "game/joc/GameWindow.h"
#include "game/joc/components/windows/ErrorWindow.h"
#include "lobby/LobbyWindow.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "login/RoomWindow.h"
#include "protocol/GameEvent.h"
#include "standin/GameSession.h"
#include "standin/Store.h"
#include "standin/TableRound.h"
#include "support/LiveShell.h"
#include "support/Warnings.h"

#include <QJsonObject>
#include <QTest>

using livetest::LiveShell;

namespace {

constexpr int WAIT_MS = 15000;

login::RoomWindow* roomsOf(LiveShell& s) {
    return dynamic_cast<login::RoomWindow*>(s.shell().roomWindow());
}
lobby::LobbyWindow* lobbyOf(LiveShell& s) {
    return dynamic_cast<lobby::LobbyWindow*>(s.shell().lobbyWindow());
}
game::joc::GameWindow* tableOf(LiveShell& s) {
    return dynamic_cast<game::joc::GameWindow*>(s.shell().gameWindow());
}

bool errorPageShown(game::joc::GameWindow* table) {
    return table && table->errorWindow() && table->errorWindow()->isVisible();
}

// Signed in as the seeded account, from the play button to a table whose connection is let in.
bool toTable(LiveShell& s) {
    s.start({{QStringLiteral("cid"), s.standin().store().userByName(standin::Store::DEMO_NAME)->cid},
             {QStringLiteral("user_name"), standin::Store::DEMO_NAME}});
    s.command(QStringLiteral("hideFrontpage"));
    if (!QTest::qWaitFor([&] { return roomsOf(s) && !roomsOf(s)->roomElements().isEmpty(); }, WAIT_MS))
        return false;
    roomsOf(s)->onPlayButtonClick(nullptr);
    return QTest::qWaitFor(
        [&] {
            return tableOf(s) && s.shell().getCurrentActiveWindow() == tableOf(s) &&
                   tableOf(s)->isAnswered() && s.sessionOf(QStringLiteral("table"));
        },
        WAIT_MS);
}

// The player says ready; the stand-in deals.
void ready(LiveShell& s) {
    tableOf(s)->displayManager()->dispatchEvent(
        protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("gata")));
}

} // namespace

class TestConnectionFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        standin::RoundSetup& round = standin::RoundSetup::configured();
        round.dealPauseMs = 600;
        round.robotPaceMs = 150;
    }

    // The table's server goes away before the deal, during the deal pause and in the middle of the play: the
    // table shows its error page, the lobby behind it still works, and closing the table returns there.
    void tableServerCloses_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the deal") << "waiting";
        QTest::newRow("mid-deal") << "deal";
        QTest::newRow("mid-turn") << "play";
    }
    void tableServerCloses() {
        QFETCH(QString, when);
        LiveShell s;
        QVERIFY(toTable(s));
        if (when != QLatin1String("waiting")) {
            ready(s);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return s.tableState().value(QStringLiteral("phase")).toString() == QLatin1String("play");
                },
                WAIT_MS));
            if (when == QLatin1String("play"))
                QTest::qWait(standin::RoundSetup::configured().dealPauseMs + 400); // robots' turns under way
        }
        standin::GameSession* table = s.sessionOf(QStringLiteral("table"));
        QVERIFY(table);
        table->close();
        QTRY_VERIFY_WITH_TIMEOUT(errorPageShown(tableOf(s)), WAIT_MS);
        QCOMPARE(lobbyOf(s)->state(), lobby::LobbyWindow::State::InLobby);
        QVERIFY(s.sessionOf(QStringLiteral("lobby")));

        s.command(QStringLiteral("closeWindow gameWindow"));
        QTRY_VERIFY_WITH_TIMEOUT(!s.shell().gameWindow(), WAIT_MS);
        QCOMPARE(s.shell().getCurrentActiveWindow(), s.shell().lobbyWindow());
        // The lobby is still usable: it takes the player to a table again.
        QCOMPARE(lobbyOf(s)->state(), lobby::LobbyWindow::State::InLobby);
        s.command(QStringLiteral("goPlay"));
        QTRY_VERIFY_WITH_TIMEOUT(tableOf(s) && tableOf(s)->isAnswered(), WAIT_MS);
        QVERIFY(!errorPageShown(tableOf(s)));
    }

    // The lobby's connection drops while the player sits at a table: the table plays on, the lobby shows its
    // error page.
    void lobbyDropsWhileATableIsOpen() {
        LiveShell s;
        QVERIFY(toTable(s));
        ready(s);
        standin::GameSession* lobby = s.sessionOf(QStringLiteral("lobby"));
        QVERIFY(lobby);
        lobby->close();
        QTRY_COMPARE_WITH_TIMEOUT(lobbyOf(s)->state(), lobby::LobbyWindow::State::Closed, WAIT_MS);
        QVERIFY(lobbyOf(s)->errorWindow() && lobbyOf(s)->errorWindow()->isVisible());
        // The deal and the robots' moves still reach the table.
        QVERIFY(QTest::qWaitFor(
            [&] { return s.tableState().value(QStringLiteral("phase")).toString() == QLatin1String("play"); },
            WAIT_MS));
        QTest::qWait(standin::RoundSetup::configured().dealPauseMs + 600);
        QVERIFY(!errorPageShown(tableOf(s)));
        QCOMPARE(s.shell().getCurrentActiveWindow(), s.shell().gameWindow());
        QVERIFY(s.sessionOf(QStringLiteral("table")));
    }

    // A link that delays every line by 300 ms and cuts its frames at random: the table comes up, the deal
    // and the robots' moves arrive, and the stand-in finds nothing wrong in what the client sends.
    void aSlowLinkStillPlays() {
        standin::Options slow;
        slow.slowLinkMs = 300;
        slow.seed = 5;
        slow.seeded = true;
        LiveShell s(slow);
        QVERIFY(toTable(s));
        ready(s);
        QVERIFY(QTest::qWaitFor(
            [&] { return s.tableState().value(QStringLiteral("phase")).toString() == QLatin1String("play"); },
            WAIT_MS));
        QTest::qWait(standin::RoundSetup::configured().dealPauseMs + 2000);
        QVERIFY(!errorPageShown(tableOf(s)));
        QVERIFY(s.sessionOf(QStringLiteral("table")));
        QVERIFY(s.control(QStringLiteral("table=faults")).endsWith(QLatin1String("\ntable faults: 0")));
    }
};

QTEST_MAIN(TestConnectionFaults)
#include "tst_connectionfaults.moc"
