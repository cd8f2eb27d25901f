#pragma once

#include <QList>

namespace game::joc::components::rummy {

struct GridCell;

// A working record of one formation of the table grid: a maximal block of occupied cells of one row.
// It is made while a drop is handled and let go afterwards.
class Formation {
public:
    // The grid's own kinds, numbered run 0, set 1: a type of their own, so that they never mix with
    // Structure's kinds.
    enum class Kind : int {
        RUN = 0,
        SET = 1,
    };
    static constexpr Kind RUN = Kind::RUN;
    static constexpr Kind SET = Kind::SET;

    Kind _type = RUN;
    QList<GridCell*> _cells_arr;     // left to right
    QList<GridCell*> _cellsJoly_arr; // the cells among them that hold jokers, left to right

    // Cuts the formation after its first n cells: the answer holds the cells from position n on, which
    // this one loses. The answer's joker cells are left empty and this one's are not updated.
    Formation splice(int n);

    bool isEmpty() const { return _cells_arr.isEmpty(); }
    int size() const { return int(_cells_arr.size()); }
};

} // namespace game::joc::components::rummy
