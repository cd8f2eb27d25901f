// The daily-bonus slot machine: the gift's data, the reels' stops, Spin, the claim and its answers.
#include "platform/BuildSettings.h"
#include "session/Session.h"
#include "slot/BonusWindow.h"
#include "slot/DailyBonusClaim.h"
#include "slot/MessageDialog.h"
#include "slot/ReelView.h"
#include "slot/SlotButton.h"
#include "slot/SlotMachineWindow.h"
#include "support/ManualScheduler.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QTest>

using namespace slot;

namespace {

// Returns the first field with that name. A missing field gives a null string, which compares
// equal to an empty one, so compare against non-empty values to prove that a field was sent.
QString field(const platform::HttpRequest& request, const QString& name) {
    for (const auto& f : request.fields)
        if (f.first == name)
            return f.second;
    return {};
}

// Four words of a table row, apart at blanks.
QStringList fields(const char* words) {
    // split keeps empty parts, so two blanks in a row would add an empty word and shift the
    // columns.
    return QString::fromLatin1(words).split(u' ');
}

// Points are in stage coordinates: the Fixture puts the screen at y 50, so each y is written as 50
// plus the height within the screen.
const QPointF SPIN(400, 50 + 385);
const QPointF BACK(626, 50 + 385);
const QPointF TRY_OUT(166, 50 + 385);
const QPointF ELSEWHERE(300, 50 + 200);

} // namespace

class SlotMachineTest : public QObject {
    Q_OBJECT

    // A screen on a stage, over the fake web service and a hand-run claim timer.
    struct Fixture {
        // Members are destroyed in reverse order, so the fakes must be declared before the scoped
        // installers that hold their addresses.
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance installedWeb{&web};
        shelltest::RecordingOpener opener;
        platform::ScopedService<platform::AddressOpener> installedOpener{&opener};
        testsupport::ManualScheduler timer;
        DailyBonusClaim claim;
        // The initializer runs as soon as claim is built, so this test's claim is in place before
        // the screen exists; the one it replaced is kept for the destructor.
        DailyBonusClaim* previous = DailyBonusClaim::install(&claim);
        shot::Stage stage;
        // A QPointer turns null when the screen is deleted, so a test may delete the screen itself
        // and the destructor's delete then does nothing.
        QPointer<SlotMachineWindow> screen;
        // Built late, through a pointer, because it needs the finished screen.
        std::unique_ptr<shot::Commands> commands;

        explicit Fixture(const QString& data) {
            // Delayed claims now wait in timer until a test calls runAll, so no test has to sit
            // out the real delay.
            claim.setScheduler(timer.binder());
            screen = new SlotMachineWindow(data);
            screen->setPos(0, 50);
            commands = std::make_unique<shot::Commands>(screen);
            stage.layer().addChild(screen);
        }
        // The body runs before the members go, so the screen is deleted while the stage, the claim
        // and the fakes still live, and the earlier claim is back in place before this one is
        // destroyed.
        ~Fixture() {
            delete screen;
            DailyBonusClaim::install(previous);
        }
        // A press at from and a release at to.
        void pressRelease(const QPointF& from, const QPointF& to) { stage.drag(from, {to}); }
        // Picks the claims out of all recorded requests by the end of their address, in sending
        // order, so index 0 is the first claim.
        QVector<platform::HttpRequest> claims() const {
            QVector<platform::HttpRequest> out;
            for (const auto& p : web.requests)
                if (p.request.url.endsWith(DailyBonusClaim::PATH))
                    out << p.request;
            return out;
        }
    };

private slots:
    // Qt Test calls this before every test function and again before each data row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before the first test. The expected label and dialog texts depend on the
    // language, and the cid is the one the claim must carry.
    void initTestCase() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        app::Session::cid = QStringLiteral("c-77");
    }

    // k(c) brings c to the result row on both reel sizes, whatever the turns.
    void stopOffsetsLandEveryValue() {
        for (int cells : {GAME_CELLS, DIGIT_CELLS}) {
            ReelView reel(QStringLiteral("NumbersSlotMachine"), cells, QPointF(28, 25));
            for (int c = 0; c < cells; ++c)
                for (int turns : {0, 6, 7, 8}) {
                    reel.setStripY(spinEnd(c, cells, turns));
                    QCOMPARE(reel.resultCell(), c);
                }
        }
        // At the base position cell 1 is in the result row and each step down brings the cell
        // before it, so the offset is (1 - c) modulo the cell count: 1 for cell 0 of 10, and -2,
        // hence 6, for cell 3 of 8.
        QCOMPARE(stopOffset(0, 10), 1);
        QCOMPARE(stopOffset(3, 8), 6);
        // A game id outside the table stops on its id modulo 8.
        QCOMPARE(resultCell(spinEnd(12, GAME_CELLS, 7), GAME_CELLS), 4);
        // C++ gives -1 % 8 as -1, so a negative id has to be wrapped into the range: -1 becomes 7.
        QCOMPARE(resultCell(spinEnd(-1, GAME_CELLS, 7), GAME_CELLS), 7);
    }

    // The strip at its base: the lower 92 of cell 0, all of cell 1 in the middle, the upper 101 of cell 2.
    void theWindowShowsTheStripAroundTheResultRow() {
        ReelView reel(QStringLiteral("NumbersSlotMachine"), DIGIT_CELLS, QPointF(28, 25));
        reel.setStripY(STRIP_BASE_Y);
        const auto cells = reel.childItems();
        // Cells are 122 apart. Cell 0 at -30 shows its lower 92, and cell 2 at 214 shows 101, so
        // the window ends at 315.
        QCOMPARE(cells.at(0)->y(), -30.0);
        QCOMPARE(cells.at(1)->y(), 92.0);
        QCOMPARE(cells.at(2)->y(), 214.0);
        // Cell 3 would start at 336, below the window's end at 315, so it is hidden, as are the
        // cells after it.
        QVERIFY(!cells.at(3)->isVisible());
        for (int i = 3; i < DIGIT_CELLS; ++i)
            QVERIFY(!cells.at(i)->isVisible());
        reel.setStripY(STRIP_BASE_Y + 122); // one cell down: cell 9 comes in from above
        QCOMPARE(cells.at(9)->y(), -30.0);
        QCOMPARE(cells.at(0)->y(), 92.0);
    }

    void dataText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("hundreds");
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("units");
        QTest::newRow("one word") << "x" << false << fields("0 0 0 0") << 0 << 0 << 0;
        QTest::newRow("three fields") << "1_2_3" << false << fields("0 0 0 0") << 0 << 0 << 0;
        QTest::newRow("example") << "12_3_4_250" << true << fields("12 3 4 250") << 2 << 5 << 0;
        // The reels show the last three digits, 250 of 1250, while the claim keeps the full 1250.
        // An unknown game id does not make the data invalid.
        QTest::newRow("big points, unknown game")
            << "12_9_4_1250" << true << fields("12 9 4 1250") << 2 << 5 << 0;
        QTest::newRow("no digits") << "7_a_b_c" << true << fields("7 0 0 0") << 0 << 0 << 0;
        QTest::newRow("leading digits") << "7_3x_2y_45z" << true << fields("7 3 2 45") << 0 << 4 << 5;
        // This id fits no built-in integer type, so it has to travel as text.
        QTest::newRow("huge id, sent as received")
            << "123456789012345678901234567890_1_2_3" << true
            << fields("123456789012345678901234567890 1 2 3") << 0 << 0 << 3;
        // Four fields with a bad id: the data is invalid, yet the remaining fields are still read,
        // unlike the short texts above, which give zeros throughout.
        QTest::newRow("error") << "error_1_2_3" << false << fields("0 1 2 3") << 0 << 0 << 3;
    }
    void dataText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QStringList, sent);
        QFETCH(int, hundreds);
        QFETCH(int, tens);
        QFETCH(int, units);
        const SlotData d = SlotData::parse(text);
        QCOMPARE(d.valid, valid);
        QCOMPARE(QStringList({d.idText, d.gameIdText, d.bonusText, d.pointsText}), sent);
        const Digits digits = digitsOf(d.points);
        QCOMPARE(digits.hundreds, hundreds);
        QCOMPARE(digits.tens, tens);
        QCOMPARE(digits.units, units);
    }

    void answers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("key");
        QTest::newRow("ok") << "ok" << true << "";
        QTest::newRow("error 1") << "error 1" << false << "error_1";
        // Answers 2 and 3 share one message, so this key differs from the answer's number on
        // purpose.
        QTest::newRow("error 2") << "error 2" << false << "error_3";
        QTest::newRow("error 3") << "error 3" << false << "error_3";
        QTest::newRow("error 4") << "error 4" << false << "error_4";
        // A refusal without a known number still opens the dialog, with an empty message.
        QTest::newRow("other error") << "error 7" << false << "";
        QTest::newRow("inside") << "xerror" << false << "";
    }
    void answers() {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, key);
        Fixture f(QStringLiteral("12_3_4_250"));
        f.pressRelease(SPIN, SPIN);
        // Fires the claim at once while the reels may still be turning: the claim hangs on the
        // timer, not on the animation.
        f.timer.runAll();
        QCOMPARE(f.claims().size(), 1);
        f.web.answer(f.web.lastTo(DailyBonusClaim::PATH), answer);
        QCOMPARE(f.commands->sent.contains(QStringLiteral("updateUserData")), accepted);
        QCOMPARE(f.screen->messageDialog()->isVisible(), !accepted);
        QCOMPARE(f.screen->messageDialog()->message(), key.isEmpty() ? QString() : util::Lang::getLang(key));
        QVERIFY(!f.screen->spinButton()->isEnabledState()); // claimed or refused: no second spin
    }

    // The whole road: the stop, the label, the claim's fields, the try-out button.
    void spinStopsOnTheGiftAndClaimsIt() {
        // The text reads gift id, game id, bonus, points: gift 12, game 3, bonus 4 and 250 points.
        Fixture f(QStringLiteral("12_3_4_250"));
        SlotMachineWindow& s = *f.screen;
        QCOMPARE(s._newGameName, QStringLiteral("Backgammon"));
        QVERIFY(s.tryOutButton()->isVisible());
        QVERIFY(!s.tryOutButton()->isEnabledState());
        f.pressRelease(ELSEWHERE, SPIN); // a release over Spin counts after a press elsewhere
        QVERIFY(s.isSpinning());
        QVERIFY(!s.spinButton()->isEnabledState());
        // Spin schedules a single delayed call and sends nothing yet; the claim goes out when that
        // call runs.
        QCOMPARE(f.timer.calls.size(), 1);
        QCOMPARE(f.timer.calls.at(0).delayMs, SlotMachineWindow::UNITS_SPIN_MS);
        QVERIFY(f.claims().isEmpty());
        // The reels turn in real time, and this macro keeps the event loop running while it polls,
        // so the animation can finish.
        QTRY_VERIFY_WITH_TIMEOUT(!s.isSpinning(), 7000);
        // Reel 0 shows the game, reels 1 to 3 the hundreds, tens and units: 3, then 2, 5, 0.
        QCOMPARE(s.reel(0)->resultCell(), 3);
        QCOMPARE(s.reel(1)->resultCell(), 2);
        QCOMPARE(s.reel(2)->resultCell(), 5);
        QCOMPARE(s.reel(3)->resultCell(), 0);
        f.stage.save(QStringLiteral("slotmachine-stopped"));
        f.timer.runAll();
        QCOMPARE(s.tryOutLabel()->text(), QStringLiteral("try out Backgammon"));
        // No answer has come in yet, so the try-out button does not wait for the server.
        QVERIFY(s.tryOutButton()->isEnabledState());
        QCOMPARE(f.claims().size(), 1);
        const platform::HttpRequest claim = f.claims().at(0);
        QCOMPARE(field(claim, QStringLiteral("giftId")), QStringLiteral("12"));
        QCOMPARE(field(claim, QStringLiteral("gameId")), QStringLiteral("3"));
        QCOMPARE(field(claim, QStringLiteral("bonus")), QStringLiteral("4"));
        QCOMPARE(field(claim, QStringLiteral("points")), QStringLiteral("250"));
        QCOMPARE(field(claim, QStringLiteral("cid")), QStringLiteral("c-77"));

        f.pressRelease(TRY_OUT, TRY_OUT);
        QCOMPARE(f.opener.opened.size(), 1);
        QVERIFY(f.opener.opened.at(0).endsWith(QLatin1String("com.kavelto.backgammon")));
        QCOMPARE(f.commands->sent.last(), QStringLiteral("closeWindow slotmachineWindow"));
    }

    // A press on Spin and a release elsewhere leaves it pressed and does not spin.
    void pressOnSpinReleasedElsewhereDoesNotSpin() {
        Fixture f(QStringLiteral("12_3_4_250"));
        f.pressRelease(SPIN, ELSEWHERE);
        QVERIFY(!f.screen->isSpinning());
        QVERIFY(f.screen->spinButton()->isPressed());
        QCOMPARE(f.screen->spinButton()->y(), SlotMachineWindow::SPIN_PRESSED_Y);
        QVERIFY(f.screen->spinButton()->isClipped());
        f.stage.save(QStringLiteral("slotmachine-pressed"));
        // The second gesture's release over Spin starts the reels and also ends the pressed look
        // left by the first.
        f.pressRelease(ELSEWHERE, SPIN);
        QVERIFY(f.screen->isSpinning());
        QCOMPARE(f.screen->spinButton()->y(), SlotMachineWindow::SPIN_Y);
        QVERIFY(!f.screen->spinButton()->isClipped());
    }

    // Back while the reels turn: the claim still goes out once, and its answer touches nothing.
    void backMidSpinStillClaimsOnceAndTouchesNothing() {
        Fixture f(QStringLiteral("12_3_4_250"));
        f.pressRelease(SPIN, SPIN);
        f.pressRelease(BACK, BACK);
        QCOMPARE(f.commands->sent, QStringList{QStringLiteral("closeWindow slotmachineWindow")});
        f.screen->cleanUp();
        // Nulls the Fixture's pointer. The scheduled call belongs to the claim, not to the screen,
        // so it is still there to run.
        delete f.screen;
        f.timer.runAll();
        QCOMPARE(f.claims().size(), 1);
        f.web.answer(f.web.lastTo(DailyBonusClaim::PATH), QStringLiteral("ok"));
        // Counts all requests, not just claims: the late answer must set off no further traffic.
        QCOMPARE(f.web.requests.size(), 1);
    }

    // A network error re-arms Spin; the next spin turns from the base to the same result and claims again.
    void aNetworkErrorRearmsSpin() {
        Fixture f(QStringLiteral("12_3_4_250"));
        f.pressRelease(SPIN, SPIN);
        f.pressRelease(SPIN, SPIN); // disabled while it turns: no second claim
        QCOMPARE(f.timer.calls.size(), 1);
        f.timer.runAll();
        f.web.fail(0);
        // A failed connection asks for a connection check, whereas a refusal from the server opens
        // the dialog.
        QCOMPARE(f.commands->sent, QStringList{QStringLiteral("checkConnection")});
        QVERIFY(f.screen->spinButton()->isEnabledState());
        QVERIFY(f.screen->tryOutButton()->isEnabledState());
        f.pressRelease(SPIN, SPIN);
        // Read right after the release, before the animation moves on: the units strip has jumped
        // back to its base, from which the stop is computed.
        QCOMPARE(f.screen->reel(3)->stripY(), qreal(STRIP_BASE_Y));
        f.timer.runAll();
        QCOMPARE(f.claims().size(), 2);
        // The retry must carry the same gift id and values as the first claim.
        QCOMPARE(f.claims().at(1).fields, f.claims().at(0).fields);
    }

    // Without four fields: Spin disabled, the back button alone works.
    void withoutAGiftOnlyBackWorks() {
        Fixture f(QStringLiteral("1_2_3"));
        QVERIFY(!f.screen->spinButton()->isEnabledState());
        QVERIFY(!f.screen->tryOutButton()->isVisible());
        f.pressRelease(SPIN, SPIN);
        QVERIFY(f.timer.calls.isEmpty());
        f.pressRelease(BACK, BACK);
        QCOMPARE(f.commands->sent, QStringList{QStringLiteral("closeWindow slotmachineWindow")});
    }

    // This game, or a game the table lacks, offers no try-out.
    void tryOutOnlyForAnotherGame_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("offered");
        QTest::newRow("this game") << "1_7_1_10" << false;
        QTest::newRow("no such row") << "1_9_1_10" << false;
        // Id 0 is a real row of the table and must not be taken for a missing game.
        QTest::newRow("row 0") << "1_0_1_10" << true;
    }
    void tryOutOnlyForAnotherGame() {
        QFETCH(QString, text);
        QFETCH(bool, offered);
        Fixture f(text);
        QCOMPARE(f.screen->tryOutButton()->isVisible(), offered);
        QCOMPARE(f.screen->tryOutLabel()->isVisible(), offered);
    }

    void ladder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::newRow("level 4") << "1_1_4_10" << 4;
        // The shown level is held within 1 to 9: bonus 0 shows as 1 and bonus 12 as 9.
        QTest::newRow("below the ladder") << "1_1_0_10" << 1;
        QTest::newRow("above the ladder") << "1_1_12_10" << 9;
    }
    void ladder() {
        QFETCH(QString, text);
        QFETCH(int, level);
        Fixture f(text);
        BonusWindow* ladder = f.screen->bonusWindow();
        QCOMPARE(ladder->bonusValue(), level);
        // Bars count from 1; at level 4, bars 1 to 4 are lit and 5 to 9 are dim.
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(ladder->barColour(i), i <= level ? BonusWindow::LIT : BonusWindow::DIM);
        // The reached level's own label gives way to the current label, which reads 4x at level 4.
        QVERIFY(!ladder->levelLabel(level)->isVisible());
        QCOMPARE(ladder->currentLabel()->text(), QString::number(level) + u'x');
        // The limit is for display: a bonus of 12 lights nine bars, but the data still holds 12.
        QCOMPARE(f.screen->data().bonusText, SlotData::parse(text).bonusText); // sent back as received
        if (level == 4)
            f.stage.save(QStringLiteral("slotmachine"));
    }
};

QTEST_MAIN(SlotMachineTest)
#include "tst_slotmachine.moc"
