#pragma once

#include <QPointF>
#include <QRgb>
#include <QString>

namespace game::joc::components::rummy {

// Where a tile was at the start of the player's turn. It decides what may go where (a FROM_TABLE tile
// never goes to the rack or the strip), which table codes the move text negates (FROM_HANDS) and what
// counts for the first meld. A tile taken from the strip becomes FROM_HANDS at once.
enum class TurnState : int {
    NONE = 0, // never set yet
    FROM_HANDS = 1,
    FROM_DISCARD = 2,
    FROM_TABLE = 3,
};

// Board constants. Positions are in table coordinates: the table controller's 800 x 480 space, in which
// every board tile is a direct child and every tile move names the point for the tile's top-left.
struct Constants {
    static constexpr double TILE_WIDTH = 32.2; // a tile on the board (scale 0.7)
    static constexpr int TILE_HEIGHT = 44;     // as the grids count it
    static constexpr int TILE_PADDING = 2;
    static constexpr double CELL_WIDTH = TILE_WIDTH + TILE_PADDING;   // 34.2
    static constexpr double CELL_HEIGHT = TILE_HEIGHT + TILE_PADDING; // 46

    // Scales at which tiles are shown.
    static constexpr double BOARD_SCALE = 0.7; // board, wall, deal
    static constexpr double MELD_DIALOG_SCALE = 0.6;
    static constexpr double DOUBLES_SCALE = 0.8;
    static constexpr double SEAT_SCALE = 0.4;

    // Colour codes, and the colour each is drawn in.
    static constexpr int BLACK = 0;
    static constexpr int RED = 1;
    static constexpr int GREEN = 2;
    static constexpr int BLUE = 3;
    static constexpr QRgb colourRgb(int colour) {
        switch (colour) {
        case RED:
            return 0xFF0000;
        case GREEN:
            return 0x109609;
        case BLUE:
            return 0x0000FF;
        default:
            return 0x000000;
        }
    }

    // Game states of the table controller.
    static inline const QString GAME_ON = QStringLiteral("Game On");
    static inline const QString CHANGE_DOUBLES = QStringLiteral("Change doubles");

    // Origins of the board areas in table coordinates (the facade places them there).
    static constexpr QPointF TABLE_GRID_ORIGIN{0, 73};
    static constexpr QPointF RACK_ORIGIN{0, 380};
    static constexpr QPointF STRIP_ORIGIN{120, 0};
};

} // namespace game::joc::components::rummy
