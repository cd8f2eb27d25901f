// The table while others play, as a player sees it: after a resume, the doubles panel on my turn in the
// doubles phase, and the robots' melds replayed. The pictures go to KAVELTO_SHOTS for review.
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/DoubleManager.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "util/Lang.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameProperties;

// Drives a real DisplayManager with hand-written server messages and saves a picture at three
// points. The resumed state comes first, then the doubles exchange on my turn, then two robot
// moves, each stage building on the table the one before it left. A fake web service and a
// Sequencer on a local clock are installed as the global instances, and that clock moves only
// inside the run helper. Only the tile count and the panel's visibility are asserted.
class TestOpponentsShot : public QObject {
    Q_OBJECT
private slots:
    void resumeDoublesAndMelds() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        GameProperties::_numeUtl = u"player1"_s;
        GameProperties::_timeout = u"30"_s;
        shelltest::FakeWebService web;
        platform::HttpClient::setInstance(&web);
        qint64 now = 0;
        // The clock lambda holds a reference to now, so now is declared first and outlives the
        // queue.
        game::joc::Sequencer queue([&now] { return now; });
        game::joc::Sequencer::setInstance(&queue);
        // Moves the queue's clock and real time together in 20 ms steps, since qWait also lets
        // Qt's event loop work between ticks. run(7000) is 350 ticks and takes at least seven real
        // seconds.
        const auto run = [&](int ms) {
            for (int t = 0; t < ms; t += 20) {
                now += 20;
                queue.tick();
                QTest::qWait(20);
            }
        };
        {
            shot::Stage stage;
            auto* screen = new game::joc::DisplayManager;
            stage.layer().addChild(screen);
            screen->messageFromServer(u"context 0 player1 1 robot1 2 robot2 3 robot3"_s);
            // My return in the doubles phase: my rack, a strip, two formations of the robots.
            const QString doc =
                u"<r><players>"
                u"<p><name>player1</name><sitPoint>0</sitPoint><score>0</score><games>0</games><tiles></"
                u"tiles></p>"
                u"<p><name>robot1</name><sitPoint>1</sitPoint><score>50</score><games>1</games><tiles>8 "
                u"13</tiles></p>"
                u"<p><name>robot2</name><sitPoint>2</sitPoint><score>0</score><games>0</games><tiles></"
                u"tiles></p>"
                u"<p><name>robot3</name><sitPoint>3</sitPoint><score>0</score><games>0</games><tiles></"
                u"tiles></p>"
                u"</players><areas><inHands>21 21 30 30 9 9 4 8 12 44 45 46 300 52</inHands><discard>53 "
                u"18</discard>"
                u"<wall>30</wall><initialTile>22</initialTile><fromWall>0</fromWall>"
                u"<area1><form>20 24 28</form></area1><area2><form>43 47 51</form></area2></areas></r>"_s;
            screen->messageFromServer(u"rezumat "_s + doc);
            run(7000);
            auto* game = static_cast<game::joc::GameManager*>(screen->controller());
            // 14 rack codes, 2 discards and two formations of 3 make 22; robot1's own tiles 8 and
            // 13 are not in the count.
            QCOMPARE(int(game->tiles().size()), 14 + 2 + 6);
            stage.save(u"opponents_resume"_s);
            screen->currentTurn(u"player1"_s);
            run(200);
            QVERIFY(game->doublesPanel()->isVisible());
            game->doublesPanel()->toggle(0);
            game->doublesPanel()->toggle(2);
            run(100);
            stage.save(u"opponents_doubles"_s);
            game->doublesPanel()->onSendClick();
            // Stands in for the server's answer to the click, as no server is connected.
            screen->messageFromServer(u"exchangeDoubles 300 41"_s);
            run(3000);
            // The robots meld: a new run, a joker moved, a strip take.
            screen->currentTurn(u"robot1"_s);
            // The line carries the whole table, not just the changes: 20 24 28 returns with 32
            // added, 43 47 51 returns as it was, and 36 37 38 is new.
            screen->lastMove(u"robot1 58 63 57 20 24 28 32 57 43 47 51 57 36 37 38 59 57 53 40 66 18"_s);
            screen->currentTurn(u"robot2"_s);
            // Queued before the first move has been played, so the single run below has to cover
            // both. It repeats robot1's formations, adds 3600 to the first and lays 5 9 13 17.
            screen->lastMove(
                u"robot2 58 63 57 20 24 28 32 3600 57 43 47 51 57 36 37 38 57 5 9 13 17 59 57 53 40 54 66 0 67 2 10 14"_s);
            run(9000);
            stage.save(u"opponents_melds"_s);
            screen->cleanUp();
        }
        // Cleared only after the block has destroyed the stage, and before the local queue and web
        // service go out of scope, so neither global is left pointing at a dead object.
        game::joc::Sequencer::setInstance(nullptr);
        platform::HttpClient::setInstance(nullptr);
    }
};

QTEST_MAIN(TestOpponentsShot)
#include "tst_opponentsshot.moc"
