/*
 * Turns one line from the game server into calls on a TableLineHandler. The first word picks the
 * branch; names and numbers come from the split words, while free text is cut from the raw line so
 * that its own blanks survive. Nothing is kept between lines, so the reading of a line does not
 * depend on the ones before it.
 */
#include "game/joc/TableLines.h"

#include "protocol/Numbers.h"
#include "protocol/Words.h"
#include "util/Lang.h"

#include <cmath>

namespace game::joc {

namespace {

QString notice(const QString& name, const char* key) {
    return util::Lang::getLang(QStringLiteral("framework_game_table_attention_message")) + name +
           util::Lang::getLang(QLatin1String(key));
}

} // namespace

QString TableLines::afterFirstBlank(const QString& line) {
    // Cuts at the first blank only: "chat Ana: hi all" gives "Ana: hi all", and a second blank in
    // a row stays at the front of the result.
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? QString() : line.mid(blank + 1);
}

// On false the target is left as it was, so a caller sets its own default first. "1200.7" gives
// 1200.
bool TableLines::readRating(const QString& word, int* value) {
    // A missing word is not a number here, although an empty text would read as 0.
    if (word.isEmpty() || !protocol::Numbers::isNumber(word))
        return false;
    *value = protocol::Numbers::intPart(protocol::Numbers::toReal(word));
    return true;
}

void TableLines::parseMessage(const QString& line, TableLineHandler& h) {
    const protocol::Words words(line);
    const QString keyword = words.word(0);
    const QString w1 = words.word(1);
    const QString w2 = words.word(2);
    // A joining seat needs some rating at once, so an unreadable word counts as 0 here; the
    // "rating" branch leaves the score alone instead.
    const auto joinRating = [](const QString& word) {
        int rating = 0;
        return readRating(word, &rating) ? rating : 0;
    };

    if (keyword == QLatin1String("numarJoc")) {
        h.setGameNumber(w1);
    } else if (keyword == QLatin1String("alatura")) {
        h.addPlayer(w1, joinRating(w2), false);
        // My own joining adds the seat without a chat notice; "pleaca" below makes no such
        // exception.
        if (w1 != h.me())
            h.displayChatMessage(notice(w1, "framework_game_table_has_joined_game_message"));
    } else if (keyword == QLatin1String("pleaca")) {
        h.removePlayer(w1, false);
        h.displayChatMessage(notice(w1, "framework_game_table_has_left_message"));
    } else if (keyword == QLatin1String("spectator")) {
        // The action takes the second word, so name and rating move one place on: "spectator
        // alatura Ana 1200" adds Ana as a spectator with 1200.
        if (w1 == QLatin1String("alatura"))
            h.addPlayer(w2, joinRating(words.word(3)), true);
        else if (w1 == QLatin1String("pleaca"))
            h.removePlayer(w2, true);
    } else if (keyword == QLatin1String("gazda")) {
        h.showGameHost(w1);
    } else if (keyword == QLatin1String("gata")) {
        h.playerReady(w1);
    } else if (keyword == QLatin1String("negata")) {
        h.playerNotReady(w1);
    } else if (keyword == QLatin1String("eLaMutare")) {
        h.currentTurn(w1);
    } else if (keyword == QLatin1String("incepe") || keyword == QLatin1String("reincepe")) {
        h.gameStart();
    } else if (keyword == QLatin1String("indicatie")) {
        // "indicatie aInceput" does both: the game starts first, then the text without its keyword
        // goes on as a message.
        if (w1 == QLatin1String("aInceput"))
            h.gameStart();
        h.messageFromServer(afterFirstBlank(line));
    } else if (keyword == QLatin1String("context") || keyword == QLatin1String("rezumat")) {
        // The keyword stays in the payload here, so the receiver can still tell "context" from
        // "rezumat".
        h.messageFromServer(line);
    } else if (keyword == QLatin1String("parametrii")) {
        h.setTurnTime(w2);
    } else if (keyword == QLatin1String("mutare")) {
        h.lastMove(afterFirstBlank(line));
    } else if (keyword == QLatin1String("chat")) {
        h.displayChatMessage(afterFirstBlank(line));
    } else if (keyword == QLatin1String("castiga")) {
        h.gameWinner(w1);
    } else if (keyword == QLatin1String("rating")) {
        int value = 0;
        if (readRating(w2, &value))
            h.updateScore(w1, value);
        // My own rating word is passed on as received, even when it is not a number and the score
        // above stayed unchanged.
        if (w1 == h.me())
            h.myRatingChanged(w2);
    } else if (keyword == QLatin1String("ping")) {
        h.answerPing();
    } else if (keyword == QLatin1String("deconecteaza")) {
        h.disconnectWith(w1);
    } else if (keyword == QLatin1String("iaLocError")) {
        h.displayChatMessage(IA_LOC_ERROR_LINE);
    } else if (keyword == QLatin1String("reconectReiaJoc")) {
        h.playerReconnected();
    } else if (keyword == QLatin1String("deconectat")) {
        h.disconnectedPlayer(w1, protocol::Numbers::leadingInt(w2));
    } else if (keyword == QLatin1String("reconectExpira")) {
        h.reconnectExpiration();
    }
    // "raspunsInvitatie", "spectator toPlayer" and anything else: nothing.
}

} // namespace game::joc
