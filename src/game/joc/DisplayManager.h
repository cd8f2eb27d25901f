#pragma once

#include "game/joc/ChatManager.h"
#include "game/joc/TableContracts.h"

#include <QPointer>

#include <functional>

namespace util {
class ClickControl;
class TextBox;
} // namespace util

namespace game::joc {

class Sequencer;

// The table screen: the turn controller, the windows holder, the chat panel, the chat icon with its unread
// counter and the menu button. It takes the table connection's calls for the server's lines and applies
// most of them through the step queue, so that seats, turns, deals, moves and windows change in the order
// of the lines, each shown whole before the next starts; the host mark, ready marks, ratings, scores and
// standings, the time-out and want-victory windows and the chat come at once.
//
// To queue an operation is to append a step with the arguments as they are at that moment and no pause of
// its own. Client lines of the children go up as Send_Data; "toggleTabWindow 2" goes up as Game_Data.
class DisplayManager : public platform::DisplayNode {
    Q_OBJECT
public:
    // Who makes the children (tests put recording ones in place of the table's own).
    struct Parts {
        std::function<TableController*()> controller;
        std::function<TableWindows*()> windows;
    };

    static constexpr QPointF WINDOWS_POINT{350, 200};
    static constexpr QPointF CHAT_POINT{20, 20};
    static constexpr qreal CHAT_OPACITY = 0.7;
    static constexpr double ROUND_END_HOLD_S = 1.0;
    static constexpr double RESUME_HOLD_S = 0.5;
    static inline const QString MENU_COMMAND = QStringLiteral("toggleTabWindow 2");

    explicit DisplayManager(Parts parts = {});
    ~DisplayManager() override;

    void addPlayer(const QString& name, int rating, bool spectator = false);
    void removePlayer(const QString& name, bool spectator = false);
    void showGameHost(const QString& name);
    void playerReady(const QString& name);
    void playerNotReady(const QString& name);
    void currentTurn(const QString& name);
    void gameStart();
    void messageFromServer(const QString& payload);
    void lastMove(const QString& text);
    void displayChatMessage(const QString& text);
    void gameWinner(const QString& name);
    void updateScore(const QString& name, int value);
    void disconnectedPlayer(const QString& name, int seconds);
    void reconnectExpiration();
    void playerReconnected();
    void updateLang();
    void cleanUp() override;
    void activeChanged() {}

    // Run as a step: reads the resume document and queues what it restores.
    void dejournalize(const QString& document);

    // The chat icon's touch: shows or hides the panel and empties the counter.
    void onChatIconClick();
    void onMenuClick();

    bool iAmSpectator() const { return _iAmSpectator; }
    QString unreadText() const;

    TableController* controller() const { return _game; }
    TableWindows* windows() const { return _windows; }
    ChatManager* chat() const { return _chat; }
    util::ClickControl* chatIcon() const { return _chatIcon; }
    util::ClickControl* menuButton() const { return _settingsButton; }

    // Whether the relayed move (led by the mover's name) tells of a time-out.
    static bool tellsTimeout(const QString& moveText);

protected:
    void onAddedToDisplay() override;

private:
    Sequencer& queue() const;
    // Game_Data of the controller and the windows holder is shown in the chat.
    void onChildEvent(const protocol::GameEvent& event, bool showsGameData);
    void dispatchScore(const QStringList& words);
    void dispatchContext(const QStringList& words);
    void restoreFromResume(const std::shared_ptr<components::rummy::Resume>& resume);

    Parts _parts;
    QPointer<TableController> _game;
    QPointer<TableWindows> _windows;
    QPointer<ChatManager> _chat;
    util::ClickControl* _chatIcon = nullptr;
    util::TextBox* _chatText = nullptr;
    util::ClickControl* _settingsButton = nullptr;
    bool _iAmSpectator = false;
    bool _cleanedUp = false;
};

} // namespace game::joc
