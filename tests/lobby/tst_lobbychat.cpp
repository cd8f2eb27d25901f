// The lobby chat: the send rules on Enter and on the send label, the rendering of each kind of line with
// the word filter, status lines, the place of new lines and where the view goes, and drag scrolling.
#include "lobby/partide/ChatManager.h"
#include "lobby/partide/components/ChatElement.h"
#include "session/Session.h"
#include "support/ManualGateTimer.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/ClickControl.h"
#include "util/Lang.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using lobby::partide::ChatManager;
using lobby::partide::components::ChatElement;
using namespace Qt::StringLiterals;

namespace {

// Drives a ChatManager inside a Panel and checks what it sends, shows and scrolls to. A typed text
// passes the ban, the two-second gate and the text checks, then leaves as a chat event; a refusal
// is shown as a local line instead. Received lines enter through addToChat, which either raises a
// status event or adds a ChatElement and moves the view. Path lets the same send tests run through
// Enter and through the label. Time passes only when a test fires the gate timer, so nothing here
// waits two real seconds.
enum class Path { Enter, Label };

// A panel at (0, 245) of a stage as the lobby places it, with a gate timer fired by hand, the lines it
// sent and the status events it raised.
struct Panel {
    shot::Stage stage;
    ChatManager* chat = new ChatManager();
    testsupport::ManualGateTimer* timer = new testsupport::ManualGateTimer();
    bool banned = false;
    QStringList sent;
    QStringList events;

    explicit Panel(qreal scale = 1)
        : stage(scale) {
        // The panel takes ownership of the timer. The raw pointer kept in timer is there to fire
        // it by hand and is good for as long as the chat holds it.
        chat->setGateTimer(std::unique_ptr<util::ChatGateTimer>(timer));
        // Asked through this at each use, so a test can flip banned halfway. The handler below
        // holds this as well, so a Panel must not be copied or moved.
        chat->setChatBanSource([this] { return banned; });
        chat->setPos(0, 295);
        // The event type decides the list: Send_Data lands in sent, the other types in events,
        // where the status tests look.
        QObject::connect(chat, &platform::DisplayNode::gameEvent, chat, [this](const protocol::GameEvent& e) {
            (e.type() == protocol::GameEvent::Send_Data ? sent : events) << e.text();
        });
        stage.layer().addChild(chat);
    }

    // Gives the raw lines, oldest first, and not the rendered HTML, so a line with a braced key
    // reads here as it was received.
    QStringList lines() const {
        QStringList out;
        for (const ChatElement* e : chat->elements())
            out << e->data();
        return out;
    }
    void type(const QString& text) { chat->textInput()->setText(text); }
    QString input() const { return chat->textInput()->text(); }
    void send(Path path) {
        if (path == Path::Enter)
            chat->sendFromEnter();
        else
            emit chat->sendLabel()->clicked();
    }
    // Fills the view past its height with short player lines.
    void overflow(int extra = 5) {
        // Stops right after the line that makes the content too tall, so overflow(0) leaves the
        // panel at its very first overflow. The filler has to add height: a /status line adds
        // none, and the loop would not end.
        while (chat->contentHeight() + ChatManager::BOTTOM_SLACK <= ChatManager::CHAT_HEIGHT)
            chat->addToChat(u"ana:filler"_s);
        for (int i = 0; i < extra; ++i)
            chat->addToChat(u"ana:more"_s);
    }
};

// The colour expected for lines from [system], [local] and ATENTIE; IMPORTANT has its own and
// other senders have none.
QString green(const QString& body) {
    return u"<font color=\"#005500\">"_s + body + u"</font>"_s;
}

} // namespace

// Has to stand at global scope, outside the unnamed namespace that holds Path, and lets Path be
// used as a column.
Q_DECLARE_METATYPE(Path)

class TestLobbyChat : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Notices, labels and expanded message keys are compared with their English texts, so table
    // and language are set before the first test.
    void initTestCase() {
        util::Lang::installTable(util::Lang::builtInTable());
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void sendRules_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("previous"); // sent first, its gate then reopened; "" for none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notice"); // the notice shown; "" when the text goes out
        // False in each row: a text that goes out and one refused for its content both empty the
        // input. The refusal that keeps it, for writing too soon, is covered by gateAndBan.
        QTest::addColumn<bool>("keepsInput");

        const QString caps = u"[local]: TOO MUCH CAPS are annoying for the others."_s;
        const QString block =
            u"[local]: A block too large made up of the same character does not say anything useful."_s;
        const QString repeat = u"[local]: You are repeating yourself!"_s;
        for (const Path path : {Path::Enter, Path::Label}) {
            const char* p = path == Path::Enter ? "Enter" : "label";
            // Starts a row named after both the path and the case, such as "Enter: plain", and
            // fills the path column already, so each use streams the four remaining values.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", p, name) << path;
            };
            row("plain") << QString() << u"Hi Bob"_s << QString() << false;
            // Capitals are weighed against the letters of the text: 2 of 3 is refused, while 2 of
            // 5 further down passes. OK passes although both its letters are capitals.
            row("caps: 2 of 3") << QString() << u"ABc"_s << caps << false;
            row("caps: OK") << QString() << u"OK"_s << QString() << false;
            row("caps: 2 of 5") << QString() << u"ABcde"_s << QString() << false;
            // Two capitals among five letters, so it passes like ABcde. If the four digits counted
            // as capitals it would be 6 of 9 and be refused.
            row("caps: digits do not count") << QString() << u"AB12c4d5e"_s << QString() << false;
            // A run of one character may be one longer at the start of the text than inside it: 11
            // pass and 12 are refused at the start, 10 pass and 11 are refused after another
            // character.
            row("block: 11 opening passes") << QString() << u"aaaaaaaaaaa!"_s << QString() << false;
            row("block: 11 inside refused") << QString() << u"xaaaaaaaaaaa"_s << block << false;
            row("block: 12 opening refused") << QString() << u"aaaaaaaaaaaa"_s << block << false;
            row("block: 10 inside passes") << QString() << u"xaaaaaaaaaa"_s << QString() << false;
            // Compared with the text sent before, from the start: "hello wo" is 8 equal characters
            // of 12 and is refused, while "hello w" in the next row is 7 and passes.
            row("repeat: 12 against 8") << u"hello world!"_s << u"hello wozzzq"_s << repeat << false;
            row("repeat: 12, first 7 equal") << u"hello world!"_s << u"hello wzzzzq"_s << QString() << false;
            // All five characters of the new text open the previous one, so it counts as a repeat
            // although it is less than half as long.
            row("repeat: 5 of 11") << u"hello there"_s << u"hello"_s << repeat << false;
            row("repeat: short twice") << u"hi all"_s << u"hi all"_s << repeat << false;
            // Only "hi " is shared, 3 characters of 6, and the text goes out.
            row("repeat: short, other") << u"hi all"_s << u"hi you"_s << QString() << false;
        }
    }

    // Sends the previous text if there is one, reopens the gate, then sends the text under test
    // along the same path. Each row has a new Panel, so no last message is carried over from
    // another row.
    void sendRules() {
        QFETCH(Path, path);
        QFETCH(QString, previous);
        QFETCH(QString, text);
        QFETCH(QString, notice);
        QFETCH(bool, keepsInput);
        Panel panel;
        if (!previous.isEmpty()) {
            panel.type(previous);
            panel.send(path);
            QCOMPARE(panel.sent, QStringList{u"chat "_s + previous});
            // A text that went out must have started the timer; firing it stands for the wait and
            // reopens the gate, or the next send would meet the gate's notice instead of the
            // repeat rule.
            QVERIFY(panel.timer->running());
            panel.timer->fire(); // more than two seconds later
            panel.sent.clear();
        }
        panel.type(text);
        panel.send(path);
        QCOMPARE(panel.input(), keepsInput ? text : QString());
        if (notice.isEmpty()) {
            QCOMPARE(panel.sent, QStringList{u"chat "_s + text});
            // Success has three effects that later sends depend on: the text becomes the one
            // repeats are measured against, the gate closes, and the timer is set to reopen it
            // after 2000 ms.
            QCOMPARE(panel.chat->gate().lastMessage(), text);
            QVERIFY(!panel.chat->gate().isOpen());
            QCOMPARE(panel.timer->startedMs, 2000);
            // A sent text is not added to the sender's own panel at this point.
            QVERIFY(panel.lines().isEmpty());
        } else {
            // Refused: shown here only, the gate and the last line as they were.
            QVERIFY(panel.sent.isEmpty());
            QCOMPARE(panel.lines(), QStringList{notice});
            QVERIFY(panel.chat->gate().isOpen());
            // A refused text must not become the last message, or a corrected version of it could
            // be refused as a repeat.
            QCOMPARE(panel.chat->gate().lastMessage(), previous);
        }
    }

    void gateAndBan_data() {
        QTest::addColumn<Path>("path");
        QTest::newRow("Enter") << Path::Enter;
        QTest::newRow("label") << Path::Label;
    }

    // Goes through one panel in order: a send, a send too soon, the same text after the wait, two
    // sends under a ban and an empty send. The counts further down build on the steps before them.
    void gateAndBan() {
        QFETCH(Path, path);
        Panel panel;
        panel.type(u"first"_s);
        panel.send(path);
        // At once after: the notice, and the text stays in the input.
        panel.type(u"second line"_s);
        panel.send(path);
        QCOMPARE(panel.sent, QStringList{u"chat first"_s});
        QCOMPARE(panel.input(), u"second line"_s);
        QCOMPARE(panel.lines(), QStringList{u"[local]: Max. a reply every two seconds."_s});
        QCOMPARE(panel.chat->gate().lastMessage(), u"first"_s);
        // After two seconds it goes through the other checks.
        panel.timer->fire();
        // Nothing is typed again: the text kept in the input after the refusal is what goes out
        // now.
        panel.send(path);
        QCOMPARE(panel.sent.last(), u"chat second line"_s);

        // Banned: the ban answers an empty input too, and empties the input.
        panel.timer->fire();
        // The gate was reopened just above, so the refusals that follow come from the ban and not
        // from the two-second rule.
        panel.banned = true;
        panel.type(QString());
        panel.send(path);
        panel.type(u"hello?"_s);
        panel.send(path);
        QCOMPARE(panel.sent.size(), 2);
        QCOMPARE(panel.input(), QString());
        QCOMPARE(panel.lines().mid(1), QStringList(2, u"[system]: You are banned from using the chat."_s));
        // An empty input without a ban does nothing at all.
        panel.banned = false;
        panel.send(path);
        QCOMPARE(panel.lines().size(), 3);
        QCOMPARE(panel.sent.size(), 2);
    }

    // With no source set, the panel takes the ban from the session's current user. Panel installs
    // its own source, so that has to be removed first.
    void banComesFromTheSession() {
        Panel panel;
        panel.chat->setChatBanSource({});
        app::Session::currentUser.chatBanned = true;
        panel.type(u"hi"_s);
        panel.chat->sendFromEnter();
        // Put back before the checks, because a failing QVERIFY leaves the function at once and
        // the flag would stay set for the tests after it.
        app::Session::currentUser.chatBanned = false;
        QVERIFY(panel.sent.isEmpty());
        QCOMPARE(panel.lines(), QStringList{u"[system]: You are banned from using the chat."_s});
    }

    // Each row gives a raw line and the exact HTML for it. Up to the first colon is the sender,
    // which decides colour and key expansion; the rest is the body, which is escaped and filtered.
    void rendering_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("html");
        // A braced key takes its arguments after commas and they fill the numbered places of the
        // message: Ana, 1200 and 1215 here.
        QTest::newRow("system: no blank after the colon")
            << u"[system]:{server_message_rating_changed,Ana,1200,1215}"_s
            << green(u"<b>[system]</b>:Ana had 1200 points, now has 1215"_s);
        QTest::newRow("notice keeps its own blank")
            << u"[local]: You are repeating yourself!"_s
            << green(u"<b>[local]</b>: You are repeating yourself!"_s);
        // After ATENTIE the key stands bare inside the text. It is replaced where it is found and
        // the rest is kept, but there are no arguments, so the place $1$ stays as it is.
        QTest::newRow("ATENTIE, embedded")
            << u"ATENTIE:standart_message29 now"_s
            << green(u"<b>ATENTIE</b>:Player $1$ is replaced by a robot now. now"_s);
        QTest::newRow("IMPORTANT") << u"IMPORTANT: server restart"_s
                                   << u"<font color=\"#440000\"><b>IMPORTANT</b>: server restart</font>"_s;
        QTest::newRow("Dealer in black") << u"Dealer: new deal"_s << u"<b>Dealer</b>: new deal"_s;
        // Only the senders known to the panel get their keys expanded, so here the braces stay as
        // text.
        QTest::newRow("Attention is ordinary")
            << u"Attention:{standart_message29,x}"_s << u"<b>Attention</b>:{standart_message29,x}"_s;
        // A line without a colon has no name to put in bold. The colon is still written, and the
        // whole line is filtered as body.
        QTest::newRow("no sender: colon, filtered") << u"you idiot"_s << u":you :)"_s;
        QTest::newRow("<b> as typed") << u"ion:<b>hey</b>"_s << u"<b>ion</b>:&lt;b&gt;hey&lt;/b&gt;"_s;
        // Entries match inside longer words: the first five letters of prostesc are replaced and
        // esc is left.
        QTest::newRow("entry inside a word") << u"ion: ce joc prostesc"_s << u"<b>ion</b>: ce joc :)esc"_s;
        QTest::newRow("entry with blanks, twice") << u"ion:shut up shut up"_s << u"<b>ion</b>::) :)"_s;
        QTest::newRow("case counts") << u"ion:IDIOT Idiot"_s << u"<b>ion</b>:IDIOT Idiot"_s;
        QTest::newRow("sender is not filtered") << u"idiot:hi"_s << u"<b>idiot</b>:hi"_s;
        QTest::newRow("entry in a system line")
            << u"[system]: prostesc"_s << green(u"<b>[system]</b>: prostesc"_s);
        QTest::newRow("braced key") << u"[system]:{standart_message29,vlad}"_s
                                    << green(u"<b>[system]</b>:Player vlad is replaced by a robot now."_s);
        // Without the closing brace the key is not recognised and the body stays as received.
        QTest::newRow("{ without }") << u"[system]:{standart_message29,vlad"_s
                                     << green(u"<b>[system]</b>:{standart_message29,vlad"_s);
    }

    void rendering() {
        QFETCH(QString, line);
        QFETCH(QString, html);
        QCOMPARE(ChatElement::renderHtml(line), html);
    }

    // Pins the list itself: 33 entries, of which 31 differ, so the list holds repeats on purpose
    // of this check and removing them would fail it.
    void wordList() {
        const QStringList& words = ChatElement::badWords();
        QCOMPARE(words.size(), 33);
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 31);
        static const QRegularExpression form(u"^[a-z ]{3,8}$"_s);
        int withBlanks = 0;
        for (const QString& word : words) {
            QVERIFY2(form.match(word).hasMatch(), qPrintable(word));
            // The pattern alone would accept an entry of blanks, which would turn ordinary spacing
            // into smileys.
            QVERIFY(!word.trimmed().isEmpty());
            withBlanks += word.contains(u' ') ? 1 : 0;
        }
        QCOMPARE(withBlanks, 8);
        // Replacing ends, and nothing listed is left.
        const QString filtered = ChatElement::filterWords(words.join(QString()) + u"idiidiotot"_s);
        for (const QString& word : words)
            QVERIFY2(!filtered.contains(word), qPrintable(word));
    }

    void elementSize() {
        Panel panel;
        panel.chat->addToChat(u"ana:salut"_s);
        // Forty words are far more than one row of WIDTH holds, which forces the wrap checked
        // below.
        panel.chat->addToChat(QString(u"ana:"_s) + QStringList(40, u"cuvant"_s).join(u' '));
        const QList<ChatElement*>& e = panel.chat->elements();
        QCOMPARE(e.at(0)->y(), 0.0);
        QCOMPARE(e.at(0)->textArea()->width(), ChatElement::WIDTH);
        // The text height, a gutter above and one below, and 2 units more.
        QCOMPARE(e.at(0)->height(), e.at(0)->textArea()->textHeight() + 2 * util::TextBox::GUTTER + 2);
        // 5 units over the one above; a long line wraps and the running height takes all its rows.
        QCOMPARE(e.at(1)->y(), e.at(0)->height() - 5);
        QVERIFY(e.at(1)->textArea()->numLines() >= 2);
        // Each line adds its height less 5. With heights of 24 and 44 the second line would stand
        // at 19 and the content end at 58.
        QCOMPARE(panel.chat->contentHeight(), e.at(0)->height() + e.at(1)->height() - 10);
    }

    // A line with /status in it becomes an event made of the sender, a blank and everything from
    // /status on. Words before it, such as brb, are dropped, and without a sender the event starts
    // with the blank.
    void statusLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("event");
        QTest::newRow("away") << u"dana:/status away"_s << u"dana /status away"_s;
        QTest::newRow("here") << u"dana:/status here"_s << u"dana /status here"_s;
        QTest::newRow("inside a text") << u"dana:brb /status away now"_s << u"dana /status away now"_s;
        QTest::newRow("no sender") << u"/status away"_s << u" /status away"_s;
    }

    void statusLines() {
        QFETCH(QString, line);
        QFETCH(QString, event);
        Panel panel;
        panel.chat->addToChat(line);
        QCOMPARE(panel.events, QStringList{event});
        QVERIFY(panel.lines().isEmpty());
        // The line must take no room either, or it would leave a gap in the column.
        QCOMPARE(panel.chat->contentHeight(), 0.0);
    }

    // Follows one panel from the first line to an overflow, then scrolls up and checks which lines
    // may move the view.
    void whereTheViewGoes() {
        Panel panel;
        // While the lines fit, the range is 1 and each line is in view.
        panel.chat->addToChat(u"ana:salut"_s);
        QCOMPARE(panel.chat->scrollMaximum(), 1);
        // The first line past the view's height comes into view.
        panel.overflow(0);
        QVERIFY(panel.chat->scrollMaximum() > 1);
        QCOMPARE(panel.chat->scrollPosition(), panel.chat->scrollMaximum());
        const qreal expected =
            panel.chat->contentHeight() + ChatManager::BOTTOM_SLACK - ChatManager::CHAT_HEIGHT;
        // Rounded up, so that the last fraction of a unit can still be scrolled into view.
        QCOMPARE(panel.chat->scrollMaximum(), int(std::ceil(expected)));
        panel.overflow(3);
        QCOMPARE(panel.chat->scrollPosition(), panel.chat->scrollMaximum());

        // Scrolled up: a player's line leaves the view where it is ...
        panel.chat->setScrollPosition(10);
        panel.chat->addToChat(u"bogdan:hello"_s);
        QCOMPARE(panel.chat->scrollPosition(), 10);
        QCOMPARE(panel.chat->columnOffset(), 10.0);
        panel.chat->addToChat(u"no colon here"_s);
        QCOMPARE(panel.chat->scrollPosition(), 10);
        // ... and a system line brings it down to the newest.
        panel.chat->addToChat(u"[system]:{standart_message29,vlad}"_s);
        QCOMPARE(panel.chat->scrollPosition(), panel.chat->scrollMaximum());
        // Only the lines inside the view are shown.
        const QList<ChatElement*>& e = panel.chat->elements();
        QVERIFY(!e.first()->isVisible());
        QVERIFY(e.last()->isVisible());
    }

    // Past MAX_LINES the oldest lines go, one for each new one: the newest stays in view, a reader of
    // older lines keeps the same line at the top of the view, and the range is that of the kept lines.
    void theOldestLinesGo() {
        // Fills the list to the limit and goes past it with the reader at the end, in the middle
        // and at the top in turn.
        Panel panel;
        // The number makes each line distinct, so the tests can tell which one is gone and which
        // is on top.
        const auto line = [](int i) { return u"ana:line %1"_s.arg(i); };
        for (int i = 0; i < ChatManager::MAX_LINES; ++i)
            panel.chat->addToChat(line(i));
        const qreal fullHeight = panel.chat->contentHeight();
        QCOMPARE(panel.lines().first(), line(0));

        panel.chat->addToChat(line(ChatManager::MAX_LINES));
        QCOMPARE(panel.chat->elements().size(), ChatManager::MAX_LINES);
        QCOMPARE(panel.lines().first(), line(1));
        QCOMPARE(panel.lines().last(), line(ChatManager::MAX_LINES));
        QCOMPARE(panel.chat->contentHeight(), fullHeight); // lines of one height
        QCOMPARE(panel.chat->scrollPosition(), panel.chat->scrollMaximum());
        QVERIFY(panel.chat->elements().last()->isVisible());
        QVERIFY(!panel.chat->elements().first()->isVisible());

        // A reader in the middle of the kept lines.
        panel.chat->setScrollPosition(panel.chat->scrollMaximum() / 2);
        // Elements run from oldest to newest and those outside the view are hidden, so the first
        // visible one is the top line.
        const auto topLine = [&] {
            for (const ChatElement* e : panel.chat->elements())
                if (e->isVisible())
                    return e->data();
            return QString();
        };
        const QString reading = topLine();
        const int position = panel.chat->scrollPosition();
        for (int i = 1; i <= 20; ++i)
            panel.chat->addToChat(line(ChatManager::MAX_LINES + i));
        QCOMPARE(panel.chat->elements().size(), ChatManager::MAX_LINES);
        QCOMPARE(topLine(), reading);
        // The twenty lines removed were above the reader. Their height has to come off the
        // position as well, or the view would slide on to newer lines.
        QVERIFY(panel.chat->scrollPosition() < position);
        QCOMPARE(panel.chat->scrollMaximum(),
                 int(std::ceil(panel.chat->contentHeight() + ChatManager::BOTTOM_SLACK -
                               ChatManager::CHAT_HEIGHT)));

        // Scrolled to the oldest kept line, the view follows the oldest as they go; a system line brings
        // it down to the newest.
        panel.chat->setScrollPosition(0);
        // At 0 nothing above the view can absorb the removal, so the position stays and the text
        // moves on by one line.
        panel.chat->addToChat(line(ChatManager::MAX_LINES + 21));
        QCOMPARE(panel.chat->scrollPosition(), 0);
        QCOMPARE(topLine(), panel.lines().first());
        panel.chat->addToChat(u"[system]:{standart_message29,vlad}"_s);
        QCOMPARE(panel.chat->scrollPosition(), panel.chat->scrollMaximum());
        QVERIFY(panel.chat->elements().last()->isVisible());
    }

    void dragScrollsOneToOne() {
        Panel panel(2);
        // Makes the range long enough for the position to go from 100 to 140 without being held.
        panel.overflow(20);
        panel.chat->setScrollPosition(100);
        // 20 logical units upwards on a stage scaled by 2 are 40 device pixels: 40 units further on.
        const QPointF start = panel.chat->mapToItem(&panel.stage.layer(), QPointF(100, 100));
        panel.stage.drag(start, {start - QPointF(0, 10), start - QPointF(0, 20)});
        QCOMPARE(panel.chat->scrollPosition(), 140);
        // Held within the range.
        panel.stage.drag(start, {start + QPointF(0, 200)});
        QCOMPARE(panel.chat->scrollPosition(), 0);
    }

    void languageAndCleanUp() {
        Panel panel;
        QCOMPARE(panel.chat->sendText()->text(), u"send"_s);
        QCOMPARE(panel.chat->chatLabel()->text(), u"chat:"_s);
        util::Lang::populateLang(util::Lang::RO_LANG);
        panel.chat->updateLang();
        QCOMPARE(panel.chat->sendText()->text(), u"trimite"_s);
        util::Lang::populateLang(util::Lang::EN_LANG);
        // After cleanUp the input still takes text, but neither the direct call nor the input's
        // own signal may send it.
        panel.chat->cleanUp();
        panel.type(u"after"_s);
        panel.chat->sendFromEnter();
        emit panel.chat->textInput()->enterPressed();
        QVERIFY(panel.sent.isEmpty());
    }

    // Puts one line of each look in the panel and saves a picture. It checks that there is a
    // picture and compares no pixels, so a change in looks has to be judged by eye.
    void lookOfThePanel() {
        // A scale that is not a whole number also draws texts and edges between device pixels.
        Panel panel(1.5);
        for (const char* line :
             {"ana:salut tuturor", "[system]:{server_message_rating_changed,Ana,1200,1215}",
              "bogdan:<b>bold?</b>", "IMPORTANT: The server restarts in 5 minutes.",
              "ATENTIE:standart_message28", "cristi:ce joc prostesc, dar imi place", "fara doua puncte aici",
              "Dealer: cards are dealt", "[local]: You are repeating yourself!"})
            panel.chat->addToChat(QString::fromUtf8(line));
        panel.type(u"Hello everybody"_s);
        QVERIFY(!panel.stage.save(u"lobby_chat_panel"_s).isNull());
    }
};

QTEST_MAIN(TestLobbyChat)
#include "tst_lobbychat.moc"
