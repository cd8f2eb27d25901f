/*
 * Checks how a chat line is cut at its first colon into sender and text, which senders count as
 * system ones, and how texts carrying a message key become sentences of the current language. The
 * functions ending in _data list inputs with their expected results, and Qt Test runs the slot of
 * the same name once per row. The language table is program-wide state: it is filled once before
 * the first test, the resolve rows rely on English being current, and the Romanian test has to put
 * English back.
 */
#include "support/Warnings.h"
#include "util/ChatLine.h"
#include "util/Lang.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestChatLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so the guard is
    // set anew for every row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before the first test. The table is installed before a language is populated, and
    // English is the language the sentences in resolve_data are written in.
    void initTestCase() {
        util::Lang::installTable(util::Lang::builtInTable());
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void split_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("hasSender");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("system");
        QTest::newRow("player") << "Ion:salut" << true << "Ion"
                                << "salut" << false;
        // The cut falls right after the colon and nothing is trimmed, so the blank stays at the
        // front of the text.
        QTest::newRow("leading blank kept") << "[local]: Te repeti!" << true << "[local]"
                                            << " Te repeti!" << true;
        // The colon at index 3 splits this line; the one in 10:30 stays in the text.
        QTest::newRow("first colon only") << "Ana:ora 10:30" << true << "Ana"
                                          << "ora 10:30" << false;
        // Without a colon the whole line becomes the text and hasSender is false.
        QTest::newRow("no colon") << "just words" << false << ""
                                  << "just words" << false;
        QTest::newRow("empty sender") << ":x" << true << ""
                                      << "x" << false;
        QTest::newRow("system") << "[system]:x" << true << "[system]"
                                << "x" << true;
        QTest::newRow("ATENTIE") << "ATENTIE:x" << true << "ATENTIE"
                                 << "x" << true;
        QTest::newRow("IMPORTANT") << "IMPORTANT:x" << true << "IMPORTANT"
                                   << "x" << true;
        // System names are matched letter for letter: ATENTIE counts, Atentie does not.
        QTest::newRow("Atentie is ordinary") << "Atentie:x" << true << "Atentie"
                                             << "x" << false;
        QTest::newRow("Attention is ordinary") << "Attention:x" << true << "Attention"
                                               << "x" << false;
        QTest::newRow("case counts") << "[SYSTEM]:x" << true << "[SYSTEM]"
                                     << "x" << false;
        // The blank before the colon belongs to the sender, and with it the name no longer matches
        // IMPORTANT.
        QTest::newRow("blank after sender") << "IMPORTANT :x" << true << "IMPORTANT "
                                            << "x" << false;
        QTest::newRow("Dealer is not system") << "Dealer:deal" << true << "Dealer"
                                              << "deal" << false;
    }

    void split() {
        QFETCH(QString, line);
        QFETCH(bool, hasSender);
        QFETCH(QString, sender);
        QFETCH(QString, text);
        QFETCH(bool, system);
        const util::ChatLine parts = util::ChatLine::split(line);
        QCOMPARE(parts.hasSender, hasSender);
        QCOMPARE(parts.sender, sender);
        QCOMPARE(parts.text, text);
        // senderOf has to agree with split for the same line, also where there is no colon.
        QCOMPARE(util::ChatLine::senderOf(line), sender);
        QCOMPARE(util::isSystemSender(parts.sender), system);
    }

    void escape() {
        // Just the angle brackets are replaced; the ampersand and the quotes come through as they
        // are.
        QCOMPARE(util::escapeChatAngles(QStringLiteral("<b>bold</b> & \"q\"")),
                 QStringLiteral("&lt;b&gt;bold&lt;/b&gt; & \"q\""));
    }

    void resolve_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Inside braces the key comes first and commas separate the arguments. The sentence is
        // "$1$ won $2$ points.", so robot1 fills $1$ and 120 fills $2$.
        QTest::newRow("braced, exact") << "{server_message_won_pot,robot1,120}"
                                       << "robot1 won 120 points.";
        QTest::newRow("braced, one too many") << "{server_message_won_pot,robot1,120,9}"
                                              << "robot1 won 120 points.";
        // A placeholder without an argument stays visible: the two arguments fill $1$ and $2$, and
        // $3$ remains.
        QTest::newRow("braced, one too few") << "{server_message_rating_changed,Ana,1200}"
                                             << "Ana had 1200 points, now has $3$";
        QTest::newRow("braced, none") << "{server_message_won_pot}"
                                      << "$1$ won $2$ points.";
        QTest::newRow("robot replaces a player") << " {standart_message29,Ion}"
                                                 << "Player Ion is replaced by a robot now.";
        QTest::newRow("outside the braces dropped") << " end {server_message_won_pot,Ion,5} of round"
                                                    << "Ion won 5 points.";
        // A key missing from the table is shown itself, without its arguments.
        QTest::newRow("braced, unknown key") << "{no_such_key,a}"
                                             << "no_such_key";
        // Two commas in a row still mark a position: $1$ becomes nothing and 5 stays the second
        // argument.
        QTest::newRow("braced, empty argument") << "{server_message_won_pot,,5}"
                                                << " won 5 points.";
        QTest::newRow("brace and bar: braced") << "{standart_message29,Ana}|x y"
                                               << "Player Ana is replaced by a robot now.";
        // A complete pair of braces wins over a bar, whichever comes first in the text.
        QTest::newRow("bar before brace: braced") << "k |x {standart_message29,Ana}"
                                                  << "Player Ana is replaced by a robot now.";
        QTest::newRow("no closing brace") << " {server_message_won_pot,robot1"
                                          << " {server_message_won_pot,robot1";
        // The closing brace is looked for after the opening one, so the stray one in front is
        // passed over.
        QTest::newRow("closing brace first") << "a} {server_message_won_pot,Ion,5}"
                                             << "Ion won 5 points.";
        QTest::newRow("closing brace only before") << "a} {server_message_won_pot,Ion"
                                                   << "a} {server_message_won_pot,Ion";
        // An inserted argument is not scanned again. Replacing $1$ and then $2$ over the whole
        // result would give "120 won 120 points."
        QTest::newRow("argument holding a placeholder") << "{server_message_won_pot,$2$,120}"
                                                        << "$2$ won 120 points.";
        // The barred form takes the key from before the bar, less the one character next to the
        // bar, and splits what follows the bar at blanks.
        QTest::newRow("barred") << "server_message_rating_changed |robot1 1500 1510"
                                << "robot1 had 1500 points, now has 1510";
        QTest::newRow("barred, any separator") << "server_message_won_pot_|Ion 40"
                                               << "Ion won 40 points.";
        // The leading blank stays part of the key, so the lookup fails and the key comes back
        // without its arguments.
        QTest::newRow("barred, blank before the key") << " server_message_rating_changed |robot1 1500 1510"
                                                      << " server_message_rating_changed";
        // Splitting "Ion  40" at each blank gives Ion, an empty argument and 40; $2$ takes the
        // empty one and 40 is one too many.
        QTest::newRow("barred, double blank keeps an empty argument") << "server_message_won_pot |Ion  40"
                                                                      << "Ion won  points.";
        QTest::newRow("bar first") << "|a"
                                   << "";
        QTest::newRow("embedded") << "Retea: standart_message28 :("
                                  << "Retea: You`ve been kicked out due a technical "
                                     "error. Reconnect, we`re waiting for you to "
                                     "play! :(";
        // The second key is left alone, and since this form carries no arguments, $1$ stays in the
        // sentence.
        QTest::newRow("embedded, first only") << "standart_message29 standart_message29"
                                              << "Player $1$ is replaced by a robot now. standart_message29";
        QTest::newRow("embedded, digits unknown") << " see standart_message41 now"
                                                  << " see standart_message41 now";
        QTest::newRow("embedded, cut short") << "standart_message2"
                                             << "standart_message2";
        QTest::newRow("plain") << " the table is full"
                               << " the table is full";
        QTest::newRow("empty") << ""
                               << "";
    }

    void resolve() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(util::resolveKeyed(text), shown);
    }

    void romanian() {
        util::Lang::populateLang(util::Lang::RO_LANG);
        const QString shown = util::resolveKeyed(QStringLiteral("{server_message_won_pot,Ion,120}"));
        // English is restored before the comparison, because a failing QCOMPARE returns at once
        // and would leave Romanian set for later tests.
        util::Lang::populateLang(util::Lang::EN_LANG);
        QCOMPARE(shown, QStringLiteral("Ion a castigat potul de 120 de puncte."));
    }
};

QTEST_GUILESS_MAIN(TestChatLine)
#include "tst_chatline.moc"
