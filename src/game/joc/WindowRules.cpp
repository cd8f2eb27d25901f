/*
 * Pure functions that map a table event to an ordered list of window changes, without touching any
 * window. The caller supplies the whole situation (seat count, spectator, running game), so equal
 * arguments give equal steps. A window not named in a list keeps its state, and a later step
 * overrides an earlier one on the same window.
 */
#include "game/joc/WindowRules.h"

namespace game::joc {

using W = WindowRules::Window;
using C = WindowRules::Change;

// For a player before the game, n = 2 shows Wait and hides Start, while n = 4 does the reverse. A
// spectator, or anyone during a game, gets both hidden.
WindowRules::Steps WindowRules::join(int n, bool spectator, bool started) {
    Steps steps;
    steps.append({W::Spectator, spectator && n < MIN_PLAYERS ? C::PopIn : C::Hide});
    if (!spectator && !started && n >= MAX_PLAYERS)
        steps << Step{W::Start, C::ShowPressStart} << Step{W::Wait, C::Hide};
    else if (!spectator && !started)
        steps << Step{W::Wait, C::Show} << Step{W::Start, C::Hide};
    else
        steps << Step{W::Wait, C::Hide} << Step{W::Start, C::Hide};
    return steps;
}

// A spectator who still sees a full table gets just the two hides.
WindowRules::Steps WindowRules::leave(int n, bool spectator) {
    Steps steps{{W::Start, C::Hide}, {W::Cancel, C::Hide}};
    if (spectator && n < MIN_PLAYERS)
        steps.append({W::Spectator, C::PopIn});
    else if (!spectator)
        steps.append({W::Wait, C::Show}); // also while a game is running
    return steps;
}

WindowRules::Steps WindowRules::gameStart() {
    return {{W::Start, C::Hide}, {W::Cancel, C::Hide}, {W::Wait, C::Hide}};
}

// With n = 4 a player is offered a new start at once; with 3 the wait window comes instead.
WindowRules::Steps WindowRules::gameEnded(int n, bool spectator) {
    Steps steps{{W::Deconnect, C::Hide}, {W::WantToWin, C::Hide}, {W::TimeOut, C::Hide}};
    if (!spectator && n >= MIN_PLAYERS)
        steps << Step{W::Start, C::ShowPressStart} << Step{W::Wait, C::Hide};
    else if (!spectator)
        steps << Step{W::Start, C::Hide} << Step{W::Wait, C::Show};
    else if (n < MIN_PLAYERS)
        steps << Step{W::Spectator, C::PopIn};
    return steps;
}

WindowRules::Steps WindowRules::ready(bool mine) {
    if (!mine)
        return {};
    return {{W::Start, C::Hide}, {W::Cancel, C::Show}};
}

WindowRules::Steps WindowRules::notReady(bool mine, int n) {
    Steps steps;
    if (mine)
        steps << Step{W::Start, C::Show} << Step{W::Cancel, C::Hide};
    // Must come after the steps above: with mine and n = 3, Start is shown and then hidden again,
    // so it ends hidden.
    if (n < MIN_PLAYERS)
        steps.append({W::Start, C::Hide});
    return steps;
}

WindowRules::Steps WindowRules::disconnected() {
    return {{W::Deconnect, C::PopIn}};
}

WindowRules::Steps WindowRules::reconnectExpired() {
    return {{W::Deconnect, C::Hide}, {W::WantToWin, C::PopIn}};
}

WindowRules::Steps WindowRules::reconnected() {
    return {{W::Deconnect, C::Hide}, {W::WantToWin, C::Hide}};
}

WindowRules::Steps WindowRules::timeOut() {
    return {{W::TimeOut, C::PopIn}};
}

// Starting from 2 (Start visible), the steps of ready(true) clear bit 1 and set bit 2, giving 4.
unsigned WindowRules::apply(unsigned visible, const Steps& steps) {
    for (const Step& step : steps) {
        if (step.change == C::Hide)
            visible &= ~bit(step.window);
        else
            visible |= bit(step.window);
    }
    return visible;
}

} // namespace game::joc
