/*
 * Creates the lobby's dialogs as child nodes at one shared position, passes calls on to them and
 * sends their events on as its own. The two prompts exist from construction and need no check,
 * while _poker stays null until populate(), so the methods using it test it first. cleanUp()
 * cleans each dialog and then stops listening to it.
 */
#include "lobby/partide/WindowManager.h"

#include "lobby/partide/components/PokerWindow.h"
#include "lobby/partide/components/PromptWindow.h"

namespace lobby::partide {

WindowManager::WindowManager()
    : _invite(new components::InviteWindow)
    , _relog(new components::RelogWindow) {
    for (components::PromptWindow* prompt :
         {static_cast<components::PromptWindow*>(_invite), static_cast<components::PromptWindow*>(_relog)}) {
        prompt->setPos(DIALOG_POS);
        addChild(prompt);
        listen(prompt, [this](const protocol::GameEvent& event) { dispatchEvent(event.clone()); });
    }
}

void WindowManager::showInviteWindow(const QString& inviter, int nr, bool joinable) {
    _invite->show(inviter, nr, joinable);
}

void WindowManager::showRelogWindow(const QString& name, int nr) {
    _relog->show(name, nr);
}

void WindowManager::checkInviteWindow(int nr) {
    // isVisibleTo(this) asks about visibility relative to this node: a prompt counts as shown even
    // while the manager or something above it is hidden, when isVisible() would be false.
    if (_invite->isVisibleTo(this) && _invite->getTableNr() == nr)
        _invite->setVisible(false);
    if (_relog->isVisibleTo(this) && _relog->getTableNr() == nr)
        _relog->setVisible(false);
}

void WindowManager::populate() {
    // Without this a second call would add another dialog with its own listener.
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
    _invite->updateLang();
    _relog->updateLang();
    if (_poker)
        _poker->updateLang();
}

void WindowManager::cleanUp() {
    _invite->cleanUp();
    stopListening(_invite);
    _relog->cleanUp();
    stopListening(_relog);
    if (_poker) {
        _poker->cleanUp();
        stopListening(_poker);
    }
}

} // namespace lobby::partide
