/*
 * Carries out on real display objects what WindowRules decides. A table event enters through a
 * public method, which updates the player count or the running-game flag where needed, asks
 * WindowRules for an ordered list of steps and hands it to applySteps; that shows, hides or pops
 * in the boxes. The boxes exist only once onAddedToDisplay has run; until then applySteps skips
 * them, while the count and the flag are still kept. In the other direction, a box's Send_Data
 * events are dispatched again from here.
 */
#include "game/joc/WindowManager.h"

#include "game/joc/GameProperties.h"
#include "game/joc/components/windows/TableWindows.h"
#include "platform/Motion.h"
#include "platform/Tween.h"
#include "util/Lang.h"

#include <algorithm>

namespace game::joc {

using namespace components::windows;

WindowManager::WindowManager() = default;
WindowManager::~WindowManager() = default;

QPointF WindowManager::restPoint(Window window) {
    switch (window) {
    case Window::WantToWin:
    case Window::Standings:
        return {-100, -100};
    default:
        return {-50, -70};
    }
}

// For a box of 200 by 100, Deconnect starts at (-50, -70) + (100, 50) = (50, -20), while TimeOut
// starts at (100, 50) and slides to its rest point as it grows.
QPointF WindowManager::popInStart(Window window, QSizeF size) {
    const QPointF half(size.width() / 2, size.height() / 2);
    switch (window) {
    case Window::Deconnect:
    case Window::WantToWin:
        return restPoint(window) + half; // it grows out of its own centre
    default:
        return half;
    }
}

void WindowManager::onAddedToDisplay() {
    _decWnd = new DeconnectWindow;
    _startWindow = new StartWindow;
    _cancelWindow = new CancelWindow;
    _wantToWinWnd = new WantToWinWindow;
    _timeOutWnd = new TimeOutWindow;
    _spectatorWnd = new SpectatorWindow;
    _waitWindow = new WaitWindow;
    _standingsWindow = new StandingsWindow;
    // Adding the boxes in the order of the enum sets their drawing order. This loop and the others
    // like it take Standings as the last enumerator, so a window added after it would be left out.
    for (int i = 0; i <= int(Window::Standings); ++i) {
        TableBox* box = window(Window(i));
        box->setPos(restPoint(Window(i)));
        box->setVisible(false);
        addChild(box);
        listen(box, [this](const protocol::GameEvent& event) {
            if (event.type() == protocol::GameEvent::Send_Data)
                dispatchEvent(event.clone());
        });
    }
}

// Null before onAddedToDisplay, so callers test the answer. The switch has no default, which lets
// a compiler warn when a new enumerator has no case.
TableBox* WindowManager::window(Window which) const {
    switch (which) {
    case Window::Deconnect:
        return _decWnd;
    case Window::Start:
        return _startWindow;
    case Window::Cancel:
        return _cancelWindow;
    case Window::WantToWin:
        return _wantToWinWnd;
    case Window::TimeOut:
        return _timeOutWnd;
    case Window::Spectator:
        return _spectatorWnd;
    case Window::Wait:
        return _waitWindow;
    case Window::Standings:
        return _standingsWindow;
    }
    return nullptr;
}

// A box not made yet counts as hidden. With Start (bit 1) and Wait (bit 6) visible the answer is 2
// + 64 = 66.
unsigned WindowManager::visibleWindows() const {
    unsigned visible = 0;
    for (int i = 0; i <= int(Window::Standings); ++i) {
        const TableBox* box = window(Window(i));
        if (box && box->isVisible())
            visible |= WindowRules::bit(Window(i));
    }
    return visible;
}

// Steps run in list order, so when two name the same window the later one decides.
void WindowManager::applySteps(const WindowRules::Steps& steps) {
    for (const WindowRules::Step& step : steps) {
        TableBox* box = window(step.window);
        if (!box)
            continue;
        switch (step.change) {
        case WindowRules::Change::Show:
            box->setVisible(true);
            break;
        case WindowRules::Change::ShowPressStart:
            box->setText(
                util::Lang::getLang(QStringLiteral("framework_game_table_press_start_button_message")));
            box->setVisible(true);
            break;
        case WindowRules::Change::Hide:
            // Otherwise a running pop-in would go on changing the hidden box. Stopping halfway
            // leaves scale, opacity and position in between, which does no harm: the windows that
            // WindowRules pops in are never shown by a plain Show, and popIn sets all three anew.
            if (auto tween = _popIns.value(int(step.window)))
                tween->stop();
            box->setVisible(false);
            break;
        case WindowRules::Change::PopIn:
            popIn(step.window);
            break;
        }
    }
}

// The box must already exist, since it is used here without a test; applySteps makes that test
// before calling.
void WindowManager::popIn(Window which) {
    TableBox* box = window(which);
    // One timeline per window, made at its first pop-in and reused. It is a child of this object
    // and goes with it; clearing it first keeps the tweens of an earlier pop-in from running
    // beside the new ones.
    QPointer<platform::Timeline>& tween = _popIns[int(which)];
    if (!tween)
        tween = new platform::Timeline(this);
    tween->clear();
    // A window already shown pops in again from the start.
    box->setPos(popInStart(which, QSizeF(box->width(), box->height())));
    box->setScale(platform::motion::WINDOW_POP_IN_SCALE);
    box->setOpacity(0);
    box->setVisible(true);
    const int ms = platform::motion::WINDOW_POP_IN_MS;
    const QEasingCurve& easing = platform::motion::WINDOW_POP_IN_EASING;
    tween->to(box, "scale", 1.0, ms, easing)
        .to(box, "opacity", 1.0, ms, easing)
        .to(box, "pos", restPoint(which), ms, easing);
    tween->play();
}

void WindowManager::addPlayer(int n, bool spectator) {
    _playerNumber = n;
    // The flag keeps the wait and start windows away when somebody joins during a running game.
    applySteps(WindowRules::join(n, spectator, _gameStarted));
}

void WindowManager::removePlayer(int n, bool spectator) {
    _playerNumber = n;
    applySteps(WindowRules::leave(n, spectator));
}

void WindowManager::startGame() {
    applySteps(WindowRules::gameStart());
    _gameStarted = true;
}

void WindowManager::gameEnded(int n, const QString&, bool spectator) {
    _playerNumber = n;
    // Cleared so that the next join may offer the start or wait window again.
    _gameStarted = false;
    applySteps(WindowRules::gameEnded(n, spectator));
}

void WindowManager::playerReady(const QString& name) {
    // Only my own name changes anything: the start and cancel windows concern my seat alone.
    applySteps(WindowRules::ready(name == GameProperties::_numeUtl));
}

void WindowManager::playerNotReady(const QString& name, int n) {
    applySteps(WindowRules::notReady(name == GameProperties::_numeUtl, n));
}

void WindowManager::disconnectedPlayer(int seconds) {
    applySteps(WindowRules::disconnected());
    // Steps carry no numbers, so the seconds are handed to the window directly, after its pop-in
    // has begun.
    if (_decWnd)
        _decWnd->show(seconds);
}

void WindowManager::reconnectExpiration() {
    applySteps(WindowRules::reconnectExpired());
}

void WindowManager::playerReconnected() {
    applySteps(WindowRules::reconnected());
}

void WindowManager::showTimeOutWnd() {
    applySteps(WindowRules::timeOut());
}

void WindowManager::showSpectatorWnd() {
    popIn(Window::Spectator);
}

QList<QPair<QString, int>> WindowManager::sortStandings(QList<QPair<QString, int>> entries) {
    // The sort works on the by-value copy, so the caller's list keeps its order. A 5, B 9, C 5
    // becomes B, A, C.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return entries;
}

void WindowManager::showStandingsWindow(const QList<QPair<QString, int>>& entries) {
    // No rule in WindowRules names the standings, so the sorted entries go straight to their
    // window instead of through applySteps.
    if (_standingsWindow)
        _standingsWindow->showStandings(sortStandings(entries));
}

void WindowManager::updateLang() {
    for (int i = 0; i <= int(Window::Standings); ++i) {
        if (TableBox* box = window(Window(i)))
            box->updateLang();
    }
}

void WindowManager::cleanUp() {
    for (int i = 0; i <= int(Window::Standings); ++i) {
        if (TableBox* box = window(Window(i))) {
            box->cleanUp();
            stopListening(box);
        }
    }
    // A pop-in still running would otherwise go on changing its box after the clean-up.
    for (const QPointer<platform::Timeline>& tween : std::as_const(_popIns)) {
        if (tween)
            tween->stop();
    }
}

} // namespace game::joc
