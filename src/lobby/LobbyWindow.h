#pragma once

#include "lobby/LobbyEnvironment.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/LobbyCalls.h"
#include "lobby/partide/SocketManager.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "lobby/partide/components/MessageBox.h"
#include "session/ScreenContracts.h"
#include "util/AssetClasses.h"

#include <QPointer>

class QTimer;

namespace lobby {

// The lobby of one room: its own connection to the game server, authenticated with the lobby's pair,
// every server line handed to the lobby screen, "ping" answered, the lobby command "openGame" turned into
// the open-game request and its answer into the shell command "openGame a c", the error page when the
// connection is refused, lost or ended, and go-and-play.
//
// States: connecting (the connecting picture) -> authenticating (from Connected, the authenticating
// picture) -> in the lobby ("auth ok" with a readable document: the lobby screen shown) or refused (any
// other auth answer: the error page, the socket left open and later lines still dispatched behind it).
// From any of these a lost connection leads to closed (the error page). Nothing reconnects.
class LobbyWindow : public app::LobbyScreen, private partide::LobbyLink {
    Q_OBJECT
public:
    enum class State { Created, Connecting, Authenticating, InLobby, Refused, Closed };

    static constexpr int GO_AND_PLAY_MS = 4000;

    // The auth pair of the lobby, class-wide: the transport's auth line carries it. (A nested holder:
    // the meta-object code has parameters of these names.)
    struct Pair {
        static inline QString _a;
        static inline QString _c;
    };

    LobbyWindow(const QString& a, const QString& c, const QString& goPlay,
                LobbyEnvironment environment = LobbyEnvironment::fromSettings());
    ~LobbyWindow() override;

    void closeConnections() override;
    void cleanUp() override;
    void updateLang() override;

    State state() const { return _state; }
    bool authOK() const { return _authOK; }
    bool goAndPlayArmed() const { return _goAndPlay; }

    // For checks: the parts that exist (nullptr before they are built).
    partide::DisplayManager* displayManager() const { return _display; }
    partide::components::ErrorWindow* errorWindow() const { return _error; }
    partide::components::MessageBox* failureBox() const { return _failure; }
    util::Picture* connectingPicture() const { return _connecting; }
    util::Picture* authenticatingPicture() const { return _authenticating; }
    partide::SocketManager* transport() const { return _socket; }
    QTimer* goAndPlayTimer() const { return _goAndPlayTimer; }

protected:
    void onAddedToDisplay() override;

private:
    void onTransportEvent(const protocol::GameEvent& event);
    void onConnected();
    void onLine(const QString& line);
    void onConnectionLost();
    void onScreenEvent(const protocol::GameEvent& event);
    void openGame(const QStringList& commandWords);
    void showOpenFailed();
    void removePicture(QPointer<util::Picture>& picture);

    // LobbyLink
    void pong() override;
    void disconnectWithMessage(const QString& key) override;
    void tableAnnounced(const QStringList& words) override;

    LobbyEnvironment _env;
    State _state = State::Created;
    bool _authOK = false;
    bool _goAndPlay = false;
    QTimer* _goAndPlayTimer = nullptr;
    QPointer<partide::DisplayManager> _display;
    QPointer<util::Picture> _connecting;
    QPointer<util::Picture> _authenticating;
    QPointer<partide::components::ErrorWindow> _error;
    QPointer<partide::components::MessageBox> _failure;
    QPointer<partide::SocketManager> _socket;
};

} // namespace lobby
