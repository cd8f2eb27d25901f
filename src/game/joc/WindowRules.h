#pragma once

#include <QList>

namespace game::joc {

// When the table's windows show: a plain model of the windows holder's rules. Each moment gives the
// changes to make, in order; the holder applies them to its windows.
class WindowRules {
public:
    WindowRules() = delete;

    static constexpr int MIN_PLAYERS = 4;
    static constexpr int MAX_PLAYERS = 4;

    // In drawing order, the standings on top.
    enum class Window { Deconnect, Start, Cancel, WantToWin, TimeOut, Spectator, Wait, Standings };
    // ShowPressStart shows the start window with its text set back to the press-start message.
    enum class Change { Show, ShowPressStart, Hide, PopIn };
    struct Step {
        Window window;
        Change change;
        bool operator==(const Step&) const = default;
    };
    using Steps = QList<Step>;

    // n: the number of seat panels; spectator: I watch the table; started: a game is running.
    static Steps join(int n, bool spectator, bool started);
    static Steps leave(int n, bool spectator);
    static Steps gameStart();
    static Steps gameEnded(int n, bool spectator);
    static Steps ready(bool mine);
    static Steps notReady(bool mine, int n);
    static Steps disconnected();
    static Steps reconnectExpired();
    static Steps reconnected();
    static Steps timeOut();

    // The windows visible after the steps, from those visible before (a bit per window).
    static unsigned apply(unsigned visible, const Steps& steps);
    static unsigned bit(Window window) { return 1u << unsigned(window); }
};

} // namespace game::joc
