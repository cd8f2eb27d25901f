// The table's windows: when each shows, where the pop-ins start, the countdown and the standings.
#include "game/joc/GameProperties.h"
#include "game/joc/WindowManager.h"
#include "game/joc/WindowRules.h"
#include "game/joc/components/windows/TableWindows.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::WindowManager;
using game::joc::WindowRules;
using W = WindowRules::Window;

namespace {

// Folds a list of windows into the bit mask that WindowRules works on, so set({W::Start,
// W::Cancel}) is the two bits joined with OR and an empty list gives 0.
unsigned set(std::initializer_list<W> windows) {
    unsigned bits = 0;
    for (W w : windows)
        bits |= WindowRules::bit(w);
    return bits;
}

} // namespace

// The rules are checked first as plain bit masks, then the static helpers for points and texts,
// and last a live WindowManager in a scene. Qt Test pairs a slot with the one of the same name
// ending in _data and runs it once for each row.
class TestTableWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs again before each slot and each data row, so the Romanian texts loaded at the end of
    // windowsOnTheDisplay cannot leak into another test. The name set here is what makes "ana" the
    // user in the calls below.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
        game::joc::GameProperties::_numeUtl = u"ana"_s;
    }

    // (moment, n, spectator, started) from a given visible set to the visible set after it.
    void visibility_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("spectator");
        QTest::addColumn<bool>("started");
        QTest::addColumn<unsigned>("before");
        QTest::addColumn<unsigned>("after");
        // A typed zero: Qt Test checks the type of each streamed value against its column, and a
        // bare 0 is an int, which does not match unsigned.
        const unsigned none = 0;
        QTest::newRow("join, four, I play")
            << u"join"_s << 4 << false << false << set({W::Wait}) << set({W::Start});
        QTest::newRow("join, three, I play")
            << u"join"_s << 3 << false << false << set({W::Start}) << set({W::Wait});
        // With the game already running a fourth player only takes the wait window away; the start
        // window stays hidden, unlike in the first row.
        QTest::newRow("join, four, game running")
            << u"join"_s << 4 << false << true << set({W::Wait}) << none;
        QTest::newRow("join, three, I watch")
            << u"join"_s << 3 << true << false << none << set({W::Spectator});
        QTest::newRow("join, four, I watch")
            << u"join"_s << 4 << true << false << set({W::Spectator}) << none;
        QTest::newRow("my own join after watching hides the invitation")
            << u"join"_s << 3 << false << false << set({W::Spectator}) << set({W::Wait});
        // The started value never reaches WindowRules::leave, so this row comes down to three
        // seated and not watching: Cancel gives way to Wait.
        QTest::newRow("leave while a game runs shows the wait window")
            << u"leave"_s << 3 << false << true << set({W::Cancel}) << set({W::Wait});
        QTest::newRow("leave, I watch three")
            << u"leave"_s << 3 << true << false << none << set({W::Spectator});
        // Standings is in both sets on purpose: a window that the steps do not hide keeps its bit,
        // so the results of the last game survive a start.
        QTest::newRow("start hides start, cancel and wait")
            << u"start"_s << 4 << false << false << set({W::Start, W::Cancel, W::Wait, W::Standings})
            << set({W::Standings});
        QTest::newRow("winner, four, I play")
            << u"ended"_s << 4 << false << true << set({W::Deconnect, W::WantToWin, W::TimeOut, W::Wait})
            << set({W::Start});
        QTest::newRow("winner, three, I play") << u"ended"_s << 3 << false << true << none << set({W::Wait});
        QTest::newRow("winner, I watch three")
            << u"ended"_s << 3 << true << true << none << set({W::Spectator});
        QTest::newRow("winner, I watch four") << u"ended"_s << 4 << true << true << none << none;
        QTest::newRow("my gata") << u"ready"_s << 4 << false << false << set({W::Start}) << set({W::Cancel});
        QTest::newRow("my negata") << u"notReady"_s << 4 << false << false << set({W::Cancel})
                                   << set({W::Start});
        // Start goes because another player is not ready, yet nothing replaces it, not even the
        // wait window that three seated players bring up on a join.
        QTest::newRow("another's negata with three seated")
            << u"otherNotReady"_s << 3 << false << false << set({W::Start}) << none;
        QTest::newRow("reconectExpira")
            << u"expired"_s << 4 << false << true << set({W::Deconnect}) << set({W::WantToWin});
        QTest::newRow("reconectReiaJoc")
            << u"reconnected"_s << 4 << false << true << set({W::Deconnect, W::WantToWin}) << none;
    }
    void visibility() {
        QFETCH(QString, moment);
        QFETCH(int, n);
        QFETCH(bool, spectator);
        QFETCH(bool, started);
        QFETCH(unsigned, before);
        QFETCH(unsigned, after);
        // Stays default-constructed if no branch below matches, so a new moment in the table needs
        // its own branch here.
        WindowRules::Steps steps;
        if (moment == u"join"_s)
            steps = WindowRules::join(n, spectator, started);
        else if (moment == u"leave"_s)
            steps = WindowRules::leave(n, spectator);
        else if (moment == u"start"_s)
            steps = WindowRules::gameStart();
        else if (moment == u"ended"_s)
            steps = WindowRules::gameEnded(n, spectator);
        else if (moment == u"ready"_s)
            steps = WindowRules::ready(true);
        else if (moment == u"notReady"_s)
            steps = WindowRules::notReady(true, n);
        else if (moment == u"otherNotReady"_s)
            steps = WindowRules::notReady(false, n);
        else if (moment == u"expired"_s)
            steps = WindowRules::reconnectExpired();
        else if (moment == u"reconnected"_s)
            steps = WindowRules::reconnected();
        // Works on masks alone, with no window built: the steps turn the set before into the set
        // after.
        QCOMPARE(WindowRules::apply(before, steps), after);
    }

    void popInPoints() {
        // A pop-in starts at its resting place plus half its size. For Deconnect, resting at (-50,
        // -70) with size 250 by 120, that is -50 + 125 = 75 and -70 + 60 = -10. For the last two
        // windows the result is just half the size.
        QCOMPARE(WindowManager::popInStart(W::Deconnect, {250, 120}), QPointF(75, -10));
        QCOMPARE(WindowManager::popInStart(W::WantToWin, {370, 180}), QPointF(85, -10));
        QCOMPARE(WindowManager::popInStart(W::TimeOut, {250, 120}), QPointF(125, 60));
        QCOMPARE(WindowManager::popInStart(W::Spectator, {250, 120}), QPointF(125, 60));
    }

    void countdownText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // 90 seconds are one minute and 30 seconds. Minutes are padded to two digits but not
        // capped or turned into hours, so 6000 gives 100:00, and a negative count shows as zero.
        QTest::newRow("90") << 90 << u"01:30"_s;
        QTest::newRow("600") << 600 << u"10:00"_s;
        QTest::newRow("6000") << 6000 << u"100:00"_s;
        QTest::newRow("0") << 0 << u"00:00"_s;
        QTest::newRow("-3") << -3 << u"00:00"_s;
    }
    void countdownText() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(game::joc::components::windows::DeconnectWindow::formatCountdown(seconds), text);
    }

    void standings() {
        // Highest score first, with equal scores in the order given: bob stays ahead of eve at
        // 300. Five players go in but the window has four rows, so cid with 80 drops off.
        const auto sorted = WindowManager::sortStandings(
            {{u"ana"_s, 120}, {u"bob"_s, 300}, {u"cid"_s, 80}, {u"dan"_s, 250}, {u"eve"_s, 300}});
        QCOMPARE(game::joc::components::windows::StandingsWindow::rowTexts(sorted),
                 (QStringList{u" - bob  300"_s, u" - eve  300"_s, u" - dan  250"_s, u" - ana  120"_s}));
        // Fewer players than rows still give four texts, the spare ones empty.
        QCOMPARE(game::joc::components::windows::StandingsWindow::rowTexts({{u"ana"_s, 5}}),
                 (QStringList{u" - ana  5"_s, QString(), QString(), QString()}));
    }

    // On the display: the windows' buttons send their lines, the countdown runs down and the pop-in ends
    // at full size at its place.
    void windowsOnTheDisplay() {
        QGraphicsScene scene;
        auto* holder = new WindowManager;
        scene.addItem(holder);
        QStringList sent;
        // The lambda holds a reference to sent, so the holder must be deleted while that list is
        // alive, as the end of this method does.
        QObject::connect(holder, &platform::DisplayNode::gameEvent, holder,
                         [&sent](const protocol::GameEvent& e) { sent << e.text(); });
        holder->addPlayer(4, false);
        QCOMPARE(holder->visibleWindows(), set({W::Start}));
        QCOMPARE(holder->window(W::Start)->text(), u"Press Start"_s);
        // Emits the button's signal directly, so no mouse event or view is needed; each such click
        // adds one line to sent.
        emit holder->window(W::Start)->buttons().first()->clicked();
        holder->playerReady(u"ana"_s);
        emit holder->window(W::Cancel)->buttons().first()->clicked();
        holder->showTimeOutWnd();
        emit holder->window(W::TimeOut)->buttons().first()->clicked();
        QVERIFY(!holder->window(W::TimeOut)->isVisible());
        holder->reconnectExpiration();
        emit holder->window(W::WantToWin)->buttons().first()->clicked();
        // One line for each of the four clicks, in click order; the calls that show the windows
        // add none of their own.
        QCOMPARE(sent,
                 (QStringList{u"gata"_s, u"negata"_s, u"mutare wintimeout"_s, u"reconectSfarsitJoc 1"_s}));

        // The argument is the countdown's length in seconds, kept at 2 because it runs in real
        // time.
        holder->disconnectedPlayer(2);
        auto* dec = holder->deconnectWindow();
        QCOMPARE(dec->countdownText(), u"00:02"_s);
        QTRY_COMPARE_WITH_TIMEOUT(dec->countdownText(), u"00:00"_s, 4000);
        QVERIFY(!dec->isCounting());
        // The position is compared only once the scale has reached 1, since a pop-in starts away
        // from its resting place and moves there as it grows.
        QTRY_COMPARE_WITH_TIMEOUT(dec->scale(), 1.0, 4000);
        QCOMPARE(dec->pos(), QPointF(-50, -70));

        // Passed unsorted: the manager puts the scores in order before the window fills its rows.
        holder->showStandingsWindow({{u"ana"_s, 120}, {u"bob"_s, 300}, {u"cid"_s, 80}, {u"dan"_s, 250}});
        QCOMPARE(holder->standingsWindow()->rows(),
                 (QStringList{u" - bob  300"_s, u" - dan  250"_s, u" - ana  120"_s, u" - cid  80"_s}));
        util::Lang::populateLang(util::Lang::RO_LANG);
        // Loading a language does not by itself count as a refresh here; this call brings the
        // windows that already exist up to date.
        holder->updateLang();
        QCOMPARE(holder->window(W::Wait)->text(),
                 u"Asteptam sa se alature suficienti jucatori pentru a putea incepe..."_s);
        // The holder is cleaned up and deleted by hand while the scene still exists; deleting an
        // item also takes it out of its scene, so the scene does not delete it a second time.
        holder->cleanUp();
        delete holder;
    }
};

QTEST_MAIN(TestTableWindows)
#include "tst_tablewindows.moc"
