/*
 * Drives a queue of delayed steps with a clock set by hand and compares which step ran on which
 * tick. For each data row, order() builds a fresh Fixture, runs the setup at time 0, then for each
 * moment sets the clock, runs the optional action and ticks once. Steps write "name@tick" to the
 * log. The expected numbers rest on one rule: a step's pause counts from when it becomes the head,
 * not from when it runs, and it leaves at the first tick that finds more than the pause elapsed.
 * Other tests cover copied arguments, a null receiver, real frames and the shared instance.
 */
#include "game/joc/Sequencer.h"
#include "platform/DisplayNode.h"
#include "platform/FrameTicker.h"
#include "support/Warnings.h"

#include <QRegularExpression>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>

using game::joc::Sequencer;
using platform::DisplayNode;

namespace {

// A queue on a clock that only the test moves, with named receivers and a log of "name@tick".
struct Fixture {
    // Milliseconds, read by the queue through the lambda below. Declared before the queue, so it
    // is still there while the queue is destroyed.
    qint64 now = 0;
    int tickNo = 0;
    QStringList log;
    // The lambda holds this, so a fixture has to stay at the address where it was built. The
    // receivers are declared after the queue and therefore die first, while the queue can still
    // take note of it.
    Sequencer queue{[this] { return now; }};
    DisplayNode table;             // a table screen ...
    DisplayNode* seat = nullptr;   // ... one of its panels ...
    QObject* controller = nullptr; // ... and a plain object under the panel
    // Receivers outside the table, by name. Erasing an entry destroys the object, which is how
    // scenarios make a receiver vanish in the middle of a run.
    std::map<QString, std::unique_ptr<QObject>> others;

    Fixture() {
        // The table owns the panel and the panel owns the controller, so neither raw pointer is
        // deleted here.
        seat = new DisplayNode(&table);
        controller = new QObject(seat);
    }

    QObject* other(const QString& name) {
        // The first use of a name makes the object and later uses return the same one. After an
        // erase, asking for the name again would make a new object that has nothing to do with the
        // steps of the old one.
        auto& slot = others[name];
        if (!slot)
            slot = std::make_unique<QObject>();
        return slot.get();
    }

    // The tick number is read when the step runs, not when it is made; the name is copied into the
    // step.
    Sequencer::Operation logs(const QString& name) {
        return [this, name] { log << QStringLiteral("%1@%2").arg(name).arg(tickNo); };
    }
    // Without a receiver the step goes to the shared object "r", which no scenario destroys.
    void append(const QString& name, double delay, QObject* receiver = nullptr) {
        queue.insertInSequence(receiver ? receiver : other(QStringLiteral("r")), logs(name), delay);
    }
};

using Action = std::function<void(Fixture&)>;

// One moment of a scenario: the clock is set, the action (if any) runs, then the queue ticks.
struct Moment {
    qint64 at;
    // May be empty; order() tests it before the call.
    Action before;
};

// The setup runs at time 0 without a tick; then each moment in turn.
struct Scenario {
    // Called without a test for emptiness, so each scenario has to supply one. It receives the
    // fixture as an argument because the rows are built before any fixture exists.
    Action setup;
    std::vector<Moment> moments;
};

Moment at(qint64 ms, Action before = {}) {
    return {ms, std::move(before)};
}

} // namespace

// Lets a Scenario be a test data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Scenario)

class TestSequencer : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void order_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("idleAfter");

        const auto threeSteps = [](Fixture& f) {
            f.append(QStringLiteral("A"), 0);
            f.append(QStringLiteral("B"), 0);
            f.append(QStringLiteral("C"), 0);
        };
        // A is head from time 0, so at 16 it runs and, with 16 ms elapsed, leaves within the same
        // tick. B is then head from 16 and runs at 32, and C runs at 48. The tick at 64 finds
        // nothing left to do.
        QTest::newRow("three 0-delay steps take three ticks")
            << Scenario{threeSteps, {at(16), at(32), at(48), at(64)}} << QStringLiteral("A@1 B@2 C@3")
            << true;

        // A 0-delay head leaves only once at least one millisecond has passed since it became the head.
        QTest::newRow("0-delay step needs a millisecond") << Scenario{[](Fixture& f) {
                                                                          // A runs at the first tick with 0 ms elapsed and
                                                                          // stays. The third tick, at 1, lets it go and makes
                                                                          // B the head, but B runs only on the tick after
                                                                          // that, the fourth.
                                                                          f.append(QStringLiteral("A"), 0);
                                                                          f.append(QStringLiteral("B"), 0);
                                                                      },
                                                                      {at(0), at(0), at(1), at(2)}}
                                                          << QStringLiteral("A@1 B@4") << true;

        // Held while exactly one second has passed, gone at the first tick after more than one.
        QTest::newRow("1 s step leaves after more than 1 s")
            << Scenario{[](Fixture& f) {
                            // A runs at 16, yet its second counts from 0: at 1000 exactly 1000 ms
                            // have passed and it stays, at 1001 it leaves, and B runs at 1002, the
                            // fifth tick.
                            f.append(QStringLiteral("A"), 1.0);
                            f.append(QStringLiteral("B"), 0);
                        },
                        {at(16), at(500), at(1000), at(1001), at(1002)}}
            << QStringLiteral("A@1 B@5") << true;

        QTest::newRow("head inserts at 1 and 2 ahead of a waiting step")
            << Scenario{[](Fixture& f) {
                            f.queue.insertInSequence(
                                f.other(QStringLiteral("r")),
                                [&f] {
                                    f.log << QStringLiteral("H@%1").arg(f.tickNo);
                                    // The running step is still at index 0, so index 1 is the
                                    // place right behind it. With C waiting, the two inserts turn
                                    // H, C into H, A, B, C.
                                    f.queue.inserInPosition(f.other(QStringLiteral("r")),
                                                            f.logs(QStringLiteral("A")), 0, 1);
                                    f.queue.inserInPosition(f.other(QStringLiteral("r")),
                                                            f.logs(QStringLiteral("B")), 0, 2);
                                },
                                0);
                            f.append(QStringLiteral("C"), 0);
                        },
                        {at(10), at(20), at(30), at(40), at(50)}}
            << QStringLiteral("H@1 A@2 B@3 C@4") << true;

        // S arrives while H waits out 4.5 s; S's own second starts when H leaves, not at its insertion.
        QTest::newRow("step appended during a long pause")
            << Scenario{[](Fixture& f) { f.append(QStringLiteral("H"), 4.5); },
                        {at(16),
                         at(3000,
                            [](Fixture& f) {
                                // H stays at 4500 and leaves at 4517, which makes S the head from
                                // 4517. S runs at 4533, stays at 5517 with exactly 1000 ms
                                // elapsed, leaves at 5518, and T runs at 5519, the eighth tick.
                                f.append(QStringLiteral("S"), 1.0);
                                f.append(QStringLiteral("T"), 0);
                            }),
                         at(4500), at(4517), at(4533), at(5517), at(5518), at(5519)}}
            << QStringLiteral("H@1 S@5 T@8") << true;

        QTest::newRow("index past the end appends")
            << Scenario{[](Fixture& f) {
                            f.queue.insertInSequence(
                                f.other(QStringLiteral("r")),
                                [&f] {
                                    f.log << QStringLiteral("H@%1").arg(f.tickNo);
                                    // The queue holds H and C here, so index 10 is past the end
                                    // and X goes last. Index 3 then equals the length of H, C, X,
                                    // which appends Y behind X.
                                    f.queue.inserInPosition(f.other(QStringLiteral("r")),
                                                            f.logs(QStringLiteral("X")), 0, 10);
                                    f.queue.inserInPosition(f.other(QStringLiteral("r")),
                                                            f.logs(QStringLiteral("Y")), 0, 3);
                                },
                                0);
                            f.append(QStringLiteral("C"), 0);
                        },
                        {at(10), at(20), at(30), at(40), at(50)}}
            << QStringLiteral("H@1 C@2 X@3 Y@4") << true;

        // B's receiver is gone before B's turn: B never runs and costs neither a tick nor its pause.
        QTest::newRow("destroyed receiver is skipped")
            << Scenario{[](Fixture& f) {
                            f.append(QStringLiteral("A"), 0);
                            // The pause of 5 s is long enough to show in the log if the dead step
                            // still held the queue: C would not run by 30.
                            f.append(QStringLiteral("B"), 5.0, f.other(QStringLiteral("gone")));
                            f.append(QStringLiteral("C"), 0);
                        },
                        {at(10, [](Fixture& f) { f.others.erase(QStringLiteral("gone")); }), at(20), at(30)}}
            << QStringLiteral("A@1 C@2") << true;

        // A step that already ran keeps its pause when its receiver goes (a tile that removes itself):
        // the steps behind it keep their timing.
        QTest::newRow("receiver destroyed while its step holds the queue")
            << Scenario{[](Fixture& f) {
                            // The receiver goes at 20, after A ran at 10. A still holds until
                            // 1001, so B runs at 1002, the sixth tick.
                            f.append(QStringLiteral("A"), 1.0, f.other(QStringLiteral("gone")));
                            f.append(QStringLiteral("B"), 0);
                        },
                        {at(10), at(20, [](Fixture& f) { f.others.erase(QStringLiteral("gone")); }), at(30),
                         at(1000), at(1001), at(1002)}}
            << QStringLiteral("A@1 B@6") << true;

        QTest::newRow("step destroys its own receiver")
            << Scenario{[](Fixture& f) {
                            f.queue.insertInSequence(
                                f.other(QStringLiteral("gone")),
                                [&f] {
                                    f.log << QStringLiteral("A@%1").arg(f.tickNo);
                                    // Destroys the receiver while its own operation is executing,
                                    // so the queue must not depend on the receiver once the call
                                    // returns. The pause of 0.5 s still runs out between 500 and
                                    // 501.
                                    f.others.erase(QStringLiteral("gone"));
                                },
                                0.5);
                            f.append(QStringLiteral("B"), 0);
                        },
                        {at(10), at(20), at(500), at(501), at(502)}}
            << QStringLiteral("A@1 B@5") << true;

        // Cleaning up the table drops the steps of everything under it, in the display and object trees.
        QTest::newRow("table cleaned up") << Scenario{[](Fixture& f) {
                                                          f.append(QStringLiteral("T"), 0, &f.table);
                                                          f.append(QStringLiteral("S"), 0, f.seat);
                                                          f.append(QStringLiteral("O"), 0);
                                                          f.append(QStringLiteral("G"), 0, f.controller);
                                                          // The panel is under the table as a display child
                                                          // and the controller is an object child of the
                                                          // panel, so T, S and G go and only O, on an
                                                          // unrelated receiver, is left.
                                                          f.queue.removeSteps(&f.table);
                                                      },
                                                      {at(10), at(20)}}
                                          << QStringLiteral("O@1") << true;

        QTest::newRow("running step cleans up its own table")
            << Scenario{[](Fixture& f) {
                            f.queue.insertInSequence(
                                f.seat,
                                [&f] {
                                    f.log << QStringLiteral("S@%1").arg(f.tickNo);
                                    // The running step belongs to the panel and is dropped too,
                                    // together with its pause of 3 s. That is why O runs at the
                                    // very next tick.
                                    f.queue.removeSteps(&f.table);
                                },
                                3.0);
                            f.append(QStringLiteral("G"), 0, f.controller);
                            f.append(QStringLiteral("O"), 0);
                        },
                        {at(10), at(20), at(30)}}
            << QStringLiteral("S@1 O@2") << true;

        // A step that fails runs once, holds the queue for its pause, and the queue goes on.
        const auto failing = [](double delay, bool standardError) {
            return [delay, standardError](Fixture& f) {
                // Registered in the setup, so it counts for the test function now running. Qt Test
                // also fails the test if the announced message never comes, which proves that the
                // warning was given.
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("^A queued step failed")));
                f.queue.insertInSequence(
                    f.other(QStringLiteral("r")),
                    [&f, standardError] {
                        f.log << QStringLiteral("F@%1").arg(f.tickNo);
                        if (standardError)
                            throw std::runtime_error("no seat");
                        // An int is not a std::exception, so a handler for standard exceptions
                        // alone would let this one through.
                        throw 3;
                    },
                    delay);
                f.append(QStringLiteral("B"), 0);
            };
        };
        QTest::newRow("failing step") << Scenario{failing(0, true), {at(16), at(32), at(48), at(64)}}
                                      << QStringLiteral("F@1 B@2") << true;
        QTest::newRow("failing step with something else thrown")
            << Scenario{failing(0, false), {at(16), at(32), at(48)}} << QStringLiteral("F@1 B@2") << true;
        // F is head from 0 and leaves at 516, the first tick past 500 ms; B follows at 517, the
        // fourth tick.
        QTest::newRow("failing step keeps its pause")
            << Scenario{failing(0.5, true), {at(16), at(300), at(516), at(517), at(530)}}
            << QStringLiteral("F@1 B@4") << true;

        // At 2000 exactly 2 s have passed since A became the head, one millisecond too few for it
        // to leave.
        QTest::newRow("long step still waiting")
            << Scenario{[](Fixture& f) { f.append(QStringLiteral("A"), 2.0); }, {at(10), at(2000)}}
            << QStringLiteral("A@1") << false;
    }

    void order() {
        QFETCH(Scenario, scenario);
        QFETCH(QString, expected);
        QFETCH(bool, idleAfter);

        Fixture f;
        QVERIFY(!f.queue.isTicking());
        scenario.setup(f);
        for (const Moment& moment : scenario.moments) {
            // The clock moves before the action runs, so a step inserted by the action is inserted
            // at this moment's time.
            f.now = moment.at;
            if (moment.before)
                moment.before(f);
            // Counted up before the tick, so the first tick is number 1 in the log.
            ++f.tickNo;
            f.queue.tick();
        }
        QCOMPARE(f.log.join(QLatin1Char(' ')), expected);
        // The frame tick runs exactly while steps wait.
        QCOMPARE(f.queue.isEmpty(), idleAfter);
        QCOMPARE(f.queue.isTicking(), !idleAfter);
    }

    void argumentsAreCopiedWhenTheStepIsMade() {
        struct Receiver : QObject {
            QStringList calls;
            void seat(const QString& name, int seatNo) {
                calls << QStringLiteral("%1:%2").arg(name).arg(seatNo);
            }
        } receiver;
        qint64 now = 0;
        Sequencer queue([&now] { return now; });
        QString name = QStringLiteral("ana");
        int seatNo = 2;
        // std::tuple{name, seatNo} holds copies, not references, so the changes to both variables
        // below must not show in the first call.
        queue.insertInSequence(&receiver, &Receiver::seat, std::tuple{name, seatNo}, 0);
        name = QStringLiteral("dan");
        seatNo = 3;
        queue.inserInPosition(&receiver, &Receiver::seat, std::tuple{name, seatNo}, 0, 1);
        for (int i = 0; i < 3; ++i) {
            now += 16;
            queue.tick();
        }
        QCOMPARE(receiver.calls, (QStringList{QStringLiteral("ana:2"), QStringLiteral("dan:3")}));
    }

    // A member-function step without a receiver has nothing to run on; its pause still holds the queue.
    void memberStepWithoutReceiverKeepsItsPause() {
        struct Receiver : QObject {
            void seat(int) {}
        };
        qint64 now = 0;
        Sequencer queue([&now] { return now; });
        QStringList log;
        // The cast gives the null pointer a type from which the member function's class can be
        // matched.
        queue.insertInSequence(static_cast<Receiver*>(nullptr), &Receiver::seat, std::tuple{1}, 0.5);
        QObject receiver;
        queue.insertInSequence(&receiver, [&] { log << QStringLiteral("B@%1").arg(now); });
        // This log shows clock values, not tick numbers. The null step is head from 0, stays at
        // 500 and leaves at 501, so B runs at 502.
        for (const qint64 at : {10, 500, 501, 502, 503}) {
            now = at;
            queue.tick();
        }
        QCOMPARE(log, QStringList{QStringLiteral("B@502")});
        QVERIFY(queue.isEmpty());
    }

    // With the real clock and the application's frame tick the steps run by themselves; once the queue
    // is empty nothing ticks any more.
    void framesRunTheQueueUntilItIsEmpty() {
        // Built without a clock function, so real time passes; the QTRY macros below keep the
        // event loop running so that frames can arrive.
        Sequencer queue;
        QObject receiver;
        QStringList log;
        queue.insertInSequence(
            &receiver, [&] { log << QStringLiteral("a"); }, 0.05);
        queue.insertInSequence(
            &receiver, [&] { log << QStringLiteral("b"); }, 0);
        QVERIFY(queue.isTicking());
        QTRY_COMPARE_WITH_TIMEOUT(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!queue.isTicking(), 2000);
        QVERIFY(queue.isEmpty());
        // The shared ticker has to stop as well, not just this queue's part in it.
        QTRY_VERIFY_WITH_TIMEOUT(!platform::FrameTicker::instance().isRunning(), 2000);
    }

    void oneQueueForTheApplication() {
        Sequencer* own = Sequencer::getInstance();
        QCOMPARE(Sequencer::getInstance(), own);
        {
            // The inner block ends the replacement's life before the last check; its destruction
            // is what has to restore the application's queue.
            Sequencer replacement([] { return qint64(0); });
            Sequencer::setInstance(&replacement);
            QCOMPARE(Sequencer::getInstance(), &replacement);
        }
        // A replacement that goes away hands back the application's own queue.
        QCOMPARE(Sequencer::getInstance(), own);
    }
};

QTEST_MAIN(TestSequencer)
#include "tst_sequencer.moc"
