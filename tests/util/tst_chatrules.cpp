/*
 * Checks the rules that decide whether a typed chat line is sent, for three ways of sending it:
 * Enter at the table, the button at the table, and the lobby. The rules are first tried as a plain
 * function that receives the last line, the gate state and the ban as arguments. The block and
 * capitals measures and the notice texts are then checked by themselves. At the end come the tests
 * of the gate object, which keeps the last line and its open state from one attempt to the next,
 * so there the order of the attempts matters.
 */
#include "support/ManualGateTimer.h"
#include "support/Warnings.h"
#include "util/ChatRules.h"
#include "util/Lang.h"

#include <QtTest>

using util::ChatCheck;
using util::ChatPath;
using V = util::ChatCheck::Verdict;
using namespace Qt::StringLiterals;

// Lets the two types be used as test data columns through addColumn and QFETCH.
Q_DECLARE_METATYPE(util::ChatPath)
Q_DECLARE_METATYPE(util::ChatCheck::Verdict)

namespace {

// Runs of equal letters on both sides of the limit of ten. They are small letters, so the capitals
// rule cannot refuse them first.
const QString ELEVEN = QStringLiteral("aaaaaaaaaaa");
const QString TEN = QStringLiteral("aaaaaaaaaa");
const QString TWELVE = QStringLiteral("aaaaaaaaaaaa");

// Says which of the three paths a row is meant for, so that one expectation can be written once
// for several paths.
struct Paths {
    bool tableEnter;
    bool tableButton;
    bool lobby;
};

// Adds one data row for each selected path. The values are streamed in the order of the columns in
// rules_data, so a new column there needs a new value here.
void row(const char* name, const QString& text, const QString& previous, bool gateOpen, bool banned, Paths on,
         V verdict, bool cleared) {
    const std::pair<ChatPath, const char*> paths[] = {
        {ChatPath::TableEnter, "enter"}, {ChatPath::TableButton, "button"}, {ChatPath::Lobby, "lobby"}};
    // Runs parallel to the list of paths above: the same index has to mean the same path in both.
    const bool wanted[] = {on.tableEnter, on.tableButton, on.lobby};
    for (int i = 0; i < 3; ++i) {
        if (!wanted[i])
            continue;
        // The path in the name keeps rows apart when one text is listed twice with different
        // results, as "eleven opening" is for the table and for the lobby.
        QTest::addRow("%s, %s", name, paths[i].second)
            << paths[i].first << text << previous << gateOpen << banned << verdict << cleared;
    }
}

constexpr Paths ALL{true, true, true};
constexpr Paths TABLE{true, true, false};
constexpr Paths ENTER_AND_LOBBY{true, false, true};
constexpr Paths BUTTON{false, true, false};
constexpr Paths LOBBY{false, false, true};

} // namespace

class TestChatRules : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        util::Lang::installTable(util::Lang::builtInTable());
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void rules_data() {
        QTest::addColumn<ChatPath>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("gateOpen");
        QTest::addColumn<bool>("banned");
        QTest::addColumn<V>("verdict");
        QTest::addColumn<bool>("cleared");

        // Capitals: more than 40 % of at least three basic Latin letters.
        row("Hi Bob", u"Hi Bob"_s, QString(), true, false, ALL, V::Send, true);
        // Three capitals of five letters are 60 %. The row before has two of five, exactly 40 %,
        // and still passes.
        row("HI Bob", u"HI Bob"_s, QString(), true, false, ALL, V::TooManyCaps, true);
        row("HELLO", u"HELLO"_s, QString(), true, false, ALL, V::TooManyCaps, true);
        row("ABc", u"ABc"_s, QString(), true, false, ALL, V::TooManyCaps, true);
        // Two letters are below the minimum of three, so the share of capitals is not judged.
        row("OK", u"OK"_s, QString(), true, false, ALL, V::Send, true);
        row("OK!!", u"OK!!"_s, QString(), true, false, ALL, V::Send, true);
        // Just o and k are basic Latin letters here, again fewer than three.
        row("diacritics and digits", u"ÎĂȘ ȚÂ 1234 ok"_s, QString(), true, false, ALL, V::Send, true);
        // The three letters that count are abc, which makes 0 % capitals.
        row("capital diacritics ignored", u"ŞŢĂ abc"_s, QString(), true, false, ALL, V::Send, true);

        // Blocks of one character: ten pass, eleven are refused; the lobby counts an opening block one short.
        row("ten inside", u"x"_s + TEN + u"y"_s, QString(), true, false, ALL, V::Send, true);
        row("ten opening", TEN + u"y"_s, QString(), true, false, ALL, V::Send, true);
        row("eleven inside", u"x"_s + ELEVEN + u"y"_s, QString(), true, false, ALL, V::BlockTooLarge, true);
        row("eleven opening", ELEVEN + u"y"_s, QString(), true, false, TABLE, V::BlockTooLarge, true);
        // The lobby measures this opening block as 10, which is within the limit, while the table
        // measures 11.
        row("eleven opening", ELEVEN + u"y"_s, QString(), true, false, LOBBY, V::Send, true);
        // One letter more brings the lobby's measure to 11, so here all three paths refuse.
        row("twelve opening", TWELVE + u"y"_s, QString(), true, false, ALL, V::BlockTooLarge, true);
        // Blanks, and digits in the next row, count as a block just as letters do.
        row("eleven blanks inside", u"a"_s + QString(11, u' ') + u"b"_s, QString(), true, false, ALL,
            V::BlockTooLarge, true);
        row("eleven digits closing", u"x"_s + QString(11, u'7'), QString(), true, false, ALL,
            V::BlockTooLarge, true);

        // Repetition of the last line sent.
        row("same short line", u"hello"_s, u"hello"_s, true, false, ENTER_AND_LOBBY, V::Repeating, true);
        // The button lets an equal short line through, yet the rows below show it refusing a short
        // line that begins a longer previous one.
        row("same short line", u"hello"_s, u"hello"_s, true, false, BUTTON, V::Send, true);
        row("8 against a longer line", u"hello wo"_s, u"hello world!"_s, true, false, ALL, V::Repeating,
            true);
        // Both lines begin with "hello wo", and eight equal opening characters are enough; the
        // different endings do not matter.
        row("12 sharing 8", u"hello world?"_s, u"hello world!"_s, true, false, ALL, V::Repeating, true);
        row("5 against a longer line", u"hello"_s, u"hello world!"_s, true, false, ALL, V::Repeating, true);
        row("first five of eleven", u"abcde"_s, u"abcdefghijk"_s, true, false, ALL, V::Repeating, true);
        // The lines part at the eighth character, X against o, one short of a repetition.
        row("12 sharing 7", u"hello wXrld?"_s, u"hello world!"_s, true, false, ALL, V::Send, true);
        row("case counts", u"Hello"_s, u"hello"_s, true, false, ALL, V::Send, true);
        // All five typed characters would have to match, and the previous line has four.
        row("previous shorter than n", u"hello"_s, u"hell"_s, true, false, ALL, V::Send, true);
        row("empty previous", u"hello"_s, QString(), true, false, ALL, V::Send, true);

        // Ban first (an empty input too), empty input, then the gate, which keeps the input.
        row("banned", u"hello"_s, QString(), true, true, ALL, V::Banned, true);
        row("banned, empty", QString(), QString(), true, true, ALL, V::Banned, true);
        row("banned, gate closed", u"hello"_s, QString(), false, true, ALL, V::Banned, true);
        // Nothing to send gives no verdict against the player and leaves the input alone, even
        // with the gate closed.
        row("empty", QString(), QString(), true, false, ALL, V::Nothing, false);
        row("empty, gate closed", QString(), QString(), false, false, ALL, V::Nothing, false);
        // The text stays in the input, so it can be sent again once the gate opens.
        row("gate closed", u"hello"_s, QString(), false, false, ALL, V::TooFast, false);
        row("gate before caps", u"HELLO"_s, QString(), false, false, ALL, V::TooFast, false);
        row("caps before block", u"AAAAAAAAAAAAb"_s, QString(), true, false, ALL, V::TooManyCaps, true);
        // This line also equals the previous one, so the verdict shows which rule is asked first.
        row("block before repetition", u"x"_s + ELEVEN, u"x"_s + ELEVEN, true, false, ALL, V::BlockTooLarge,
            true);
        // The trailing blank makes six characters, more than the previous line has, so it is no
        // repetition.
        row("nothing trimmed", u"hello "_s, u"hello"_s, true, false, ALL, V::Send, true);
    }

    void rules() {
        QFETCH(ChatPath, path);
        QFETCH(QString, text);
        QFETCH(QString, previous);
        QFETCH(bool, gateOpen);
        QFETCH(bool, banned);
        QFETCH(V, verdict);
        QFETCH(bool, cleared);
        // The last line, the gate state and the ban are passed in, so these rows need neither a
        // gate object nor a timer.
        const ChatCheck check = util::checkChat(text, previous, gateOpen, banned, path);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.clearInput, cleared);
    }

    void measures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("lobby");
        QTest::addColumn<qreal>("caps");
        QTest::newRow("empty") << "" << 0 << 0 << 0.0;
        // With no equal neighbours the table measures 0, but the lobby starts from 1.
        QTest::newRow("no neighbours equal") << "abc" << 0 << 1 << 0.0;
        // The opening pair counts 2 at the table and 1 in the lobby; in the next row the pair
        // stands inside and both give 2.
        QTest::newRow("opening pair") << "aab" << 2 << 1 << 0.0;
        QTest::newRow("inner pair") << "baa" << 2 << 2 << 0.0;
        QTest::newRow("two capitals of five") << "Hi Bob" << 0 << 1 << 40.0;
        QTest::newRow("two of three") << "ABc" << 0 << 1 << 200.0 / 3;
        // Below three letters the share is given as 0, not as 100.
        QTest::newRow("two letters") << "OK" << 0 << 1 << 0.0;
    }

    void measures() {
        QFETCH(QString, text);
        QFETCH(int, table);
        QFETCH(int, lobby);
        QFETCH(qreal, caps);
        QCOMPARE(util::chatBlockMeasure(text, ChatPath::TableEnter), table);
        QCOMPARE(util::chatBlockMeasure(text, ChatPath::Lobby), lobby);
        QCOMPARE(util::chatCapsPercent(text), caps);
    }

    void notices_data() {
        QTest::addColumn<V>("verdict");
        QTest::addColumn<QString>("line");
        // The ban speaks as [system], the other refusals as [local]; the prefix is part of the
        // notice line.
        QTest::newRow("ban") << V::Banned << "[system]: You are banned from using the chat.";
        QTest::newRow("gate") << V::TooFast << "[local]: Max. a reply every two seconds.";
        QTest::newRow("caps") << V::TooManyCaps << "[local]: TOO MUCH CAPS are annoying for the others.";
        QTest::newRow("block") << V::BlockTooLarge
                               << "[local]: A block too large made up of the same character does not say "
                                  "anything useful.";
        QTest::newRow("repeat") << V::Repeating << "[local]: You are repeating yourself!";
        QTest::newRow("send") << V::Send << "";
        QTest::newRow("nothing") << V::Nothing << "";
    }

    void notices() {
        QFETCH(V, verdict);
        QFETCH(QString, line);
        // The verdict is set by hand, so the wording is tested apart from the rules that lead to
        // it.
        ChatCheck check;
        check.verdict = verdict;
        QCOMPARE(check.noticeLine(), line);
        QCOMPARE(check.hasNotice(), !line.isEmpty());
    }

    // Only a sent line is remembered and closes the gate; the timer opens it again.
    void gate() {
        // The gate owns the timer through the unique_ptr. The plain pointer is kept to drive it
        // and is valid as long as the gate lives.
        auto* timer = new testsupport::ManualGateTimer();
        util::ChatSendGate gate{std::unique_ptr<util::ChatGateTimer>(timer)};

        QVERIFY(gate.attempt(u"hello"_s, false, ChatPath::TableEnter).sends());
        QCOMPARE(timer->startedMs, 2000);
        QVERIFY(!gate.isOpen());
        // A different text rules out repetition, so this refusal comes from the closed gate.
        QCOMPARE(gate.attempt(u"other"_s, false, ChatPath::TableEnter).verdict, V::TooFast);
        QCOMPARE(gate.lastMessage(), QStringLiteral("hello"));

        // Takes the place of the two seconds passing, so the test does not wait.
        timer->fire();
        QVERIFY(gate.isOpen());
        // Refused texts do not become the last line and leave the gate open.
        QCOMPARE(gate.attempt(u"HELLO THERE"_s, false, ChatPath::TableEnter).verdict, V::TooManyCaps);
        // "hello" is still the last line although HELLO THERE was tried in between.
        QCOMPARE(gate.attempt(u"hello"_s, false, ChatPath::TableEnter).verdict, V::Repeating);
        QCOMPARE(gate.attempt(u"hello"_s, true, ChatPath::TableEnter).verdict, V::Banned);
        QVERIFY(gate.isOpen());
        // The three refusals since the timer fired have not started it again.
        QVERIFY(!timer->running());
        QCOMPARE(gate.lastMessage(), QStringLiteral("hello"));

        // The button sends the same short line again.
        QVERIFY(gate.attempt(u"hello"_s, false, ChatPath::TableButton).sends());
        QVERIFY(!gate.isOpen());
    }

    // The default timer really re-opens the gate after two seconds.
    void realTimer() {
        util::ChatSendGate gate;
        QVERIFY(gate.attempt(u"hello"_s, false, ChatPath::Lobby).sends());
        QVERIFY(!gate.isOpen());
        // Runs the event loop so that the timer can fire, and returns as soon as the gate opens;
        // 4000 ms is just the longest wait.
        QTRY_VERIFY_WITH_TIMEOUT(gate.isOpen(), 4000);
    }
};

QTEST_GUILESS_MAIN(TestChatRules)
#include "tst_chatrules.moc"
