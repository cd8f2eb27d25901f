// The lobby's connection states, its auth, the open-game request and go-and-play, against a scripted game
// server and a fake web service.
#include "LobbyFixture.h"
#include "support/Warnings.h"

#include "app/ScreenFactory.h"
#include "session/Session.h"
#include "support/PlaceholderScreens.h"

#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/TableElementDisplay.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/WindowManager.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "lobby/partide/components/MessageBox.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QTcpServer>

using lobby::LobbyWindow;
using lobbytest::authOk;
using lobbytest::LobbyFixture;
using State = lobby::LobbyWindow::State;

namespace {

// QtMessageHandler is a plain function pointer and can carry no state of its own, so the collected
// texts have to live at file scope. The test that uses the list empties it first.
QStringList logged;
// Keeps only the text of a message. Type and context are left out, because the log test searches
// the wording and treats debug output the same as warnings.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    logged << message;
}

// The null check has to come first: a lobby that has shown no error yet may have no error window
// at all, and that counts as not shown.
bool errorPageShown(LobbyWindow* lobby) {
    return lobby->errorWindow() && lobby->errorWindow()->isVisible();
}

} // namespace

// Apart from the factory test, each test builds its own LobbyFixture, so no socket, web request or
// lobby is carried over. A test usually enters the lobby, feeds it server lines or commands, and
// then compares the state, the recorded web requests and the texts sent to the shell. Slots ending
// in _data supply the rows for the slot of the same name.
class TestLobbyWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row. A warning that a test
    // provokes on purpose must therefore be announced with ignoreMessage before it happens.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before any _data slot. The rows of deconecteazaMessages_data call getLang while
    // they are being built, so the texts must be loaded by then.
    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    // Uses make() and never answers the auth line, so the lobby stops in Authenticating and the
    // change from one picture to the other can be seen.
    void authLineInClearThenAnimations() {
        LobbyFixture f;
        LobbyWindow* lobby = f.make();
        QVERIFY(lobby->connectingPicture());
        QVERIFY(!lobby->displayManager()->isVisible());
        QVERIFY(f.server.waitForClient());
        const std::optional<QByteArray> first = f.server.nextFrame();
        QVERIFY(first);
        // Compares the raw bytes of the frame, line end included. That fixes both halves of the
        // pair and their order as plain text, before any encoding could apply.
        QCOMPARE(*first, QByteArray("auth pairA pairC\n"));
        QTRY_COMPARE(lobby->state(), State::Authenticating);
        QVERIFY(!lobby->connectingPicture());
        QVERIFY(lobby->authenticatingPicture());
        // The authenticating picture lies above everything.
        QCOMPARE(lobby->childIndex(lobby->authenticatingPicture()), lobby->numChildren() - 1);
    }

    // Before the auth answer, lines from the server must have no effect: the ping gets no reply
    // and the table announcement is not kept for later. After the answer the same connection works
    // normally.
    void pingOnlyAnsweredAfterTheAuthAnswer() {
        LobbyFixture f;
        f.make();
        QVERIFY(f.server.waitForClient());
        // Takes the auth line off the server's queue, so that the silence checked below is about
        // replies to the two lines that follow.
        QVERIFY(f.server.nextLine());
        f.server.sendLine(QStringLiteral("ping"));
        f.server.sendLine(QStringLiteral("creeaza 1 0 30 0 0 300 0 0"));
        // That nothing arrives can only be shown by waiting. An answer to the ping within these
        // 300 ms would fail the test.
        QVERIFY(f.server.quietFor(300));
        QVERIFY(!f.lobby->authOK());
        f.server.sendLine(authOk());
        QTRY_COMPARE(f.lobby->state(), State::InLobby);
        QVERIFY(f.lobby->displayManager()->isVisible());
        QVERIFY(!f.lobby->authenticatingPicture());
        QCOMPARE(lobby::partide::GameProperties::_numeUtl, QStringLiteral("me"));
        QCOMPARE(lobby::partide::GameProperties::_camera, QStringLiteral("7"));
        // The announcement before the answer was dropped unread.
        QCOMPARE(f.lobby->displayManager()->tableManager()->model().tableCount(), 0);
        // With no lines to deliver, this checks just that a ping is answered now, in contrast to
        // the silence before the auth answer.
        QVERIFY(f.feed({}));
        // The create-table dialog exists from "auth ok" on.
        QVERIFY(f.lobby->displayManager()->windowManager()->createTableWindow());
    }

    // Opening a table hands a request to the shell but must leave the lobby running: the
    // connection still answers and the state stays InLobby until the shell itself drops the
    // screen.
    void pingAnsweredAfterOpenGame() {
        LobbyFixture f;
        QVERIFY(f.enter());
        f.lobby->displayManager()->dispatchGameData(QStringLiteral("openGame 5 0 30 0 0"));
        QCOMPARE(f.openGameRequests(), 1);
        // Web requests are numbered in the order they were made. Entering the lobby made none
        // here, so the open-game request is number 0.
        f.web.answer(0, QStringLiteral("<game><a>ta</a><c>tc</c></game>"));
        QCOMPARE(f.sent.last(), QStringLiteral("openGame ta tc"));
        QVERIFY(f.feed({}));
        QCOMPARE(f.lobby->state(), State::InLobby);
    }

    // Three ways to fail. "xauthx" contains the word auth without being an auth answer, and the
    // last row starts with a proper "auth ok" but its document breaks off before the auth element
    // is closed.
    void refusedOrUnreadableAuthShowsThePage_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("auth error") << "auth error";
        QTest::newRow("auth inside a word") << "xauthx";
        QTest::newRow("unreadable document") << "auth ok <auth><where><game>rummy</where>";
    }
    void refusedOrUnreadableAuthShowsThePage() {
        QFETCH(QString, answer);
        LobbyFixture f;
        // Entering counts as successful for a refusing answer too, so the state compared next is
        // what tells a refusal from an admission.
        QVERIFY(f.enter(answer));
        QCOMPARE(f.lobby->state(), State::Refused);
        QVERIFY(errorPageShown(f.lobby));
        QVERIFY(!f.lobby->displayManager()->isVisible());
        // The socket stays open and later lines still reach the dispatcher: ping is answered.
        QVERIFY(f.feed({QStringLiteral("creeaza 3 0 30 0 0 300 0 0")}));
        QVERIFY(f.server.hasClient());
        // "deconecteaza K" sets the page's text and closes.
        f.server.sendLine(QStringLiteral("deconecteaza standart_message28"));
        QVERIFY(f.server.waitForClientGone());
        QCOMPARE(f.lobby->errorWindow()->message(),
                 util::Lang::getLang(QStringLiteral("standart_message28")));
        QCOMPARE(f.lobby->state(), State::Closed);
        // Nothing asked the shell for anything.
        QVERIFY(f.sent.isEmpty());
    }

    // Collects what is logged while a lobby connects, authenticates and loses its connection, then
    // searches it for both halves of the pair and for a login name planted in the auth answer.
    void pairAndDocumentAreNeverLogged() {
        logged.clear();
        // The message handler is global to the process and replaces the one QtTest uses for its
        // own log and warning checks, so the previous one is kept to be put back.
        QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        {
            LobbyFixture f;
            const bool entered = f.enter(authOk(QStringLiteral("secretlogin")));
            // Ending the connection from the server's side brings the messages of the closing path
            // into the collected log as well.
            f.server.closeClient();
            const bool closed = QTest::qWaitFor([&] { return f.lobby->state() == State::Closed; }, 2000);
            QVERIFY(closed);
            qInstallMessageHandler(previous);
            QVERIFY(entered);
        }
        qInstallMessageHandler(previous);
        // as_const keeps the range-for from detaching, and so copying, the shared list.
        for (const QString& message : std::as_const(logged)) {
            QVERIFY2(!message.contains(QLatin1String("pairA")) && !message.contains(QLatin1String("pairC")) &&
                         !message.contains(QLatin1String("secretlogin")),
                     qPrintable(message));
        }
    }

    // A missing key and an empty one, where only a trailing blank follows the word, both fall back
    // to standart_message00. A key the language table doesn't know is shown as it came, so that
    // row expects the literal word.
    void deconecteazaMessages_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("no key") << "deconecteaza"
                                << util::Lang::getLang(QStringLiteral("standart_message00"));
        QTest::newRow("empty key") << "deconecteaza "
                                   << util::Lang::getLang(QStringLiteral("standart_message00"));
        QTest::newRow("known key") << "deconecteaza standart_message28"
                                   << util::Lang::getLang(QStringLiteral("standart_message28"));
        QTest::newRow("unknown key") << "deconecteaza no_such_key_here"
                                     << "no_such_key_here";
    }
    void deconecteazaMessages() {
        QFETCH(QString, line);
        QFETCH(QString, message);
        LobbyFixture f;
        QVERIFY(f.enter());
        f.server.sendLine(line);
        // The server only sent a line; it is the lobby that must end the connection in response.
        // The state may follow a little later, hence the retrying compare after it.
        QVERIFY(f.server.waitForClientGone());
        QTRY_COMPARE(f.lobby->state(), State::Closed);
        QVERIFY(errorPageShown(f.lobby));
        QCOMPARE(f.lobby->errorWindow()->message(), message);
    }

    // Here the connection ends without any "deconecteaza" line, and the lobby must still arrive at
    // the same closed state and error page.
    void serverCloseShowsThePage() {
        LobbyFixture f;
        QVERIFY(f.enter());
        f.server.closeClient();
        QTRY_COMPARE(f.lobby->state(), State::Closed);
        QVERIFY(errorPageShown(f.lobby));
        // The page's close button asks the shell to drop the lobby.
        QVERIFY(f.lobby->errorWindow()->closeButton());
        // Emitting the signal stands in for a mouse click. The result is compared without waiting,
        // so the request to the shell has to go out during the emit.
        emit f.lobby->errorWindow()->closeButton()->clicked();
        // Comparing the whole list also shows that losing the connection sent nothing by itself;
        // the lobby goes away only once the button is pressed.
        QCOMPARE(f.sent, QStringList{QStringLiteral("closeWindow roomWindow")});
    }

    void refusedConnectShowsThePage() {
        LobbyFixture f;
        quint16 port = 0;
        {
            // Listening without a port number lets the system pick a free one. The probe closes at
            // the end of this block, which leaves a port that nobody listens on, so the connection
            // is refused at once instead of timing out.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        // Has to stand before make(), since the warning may come as soon as connecting starts.
        // QtTest also fails the test if the announced message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("socket error")));
        f.make(QStringLiteral("0"), port);
        QTRY_COMPARE(f.lobby->state(), State::Closed);
        QVERIFY(errorPageShown(f.lobby));
        QVERIFY(!f.lobby->connectingPicture());
        QVERIFY(!f.lobby->authenticatingPicture());
    }

    void overLongFrameEndsOnThePage() {
        LobbyFixture f;
        QVERIFY(f.enter());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("frame longer than")));
        // Ten bytes more than the longest frame allowed, with no line end among them. The lobby
        // must give up on length alone and not go on buffering while it waits for the end.
        f.server.sendRaw(QByteArray(protocol::FrameCodec::MAX_FRAME_BYTES + 10, 'A'));
        QTRY_COMPARE(f.lobby->state(), State::Closed);
        QVERIFY(errorPageShown(f.lobby));
    }

    // Children of the display manager can still raise events after the connection is closed. Such
    // a late event must not bring the transport back, and an unexpected warning from it would fail
    // the test as well.
    void closeConnectionsSendsNothingMore() {
        LobbyFixture f;
        QVERIFY(f.enter());
        f.lobby->closeConnections();
        f.lobby->cleanUp();
        QVERIFY(f.server.waitForClientGone());
        f.lobby->displayManager()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("chat hi")));
        QCOMPARE(f.lobby->transport()->isConnected(), false);
    }

    void ownRatingReachesTheCardsFirst() {
        LobbyFixture f;
        QVERIFY(f.enter());
        // My rating is 500 and the last word of the table line is its stake, 900. Since 500 is
        // below 900, the card offers watching and not joining.
        QVERIFY(f.feed(
            {QStringLiteral("eAici me 500 x ro 4 0"), QStringLiteral("creeaza 9 0 30 0 0 300 0 900")}));
        // The argument is not the table's number: table 9 is found under 1 here, as table 12 is in
        // cardButtonOpensTheTable.
        auto* card = f.lobby->displayManager()->tableManager()->viewOf(1);
        QVERIFY(card);
        QVERIFY(card->watchButton()->isVisible());
        QVERIFY(!card->joinButton()->isVisible());
        // Another player's rating changes nothing; mine makes the table joinable at once.
        QVERIFY(f.feed({QStringLiteral("rating ana 900")}));
        QVERIFY(card->watchButton()->isVisible());
        // 900 against a stake of 900: a rating equal to the stake is enough to join, so the limit
        // itself is included.
        QVERIFY(f.feed({QStringLiteral("rating me 900")}));
        QVERIFY(card->joinButton()->isVisible());
        QVERIFY(!card->watchButton()->isVisible());
        // incepe, termina and gazda leave the card as it is.
        QVERIFY(
            f.feed({QStringLiteral("incepe 9"), QStringLiteral("termina 9"), QStringLiteral("gazda 9 ana")}));
        QCOMPARE(f.lobby->displayManager()->tableManager()->model().tableCount(), 1);
        QVERIFY(card->joinButton()->isVisible());
    }

    // --- the open-game request ---

    void openGameFieldsByPath_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("fields"); // numarJoc tp tm rated type_joc scor myBet
        // The dialog's command carries all seven values, so none of the fields is left empty.
        QTest::newRow("dialog") << "openGame -1 1 60 0 0 300 50"
                                << QStringList{QStringLiteral("-1"), QStringLiteral("1"),
                                               QStringLiteral("60"), QStringLiteral("0"),
                                               QStringLiteral("0"),  QStringLiteral("300"),
                                               QStringLiteral("50")};
        // A card's command stops after five values. The two missing ones, scor and myBet, are
        // still sent, but empty.
        QTest::newRow("card") << "openGame 12 0 180 1 0"
                              << QStringList{QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("180"),
                                             QStringLiteral("1"),  QStringLiteral("0"), QStringLiteral(""),
                                             QStringLiteral("")};
        // The two blanks in a row enclose an empty word. If splitting dropped it, 300 would slide
        // into type_joc and 0 into scor, so empty parts must be kept.
        QTest::newRow("empty words stay empty")
            << "openGame -1 0 180 0  300 0"
            << QStringList{QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("180"),
                           QStringLiteral("0"),  QStringLiteral(""),  QStringLiteral("300"),
                           QStringLiteral("0")};
    }
    void openGameFieldsByPath() {
        QFETCH(QString, command);
        QFETCH(QStringList, fields);
        LobbyFixture f;
        QVERIFY(f.enter());
        f.lobby->displayManager()->dispatchGameData(command);
        QCOMPARE(f.openGameRequests(), 1);
        QCOMPARE(f.web.requests[0].request.url, QStringLiteral("http://web.test/mobile/open-game"));
        QStringList names;
        for (const auto& pair : f.web.requests[0].request.fields)
            names << pair.first;
        // Names are compared as an ordered list, so a field that is added, dropped or moved fails
        // here even if the values checked below are right.
        QCOMPARE(names, (QStringList{
                            QStringLiteral("cid"), QStringLiteral("gameName"), QStringLiteral("camera"),
                            QStringLiteral("numarJoc"), QStringLiteral("tp"), QStringLiteral("tm"),
                            QStringLiteral("rated"), QStringLiteral("type_joc"), QStringLiteral("scor"),
                            QStringLiteral("myBet"), QStringLiteral("nrPl"), QStringLiteral("mobileType")}));
        // These three values are not part of the command. The camera is the one that the auth
        // answer left in GameProperties::_camera.
        QCOMPARE(f.field(0, QStringLiteral("cid")), QStringLiteral("cid-9"));
        QCOMPARE(f.field(0, QStringLiteral("gameName")), QStringLiteral("rummy"));
        QCOMPARE(f.field(0, QStringLiteral("camera")), QStringLiteral("7"));
        QStringList byPath;
        for (const char* name : {"numarJoc", "tp", "tm", "rated", "type_joc", "scor", "myBet"})
            byPath << f.field(0, QString::fromLatin1(name));
        QCOMPARE(byPath, fields);
        QCOMPARE(f.field(0, QStringLiteral("nrPl")), QStringLiteral("4"));
        QCOMPARE(f.field(0, QStringLiteral("mobileType")), QStringLiteral("3"));
        // No answer has been given yet, so the busy indicator has to be up still.
        QVERIFY(f.busy);
    }

    // Follows the whole way from a card's button to the web request. A rating of 1500 against a
    // stake of 0 makes the table joinable, which the click needs.
    void cardButtonOpensTheTable() {
        LobbyFixture f;
        QVERIFY(f.enter());
        QVERIFY(
            f.feed({QStringLiteral("eAici me 1500 x ro"), QStringLiteral("creeaza 12 0 180 x 0 300 0 0")}));
        auto* card = f.lobby->displayManager()->tableManager()->viewOf(1);
        QVERIFY(card);
        QVERIFY(card->joinButton()->isVisible());
        emit card->joinButton()->clicked();
        QCOMPARE(f.openGameRequests(), 1);
        // The entry asked for its picture first.
        const int request = f.web.lastTo(QStringLiteral("/mobile/open-game"));
        QCOMPARE(f.field(request, QStringLiteral("numarJoc")), QStringLiteral("12"));
        // The card turns the announced "x" into "0". Go-and-play, in contrast, passes on the word
        // of the table line unchanged, as the "f" in goAndPlay() shows.
        QCOMPARE(f.field(request, QStringLiteral("rated")), QStringLiteral("0"));
    }

    // What counts is a well-formed document with a non-empty a and a non-empty c. The name of the
    // root, the order of the two and the blanks between them don't matter.
    void openGameAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("pair") << "<game><a>ta</a><c>tc</c></game>" << true;
        QTest::newRow("pair under another root, with blanks") << "<x>\n <c>tc</c> <a>ta</a>\n</x>" << true;
        QTest::newRow("no c") << "<game><a>ta</a></game>" << false;
        QTest::newRow("empty a") << "<game><a></a><c>tc</c></game>" << false;
        QTest::newRow("error") << "error" << false;
        QTest::newRow("not well-formed") << "<game><a>ta</a><c>tc</c>" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openGameAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        LobbyFixture f;
        QVERIFY(f.enter());
        f.lobby->displayManager()->dispatchGameData(QStringLiteral("openGame 5 0 30 0 0"));
        QVERIFY(f.busy);
        f.web.answer(0, answer);
        // The busy indicator must go down for good and bad answers alike; otherwise the failure
        // box would appear under a lobby that still looks busy.
        QVERIFY(!f.busy);
        if (opens) {
            // The pair goes out as a, then c, also for the row whose document lists c first.
            QCOMPARE(f.sent, QStringList{QStringLiteral("openGame ta tc")});
            QVERIFY(!f.lobby->failureBox());
        } else {
            QVERIFY(f.sent.isEmpty());
            QVERIFY(f.lobby->failureBox() && f.lobby->failureBox()->isVisible());
            QCOMPARE(f.lobby->failureBox()->message(),
                     QStringLiteral("The table could not be opened. Try again."));
        }
    }

    // A request that fails on the way is treated differently from an unusable answer: the shell is
    // asked to check the connection.
    void networkErrorAsksForTheConnectionCheck() {
        LobbyFixture f;
        QVERIFY(f.enter());
        f.lobby->displayManager()->dispatchGameData(QStringLiteral("openGame 5 0 30 0 0"));
        f.web.fail(0);
        QCOMPARE(f.sent, QStringList{QStringLiteral("checkConnection")});
        // The busy indicator stays until a later answer hides it.
        QVERIFY(f.busy);
    }

    void lateAnswerTouchesNothing() {
        LobbyFixture f;
        QVERIFY(f.enter());
        f.lobby->displayManager()->dispatchGameData(QStringLiteral("openGame 5 0 30 0 0"));
        // The order is that of a real shutdown: end the connections, clean up, then delete the
        // lobby while its web request is still open.
        f.lobby->closeConnections();
        f.lobby->cleanUp();
        delete f.lobby.data();
        // Taken after the lobby is gone, so that hiding done during the shutdown is not counted
        // and only the effect of the late answer is measured.
        const int hidden = f.busyHidden;
        f.web.answer(0, QStringLiteral("<game><a>ta</a><c>tc</c></game>"));
        QCOMPARE(f.busyHidden, hidden);
        QVERIFY(f.sent.isEmpty());
    }

    void factoryMakesTheLobby() {
        app::ScreenFactory factory;
        // The factory returns the lobby through the LobbyScreen interface and the caller owns it;
        // the cast below shows that the real window stands behind it, not a placeholder. The last
        // argument, "1", arms go-and-play before any server has answered.
        std::unique_ptr<app::LobbyScreen> screen(
            factory.createLobbyWindow(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("1")));
        auto* made = dynamic_cast<LobbyWindow*>(screen.get());
        QVERIFY(made);
        QVERIFY(made->goAndPlayArmed());
        QCOMPARE(LobbyWindow::Pair::_a, QStringLiteral("a"));
        QCOMPARE(LobbyWindow::Pair::_c, QStringLiteral("c"));
    }

    // The stand-in screens' buttons that lead into a lobby until the log-in and room-list screens exist.
    void leadInButtons() {
        LobbyFixture f;
        // Session::cid is static and outlives this test, which is why it is cleared at the end.
        app::Session::cid = QStringLiteral("1001");
        auto* login = new shelltest::PlaceholderLoginScreen;
        auto* rooms = new shelltest::PlaceholderRoomListScreen;
        f.scene.addItem(login);
        f.scene.addItem(rooms);
        QStringList sent;
        // The screen is the context of its own connection, so deleting it also ends the
        // connection. That matters because the lambda refers to the local list sent, which is
        // destroyed before the fixture and its scene; hence both screens are deleted explicitly
        // below.
        for (platform::DisplayNode* screen :
             {static_cast<platform::DisplayNode*>(login), static_cast<platform::DisplayNode*>(rooms)})
            QObject::connect(screen, &platform::DisplayNode::gameEvent, screen,
                             [&sent](const protocol::GameEvent& e) { sent << e.text(); });
        login->onContinueClick();
        QCOMPARE(sent, QStringList{QStringLiteral("openWindow roomListWindow 1 player1")});
        rooms->onEnterRoomClick();
        const int request = f.web.lastTo(QStringLiteral("/mobile/open-room"));
        QVERIFY(request >= 0);
        QCOMPARE(f.field(request, QStringLiteral("cid")), QStringLiteral("1001"));
        QCOMPARE(f.field(request, QStringLiteral("param")), QStringLiteral("1"));
        QCOMPARE(f.field(request, QStringLiteral("gameName")), QStringLiteral("rummy"));
        f.web.answer(request, QStringLiteral("<room><a>A</a><c>C</c></room>"));
        QCOMPARE(sent.last(), QStringLiteral("openLobby A C 0"));
        delete login;
        delete rooms;
        app::Session::cid.clear();
    }

    // --- go-and-play ---

    void goAndPlay_data() {
        // A table qualifies if its stake is below ten times the rating in the header. With rating
        // 20 the limit is 200: a stake of 199 opens the table, 200 does not.
        QTest::addColumn<QString>("goPlay");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<bool>("opens");
        QTest::newRow("199 under 10 x 20") << "1"
                                           << "20"
                                           << "199" << true;
        QTest::newRow("200 is not under") << "1"
                                          << "20"
                                          << "200" << false;
        QTest::newRow("rating not a number") << "1"
                                             << "abc"
                                             << "0" << false;
        QTest::newRow("rating 0, stake 0") << "0"
                                           << "0"
                                           << "0" << false;
        // Armed this time, so it is the comparison that refuses: 0 is not below 10 x 0. The row
        // before would fail already for not being armed.
        QTest::newRow("rating 0, stake 0, armed") << "1"
                                                  << "0"
                                                  << "0" << false;
        // "1x" must be refused as a whole. If it were read as 1, it would be below 200 and open
        // the table.
        QTest::newRow("stake not a number") << "1"
                                            << "20"
                                            << "1x" << false;
        QTest::newRow("not armed") << "0"
                                   << "20"
                                   << "10" << false;
        // Rating 20 and stake 10 would qualify, so nothing but the word can keep the table closed:
        // "1" arms, "true" does not.
        QTest::newRow("word other than 1") << "true"
                                           << "20"
                                           << "10" << false;
    }
    void goAndPlay() {
        QFETCH(QString, goPlay);
        QFETCH(QString, rating);
        QFETCH(QString, stake);
        QFETCH(bool, opens);
        LobbyFixture f;
        // Set before entering, so that the rating is in place when the lobby meets its first
        // table.
        f.headerRating = rating;
        QVERIFY(f.enter(authOk(), goPlay));
        QVERIFY(f.feed({QStringLiteral("creeaza 12 0 30 f 0 300 0 ") + stake}));
        QCOMPARE(f.openGameRequests(), opens ? 1 : 0);
        if (!opens)
            return;
        QStringList byPath;
        for (const char* name : {"numarJoc", "tp", "tm", "rated", "type_joc", "scor", "myBet"})
            byPath << f.field(0, QString::fromLatin1(name));
        // The request takes the short form that a card uses: scor stays empty although the table
        // line carried 300.
        QCOMPARE(byPath, (QStringList{QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("30"),
                                      QStringLiteral("f"), QStringLiteral("0"), QStringLiteral(""),
                                      QStringLiteral("")}));
        // Opening a table uses up the arming. The stake of 10 in the next line is below 200 and
        // would qualify otherwise.
        QVERIFY(!f.lobby->goAndPlayArmed());
        // A second qualifying table opens nothing.
        QVERIFY(f.feed({QStringLiteral("creeaza 13 0 30 0 0 300 0 10")}));
        QCOMPARE(f.openGameRequests(), 1);
    }

    void goAndPlayEndsAfterFourSeconds() {
        LobbyFixture f;
        QVERIFY(f.enter(authOk(), QStringLiteral("1")));
        QTimer* timer = f.lobby->goAndPlayTimer();
        QVERIFY(timer->isSingleShot());
        // The real interval is compared first and only then shortened, so the test covers the time
        // limit without waiting for it.
        QCOMPARE(timer->interval(), LobbyWindow::GO_AND_PLAY_MS);
        QVERIFY(timer->isActive());
        QVERIFY(f.lobby->goAndPlayArmed());
        timer->setInterval(1); // restarts it: let it run out now
        QTRY_VERIFY(!f.lobby->goAndPlayArmed());
        QVERIFY(f.feed({QStringLiteral("creeaza 12 0 30 f 0 300 0 1")}));
        QCOMPARE(f.openGameRequests(), 0);
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// below it to link.
QTEST_MAIN(TestLobbyWindow)
#include "tst_lobbywindow.moc"
