#pragma once

#include "lobby/partide/LobbyCalls.h"
#include "platform/DisplayNode.h"

#include <QPointer>

namespace platform {
class ClippedLayer;
}
namespace util {
class CustomButton;
class CustomYellowButton;
class Picture;
class TextBox;
} // namespace util

namespace lobby::partide {

class ChatManager;
class PlayerManager;
class TableManager;
class WindowManager;

// The lobby screen: the background, the players panel, the clipped table list, the hidden chat panel
// with its icon and unread counter, "Create game", "Leave" and the dialog holder. It carries out the
// calls of the server lines at once and routes the lobby commands of its children: "<name> /status
// <word>" to the players panel, "openGame ..." up to the lobby, "invitePlayer nr" to the table list, and
// "openCreateTableWindow" to the create-table dialog. "Leave" sends "closeWindow roomWindow" up; the
// chat's lines go up as they are.
//
// The build settings' hidden user names are never listed in the players panel, except the user's own.
class DisplayManager : public platform::DisplayNode, public LobbyCalls {
    Q_OBJECT
public:
    static constexpr QPointF TABLE_LIST_POS{3, 0};
    static constexpr QRectF TABLE_CLIP{3, 3, 567, 435};
    static constexpr QPointF PLAYERS_POS{575, 0};
    static constexpr QPointF CHAT_POS{0, 245};
    static constexpr QRectF CHAT_ICON{5, 400, 25, 25};
    static constexpr QRectF CHAT_ICON_AREA{5, 350, 75, 75};
    static constexpr QRectF UNREAD_COUNTER{17, 395, 30, 30};

    DisplayManager();
    ~DisplayManager() override;

    // LobbyCalls
    void createTable(const TableRecord& record) override;
    void deleteTable(int nr) override;
    void joinTable(const QString& name, int nr) override;
    void leaveTable(const QString& name, int nr) override;
    void invitePlayer(const QString& inviter, int nr) override;
    void addPlayer(const QString& name, double rating, const QString& country, int clientKind,
                   int level) override;
    void removePlayer(const QString& name) override;
    void changeScore(const QString& name, double rating) override;
    void showChatMessage(const QString& text) override;
    void startGame(int nr) override;
    void endGame(int nr) override;
    void setTableParams(const TableRecord& params) override;
    void setDeconnected(const QString& name, int nr) override;

    // Builds the create-table dialog (at "auth ok").
    void refreshDisplay();
    void updateLang();
    void cleanUp() override;

    // The level shown for a player at the tables: what their entry said, 1 when they are not listed.
    int getPlayerLevel(const QString& name) const;

    // The chat icon (anywhere in its touch area): shows the chat when hidden, hides it when shown, and
    // empties the unread counter either way.
    void toggleChat();
    // The unread counter's text: "" or a number.
    QString unreadCount() const;
    util::TextBox* unreadCounter() const { return _unread; }

    QRectF boundingRect() const override { return {0, 0, 800, 430}; }

    TableManager* tableManager() const { return _tables; }
    PlayerManager* playerManager() const { return _players; }
    ChatManager* chatManager() const { return _chat; }
    platform::DisplayNode* chatIconArea() const;
    WindowManager* windowManager() const { return _windows; }
    util::CustomButton* createButton() const { return _createButton; }
    util::CustomYellowButton* leaveButton() const { return _leaveButton; }

protected:
    void onAddedToDisplay() override;

private:
    class ChatIconArea;

    void build();
    void route(const protocol::GameEvent& event);
    void passOrRoute(const protocol::GameEvent& event);

    platform::ClippedLayer* _clip = nullptr;
    PlayerManager* _players = nullptr;
    TableManager* _tables = nullptr;
    ChatManager* _chat = nullptr;
    util::Picture* _chatIcon = nullptr;
    ChatIconArea* _chatArea = nullptr;
    util::TextBox* _unread = nullptr;
    WindowManager* _windows = nullptr;
    util::CustomButton* _createButton = nullptr;
    util::CustomYellowButton* _leaveButton = nullptr;
};

} // namespace lobby::partide
