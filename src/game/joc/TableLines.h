#pragma once

#include <QString>

namespace game::joc {

// What the table does for the game server's lines, one operation per effect. The table connection
// (GameWindow) is the real one; the dispatcher's tests record the calls.
class TableLineHandler {
public:
    virtual ~TableLineHandler() = default;

    // My own user name at the table.
    virtual QString me() const = 0;

    // The connection's own rows.
    virtual void setGameNumber(const QString& number) = 0;
    virtual void setTurnTime(const QString& seconds) = 0;
    // A "rating" line with my own name: the rating word as received.
    virtual void myRatingChanged(const QString& rating) = 0;
    virtual void answerPing() = 0;
    // "deconecteaza": the key, "" when there is none.
    virtual void disconnectWith(const QString& key) = 0;

    // The table screen's rows. A rating of 0 stands for a missing one.
    virtual void addPlayer(const QString& name, int rating, bool spectator) = 0;
    virtual void removePlayer(const QString& name, bool spectator) = 0;
    virtual void showGameHost(const QString& name) = 0;
    virtual void playerReady(const QString& name) = 0;
    virtual void playerNotReady(const QString& name) = 0;
    virtual void currentTurn(const QString& name) = 0;
    virtual void gameStart() = 0;
    virtual void messageFromServer(const QString& payload) = 0;
    virtual void lastMove(const QString& text) = 0;
    virtual void displayChatMessage(const QString& text) = 0;
    virtual void gameWinner(const QString& name) = 0;
    virtual void updateScore(const QString& name, int value) = 0;
    virtual void disconnectedPlayer(const QString& name, int seconds) = 0;
    virtual void reconnectExpiration() = 0;
    virtual void playerReconnected() = 0;
};

// The table connection's dispatcher: one server line (after the auth answer) into calls on the handler.
// Words are split on single blanks, empty words kept; a missing word reads "". Unknown keywords and empty
// lines change nothing.
class TableLines {
public:
    TableLines() = delete;

    static void parseMessage(const QString& line, TableLineHandler& handler);

    // The text after the first blank; "" when the line has none.
    static QString afterFirstBlank(const QString& line);
    // A rating word as a seat's whole points: its integer part, or none when the word is missing or is
    // not a number.
    static bool readRating(const QString& word, int* value);

    static inline const QString IA_LOC_ERROR_LINE = QStringLiteral(
        "[system]: Momentan nu te poti aseza la masa (Ori nu ai sufieciente puncte, ori locul este ocupat");
};

} // namespace game::joc
