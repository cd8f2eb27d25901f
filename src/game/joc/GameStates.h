#pragma once

namespace game::joc {

// The state codes of a seat.
struct GameStates {
    static constexpr int DISCONNECTED = -2;
    static constexpr int SITOUT = -1; // declared, never set
    static constexpr int PLAYING = 0;
};

} // namespace game::joc
