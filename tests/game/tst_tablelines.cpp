// The table connection's dispatcher: each server line against the calls it makes.
#include "game/joc/TableLines.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

using game::joc::TableLineHandler;
using game::joc::TableLines;

namespace {

QString flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Turns each callback into one string in order of arrival, so a test compares everything a server
// line caused as a single list. An extra call, a missing one or two in the wrong order all fail
// the same comparison.
class RecordingHandler : public TableLineHandler {
public:
    QStringList calls;
    // The rows below treat ana as the local user. Renaming her here would change which joins are
    // announced and which ratings reach myRatingChanged.
    QString myName = QStringLiteral("ana");

    QString me() const override { return myName; }
    void setGameNumber(const QString& n) override { note(u"setGameNumber", {n}); }
    void setTurnTime(const QString& s) override { note(u"setTurnTime", {s}); }
    void myRatingChanged(const QString& r) override { note(u"myRatingChanged", {r}); }
    void answerPing() override { note(u"answerPing", {}); }
    void disconnectWith(const QString& key) override { note(u"disconnectWith", {key}); }
    // The rating arrives as an int, so any fraction is gone before it is noted. myRatingChanged
    // takes text instead, which is why 1620.5 can show up whole there.
    void addPlayer(const QString& name, int rating, bool spectator) override {
        note(u"addPlayer", {name, QString::number(rating), flag(spectator)});
    }
    void removePlayer(const QString& name, bool spectator) override {
        note(u"removePlayer", {name, flag(spectator)});
    }
    void showGameHost(const QString& n) override { note(u"showGameHost", {n}); }
    void playerReady(const QString& n) override { note(u"playerReady", {n}); }
    void playerNotReady(const QString& n) override { note(u"playerNotReady", {n}); }
    void currentTurn(const QString& n) override { note(u"currentTurn", {n}); }
    void gameStart() override { note(u"gameStart", {}); }
    void messageFromServer(const QString& p) override { note(u"messageFromServer", {p}); }
    void lastMove(const QString& t) override { note(u"lastMove", {t}); }
    void displayChatMessage(const QString& t) override { note(u"displayChatMessage", {t}); }
    void gameWinner(const QString& n) override { note(u"gameWinner", {n}); }
    void updateScore(const QString& n, int v) override { note(u"updateScore", {n, QString::number(v)}); }
    void disconnectedPlayer(const QString& n, int s) override {
        note(u"disconnectedPlayer", {n, QString::number(s)});
    }
    void reconnectExpiration() override { note(u"reconnectExpiration", {}); }
    void playerReconnected() override { note(u"playerReconnected", {}); }

private:
    // The arguments bob, 1500 and false of addPlayer become "addPlayer(bob, 1500, false)". No
    // argument and one empty argument both print as "()", so an expected "disconnectWith()" stands
    // for an empty key.
    void note(QStringView name, const QStringList& args) {
        calls << name.toString() + u'(' + args.join(QStringLiteral(", ")) + u')';
    }
};

} // namespace

class TestTableLines : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each data row as well as before each plain test, so the warning
    // check is renewed for every line.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, ahead of the first init. The expected join and leave notices are spelled in
    // English, so the language has to be loaded before any row is parsed.
    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    // Each row pairs one raw server line with the full list of calls it may cause. An empty list
    // is a real expectation: the line must reach the handler with nothing at all.
    void lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("calls");
        // Shared by the three rows in which bob joins; ana's own join must not produce such a
        // notice.
        const QString joined = u"displayChatMessage(Attention: bob has joined the game.)"_s;
        QTest::newRow("numarJoc") << "numarJoc 17" << QStringList{u"setGameNumber(17)"_s};
        QTest::newRow("join of another player, with notice")
            << "alatura bob 1500" << QStringList{u"addPlayer(bob, 1500, false)"_s, joined};
        // 1510.75 has to arrive as 1510: the fraction is cut off, since rounding would give 1511.
        QTest::newRow("my own join: no notice")
            << "alatura ana 1510.75" << QStringList{u"addPlayer(ana, 1510, false)"_s};
        QTest::newRow("join without a rating counts 0")
            << "alatura bob" << QStringList{u"addPlayer(bob, 0, false)"_s, joined};
        QTest::newRow("join with NaN counts 0")
            << "alatura bob abc" << QStringList{u"addPlayer(bob, 0, false)"_s, joined};
        // Joining and leaving differ here: my own join is silent, but my own leave is announced
        // like anyone else's.
        QTest::newRow("my own leave shows the notice")
            << "pleaca ana"
            << QStringList{u"removePlayer(ana, false)"_s,
                           u"displayChatMessage(Attention: ana has left the game.)"_s};
        QTest::newRow("spectator join")
            << "spectator alatura ana 1400" << QStringList{u"addPlayer(ana, 1400, true)"_s};
        // carl is not the local user and still no notice is expected, so spectators leave
        // silently, unlike players.
        QTest::newRow("spectator leave")
            << "spectator pleaca carl" << QStringList{u"removePlayer(carl, true)"_s};
        QTest::newRow("spectator toPlayer") << "spectator toPlayer" << QStringList{};
        QTest::newRow("gazda") << "gazda bob" << QStringList{u"showGameHost(bob)"_s};
        QTest::newRow("gata") << "gata bob" << QStringList{u"playerReady(bob)"_s};
        QTest::newRow("negata") << "negata bob" << QStringList{u"playerNotReady(bob)"_s};
        QTest::newRow("eLaMutare") << "eLaMutare bob" << QStringList{u"currentTurn(bob)"_s};
        QTest::newRow("incepe") << "incepe" << QStringList{u"gameStart()"_s};
        QTest::newRow("reincepe") << "reincepe" << QStringList{u"gameStart()"_s};
        // One line, two calls, and their order matters: the game has to start before the payload
        // is handed on.
        QTest::newRow("indicatie aInceput starts, then the payload")
            << "indicatie aInceput" << QStringList{u"gameStart()"_s, u"messageFromServer(aInceput)"_s};
        QTest::newRow("indicatie payload")
            << "indicatie position 2 bob" << QStringList{u"messageFromServer(position 2 bob)"_s};
        // The keyword stays in the text here, whereas an indicatie line loses its own. The
        // receiver picks its action by the first word, so context and rezumat must arrive with
        // theirs.
        QTest::newRow("context: the whole line")
            << "context 0 ana 1 bob" << QStringList{u"messageFromServer(context 0 ana 1 bob)"_s};
        QTest::newRow("rezumat: the whole line")
            << "rezumat <r/>" << QStringList{u"messageFromServer(rezumat <r/>)"_s};
        // Words count from 0 at the keyword: 9 is word 1, 45 is word 2, and 8 and 7 are ignored.
        QTest::newRow("parametrii: only word 2")
            << "parametrii 9 45 8 7" << QStringList{u"setTurnTime(45)"_s};
        QTest::newRow("mutare") << "mutare bob 58 1 2" << QStringList{u"lastMove(bob 58 1 2)"_s};
        // Only the blank after the keyword is consumed; the double blank inside the text and the
        // one at its end must survive.
        QTest::newRow("chat keeps every blank after the first")
            << "chat bob: hi  there " << QStringList{u"displayChatMessage(bob: hi  there )"_s};
        QTest::newRow("castiga") << "castiga bob" << QStringList{u"gameWinner(bob)"_s};
        QTest::newRow("rating of another player")
            << "rating bob 1600" << QStringList{u"updateScore(bob, 1600)"_s};
        // The seat gets the whole number 1620, the record gets the text 1620.5 untouched, and the
        // seat comes first.
        QTest::newRow("my rating: the seat and the record")
            << "rating ana 1620.5" << QStringList{u"updateScore(ana, 1620)"_s, u"myRatingChanged(1620.5)"_s};
        // A rating that is not a number skips updateScore altogether, while in a join line the
        // same kind of word counts as 0.
        QTest::newRow("my rating NaN: seat unchanged, record as received")
            << "rating ana x1" << QStringList{u"myRatingChanged(x1)"_s};
        // With the third word absent the record still hears of it, with an empty text, and the
        // seat is left alone.
        QTest::newRow("my rating missing") << "rating ana" << QStringList{u"myRatingChanged()"_s};
        QTest::newRow("ping") << "ping" << QStringList{u"answerPing()"_s};
        QTest::newRow("deconecteaza with a key")
            << "deconecteaza standart_message99" << QStringList{u"disconnectWith(standart_message99)"_s};
        QTest::newRow("deconecteaza alone") << "deconecteaza" << QStringList{u"disconnectWith()"_s};
        // A trailing blank must not turn into a key: this line and the bare keyword both give an
        // empty one.
        QTest::newRow("deconecteaza and a blank") << "deconecteaza " << QStringList{u"disconnectWith()"_s};
        // The expected text is built from the constant itself, so rewording the message does not
        // break this row.
        QTest::newRow("iaLocError") << "iaLocError"
                                    << QStringList{u"displayChatMessage("_s + TableLines::IA_LOC_ERROR_LINE +
                                                   u")"_s};
        QTest::newRow("reconectReiaJoc") << "reconectReiaJoc" << QStringList{u"playerReconnected()"_s};
        QTest::newRow("deconectat") << "deconectat bob 30" << QStringList{u"disconnectedPlayer(bob, 30)"_s};
        QTest::newRow("deconectat without seconds")
            << "deconectat bob" << QStringList{u"disconnectedPlayer(bob, 0)"_s};
        QTest::newRow("reconectExpira") << "reconectExpira" << QStringList{u"reconnectExpiration()"_s};
        // From this row down every line is expected to cause no call.
        QTest::newRow("raspunsInvitatie") << "raspunsInvitatie 1" << QStringList{};
        QTest::newRow("unknown keyword") << "whatever 1 2" << QStringList{};
        QTest::newRow("empty line") << "" << QStringList{};
        // Keywords match by exact case: "ping" is answered, "PING" is treated like an unknown
        // word.
        QTest::newRow("keyword in another case") << "PING" << QStringList{};
    }
    // A fresh handler per row starts with an empty list. The comparison follows parseMessage
    // directly, so the dispatcher has to make its calls before it returns.
    void lines() {
        QFETCH(QString, line);
        QFETCH(QStringList, calls);
        RecordingHandler handler;
        TableLines::parseMessage(line, handler);
        QCOMPARE(handler.calls, calls);
    }

    // The record's field between two blanks may be empty; the rating word travels as received.
    void afterFirstBlank_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rest");
        // Without a blank the result is empty, not the whole line; a keyword on its own must not
        // be taken for its own argument.
        QTest::newRow("none") << "incepe"
                              << "";
        QTest::newRow("one blank") << "deconecteaza "
                                   << "";
        QTest::newRow("keeps blanks") << "chat a:  b"
                                      << "a:  b";
    }
    void afterFirstBlank() {
        QFETCH(QString, line);
        QFETCH(QString, rest);
        QCOMPARE(TableLines::afterFirstBlank(line), rest);
    }
};

QTEST_GUILESS_MAIN(TestTableLines)
#include "tst_tablelines.moc"
