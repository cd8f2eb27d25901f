// The application goes to the background and comes back in the middle of something: the player's turn
// at a table, a purchase of points with the store's screen up, the slot machine's spin. The real
// application object and its screens, offscreen, against the stand-in in-process; its window is hidden
// and shown again, as the platform's life cycle reports it. What the stand-in saw (the client's lines at
// the table, its faults, the credits and the claimed gift) shows that nothing went twice.
#include "game/joc/DisplayManager.h"
#include "game/joc/GameManager.h"
#include "game/joc/GameWindow.h"
#include "game/joc/SocketManager.h"
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/windows/ErrorWindow.h"
#include "payment/PaymentDialog.h"
#include "payment/PaymentWindow.h"
#include "payment/PurchaseService.h"
#include "protocol/FrameCodec.h"
#include "protocol/GameEvent.h"
#include "slot/SlotButton.h"
#include "slot/SlotMachineWindow.h"
#include "standin/GameSession.h"
#include "standin/Store.h"
#include "standin/TableRound.h"
#include "support/LiveShell.h"
#include "support/Warnings.h"

#include <QJsonArray>
#include <QTest>

#include <algorithm>

using game::joc::components::rummy::BoardArea;
using livetest::LiveShell;

namespace {

constexpr int WAIT_MS = 15000;
constexpr int TURN_S = 3; // the table's turn time
const QString USER_SEAT = QStringLiteral("player1");
const QString PRODUCT = QStringLiteral("kavelto.points.5000");
constexpr int PRODUCT_POINTS = 5000;
const QString CREDIT_ROUTE = QStringLiteral("secure/sms/givepointsandroid");
const QString CLAIM_ROUTE = QStringLiteral("confirm-slot-machine-data");

game::joc::GameWindow* tableOf(LiveShell& s) {
    return dynamic_cast<game::joc::GameWindow*>(s.shell().gameWindow());
}
game::joc::GameManager* gameOf(LiveShell& s) {
    game::joc::GameWindow* table = tableOf(s);
    return table ? dynamic_cast<game::joc::GameManager*>(table->displayManager()->controller()) : nullptr;
}
payment::PaymentWindow* paymentOf(LiveShell& s) {
    return dynamic_cast<payment::PaymentWindow*>(s.shell().paymentWindow());
}
slot::SlotMachineWindow* slotOf(LiveShell& s) {
    return dynamic_cast<slot::SlotMachineWindow*>(s.shell().slotMachineWindow());
}
standin::User demo(LiveShell& s) {
    return *s.standin().store().userByName(standin::Store::DEMO_NAME);
}

// The codes of the player's rack, sorted: as the client holds them, and as the stand-in does.
QList<int> clientRack(LiveShell& s) {
    QList<int> codes;
    game::joc::GameManager* game = gameOf(s);
    if (!game)
        return codes;
    if (const auto rack = game->board()->getAreasImage()->area(BoardArea::HANDS_AREA))
        for (const auto& group : rack->structures_arr)
            codes.append(QList<int>(group->tilesValue_arr.begin(), group->tilesValue_arr.end()));
    std::sort(codes.begin(), codes.end());
    return codes;
}
QList<int> truthRack(const QJsonObject& state) {
    QList<int> codes;
    for (const auto& code : state.value(QStringLiteral("racks")).toArray().at(0).toArray())
        codes << code.toInt();
    std::sort(codes.begin(), codes.end());
    return codes;
}

bool signedInPastTheSplash(LiveShell& s) {
    s.start(s.demoStored());
    s.command(QStringLiteral("hideFrontpage"));
    return QTest::qWaitFor([&] { return s.shell().roomWindow() != nullptr; }, WAIT_MS);
}

} // namespace

class TestBackgroundFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        standin::RoundSetup& round = standin::RoundSetup::configured();
        round.dealPauseMs = 600;
        round.robotPaceMs = 150;
    }

    // The player's turn: away for a moment, and away until the turn has run out. The turn's timer runs
    // on in the background and ends the turn once; the robots play on, the player's next turn comes and
    // goes, the rack is the stand-in's, and the stand-in saw one move per turn and no fault.
    void midTurn_data() {
        QTest::addColumn<int>("awayMs");
        QTest::newRow("back within the turn") << 800;
        QTest::newRow("back after the turn ran out") << TURN_S * 1000 + 1500;
    }
    void midTurn() {
        QFETCH(int, awayMs);
        standin::Options options;
        options.turnTime = QString::number(TURN_S);
        LiveShell s(options);
        QVERIFY(s.toTable());
        // The player's turns as the client heard of them, and its moves as the stand-in read them, in order.
        QStringList turnsAndMoves;
        QStringList moves;
        QObject listening;
        QObject::connect(tableOf(s)->socket(), &protocol::LineTransport::gameEvent, &listening,
                         [&](const protocol::GameEvent& line) {
                             if (line.text() == QLatin1String("eLaMutare ") + USER_SEAT)
                                 turnsAndMoves << QStringLiteral("turn");
                         });
        QObject::connect(s.gameSession(QStringLiteral("table")), &standin::GameSession::frameReceived,
                         &listening, [&](standin::GameSession*, const protocol::ClientFrame& frame) {
                             if (!frame.line.startsWith(QLatin1String("mutare ")))
                                 return;
                             moves << frame.line;
                             turnsAndMoves << QStringLiteral("move");
                         });
        tableOf(s)->displayManager()->dispatchEvent(
            protocol::GameEvent(protocol::GameEvent::Send_Data, QStringLiteral("gata")));
        const auto myPlayTurn = [&] {
            const QJsonObject state = s.tableState();
            return state.value(QStringLiteral("phase")).toString() == QLatin1String("play") &&
                   state.value(QStringLiteral("turn")).toString() == USER_SEAT &&
                   gameOf(s)->turnName() == USER_SEAT;
        };
        QVERIFY(QTest::qWaitFor(myPlayTurn, WAIT_MS + TURN_S * 1000));
        const int before = int(moves.size()); // the doubles choice

        QVERIFY(s.toBackground());
        QTest::qWait(awayMs);
        QVERIFY(s.toForeground());
        QVERIFY(QTest::qWaitFor([&] { return moves.size() > before; }, TURN_S * 1000 + 3000));
        // The next turn of the player comes after the robots' and runs out too.
        QVERIFY(QTest::qWaitFor([&] { return moves.size() > before + 1; }, WAIT_MS + TURN_S * 1000));
        QTest::qWait(600);
        QVERIFY(!moves.at(before).startsWith(QLatin1String("mutare changeDoubles")));
        // One move per turn: the doubles turn and two of the play.
        const QString order = turnsAndMoves.join(u' ');
        QVERIFY2(order.startsWith(QLatin1String("turn move turn move turn move")), qPrintable(order));
        QVERIFY2(!order.contains(QLatin1String("move move")), qPrintable(order));
        QVERIFY(QTest::qWaitFor([&] { return clientRack(s) == truthRack(s.tableState()); }, WAIT_MS));
        QCOMPARE(s.control(QStringLiteral("table=faults")).section(u'\n', -1),
                 QStringLiteral("table faults: 0"));
        QVERIFY(!tableOf(s)->errorWindow()->isVisible());
        QVERIFY(s.gameSession(QStringLiteral("table")));
        QCOMPARE(s.shell().getCurrentActiveWindow(), s.shell().gameWindow());
    }

    // A purchase the store reports while the application is away, or after it is back: with the payment
    // screen open no exit timer runs, and the purchase is credited once, also when the store lists it
    // again.
    void midPurchase_data() {
        QTest::addColumn<bool>("reportedAway");
        QTest::newRow("reported in the background") << true;
        QTest::newRow("reported after the return") << false;
    }
    void midPurchase() {
        QFETCH(bool, reportedAway);
        LiveShell s;
        QVERIFY(signedInPastTheSplash(s));
        s.command(QStringLiteral("openPaymentWindow"));
        QVERIFY(
            QTest::qWaitFor([&] { return paymentOf(s) && paymentOf(s)->isProductTimerActive(); }, WAIT_MS));
        const int rating = demo(s).rating;
        const int credits = LiveShell::requests(CREDIT_ROUTE);
        s.shell().purchaseService()->purchase(PRODUCT);
        QVERIFY(s.store.calls.contains(QStringLiteral("purchase ") + PRODUCT));
        const QString data =
            testsupport::FakePurchaseFacility::purchaseData(PRODUCT, QStringLiteral("AWAY.1"));

        QVERIFY(s.toBackground());
        QVERIFY(!s.shell().isExitTimerRunning());
        if (reportedAway) {
            s.store.pay(data);
            QVERIFY(LiveShell::waitForRequest(CREDIT_ROUTE, credits));
        }
        QTest::qWait(300);
        QVERIFY(s.toForeground());
        QVERIFY(paymentOf(s));
        QVERIFY(!s.shell().frontpageWindow());
        if (!reportedAway)
            s.store.pay(data);
        QTRY_VERIFY_WITH_TIMEOUT(paymentOf(s)->resultBox() && paymentOf(s)->resultBox()->isVisible(),
                                 WAIT_MS);
        QCOMPARE(paymentOf(s)->resultBox()->messageType(), payment::PaymentDialog::MESSAGE_TYPE_SUCCESS);
        QTRY_COMPARE_WITH_TIMEOUT(s.store.consumed.size(), 1, WAIT_MS);

        // Away and back once more, and the store lists its purchases again: nothing more is credited.
        QVERIFY(s.toBackground());
        QVERIFY(s.toForeground());
        s.store.deliverProducts();
        QTest::qWait(800);
        QCOMPARE(LiveShell::requests(CREDIT_ROUTE), credits + 1);
        QCOMPARE(demo(s).rating, rating + PRODUCT_POINTS);
        const QJsonObject ledger = s.standin().store().section(QStringLiteral("credits")).toObject();
        QCOMPARE(ledger.keys(), QStringList{QStringLiteral("AWAY.1")});
        QCOMPARE(s.store.consumed.size(), 1);
        QVERIFY(!s.shell().isExitTimerRunning());
    }

    // The slot machine spinning when the application goes away: back before the reels stop, or after
    // the claim went out in the background. The gift is claimed once and credited once; Spin stays off.
    void midSpin_data() {
        QTest::addColumn<int>("awayMs");
        QTest::newRow("back mid-spin") << 1000;
        QTest::newRow("back after the reels stopped") << slot::SlotMachineWindow::UNITS_SPIN_MS + 1500;
    }
    void midSpin() {
        QFETCH(int, awayMs);
        LiveShell s;
        QVERIFY(signedInPastTheSplash(s));
        QVERIFY(QTest::qWaitFor([&] { return slotOf(s) && s.shell().getCurrentActiveWindow() == slotOf(s); },
                                WAIT_MS));
        const standin::User before = demo(s);
        const QString gift = before.extra.value(QStringLiteral("slotGift")).toString();
        QVERIFY(!gift.isEmpty());
        const int claims = LiveShell::requests(CLAIM_ROUTE);
        const slot::SlotButton* spin = slotOf(s)->spinButton();
        LiveShell::pressAndRelease(slotOf(s), spin->mapToScene(spin->boundingRect().center()));
        QVERIFY(slotOf(s)->isSpinning());

        QVERIFY(s.toBackground());
        QTest::qWait(awayMs);
        QVERIFY(s.toForeground());
        QVERIFY(LiveShell::waitForRequest(CLAIM_ROUTE, claims));
        QTRY_COMPARE_WITH_TIMEOUT(demo(s).extra.value(QStringLiteral("slotGiftClaimed")).toString(), gift,
                                  WAIT_MS);
        QTest::qWait(800);
        QCOMPARE(LiveShell::requests(CLAIM_ROUTE), claims + 1);
        QCOMPARE(demo(s).rating, before.rating + gift.section(u'_', 3, 3).toInt());
        QVERIFY(slotOf(s));
        QVERIFY(!slotOf(s)->isSpinning());
        QVERIFY(!slotOf(s)->spinButton()->isEnabledState());
    }
};

QTEST_MAIN(TestBackgroundFaults)
#include "tst_backgroundfaults.moc"
