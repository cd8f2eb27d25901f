// The stand-in table's chat lines: the echo of a player's line, robot remarks, the dealer's lines and
// the chat controls, read back through the client's own chat line rules.
#include "standin/TableChat.h"
#include "support/Warnings.h"

#include "util/ChatLine.h"
#include "util/Lang.h"

#include <QtTest>

using namespace standin::tablechat;
using namespace Qt::StringLiterals;

class TestTableChat : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once before the tests. The table is installed first and English chosen from it, since
    // the expected sentences below are in English.
    void initTestCase() {
        util::Lang::installTable(util::Lang::builtInTable());
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void echo() {
        // Only the first space belongs to the command; the second one and the trailing one are
        // part of the text and must survive.
        QCOMPARE(chatText(u"chat  salut: toti "_s), u" salut: toti "_s);
        // An empty text is still a chat line. That differs from the next two cases, which give no
        // value at all: "chatx" has no space after the word.
        QCOMPARE(chatText(u"chat "_s), QString());
        QVERIFY(!chatText(u"chatx"_s));
        QVERIFY(!chatText(u"gata"_s));
        QCOMPARE(echoLine(u"player1"_s, u" salut: toti "_s), u"chat player1: salut: toti "_s);
    }

    void robots() {
        // The chance is an exclusive upper bound: a draw equal to it gives no remark, while the
        // largest double below it, taken further down with nextafter, still does.
        QVERIFY(!robotRemark(u"robot2"_s, ROBOT_REMARK_CHANCE));
        QVERIFY(!robotRemark(u"robot2"_s, 0.99));
        QVERIFY(!robotRemark(u"robot2"_s, -0.1));
        // NaN compares false with everything, so a check that only rejects draws below or above
        // the range would let it through.
        QVERIFY(!robotRemark(u"robot2"_s, std::nan("")));
        QCOMPARE(*robotRemark(u"robot2"_s, 0), u"chat robot2:bravo"_s);
        const auto last = robotRemark(u"robot2"_s, std::nextafter(ROBOT_REMARK_CHANCE, 0.0));
        QVERIFY(last && last->startsWith(u"chat robot2:"_s));
    }

    void dealerAndResult() {
        QCOMPARE(dealLine(2, u"robot1"_s), u"chat Dealer:Runda 2: robot1 imparte pietrele."_s);
        const QStringList result = roundResultLines(u"robot1"_s, 120);
        QCOMPARE(result.size(), 2);
        QCOMPARE(util::ChatLine::senderOf(result.at(0).mid(5)), u"Dealer"_s);
        const util::ChatLine keyed = util::ChatLine::split(result.at(1).mid(5));
        QCOMPARE(keyed.sender, u"[system]"_s);
        QCOMPARE(util::resolveKeyed(keyed.text), u"robot1 won 120 points."_s);
    }

    // Each form of "chat-forms" reads as it is meant to.
    void forms() {
        const QStringList lines = controlLines(QUrlQuery(u"table=chat-forms"_s));
        QCOMPARE(lines, chatFormsLines());
        QStringList shown;
        for (const QString& line : lines) {
            QVERIFY(line.startsWith(u"chat "_s));
            const util::ChatLine parts = util::ChatLine::split(line.mid(5));
            // Only a system sender's text is looked up in the language table; anyone else's is
            // kept as split returned it, braces and markup included.
            shown << (util::isSystemSender(parts.sender) ? util::resolveKeyed(parts.text) : parts.text);
        }
        // The order matters, one entry for each control line. The first still shows $3$ where the
        // fourth has 1510, so an unfilled placeholder stays visible.
        QCOMPARE(shown,
                 (QStringList{
                     u"robot1 had 1500 points, now has $3$"_s,
                     u"robot1 won 120 points."_s,
                     u"Player robot2 is replaced by a robot now."_s,
                     u"robot1 had 1500 points, now has 1510"_s,
                     u" server_message_rating_changed"_s,
                     u"You`ve been kicked out due a technical error. Reconnect, we`re waiting for you to "
                     u"play! (robot3)"_s,
                     u" Serverul reporneste in 5 minute."_s,
                     u"{standart_message29,robot2}"_s,
                     u"un rand fara doua puncte"_s,
                     u"<b>bold</b>"_s,
                     u"{server_message_won_pot,robot1"_s,
                 }));
    }

    void flood_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("lines");
        QTest::newRow("given") << u"table=chat-flood&n=25"_s << 25;
        QTest::newRow("default") << u"table=chat-flood"_s << 2000;
        QTest::newRow("at least one") << u"table=chat-flood&n=-4"_s << 1;
        // Unreadable text ends at the lower bound of 1; the default of 2000 is for an absent n.
        QTest::newRow("not a number") << u"table=chat-flood&n=abc"_s << 1;
        // This number does not fit in 32 bits, yet it must end at the upper bound and not be
        // treated like unreadable text.
        QTest::newRow("bounded") << u"table=chat-flood&n=99999999999"_s << 20000;
        QTest::newRow("other control") << u"table=kick"_s << 0;
        QTest::newRow("none") << QString() << 0;
    }

    void flood() {
        QFETCH(QString, query);
        QFETCH(int, lines);
        const QStringList out = controlLines(QUrlQuery(query));
        QCOMPARE(out.size(), lines);
        for (const QString& line : out)
            QVERIFY(line.startsWith(u"chat robot"_s) || line.startsWith(u"chat Dealer:"_s));
    }
};

QTEST_GUILESS_MAIN(TestTableChat)
#include "tst_tablechat.moc"
