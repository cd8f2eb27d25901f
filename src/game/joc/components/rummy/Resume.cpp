/*
 * Gives bounds-checked access, by mutable reference, to the formations made for each table area.
 */
#include "game/joc/components/rummy/Resume.h"

namespace game::joc::components::rummy {

std::vector<StructurePtr>& Resume::area(int index) {
    if (index < 0 || index >= AREA_COUNT) {
        // Callers get a mutable reference, so whatever an earlier one added is cleared before the
        // list is handed out again.
        _noArea.clear();
        return _noArea;
    }
    return tableAreas[size_t(index)];
}

} // namespace game::joc::components::rummy
