// My turn as a player sees it: the deal under way, my rack with the drawn tile, the meld helper open.
// The pictures go to KAVELTO_SHOTS for review.
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/DealManager.h"
#include "game/joc/components/meld/MeldHelperWindow.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameProperties;

class TestOwnTurnShot : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void dealDrawAndMeldHelper() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::reset();
        GameProperties::_numeUtl = u"player1"_s;
        GameProperties::_timeout = u"30"_s;
        shelltest::FakeWebService web;
        platform::HttpClient::setInstance(&web);
        qint64 now = 0;
        // The queue's time is this local number, so it stands still except while run() moves it.
        game::joc::Sequencer queue([&now] { return now; });
        game::joc::Sequencer::setInstance(&queue);
        const auto run = [&](int ms) {
            // The queue's clock and the animations' run together.
            for (int t = 0; t < ms; t += 20) {
                // The clock moves before the tick so that the tick sees the new time; run(2600)
                // makes 130 such rounds.
                now += 20;
                queue.tick();
                QTest::qWait(20);
            }
        };
        {
            // The stage lives in an inner block so that its teardown happens while the sequencer
            // and the web service are still installed.
            shot::Stage stage;
            auto* screen = new game::joc::DisplayManager;
            stage.layer().addChild(screen);
            const QStringList names{u"player1"_s, u"robot1"_s, u"robot2"_s, u"robot3"_s};
            for (int seat = 0; seat < 4; ++seat) {
                screen->addPlayer(names.at(seat), 1500 + 37 * seat);
                screen->messageFromServer(u"position %1 %2"_s.arg(seat).arg(names.at(seat)));
            }
            screen->gameStart();
            screen->messageFromServer(u"deal 22 40 44 48 52 53 54 55 4 9 14 19 24 29 300"_s);
            run(2600);
            stage.save(u"ownturn_deal"_s);
            run(6000);
            screen->messageFromServer(u"deal 33"_s);
            screen->currentTurn(u"player1"_s);
            run(200);
            // The cast is unchecked: it holds only as long as this screen's controller really is a
            // GameManager.
            auto* game = static_cast<game::joc::GameManager*>(screen->controller());
            // Checked before the click, so that a wall still locked shows up here and not as a
            // wrong tile count further down.
            QVERIFY(game->wall()->wallEnabled());
            stage.click(QPointF(60, 20));
            run(1500);
            QCOMPARE(int(game->tiles().size()), 15);
            QVERIFY(game->tiles().back()->enabled());
            stage.save(u"ownturn_drawn"_s);
            // The 13 black and the 1 black go to the second row: a run and a set stand apart.
            for (const int column : {3, 7}) {
                // Columns are 34.2 wide from x = 9, and 12 more lands inside the tile: column 3
                // gives 123.6, column 7 gives 260.4. The targets in the second row are columns 0
                // and 1, x = 21 and 55.2.
                const QPointF from(9 + 34.2 * column + 12, 395);
                stage.drag(from,
                           {from + QPointF(0, 20), QPointF(9 + 34.2 * (column == 3 ? 0 : 1) + 12, 445)});
                run(800);
            }
            stage.click(QPointF(700, 445));
            run(100);
            QVERIFY(game->meldHelper()->isVisible());
            stage.save(u"ownturn_meldhelper"_s);
            screen->cleanUp();
        }
        // Both instances are locals of this function, so the global pointers are cleared before
        // they go out of scope.
        game::joc::Sequencer::setInstance(nullptr);
        platform::HttpClient::setInstance(nullptr);
    }
};

QTEST_MAIN(TestOwnTurnShot)
#include "tst_ownturnshot.moc"
