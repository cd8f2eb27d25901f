// The create-table dialog: its checks as a table of values, and press sequences on the dialog itself.
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/components/PokerControls.h"
#include "lobby/partide/components/PokerWindow.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextInput.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace lobby::partide;
using namespace lobby::partide::components;
using Kind = PokerOutcome::Kind;
using Opening = PokerValues::Opening;

// Checks how the create-table dialog turns its box texts into either an openGame command or a
// correction of one box. checks() hands PokerValues and a rating straight to checkCreateTable and
// compares the whole PokerOutcome, with no window involved. The later slots build a Dialog, raise
// the button signals by hand and read back the boxes and the commands caught in sent.
// GameProperties::_myRating and the language are shared by the whole process, so a test that
// stakes sets the rating before it presses create.
Q_DECLARE_METATYPE(PokerValues)
Q_DECLARE_METATYPE(PokerOutcome)

namespace {

// Leaves opening, privateGame and fixedTicked at the struct's own initial values. The first row of
// checks_data shows what those amount to: not private, neither friendly nor staked, fixed ticked.
// The stake is filled although it is not in use, so the command must end in 0 and not in 10.
PokerValues defaults() {
    PokerValues v;
    v.timeout = QStringLiteral("180");
    v.fixedCount = QStringLiteral("1");
    v.score = QStringLiteral("300");
    v.stake = QStringLiteral("10");
    return v;
}

// Chooses the stake opening, so that the stake is held against the rating. The timeout can be
// given too, which lets one row break both limits at once.
PokerValues staked(const QString& stake, const QString& timeout = QStringLiteral("180")) {
    PokerValues v = defaults();
    v.opening = Opening::Stake;
    v.stake = stake;
    v.timeout = timeout;
    return v;
}

// The middle member, the text to write back into a box, stays empty, because an outcome that sends
// corrects nothing.
PokerOutcome send(const char* command) {
    return {Kind::Send, {}, QString::fromLatin1(command)};
}

// The scene owns the window once it is added, so there is nothing to delete here. The event
// handler holds this, so a Dialog must stay where it was made and not be copied.
struct Dialog {
    QGraphicsScene scene;
    PokerWindow* window = new PokerWindow;
    QStringList sent;
    Dialog() {
        scene.addItem(window);
        QObject::connect(window, &platform::DisplayNode::gameEvent, window,
                         [this](const protocol::GameEvent& e) { sent << e.text(); });
        window->show();
    }
};

} // namespace

class TestCreateTable : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    void checks_data() {
        QTest::addColumn<PokerValues>("values");
        QTest::addColumn<double>("rating");
        QTest::addColumn<PokerOutcome>("outcome");
        // The words after openGame are -1, the private flag, the timeout, the friendly flag, the
        // fixed count, the score and the stake. Without the stake opening the last word is 0,
        // whatever the stake box holds.
        QTest::newRow("defaults") << defaults() << 0.0 << send("openGame -1 0 180 0 1 300 0");
        PokerValues privateStaked = staked(QStringLiteral("50"), QStringLiteral("60"));
        privateStaked.privateGame = true;
        // Unticked puts 0 in the fixed word, in place of the count of 1 that fixedCount still
        // holds.
        privateStaked.fixedTicked = false;
        QTest::newRow("private, 60, stake 50, rating 900")
            << privateStaked << 900.0 << send("openGame -1 1 60 0 0 300 50");
        PokerValues friendly = defaults();
        friendly.opening = Opening::Friendly;
        friendly.stake = QStringLiteral("5"); // not looked at without a stake
        QTest::newRow("friendly") << friendly << 0.0 << send("openGame -1 0 180 1 1 300 0");
        // Stake and timeout are both too low here and the outcome names the stake: it is checked
        // first, and one outcome carries one correction.
        QTest::newRow("stake below 10") << staked(QStringLiteral("9"), QStringLiteral("5")) << 900.0
                                        << PokerOutcome{Kind::SetStake, QStringLiteral("10"), {}};
        QTest::newRow("stake empty") << staked(QString()) << 900.0
                                     << PokerOutcome{Kind::SetStake, QStringLiteral("10"), {}};
        QTest::newRow("stake above rating") << staked(QStringLiteral("901")) << 900.0
                                            << PokerOutcome{Kind::SetStake, QStringLiteral("900"), {}};
        QTest::newRow("stake equal to rating")
            << staked(QStringLiteral("900")) << 900.0 << send("openGame -1 0 180 0 1 300 900");
        // The rating must come back as plain digits. A format with six significant digits would
        // give 1.23457e+06.
        QTest::newRow("rating written back") << staked(QStringLiteral("99999999")) << 1234567.0
                                             << PokerOutcome{Kind::SetStake, QStringLiteral("1234567"), {}};
        // A stake of 10 passes the lower limit and fails the upper one, so the correction is 0,
        // which the lower limit would refuse in turn. lowRatingNeverSendsAStake follows that
        // through the dialog.
        QTest::newRow("rating below 10")
            << staked(QStringLiteral("10")) << 0.0 << PokerOutcome{Kind::SetStake, QStringLiteral("0"), {}};
        // Twenty digits are more than a 64-bit integer holds. The stake still has to compare as
        // larger than 500, and not wrap round or read as 0.
        QTest::newRow("20-digit stake") << staked(QStringLiteral("99999999999999999999")) << 500.0
                                        << PokerOutcome{Kind::SetStake, QStringLiteral("500"), {}};
        QTest::newRow("timeout below 10") << staked(QStringLiteral("10"), QStringLiteral("9")) << 900.0
                                          << PokerOutcome{Kind::SetTimeout, QStringLiteral("10"), {}};
        PokerValues noTimeout = defaults();
        noTimeout.timeout.clear();
        QTest::newRow("timeout empty")
            << noTimeout << 0.0 << PokerOutcome{Kind::SetTimeout, QStringLiteral("10"), {}};
        // The timeout has a lower limit but no upper one here, and the command carries the typed
        // text, not a number converted back, so the twenty digits survive.
        PokerValues longTimeout = defaults();
        longTimeout.timeout = QStringLiteral("99999999999999999999");
        QTest::newRow("20-digit timeout passes")
            << longTimeout << 0.0 << send("openGame -1 0 99999999999999999999 0 1 300 0");
        // 0060 passes as 60 yet goes out with its zeros. The empty count and score are not
        // corrected and leave empty words, hence the three blanks before the closing 0; the places
        // of the words hold only if the line is split at each blank.
        PokerValues asTyped = defaults();
        asTyped.timeout = QStringLiteral("0060");
        asTyped.score.clear();
        asTyped.fixedCount.clear();
        QTest::newRow("texts as typed, empty words") << asTyped << 0.0 << send("openGame -1 0 0060 0   0");
    }
    void checks() {
        QFETCH(PokerValues, values);
        QFETCH(double, rating);
        QFETCH(PokerOutcome, outcome);
        QCOMPARE(checkCreateTable(values, rating), outcome);
    }

    void defaultsOnTheDialog() {
        Dialog d;
        QVERIFY(d.window->isVisible());
        QCOMPARE(d.window->timeoutInput()->text(), QStringLiteral("180"));
        QVERIFY(!d.window->stakeInput()->isVisible());
        emit d.window->createButton()->clicked();
        QCOMPARE(d.sent, QStringList{QStringLiteral("openGame -1 0 180 0 1 300 0")});
        QVERIFY(!d.window->isVisible());
    }

    // With 5 in both boxes, the first press writes 10 as the stake and leaves the timeout, the
    // second writes 10 as the timeout, and the third finds both in range and sends. A correcting
    // press keeps the dialog open and sends nothing.
    void pressSequenceCorrectsOneBoxAtATime() {
        GameProperties::_myRating = 900;
        Dialog d;
        emit d.window->stakeButton()->pressed();
        QVERIFY(d.window->stakeInput()->isVisible());
        d.window->stakeInput()->setText(QStringLiteral("5"));
        d.window->timeoutInput()->setText(QStringLiteral("5"));
        emit d.window->createButton()->clicked();
        QCOMPARE(d.window->stakeInput()->text(), QStringLiteral("10"));
        QCOMPARE(d.window->timeoutInput()->text(), QStringLiteral("5"));
        emit d.window->createButton()->clicked();
        QCOMPARE(d.window->timeoutInput()->text(), QStringLiteral("10"));
        QVERIFY(d.sent.isEmpty());
        QVERIFY(d.window->isVisible());
        emit d.window->createButton()->clicked();
        QCOMPARE(d.sent, QStringList{QStringLiteral("openGame -1 0 10 0 1 300 10")});
    }

    // With a rating under 10 the two limits exclude each other. The stake starts at 10, above the
    // rating of 3, and becomes 3; 3 is below 10 and becomes 10 again, so the presses alternate and
    // no stake gets through.
    void lowRatingNeverSendsAStake() {
        GameProperties::_myRating = 3;
        Dialog d;
        emit d.window->stakeButton()->pressed();
        for (int i = 0; i < 4; ++i) {
            emit d.window->createButton()->clicked();
            QCOMPARE(d.window->stakeInput()->text(), i % 2 == 0 ? QStringLiteral("3") : QStringLiteral("10"));
        }
        QVERIFY(d.sent.isEmpty());
    }

    // show() puts back the invite tick, the public choice and the stake text of 10, but keeps the
    // stake opening, the score of 500 and the unticked fixed box. The closing command shows both
    // halves: private 0, fixed 0, score 500, stake 10.
    void reopeningResetsSomeValues() {
        GameProperties::_myRating = 900;
        Dialog d;
        emit d.window->privateButton()->pressed();
        emit d.window->stakeButton()->pressed();
        d.window->stakeInput()->setText(QStringLiteral("77"));
        d.window->scoreInput()->setText(QStringLiteral("500"));
        d.window->fixedBox()->setTicked(false);
        d.window->inviteBox()->setTicked(false);
        emit d.window->cancelButton()->clicked();
        QVERIFY(!d.window->isVisible());
        QVERIFY(d.sent.isEmpty());
        d.window->show();
        QVERIFY(d.window->inviteBox()->isTicked());
        QVERIFY(d.window->publicButton()->isSelected());
        QVERIFY(!d.window->privateButton()->isSelected());
        QVERIFY(d.window->stakeButton()->isSelected());
        QVERIFY(d.window->stakeInput()->isVisible());
        QCOMPARE(d.window->stakeInput()->text(), QStringLiteral("10"));
        QCOMPARE(d.window->scoreInput()->text(), QStringLiteral("500"));
        QVERIFY(!d.window->fixedBox()->isTicked());
        emit d.window->createButton()->clicked();
        QCOMPARE(d.sent, QStringList{QStringLiteral("openGame -1 0 180 0 0 500 10")});
    }

    // The texts go into a blank-separated command as typed, so a blank inside a box would shift
    // the words after it.
    void boxesTakeDigitsOnly() {
        Dialog d;
        for (util::TextInput* input : {d.window->timeoutInput(), d.window->fixedInput(),
                                       d.window->scoreInput(), d.window->stakeInput()})
            QCOMPARE(input->restrict(), QStringLiteral("0-9"));
    }

    void languageChange() {
        Dialog d;
        util::Lang::populateLang(util::Lang::RO_LANG);
        d.window->updateLang();
        QCOMPARE(d.window->createButton()->label(), QStringLiteral("creeaza!"));
        QCOMPARE(d.window->stakeButton()->label(), QStringLiteral("cu miza"));
        // The language outlives the Dialog, so English goes back in for whatever runs next.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }
};

QTEST_MAIN(TestCreateTable)
#include "tst_createtable.moc"
