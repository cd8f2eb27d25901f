// Time of one drop on a crowded table as the turn pays for it: the drop itself (a join that shifts the
// formations after it), then the table's image, its validation and the move text written from it.
//
// Built with the tests but not run by ctest. Run it from a Release or RelWithDebInfo build:
//   build/tests/bench_tabledrop [iterations]
#include "game/joc/components/Flags.h"
#include "game/joc/components/rummy/AreaImage.h"
#include "game/joc/components/rummy/GridArea.h"
#include "game/joc/components/rummy/MovingResult.h"
#include "game/joc/components/rummy/Tile.h"
#include "game/joc/components/rummy/Validator.h"
#include "support/TableRows.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace game::joc::components;
using namespace game::joc::components::rummy;
using namespace testsupport;

namespace {

// Six full rows of formations, with a few isolated free cells left. The 6 red dropped on the 5 red of
// row 0 joins the run at its end and pushes every formation after it one cell right.
const QString TABLE = QStringLiteral(". 3r 4r 5r . 7k 7b 7g . 10b 11b 12b . 2g 3g 4g . . / "
                                     "1k 2k 3k 4k 5k . 9r 9b 9g 9k . 11r 12r 13r . . . . / "
                                     ". . 6g 7g 8g 9g 10g . 3b 3r 3k . J5b 6b 7b . . . / "
                                     "12k 12r 12g . 4r 5r 6r 7r 8r . . . 1g 1b 1r . . . / "
                                     "8k 8r 8b . 10k J11k 12k 13k . 5g 6g 7g 8g . . . . . / "
                                     ". . . 2r 2b 2k . 9k 10k 11k . 6k 6b 6r 6g . . .");

using Clock = std::chrono::steady_clock;

double nanosecondsPer(int iterations, Clock::duration total) {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(total).count()) / iterations;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;

    GridArea grid;
    TileBox box;
    if (!layTokens(grid, 0, TABLE, box)) {
        std::fprintf(stderr, "bad table\n");
        return 1;
    }
    const GridArea::Matrix laid = grid.getAreaMatrix();
    Tile* dropped = box.fromToken(u"6r*");
    putOver(dropped, grid, 0, 3);

    // The rack's part of the image: fourteen tiles in one formation, as the move text writes them.
    auto rack = std::make_shared<AreaImage>();
    auto rackFormation = std::make_shared<Structure>();
    for (int n = 1; n <= 13; ++n)
        rackFormation->tilesValue_arr.push_back(n * 4 + n % 4);
    rackFormation->tilesValue_arr.push_back(TileCode::LONE_TABLE_JOKER);
    rack->structures_arr.push_back(rackFormation);
    auto strip = std::make_shared<AreaImage>();
    strip->structures_arr.push_back(std::make_shared<Structure>());

    Flags::setMyFirstMeldedFlag(true);
    Validator validator;
    std::size_t sink = 0;

    // Putting the table back before each drop costs something too; it is timed on its own and taken off.
    auto resetOnly = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < iterations; ++i) {
            grid.setNewMatrix(laid);
            sink += grid.tileAt(0, 5) != nullptr;
        }
        return Clock::now() - start;
    };
    // The stages, each timed with those before it: 1 the drop, 2 the table's image, 3 the validation,
    // 4 the move text.
    auto dropAndWrite = [&](int stages) {
        const auto start = Clock::now();
        for (int i = 0; i < iterations; ++i) {
            grid.setNewMatrix(laid);
            if (!grid.takeTile(dropped)) {
                std::fprintf(stderr, "the drop was refused\n");
                std::exit(1);
            }
            sink += grid.getMovingResult().size();
            if (stages < 2)
                continue;
            AreasImage image;
            image.setArea(BoardArea::TABLE, grid.getAreaImage());
            image.setArea(BoardArea::HANDS_AREA, rack);
            image.setArea(BoardArea::DISCARD_AREA, strip);
            if (stages < 3)
                continue;
            sink += validator.valid(image).success ? 1 : 0;
            if (stages < 4)
                continue;
            sink += std::size_t(MovingResult::getResult(image).size());
        }
        return Clock::now() - start;
    };

    // A check that the drop does what it is timed for.
    grid.setNewMatrix(laid);
    grid.takeTile(dropped);
    std::printf("after the drop: %s\n", qPrintable(describe(grid).section(QStringLiteral(" / "), 0, 0)));
    std::printf("moves per drop: %zu\n", grid.getMovingResult().size());

    // Medians over rounds, the table reset taken off.
    constexpr int ROUNDS = 7;
    auto median = [&](auto run) {
        std::vector<double> times;
        for (int round = 0; round < ROUNDS; ++round)
            times.push_back(nanosecondsPer(iterations, run()));
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double reset = median(resetOnly);
    const char* names[] = {"drop", "drop + image", "drop + image + validation",
                           "drop + image + validation + move text"};
    std::printf("iterations per round: %d, median of %d rounds, table reset (%.3f us) taken off\n",
                iterations, ROUNDS, reset / 1000);
    for (int stages = 1; stages <= 4; ++stages) {
        const double t = median([&] { return dropAndWrite(stages); });
        std::printf("%-40s %8.3f us\n", names[stages - 1], (t - reset) / 1000);
    }
    return sink == 0 ? 2 : 0;
}
