// The shell's commands, run in sequences against the stand-in screens: which screen ends current, what
// each screen was told and in which order, what is made, dropped and stored.
#include "app/TabWindow.h"
#include "app/WantToLeaveGame.h"
#include "platform/ClippedLayer.h"
#include "platform/LocalStorage.h"
#include "support/ShellFixture.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QTest>

using app::kaveltoRummy;
using app::TabWindow;
using shelltest::ShellFixture;

namespace {

// The sign-in as a command: the customer id "c1" and the user name "ana" follow the screen's
// identifier. The shell takes them over only when both are there.
const QString SIGN_IN = QStringLiteral("openWindow roomListWindow c1 ana");

// Opens the store anew at each call, so it reads what the shell wrote there and not the shell's
// own variables. QString() compares equal to an empty text, so a check against it does not tell a
// cleared entry from one that was never written.
QString stored(const QString& key) {
    return platform::LocalStorage(kaveltoRummy::STORAGE_NAME).text(key);
}

// A shell signed in as "ana", the splash gone and the version answered, so only the commands under test act.
kaveltoRummy& signedIn(ShellFixture& f) {
    // start() leaves the splash up and the version request open. Both are settled here because a
    // splash still standing keeps the room list's banner hidden, which would upset the cases that
    // look at the banner.
    kaveltoRummy& shell = f.start();
    f.answerVersion();
    f.command(QStringLiteral("hideFrontpage"));
    f.command(SIGN_IN);
    return shell;
}

// A table in front of the lobby, in front of the room list.
kaveltoRummy& atTheTable(ShellFixture& f) {
    // Behind the table the lobby, the room list and the log-in screen all stay alive, out of view.
    // The ids differ on purpose, a1 and c1 for the lobby, a2 and c2 for the table, so the journal
    // shows which of them was made.
    kaveltoRummy& shell = signedIn(f);
    f.command(QStringLiteral("openLobby a1 c1 0"));
    f.command(QStringLiteral("openGame a2 c2"));
    return shell;
}

// Gives null when no box is up, as dynamic_cast passes a null pointer through, so it also serves
// as the test for a box. The cast is needed for identifier() and for the two click handlers the
// cases call in place of a real press.
app::WantToLeaveGame* leaveBox(kaveltoRummy& shell) {
    return dynamic_cast<app::WantToLeaveGame*>(shell.wantToLeaveGame());
}

// The journal lines of one stand-in ("lobby: ...").
QStringList linesOf(const QStringList& journal, const QString& title) {
    // The title is matched together with its colon and blank: "lobby" takes "lobby: cleanUp" and
    // returns "cleanUp" (from character 5 + 2 on), while "made LobbyWindow a2 c2 1" stays out. The
    // order of the journal is kept, and the checks on closing depend on it.
    QStringList out;
    for (const QString& line : journal)
        if (line.startsWith(title + QStringLiteral(": ")))
            out << line.mid(title.size() + 2);
    return out;
}

} // namespace

class TestShellCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // --- the table and its leave-table box ---------------------------------------------------------

    void aTabChosenAtTheTableAsksFirst() {
        ShellFixture f;
        kaveltoRummy& shell = atTheTable(f);
        f.command(QStringLiteral("toggleTabWindow 2")); // the table's menu button
        QVERIFY(f.tabMenuShown());
        // A copy of the list up to here; cutting that many entries off the later list leaves just
        // what the next command made.
        const QStringList madeBefore = f.factory->made;

        f.command(QStringLiteral("openWindow helpWindow"));
        QVERIFY(leaveBox(shell));
        QCOMPARE(leaveBox(shell)->identifier(), TabWindow::HELP_WINDOW);
        QCOMPARE(f.factory->made.mid(madeBefore.size()),
                 QStringList{QStringLiteral("WantToLeaveGame helpWindow")});
        QCOMPARE(f.currentTitle(), QStringLiteral("game"));
        QVERIFY(f.tabMenuShown()); // still shown under the box
        // The last child is drawn in front of the others, so this says that the box lies over the
        // table and the menu. Position and size then show that it covers the whole 800 x 480
        // screen, header included.
        QCOMPARE(shell.container()->childAt(shell.container()->numChildren() - 1),
                 static_cast<QGraphicsItem*>(leaveBox(shell)));
        QCOMPARE(leaveBox(shell)->pos(), QPointF(0, 0));
        QCOMPARE(leaveBox(shell)->boundingRect(), QRectF(0, 0, 800, 480));

        // A second request while the box is up does not stack a second box.
        app::WantToLeaveGame* first = leaveBox(shell);
        // The first request wins: the box keeps its help identifier although settings were asked
        // for in between, and no settings screen is made behind it.
        f.command(QStringLiteral("openWindow settingsWindow"));
        f.command(QStringLiteral("openWindow helpWindow"));
        QCOMPARE(leaveBox(shell), first);
        QCOMPARE(first->identifier(), TabWindow::HELP_WINDOW);
        QCOMPARE(f.factory->made.filter(QStringLiteral("WantToLeaveGame")).size(), 1);
        QVERIFY(!shell.settingsWindow());
    }

    void stayKeepsTheTable() {
        ShellFixture f;
        kaveltoRummy& shell = atTheTable(f);
        f.command(QStringLiteral("toggleTabWindow"));
        f.command(QStringLiteral("openWindow otherGamesWindow"));
        // A QPointer turns null when the box is deleted, so the case may go on asking about it
        // whether the shell deletes it at once or later.
        QPointer<app::WantToLeaveGame> box = leaveBox(shell);
        QVERIFY(box);
        f.journal.clear();

        box->onStayClick();
        QVERIFY(!shell.wantToLeaveGame());
        QVERIFY(!shell.container()->contains(box));
        QVERIFY(!f.tabMenuShown()); // the menu that put up the box goes with it
        QCOMPARE(f.currentTitle(), QStringLiteral("game"));
        QCOMPARE(f.screensInView(), 1);
        QVERIFY(!shell.otherGamesWindow());
        // Staying must leave the game undisturbed, so the table is told nothing at all, neither to
        // close its connections nor to clean up.
        QVERIFY(linesOf(f.journal, QStringLiteral("game table")).isEmpty());

        // Asked again, the box comes back: the first one is really gone.
        f.command(QStringLiteral("openWindow otherGamesWindow"));
        // If the first box is already deleted, box.data() is null, so a new box that happens to
        // get the same memory address is not mistaken for the old one.
        QVERIFY(leaveBox(shell) && leaveBox(shell) != box.data());
    }

    void stayWithoutTheMenuShowsIt() {
        // The box asked for by a feed or a key, not by the menu: the toggle brings the menu up.
        ShellFixture f;
        kaveltoRummy& shell = atTheTable(f);
        f.command(QStringLiteral("openWindow helpWindow"));
        QVERIFY(!f.tabMenuShown());
        // Staying toggles the menu and does not simply hide it. In the case before this one the
        // menu was up and went; here it was down and comes.
        leaveBox(shell)->onStayClick();
        QVERIFY(f.tabMenuShown());
        QCOMPARE(f.currentTitle(), QStringLiteral("game"));
    }

    // A box is put up for every one of these identifiers, even "nowhere"; the target is looked at
    // only when the player agrees to leave. The table may be closed only if there is a screen to
    // go to, so in the last three rows it stays and remains current.
    void leaveGoesWhereTheTabAsked_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("tableGone");
        QTest::newRow("help, made for it") << "helpWindow"
                                           << "help" << true;
        QTest::newRow("settings, made for it") << "settingsWindow"
                                               << "settings" << true;
        QTest::newRow("other games, made for it") << "otherGamesWindow"
                                                  << "otherGames" << true;
        QTest::newRow("the lobby") << "roomWindow"
                                   << "lobby" << true;
        QTest::newRow("the room list") << "roomListWindow"
                                       << "roomList" << true;
        QTest::newRow("the log-in screen: the table stays") << "loginWindow"
                                                            << "game" << false;
        QTest::newRow("the slot machine: the table stays") << "slotmachineWindow"
                                                           << "game" << false;
        QTest::newRow("no such screen: the table stays") << "nowhere"
                                                         << "game" << false;
    }
    void leaveGoesWhereTheTabAsked() {
        QFETCH(QString, identifier);
        QFETCH(QString, current);
        QFETCH(bool, tableGone);
        ShellFixture f;
        kaveltoRummy& shell = atTheTable(f);
        // Kept to prove that it is the very same lobby afterwards, not a new one made with the
        // same arguments.
        QPointer<app::LobbyScreen> lobby = shell.lobbyWindow();
        f.command(QStringLiteral("toggleTabWindow"));
        f.command(QStringLiteral("openWindow ") + identifier);
        // Opening the lobby and the table has filled both records; cleared here, they hold only
        // what leaving causes.
        f.journal.clear();
        f.analytics.calls.clear();

        leaveBox(shell)->onLeaveClick();
        QVERIFY(!shell.wantToLeaveGame());
        QVERIFY(!f.tabMenuShown());
        QCOMPARE(f.currentTitle(), current);
        QCOMPARE(f.screensInView(), 1);
        // The table's pointer is checked apart from the current screen: a table merely moved out
        // of view would still hold its connection.
        QCOMPARE(bool(shell.gameWindow()), !tableGone);
        if (tableGone) // the table's connection closes first
            QCOMPARE(linesOf(f.journal, QStringLiteral("game table")),
                     (QStringList{QStringLiteral("closeConnections"), QStringLiteral("cleanUp")}));
        // The lobby stays, parked and connected, unless it is where the player goes.
        QCOMPARE(shell.lobbyWindow(), lobby.data());
        // The lobby gets no call even when it is the target, since bringing it back is only a
        // change of position.
        QVERIFY(linesOf(f.journal, QStringLiteral("lobby")).isEmpty());
        if (current != QLatin1String("lobby"))
            QCOMPARE(lobby->x(), kaveltoRummy::PARKED_X);
        QVERIFY(f.analytics.events().isEmpty()); // no event for these switches
    }

    void leaveForALobbyThatClosedKeepsTheTable() {
        ShellFixture f;
        // The lobby is out of view here, so closing it must change neither the current screen nor
        // the table. Its entry in the tab menu goes with it, as it would lead to nothing.
        kaveltoRummy& shell = atTheTable(f);
        // The parked lobby's error page closes it while the table is played.
        f.command(QStringLiteral("closeWindow roomWindow"));
        QVERIFY(!shell.lobbyWindow());
        QVERIFY(!f.tabs().contains(TabWindow::ROOM_WINDOW));
        QCOMPARE(f.currentTitle(), QStringLiteral("game"));

        f.command(QStringLiteral("openWindow roomWindow"));
        // The box was asked for a lobby that no longer exists. Agreeing to leave finds no target,
        // so the table stays instead of leaving the player with an empty screen.
        leaveBox(shell)->onLeaveClick();
        QCOMPARE(f.currentTitle(), QStringLiteral("game"));
        QCOMPARE(f.screensInView(), 1);
    }

    void theTableClosedUnderItsBoxTakesTheBox() {
        // The table's error page closes it while the box asks about leaving it.
        ShellFixture f;
        kaveltoRummy& shell = atTheTable(f);
        f.command(QStringLiteral("toggleTabWindow"));
        f.command(QStringLiteral("openWindow helpWindow"));
        QPointer<app::WantToLeaveGame> box = leaveBox(shell);
        f.command(QStringLiteral("closeWindow gameWindow"));
        QVERIFY(!shell.gameWindow());
        QVERIFY(!shell.wantToLeaveGame());
        // The box may be deleted at once or a little later; either is fine as long as it is no
        // longer among the shell's children. Left there, it would ask about a table that is gone.
        QVERIFY(!box || !shell.container()->contains(box));
        QCOMPARE(f.currentTitle(), QStringLiteral("lobby"));
        QVERIFY(!f.tabMenuShown());
    }

    // --- lobby and table replaced ------------------------------------------------------------------

    void openLobbyClosesTheOldLobbyFirst_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("currentBefore");
        QTest::newRow("over the current lobby") << QStringList{} << "lobby";
        // Signing in a second time brings the room list forward and so parks the lobby. The lobby
        // to be replaced is then not the current screen, which must make no difference to the way
        // it is closed.
        QTest::newRow("over a parked lobby") << QStringList{SIGN_IN} << "roomList";
    }
    void openLobbyClosesTheOldLobbyFirst() {
        QFETCH(QStringList, before);
        QFETCH(QString, currentBefore);
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        f.command(QStringLiteral("openLobby a1 c1 0"));
        for (const QString& c : before)
            f.command(c);
        QCOMPARE(f.currentTitle(), currentBefore);
        QPointer<app::LobbyScreen> old = shell.lobbyWindow();
        f.journal.clear();
        f.analytics.calls.clear();

        f.command(QStringLiteral("openLobby a2 c2 1"));
        // Only the first three lines are compared, since what follows depends on the new lobby.
        // They fix the order: the old lobby's connection closes and its cleanup runs before the
        // new one is made, so two lobbies are never open together.
        QCOMPARE(f.journal.mid(0, 3),
                 (QStringList{QStringLiteral("lobby: closeConnections"), QStringLiteral("lobby: cleanUp"),
                              QStringLiteral("made LobbyWindow a2 c2 1")}));
        QVERIFY(shell.lobbyWindow() && shell.lobbyWindow() != old.data());
        QVERIFY(!shell.container()->contains(old));
        QCOMPARE(f.currentTitle(), QStringLiteral("lobby"));
        // A lobby stands 50 units down, below the header, unlike a table, which starts at 0 and
        // covers it.
        QCOMPARE(shell.lobbyWindow()->pos(), QPointF(0, 50));
        QCOMPARE(f.screensInView(), 1);
        // The old lobby's tab is taken out before the new one's goes in, or the menu would show
        // the entry twice.
        QCOMPARE(f.tabs().count(TabWindow::ROOM_WINDOW), 1);
        QCOMPARE(f.analytics.events(), QStringList{QStringLiteral("Entered_in_lobby")});
        // The words after "openLobby" have to reach the screen in the order in which they were
        // sent: a2, c2, 1.
        auto* lobby = dynamic_cast<shelltest::PlaceholderLobbyScreen*>(shell.lobbyWindow());
        QCOMPARE(lobby->arguments,
                 (QStringList{QStringLiteral("a2"), QStringLiteral("c2"), QStringLiteral("1")}));

        // The old lobby no longer reaches the shell.
        if (old)
            old->dispatchGameData(QStringLiteral("closeWindow roomWindow"));
        // The late command names the lobby by its identifier, which now means the new one. Were
        // the old screen still connected to the shell, its message would close the wrong lobby and
        // the room list would show.
        QCOMPARE(f.currentTitle(), QStringLiteral("lobby"));
    }

    void openGameReplacesTheTableAndKeepsTheLobby() {
        ShellFixture f;
        kaveltoRummy& shell = atTheTable(f);
        QPointer<app::GameScreen> old = shell.gameWindow();
        f.journal.clear();

        f.command(QStringLiteral("openGame a3 c3"));
        // The same order as for the lobby: the old table lets go of its connection and cleans up
        // before its successor exists.
        QCOMPARE(f.journal.mid(0, 3), (QStringList{QStringLiteral("game table: closeConnections"),
                                                   QStringLiteral("game table: cleanUp"),
                                                   QStringLiteral("made GameWindow a3 c3")}));
        QVERIFY(shell.gameWindow() != old.data());
        QCOMPARE(shell.gameWindow()->pos(), QPointF(0, 0)); // over the header
        QCOMPARE(f.currentTitle(), QStringLiteral("game"));
        QCOMPARE(f.screensInView(), 1);
        // The lobby behind the table is told nothing and keeps its place out of view, still 50
        // down, so that it can come back by moving sideways only.
        QVERIFY(linesOf(f.journal, QStringLiteral("lobby")).isEmpty());
        QCOMPARE(shell.lobbyWindow()->pos(), QPointF(kaveltoRummy::PARKED_X, 50));
        // A table never gets an entry in the tab menu, while the lobby has one for as long as it
        // is open.
        QVERIFY(!f.tabs().contains(TabWindow::GAME_WINDOW));
    }

    // Covers a command that arrives while another is still at work. Closing a screen calls its
    // closeConnections(), and from inside that call the screen asks the shell to close it. Take
    // "openLobby a3 c3 1" over a lobby: the old lobby answers the closing with "closeWindow
    // roomWindow", and the shell must neither close it a second time nor let the request hit the
    // new lobby. The rows go through the different ways in which a lobby or a table can end.
    void aScreenReportingWhileItClosesIsClosedOnce_data() {
        QTest::addColumn<bool>("table"); // the table reports as it closes, else the lobby
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("after");
        const QString lobby = QStringLiteral("openLobby a1 c1 0");
        const QString table = QStringLiteral("openGame a2 c2");
        QTest::newRow("a lobby over it") << false << QStringList{lobby} << "openLobby a3 c3 1"
                                         << "lobby";
        QTest::newRow("its leave button") << false << QStringList{lobby} << "closeWindow roomWindow"
                                          << "roomList";
        QTest::newRow("logout from the lobby") << false << QStringList{lobby} << "logout"
                                               << "login";
        QTest::newRow("a table over it") << true << QStringList{lobby, table} << "openGame a3 c3"
                                         << "game";
        // The last setup command puts up the leave-table box, so this row closes the table with
        // the box still standing and a target named in the command.
        QTest::newRow("left for help")
            << true << QStringList{lobby, table, QStringLiteral("openWindow helpWindow")}
            << "closeGameWindow helpWindow"
            << "help";
        QTest::newRow("logout from the table") << true << QStringList{lobby, table} << "logout"
                                               << "login";
    }
    void aScreenReportingWhileItClosesIsClosedOnce() {
        QFETCH(bool, table);
        QFETCH(QStringList, setup);
        QFETCH(QString, closing);
        QFETCH(QString, after);
        ShellFixture f;
        signedIn(f);
        // Its own closed connection makes the screen ask to be closed, from inside closeConnections().
        if (table)
            f.factory->gameReportOnClose = QStringLiteral("closeWindow gameWindow");
        else
            f.factory->lobbyReportOnClose = QStringLiteral("closeWindow roomWindow");
        // The reports are set before this loop because it is here that the screens they belong to
        // are made.
        for (const QString& c : setup)
            f.command(c);
        f.journal.clear();

        f.command(closing);
        QCOMPARE(f.currentTitle(), after);
        QCOMPARE(f.screensInView(), 1);
        // Exactly two lines, in this order. A second pass through the closing would show up as
        // four lines, or as a cleanUp ahead of its time.
        QCOMPARE(linesOf(f.journal, table ? QStringLiteral("game table") : QStringLiteral("lobby")),
                 (QStringList{QStringLiteral("closeConnections"), QStringLiteral("cleanUp")}));
    }

    // --- logout ------------------------------------------------------------------------------------

    void logoutFromEveryScreen_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("survivors"); // screens that stay, parked

        QTest::newRow("log-in screen") << QStringList{} << "login" << QStringList{};
        QTest::newRow("room list") << QStringList{SIGN_IN} << "roomList" << QStringList{};
        QTest::newRow("settings") << QStringList{SIGN_IN, QStringLiteral("openWindow settingsWindow")}
                                  << "settings" << QStringList{};
        QTest::newRow("help") << QStringList{SIGN_IN, QStringLiteral("openWindow helpWindow")} << "help"
                              << QStringList{};
        QTest::newRow("other games") << QStringList{SIGN_IN, QStringLiteral("openWindow otherGamesWindow")}
                                     << "otherGames" << QStringList{};
        QTest::newRow("lobby") << QStringList{SIGN_IN, QStringLiteral("openLobby a c 0")} << "lobby"
                               << QStringList{};
        QTest::newRow("table") << QStringList{SIGN_IN, QStringLiteral("openLobby a c 0"),
                                              QStringLiteral("openGame a c")}
                               << "game" << QStringList{};
        QTest::newRow("table with its leave box")
            << QStringList{SIGN_IN, QStringLiteral("openLobby a c 0"), QStringLiteral("openGame a c"),
                           QStringLiteral("openWindow helpWindow")}
            << "game" << QStringList{};
        QTest::newRow("slot machine, which survives")
            << QStringList{SIGN_IN, QStringLiteral("openWindow slotmachineWindow 1_15_100_200")} << "slot"
            << QStringList{QStringLiteral("slot")};
        QTest::newRow("registration, which survives")
            << QStringList{QStringLiteral("openWindow registrationWindow fb7 a@b.c")} << "registration"
            << QStringList{QStringLiteral("registration")};
        QTest::newRow("guest to Facebook, which survives")
            << QStringList{SIGN_IN, QStringLiteral("openWindow guestToFacebookWindow")} << "guestToFacebook"
            << QStringList{QStringLiteral("guestToFacebook")};
        // Opens all of the screens one after the other, so logout meets a table in front with a
        // lobby and many parked screens behind it. Deleting one of them must not bring another
        // forward on the way to the log-in screen.
        QTest::newRow("everything open at once")
            << QStringList{QStringLiteral("openWindow registrationWindow fb7 a@b.c"),
                           SIGN_IN,
                           QStringLiteral("openWindow slotmachineWindow 1_15_100_200"),
                           QStringLiteral("openWindow guestToFacebookWindow"),
                           QStringLiteral("openWindow settingsWindow"),
                           QStringLiteral("openWindow helpWindow"),
                           QStringLiteral("openWindow otherGamesWindow"),
                           QStringLiteral("openLobby a c 0"),
                           QStringLiteral("openGame a c")}
            << "game"
            << QStringList{QStringLiteral("registration"), QStringLiteral("slot"),
                           QStringLiteral("guestToFacebook")};
    }
    void logoutFromEveryScreen() {
        QFETCH(QStringList, setup);
        QFETCH(QString, before);
        QFETCH(QStringList, survivors);
        ShellFixture f;
        // Does the steps of signedIn() without the sign-in itself, because the log-in and
        // registration rows need a shell where nobody is signed in.
        kaveltoRummy& shell = f.start();
        f.answerVersion();
        f.command(QStringLiteral("hideFrontpage"));
        for (const QString& c : setup)
            f.command(c);
        // Guards the setup: if one of its commands did nothing, the row would go on to test logout
        // from some other screen and could still pass.
        QCOMPARE(f.currentTitle(), before);
        f.journal.clear();
        f.header()->calls.clear();

        f.command(QStringLiteral("logout"));
        QCOMPARE(f.currentTitle(), QStringLiteral("login"));
        QCOMPARE(f.screensInView(), 1);
        QVERIFY(!shell.wantToLeaveGame());
        QVERIFY(!shell.roomWindow());
        QVERIFY(!shell.settingsWindow());
        QVERIFY(!shell.helpWindow());
        QVERIFY(!shell.otherGamesWindow());
        QVERIFY(!shell.lobbyWindow());
        QVERIFY(!shell.gameWindow());
        // Compared in both directions: the screen must be there if the row lists it and must be
        // missing if it does not, so logout is not allowed to make one either.
        QCOMPARE(bool(shell.slotMachineWindow()), survivors.contains(QStringLiteral("slot")));
        QCOMPARE(bool(shell.registerWindow()), survivors.contains(QStringLiteral("registration")));
        QCOMPARE(bool(shell.guestToFacebookWindow()), survivors.contains(QStringLiteral("guestToFacebook")));
        // The three pointers have different types, and the list needs a common one, hence the
        // casts. A cast null pointer stays null, which is why screens that were never opened are
        // skipped inside the loop.
        for (platform::DisplayNode* survivor :
             {static_cast<platform::DisplayNode*>(shell.slotMachineWindow()),
              static_cast<platform::DisplayNode*>(shell.registerWindow()),
              static_cast<platform::DisplayNode*>(shell.guestToFacebookWindow())})
            if (survivor)
                QCOMPARE(survivor->x(), kaveltoRummy::PARKED_X);

        // Connections close before the screens are cleaned up.
        for (const QString& title : {QStringLiteral("lobby"), QStringLiteral("game table")}) {
            // Rows without a lobby or a table have no lines here, and there is nothing to compare
            // for them.
            const QStringList lines = linesOf(f.journal, title);
            if (!lines.isEmpty())
                QCOMPARE(lines, (QStringList{QStringLiteral("closeConnections"), QStringLiteral("cleanUp")}));
        }
        // Only the two entries that do not need a signed-in user remain; settings, room list and
        // lobby have left the menu.
        QCOMPARE(f.tabs(), (QStringList{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW}));
        QCOMPARE(kaveltoRummy::cid, QString());
        QCOMPARE(kaveltoRummy::userName, QString());
        QCOMPARE(f.header()->calls, QStringList{QStringLiteral("setUserData|||||")});
        QCOMPARE(stored(QStringLiteral("cid")), QString());
        QCOMPARE(stored(QStringLiteral("user_name")), QString());
        // The store is emptied along with the variables. Otherwise the next start would find the
        // old id and name and open the room list for a user who has logged out.
        QCOMPARE(stored(QStringLiteral("fb_user")), QString());
    }

    void logoutSignsOutOfFacebookOnlyWithARecord() {
        ShellFixture f;
        f.start(); // after a restart the stored record comes back as text, "" among them
        f.answerVersion();
        f.command(SIGN_IN);
        f.command(QStringLiteral("logout"));
        // The stored record was read back as a text, and a QVariant holding a text is valid even
        // if the text is empty. So the first logout does sign out of Facebook, and it leaves an
        // invalid QVariant behind.
        QCOMPARE(f.social.logOuts, 1);
        QVERIFY(!kaveltoRummy::facebook_user.isValid());

        // Signed in again without Facebook: nothing to sign out of.
        f.command(SIGN_IN);
        f.command(QStringLiteral("logout"));
        // The count has not moved: with the record invalid since the first logout, the second has
        // no Facebook session to end.
        QCOMPARE(f.social.logOuts, 1);

        // Set before the sign-in, since it is the sign-in that writes the record to the store; the
        // next check finds the id "fb1" there.
        kaveltoRummy::facebook_user = QVariantMap{{QStringLiteral("id"), QStringLiteral("fb1")}};
        f.command(SIGN_IN);
        QVERIFY(stored(QStringLiteral("fb_user")).contains(QStringLiteral("fb1")));
        f.command(QStringLiteral("logout"));
        QCOMPARE(f.social.logOuts, 2);
        QCOMPARE(stored(QStringLiteral("fb_user")), QString());
    }

    // --- language ----------------------------------------------------------------------------------

    void newLangRelabelsInOrderAndStoresTheLanguage() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.answerVersion();
        f.command(QStringLiteral("hideFrontpage"));
        for (const QString& c :
             {QStringLiteral("openWindow registrationWindow fb7 a@b.c"), SIGN_IN,
              QStringLiteral("openWindow slotmachineWindow 1_15_100_200"),
              QStringLiteral("openWindow guestToFacebookWindow"),
              QStringLiteral("openWindow otherGamesWindow"), QStringLiteral("openWindow helpWindow"),
              QStringLiteral("openWindow settingsWindow"), QStringLiteral("openPaymentWindow"),
              QStringLiteral("openLobby a c 0"), QStringLiteral("openGame a c")})
            f.command(c);
        // The list below has no line for the payment overlay or the guest-to-Facebook form. That
        // says something only if both exist, so their presence is checked first.
        QVERIFY(shell.paymentWindow() && shell.guestToFacebookWindow() && shell.gameWindow());
        f.journal.clear();

        // "newLang" carries no language. The shell stores the one in force and has the screens
        // read their texts again, so the texts must have been switched before the command is sent.
        util::Lang::populateLang(util::Lang::RO_LANG); // the settings screen switches the catalogue first
        f.command(QStringLiteral("newLang"));
        QCOMPARE(f.journal,
                 (QStringList{
                     QStringLiteral("room list: updateLang"), QStringLiteral("header: updateLang"),
                     QStringLiteral("help: updateLang"), QStringLiteral("settings: updateLang"),
                     QStringLiteral("tab menu: updateLang"), QStringLiteral("lobby: updateLang"),
                     QStringLiteral("game table: updateLang"), QStringLiteral("registration: updateLang"),
                     QStringLiteral("other games: updateLang"), QStringLiteral("daily bonus: updateLang")}));
        QCOMPARE(stored(QStringLiteral("language")), QStringLiteral("ro"));
        QCOMPARE(f.currentTitle(), QStringLiteral("game")); // nothing moves
    }

    // With no other screen open, the header and the tab menu are the only ones told; the log-in
    // screen gets no call. The language is stored all the same, and the way back to English shows
    // that each command writes it anew.
    void newLangWithOnlyTheLogInScreen() {
        ShellFixture f;
        f.start();
        f.journal.clear();
        util::Lang::populateLang(util::Lang::RO_LANG);
        f.command(QStringLiteral("newLang"));
        QCOMPARE(f.journal,
                 (QStringList{QStringLiteral("header: updateLang"), QStringLiteral("tab menu: updateLang")}));
        QCOMPARE(stored(QStringLiteral("language")), QStringLiteral("ro"));
        util::Lang::populateLang(util::Lang::EN_LANG);
        f.command(QStringLiteral("newLang"));
        QCOMPARE(stored(QStringLiteral("language")), QStringLiteral("en"));
    }

    // --- screens that are not there, and words that mean nothing ----------------------------------

    void commandsNamingAbsentScreensChangeNothing_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("menuAfter"); // the tab menu, shown before the command

        QTest::newRow("openWindow gameWindow without a table")
            << QStringList{SIGN_IN} << "openWindow gameWindow"
            << "roomList" << false;
        QTest::newRow("openWindow roomWindow without a lobby")
            << QStringList{SIGN_IN} << "openWindow roomWindow"
            << "roomList" << false;
        // Registration can be made only from the arguments that come with the command. With
        // neither a screen nor arguments there is nothing to show.
        QTest::newRow("openWindow registrationWindow without one or its arguments")
            << QStringList{SIGN_IN} << "openWindow registrationWindow"
            << "roomList" << false;
        QTest::newRow("openWindow of an unknown screen") << QStringList{} << "openWindow nowhere"
                                                         << "login" << false;
        QTest::newRow("openWindow without an identifier") << QStringList{} << "openWindow"
                                                          << "login" << false;
        QTest::newRow("closeWindow roomWindow after the lobby closed")
            << QStringList{SIGN_IN, QStringLiteral("openLobby a c 0"),
                           QStringLiteral("closeWindow roomWindow")}
            << "closeWindow roomWindow"
            << "roomList" << false;
        QTest::newRow("closeWindow of a screen never opened")
            << QStringList{SIGN_IN} << "closeWindow settingsWindow"
            << "roomList" << false;
        // The log-in screen and, in the next row, the room list cannot be closed by command: they
        // are what the shell falls back on when other screens close.
        QTest::newRow("closeWindow loginWindow") << QStringList{} << "closeWindow loginWindow"
                                                 << "login" << false;
        QTest::newRow("closeWindow roomListWindow") << QStringList{SIGN_IN} << "closeWindow roomListWindow"
                                                    << "roomList" << false;
        QTest::newRow("closeGameWindow without a table")
            << QStringList{SIGN_IN} << "closeGameWindow roomWindow"
            << "roomList" << false; // its box toggle
        QTest::newRow("unknown command") << QStringList{SIGN_IN} << "openTheDoor roomListWindow"
                                         << "roomList" << true;
        QTest::newRow("empty command") << QStringList{SIGN_IN} << ""
                                       << "roomList" << true;
        // Commands are split at single blanks, so the first word here is empty and "logout" is
        // only an argument. The user stays signed in.
        QTest::newRow("a blank before the command") << QStringList{SIGN_IN} << " logout"
                                                    << "roomList" << true;
        QTest::newRow("goPlay without a room list") << QStringList{} << "goPlay"
                                                    << "login" << true;
        QTest::newRow("updateUserData without a room list") << QStringList{} << "updateUserData"
                                                            << "login" << true;
        QTest::newRow("openWindow helpWindow on help keeps the menu")
            << QStringList{QStringLiteral("openWindow helpWindow")} << "openWindow helpWindow"
            << "help" << true;
        QTest::newRow("openWindow of the current screen keeps the menu")
            << QStringList{SIGN_IN} << "openWindow roomListWindow"
            << "roomList" << true;
    }
    void commandsNamingAbsentScreensChangeNothing() {
        QFETCH(QStringList, setup);
        QFETCH(QString, command);
        QFETCH(QString, current);
        QFETCH(bool, menuAfter);
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.answerVersion();
        f.command(QStringLiteral("hideFrontpage"));
        for (const QString& c : setup)
            f.command(c);
        // The menu is brought up before each command so that both outcomes can be seen, hidden or
        // untouched; with the menu down from the start they would look the same.
        f.command(QStringLiteral("toggleTabWindow"));
        QVERIFY(f.tabMenuShown());
        // These three are taken with the menu up, right before the command, and stand for "nothing
        // changed": no screen made, no tab added or removed, no child gained.
        const QStringList made = f.factory->made;
        const QStringList tabs = f.tabs();
        const int children = shell.container()->numChildren();
        f.journal.clear();

        f.command(command);
        QCOMPARE(f.currentTitle(), current);
        QCOMPARE(f.screensInView(), 1);
        QCOMPARE(f.factory->made, made);
        QCOMPARE(f.tabs(), tabs);
        QCOMPARE(f.tabMenuShown(), menuAfter);
        // Hiding the menu takes it out of the container. With 5 children before the command, 4
        // must be left if the menu went and 5 if it stayed.
        QCOMPARE(shell.container()->numChildren(), children - (f.tabMenuShown() ? 0 : 1));
        QVERIFY(f.journal.isEmpty());
        // Counts from the start of the fixture, so neither the setup nor the command may have sent
        // a probe.
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/check-connection")), 0);
    }

    // --- the rest of the vocabulary ----------------------------------------------------------------

    void signInCreatesTheRoomListAndStoresTheUser() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.answerVersion();
        f.analytics.calls.clear();
        // The shell uses the two words after the identifier and ignores the rest, so "extra words"
        // must turn up neither in the name nor in the id.
        f.command(QStringLiteral("openWindow roomListWindow c9 maria extra words"));
        QCOMPARE(kaveltoRummy::cid, QStringLiteral("c9"));
        QCOMPARE(kaveltoRummy::userName, QStringLiteral("maria"));
        QCOMPARE(stored(QStringLiteral("cid")), QStringLiteral("c9"));
        QCOMPARE(stored(QStringLiteral("user_name")), QStringLiteral("maria"));
        QCOMPARE(f.currentTitle(), QStringLiteral("roomList"));
        QCOMPARE(shell.roomWindow()->pos(), QPointF(0, 50));
        QCOMPARE(shell.loginWindow()->x(), kaveltoRummy::PARKED_X);
        // Help and other games are there from the start; the sign-in adds settings and the room
        // list after them, in this order.
        QCOMPARE(f.tabs(), (QStringList{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW,
                                        TabWindow::SETTINGS_WINDOW, TabWindow::ROOM_LIST_WINDOW}));
        // The user id is set before the event is logged, so the event already counts for maria.
        // The calls made while the shell started were cleared above, which is why the list can be
        // exact.
        QCOMPARE(f.analytics.calls, (QStringList{QStringLiteral("setUserId maria"),
                                                 QStringLiteral("logEvent Entered_in_roomList")}));
        // The splash still covers it: its banner stays hidden.
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        QVERIFY(!rooms->adVisible);
    }

    // The room list already exists and is out of view when the command comes. Only id and name
    // together count as a new sign-in. With the identifier alone, or with "c3" and no name, the
    // user stays "c1" and the rooms are not loaded again.
    void signInAgainWhileTheRoomListIsParked_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("cid");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("with new credentials") << "openWindow roomListWindow c2 bob"
                                              << "c2" << true;
        QTest::newRow("identifier alone") << "openWindow roomListWindow"
                                          << "c1" << false;
        QTest::newRow("customer id alone") << "openWindow roomListWindow c3"
                                           << "c1" << false;
    }
    void signInAgainWhileTheRoomListIsParked() {
        QFETCH(QString, command);
        QFETCH(QString, cid);
        QFETCH(bool, reloaded);
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        // Parks the room list first, because a command for the screen that is already current
        // would be passed over.
        f.command(QStringLiteral("openWindow helpWindow"));
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        rooms->calls.clear();
        f.command(command);
        // Even new credentials do not make a second room list; the one at hand loads its rooms for
        // the new user.
        QCOMPARE(shell.roomWindow(), rooms);
        QCOMPARE(f.factory->made.count(QStringLiteral("RoomWindow")), 1);
        QCOMPARE(kaveltoRummy::cid, cid);
        QCOMPARE(stored(QStringLiteral("cid")), cid);
        QCOMPARE(rooms->calls.contains(QStringLiteral("loadRooms")), reloaded);
        QCOMPARE(f.currentTitle(), QStringLiteral("roomList"));
        QVERIFY(rooms->adVisible);
        // Signing in adds tabs, so a second sign-in must notice that the settings tab is already
        // in the menu.
        QCOMPARE(f.tabs().count(TabWindow::SETTINGS_WINDOW), 1);
    }

    // Shows the three ways in which the shell treats a screen that is asked for again: reuse it,
    // replace it always, or replace it only when new arguments come along. Between two requests
    // the case goes to help, as asking for the current screen does nothing.
    void screensMadeOnceOrAnew() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        // Help, settings and other games are made once and shown again.
        f.command(QStringLiteral("openWindow helpWindow"));
        app::HelpScreen* help = shell.helpWindow();
        f.command(QStringLiteral("openWindow settingsWindow"));
        f.command(QStringLiteral("openWindow helpWindow"));
        QCOMPARE(shell.helpWindow(), help);
        QCOMPARE(f.factory->made.count(QStringLiteral("HelpWindow")), 1);
        QCOMPARE(shell.settingsWindow()->x(), kaveltoRummy::PARKED_X);

        // The guest-to-Facebook form is made anew every time; the old one is cleaned up.
        f.command(QStringLiteral("openWindow guestToFacebookWindow"));
        // The pointer is taken before the second request and turns null if the form is deleted, so
        // the comparison below holds even if the new form gets the old one's address.
        QPointer<app::GuestToFacebookScreen> form = shell.guestToFacebookWindow();
        f.command(QStringLiteral("openWindow helpWindow"));
        f.journal.clear();
        f.command(QStringLiteral("openWindow guestToFacebookWindow"));
        QVERIFY(shell.guestToFacebookWindow() != form.data());
        // The old form is cleaned up before the new one is made, as with lobby and table, but
        // there is no closeConnections, which only those two have to answer.
        QCOMPARE(f.journal.mid(0, 2), (QStringList{QStringLiteral("guest to Facebook: cleanUp"),
                                                   QStringLiteral("made GuestToFacebookWindow")}));

        // Registration is made anew only when it comes with arguments.
        f.command(QStringLiteral("openWindow registrationWindow fb1 a@b.c"));
        QPointer<app::RegisterScreen> registration = shell.registerWindow();
        f.command(QStringLiteral("openWindow helpWindow"));
        // Without arguments the parked form comes back as it was left, so a player who looked
        // something up in help finds the same screen.
        f.command(QStringLiteral("openWindow registrationWindow"));
        QCOMPARE(shell.registerWindow(), registration.data());
        QCOMPARE(f.currentTitle(), QStringLiteral("registration"));
        f.command(QStringLiteral("openWindow registrationWindow fb2 b@c.d")); // already current: nothing
        QCOMPARE(shell.registerWindow(), registration.data());
        f.command(QStringLiteral("openWindow helpWindow"));
        // The same words as three lines above, where they did nothing. Now that registration is
        // not in front, the arguments count and a new screen takes the place of the old.
        f.command(QStringLiteral("openWindow registrationWindow fb2 b@c.d"));
        QVERIFY(shell.registerWindow() != registration.data());
        auto* second = dynamic_cast<shelltest::PlaceholderRegisterScreen*>(shell.registerWindow());
        QCOMPARE(second->arguments, (QStringList{QStringLiteral("fb2"), QStringLiteral("b@c.d")}));
        QCOMPARE(f.screensInView(), 1);
    }

    // When the current screen closes, the shell picks the next one by rank and not by the order of
    // opening: the lobby before the room list, and the room list before the log-in screen. The
    // last row closes a screen that is not in front, and there the current one stays.
    void closeWindowShowsTheMostImportantScreen_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("current");
        const QString lobby = QStringLiteral("openLobby a c 0");
        QTest::newRow("settings to the room list")
            << QStringList{SIGN_IN, QStringLiteral("openWindow settingsWindow")}
            << "closeWindow settingsWindow"
            << "roomList";
        QTest::newRow("help to the lobby")
            << QStringList{SIGN_IN, lobby, QStringLiteral("openWindow helpWindow")}
            << "closeWindow helpWindow"
            << "lobby";
        QTest::newRow("help before sign-in to the log-in screen")
            << QStringList{QStringLiteral("openWindow helpWindow")} << "closeWindow helpWindow"
            << "login";
        QTest::newRow("the lobby to the room list") << QStringList{SIGN_IN, lobby} << "closeWindow roomWindow"
                                                    << "roomList";
        QTest::newRow("the table to the lobby")
            << QStringList{SIGN_IN, lobby, QStringLiteral("openGame a c")} << "closeWindow gameWindow"
            << "lobby";
        QTest::newRow("the slot machine to the room list")
            << QStringList{SIGN_IN, QStringLiteral("openWindow slotmachineWindow 1_2_3_4")}
            << "closeWindow slotmachineWindow"
            << "roomList";
        QTest::newRow("other games to the room list")
            << QStringList{SIGN_IN, QStringLiteral("openWindow otherGamesWindow")}
            << "closeWindow otherGamesWindow"
            << "roomList";
        QTest::newRow("registration to the log-in screen")
            << QStringList{QStringLiteral("openWindow registrationWindow fb a@b.c")}
            << "closeWindow registrationWindow"
            << "login";
        QTest::newRow("guest to Facebook to the room list")
            << QStringList{SIGN_IN, QStringLiteral("openWindow guestToFacebookWindow")}
            << "closeWindow guestToFacebookWindow"
            << "roomList";
        QTest::newRow("a parked help screen, the lobby stays")
            << QStringList{SIGN_IN, QStringLiteral("openWindow helpWindow"), lobby}
            << "closeWindow helpWindow"
            << "lobby";
    }
    void closeWindowShowsTheMostImportantScreen() {
        QFETCH(QStringList, setup);
        QFETCH(QString, command);
        QFETCH(QString, current);
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.answerVersion();
        f.command(QStringLiteral("hideFrontpage"));
        for (const QString& c : setup)
            f.command(c);
        f.command(QStringLiteral("toggleTabWindow"));
        // Counted while the menu is up, so the command has to take away two children, the closed
        // screen and the menu. A difference of one would mean that one of them was only hidden.
        const int before = shell.container()->numChildren();
        f.journal.clear();

        f.command(command);
        QCOMPARE(f.currentTitle(), current);
        QCOMPARE(f.screensInView(), 1);
        QVERIFY(!f.tabMenuShown());
        QCOMPARE(shell.container()->numChildren(), before - 2); // the screen and the menu
        const QStringList cleanUps = f.journal.filter(QStringLiteral(": cleanUp"));
        QCOMPARE(cleanUps.size(), 1);
        // Only the lobby and the table have connections to close. The ends are compared with case,
        // so "otherGamesWindow" does not count as a "gameWindow".
        if (command.endsWith(QLatin1String("roomWindow")) || command.endsWith(QLatin1String("gameWindow")))
            QCOMPARE(f.journal.filter(QStringLiteral("closeConnections")).size(), 1);
        if (command.endsWith(QLatin1String("roomWindow")))
            QVERIFY(!f.tabs().contains(TabWindow::ROOM_WINDOW));
    }

    void slotMachineUnderTheSplash() {
        ShellFixture f;
        // Has to come before start(), which reads the store: with an id and a name in it, the
        // shell makes the room list without any sign-in command, while the splash is still up.
        shelltest::seedStorage({{QStringLiteral("cid"), QStringLiteral("c1")},
                                {QStringLiteral("user_name"), QStringLiteral("ana")}});
        kaveltoRummy& shell = f.start();
        f.answerVersion();
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());

        f.command(QStringLiteral("openWindow slotmachineWindow 3_15_100_250"));
        // Child 0 is the header and 1 is next above it, so the slot machine slides in below the
        // splash and does not appear over it. It is current all the same.
        QCOMPARE(shell.container()->childIndex(shell.slotMachineWindow()), 1); // just above the header
        QVERIFY(shell.container()->childIndex(shell.frontpageWindow()) > 1);
        QCOMPARE(f.currentTitle(), QStringLiteral("slot"));
        QVERIFY(!rooms->adVisible);
        // The slot machine is one of the "other" screens for analytics, but opened while the
        // splash covers it, it is not logged.
        QVERIFY(f.analytics.events().filter(QStringLiteral("Entered_in_other")).isEmpty());

        f.command(QStringLiteral("hideFrontpage"));
        QVERIFY(!shell.frontpageWindow());
        // When the splash goes, the room list gets its banner only if it is in front. Here the
        // slot machine is, so the last word to the room list has to be false.
        QVERIFY(!rooms->adVisible); // the slot machine keeps the banner away
        QCOMPARE(rooms->calls.filter(QStringLiteral("setAdVisibility")).last(),
                 QStringLiteral("setAdVisibility false"));

        // A later request with new data shows the same machine.
        f.command(QStringLiteral("openWindow helpWindow"));
        f.command(QStringLiteral("openWindow slotmachineWindow 9_9_9_9"));
        auto* slot = dynamic_cast<shelltest::PlaceholderSlotMachineScreen*>(shell.slotMachineWindow());
        QCOMPARE(slot->arguments, QStringList{QStringLiteral("3_15_100_250")});
        QCOMPARE(f.currentTitle(), QStringLiteral("slot"));
    }

    // The banner belongs to the room list and has to follow it: hidden as soon as another screen
    // comes forward, shown again when closing that screen brings the list back.
    void switchingShowsTheBannerOnlyOnTheRoomList() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        QVERIFY(rooms->adVisible);
        f.command(QStringLiteral("openWindow helpWindow"));
        QVERIFY(!rooms->adVisible);
        f.command(QStringLiteral("closeWindow helpWindow"));
        QVERIFY(rooms->adVisible);
    }

    void paymentOverlay() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        f.header()->calls.clear();
        f.analytics.calls.clear();

        f.command(QStringLiteral("openPaymentWindow"));
        QVERIFY(shell.paymentWindow());
        QCOMPARE(shell.paymentWindow()->pos(), QPointF(0, 50));
        QCOMPARE(shell.container()->childAt(shell.container()->numChildren() - 1),
                 static_cast<QGraphicsItem*>(shell.paymentWindow()));
        // The payment overlay lies over the current screen without replacing it, so the room list
        // stays current. In exchange the header's button is switched off, since the tab menu must
        // not come up while the overlay is open.
        QCOMPARE(f.currentTitle(), QStringLiteral("roomList")); // an overlay, not a screen
        QCOMPARE(f.header()->calls, QStringList{QStringLiteral("setButtonEnalbed false")});
        QCOMPARE(f.analytics.events(), QStringList{QStringLiteral("Entered_in_payment")});

        // Hidden and asked for again: the same overlay shows.
        app::PaymentScreen* payment = shell.paymentWindow();
        // Hides the overlay without a command, so that it still exists when the next one comes.
        // The shell then has to show it again and not make a second one, whose data would start
        // from nothing.
        payment->setVisible(false);
        f.command(QStringLiteral("openPaymentWindow"));
        QCOMPARE(shell.paymentWindow(), payment);
        QVERIFY(payment->isVisible());
        QCOMPARE(f.factory->made.count(QStringLiteral("PaymentWindow")), 1);

        rooms->calls.clear();
        f.journal.clear();
        f.command(QStringLiteral("closePaymentWindow"));
        QVERIFY(!shell.paymentWindow());
        // Only the last call is compared, as the second opening may have told the header once
        // more; what counts is that the button ends up enabled.
        QCOMPARE(f.header()->calls.last(), QStringLiteral("setButtonEnalbed true"));
        QCOMPARE(linesOf(f.journal, QStringLiteral("buy points")), QStringList{QStringLiteral("cleanUp")});
        // The room list is told that it is active again before its banner is shown.
        QCOMPARE(rooms->calls,
                 (QStringList{QStringLiteral("activeChanged true"), QStringLiteral("setAdVisibility true")}));
    }

    void paymentClosedOverAnotherScreenKeepsTheBannerAway() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        f.command(QStringLiteral("openWindow helpWindow"));
        f.command(QStringLiteral("openPaymentWindow"));
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        rooms->calls.clear();
        f.command(QStringLiteral("closePaymentWindow"));
        // The same closing with help in front. The room list still hears that it is active, but
        // the exact list shows that no call about the banner follows, as it would lay the banner
        // over the help screen.
        QCOMPARE(rooms->calls, QStringList{QStringLiteral("activeChanged true")});
    }

    void toggleTabWindow() {
        ShellFixture f;
        f.start();
        f.tabMenu()->calls.clear();
        f.command(QStringLiteral("toggleTabWindow"));
        QVERIFY(f.tabMenuShown());
        QCOMPARE(f.tabMenu()->calls, QStringList{QStringLiteral("animate")});
        f.command(QStringLiteral("toggleTabWindow"));
        // The same command hides a menu that is up. No argument says which way to go; the shell
        // decides by whether the menu is in the container.
        QVERIFY(!f.tabMenuShown());
        f.tabMenu()->calls.clear();
        f.command(QStringLiteral("toggleTabWindow 2")); // any second word shows the lines
        // The second word is not read, only noticed, so "2" has no meaning as a number here.
        QCOMPARE(f.tabMenu()->calls, (QStringList{QStringLiteral("animate"), QStringLiteral("showLines")}));
        QCOMPARE(f.shell().container()->childAt(f.shell().container()->numChildren() - 1),
                 static_cast<QGraphicsItem*>(f.shell().tabWindow()));
        f.tabMenu()->calls.clear();
        // A blank at the end yields a second word that is empty, and even that counts as one. This
        // first command only hides the menu, which calls nothing on it; the next one shows it with
        // its lines.
        f.command(QStringLiteral("toggleTabWindow "));
        QVERIFY(!f.tabMenuShown());
        f.command(QStringLiteral("toggleTabWindow "));
        QCOMPARE(f.tabMenu()->calls, (QStringList{QStringLiteral("animate"), QStringLiteral("showLines")}));
    }

    void connectionProbe() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        rooms->calls.clear();

        f.command(QStringLiteral("checkConnection"));
        int probe = f.web.lastTo(QStringLiteral("/mobile/check-connection"));
        // lastTo gives a negative index if no such request was sent, so this has to hold before
        // the list is read at that index.
        QVERIFY(probe >= 0);
        QCOMPARE(f.web.requests.at(probe).request.method, platform::HttpRequest::Method::Get);
        QCOMPARE(f.web.requests.at(probe).request.url,
                 QStringLiteral("http://web.test/mobile/check-connection"));
        QVERIFY(f.web.requests.at(probe).request.fields.isEmpty());
        // The content of the answer does not matter: that one arrived at all proves the
        // connection, and the room list is told to load its rooms and then to check its feed.
        f.web.answer(probe, QStringLiteral("anything at all"));
        QCOMPARE(rooms->calls,
                 (QStringList{QStringLiteral("loadRooms"), QStringLiteral("checkIfFeedLoaded")}));
        QVERIFY(!shell.checkConnectionWindow()->isVisible());

        // A failed probe shows the box on top; its button hides it and probes again.
        f.command(QStringLiteral("openPaymentWindow"));
        f.command(QStringLiteral("checkConnection"));
        // The payment overlay was opened just before, so being the last child means that the box
        // lies over that as well and its button can be pressed.
        f.web.fail(f.web.lastTo(QStringLiteral("/mobile/check-connection")));
        QVERIFY(shell.checkConnectionWindow()->isVisible());
        QCOMPARE(shell.container()->childAt(shell.container()->numChildren() - 1),
                 static_cast<QGraphicsItem*>(shell.checkConnectionWindow()));
        auto* box = dynamic_cast<shelltest::PlaceholderCheckConnectionWindow*>(shell.checkConnectionWindow());
        QVERIFY(box);
        const int before = f.web.countTo(QStringLiteral("/mobile/check-connection"));
        // The button stands for another try: the box goes and exactly one more probe is sent. It
        // would come back only if that probe failed too.
        box->onOkClick();
        QVERIFY(!box->isVisible());
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/check-connection")), before + 1);
    }

    void probeAnsweredAfterTheRoomListWentTouchesNothing() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        f.command(QStringLiteral("checkConnection"));
        const int probe = f.web.lastTo(QStringLiteral("/mobile/check-connection"));
        // Logout deletes the room list while the probe is still on its way. The answer then finds
        // nobody to tell, and it must neither reach the deleted screen nor make a new one.
        f.command(QStringLiteral("logout"));
        f.journal.clear();
        f.web.answer(probe, QStringLiteral("ok"));
        QVERIFY(f.journal.isEmpty());
        QVERIFY(!shell.roomWindow());
    }

    void userDataCommands() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        auto* rooms = dynamic_cast<shelltest::PlaceholderRoomListScreen*>(shell.roomWindow());
        rooms->calls.clear();
        f.header()->calls.clear();

        f.command(QStringLiteral("updateUserData"));
        // "updateUserData" carries no data; it makes the room list load again. "userDataChanged"
        // below is the other direction, with the values in the command and the header as the one
        // who gets them.
        QCOMPARE(rooms->calls, QStringList{QStringLiteral("loadRooms")});

        f.command(QStringLiteral("userDataChanged ana 1520 4 40 ana@x.ro"));
        // Words are split at single blanks: an empty word stays in its place, a missing one reads as "".
        f.command(QStringLiteral("userDataChanged bob  7"));
        QCOMPARE(f.header()->calls, (QStringList{QStringLiteral("setUserData|ana|1520|4|40|ana@x.ro"),
                                                 QStringLiteral("setUserData|bob||7||")}));
    }

    void guestToFacebookOpensTheSettingsFirst() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        f.journal.clear();
        f.command(QStringLiteral("guestToFacebook"));
        QCOMPARE(f.currentTitle(), QStringLiteral("settings"));
        // The settings screen has to exist before it can be told to start the change, so making it
        // comes first in the journal and the call to it last.
        QCOMPARE(f.journal.mid(0, 1), QStringList{QStringLiteral("made SettingsWindow")});
        QCOMPARE(f.journal.last(), QStringLiteral("settings: guestToFacebook"));

        // At the table the settings screen is only asked for: nothing more happens.
        f.command(QStringLiteral("closeWindow settingsWindow"));
        f.command(QStringLiteral("openLobby a c 0"));
        f.command(QStringLiteral("openGame a c"));
        // The settings screen from the first half was closed above, so if one exists after this
        // command, the command made it.
        f.journal.clear();
        f.command(QStringLiteral("guestToFacebook"));
        QVERIFY(!shell.settingsWindow());
        QVERIFY(leaveBox(shell));
        // At the table the request for settings ends in the leave-table box. With no settings
        // screen to tell, the command stops there, and the journal holds nothing but the making of
        // the box.
        QCOMPARE(f.journal, QStringList{QStringLiteral("made WantToLeaveGame settingsWindow")});
    }

    void goPlayPressesThePlayButton() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        f.command(QStringLiteral("openWindow helpWindow")); // works on a parked room list too
        f.journal.clear();
        f.command(QStringLiteral("goPlay"));
        // The command works the room list's button and does not bring the list forward, so help
        // stays in front while the list is out of view.
        QCOMPARE(f.journal, QStringList{QStringLiteral("room list: onPlayButtonClick")});
        QCOMPARE(f.currentTitle(), QStringLiteral("help"));
        Q_UNUSED(shell);
    }

    void theLoginScreenOnlyEverMoves() {
        ShellFixture f;
        kaveltoRummy& shell = signedIn(f);
        for (const QString& c :
             {QStringLiteral("openWindow loginWindow"), QStringLiteral("closeWindow loginWindow"),
              QStringLiteral("newLang"), QStringLiteral("logout"), QStringLiteral("openWindow loginWindow")})
            f.command(c);
        // The log-in screen is asked for, asked to close, passed over by the language change and
        // returned to by logout, and in all that it is neither cleaned up nor relabelled. It is
        // made once and stays in the container, because logout needs it to fall back on.
        QVERIFY(linesOf(f.journal, QStringLiteral("log-in screen")).isEmpty());
        QCOMPARE(f.factory->made.count(QStringLiteral("LoginWindow")), 1);
        QCOMPARE(f.currentTitle(), QStringLiteral("login"));
        QVERIFY(shell.container()->contains(shell.loginWindow()));
    }
};

QTEST_MAIN(TestShellCommands)
#include "tst_shellcommands.moc"
