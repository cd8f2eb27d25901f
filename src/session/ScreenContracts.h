#pragma once

#include "platform/DisplayNode.h"

#include <QString>
#include <QStringList>

class QGraphicsSceneMouseEvent;

// What the application object calls on each screen and overlay it creates. Every screen reports upward
// with Game_Data events whose text is a shell command; the application object listens on each.
// cleanUp() (from DisplayNode) removes the listeners a screen added; the shell calls it before dropping it.
namespace app {

// The log-in screen: created once at start-up, never closed and never told anything.
class LoginScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
};

// The room list.
class RoomListScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    // Reloads the rooms and the user's record with the current customer id.
    virtual void loadRooms() = 0;
    // Loads the news feeds again where none arrived.
    virtual void checkIfFeedLoaded() = 0;
    // Follows kaveltoRummy::active: starts or stops the ticker and the rooms timer.
    virtual void activeChanged() = 0;
    // Shows or hides the room list's banner ad.
    virtual void setAdVisibility(bool visible) = 0;
    // The play button's handler; the event is ignored.
    virtual void onPlayButtonClick(QGraphicsSceneMouseEvent* event) = 0;
    virtual void updateLang() = 0;
};

// The lobby of one room; created with the auth pair and the go-and-play word.
class LobbyScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    // Closes the game-server connection; the lobby shows nothing further of the server.
    virtual void closeConnections() = 0;
    virtual void updateLang() = 0;
};

// The game table; created with the auth pair of a table.
class GameScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void closeConnections() = 0;
    virtual void updateLang() = 0;
    virtual void activeChanged() = 0;
};

class SettingsScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    // Starts the transfer of the guest account to a social account.
    virtual void guestToFacebook() = 0;
    virtual void updateLang() = 0;
};

class HelpScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void updateLang() = 0;
};

// Registration of a social user without an account; created with the social id and the e-mail address.
class RegisterScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void updateLang() = 0;
};

class OtherGamesScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void updateLang() = 0;
};

// The daily-bonus slot machine; created with the daily-bonus data text.
class SlotMachineScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void updateLang() = 0;
};

// The guest-to-social form; the shell never relabels it.
class GuestToFacebookScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
};

// The buy-points overlay; the shell sets its visibility.
class PaymentScreen : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
};

// The header bar across the top of the logical screen.
class HeaderBar : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void setUserData(const QString& name, const QString& rating, const QString& level,
                             const QString& country, const QString& email) = 0;
    // While false, the menu button does not open the tab menu.
    virtual void setButtonEnalbed(bool enabled) = 0;
    virtual void updateLang() = 0;
};

// The slide-in tab menu.
class TabMenu : public platform::DisplayNode {
public:
    using DisplayNode::DisplayNode;
    virtual void addTab(const QString& identifier) = 0;
    virtual void removeTab(const QString& identifier) = 0;
    virtual void animate() = 0;
    virtual void showLines() = 0;
    virtual void updateLang() = 0;
    // The identifiers of the tabs, in display order.
    virtual QStringList tabIdentifiers() const = 0;
};

// The splash (sends "hideFrontpage" when done), the connection box (its button sends "checkConnection"),
// the new-version box and the leave-table box are plain display nodes to the shell.

} // namespace app
