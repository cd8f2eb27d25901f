// The lobby screen's own rules: what the server lines' calls do to the players panel, the chat and its
// unread counter, the tables and the two prompts, and where the lobby commands of its children go.
#include "lobby/partide/ChatManager.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/PlayerManager.h"
#include "lobby/partide/TableElementDisplay.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/WindowManager.h"
#include "lobby/partide/components/PokerWindow.h"
#include "lobby/partide/components/PromptWindow.h"
#include "platform/BuildSettings.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace lobby::partide;
using namespace Qt::StringLiterals;

namespace {

// The lobby screen on a stage below the header, past "auth ok", with a fake web service and the events
// it sent up.
struct Screen {
    shelltest::FakeWebService web;
    platform::HttpClient::ScopedInstance install{&web};
    shot::Stage stage;
    DisplayManager* screen = new DisplayManager;
    shot::Commands up{screen};

    explicit Screen(bool authOk = true) {
        screen->setPos(0, 50);
        stage.layer().addChild(screen);
        if (authOk)
            screen->refreshDisplay();
    }
    ~Screen() { screen->cleanUp(); }

    // A card for table nr: public, free, without stake.
    void table(int nr, const QString& tp = u"0"_s, const QString& stake = u"0"_s) {
        screen->createTable({QString::number(nr), tp, u"30"_s, u"0"_s, u"300"_s, u"0"_s, stake});
    }
    TableElementDisplay* card(int nr) const {
        const TableManager* list = screen->tableManager();
        const int index = list->model().indexOf(nr);
        return index < 0 ? nullptr : list->viewOf(index);
    }
    components::InviteWindow* invite() const { return screen->windowManager()->inviteWindow(); }
    components::RelogWindow* relog() const { return screen->windowManager()->relogWindow(); }
    QPointF onLobby(qreal x, qreal y) const { return QPointF(x, y + 50); }
};

} // namespace

class TestLobbyScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        util::Lang::installTable(util::Lang::builtInTable());
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::_numeJoc = u"rummy"_s;
    }

    void init() {
        testsupport::failOnUnexpectedWarnings();
        GameProperties::_numeUtl = u"me"_s;
        GameProperties::_myRating = 1000;
    }

    void unreadCounter() {
        Screen s;
        QVERIFY(!s.screen->chatManager()->isVisible());
        QCOMPARE(s.screen->unreadCount(), QString());
        s.screen->showChatMessage(u"ana:salut"_s);
        s.screen->showChatMessage(u"[system]:{standart_message29,vlad}"_s);
        s.screen->showChatMessage(u"dana:/status away"_s);
        s.screen->showChatMessage(u"bogdan:hello"_s);
        QCOMPARE(s.screen->unreadCount(), u"4"_s);
        // White digits beside the icon's white bubble, not over it, up to two of them.
        util::TextBox* counter = s.screen->unreadCounter();
        for (const QString& count : {u"4"_s, u"12"_s}) {
            counter->setText(count);
            counter->textWidth(); // lays the text out
            const QTextLayout* line = counter->document()->begin().layout();
            const qreal digitsLeft =
                counter->x() + line->position().x() + line->lineAt(0).naturalTextRect().left();
            QVERIFY2(digitsLeft >= DisplayManager::CHAT_ICON.right(), qPrintable(count));
        }
        counter->setText(u"4"_s);
        // The status line is not shown, but reaches the players panel.
        QCOMPARE(s.screen->chatManager()->elements().size(), 3);
        // The chat's own notices do not count.
        s.screen->chatManager()->textInput()->setText(u"ABC"_s);
        s.screen->chatManager()->sendFromEnter();
        QCOMPARE(s.screen->unreadCount(), u"4"_s);

        s.screen->toggleChat();
        QVERIFY(s.screen->chatManager()->isVisible());
        QCOMPARE(s.screen->unreadCount(), QString());
        s.screen->showChatMessage(u"ana:still here"_s);
        QCOMPARE(s.screen->unreadCount(), QString());
        s.screen->toggleChat();
        QVERIFY(!s.screen->chatManager()->isVisible());
        QCOMPARE(s.screen->unreadCount(), QString());
    }

    void chatIconArea() {
        Screen s;
        // Anywhere in the 75 x 75 square, the icon itself included.
        s.stage.click(s.onLobby(10, 355));
        QVERIFY(s.screen->chatManager()->isVisible());
        s.stage.click(s.onLobby(17, 412));
        QVERIFY(!s.screen->chatManager()->isVisible());
        s.stage.click(s.onLobby(70, 415));
        QVERIFY(s.screen->chatManager()->isVisible());
        // While the chat shows, a press on its input goes to the input.
        s.stage.click(s.onLobby(60, 418));
        QVERIFY(s.screen->chatManager()->isVisible());
    }

    void statusAndChatGoUp() {
        Screen s;
        s.screen->addPlayer(u"dana"_s, 1200, u"ro"_s, 0, 4);
        s.screen->showChatMessage(u"dana:/status away"_s);
        QCOMPARE(s.screen->playerManager()->model().find(u"dana"_s)->status, PlayerEntry::STATUS_AWAY);
        s.screen->showChatMessage(u"dana:/status here"_s);
        QCOMPARE(s.screen->playerManager()->model().find(u"dana"_s)->status, PlayerEntry::STATUS_HERE);
        // A typed line goes up to the socket as it is.
        s.screen->chatManager()->textInput()->setText(u"buna ziua"_s);
        s.screen->chatManager()->sendFromLabel();
        QCOMPARE(s.up.sent, QStringList{u"chat buna ziua"_s});
    }

    void ownLinesReevaluateTheCards() {
        Screen s;
        s.table(12, u"0"_s, u"1500"_s); // a stake above my rating: watch only
        TableElementDisplay* card = s.card(12);
        QVERIFY(card);
        QVERIFY(!card->joinButton()->isVisible());
        GameProperties::_myRating = 2000;
        // Another player's entry or rating leaves the cards as they are ...
        s.screen->addPlayer(u"ana"_s, 2000, u"ro"_s, 0, 2);
        s.screen->changeScore(u"ana"_s, 2100);
        QVERIFY(!card->joinButton()->isVisible());
        // ... my own rating re-evaluates them,
        s.screen->changeScore(u"me"_s, 2000);
        QVERIFY(card->joinButton()->isVisible());
        // and so does my own entry.
        GameProperties::_myRating = 1000;
        s.screen->addPlayer(u"me"_s, 1000, u"ro"_s, 0, 2);
        QVERIFY(!card->joinButton()->isVisible());
    }

    void hiddenNames() {
        const QStringList hidden = platform::BuildSettings::current()._adminArray;
        QVERIFY(!hidden.isEmpty());
        {
            Screen s;
            s.screen->addPlayer(hidden.first(), 1500, u"ro"_s, 0, 9);
            s.screen->addPlayer(u"ana"_s, 1500, u"ro"_s, 0, 2);
            QCOMPARE(s.screen->playerManager()->model().count(), 1);
            // At a table the name still shows, at level 1.
            s.table(3);
            s.screen->joinTable(hidden.first(), 3);
            QCOMPARE(s.screen->tableManager()->model().card(1)->players.value(0).name, hidden.first());
            QCOMPARE(s.screen->tableManager()->model().card(1)->players.value(0).level, 1);
        }
        // In that user's own lobby the entry is listed.
        GameProperties::_numeUtl = hidden.first();
        Screen own;
        own.screen->addPlayer(hidden.first(), 1500, u"ro"_s, 0, 9);
        QCOMPARE(own.screen->playerManager()->model().count(), 1);
        QCOMPARE(own.screen->getPlayerLevel(hidden.first()), 9);
    }

    void playersFollowTheLines() {
        Screen s;
        s.screen->addPlayer(u"ana"_s, 1500, u"ro"_s, 1, 7);
        s.screen->changeScore(u"ana"_s, 1600);
        QCOMPARE(s.screen->playerManager()->model().find(u"ana"_s)->score, 1600.0);
        s.table(4);
        s.screen->joinTable(u"ana"_s, 4);
        QCOMPARE(s.screen->tableManager()->model().card(1)->players.size(), 1);
        s.screen->removePlayer(u"ana"_s);
        QCOMPARE(s.screen->playerManager()->model().count(), 0);
        QCOMPARE(s.screen->getPlayerLevel(u"ana"_s), 1);
    }

    void invitationWording_data() {
        QTest::addColumn<QString>("tp");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<int>("seated");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("middle");
        const QString join = u" invites you to join the game number "_s;
        const QString watch = u" invites you to watch the game number "_s;
        QTest::newRow("joinable") << u"0"_s << u"0"_s << 1 << true << join;
        QTest::newRow("full") << u"0"_s << u"0"_s << 4 << true << watch;
        QTest::newRow("private") << u"1"_s << u"0"_s << 0 << true << watch;
        QTest::newRow("stake above my rating") << u"0"_s << u"1001"_s << 0 << true << watch;
        QTest::newRow("not listed") << u"0"_s << u"0"_s << 0 << false << watch;
    }

    void invitationWording() {
        QFETCH(QString, tp);
        QFETCH(QString, stake);
        QFETCH(int, seated);
        QFETCH(bool, listed);
        QFETCH(QString, middle);
        Screen s;
        if (listed)
            s.table(12, tp, stake);
        for (int i = 0; i < seated; ++i)
            s.screen->joinTable(u"p%1"_s.arg(i), 12);
        s.screen->invitePlayer(u"ana"_s, 12);
        QVERIFY(s.invite()->isVisible());
        QCOMPARE(s.invite()->getTableNr(), 12);
        QCOMPARE(s.invite()->text(), u"ana"_s + middle + u"12 Do you accept?"_s);
    }

    void acceptingOpensTheCard() {
        Screen s;
        s.table(12);
        s.screen->invitePlayer(u"ana"_s, 12);
        s.screen->invitePlayer(u"<b>bob</b>"_s, 12); // replaces the first; shown as typed
        QVERIFY(s.invite()->text().startsWith(u"<b>bob</b> invites"_s));
        emit s.invite()->yesButton()->clicked();
        QVERIFY(!s.invite()->isVisible());
        QCOMPARE(s.invite()->getTableNr(), -1);
        // The card sent its open-game command, which went up.
        QCOMPARE(s.up.sent.size(), 1);
        QVERIFY(s.up.sent.first().startsWith(u"openGame 12 "_s));

        // "no" sends nothing, on either prompt.
        s.screen->invitePlayer(u"ana"_s, 12);
        emit s.invite()->noButton()->clicked();
        QVERIFY(!s.invite()->isVisible());
        QCOMPARE(s.invite()->getTableNr(), -1);
        s.screen->setDeconnected(u"me"_s, 12);
        emit s.relog()->noButton()->clicked();
        QVERIFY(!s.relog()->isVisible());
        QCOMPARE(s.up.sent.size(), 1);
        // Accepting a prompt for a table the list does not hold opens nothing.
        s.screen->setDeconnected(u"me"_s, 99);
        emit s.relog()->yesButton()->clicked();
        QCOMPARE(s.up.sent.size(), 1);
    }

    void relogOnlyForMe() {
        Screen s;
        s.table(12);
        s.screen->setDeconnected(u"ana"_s, 12);
        QVERIFY(!s.relog()->isVisible());
        s.screen->setDeconnected(u"me"_s, 12);
        QVERIFY(s.relog()->isVisible());
        QCOMPARE(s.relog()->text(), u"You left the game nr.12 before it ends. Do you want to reconnect?"_s);
        emit s.relog()->yesButton()->clicked();
        QVERIFY(!s.relog()->isVisible());
        QCOMPARE(s.up.sent.size(), 1);
        QVERIFY(s.up.sent.first().startsWith(u"openGame 12 "_s));
    }

    void removedTableHidesItsPrompt() {
        Screen s;
        s.table(12);
        s.table(13);
        s.screen->invitePlayer(u"ana"_s, 12);
        s.screen->setDeconnected(u"me"_s, 13);
        s.screen->deleteTable(13);
        QVERIFY(s.invite()->isVisible());
        QVERIFY(!s.relog()->isVisible());
        s.screen->deleteTable(12);
        QVERIFY(!s.invite()->isVisible());
    }

    void language() {
        Screen s;
        s.screen->setDeconnected(u"me"_s, 12);
        const QString shown = s.relog()->text();
        util::Lang::populateLang(util::Lang::RO_LANG);
        s.screen->updateLang();
        QCOMPARE(s.relog()->yesButton()->label(), u"da"_s);
        QCOMPARE(s.relog()->noButton()->label(), u"nu"_s);
        QCOMPARE(s.invite()->yesButton()->label(), u"da"_s);
        QCOMPARE(s.screen->createButton()->label(), u"Creeaza partida"_s);
        QCOMPARE(s.relog()->text(), shown);
        s.screen->invitePlayer(u"ana"_s, 12);
        QCOMPARE(s.invite()->text(), u"ana te invita sa privesti partida cu numarul12 Accepti?"_s);
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void beforeAuthOk() {
        Screen s(false);
        // No create-table dialog yet: both ways of opening it do nothing.
        emit s.screen->createButton()->clicked();
        s.table(5);
        s.screen->updateLang();
        QVERIFY(!s.screen->windowManager()->createTableWindow());
        s.screen->refreshDisplay();
        emit s.screen->createButton()->clicked();
        QVERIFY(s.screen->windowManager()->createTableWindow()->isVisible());
    }
};

QTEST_MAIN(TestLobbyScreen)
#include "tst_lobbyscreen.moc"
