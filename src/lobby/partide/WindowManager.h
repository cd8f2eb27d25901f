#pragma once

#include "platform/DisplayNode.h"

#include <QPointer>

namespace lobby::partide {

namespace components {
class InviteWindow;
class PokerWindow;
class RelogWindow;
} // namespace components

// The lobby's dialog holder: the invitation and reconnect prompts from the start, and the create-table
// dialog, built by populate() at "auth ok" and absent before, above them. Every lobby command of its
// dialogs is passed up unchanged.
class WindowManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr QPointF DIALOG_POS{250, 70};

    WindowManager();
    // Builds the create-table dialog, hidden (once).
    void populate();
    // Shows the create-table dialog; nothing before populate().
    void showWindow();
    void showInviteWindow(const QString& inviter, int nr, bool joinable);
    void showRelogWindow(const QString& name, int nr);
    // Hides a prompt shown for table nr (the table is gone).
    void checkInviteWindow(int nr);
    void updateLang();
    void cleanUp() override;

    components::PokerWindow* createTableWindow() const { return _poker; }
    components::InviteWindow* inviteWindow() const { return _invite; }
    components::RelogWindow* relogWindow() const { return _relog; }

private:
    components::InviteWindow* _invite = nullptr;
    components::RelogWindow* _relog = nullptr;
    components::PokerWindow* _poker = nullptr;
};

} // namespace lobby::partide
