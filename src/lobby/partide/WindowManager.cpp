#include "lobby/partide/WindowManager.h"

#include "lobby/partide/components/PokerWindow.h"

namespace lobby::partide {

WindowManager::WindowManager() = default;

void WindowManager::populate() {
    if (_poker)
        return;
    _poker = new components::PokerWindow;
    _poker->setPos(DIALOG_POS);
    _poker->setVisible(false);
    addChild(_poker);
    listen(_poker, [this](const protocol::GameEvent& event) { dispatchEvent(event.clone()); });
}

void WindowManager::showWindow() {
    if (_poker)
        _poker->show();
}

void WindowManager::updateLang() {
    if (_poker)
        _poker->updateLang();
}

void WindowManager::cleanUp() {
    if (_poker) {
        _poker->cleanUp();
        stopListening(_poker);
    }
}

} // namespace lobby::partide
