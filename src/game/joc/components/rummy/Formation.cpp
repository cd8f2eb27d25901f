/*
 * Cuts a formation record in two; n is clamped to its size, so either part may come out empty.
 */
#include "game/joc/components/rummy/Formation.h"

#include <algorithm>

namespace game::joc::components::rummy {

Formation Formation::splice(int n) {
    n = std::clamp(n, 0, int(_cells_arr.size()));
    Formation rest;
    rest._type = _type;
    rest._cells_arr = _cells_arr.mid(n);
    _cells_arr.resize(n);
    return rest;
}

} // namespace game::joc::components::rummy
