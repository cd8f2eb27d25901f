// The table connection against a scripted game server: the auth gate, the error page, the lines that
// still arrive after a refusal, "ping", "deconecteaza" and the close.
#include "game/joc/ChatManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/GameWindow.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/chat/ChatContainer.h"
#include "game/joc/components/chat/ChatElement.h"
#include "platform/BuildSettings.h"
#include "support/ScriptedGameServer.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameProperties;
using game::joc::GameWindow;

namespace {

// The lines of the chat's all-lines list, in order.
QStringList chatLines(const game::joc::ChatManager* chat) {
    // Without an all-lines list the result is simply empty.
    QStringList out;
    if (const auto* list = chat->list(game::joc::ChatManager::Tab::All)) {
        for (const auto* element : list->elements())
            out << element->data();
    }
    return out;
}

// The values that acceptedAnswerShowsTheTable() looks for come from here: login ana, nr 12 and
// parameters p. The timeout of 30 is there to be replaced by a later line.
const QString AUTH_OK = u"auth ok <auth><where><game>rummy</game><room>3</room></where>"
                        "<identity><login>ana</login><id>7</id><time>1</time><hash>h</hash></identity>"
                        "<content><game><nr>12</nr><access>0</access><timeout>30</timeout><rated>1</rated>"
                        "<parameters>p</parameters></game></content></auth>"_s;

// One window connected to its own scripted server. The port is known only once the server listens,
// so the settings are installed after that and before the window is built.
struct Table {
    ScriptedGameServer server;
    QGraphicsScene scene;
    game::joc::Sequencer queue;
    GameWindow* window = nullptr;
    QStringList commands;

    Table() {
        game::joc::Sequencer::setInstance(&queue);
        QVERIFY(server.listen());
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.gameServerAddress = server.host();
        settings.gameServerPort = server.port();
        platform::BuildSettings::install(settings);
        window = new GameWindow(u"pairA"_s, u"pairC"_s, [] {
            // These entries come back in the userDataChanged command, with the rating exchanged
            // for the new one. The empty fourth entry is why that command has two spaces before
            // the address.
            return QStringList{u"ana"_s, u"1500"_s, u"3"_s, QString(), u"ana@example.org"_s};
        });
        QObject::connect(window, &platform::DisplayNode::gameEvent, window,
                         [this](const protocol::GameEvent& e) { commands << e.text(); });
        scene.addItem(window);
    }
    ~Table() {
        // The window is closed, cleaned up and deleted while the queue is still installed and the
        // scene still exists; only then are the global instance and the settings put back.
        window->closeConnections();
        window->cleanUp();
        delete window;
        game::joc::Sequencer::setInstance(nullptr);
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
    }
    // Connects and answers the auth line.
    bool answer(const QString& line) {
        // False when no client comes, when the auth line does not carry the two constructor words,
        // or when the window takes no answer within 3 s. A refusal counts as an answer too, so
        // true does not mean that the table is open.
        if (!server.waitForClient())
            return false;
        const auto auth = server.nextLine();
        if (!auth || *auth != u"auth pairA pairC"_s)
            return false;
        server.sendLine(line);
        return QTest::qWaitFor([this] { return window->isAnswered(); }, 3000);
    }
    // The leading :: is needed, since the member hides the free function of the same name.
    QStringList chatLines() const { return ::chatLines(window->displayManager()->chat()); }
};

} // namespace

class TestTableConnection : public QObject {
    Q_OBJECT
private slots:
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void acceptedAnswerShowsTheTable() {
        Table t;
        QVERIFY(t.window->isConnectPictureShown());
        QVERIFY(t.answer(AUTH_OK));
        QVERIFY(!t.window->isAuthPictureShown());
        QVERIFY(t.window->displayManager()->isVisible());
        QVERIFY(!t.window->errorWindow()->isVisible());
        QCOMPARE(GameProperties::_numeUtl, u"ana"_s);
        QCOMPARE(GameProperties::_numarJoc, u"12"_s);
        QCOMPARE(GameProperties::_params, u"p"_s);
        t.server.sendLine(u"rating ana 1620"_s);
        // The second number is the new turn time: 45 takes the place of the 30 from the auth
        // answer.
        t.server.sendLine(u"parametrii 1 45 2 3"_s);
        // The lines arrive through a socket, so the checks retry until the event loop has handled
        // them.
        QTRY_COMPARE(t.commands, QStringList{u"userDataChanged ana 1620 3  ana@example.org"_s});
        QTRY_COMPARE(GameProperties::_timeout, u"45"_s);
    }

    // A refused answer and an accepted one that cannot be read both show the error page; the lines after
    // it still reach the hidden table, "ping" is answered, and "deconecteaza" sets the message and closes.
    void errorPageKeepsFollowingTheLines_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("refused") << u"auth error"_s;
        // The window takes this line as the answer, but it does not let the player in.
        QTest::newRow("auth inside a word") << u"xauthx"_s;
        QTest::newRow("unreadable document") << u"auth ok <auth><where>"_s;
    }
    void errorPageKeepsFollowingTheLines() {
        QFETCH(QString, answer);
        Table t;
        QVERIFY(t.answer(answer));
        QVERIFY(t.window->errorWindow()->isVisible());
        QVERIFY(!t.window->displayManager()->isVisible());
        QCOMPARE(t.window->errorWindow()->message(), util::Lang::getLang(u"standart_message28"_s));
        t.server.sendLine(u"chat bob:still here"_s);
        t.server.sendLine(u"ping"_s);
        // The pong also serves as a barrier: lines are handled in order, so the chat line sent
        // before the ping has arrived by now and can be compared without retrying.
        QCOMPARE(t.server.nextLine(), std::optional<QString>(u"pong"_s));
        QCOMPARE(t.chatLines(), QStringList{u"bob:still here"_s});
        t.server.sendLine(u"deconecteaza standart_message99"_s);
        QVERIFY(t.server.waitForClientGone());
        // The word sent is not what appears: this one brings up the buy_points text, without a
        // title and at its own height.
        QCOMPARE(t.window->errorWindow()->message(), util::Lang::getLang(u"buy_points"_s));
        QVERIFY(!t.window->errorWindow()->isTitleShown());
        QCOMPARE(t.window->errorWindow()->messageY(), 115.0);
    }

    void linesBeforeTheAnswerAreLost() {
        Table t;
        QVERIFY(t.server.waitForClient());
        // Takes the auth line off the server's queue, so the chat line below falls between the
        // request and its answer.
        QVERIFY(t.server.nextLine());
        t.server.sendLine(u"chat bob:early"_s);
        t.server.sendLine(AUTH_OK);
        QTRY_VERIFY(t.window->isAnswered());
        // The early line was sent first and so was handled before the answer; no further wait is
        // needed to know it was dropped.
        QCOMPARE(t.chatLines(), QStringList{});
    }

    void closedConnectionShowsTheErrorPage() {
        Table t;
        QVERIFY(t.answer(AUTH_OK));
        t.server.sendLine(u"deconecteaza nu_exista"_s);
        QTRY_VERIFY(t.window->errorWindow()->isVisible());
        // The word stands for no known text and is shown as it is.
        QCOMPARE(t.window->errorWindow()->message(), u"nu_exista"_s);
        emit t.window->errorWindow()->closeButton()->clicked();
        // The click only sends a command with the window's name; no rating line was sent, so it is
        // the only one.
        QCOMPARE(t.commands, QStringList{u"closeWindow gameWindow"_s});
    }

    // After closeConnections() nothing is sent: the table's lines stop at the connection.
    void nothingIsSentAfterTheClose() {
        Table t;
        QVERIFY(t.answer(AUTH_OK));
        // This first line proves that the path from the table to the server works; otherwise the
        // silence after the close would prove nothing.
        t.window->displayManager()->windows()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, u"gata"_s));
        QCOMPARE(t.server.nextLine(), std::optional<QString>(u"gata"_s));
        t.window->closeConnections();
        t.window->displayManager()->windows()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, u"negata"_s));
        QVERIFY(t.server.waitForClientGone());
        // Listens for another 100 ms after the client has gone, in case the second line still
        // turns up late.
        QVERIFY(t.server.quietFor(100));
    }
};

QTEST_MAIN(TestTableConnection)
#include "tst_tableconnection.moc"
