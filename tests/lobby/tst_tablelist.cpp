// The table list: its model (current card, positions, opacities, arrows, drag, removal, joinability) and
// the cards on a stage.
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/TableElementDisplay.h"
#include "lobby/partide/TableListModel.h"
#include "lobby/partide/TableManager.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QGraphicsScene>
#include <QtTest>

// Checks the list first as a plain model and then as items in a graphics scene. The model cases
// build a TableListModel through withTables, act on it by steps, drags, joins or removals, and
// compare the resulting positions, opacities and button states with literal numbers. The stage
// cases drive a TableManager by emitted clicks or mouse events and read back the items it built
// for the cards near the clip. Index 0 is the create card, so a table's card index is its place in
// the list and not its number. Game properties and the language catalogue are global, so a value
// set by one case stays for the next unless it is put back.
Q_DECLARE_METATYPE(lobby::partide::TableRecord)

using namespace lobby::partide;

namespace {

// With the defaults the table is public and has no stake, so a viewer who is not seated there may
// join it.
TableRecord table(int nr, const QString& tp = QStringLiteral("0"),
                  const QString& extra = QStringLiteral("0")) {
    // The braces fill the record by position, and the values are texts, so a reordered field would
    // compile and silently shift them. The order is number, tp, timeout, rtd, scor, the count of
    // fixed games and extra, which holds the stake.
    return {QString::number(nr), tp,   QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("300"),
            QStringLiteral("0"), extra};
}

// The model brings its own create card, so n tables make n + 1 cards. Tables are numbered from 1
// in order of adding, so card index and table number agree until something is removed.
TableListModel withTables(int n) {
    TableListModel m;
    for (int i = 1; i <= n; ++i)
        m.addTable(table(i));
    return m;
}

// A macro argument splits at commas inside bare braces but not inside parentheses. Wrapping the
// list in this call lets QCOMPARE take several positions as one argument.
QVector<qreal> ys(std::initializer_list<qreal> values) {
    return QVector<qreal>(values);
}

// The rating of 500 lies between the stakes 400 and 600 used further down, and the game is the one
// for which the stake rule holds.
const TableViewer me{QStringLiteral("me"), QStringLiteral("rummy"), 500};

} // namespace

class TestTableList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so the
    // warning check is set anew each time.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before the first case. Cases that switch the language therefore have to restore
    // English themselves.
    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    void createCardAlone() {
        TableListModel m;
        QCOMPARE(m.count(), 1);
        QCOMPARE(m.ys(), ys({50}));
        // With the create card alone there is nothing to scroll, and the press itself is refused,
        // so no drag begins.
        QVERIFY(!m.pressDrag(100));
        QVERIFY(!m.upArrow());
        QVERIFY(!m.downArrow());
    }

    void createCardAndOneTableCannotMove() {
        TableListModel m = withTables(1);
        QCOMPARE(m.ys(), ys({50, 220}));
        QCOMPARE(m.opacity(1), 1.0);
        QVERIFY(!m.downArrow());
        // The press is accepted with two cards, but both limits already hold: the first card is at
        // 50 and the last at 220. Any offset is clamped to zero.
        QVERIFY(m.pressDrag(100));
        m.moveDrag(200);
        QCOMPARE(m.ys(), ys({50, 220}));
        m.moveDrag(0);
        QCOMPARE(m.ys(), ys({50, 220}));
        m.releaseDrag();
        QCOMPARE(m.current(), 0);
    }

    void thirdCardShowsDimmedAndBringsTheDownArrow() {
        TableListModel m = withTables(2);
        // Slots are 170 apart, so the third card lies at 50 + 2 * 170 = 390, below the two slots
        // shown in full.
        QCOMPARE(m.y(2), 390.0);
        QCOMPARE(m.opacity(2), TableListModel::DIM);
        // The down arrow needs current < count - 2, here 0 < 1. The last position keeps two cards
        // in the slots, never the last card alone in the top one.
        QVERIFY(m.downArrow());
        QVERIFY(!m.upArrow());
    }

    void steps() {
        TableListModel m = withTables(3); // four cards
        m.stepDown();
        QCOMPARE(m.current(), 1);
        // One step moves the whole row by 170, so the create card goes from 50 to -120 and table 1
        // takes the top slot.
        QCOMPARE(m.ys(), ys({-120, 50, 220, 390}));
        QCOMPARE(m.opacity(0), TableListModel::DIM);
        QCOMPARE(m.opacity(2), 1.0);
        m.stepDown();
        QCOMPARE(m.current(), 2);
        // Four cards end at current 2, because 2 < 4 - 2 is false.
        QVERIFY(!m.downArrow());
        m.stepDown(); // no two cards follow: nothing moves
        QCOMPARE(m.current(), 2);
        QVERIFY(m.upArrow());
        m.stepUp();
        m.stepUp();
        // The third step up starts from current 0 and must be ignored, or the index would turn
        // negative.
        m.stepUp();
        QCOMPARE(m.current(), 0);
        QCOMPARE(m.ys(), ys({50, 220, 390, 560}));
    }

    void dragClampedBothWays() {
        TableListModel m = withTables(4); // five cards
        QVERIFY(m.pressDrag(100));
        m.moveDrag(150); // the create card stays at or above the top slot
        QCOMPARE(m.ys(), ys({50, 220, 390, 560, 730}));
        // The offset is measured from the press at 100 and not from the last move at 150: (0 -
        // 100) * 3 = -300 takes the create card from 50 to -250. The overshoot clamped before
        // leaves no trace.
        m.moveDrag(0); // 3 x -100
        QCOMPARE(m.ys(), ys({-250, -80, 90, 260, 430}));
        // The distance is taken from 135, midway between the two slots: 135 - (-250) = 385. The
        // raw result is -0.54, so it has to be cut off at 0.
        QCOMPARE(m.opacity(0), 0.0);            // 1 - 385 * 0.004 is below 0
        // Card 2 is at 90, which is 45 above the midpoint: 1 - 0.18 = 0.82.
        QCOMPARE(m.opacity(2), 1 - 45 * 0.004); // inside the fading band
        QCOMPARE(m.opacity(4), 1.0);            // at 400 or below: full
        m.moveDrag(-1000);                      // the last card stays at or below the second slot
        // The raw offset would be -3300. The last card may rise from 730 to 220 at most, so the
        // row stops at -510 and the create card at 50 - 510 = -460.
        QCOMPARE(m.ys(), ys({-460, -290, -120, 50, 220}));
        m.releaseDrag();
        // Release picks the card nearest the top slot. Card 3 is exactly at 50, and from here the
        // resting opacities replace those of the drag.
        QCOMPARE(m.current(), 3);
        QCOMPARE(m.opacity(3), 1.0);
        QCOMPARE(m.opacity(4), 1.0);
        QCOMPARE(m.opacity(2), TableListModel::DIM);
        QVERIFY(m.upArrow());
        QVERIFY(!m.downArrow());
    }

    void releaseHalfwayTakesTheEarlierCard() {
        TableListModel m = withTables(3);
        QVERIFY(m.pressDrag(0));
        // Tripled, this gives an offset of -85, half a slot. Cards 0 and 1 are then both 85 away
        // from 50, and the tie goes to the lower index.
        m.moveDrag(-85.0 / 3);
        QCOMPARE(m.y(0), -35.0);
        QCOMPARE(m.y(1), 135.0);
        m.releaseDrag();
        QCOMPARE(m.current(), 0);
    }

    void removalBeforeTheCurrentCard() {
        TableListModel m = withTables(5); // six cards
        m.stepDown();
        m.stepDown(); // current 2 (table 2)
        // Table 1 sits before the current card, so the index has to drop with it. Otherwise
        // current 2 would point to table 3 and the visible cards would jump.
        QVERIFY(m.removeTable(1));
        QCOMPARE(m.current(), 1);
        QCOMPARE(m.card(1)->id(), 2);
        QCOMPARE(m.y(1), 50.0);
        QCOMPARE(m.opacity(1), 1.0);
        QCOMPARE(m.y(2), 220.0);
        QCOMPARE(m.ys(), ys({-120, 50, 220, 390, 560}));
        // Six cards became five, so the arrow is judged by the new count: 1 < 5 - 2.
        QCOMPARE(m.downArrow(), m.current() < m.count() - 2);
        QVERIFY(m.downArrow());
    }

    void removalOfTheCurrentCardWithTheLastBesideIt() {
        TableListModel m = withTables(3); // four cards
        m.stepDown();
        m.stepDown(); // tables 2 and 3 fill the slots
        // Table 3 moves up to index 2 as the last card. Keeping current at 2 would leave it alone
        // in the top slot, so the list steps back and table 1 takes the top with table 3 still at
        // 220.
        QVERIFY(m.removeTable(2));
        QCOMPARE(m.current(), 1);
        QCOMPARE(m.card(1)->id(), 1);
        QCOMPARE(m.ys(), ys({-120, 50, 220}));
        QCOMPARE(m.opacity(2), 1.0);
        QVERIFY(!m.downArrow());
    }

    void removalOfTheNextCard_data() {
        QTest::addColumn<bool>("dragging");
        QTest::newRow("at rest") << false;
        QTest::newRow("during a drag") << true;
    }
    void removalOfTheNextCard() {
        QFETCH(bool, dragging);
        TableListModel m = withTables(2); // create, 1, 2; current 0
        // Positions are now -120, 50 and 220, so the card about to go fills the second slot.
        m.stepDown();                     // current 1, the last beside it
        if (dragging)
            QVERIFY(m.pressDrag(0));
        QVERIFY(m.removeTable(2));
        // At rest the last card now sat in the top slot and everything moved down; during a drag nothing
        // moves besides closing the gap.
        QCOMPARE(m.current(), dragging ? 1 : 0);
        // At rest the list may step back at once. While dragging, the row is left where the finger
        // holds it, with the second slot empty and the lower limit broken for the moment.
        QCOMPARE(m.ys(), dragging ? ys({-120, 50}) : ys({50, 220}));
        if (dragging) {
            // A move without any distance is enough to apply the limits again: the last card must
            // be at 220 or below, so the row shifts by 170 and the create card returns to 50.
            m.moveDrag(0);
            m.releaseDrag();
            QCOMPARE(m.ys(), ys({50, 220}));
        }
    }

    void removalOfTheOnlyTableLaysOutFromTheTop() {
        TableListModel m = withTables(1);
        QVERIFY(m.removeTable(1));
        QCOMPARE(m.ys(), ys({50}));
        QCOMPARE(m.current(), 0);
        // The number is gone, so a second removal finds no card and reports false.
        QVERIFY(!m.removeTable(1));
    }

    void duplicateNumbersActOnTheEarlierCard() {
        TableListModel m = withTables(1);
        // The model does not reject a number it already holds. Lookups by number go from the front
        // and stop at the first match.
        m.addTable(table(1));
        QCOMPARE(m.count(), 3);
        QVERIFY(m.join(1, QStringLiteral("ana"), 3));
        QCOMPARE(m.card(1)->players.size(), 1);
        QCOMPARE(m.card(2)->players.size(), 0);
        QVERIFY(m.removeTable(1));
        // The card left at index 1 has no players, which proves that the one ana had joined was
        // removed and not its twin.
        QCOMPARE(m.card(1)->players.size(), 0);
    }

    void seatsJoinAndLeave() {
        TableListModel m = withTables(1);
        QVERIFY(m.join(1, QStringLiteral("a"), 1));
        QVERIFY(!m.join(1, QStringLiteral("a"), 1)); // already there
        QVERIFY(m.join(1, QStringLiteral("b"), 2));
        QVERIFY(m.join(1, QStringLiteral("c"), 3));
        // The middle value is the seat where the join button goes, counted from 0: with three
        // players seated it is seat 3. The extra parentheses keep the commas from splitting the
        // macro argument.
        QCOMPARE(m.buttons(1, me), (CardButtons{true, 3, false}));
        QVERIFY(m.join(1, QStringLiteral("d"), 4));
        QVERIFY(!m.join(1, QStringLiteral("e"), 5)); // a full card ignores a join
        QCOMPARE(m.card(1)->players.size(), 4);
        // Four players fill the card, so joining gives way to watching.
        QCOMPARE(m.buttons(1, me), (CardButtons{false, 0, true}));
        QVERIFY(m.leave(1, QStringLiteral("a")));
        QVERIFY(!m.leave(1, QStringLiteral("a")));
        // Those seated behind the leaver move up, so b is now first and the free seat is again
        // number 3.
        QCOMPARE(m.card(1)->players.first().name, QStringLiteral("b"));
        QCOMPARE(m.buttons(1, me), (CardButtons{true, 3, false}));
        QVERIFY(!m.join(9, QStringLiteral("x"), 1));
        QVERIFY(!m.leave(9, QStringLiteral("x")));
    }

    void joinability_data() {
        QTest::addColumn<QString>("tp");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("game");
        QTest::addColumn<double>("rating");
        QTest::addColumn<bool>("iSit");
        QTest::addColumn<bool>("joinable");
        // Qt Test stores a plain literal streamed into a row as QString, so these values match the
        // QString columns.
        QTest::newRow("public, no stake") << "0"
                                          << "0"
                                          << "rummy" << 0.0 << false << true;
        QTest::newRow("private") << "1"
                                 << "0"
                                 << "rummy" << 1000.0 << false << false;
        // The type is compared as text. Read as a number, 00 would equal 0 and the table would
        // count as public.
        QTest::newRow("tp other than 0") << "00"
                                         << "0"
                                         << "rummy" << 1000.0 << false << false;
        // Together with the next row this fixes the border: 899 against 900 is refused, 900
        // against 900 is enough.
        QTest::newRow("stake above my rating") << "0"
                                               << "900"
                                               << "rummy" << 899.0 << false << false;
        QTest::newRow("stake equal to my rating") << "0"
                                                  << "900"
                                                  << "rummy" << 900.0 << false << true;
        // A stake that cannot be read refuses the viewer instead of counting as 0, even with a
        // rating of 1000.
        QTest::newRow("stake not a number") << "0"
                                            << "9x"
                                            << "rummy" << 1000.0 << false << false;
        QTest::newRow("another game has no stake rule") << "0"
                                                        << "9x"
                                                        << "poker" << 0.0 << false << true;
        QTest::newRow("I sit there") << "0"
                                     << "0"
                                     << "rummy" << 1000.0 << true << false;
    }
    void joinability() {
        QFETCH(QString, tp);
        QFETCH(QString, extra);
        QFETCH(QString, game);
        QFETCH(double, rating);
        QFETCH(bool, iSit);
        QFETCH(bool, joinable);
        TableListModel m;
        m.addTable(table(4, tp, extra));
        if (iSit)
            m.join(4, QStringLiteral("me"), 1);
        const TableViewer viewer{QStringLiteral("me"), game, rating};
        // isJoinable takes the table number, while buttons takes the card index. Table 4 is the
        // first one added and so has index 1.
        QCOMPARE(m.isJoinable(4, viewer), joinable);
        const CardButtons b = m.buttons(1, viewer);
        QCOMPARE(b.join, joinable);
        // Watching is offered where joining is not, except to a viewer who already sits there and
        // gets neither button.
        QCOMPARE(b.watch, !joinable && !iSit);
        QVERIFY(!m.isJoinable(5, viewer));
    }

    void parametriiTurnsATableAndBack() {
        TableListModel m;
        m.addTable(table(4));
        QVERIFY(m.isJoinable(4, me));
        TableRecord params = table(4, QStringLiteral("1"));
        // A marker that would show up in the next check if the whole record were replaced instead
        // of the changeable fields.
        params.scor = QStringLiteral("ignored");
        QVERIFY(m.setParams(params));
        QCOMPARE(m.card(1)->record.scor, QStringLiteral("300")); // scor and tip stay
        QCOMPARE(m.buttons(1, me), (CardButtons{false, 0, true}));
        // The table is public again, so the stake alone decides now.
        QVERIFY(m.setParams(table(4, QStringLiteral("0"), QStringLiteral("600"))));
        QVERIFY(!m.isJoinable(4, me)); // stake 600 above 500
        QVERIFY(m.setParams(table(4, QStringLiteral("0"), QStringLiteral("400"))));
        QCOMPARE(m.buttons(1, me), (CardButtons{true, 0, false}));
        // Parameters for a number that is not listed add no card.
        QVERIFY(!m.setParams(table(8)));
    }

    void openGameCommand() {
        TableCard card;
        card.record = {QStringLiteral("12"),  QStringLiteral("0"), QStringLiteral("180"), QStringLiteral("f"),
                       QStringLiteral("300"), QStringLiteral("2"), QStringLiteral("0")};
        // The command carries number, tp, timeout, rtd as a flag and the stake. An rtd of f
        // becomes 1 and 0 stays 0, while the score 300 and the game count 2 are left out.
        QCOMPARE(card.openGameCommand(), QStringLiteral("openGame 12 0 180 1 0"));
        card.record.rtd = QStringLiteral("0");
        QCOMPARE(card.openGameCommand(), QStringLiteral("openGame 12 0 180 0 0"));
    }

    void optionsLine_data() {
        // A test column needs a type known to the meta-object system, which is why TableRecord is
        // declared as a metatype in the global namespace above.
        QTest::addColumn<TableRecord>("record");
        QTest::addColumn<QString>("html");
        const QString head = QStringLiteral("Options: timeout  30 sec., ");
        // A game count of 0 and a stake of 0 produce no words, so the line ends after the score.
        QTest::newRow("public, rated")
            << TableRecord{QStringLiteral("1"), QStringLiteral("0"),   QStringLiteral("30"),
                           QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("0"),
                           QStringLiteral("0")}
            << head + QStringLiteral("public, <font color=\"#000099\">300</font> ");
        QTest::newRow("private, friendly, fixed, staked")
            << TableRecord{QStringLiteral("1"), QStringLiteral("1"),   QStringLiteral("30"),
                           QStringLiteral("f"), QStringLiteral("300"), QStringLiteral("3"),
                           QStringLiteral("50")}
            << head + QStringLiteral(
                          "private, friendly (without points), <font color=\"#000099\">300</font> ,  "
                          "<font color=\"#ff0000\">fixed nr games</font>, <font color=\"#0000ff\">3</font>, "
                          "<font color=\"#ff0000\">with stake: 50</font>");
        // An entity that is already escaped has its ampersand escaped once more, so the player
        // reads exactly what the server sent. The stake of 0.5 adds no stake words.
        QTest::newRow("server words escaped")
            << TableRecord{QStringLiteral("1"),  QStringLiteral("0"),        QStringLiteral("<i>"),
                           QStringLiteral("0"),  QStringLiteral("<b>&amp;"), QStringLiteral("0"),
                           QStringLiteral("0.5")}
            << QStringLiteral("Options: timeout  &lt;i&gt; sec., public, <font "
                              "color=\"#000099\">&lt;b&gt;&amp;amp;</font> ");
    }
    void optionsLine() {
        QFETCH(TableRecord, record);
        QFETCH(QString, html);
        // The texts are passed in, so the same record can be written in another language. Here
        // they are the English ones from initTestCase.
        QCOMPARE(lobby::partide::optionsLine(record, *CardTexts::current()), html);
    }

    // --- on a stage ---

    void onlyCardsNearTheClipHaveItems() {
        QGraphicsScene scene;
        // The scene owns the list after addItem. If a check fails and leaves the function early,
        // the scene's destructor deletes it.
        auto* list = new TableManager;
        scene.addItem(list);
        for (int i = 1; i <= 40; ++i)
            list->createTable(table(i));
        // Two slots show, the partial ones above and below, and one slot more on each side.
        QVERIFY(list->viewCount() <= 5);
        QVERIFY(list->viewOf(1));
        QVERIFY(!list->viewOf(10));
        // Emitting the signal runs the arrow's handler without a mouse event, so the arrow's place
        // and visibility do not matter. Twenty clicks make card 20 the current one.
        for (int i = 0; i < 20; ++i)
            emit list->downArrow()->clicked();
        QVERIFY(list->viewOf(21));
        // Card 1 is now at 50 - 19 * 170 = -3180, far outside the clip, and its item has been
        // dropped.
        QVERIFY(!list->viewOf(1));
        QVERIFY(list->viewCount() <= 6);
        QCOMPARE(list->viewOf(20)->y(), 50.0);
        QCOMPARE(list->viewOf(20)->opacity(), 1.0);
        delete list;
    }

    void cardsKeepTheLanguageOfTheirAnnouncement() {
        QGraphicsScene scene;
        auto* list = new TableManager;
        scene.addItem(list);
        for (int i = 1; i <= 10; ++i)
            list->createTable(table(i));
        // The catalogue switches between the tenth and the eleventh table. Each card keeps the
        // texts that were current when it was added, not those of the moment its item is built.
        util::Lang::populateLang(util::Lang::RO_LANG);
        list->createTable(table(11));
        for (int i = 0; i < 9; ++i)
            emit list->downArrow()->clicked();
        // Card 9 was built only now, in Romanian times, and still speaks English.
        QVERIFY(list->viewOf(9));
        QCOMPARE(list->viewOf(9)->numberText(), QStringLiteral("table9"));
        QCOMPARE(list->viewOf(11)->numberText(), QStringLiteral("masa 11"));
        // The catalogue is shared by the whole program, so English is put back for whatever runs
        // next.
        util::Lang::populateLang(util::Lang::EN_LANG);
        delete list;
    }

    void buttonsFollowTheSeats() {
        GameProperties::_numeUtl = QStringLiteral("me");
        GameProperties::_numeJoc = QStringLiteral("rummy");
        GameProperties::_myRating = 100;
        QGraphicsScene scene;
        auto* list = new TableManager;
        scene.addItem(list);
        list->createTable(table(3));
        list->joinTable(QStringLiteral("ana"), 3, 25);
        // The list deletes items that leave the clip, so this pointer holds as long as the card
        // stays near the top, as it does throughout this case.
        TableElementDisplay* card = list->viewOf(1);
        QCOMPARE(card->seatBoxes().size(), 1);
        QCOMPARE(card->seatBoxes().first()->level(), 20); // clamped to the badge frames
        QCOMPARE(card->seatBoxes().first()->pos(), TableElementDisplay::SEAT_POS[0]);
        QVERIFY(card->joinButton()->isVisible());
        // One player is seated, so the button takes the next free place, index 1.
        QCOMPARE(card->joinButton()->pos(), TableElementDisplay::SEAT_POS[1]);
        list->joinTable(QStringLiteral("me"), 3, 2);
        QVERIFY(!card->joinButton()->isVisible());
        QVERIFY(!card->watchButton()->isVisible());
        list->leaveTable(QStringLiteral("ana"), 3);
        // With ana gone, the remaining player moves from the second seat to the first.
        QCOMPARE(card->seatBoxes().first()->name(), QStringLiteral("me"));
        QCOMPARE(card->seatBoxes().first()->pos(), TableElementDisplay::SEAT_POS[0]);
        list->leaveTable(QStringLiteral("me"), 3);
        // My rating falls below a new stake: the watch button.
        TableRecord params = table(3, QStringLiteral("0"), QStringLiteral("900"));
        list->setTableParams(params);
        QVERIFY(card->watchButton()->isVisible());
        GameProperties::_myRating = 900;
        // The rating is a plain static, so the cards are told to judge their buttons again. 900
        // now meets the stake of 900.
        list->updateTables();
        QVERIFY(card->joinButton()->isVisible());
        QCOMPARE(card->joinButton()->pos(), TableElementDisplay::SEAT_POS[0]);
        // The spy starts here, so the count below covers just the button click and the two
        // invitations.
        QSignalSpy sent(list, &platform::DisplayNode::gameEvent);
        emit card->joinButton()->clicked();
        list->invitePlayer(3);
        list->invitePlayer(4); // not listed: nothing
        QCOMPARE(sent.size(), 2);
        // The last value is the stake set by setTableParams, which shows that the command is made
        // from the record as it stands now.
        QCOMPARE(sent.at(0).at(0).value<protocol::GameEvent>().text(),
                 QStringLiteral("openGame 3 0 30 0 900"));
        QCOMPARE(sent.at(1).at(0).value<protocol::GameEvent>().text(),
                 QStringLiteral("openGame 3 0 30 0 900"));
        delete list;
    }

    void scaledStageDragIsThreeToOnePerDevicePixel() {
        shot::Stage stage(2.0);
        auto* list = new TableManager;
        stage.layer().addChild(list);
        for (int i = 1; i <= 5; ++i)
            list->createTable(table(i));
        // 10 logical units up are 20 device pixels, 60 units of the list; in between, the cards follow.
        stage.drag(QPointF(500, 300), {QPointF(500, 295), QPointF(500, 290)});
        // Released at -60: the create card (-10) is nearest the top slot.
        QCOMPARE(list->model().current(), 0);
        // 15 units: 30 device pixels, -90: card 1 at 130 beats the create card at -40 (as 45 or 30 would
        // not).
        stage.drag(QPointF(500, 300), {QPointF(500, 290), QPointF(500, 285)});
        QCOMPARE(list->model().current(), 1);
        // The drag starts from current 1 and asks for 300 logical units down, far more than the
        // single step that is left.
        stage.drag(QPointF(500, 100), {QPointF(500, 400)}); // clamped at the top
        QCOMPARE(list->model().current(), 0);
        QCOMPARE(list->model().y(0), 50.0);
        // With six cards the last may come to rest at 220, which puts card 4 in the top slot.
        stage.drag(QPointF(500, 400), {QPointF(500, 10)}); // clamped at the bottom
        QCOMPARE(list->model().current(), 4);
        QCOMPARE(list->model().y(5), 220.0);
        // A press on a card's button starts no drag.
        QVERIFY(!list->model().dragging());
    }

    void cleanUpDuringADragReleasesTheGrab() {
        shot::Stage stage(1.0);
        auto* list = new TableManager;
        stage.layer().addChild(list);
        for (int i = 1; i <= 5; ++i)
            list->createTable(table(i));
        // A graphics view receives its mouse events through the viewport. The press is left open
        // on purpose, so that cleanUp meets a running drag.
        QTest::mousePress(stage.scene().views().first()->viewport(), Qt::LeftButton, {},
                          stage.toView({500, 300}));
        QVERIFY(list->model().dragging());
        QVERIFY(stage.scene().mouseGrabberItem());
        list->cleanUp();
        QVERIFY(!list->model().dragging());
        // A grab that outlived cleanUp would keep sending mouse events to a list that has been
        // shut down.
        QVERIFY(!stage.scene().mouseGrabberItem());
        // The button still comes up after the clean-up, and this late release must find nothing
        // left to finish.
        QTest::mouseRelease(stage.scene().views().first()->viewport(), Qt::LeftButton, {},
                            stage.toView({500, 200}));
    }
};

// With the widgets module this creates the QApplication that the graphics view needs. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTableList)
#include "tst_tablelist.moc"
