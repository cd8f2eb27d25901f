#pragma once

#include "game/joc/TableContracts.h"
#include "game/joc/WindowRules.h"

#include <QHash>
#include <QPointer>

namespace platform {
class Timeline;
}

namespace game::joc {

namespace components::windows {
class CancelWindow;
class DeconnectWindow;
class SpectatorWindow;
class StandingsWindow;
class StartWindow;
class TableBox;
class TimeOutWindow;
class WaitWindow;
class WantToWinWindow;
} // namespace components::windows

// The windows holder of the table screen: the eight small windows that tell what the table waits for and
// offer the answers. It makes them once, hidden, shows and hides them by WindowRules, pops four of them in
// and passes their client lines up (Send_Data).
class WindowManager : public TableWindows {
    Q_OBJECT
public:
    using Window = WindowRules::Window;

    WindowManager();
    ~WindowManager() override;

    void addPlayer(int n, bool spectator) override;
    void removePlayer(int n, bool spectator) override;
    void startGame() override;
    void gameEnded(int n, const QString& winner, bool spectator) override;
    void playerReady(const QString& name) override;
    void playerNotReady(const QString& name, int n) override;
    void disconnectedPlayer(int seconds) override;
    void reconnectExpiration() override;
    void playerReconnected() override;
    void showTimeOutWnd() override;
    void showSpectatorWnd();
    void showStandingsWindow(const QList<QPair<QString, int>>& entries) override;
    void updateLang() override;
    void cleanUp() override;

    // Highest score first, as numbers; equal scores keep the order given.
    static QList<QPair<QString, int>> sortStandings(QList<QPair<QString, int>> entries);
    // Where a window starts its pop-in, for its size.
    static QPointF popInStart(Window window, QSizeF size);
    static QPointF restPoint(Window window);

    bool gameStarted() const { return _gameStarted; }
    int playerNumber() const { return _playerNumber; }
    components::windows::TableBox* window(Window which) const;
    // A bit per window that is visible (WindowRules::bit).
    unsigned visibleWindows() const;

    components::windows::DeconnectWindow* deconnectWindow() const { return _decWnd; }
    components::windows::StandingsWindow* standingsWindow() const { return _standingsWindow; }

protected:
    void onAddedToDisplay() override;

private:
    void applySteps(const WindowRules::Steps& steps);
    void popIn(Window which);

    int _playerNumber = 0;
    bool _gameStarted = false;
    components::windows::DeconnectWindow* _decWnd = nullptr;
    components::windows::StartWindow* _startWindow = nullptr;
    components::windows::CancelWindow* _cancelWindow = nullptr;
    components::windows::WantToWinWindow* _wantToWinWnd = nullptr;
    components::windows::TimeOutWindow* _timeOutWnd = nullptr;
    components::windows::SpectatorWindow* _spectatorWnd = nullptr;
    components::windows::WaitWindow* _waitWindow = nullptr;
    components::windows::StandingsWindow* _standingsWindow = nullptr;
    QHash<int, QPointer<platform::Timeline>> _popIns;
};

} // namespace game::joc
