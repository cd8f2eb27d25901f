// Lobby server lines to screen calls, and the auth document.
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/LobbyDispatcher.h"
#include "protocol/Numbers.h"
#include "support/Warnings.h"

#include <QtTest>

using namespace lobby::partide;

namespace {

// Runs server lines through dispatchLobbyLine and compares the calls that come out, with their
// arguments and in their order, with a list of texts. One Recorder stands in for both the screen
// and the link, so a single list also shows the order across the two interfaces. The code under
// test works on static GameProperties: names are compared with _numeUtl, my rating is kept in
// _myRating, and parseXml fills the identity. init() therefore sets the first two again before
// each row.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Uses the program's own number text, so whole ratings read 1200 and 900.5 keeps its fraction in
// the expected calls.
QString num(double value) {
    return protocol::Numbers::formatReal(value);
}

// The bars keep empty fields visible: 7|0||||| is nr 7, tp 0 and five empty ones.
QString rec(const TableRecord& r) {
    return QStringList{r.nr, r.tp, r.tm, r.rtd, r.scor, r.tip, r.extra}.join(u'|');
}

// Records every call as one text, with GameProperties::_myRating as it stood when the screen was told.
class Recorder : public LobbyCalls, public LobbyLink {
public:
    QStringList calls;
    void createTable(const TableRecord& r) override { calls << QStringLiteral("createTable ") + rec(r); }
    void deleteTable(int nr) override { calls << QStringLiteral("deleteTable %1").arg(nr); }
    void joinTable(const QString& name, int nr) override {
        calls << QStringLiteral("joinTable %1 %2").arg(name).arg(nr);
    }
    void leaveTable(const QString& name, int nr) override {
        calls << QStringLiteral("leaveTable %1 %2").arg(name).arg(nr);
    }
    void invitePlayer(const QString& inviter, int nr) override {
        calls << QStringLiteral("invitePlayer %1 %2").arg(inviter).arg(nr);
    }
    // The text follows the call, kind before level, while the line has them the other way round:
    // word 5 is the level and word 6 the kind, counting the keyword as word 0. my= is read at the
    // moment of the call, so a rating stored too late would show its old value.
    void addPlayer(const QString& name, double rating, const QString& country, int kind, int level) override {
        calls << QStringLiteral("addPlayer %1 %2 %3 %4 %5 my=%6")
                     .arg(name, num(rating), country)
                     .arg(kind)
                     .arg(level)
                     .arg(num(GameProperties::_myRating));
    }
    void removePlayer(const QString& name) override { calls << QStringLiteral("removePlayer ") + name; }
    void changeScore(const QString& name, double rating) override {
        calls << QStringLiteral("changeScore %1 %2 my=%3")
                     .arg(name, num(rating), num(GameProperties::_myRating));
    }
    // The brackets make an empty text or a blank at the end show up in a comparison.
    void showChatMessage(const QString& text) override {
        calls << QStringLiteral("showChatMessage [") + text + u']';
    }
    void startGame(int nr) override { calls << QStringLiteral("startGame %1").arg(nr); }
    void endGame(int nr) override { calls << QStringLiteral("endGame %1").arg(nr); }
    void setTableParams(const TableRecord& r) override {
        calls << QStringLiteral("setTableParams ") + rec(r);
    }
    void setDeconnected(const QString& name, int nr) override {
        calls << QStringLiteral("setDeconnected %1 %2").arg(name).arg(nr);
    }
    void pong() override { calls << QStringLiteral("pong"); }
    void disconnectWithMessage(const QString& key) override {
        calls << QStringLiteral("disconnect [") + key + u']';
    }
    // Keeps word 8 alone, which is 199 in the full creeaza row. value() gives an empty string when
    // the line is shorter, so the short row is recorded too.
    void tableAnnounced(const QStringList& words) override {
        calls << QStringLiteral("announced ") + words.value(8);
    }
};

} // namespace

class TestDispatcher : public QObject {
    Q_OBJECT
private slots:
    // Rows about me store a rating and the auth rows replace _numeUtl, so without this a row's
    // result would depend on the rows before it.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        GameProperties::_numeUtl = QStringLiteral("me");
        GameProperties::_myRating = 0;
    }

    void lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("calls");
        // Word 6 (300) becomes scor and word 8 (199) becomes extra. The table must be created
        // before it is announced, and the order of the list checks that.
        QTest::newRow("creeaza") << "creeaza 12 0 30 f 0 300 0 199"
                                 << L({"createTable 12|0|30|f|300|0|199", "announced 199"});
        QTest::newRow("creeaza short: missing words read empty")
            << "creeaza 7 0" << L({"createTable 7|0|||||", "announced "});
        QTest::newRow("sterge") << "sterge 12" << L({"deleteTable 12"});
        // The table number is read from the leading digits: x5 has none and gives 0, while 15abc
        // in the next row gives 15.
        QTest::newRow("sterge without digits is table 0") << "sterge x5" << L({"deleteTable 0"});
        QTest::newRow("sterge leading digits") << "sterge 15abc" << L({"deleteTable 15"});
        QTest::newRow("alatura") << "alatura 3 ana" << L({"joinTable ana 3"});
        QTest::newRow("pleaca") << "pleaca 3 ana" << L({"leaveTable ana 3"});
        QTest::newRow("invita") << "invita 4 bob" << L({"invitePlayer bob 4"});
        // The level is 2 when its word is absent. In the six-word row below the word is there but
        // is no number, and the level is 0 instead.
        QTest::newRow("eAici five words: level 2, kind 0")
            << "eAici ana 1200 x ro" << L({"addPlayer ana 1200 ro 0 2 my=0"});
        QTest::newRow("eAici seven words")
            << "eAici ana 1200 x ro 3 1" << L({"addPlayer ana 1200 ro 1 3 my=0"});
        QTest::newRow("eAici six words, level not a number")
            << "eAici ana 1200 x ro lvl" << L({"addPlayer ana 1200 ro 0 0 my=0"});
        // A screen that reads _myRating while it adds the player must already find 900.5 there,
        // not the 0 from init().
        QTest::newRow("eAici mine sets my rating first")
            << "eAici me 900.5 x ro 4 0" << L({"addPlayer me 900.5 ro 0 4 my=900.5"});
        QTest::newRow("eAici rating not a number lists at 0")
            << "eAici me abc x ro" << L({"addPlayer me 0 ro 0 2 my=0"});
        QTest::newRow("eAici missing words") << "eAici" << L({"addPlayer  0  0 2 my=0"});
        QTest::newRow("nuEAici") << "nuEAici ana" << L({"removePlayer ana"});
        QTest::newRow("rating of another") << "rating ana 1300" << L({"changeScore ana 1300 my=0"});
        QTest::newRow("rating of mine") << "rating me 900" << L({"changeScore me 900 my=900"});
        // 9x is refused whole, unlike the table number 15abc, which is cut to 15. An eAici line
        // with a bad rating still adds its player at 0, but a bad rating line leads to no call.
        QTest::newRow("rating not a number changes nothing") << "rating me 9x" << L({});
        // The text is everything after the keyword's blank, not words joined again, so the double
        // blank and the one at the end stay.
        QTest::newRow("chat keeps the rest")
            << "chat ana: hi  there " << L({"showChatMessage [ana: hi  there ]"});
        QTest::newRow("chat alone") << "chat" << L({"showChatMessage []"});
        QTest::newRow("incepe") << "incepe 5" << L({"startGame 5"});
        QTest::newRow("termina") << "termina 5" << L({"endGame 5"});
        // Word 5 goes to extra here, with scor and tip left empty, whereas creeaza takes extra
        // from word 8.
        QTest::newRow("parametrii") << "parametrii 5 1 60 f 50" << L({"setTableParams 5|1|60|f|||50"});
        QTest::newRow("ping") << "ping" << L({"pong"});
        QTest::newRow("deconectat") << "deconectat 5 me" << L({"setDeconnected me 5"});
        QTest::newRow("neconectat") << "neconectat 6 ana" << L({"setDeconnected ana 6"});
        QTest::newRow("deconecteaza alone") << "deconecteaza" << L({"disconnect []"});
        QTest::newRow("deconecteaza with a blank") << "deconecteaza " << L({"disconnect []"});
        QTest::newRow("deconecteaza known key")
            << "deconecteaza standart_message28" << L({"disconnect [standart_message28]"});
        // The dispatcher hands the key on as it came and does not drop one it cannot look up.
        QTest::newRow("deconecteaza unknown key")
            << "deconecteaza no_such_key" << L({"disconnect [no_such_key]"});
        QTest::newRow("gazda ignored") << "gazda 3 ana" << L({});
        QTest::newRow("indicatie ignored") << "indicatie x" << L({});
        QTest::newRow("unknown keyword") << "zbor 1 2" << L({});
        QTest::newRow("keyword inside a word") << "xping" << L({});
        QTest::newRow("empty line") << "" << L({});
        // Each blank ends a word, so two of them give an empty word 1. That reads as table 0, and
        // the 3 lands where the name belongs.
        QTest::newRow("double blank keeps an empty word") << "alatura  3 ana" << L({"joinTable 3 0"});
    }
    void lines() {
        QFETCH(QString, line);
        QFETCH(QStringList, calls);
        Recorder r;
        dispatchLobbyLine(line, r, r);
        QCOMPARE(r.calls, calls);
    }

    // The start is 50 and not 0, so that a stray reset would show as well as a stray 1200 or 10.
    void ownRatingSeenByScreen() {
        // Another player's lines leave my rating alone.
        GameProperties::_myRating = 50;
        Recorder r;
        dispatchLobbyLine(QStringLiteral("eAici ana 1200 x ro"), r, r);
        dispatchLobbyLine(QStringLiteral("rating ana 10"), r, r);
        QCOMPARE(GameProperties::_myRating, 50.0);
    }

    void authDocument_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("full")
            << "auth ok <auth><where><game>rummy</game><room>3</room></where><identity><login>ana</login>"
               "<id>7</id><time>99</time><hash>h</hash></identity></auth>"
            << true << L({"rummy", "3", "ana", "7", "99", "h"});
        // The name of the root, the order of the sections and the white space between elements
        // make no difference. The id, time and hash must be empty although the row before filled
        // them.
        QTest::newRow("white space and another root") << "auth ok <doc>\n  <identity> <login>bob</login> "
                                                         "</identity>\n <where><room>1</room></where></doc>"
                                                      << true << L({"", "1", "bob", "", "", ""});
        // A result of true says that the document could be parsed, not that it held anything.
        QTest::newRow("empty root") << "auth ok <auth/>" << true << L({"", "", "", "", "", ""});
        // The text rummy comes before the mismatched tag, yet the fields are expected empty: a
        // failed parse leaves no half-filled identity.
        QTest::newRow("not well-formed")
            << "auth ok <auth><where><game>rummy</where>" << false << L({"", "", "", "", "", ""});
        QTest::newRow("no document") << "auth ok " << false << L({"", "", "", "", "", ""});
        QTest::newRow("short line") << "auth" << false << L({"", "", "", "", "", ""});
    }
    void authDocument() {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        QFETCH(QStringList, fields);
        // Leftovers of an earlier login, which parseXml has to wipe whether it succeeds or fails.
        GameProperties::_numeJoc = QStringLiteral("stale");
        GameProperties::_myRating = 77;
        QCOMPARE(GameProperties::parseXml(line), ok);
        // The outer parentheses are needed: braces do not keep commas from splitting the arguments
        // of a macro.
        QCOMPARE((QStringList{GameProperties::_numeJoc, GameProperties::_camera, GameProperties::_numeUtl,
                              GameProperties::_id, GameProperties::_time, GameProperties::_hash}),
                 fields);
        // An auth line starts my rating over from 0, even a malformed one; a later eAici or rating
        // line with my name sets it again.
        QCOMPARE(GameProperties::_myRating, 0.0);
    }
};

// No window or scene is made here, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
