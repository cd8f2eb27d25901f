#pragma once

#include "game/joc/DisplayManager.h"
#include "game/joc/SocketManager.h"
#include "game/joc/TableLines.h"
#include "game/joc/components/windows/ErrorWindow.h"
#include "session/ScreenContracts.h"

#include <QPointer>

#include <functional>

namespace util {
class Picture;
}

namespace game::joc {

// The table connection: the game table as the shell sees it. It connects to the game server, shows a
// connecting and then an authenticating picture, reads the auth answer, shows the table screen and turns
// every later server line into calls on it (TableLines). It owns the table's error page. Leaving a table
// is closing this connection.
//
// (No Q_OBJECT: the meta-object code names its own parameters _a and _c, which the auth pair's fields
// would shadow; the class adds no signals or slots.)
class GameWindow : public app::GameScreen, private TableLineHandler {
public:
    // The current-user record as the shell keeps it: name, rating, level, country and e-mail.
    using UserRecord = std::function<QStringList()>;

    // The auth pair of the table connection created last.
    static inline QString _a;
    static inline QString _c;

    GameWindow(const QString& a, const QString& c, UserRecord userRecord = {},
               DisplayManager* screen = nullptr);
    ~GameWindow() override;

    void closeConnections() override;
    void cleanUp() override;
    void updateLang() override;
    void activeChanged() override;

    // One server line after the auth answer.
    void parseMessage(const QString& line);

    DisplayManager* displayManager() const { return _displayManager; }
    components::windows::ErrorWindow* errorWindow() const { return _errorWindow; }
    SocketManager* socket() const { return _socket; }
    bool isAnswered() const { return _answered; }
    bool isConnectPictureShown() const;
    bool isAuthPictureShown() const;

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    void onSocketEvent(const protocol::GameEvent& event);
    void onScreenEvent(const protocol::GameEvent& event);
    void onLine(const QString& line);
    void showError();
    void hidePictures();

    // TableLineHandler
    QString me() const override;
    void setGameNumber(const QString& number) override;
    void setTurnTime(const QString& seconds) override;
    void myRatingChanged(const QString& rating) override;
    void answerPing() override;
    void disconnectWith(const QString& key) override;
    void addPlayer(const QString& name, int rating, bool spectator) override;
    void removePlayer(const QString& name, bool spectator) override;
    void showGameHost(const QString& name) override;
    void playerReady(const QString& name) override;
    void playerNotReady(const QString& name) override;
    void currentTurn(const QString& name) override;
    void gameStart() override;
    void messageFromServer(const QString& payload) override;
    void lastMove(const QString& text) override;
    void displayChatMessage(const QString& text) override;
    void gameWinner(const QString& name) override;
    void updateScore(const QString& name, int value) override;
    void disconnectedPlayer(const QString& name, int seconds) override;
    void reconnectExpiration() override;
    void playerReconnected() override;

    UserRecord _userRecord;
    QPointer<DisplayManager> _displayManager;
    QPointer<SocketManager> _socket;
    QPointer<components::windows::ErrorWindow> _errorWindow;
    util::Picture* _connectPicture = nullptr;
    util::Picture* _authPicture = nullptr;
    bool _connected = false;
    bool _answered = false;
    bool _closed = false; // closeConnections() ran: nothing further is sent or shown
};

} // namespace game::joc
