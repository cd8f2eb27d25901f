// The drop rules of the table grid: where a dropped tile goes, what jokers come to stand for, which
// tiles are enabled or unlocked, and that a drop with no place changes nothing.
#include "game/joc/components/rummy/GridArea.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/TileCode.h"
#include "support/TableRows.h"
#include "support/Warnings.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <set>

using namespace game::joc::components::rummy;
using namespace testsupport;

namespace {

// Every row but row 0 holds lone tiles in every other column, so that no cell there lies alone.
const QString CROWDED_ROW = QStringLiteral("1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k");

// Puts row0 on top of copies of CROWDED_ROW, joined by the " / " that parts rows in the token
// text. The copies have tiles in columns 0, 2, 4 up to 16, so each gap between them touches a tile
// and a bounced tile finds no place below row 0.
QString crowdedBelow(const QString& row0) {
    QStringList rows{row0};
    // Starts at 1 because row0 is already in the list, and runs to GridArea::ROWS so that no empty
    // row is left to bounce into.
    for (int r = 1; r < GridArea::ROWS; ++r)
        rows << CROWDED_ROW;
    return rows.join(QStringLiteral(" / "));
}

// Each tile of the matrix with the number of the block (maximal run of occupied cells of a row) it is in.
std::map<Tile*, int> blocks(const GridArea::Matrix& m) {
    std::map<Tile*, int> out;
    int block = 0;
    for (const auto& row : m) {
        // Reset for each row: a run that ends in the last column and one that starts in column 0
        // of the next row are different blocks.
        bool inBlock = false;
        for (const TileRef& t : row) {
            if (!t) {
                inBlock = false;
                continue;
            }
            // The number goes up at the first tile of a run only. A row ". 5r 6r . 8b" on top of
            // the table gives 1 to both red tiles and 2 to the 8b.
            if (!inBlock)
                ++block;
            inBlock = true;
            // Keyed by tile because the numbers mean something within one call only: a split in
            // row 0 raises the numbers of all blocks after it.
            out[t.data()] = block;
        }
    }
    return out;
}

// Both parts are needed to see that nothing changed: the table text shows what lies in the cells,
// the list also covers tiles of the box that are not on the table, such as the one being dropped.
struct Snapshot {
    QString table;
    std::vector<QString> tiles; // every tile of the box, with its flags
    // Compares the list entry by entry, so both snapshots must come from the same box with no tile
    // made in between.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const GridArea& grid, const TileBox& box) {
    Snapshot s{describe(grid), {}};
    for (std::size_t i = 0; i < box.size(); ++i)
        s.tiles.push_back(token(box.at(i)));
    return s;
}

} // namespace

// Each test fills a grid with tiles from a TileBox, puts a tile over a cell and calls takeTile().
// A drop ends in one of three ways: the tile joins a formation, it bounces to a cell with no
// neighbours, or, when there is no such cell, takeTile() returns false and must leave everything
// untouched.
class TestDropRules : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Row 0 before (tokens from column 0), the drop column in row 0, the dropped tile, the table after.
    void drop_data() {
        // In the tokens "." is an empty cell, "J6r" a joker standing for 6 red and "J" one
        // standing for nothing. "*" marks a tile from the rack, "+" an enabled tile, and "^" is
        // found on jokers that were swapped out. " / " begins the next row, and empty cells at the
        // end are left off.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("after");

        // Alone
        QTest::newRow("alone") << "" << 3 << "5r*"
                               << ". . . 5r*";
        // The joker comes with 6 red from earlier and loses it, as there is no neighbour to take a
        // value from.
        QTest::newRow("a joker alone stands for nothing") << "" << 3 << "J6r*"
                                                          << ". . . J*";
        // Column 4 is the gap between 6r and 8b. The 7b would fit in front of the 8b, but only 5r
        // 6r is tried, so it bounces to column 8, with column 7 left empty to keep it apart.
        QTest::newRow("between two formations only the left one is tried")
            << ". . 5r 6r . 8b 9b" << 4 << "7b*"
            << ". . 5r 6r . 8b 9b . 7b*";

        // One tile
        QTest::newRow("7 right of a lone 8 goes in front") << ". . 8r" << 3 << "7r*"
                                                           << ". 7r* 8r";
        // A plain 13 does not start a pair with a lone 1, although a joker put left of a lone 1
        // does become 13 and the pair 12 13 does take a 1.
        QTest::newRow("13 next to a lone 1 bounces") << ". . 1r" << 3 << "13r*"
                                                     << ". . 1r . 13r*";
        QTest::newRow("same number, other colour: a set") << ". . 8r" << 2 << "8b*"
                                                          << ". . 8r 8b*";
        // Dropped on the joker's own cell, the 5 goes in front and the joker becomes the next
        // number, 6. Dropped to the right of it, as in the next row, the 5 goes behind and the
        // joker becomes 4.
        QTest::newRow("5 on a lone joker") << ". . J" << 2 << "5r*"
                                           << ". 5r* J6r";
        QTest::newRow("5 right of a lone joker") << ". . J" << 3 << "5r*"
                                                 << ". . J4r 5r*";
        // The number after 13 is 1, and in the next row the number before 1 is 13: the joker's
        // value goes round at both ends.
        QTest::newRow("13 on a lone joker") << ". . J" << 2 << "13r*"
                                            << ". 13r* J1r";
        QTest::newRow("1 right of a lone joker") << ". . J" << 3 << "1r*"
                                                 << ". . J13r 1r*";
        QTest::newRow("joker on a lone 9") << ". . 9b" << 2 << "J*"
                                           << ". . 9b J10b*";
        QTest::newRow("joker left of a lone 9") << ". . 9b" << 1 << "J*"
                                                << ". J8b* 9b";
        QTest::newRow("joker on a lone 13") << ". . 13b" << 2 << "J*"
                                            << ". . 13b J1b*";
        QTest::newRow("joker left of a lone 1") << ". . 1b" << 1 << "J*"
                                                << ". J13b* 1b";
        // Neither joker can give the other a value, so the dropped one loses its 5 red and bounces
        // past the gap in column 3.
        QTest::newRow("joker on a lone joker bounces, standing for nothing") << ". . J" << 2 << "J5r*"
                                                                             << ". . J . J*";

        // Two plain tiles
        QTest::newRow("joker on the pair 5 5 takes the free colour") << ". . 5k 5r" << 2 << "J*"
                                                                     << ". . 5k 5r J5g*";
        QTest::newRow("5 blue joins 5 black, 5 red") << ". . 5k 5r" << 2 << "5b*"
                                                     << ". . 5k 5r 5b*";
        // A set takes each colour once; 5 black is there already, so the tile goes to column 5
        // behind an empty cell.
        QTest::newRow("5 black on 5 black, 5 red bounces") << ". . 5k 5r" << 2 << "5k*"
                                                           << ". . 5k 5r . 5k*";
        // The tile of the pair that is hit picks the side: on the 3 the joker goes in front as 2,
        // on the 4 it goes behind as 5.
        QTest::newRow("joker on the 3 of 3 4") << ". . 3r 4r" << 2 << "J*"
                                               << ". J2r* 3r 4r";
        QTest::newRow("joker left of 3 4") << ". . 3r 4r" << 1 << "J*"
                                           << ". J2r* 3r 4r";
        QTest::newRow("joker on the 4 of 3 4") << ". . 3r 4r" << 3 << "J*"
                                               << ". . 3r 4r J5r*";
        QTest::newRow("joker right of 3 4") << ". . 3r 4r" << 4 << "J*"
                                            << ". . 3r 4r J5r*";
        // Nothing goes in front of a 1 that already has its 2, so the joker changes sides and
        // becomes 3.
        QTest::newRow("joker left of 1 2") << ". . 1r 2r" << 1 << "J*"
                                           << ". . 1r 2r J3r*";
        QTest::newRow("joker right of 12 13") << ". . 12r 13r" << 4 << "J*"
                                              << ". . 12r 13r J1r*";
        QTest::newRow("1 after 12 13") << ". . 12r 13r" << 3 << "1r*"
                                       << ". . 12r 13r 1r*";
        QTest::newRow("other colour on a pair run bounces") << ". . 3r 4r" << 3 << "5b*"
                                                            << ". . 3r 4r . 5b*";

        // Two tiles with a joker
        QTest::newRow("4, joker(5) plus 5: the joker swap") << ". . 4r J5r" << 3 << "5r*"
                                                            << ". . 4r+ 5r*+ . J5r+^";
        // The 6 is dropped on the joker but does not equal its value, so there is no swap and it
        // goes behind. A plain 5 red, as in the row above, takes the joker's cell.
        QTest::newRow("4, joker(5) plus 6") << ". . 4r J5r" << 3 << "6r*"
                                            << ". . 4r J5r 6r*";
        QTest::newRow("4, joker plus 3") << ". . 4r J5r" << 2 << "3r*"
                                         << ". 3r* 4r J5r";
        QTest::newRow("12, joker plus 1") << ". . 12r J13r" << 3 << "1r*"
                                          << ". . 12r J13r 1r*";
        // In a pair the joker's value is not settled yet: 4 black turns the start of a run into a
        // set, and the joker changes from 5 red to 4 green.
        QTest::newRow("4, joker plus 4 black: a set") << ". . 4r J5r" << 3 << "4k*"
                                                      << ". . 4r J4g 4k*";
        QTest::newRow("joker(3), 4 plus 2") << ". . J3r 4r" << 2 << "2r*"
                                            << ". 2r* J3r 4r";
        // The 3 takes column 2 and the joker moves behind a gap to column 5, still standing for 3
        // red. All tiles of the formation come out enabled, the joker as well.
        QTest::newRow("joker(3), 4 plus 3: the joker swap") << ". . J3r 4r" << 2 << "3r*"
                                                            << ". . 3r*+ 4r+ . J3r+^";
        QTest::newRow("joker(3), 4 plus 5") << ". . J3r 4r" << 3 << "5r*"
                                            << ". . J3r 4r 5r*";
        QTest::newRow("joker(12), 13 plus 1") << ". . J12r 13r" << 3 << "1r*"
                                              << ". . J12r 13r 1r*";
        QTest::newRow("joker, 4 red plus 4 black: a set") << ". . J3r 4r" << 3 << "4k*"
                                                          << ". . J4g 4r 4k*";
        QTest::newRow("joker on 5, joker") << ". . 5r J6r" << 3 << "J*"
                                           << ". . 5r J6r J7r*";
        // With a joker in the pair, a drop on the first tile still puts the new joker at the end;
        // compare the 3 of 3 4, where it went in front. Only a drop to the left of the pair, two
        // rows below, puts it in front.
        QTest::newRow("joker on the 5 of 5, joker") << ". . 5r J6r" << 2 << "J*"
                                                    << ". . 5r J6r J7r*";
        QTest::newRow("joker on the joker of joker, 5") << ". . J4r 5r" << 2 << "J*"
                                                        << ". . J4r 5r J6r*";
        QTest::newRow("joker left of 5, joker") << ". . 5r J6r" << 1 << "J*"
                                                << ". J4r* 5r J6r";
        // In front of a joker standing for 1 there is no number left, so the new one goes to the
        // end as 3.
        QTest::newRow("joker left of joker, 2") << ". . J1r 2r" << 1 << "J*"
                                                << ". . J1r 2r J3r*";
        // Where the two-joker rules would leave 1 to 13, the three still make a run of numbers 1 to 13.
        QTest::newRow("joker right of 12, joker") << ". . 12r J13r" << 3 << "J*"
                                                  << ". . 12r J13r J1r*";
        // The 1 behind a 13 closes the run, as no 2 may follow it. The joker is dropped on the
        // right but has to go in front as 12.
        QTest::newRow("joker right of 13, joker") << ". . 13r J1r" << 3 << "J*"
                                                  << ". J12r* 13r J1r";
        QTest::newRow("joker left of 13, joker") << ". . 13r J1r" << 1 << "J*"
                                                 << ". J12r* 13r J1r";
        QTest::newRow("joker left of joker, 1") << ". . J13r 1r" << 1 << "J*"
                                                << ". J12r* J13r 1r";
        QTest::newRow("joker right of joker, 1") << ". . J13r 1r" << 3 << "J*"
                                                 << ". J12r* J13r 1r";
        QTest::newRow("joker right of joker, 13") << ". . J12r 13r" << 3 << "J*"
                                                  << ". . J12r 13r J1r*";

        // Runs of three or more
        QTest::newRow("run 5 6 7 plus 1 bounces") << ". . 5r 6r 7r" << 3 << "1r*"
                                                  << ". . 5r 6r 7r . 1r*";
        QTest::newRow("run 2 3 4 plus 1") << ". . 2r 3r 4r" << 3 << "1r*"
                                          << ". 1r* 2r 3r 4r";
        QTest::newRow("run 11 12 13 plus 1") << ". . 11r 12r 13r" << 3 << "1r*"
                                             << ". . 11r 12r 13r 1r*";
        // A 1 would fit before the 2 and after the 13; it goes after the 13, and no tile has to
        // shift.
        QTest::newRow("run 2 to 13 plus 1 goes to the end")
            << "2r 3r 4r 5r 6r 7r 8r 9r 10r 11r 12r 13r" << 3 << "1r*"
            << "2r 3r 4r 5r 6r 7r 8r 9r 10r 11r 12r 13r 1r*";
        QTest::newRow("run plus another colour bounces") << ". . 5r 6r 7r" << 3 << "8b*"
                                                         << ". . 5r 6r 7r . 8b*";
        // A 1 behind 13 is the last number: the run does not go on round to 2.
        QTest::newRow("run 12 13 1 plus 2 bounces") << ". . 12r 13r 1r" << 3 << "2r*"
                                                    << ". . 12r 13r 1r . 2r*";
        // An old joker, one without "*", gives up its place inside a run to a tile from the rack
        // but not to the same tile from the table. A new joker, two rows below, gives it up to a
        // table tile too.
        QTest::newRow("6 from the rack takes an old joker's place") << ". . 5r J6r 7r" << 3 << "6r*"
                                                                    << ". . 5r+ 6r*+ 7r+ . J6r+^";
        QTest::newRow("6 from the table cannot take an old joker's place") << ". . 5r J6r 7r" << 3 << "6r"
                                                                           << ". . 5r J6r 7r . 6r";
        QTest::newRow("6 from the table takes a new joker's place") << ". . 5r J6r* 7r" << 3 << "6r"
                                                                    << ". . 5r+ 6r+ 7r+ . J6r*+^";
        // The 7 does not match the joker's 6, so there is no swap, and no tile of the run gains a
        // "+" although its joker is new.
        QTest::newRow("a new joker's run: a tile of its last number bounces, nothing enabled")
            << ". . 5r J6r* 7r" << 3 << "7r*"
            << ". . 5r J6r* 7r . 7r*";
        QTest::newRow("an old joker's run is not split") << ". . 5r J6r 7r 8r" << 4 << "7r*"
                                                         << ". . 5r J6r 7r 8r . 7r*";
        // The run lies in columns 2 to 5. After the split 5 6 7 stay in 2 to 4, column 5 becomes
        // the gap, and the dropped 7 starts a second run in column 6 with the 8 moved to 7. The
        // run's own tiles are enabled, the dropped one is not.
        QTest::newRow("a new joker's run is split, every tile enabled first")
            << ". . 5r J6r* 7r 8r" << 4 << "7r*"
            << ". . 5r+ J6r*+ 7r+ . 7r* 8r+";
        // Without a joker the split is allowed as well, but no tile is enabled by it.
        QTest::newRow("a run without jokers is split") << ". . 5r 6r 7r 8r" << 4 << "7r*"
                                                       << ". . 5r 6r 7r . 7r* 8r";
        QTest::newRow("1 in the place of a joker standing for 1") << ". . J1r 2r 3r" << 2 << "1r*"
                                                                  << ". . 1r*+ 2r+ 3r+ . J1r+^";
        QTest::newRow("two old jokers: the run is not split") << ". . 5r J6r 7r J8r 9r" << 4 << "7r*"
                                                              << ". . 5r J6r 7r J8r 9r . 7r*";
        // The old joker standing for 8 is replaced although the run must not be split: the swap
        // goes by the joker whose value matches, here the second, and the first one stays where it
        // is.
        QTest::newRow("two old jokers: a tile from the rack takes the second's place")
            << ". . 5r J6r 7r J8r 9r" << 4 << "8r*"
            << ". . 5r+ J6r+ 7r+ 8r*+ 9r+ . J8r+^";
        QTest::newRow("two new jokers: the run is split") << ". . 5r J6r* 7r J8r* 9r" << 4 << "7r*"
                                                          << ". . 5r+ J6r*+ 7r+ . 7r* J8r*+ 9r+";
        // One old joker is enough to forbid the split, even next to a new one.
        QTest::newRow("a new and an old joker: the run is not split") << ". . 5r J6r* 7r J8r 9r" << 4 << "7r*"
                                                                      << ". . 5r J6r* 7r J8r 9r . 7r*";
        // Growing at an end leaves the old joker's place alone, so a tile from the table is
        // welcome here, unlike the 6 above.
        QTest::newRow("an old joker's run takes a tile from the table at its end")
            << ". . 5r J6r 7r" << 4 << "8r"
            << ". . 5r J6r 7r 8r";
        QTest::newRow("two old jokers: a tile in front") << ". . 5r J6r 7r J8r 9r" << 2 << "4r*"
                                                         << ". 4r* 5r J6r 7r J8r 9r";
        QTest::newRow("joker on the 4 of 4 5 6 7") << ". . 4b 5b 6b 7b" << 2 << "J*"
                                                   << ". J3b* 4b 5b 6b 7b";
        // The run lies in columns 2 to 5. A joker dropped on columns 2 or 3 goes in front as 3,
        // one dropped on column 4 goes behind as 8: the half that is hit decides.
        QTest::newRow("joker on the 5 of 4 5 6 7") << ". . 4b 5b 6b 7b" << 3 << "J*"
                                                   << ". J3b* 4b 5b 6b 7b";
        QTest::newRow("joker left of 4 5 6 7") << ". . 4b 5b 6b 7b" << 1 << "J*"
                                               << ". J3b* 4b 5b 6b 7b";
        QTest::newRow("joker on the 6 of 4 5 6 7") << ". . 4b 5b 6b 7b" << 4 << "J*"
                                                   << ". . 4b 5b 6b 7b J8b*";
        QTest::newRow("joker right of 4 5 6 7") << ". . 4b 5b 6b 7b" << 6 << "J*"
                                                << ". . 4b 5b 6b 7b J8b*";
        // The left half is hit, but there is nothing below 1, so the joker goes to the other end
        // as 4.
        QTest::newRow("joker on the left of 1 2 3") << ". . 1b 2b 3b" << 2 << "J*"
                                                    << ". . 1b 2b 3b J4b*";
        QTest::newRow("joker on the right of 11 12 13") << ". . 11b 12b 13b" << 4 << "J*"
                                                        << ". . 11b 12b 13b J1b*";
        // The right half is hit, but the 1 behind 13 closes the run, so the joker goes in front as
        // 11.
        QTest::newRow("joker on the right of 12 13 1") << ". . 12b 13b 1b" << 4 << "J*"
                                                       << ". J11b* 12b 13b 1b";
        QTest::newRow("joker on the left of 1 to 13")
            << "1b 2b 3b 4b 5b 6b 7b 8b 9b 10b 11b 12b 13b" << 0 << "J*"
            << "1b 2b 3b 4b 5b 6b 7b 8b 9b 10b 11b 12b 13b J1b*";
        // The run has its 12 already. Although its joker is new, the run is not split at that
        // number, and the tile goes to column 8, past the gap.
        QTest::newRow("run ending 13 1 with a new joker: a plain tile above the first bounces")
            << ". . 10r J11r* 12r 13r 1r" << 3 << "12r*"
            << ". . 10r J11r* 12r 13r 1r . 12r*";

        // Sets of three or more
        QTest::newRow("joker on a set of three takes the free colour") << ". . 5r 5b 5k" << 3 << "J*"
                                                                       << ". . 5r 5b 5k J5g*";
        QTest::newRow("5 green joins 5 red 5 blue 5 black") << ". . 5r 5b 5k" << 3 << "5g*"
                                                            << ". . 5r 5b 5k 5g*";
        QTest::newRow("5 red on 5 red 5 blue 5 black bounces") << ". . 5r 5b 5k" << 3 << "5r*"
                                                               << ". . 5r 5b 5k . 5r*";
        QTest::newRow("6 on a set of 5 bounces") << ". . 5r 5b 5k" << 3 << "6r*"
                                                 << ". . 5r 5b 5k . 6r*";
        // A set with all four colours has no room to grow, so the green 5 can come in only by
        // taking the joker's cell, and that needs a tile from the rack, as the next row shows.
        QTest::newRow("full set: 5 green from the rack takes the joker's place")
            << ". . 5r 5b 5k J5g" << 3 << "5g*"
            << ". . 5r+ 5b+ 5k+ 5g*+ . J5g+^";
        QTest::newRow("full set: 5 green from the table bounces") << ". . 5r 5b 5k J5g" << 3 << "5g"
                                                                  << ". . 5r 5b 5k J5g . 5g";
        QTest::newRow("full set without a joker takes nothing") << ". . 5r 5b 5k 5g" << 3 << "5g*"
                                                                << ". . 5r 5b 5k 5g . 5g*";
        QTest::newRow("joker on a full set bounces") << ". . 5r 5b 5k 5g" << 3 << "J*"
                                                     << ". . 5r 5b 5k 5g . J*";
        // The joker gives way by changing colour: blue arrives as a plain tile, so the joker turns
        // green, and no swap takes place. When green arrives, as in the next row, the joker can
        // stay blue.
        QTest::newRow("set with a joker plus the joker's colour") << ". . 5r J5b 5k" << 2 << "5b*"
                                                                  << ". . 5r J5g 5k 5b*";
        QTest::newRow("set with a joker plus the other free colour") << ". . 5r J5b 5k" << 2 << "5g*"
                                                                     << ". . 5r J5b 5k 5g*";
        QTest::newRow("set with a joker plus a colour it has bounces") << ". . 5r J5b 5k" << 2 << "5r*"
                                                                       << ". . 5r J5b 5k . 5r*";
        QTest::newRow("joker on a set of three with a joker bounces") << ". . 5r J5b 5k" << 3 << "J*"
                                                                      << ". . 5r J5b 5k . J*";
        // A fourth tile in column 3 would touch the 1k in column 4, and the row has no spare cell
        // to shift into. It has no cell without neighbours either, so the tile lands in the row
        // below.
        QTest::newRow("a set in a row without room: the tile bounces")
            << "5r 5b 5k . 1k . 1k . 1k . 1k . 1k . 1k . 1k 1b" << 1 << "5g*"
            << "5r 5b 5k . 1k . 1k . 1k . 1k . 1k . 1k . 1k 1b / 5g*";
        QTest::newRow("set of three with two jokers takes no plain tile") << ". . 5r J5b J5k" << 2 << "5g*"
                                                                          << ". . 5r J5b J5k . 5g*";

        // Values that stay when the row has no room and the tile bounces.
        QTest::newRow("a lone joker keeps the value a bounced tile gave it")
            << "J . 2k . 3k . 4k . 5k . 6k . 7k . 8k . 9k 10k" << 0 << "5r*"
            << "J6r . 2k . 3k . 4k . 5k . 6k . 7k . 8k . 9k 10k / 5r*";
        // Split, the row would hold 12 tiles in 8 blocks, which with 7 gaps makes 19 cells, and it
        // has 18. The tile therefore goes to the next row, but the "+" marks set before the room
        // was counted stay.
        QTest::newRow("a split with too little room bounces, the run's tiles stay enabled")
            << "5r J6r* 7r 8r . 1k 1b . 1k . 1k . 1k . 1k . 1k ." << 1 << "7r*"
            << "5r+ J6r*+ 7r+ 8r+ . 1k 1b . 1k . 1k . 1k . 1k . 1k / 7r*";
    }
    // The row text is laid from column 0, the tile is put over the drop column, and the table is
    // compared as text. Bounces belong here as well: takeTile() returns true for them, since the
    // tile did get a cell.
    void drop() {
        QFETCH(QString, before);
        QFETCH(int, column);
        QFETCH(QString, tile);
        QFETCH(QString, after);

        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, before, box));
        Tile* t = box.fromToken(tile);
        QVERIFY(t);
        // Sets the tile's position only. takeTile() gets no row or column and works out the cell
        // from where the tile is.
        putOver(t, grid, 0, column);
        QVERIFY(grid.takeTile(t));
        QCOMPARE(describe(grid), after);
        // The dropped tile moved, and no tile twice.
        const TileMoveList moves = grid.getMovingResult();
        QVERIFY(std::any_of(moves.begin(), moves.end(), [t](const TileMove& m) { return m.tile == t; }));
        std::set<Tile*> seen;
        for (const TileMove& m : moves)
            QVERIFY(seen.insert(m.tile.data()).second);
    }

    // A joker swapped out keeps its value, and is written with it.
    void swappedJokerIsWrittenWithItsValue() {
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, QStringLiteral(". . 4r J5r"), box));
        Tile* t = box.fromToken(u"5r*");
        putOver(t, grid, 0, 3);
        QVERIFY(grid.takeTile(t));
        const AreaImagePtr image = grid.getAreaImage();
        // The drop leaves 4r 5r, a gap and the joker, so the image has two structures, the lone
        // joker being the second one.
        QCOMPARE(image->structures_arr.size(), std::size_t(2));
        // 5 red has the code 5 * 4 + 1 = 21, with red as colour 1; a joker is written as that code
        // times JOKER_FACTOR. The value must still be the one it had inside the run.
        QCOMPARE(image->structures_arr[1]->tilesValue_arr,
                 std::vector<int>{TileCode::JOKER_FACTOR * (5 * 4 + 1)});
    }

    // Drops with no place for a tile are refused and leave everything as it was.
    void refusedDropChangesNothing_data() {
        // These tables have no cell without neighbours anywhere. The drops get as far as giving a
        // joker a value, starting a swap or enabling tiles, and all of that has to be taken back.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("tile");
        QTest::newRow("a bounce with no lone cell")
            << crowdedBelow(QStringLiteral("J . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k")) << 0 << "J*";
        // The joker would become 6 beside the 5, but the row's 10 tiles in 9 blocks and 8 gaps
        // fill its 18 cells. In drop_data the joker keeps the 6 because the tile finds a cell in
        // row 1; here the drop is refused, so the joker must stand for nothing again.
        QTest::newRow("a joker given a value, then no room and no lone cell")
            << crowdedBelow(QStringLiteral("J . 2k . 3k . 4k . 5k . 6k . 7k . 8k . 9k 10k")) << 0 << "5r*";
        // The 5 could take the joker's cell, but the joker would have nowhere to go, so the swap
        // as a whole is off.
        QTest::newRow("a joker swap with no lone cell")
            << crowdedBelow(QStringLiteral("4r J5r . 1k . 1k . 1k . 1k . 1k . 1k . 1k . 1k")) << 1 << "5r*";
        // The tiles are enabled before the split turns out to have no room; after the refusal none
        // of those marks may be left.
        QTest::newRow("a split enabling tiles, then no lone cell")
            << crowdedBelow(QStringLiteral("5r J6r* 7r 8r . 1k . 1k . 1k . 1k . 1k . 1k . 1k")) << 1 << "7r*";
    }
    void refusedDropChangesNothing() {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, tile);
        GridArea grid;
        TileBox box;
        QVERIFY(layTokens(grid, 0, table, box));
        Tile* t = box.fromToken(tile);
        putOver(t, grid, 0, column);
        // Taken after putOver(), so that takeTile() is the only thing between the two snapshots.
        const Snapshot before = snapshot(grid, box);
        QVERIFY(!grid.takeTile(t));
        // Says again what the snapshots compare, but QCOMPARE prints both strings when it fails,
        // which it cannot do for a Snapshot.
        QCOMPARE(describe(grid), before.table);
        QCOMPARE(snapshot(grid, box), before);
        // A caller that plays the move list after a refused drop must find nothing in it.
        QVERIFY(grid.getMovingResult().empty());
    }

    // Seeded random drops and lifts: after every drop each tile lies in at most one cell, formations are
    // separated by an empty cell, the move list names each tile once and matches the cells, and a refused
    // drop changes nothing.
    void randomDropsKeepTheTableSound() {
        int accepted = 0;
        int refused = 0;
        // A seed has its own generator, grid and box, so one that fails gives the same walk when
        // run alone. It also picks the limit below: seed % 4 gives 36, 46, 56 or 66 tiles.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            // How full the table may get before a tile is lifted first: from roomy to so crowded that
            // drops find no lone cell and are refused.
            const std::size_t crowded = 36 + std::size_t(seed % 4) * 10;
            GridArea grid;
            TileBox box;
            // Rack and table hold plain pointers to tiles made by the box, which is declared first
            // and so outlives both.
            std::vector<Tile*> rack;
            // Two copies of 13 numbers in 4 colours and one joker each: 2 * 53 = 106 tiles.
            for (int copy = 0; copy < 2; ++copy) {
                for (int n = 1; n <= 13; ++n) {
                    for (int k = 0; k < 4; ++k)
                        rack.push_back(box.make(TileFace{n, k, false}, true, true));
                }
                rack.push_back(box.make(TileFace{0, 3, true}, true, true));
            }
            // The test's own record of what lies on the grid. Between steps a tile is either here
            // or in the rack, and the checks below compare the grid with this list.
            std::vector<Tile*> table;
            // Takes the first plain tile with that number and colour out of the rack, or gives
            // nullptr once both copies are gone.
            auto takeFromRack = [&](int number, int colour) -> Tile* {
                for (std::size_t k = 0; k < rack.size(); ++k) {
                    Tile* r = rack[k];
                    // Jokers are passed over first because getValue() and getColor() of a joker
                    // tell what it stands for, not what it is.
                    if (!r->isTileJoly() && r->getValue() == number && r->getColor() == colour) {
                        rack.erase(rack.begin() + std::ptrdiff_t(k));
                        return r;
                    }
                }
                return nullptr;
            };
            // Long runs first, laid tile by tile from the left, so that rows get crowded.
            for (int run = 0; run < 8; ++run) {
                const int row = random.bounded(GridArea::ROWS);
                const int column = random.bounded(GridArea::COLUMNS);
                const int colour = random.bounded(4);
                const int first = 1 + random.bounded(8);
                // The condition draws a new random number on each turn, so a run tries at least 3
                // tiles and at most 6, and stops at 13. Drawing the length once before the loop
                // would change every later number of the seed.
                for (int n = first; n < first + 3 + random.bounded(4) && n <= 13; ++n) {
                    Tile* r = takeFromRack(n, colour);
                    if (!r)
                        break;
                    // Tiles of a run that would go past the right edge are all aimed at the last
                    // column, and the grid finds the place.
                    r->setPos(grid.getPointByRowAndColumn(
                        row, std::min(column + n - first, GridArea::COLUMNS - 1)));
                    // takeFromRack() has already removed the tile, so a refused one goes back, or
                    // it would be lost to the walk.
                    if (!grid.takeTile(r)) {
                        rack.push_back(r);
                        break;
                    }
                    table.push_back(r);
                    // takeTile() tells where the tiles go; their positions are set here. Later
                    // drops are aimed at a table tile's x() and y(), which would be out of date
                    // without this.
                    for (const TileMove& m : grid.getMovingResult())
                        m.tile->setPos(m.point());
                }
            }
            for (int step = 0; step < 400 && !rack.empty(); ++step) {
                Tile* t = nullptr;
                // Lift a tile from the table now and then, and always once the table is crowded enough that
                // most drops would find no lone cell left.
                if (!table.empty() && (random.bounded(6) == 0 || table.size() >= crowded)) {
                    // The condition above rules out an empty table, so bounded() gets a positive
                    // limit and the index stays below the size.
                    const auto i = std::size_t(random.bounded(int(table.size())));
                    t = table[i];
                    QVERIFY(grid.giveTile(t));
                    QVERIFY(!grid.holdsTile(t));
                    table.erase(table.begin() + std::ptrdiff_t(i));
                    // Back in the rack the tile may be picked again in this same step.
                    rack.push_back(t);
                }
                // Mostly a tile that fits a table tile, dropped on it or next to it, so that formations
                // grow, split, shift and swap jokers; else any tile anywhere.
                const Tile* near = nullptr;
                // Three times out of four a table tile is the target; otherwise near stays null
                // and the drop goes anywhere.
                if (!table.empty() && random.bounded(4) != 0)
                    near = table[std::size_t(random.bounded(int(table.size())))];
                std::vector<std::size_t> fitting;
                // Without a target the loop does not run and the list stays empty.
                for (std::size_t k = 0; near && k < rack.size(); ++k) {
                    const Tile* r = rack[k];
                    // Beside an 8 red these are jokers, the 8s of all colours and the red 5 to 11:
                    // tiles that can make a set, lengthen a run, split it or take a joker's place.
                    if (r->isTileJoly() || r->getValue() == near->getValue() ||
                        (r->getColor() == near->getColor() &&
                         std::abs(r->getValue() - near->getValue()) <= 3))
                        fitting.push_back(k);
                }
                // The list is empty without a target, but also when nothing in the rack fits it;
                // both cases fall back to any tile of the rack.
                const std::size_t i = fitting.empty()
                                          ? std::size_t(random.bounded(int(rack.size())))
                                          : fitting[std::size_t(random.bounded(int(fitting.size())))];
                t = rack[i];
                // One drop in three counts as coming from the table, since that decides whether an
                // old joker gives up its place.
                t->setTurnState(random.bounded(3) == 0 ? TurnState::FROM_TABLE : TurnState::FROM_HANDS);
                // bounded(3) - 1 is -1, 0 or 1, so the tile goes one cell to the left of the
                // target, onto it or one to the right, held within the width of the area.
                if (near)
                    t->setPos(std::clamp(near->x() + Constants::CELL_WIDTH * (random.bounded(3) - 1), 0.0,
                                         GridArea::AREA_WIDTH),
                              near->y());
                else
                    t->setPos(random.bounded(GridArea::AREA_WIDTH),
                              73 + random.bounded(GridArea::AREA_HEIGHT - 6));

                // Copied before the drop, because the checks on separation and on the move list
                // need the old cells when the grid already has the new ones.
                const GridArea::Matrix cellsBefore = grid.getAreaMatrix();
                const Snapshot before = snapshot(grid, box);
                const bool taken = grid.takeTile(t);
                // The tile has not left the rack yet, so after a refusal there is nothing to put
                // back.
                if (!taken) {
                    ++refused;
                    QVERIFY2(snapshot(grid, box) == before, qPrintable(QStringLiteral("seed %1").arg(seed)));
                    QVERIFY(grid.getMovingResult().empty());
                    continue;
                }
                ++accepted;
                // The index from the pick still holds, as the rack has not changed since.
                rack.erase(rack.begin() + std::ptrdiff_t(i));
                table.push_back(t);
                const QString where =
                    QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(describe(grid));

                // Each table tile in exactly one cell, nothing else on the table.
                std::map<Tile*, int> count;
                for (int r = 0; r < GridArea::ROWS; ++r) {
                    for (int c = 0; c < GridArea::COLUMNS; ++c) {
                        if (Tile* k = grid.tileAt(r, c))
                            ++count[k];
                    }
                }
                // Equal sizes, together with a count of 1 for each tile of the list, mean that the
                // grid holds exactly those tiles: none lost, none doubled, none that was lifted.
                QVERIFY2(count.size() == table.size(), qPrintable(where));
                for (Tile* k : table)
                    QVERIFY2(count[k] == 1, qPrintable(where));

                // Formations stay apart: no block after the drop holds tiles of two blocks before it.
                const std::map<Tile*, int> blockBefore = blocks(cellsBefore);
                const std::map<Tile*, int> blockAfter = blocks(grid.getAreaMatrix());
                std::map<int, int> origin;
                for (const auto& [k, block] : blockAfter) {
                    const auto was = blockBefore.find(k);
                    if (was == blockBefore.end())
                        continue; // the dropped tile
                    // emplace() stores the old block of the first tile met and does not overwrite
                    // it, so every further tile of the new block is held against that one. A split
                    // passes, as two new blocks may share an old one; tiles of old blocks 1 and 2
                    // in one new block fail.
                    const auto [it, fresh] = origin.emplace(block, was->second);
                    QVERIFY2(fresh || it->second == was->second, qPrintable(where));
                }

                const TileMoveList moves = grid.getMovingResult();
                std::set<Tile*> seen;
                for (const TileMove& m : moves) {
                    QVERIFY2(seen.insert(m.tile.data()).second, qPrintable(where));
                    bool found = false;
                    for (int r = 0; r < GridArea::ROWS && !found; ++r) {
                        for (int c = 0; c < GridArea::COLUMNS && !found; ++c) {
                            if (grid.tileAt(r, c) == m.tile) {
                                found = true;
                                // The 1 added on both sides keeps x away from 0, where the
                                // relative tolerance of qFuzzyCompare shrinks to nothing.
                                QVERIFY2(qFuzzyCompare(grid.getPointByRowAndColumn(r, c).x() + 1, m.x + 1) &&
                                             qFuzzyCompare(grid.getPointByRowAndColumn(r, c).y(), m.y),
                                         qPrintable(where));
                            }
                        }
                    }
                    // A tile in the list must lie on the table, so a lifted or refused one has no
                    // business there.
                    QVERIFY2(found, qPrintable(where));
                }
                // The tiles go where the list sends them, as the table controller plays it.
                for (const TileMove& m : moves)
                    m.tile->setPos(m.point());

                // Every tile that changed cell is in the list.
                for (int r = 0; r < GridArea::ROWS; ++r) {
                    for (int c = 0; c < GridArea::COLUMNS; ++c) {
                        Tile* k = grid.tileAt(r, c);
                        // Works one way only: a tile in a new cell has to be listed, while a
                        // listed tile may well have stayed where it was. Cells that became empty
                        // are passed over.
                        if (k && k != cellsBefore[std::size_t(r)][std::size_t(c)].data())
                            QVERIFY2(seen.count(k), qPrintable(where));
                    }
                }
            }
        }
        // The walk is only worth something while most drops find a place, and some find none.
        QVERIFY2(accepted > 2 * refused && refused > 0,
                 qPrintable(QStringLiteral("%1 drops taken, %2 refused").arg(accepted).arg(refused)));
    }
};

QTEST_MAIN(TestDropRules)
#include "tst_droprules.moc"
