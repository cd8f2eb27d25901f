// The seats: where each panel stands, the host mark and the kick buttons, the winner, the turn bar's ticks
// and the picture answers.
#include "game/joc/GameProperties.h"
#include "game/joc/GameStates.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/components/CustomTimer.h"
#include "game/joc/components/Player.h"
#include "support/PictureBytes.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/CustomRoundButton.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using game::joc::GameProperties;
using game::joc::PlayerManager;
using game::joc::components::CustomTimer;
using game::joc::components::Player;
using testsupport::pngBytes;

namespace {

// The fake web service answers the picture requests; it also takes the picture's bytes.
class PictureWeb : public shelltest::FakeWebService {
public:
    // URLs whose bytes were asked for, in order; an empty list proves that an answer led to no
    // download.
    QStringList fetched;
    QByteArray bytes;
    void sendForBytes(const platform::HttpRequest& request, qint64, QObject* context, BytesHandler onBytes,
                      ErrorHandler) override {
        fetched << request.url;
        // The bytes are copied now but delivered from the event loop, so a test has to let the
        // loop run before it looks for the picture. If the context object dies first, the handler
        // is not called.
        QTimer::singleShot(0, context, [onBytes, b = bytes] { onBytes(b); });
    }
};

// The web service is installed before any panel exists because seating a player already sends a
// picture request.
struct Seats {
    PictureWeb web;
    QGraphicsScene scene;
    PlayerManager* seats = new PlayerManager;
    Seats() {
        platform::HttpClient::setInstance(&web);
        scene.addItem(seats);
    }
    ~Seats() {
        // The scene owns the item after addItem(). Deleting it here takes it out of the scene
        // first, so the scene's own destructor, which runs later, does not delete it again.
        delete seats;
        platform::HttpClient::setInstance(nullptr);
    }
    void seat(const QString& name, int seat, int rating = 1500) {
        // Joining comes first: sitPlayer() places a panel that exists and makes none for an
        // unknown name.
        seats->joinGame(name, rating, false);
        seats->sitPlayer(name, seat);
    }
};

} // namespace

class TestSeats : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The properties are static, so without the reset one
    // test's name or turn time would leak into the next; "ana" is me in all tests here.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        GameProperties::reset();
        GameProperties::_numeUtl = u"ana"_s;
        GameProperties::_timeout = u"30"_s;
    }

    void designPos_data() {
        QTest::addColumn<int>("mine");
        QTest::addColumn<QList<int>>("positions"); // of seats 0 to 3
        QTest::newRow("a spectator, or seat 0") << 0 << QList<int>{0, 1, 2, 3};
        // The position is (seat - mine) mod 4, so my own seat lands on 0: with mine = 2, seat 0
        // gives 2 and seat 3 gives 1.
        QTest::newRow("seat 2") << 2 << QList<int>{2, 3, 0, 1};
    }
    void designPos() {
        QFETCH(int, mine);
        QFETCH(QList<int>, positions);
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(PlayerManager::designPos(seat, mine), positions.at(seat));
        // Seat -1 stands for no seat and follows the same formula: 3 when mine is 0, 1 when mine
        // is 2.
        QCOMPARE(PlayerManager::designPos(-1, mine), (3 - mine + 4) % 4);
    }

    // Seated at seat 2: my panel is the lowest, seat 3 the top one, then seats 0 and 1.
    void panelsStandByScreenPosition() {
        Seats s;
        // bob and cid sit down before my seat is known, so their panels have to be placed anew
        // once ana sits.
        for (const auto& [name, seat] :
             QList<QPair<QString, int>>{{u"bob"_s, 0}, {u"cid"_s, 1}, {u"ana"_s, 2}, {u"dan"_s, 3}})
            s.seat(name, seat);
        // Position 0 stands at y = 300 and the others at 75 times their position: dan 1 * 75, bob
        // 2 * 75, cid 3 * 75.
        QCOMPARE(s.seats->player(u"ana"_s)->pos(), QPointF(632, 300));
        QCOMPARE(s.seats->player(u"dan"_s)->pos(), QPointF(632, 75));
        QCOMPARE(s.seats->player(u"bob"_s)->pos(), QPointF(632, 150));
        QCOMPARE(s.seats->player(u"cid"_s)->pos(), QPointF(632, 225));
        // Joined without a seat: hidden until a refresh, then at (3 - mine) mod 4.
        s.seats->joinGame(u"eve"_s, 1, false);
        QVERIFY(!s.seats->player(u"eve"_s)->isVisible());
        s.seats->sitPlayer(u"nobody"_s, 1);
        // Still without a seat, eve gets (3 - 2) mod 4 = 1, the position dan already holds.
        QCOMPARE(s.seats->getPlayerDesignPos(u"eve"_s), 1);
        // A seat outside 0 to 3 changes no panel.
        s.seats->sitPlayer(u"bob"_s, 7);
        QCOMPARE(s.seats->getPlayerTablePos(u"bob"_s), 0);
        QCOMPARE(s.seats->getPlayerDesignPos(u"nobody"_s), -1);
    }

    void joinKeepsOnePanelAndItsPoints() {
        Seats s;
        s.seat(u"bob"_s, 1, 1500);
        // A rating of 0 means "not known here" and keeps the 1500; the join with 1600 below
        // replaces it. Neither makes a second panel for bob.
        s.seats->joinGame(u"bob"_s, 0, false); // the context's join
        QCOMPARE(s.seats->player(u"bob"_s)->points(), 1500);
        s.seats->joinGame(u"bob"_s, 1600, false);
        QCOMPARE(s.seats->player(u"bob"_s)->points(), 1600);
        s.seats->joinGame(u"carl"_s, 1600, true);
        // carl joined with the last flag true, which leaves him out of the player count.
        QCOMPARE(s.seats->getPlayerNum(), 1);
        QCOMPARE(s.seats->player(u"bob"_s)->lines(),
                 (QStringList{u"bob"_s, u"points: 1600"_s, u"score: 0"_s, u"games: 0"_s}));
    }

    // The host named before the host's panel exists; kick buttons when I am the host, also mid-game.
    void hostAndKicks() {
        Seats s;
        QStringList sent;
        QObject::connect(s.seats, &platform::DisplayNode::gameEvent, s.seats,
                         [&sent](const protocol::GameEvent& e) { sent << e.text(); });
        s.seats->setHost(u"ana"_s);
        s.seat(u"ana"_s, 0);
        s.seat(u"bob"_s, 1);
        QVERIFY(s.seats->player(u"ana"_s)->isHostShown());
        QVERIFY(!s.seats->player(u"ana"_s)->isKickShown());
        QVERIFY(s.seats->player(u"bob"_s)->isKickShown());
        // The signal is emitted directly, so this checks the button's wiring and the command text,
        // not the mouse handling.
        emit s.seats->player(u"bob"_s)->kickButton()->clicked();
        QCOMPARE(sent, QStringList{u"daAfara bob"_s});
        s.seats->setGameStarted(true);
        QVERIFY(!s.seats->player(u"bob"_s)->isKickShown());
        s.seat(u"cid"_s, 2); // joins mid-game: its kick button shows
        QVERIFY(s.seats->player(u"cid"_s)->isKickShown());
        s.seats->setHost(u"bob"_s); // mid-game: the mark moves, the kick buttons stay
        QVERIFY(s.seats->player(u"bob"_s)->isHostShown());
        QVERIFY(!s.seats->player(u"ana"_s)->isHostShown());
        QVERIFY(s.seats->player(u"cid"_s)->isKickShown());
    }

    // The winner while a player is disconnected: that panel goes, the others stay placed, the host's kicks
    // come back.
    void winnerWithADisconnectedPanel() {
        Seats s;
        s.seats->setHost(u"ana"_s);
        for (const auto& [name, seat] :
             QList<QPair<QString, int>>{{u"ana"_s, 0}, {u"bob"_s, 1}, {u"cid"_s, 2}})
            s.seat(name, seat);
        s.seats->setGameStarted(true);
        s.seats->updateScoreAndGames(u"bob"_s, 120, 2);
        s.seats->currentTurn(u"cid"_s);
        QVERIFY(s.seats->player(u"cid"_s)->isHighlighted());
        QVERIFY(s.seats->player(u"cid"_s)->timer()->isRunning());
        // bob is the one who drops out, yet cid's running bar must stop too. bob's panel stays,
        // marked DISCONNECTED, until the game ends.
        s.seats->playerDisconnected(u"bob"_s, u"cid"_s);
        QVERIFY(!s.seats->player(u"cid"_s)->timer()->isRunning());
        QCOMPARE(s.seats->player(u"bob"_s)->gameState(), game::joc::GameStates::DISCONNECTED);
        // Ending the game is what removes the disconnected panel, so the count falls from 3 to 2.
        s.seats->setGameStarted(false);
        QCOMPARE(s.seats->getPlayerNum(), 2);
        QVERIFY(!s.seats->player(u"bob"_s));
        QVERIFY(!s.seats->player(u"cid"_s)->isHighlighted());
        QVERIFY(s.seats->player(u"cid"_s)->isKickShown());
        // cid keeps seat 2 and with it y = 2 * 75 = 150; the gap bob leaves is not closed up.
        QCOMPARE(s.seats->player(u"cid"_s)->pos(), QPointF(632, 150));
    }

    void sideTilesAndDoubles() {
        Seats s;
        s.seat(u"bob"_s, 1);
        Player* bob = s.seats->player(u"bob"_s);
        // Two tiles at most are shown, the first ones of the list. Each call replaces the previous
        // tiles, and an empty list clears them.
        s.seats->inHands(u"bob"_s, {12, 300, 44});
        QCOMPARE(bob->sideTilesShown(), (QList<int>{12, 300}));
        s.seats->inHands(u"bob"_s, {13});
        QCOMPARE(bob->sideTilesShown(), QList<int>{13});
        s.seats->inHands(u"bob"_s, {});
        QCOMPARE(bob->sideTilesShown(), QList<int>{});
        // Unlike the side tiles, doubles add up over calls, 3 + 2 = 5, until resetDoubles().
        s.seats->showDoubles(u"bob"_s, 3);
        s.seats->showDoubles(u"bob"_s, 2);
        QCOMPARE(bob->doublesShown(), 5);
        s.seats->resetDoubles();
        QCOMPARE(bob->doublesShown(), 0);
    }

    // D = 30: green to 6 s, blends to yellow by 12 s, yellow to 18 s, blends to red by 24 s, ends at 30 s.
    void turnBarTicks_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("turnTime");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("green");
        QTest::addColumn<bool>("done");
        QTest::newRow("0 s") << qint64(0) << u"30"_s << 1.0 << 0.8 << false;
        QTest::newRow("6 s") << qint64(6000) << u"30"_s << 0.8 << 0.8 << false;
        // The width left is 1 - 9/30 = 0.7, and the green part is halfway through its blend from
        // 0.8 to 0.84.
        QTest::newRow("9 s") << qint64(9000) << u"30"_s << 0.7 << 0.82 << false;
        QTest::newRow("12 s") << qint64(12000) << u"30"_s << 0.6 << 0.84 << false;
        QTest::newRow("18 s") << qint64(18000) << u"30"_s << 0.4 << 0.84 << false;
        QTest::newRow("24 s") << qint64(24000) << u"30"_s << 0.2 << 0.0 << false;
        QTest::newRow("30 s") << qint64(30000) << u"30"_s << 0.0 << 0.0 << true;
        // The leading digits count: with D = 45 the width is 1 - 9/45 = 0.8, and the first blend
        // starts only at D/5 = 9 s, so the bar is still green.
        QTest::newRow("45x reads 45") << qint64(9000) << u"45x"_s << 0.8 << 0.8 << false;
        // A time that is zero, negative or unreadable ends the bar on its tick with no width left,
        // and the colour stays the green it started with.
        QTest::newRow("0 ends at once") << qint64(30) << u"0"_s << 0.0 << 0.8 << true;
        QTest::newRow("-5 ends at once") << qint64(30) << u"-5"_s << 0.0 << 0.8 << true;
        QTest::newRow("abc ends at once") << qint64(30) << u"abc"_s << 0.0 << 0.8 << true;
    }
    void turnBarTicks() {
        QFETCH(qint64, ms);
        QFETCH(QString, turnTime);
        QFETCH(double, scale);
        QFETCH(double, green);
        QFETCH(bool, done);
        // Each tick from the colour a bar running through every earlier tick would have.
        CustomTimer::Colour colour = CustomTimer::GREEN;
        // tick() takes the previous colour as input, so a single call at the final time could give
        // another blend. For 9000 ms this makes 300 earlier ticks, 0 to 8970, before the one that
        // is checked.
        for (qint64 t = 0; t < ms; t += 30)
            colour = CustomTimer::tick(t, turnTime, colour).colour;
        const CustomTimer::Tick tick = CustomTimer::tick(ms, turnTime, colour);
        QVERIFY2(qAbs(tick.scale - scale) < 1e-9, qPrintable(QString::number(tick.scale)));
        // The colour is built up over many steps and may drift a little, hence a wider tolerance
        // than for the scale, which follows from the time alone.
        QVERIFY2(qAbs(tick.colour.green - green) < 0.011, qPrintable(QString::number(tick.colour.green)));
        QCOMPARE(tick.done, done);
    }

    // A late tick jumps to the right width and a time-out comes once.
    void turnBarReportsOnce() {
        qint64 now = 0;
        // The bar reads its time from this variable, so the test can jump ahead without waiting
        // and call onTick() itself.
        CustomTimer bar([&now] { return now; });
        int timeouts = 0;
        QObject::connect(&bar, &platform::DisplayNode::gameEvent, &bar,
                         [&timeouts](const protocol::GameEvent& e) { timeouts += e.text() == u"timeout"_s; });
        bar.startTimer();
        now = 15000;
        bar.onTick();
        // m11 is the horizontal scale. One tick at 15 s of 30 must give 0.5, although the ticks in
        // between were missed.
        QCOMPARE(bar.transform().m11(), 0.5);
        now = 31000;
        bar.onTick();
        // A further tick after the end must not report the time-out again.
        bar.onTick();
        QCOMPARE(timeouts, 1);
        QVERIFY(!bar.isRunning());
        QVERIFY(!bar.isVisible());
        // A restart goes back to green whatever colour the last run ended in, and stopping the bar
        // by hand reports no time-out.
        bar.startTimer();
        QCOMPARE(bar.colour(), CustomTimer::GREEN);
        bar.stopTimer();
        QCOMPARE(timeouts, 1);
    }

    void pictureAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("https") << u"https://pictures.example/ana.png"_s << true;
        QTest::newRow("http") << u"http://127.0.0.1:18080/p.png"_s << true;
        QTest::newRow("error") << u"error"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("file path") << u"file:///etc/passwd"_s << false;
        // Kept as a row because a pattern ending in $ also matches before a final newline; the
        // whole answer has to be a URL.
        QTest::newRow("trailing newline") << u"https://pictures.example/ana.png\n"_s << false;
    }
    void pictureAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, loaded);
        Seats s;
        // A real 8 by 8 picture, so that hasPicture() depends only on whether the answer was
        // accepted.
        s.web.bytes = pngBytes(8, 8);
        s.seat(u"bob"_s, 1);
        const int asked = s.web.lastTo(u"/mobile/get-user-picture"_s);
        QVERIFY(asked >= 0);
        QCOMPARE(s.web.requests.at(asked).request.fields, (platform::HttpFields{{u"userName"_s, u"bob"_s}}));
        s.web.answer(asked, answer);
        // Gives the zero timer in sendForBytes() time to deliver the bytes.
        QTest::qWait(20);
        QCOMPARE(s.web.fetched.size(), loaded ? 1 : 0);
        QCOMPARE(s.seats->player(u"bob"_s)->hasPicture(), loaded);
    }

    // An answer after the panel went changes nothing.
    void pictureAfterThePanelWent() {
        Seats s;
        s.seat(u"bob"_s, 1);
        const int asked = s.web.lastTo(u"/mobile/get-user-picture"_s);
        s.seats->leaveGame(u"bob"_s, false);
        QTest::qWait(10); // the panel is deleted
        // This URL would be accepted for a living panel, so the empty list below shows that nobody
        // handled the answer.
        s.web.answer(asked, u"https://pictures.example/b.png"_s);
        QVERIFY(s.web.fetched.isEmpty());
    }
};

QTEST_MAIN(TestSeats)
#include "tst_seats.moc"
