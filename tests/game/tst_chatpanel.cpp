// The table's chat panel: rendering of each kind of line, the lists, routing by sender, the tabs, the
// send rules on Enter and on the button, the two-second gate, the language and the soft keyboard.
#include "game/joc/ChatManager.h"
#include "game/joc/components/chat/ChatContainer.h"
#include "game/joc/components/chat/ChatElement.h"
#include "support/FakeSoftKeyboard.h"
#include "support/ManualGateTimer.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/CustomPushButton.h"
#include "util/CustomScrollbar.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

#include <QSignalSpy>
#include <QTest>

using game::joc::ChatManager;
using game::joc::components::chat::ChatContainer;
using game::joc::components::chat::ChatElement;
using Tab = ChatManager::Tab;
using namespace Qt::StringLiterals;

namespace {

// A panel at (20, 20) of a stage, as the table screen places it, with a gate timer fired by hand and
// the Send_Data lines it sent.
struct Panel {
    // The stage is declared first, so it already exists when the constructor adds the panel to its
    // layer.
    shot::Stage stage;
    ChatManager* chat = new ChatManager();
    // Handed to the chat as a unique_ptr in the constructor. This raw pointer only lets a test
    // fire the timer and is good no longer than the chat keeps it.
    testsupport::ManualGateTimer* timer = new testsupport::ManualGateTimer();
    // Read through the ban source whenever the chat asks, so a test can flip it on a panel that is
    // already built.
    bool banned = false;
    QStringList sent;
    QStringList notices;

    // Timer, ban source and both connections are in place before the panel joins the stage, so
    // nothing it emits while being built is lost. The lambdas hold this, so a Panel must stay
    // where it was constructed.
    explicit Panel(qreal scale = 1)
        : stage(scale) {
        chat->setGateTimer(std::unique_ptr<util::ChatGateTimer>(timer));
        chat->setChatBanSource([this] { return banned; });
        chat->setPos(20, ChatManager::HOME_Y);
        // Other event types may pass through the same signal; only the text of Send_Data, the line
        // meant for the server, is kept.
        QObject::connect(chat, &platform::DisplayNode::gameEvent, chat, [this](const protocol::GameEvent& e) {
            if (e.type() == protocol::GameEvent::Send_Data)
                sent << e.text();
        });
        QObject::connect(chat, &ChatManager::noticeShown, chat,
                         [this](const QString& line) { notices << line; });
        // Joining the display is what builds the lists: until then list() gives null, as
        // linesBeforeTheDisplay shows. The helpers below rely on this having run.
        stage.layer().addChild(chat);
    }

    // Gives the lines as they were handed to the chat, before rendering, so tests compare them
    // with the raw text and not with HTML.
    QStringList lines(Tab tab) const {
        QStringList out;
        for (const ChatElement* e : chat->list(tab)->elements())
            out << e->data();
        return out;
    }
    // Sets the whole text at once and replaces what was there; no key events are sent, so typing
    // itself is not exercised.
    void type(const QString& text) { chat->textInput()->setText(text); }
    QString input() const { return chat->textInput()->text(); }
    // Clicks are given in the layer's coordinates, so the centre is mapped from the button up to
    // the layer, whatever the panel's position.
    QPointF tabCentre(Tab tab) {
        return chat->tabButton(tab)->mapToItem(&stage.layer(), chat->tabButton(tab)->boundingRect().center());
    }
};

// The body goes in as it stands: a row that expects escaped markup must write the entities itself,
// and the bold sender too.
QString html(const char* colour, const QString& body) {
    return u"<font color=\""_s + QLatin1String(colour) + u"\">"_s + body + u"</font><br>"_s;
}

} // namespace

// Every panel is local to the slot that uses it. What outlives a slot is the global language, so a
// slot that changes it must put English back.
class TestChatPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again for each data row, so a warning is
    // charged to the row that caused it.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before the first test. The notices and the resolved server messages below are
    // compared with the English table.
    void initTestCase() {
        util::Lang::installTable(util::Lang::builtInTable());
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void rendering_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("html");
        // Two blanks come from two sources: the style adds one after the colon, and the text's own
        // leading blank is kept.
        QTest::newRow("notice: two blanks")
            << u"[local]: Te repeti!"_s << html("#005500", u"<b>[local]</b>:  Te repeti!"_s);
        // The braced form separates the key and its arguments with commas: robot1 and 120 fill the
        // message. The only blank after the colon is the one the style adds.
        QTest::newRow("system, braced") << u"[system]:{server_message_won_pot,robot1,120}"_s
                                        << html("#005500", u"<b>[system]</b>: robot1 won 120 points."_s);
        // The barred form puts the key before the bar and splits the arguments at blanks: robot1,
        // 1500 and 1510.
        QTest::newRow("system, barred")
            << u"[system]:server_message_rating_changed |robot1 1500 1510"_s
            << html("#005500", u"<b>[system]</b>: robot1 had 1500 points, now has 1510"_s);
        // A key with no arguments still resolves, and the placeholder $1$ stays in the text
        // because nothing was given to fill it.
        QTest::newRow("ATENTIE, embedded")
            << u"ATENTIE:standart_message29"_s
            << html("#005500", u"<b>ATENTIE</b>: Player $1$ is replaced by a robot now."_s);
        // The single blank here is the line's own, unlike the bracketed senders, whose style adds
        // another.
        QTest::newRow("IMPORTANT: no blank added")
            << u"IMPORTANT: server restart"_s << html("#440000", u"<b>IMPORTANT</b>: server restart"_s);
        QTest::newRow("Dealer") << u"Dealer:Runda 2"_s << html("#7D0522", u"<b>Dealer</b>:Runda 2"_s);
        // Message keys are resolved for some senders only; a Dealer line shows its braces as plain
        // text.
        QTest::newRow("Dealer's text not resolved")
            << u"Dealer:{standart_message29,Ion}"_s
            << html("#7D0522", u"<b>Dealer</b>:{standart_message29,Ion}"_s);
        QTest::newRow("player") << u"Ion:salut"_s << html("#000000", u"<b>Ion</b>:salut"_s);
        // Sender names are matched with case: only ATENTIE in capitals gets the notice style. A
        // player called Atentie is drawn in black, and the key in the text is left alone.
        QTest::newRow("Atentie is a player") << u"Atentie:{standart_message29,Ion}"_s
                                             << html("#000000", u"<b>Atentie</b>:{standart_message29,Ion}"_s);
        QTest::newRow("player's markup as typed")
            << u"Ion:<b>bold</b>"_s << html("#000000", u"<b>Ion</b>:&lt;b&gt;bold&lt;/b&gt;"_s);
        QTest::newRow("sender escaped too") << u"<i>x:y"_s << html("#000000", u"<b>&lt;i&gt;x</b>:y"_s);
        // The argument <i> is escaped before it is put into the message, so a player's name cannot
        // bring markup into a system line.
        QTest::newRow("escaped before resolving")
            << u"[system]:{server_message_won_pot,<i>,5}"_s
            << html("#005500", u"<b>[system]</b>: &lt;i&gt; won 5 points."_s);
        // Without a colon there is no sender, so nothing is bold and the whole line is the body.
        QTest::newRow("no colon") << u"fara doua puncte"_s << html("#000000", u"fara doua puncte"_s);
        // An unclosed brace is not taken as a key: the text stays as received, with its own blank
        // after the added one.
        QTest::newRow("brace without close")
            << u"[system]: {oops"_s << html("#005500", u"<b>[system]</b>:  {oops"_s);
    }

    void rendering() {
        QFETCH(QString, line);
        // This local hides the helper html() inside the function; the expected value comes from
        // the data row.
        QFETCH(QString, html);
        QCOMPARE(ChatElement::renderHtml(line), html);
    }

    // What the reader sees: blanks kept, the markup of the style not shown, the line break at the end.
    void shownText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("notice") << u"[local]: Te repeti!"_s << u"[local]:  Te repeti!"_s;
        QTest::newRow("IMPORTANT") << u"IMPORTANT: x"_s << u"IMPORTANT: x"_s;
        // The entities made while rendering turn back into the typed characters, so the reader
        // sees the tags themselves and no bold text.
        QTest::newRow("player's tags") << u"Ion:<b>bold</b>"_s << u"Ion:<b>bold</b>"_s;
    }

    void shownText() {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        ChatElement element;
        element.setData(line);
        // The trim removes the closing line break, which the next check looks at on its own.
        QCOMPARE(element.textArea()->text().trimmed(), shown);
        // A <br> in Qt rich text can come back as a newline or as U+2028, the Unicode line
        // separator; either one counts as the break.
        QVERIFY(element.textArea()->text().endsWith(u'\n') ||
                element.textArea()->text().endsWith(QChar(0x2028)));
    }

    // A long line wraps inside 333 and the next one starts below all its rows; the bar's range is 1 while
    // the lines fit and the newest line is scrolled into view on every line.
    void listLayoutAndRange() {
        shot::Stage stage;
        auto* list = new ChatContainer();
        stage.layer().addChild(list);
        // An empty list already has a range of 1, not 0, and keeps it while the content is no
        // taller than the view.
        QCOMPARE(list->scrollbar()->maxScrollPosition(), 1.0);
        QCOMPARE(list->scrollbar()->pos(), QPointF(335, 0));
        QCOMPARE(list->scrollbar()->height(), 95.0);

        list->addToChat(u"Ion:salut"_s);
        const qreal oneRow = list->elements().at(0)->height();
        QCOMPARE(list->scrollbar()->maxScrollPosition(), 1.0);
        QCOMPARE(list->scrollbar()->pageSize(), 95.0);

        // Seven characters repeated 40 times give 280, far more than one row holds, so the line
        // must wrap.
        list->addToChat(u"Ana:"_s + u"cuvant "_s.repeated(40));
        const ChatElement* longLine = list->elements().at(1);
        QVERIFY(longLine->textArea()->numLines() >= 4);
        QVERIFY(longLine->height() > 2 * oneRow);
        // Each line starts at the summed height of those before it. A fixed row height would pass
        // for the second line and fail for the third, which follows the wrapped one.
        QCOMPARE(longLine->y(), oneRow);

        list->addToChat(u"Dealer:gata"_s);
        QCOMPARE(list->elements().at(2)->y(), oneRow + longLine->height());
        const qreal total = list->contentHeight();
        QCOMPARE(total, oneRow + longLine->height() + list->elements().at(2)->height());
        QVERIFY(total > ChatContainer::CHAT_HEIGHT);
        // The range is the part that does not fit: a content height of 120 in the 95 high view
        // would give 25.
        QCOMPARE(list->scrollbar()->maxScrollPosition(), total - 95);
        QCOMPARE(list->scrollPosition(), total - 95);
        QCOMPARE(list->columnOffset(), total - 95);

        // Scrolled up, the next line still brings the view to the bottom.
        list->setScrollPosition(0);
        QCOMPARE(list->columnOffset(), 0.0);
        list->addToChat(u"Ion:iar"_s);
        QCOMPARE(list->scrollPosition(), list->contentHeight() - 95);
    }

    // The pointer's travel counts in device pixels: on a stage scaled by 2 the list moves twice as far
    // as the logical travel, within the bar's range.
    void dragOnAScaledStage() {
        shot::Stage stage(2);
        auto* list = new ChatContainer();
        list->setPos(100, 100);
        stage.layer().addChild(list);
        // Enough lines to make the range exceed 100, which the starting positions 50, 100 and max
        // - 50 need in order to be valid.
        for (int i = 0; i < 30; ++i)
            list->addToChat(u"Ion:rand %1"_s.arg(i));
        const qreal max = list->scrollbar()->maxScrollPosition();
        QVERIFY(max > 100);

        list->setScrollPosition(50);
        stage.drag(QPointF(200, 130), {QPointF(200, 140), QPointF(200, 150)});
        // Down by 20 logical units, 40 device pixels: 40 earlier.
        QCOMPARE(list->scrollPosition(), 10.0);
        QCOMPARE(list->columnOffset(), 10.0);

        // Up by 20 logical units is 40 device pixels, so 10 + 40 = 50: the list returns to where
        // the first drag began.
        stage.drag(QPointF(200, 180), {QPointF(200, 160)});
        QCOMPARE(list->scrollPosition(), 50.0);

        list->setScrollPosition(max - 50);
        // Travel of 90 logical units is 180 device pixels, well past the 50 that remain, so the
        // position stops at the maximum.
        stage.drag(QPointF(200, 190), {QPointF(200, 100)});
        QCOMPARE(list->scrollPosition(), max);
        list->setScrollPosition(100);
        // Down by 300 would take off 600 from a position of 100; it stops at 0.
        stage.drag(QPointF(200, 100), {QPointF(200, 400)});
        QCOMPARE(list->scrollPosition(), 0.0);
        // Only what the view shows is drawn.
        QVERIFY(list->elements().first()->isVisible());
        QVERIFY(!list->elements().last()->isVisible());
        // A new line scrolls to the bottom, which swaps the visible ends: the first line goes out
        // of view and the newest comes in.
        list->addToChat(u"Ion:ultimul"_s);
        QVERIFY(!list->elements().first()->isVisible());
        QVERIFY(list->elements().last()->isVisible());
    }

    void routing_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("dealer");
        QTest::addColumn<bool>("chat");
        QTest::newRow("player") << u"Ion:salut"_s << false << true;
        QTest::newRow("no colon") << u"salut tuturor"_s << false << true;
        QTest::newRow("Dealer") << u"Dealer:Runda 2"_s << true << false;
        // Notices of the four reserved senders reach neither the Dealer list nor the Chat list;
        // they show in the full list alone.
        QTest::newRow("system") << u"[system]:{standart_message29,Ion}"_s << false << false;
        QTest::newRow("local") << u"[local]: x"_s << false << false;
        QTest::newRow("ATENTIE") << u"ATENTIE:x"_s << false << false;
        QTest::newRow("IMPORTANT") << u"IMPORTANT:x"_s << false << false;
        QTest::newRow("Atentie") << u"Atentie:x"_s << false << true;
        QTest::newRow("dealer in lower case") << u"dealer:x"_s << false << true;
    }

    void routing() {
        QFETCH(QString, line);
        QFETCH(bool, dealer);
        QFETCH(bool, chat);
        Panel p;
        p.chat->addToChat(line);
        // The full list takes every line whatever its sender; the two flags say only where else
        // the line goes.
        QCOMPARE(p.lines(Tab::All), QStringList{line});
        QCOMPARE(p.lines(Tab::Dealer).size(), dealer ? 1 : 0);
        QCOMPARE(p.lines(Tab::Chat).size(), chat ? 1 : 0);
    }

    // Lines given before the panel is on the display show, in order, once it is built.
    void linesBeforeTheDisplay() {
        shot::Stage stage;
        auto* chat = new ChatManager();
        chat->addToChat(u"Ion:unu"_s);
        chat->addToChat(u"Dealer:doi"_s);
        // No list exists yet, so both lines have to be held by the chat until it joins the stage.
        QVERIFY(!chat->list(Tab::All));
        stage.layer().addChild(chat);
        QCOMPARE(chat->list(Tab::All)->elements().size(), 2);
        QCOMPARE(chat->list(Tab::Dealer)->elements().size(), 1);
    }

    void tabs() {
        Panel p;
        QCOMPARE(p.chat->activeTab(), Tab::All);
        QVERIFY(p.chat->list(Tab::All)->isVisible());
        QVERIFY(!p.chat->list(Tab::Dealer)->isVisible());
        QCOMPARE(p.chat->tabButton(Tab::All)->skin(util::CustomPushButton::State::Up), u"LeftActive"_s);
        QCOMPARE(p.chat->tabButton(Tab::Dealer)->skin(util::CustomPushButton::State::Up),
                 u"MiddleInactive"_s);
        // The tab labels are fixed words, not taken from the language table: Toate stays even
        // though English is set.
        QCOMPARE(p.chat->tabButton(Tab::All)->label(), u"Toate"_s);
        QCOMPARE(p.chat->tabButton(Tab::Chat)->label(), u"Chat"_s);

        p.stage.click(p.tabCentre(Tab::Dealer));
        QCOMPARE(p.chat->activeTab(), Tab::Dealer);
        QVERIFY(p.chat->list(Tab::Dealer)->isVisible());
        QVERIFY(!p.chat->list(Tab::All)->isVisible());
        QVERIFY(!p.chat->list(Tab::Chat)->isVisible());
        // The checks read a different button state each time, Up, Over or Down, so a tab that
        // changed its skin for one state only would fail.
        QCOMPARE(p.chat->tabButton(Tab::Dealer)->skin(util::CustomPushButton::State::Over),
                 u"MiddleActive"_s);
        QCOMPARE(p.chat->tabButton(Tab::Dealer)->textFormat().color, QColor(0x7D, 0x05, 0x22));
        QCOMPARE(p.chat->tabButton(Tab::All)->skin(util::CustomPushButton::State::Down), u"LeftInactive"_s);
        QCOMPARE(p.chat->tabButton(Tab::All)->textFormat().color, QColor(Qt::black));

        // The active tab again changes nothing.
        p.stage.click(p.tabCentre(Tab::Dealer));
        QCOMPARE(p.chat->activeTab(), Tab::Dealer);
        QVERIFY(p.chat->list(Tab::Dealer)->isVisible());

        p.stage.click(p.tabCentre(Tab::Chat));
        QCOMPARE(p.chat->activeTab(), Tab::Chat);
        QCOMPARE(p.chat->tabButton(Tab::Chat)->skin(util::CustomPushButton::State::Up), u"RightActive"_s);
    }

    // Enter and the button send "chat <text>" upwards as typed, empty the input and close the gate; the
    // panel shows nothing it sent. A closed gate keeps the input; the timer opens it again.
    void sendingAndTheGate() {
        Panel p;
        // The trailing blank is deliberate: it must still be there in the line that is sent.
        p.type(u"salut "_s);
        QTest::keyClick(p.chat->textInput()->editor(), Qt::Key_Return);
        QCOMPARE(p.sent, QStringList{u"chat salut "_s});
        QCOMPARE(p.input(), QString());
        QVERIFY(p.lines(Tab::All).isEmpty());

        // The timer has not fired since the first send, so the gate is still closed for this
        // second try.
        p.type(u"ce faceti"_s);
        p.stage.click(p.chat->sendButton()->mapToItem(&p.stage.layer(), QPointF(30, 10)));
        QCOMPARE(p.sent.size(), 1);
        QCOMPARE(p.input(), u"ce faceti"_s);
        QCOMPARE(p.lines(Tab::All), QStringList{u"[local]: Max. a reply every two seconds."_s});
        // The gate's notice carries the [local] sender, so it is routed like any other notice and
        // stays out of the Chat list.
        QVERIFY(p.lines(Tab::Chat).isEmpty());
        QCOMPARE(p.notices, p.lines(Tab::All));

        // Firing by hand stands for the two seconds passing. The text kept in the input can then
        // go out without being typed again.
        p.timer->fire();
        QTest::keyClick(p.chat->textInput()->editor(), Qt::Key_Enter);
        QCOMPARE(p.sent, (QStringList{u"chat salut "_s, u"chat ce faceti"_s}));
        QCOMPARE(p.input(), QString());
    }

    // Refusals: a notice in the panel only, the input emptied, nothing remembered; Enter and the button
    // differ on a short repeated line.
    void refusals() {
        Panel p;
        p.type(u"hello"_s);
        p.chat->sendFromEnter();
        // Opens the gate after the accepted line; otherwise the next tries would get the gate's
        // notice and not the refusals under test.
        p.timer->fire();

        p.type(u"HELLO THERE"_s);
        p.chat->sendFromEnter();
        QCOMPARE(p.input(), QString());
        // Still refused as a repeat, so the line in capitals did not replace the remembered hello.
        // It also gets no gate notice, because a refusal leaves the gate open.
        p.type(u"hello"_s);
        p.chat->sendFromEnter();
        QCOMPARE(p.input(), QString());
        QCOMPARE(p.lines(Tab::All), (QStringList{u"[local]: TOO MUCH CAPS are annoying for the others."_s,
                                                 u"[local]: You are repeating yourself!"_s}));
        QCOMPARE(p.notices, p.lines(Tab::All));

        p.type(u"hello"_s);
        // The same short line that Enter refused goes out through the button, which gives the
        // second entry in sent.
        p.chat->sendFromButton();
        QCOMPARE(p.sent, (QStringList{u"chat hello"_s, u"chat hello"_s}));

        // Banned: even an empty input answers with the ban notice.
        p.timer->fire();
        p.banned = true;
        // The input is empty after the last send, so the notice shows that the ban is looked at
        // before the check for empty text.
        p.chat->sendFromEnter();
        QCOMPARE(p.lines(Tab::All).last(), u"[system]: You are banned from using the chat."_s);
        p.type(u"buna"_s);
        p.chat->sendFromButton();
        QCOMPARE(p.input(), QString());
        QCOMPARE(p.sent.size(), 2);

        // Not banned, an empty input does nothing.
        p.banned = false;
        const qsizetype shown = p.lines(Tab::All).size();
        p.chat->sendFromEnter();
        QCOMPARE(p.lines(Tab::All).size(), shown);
        QCOMPARE(p.sent.size(), 2);
    }

    void languageRelabelsTheSendButtonOnly() {
        Panel p;
        QCOMPARE(p.chat->sendButton()->label(), u"send"_s);
        util::Lang::populateLang(util::Lang::RO_LANG);
        p.chat->updateLang();
        // Both labels are read first and English is restored before any comparison: a failed
        // QCOMPARE leaves the function at once and would leave Romanian set for the tests that
        // follow.
        const QString send = p.chat->sendButton()->label();
        const QString tab = p.chat->tabButton(Tab::All)->label();
        util::Lang::populateLang(util::Lang::EN_LANG);
        QCOMPARE(send, u"trimite"_s);
        QCOMPARE(tab, u"Toate"_s);
        QCOMPARE(p.chat->tabButton(Tab::Dealer)->label(), u"Dealer"_s);
    }

    // After cleanUp nothing is sent any more.
    void cleanUpStopsListening() {
        Panel p;
        // The panel stays on the stage, so the key and the clicks below still reach its controls;
        // what must be gone is its reaction to them.
        p.chat->cleanUp();
        p.type(u"salut"_s);
        QTest::keyClick(p.chat->textInput()->editor(), Qt::Key_Return);
        p.stage.click(p.chat->sendButton()->mapToItem(&p.stage.layer(), QPointF(30, 10)));
        p.stage.click(p.tabCentre(Tab::Chat));
        QVERIFY(p.sent.isEmpty());
        QCOMPARE(p.chat->activeTab(), Tab::All);
    }

    void keyboardOffset_data() {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("expected");
        // The panel at 20 reaches down to 179.
        QTest::newRow("top edge 0") << 20.0 << 0.0 << 20.0;
        QTest::newRow("keyboard below the panel") << 20.0 << 300.0 << 20.0;
        QTest::newRow("at the bottom edge") << 20.0 << 179.0 << 20.0;
        // The keyboard covers 179 - 170.5 = 8.5. The shift is cut to 8, so the panel goes to 20 -
        // 8 = 12.
        QTest::newRow("partly over, cut to whole") << 20.0 << 170.5 << 12.0;
        // The overlap is 79 but only 20 units lie above the panel, so it stops at 0 and does not
        // leave the screen.
        QTest::newRow("over by more than y") << 20.0 << 100.0 << 0.0;
        QTest::newRow("above the panel's top") << 20.0 << 10.0 << 0.0;
    }

    void keyboardOffset() {
        QFETCH(qreal, y);
        QFETCH(qreal, top);
        QFETCH(qreal, expected);
        QCOMPARE(ChatManager::keyboardY(y, ChatManager::PANEL_HEIGHT, top), expected);
    }

    // The keyboard's rectangle comes in device pixels; on a stage scaled by 2 a keyboard from device
    // y 340 covers the panel from logical y 170. Closing it puts the panel back at y 20.
    void keyboardMovesThePanel() {
        // Declared before the panel, so it is there when the panel is built and is destroyed after
        // it.
        testsupport::FakeSoftKeyboard keyboard;
        Panel p(2);
        // A keyboard opened for something else does not move the panel.
        keyboard.open(QRectF(0, 200, 1600, 760));
        QCOMPARE(p.chat->y(), 20.0);
        keyboard.close();
        QCOMPARE(p.chat->y(), 20.0);

        p.chat->textInput()->takeFocus();
        // Focus may arrive only after events are processed, so the check is retried; the panel
        // moves only if its own input has the focus.
        QTRY_VERIFY(p.chat->textInput()->hasInputFocus());
        keyboard.open(QRectF(0, 340, 1600, 620));
        // Device y 340 is logical 170; the panel's bottom at 179 is covered by 9, and 20 - 9 = 11.
        QCOMPARE(p.chat->y(), 11.0);
        // The keyboard grows without closing first: its top is now at logical 50, the overlap is
        // 129, and the panel stops at 0.
        keyboard.open(QRectF(0, 100, 1600, 860));
        QCOMPARE(p.chat->y(), 0.0);
        keyboard.close();
        QCOMPARE(p.chat->y(), 20.0);
    }

    // Every kind of line in the panel, for review (KAVELTO_SHOTS names a folder for the picture).
    void picture() {
        Panel p;
        // Placed at index 0, behind the panel, as a plain background for the picture.
        p.stage.layer().addChildAt(new QGraphicsRectItem(0, 0, 800, 480), 0);
        const QStringList lines{
            u"Dealer:Runda 3 incepe. Jucatorul robot1 imparte."_s,
            u"Ion:salut tuturor"_s,
            u"[system]:{server_message_won_pot,robot1,120}"_s,
            u"[system]:server_message_rating_changed |robot1 1500 1510"_s,
            u"[system]: server_message_rating_changed |robot1 1500 1510"_s,
            u"ATENTIE:standart_message28"_s,
            u"IMPORTANT: Serverul reporneste in 5 minute."_s,
            u"Atentie:eu sunt un jucator"_s,
            u"un rand fara doua puncte"_s,
            u"Ana:<b>bold</b> si un rand destul de lung ca sa se rupa pe doua randuri in lista"_s,
            u"[system]:{server_message_rating_changed,Ana,1200}"_s,
            u"[system]: {oops"_s,
            u"[local]: You are repeating yourself!"_s,
        };
        for (const QString& line : lines)
            p.chat->addToChat(line);
        p.type(u"salut"_s);
        const QImage all = p.stage.save(u"chat-panel-all"_s);
        QVERIFY(!all.isNull());
        // Adding the lines left the list at its newest one, so the first lines need a second
        // picture from the top.
        p.chat->list(Tab::All)->setScrollPosition(0);
        p.stage.save(u"chat-panel-all-top"_s);
        p.chat->selectTab(Tab::Dealer);
        p.stage.save(u"chat-panel-dealer"_s);
        p.chat->selectTab(Tab::Chat);
        const QImage chat = p.stage.save(u"chat-panel-chat"_s);
        // The panel's white field is there, inside its black border.
        QCOMPARE(QColor(chat.pixel(20 + 200, 20 + 150)), QColor(Qt::white));
    }
};

// The macro makes the application object and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestChatPanel)
#include "tst_chatpanel.moc"
