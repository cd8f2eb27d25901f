// The table screen as a player sees it: four seated players with the start window, then the standings.
// The pictures go to KAVELTO_SHOTS for review.
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/WindowManager.h"
#include "game/joc/components/Player.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameProperties;

// One slot drives a single screen through both pictures, so the standings are reached from the
// state that the start window's steps leave behind.
class TestTableShot : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void seatedGameAndStandings() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        GameProperties::_numeUtl = u"player1"_s;
        GameProperties::_timeout = u"30"_s;
        shelltest::FakeWebService web;
        platform::HttpClient::setInstance(&web);
        // The queue reads this variable as its clock, so queued steps see time pass only when the
        // test adds to it.
        qint64 now = 0;
        game::joc::Sequencer queue([&now] { return now; });
        game::joc::Sequencer::setInstance(&queue);
        {
            // The stage lives in an inner block so that it is gone before the queue and the web
            // service are taken away below.
            shot::Stage stage;
            auto* screen = new game::joc::DisplayManager;
            stage.layer().addChild(screen);
            const QStringList names{u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s};
            screen->showGameHost(u"player1"_s);
            for (int seat = 0; seat < 4; ++seat) {
                screen->addPlayer(names.at(seat), 1500 + 37 * seat);
                screen->messageFromServer(u"position %1 %2"_s.arg(seat).arg(names.at(seat)));
            }
            screen->displayChatMessage(u"robot1:salut"_s);
            // At most 100 ticks of 20, so 2000 on the queue's clock; the bound keeps a queue that
            // never empties from hanging the test.
            for (int i = 0; i < 100 && !queue.isEmpty(); ++i) {
                now += 20;
                queue.tick();
            }
            screen->playerReady(u"robot2"_s);
            auto* game = static_cast<game::joc::GameManager*>(screen->controller());
            QCOMPARE(game->seats()->getPlayerNum(), 4);
            QCOMPARE(game->seats()->player(u"player1"_s)->pos(), QPointF(632, 300));
            auto* windows = static_cast<game::joc::WindowManager*>(screen->windows());
            QCOMPARE(windows->visibleWindows(),
                     game::joc::WindowRules::bit(game::joc::WindowRules::Window::Start));
            // The single chat line sent above, from robot1, is what the unread mark counts.
            QCOMPARE(screen->unreadText(), u"1"_s);
            stage.save(u"table_start"_s);

            screen->currentTurn(u"robot1"_s);
            screen->messageFromServer(u"score player1 1 120 robot1 2 300 robot2 0 80 robot3 1 250"_s);
            now += 20;
            queue.tick();
            // Runs the real event loop for 300 ms, which the hand-moved clock does not do, before
            // the picture is taken.
            QTest::qWait(300);
            stage.save(u"table_standings"_s);
            screen->cleanUp();
        }
        // Both instances point at locals of this method, so they are cleared before it returns and
        // no pointer to a dead object stays behind.
        game::joc::Sequencer::setInstance(nullptr);
        platform::HttpClient::setInstance(nullptr);
    }
};

QTEST_MAIN(TestTableShot)
#include "tst_tableshot.moc"
