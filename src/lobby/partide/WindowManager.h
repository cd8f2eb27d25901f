#pragma once

#include "platform/DisplayNode.h"

#include <QPointer>

namespace lobby::partide {

namespace components {
class PokerWindow;
}

// The lobby's dialog holder. The create-table dialog is built by populate() at "auth ok" and absent
// before; every lobby command of its dialogs is passed up unchanged.
class WindowManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr QPointF DIALOG_POS{250, 70};

    WindowManager();
    // Builds the create-table dialog, hidden (once).
    void populate();
    // Shows the create-table dialog; nothing before populate().
    void showWindow();
    void updateLang();
    void cleanUp() override;

    components::PokerWindow* createTableWindow() const { return _poker; }

private:
    components::PokerWindow* _poker = nullptr;
};

} // namespace lobby::partide
