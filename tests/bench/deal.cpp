// Time of one frame of the deal while my rack flies in: the wall's stacks and the 14 rack tiles moving
// (22 items in flight), the step queue's tick, the animations' advance and an offscreen paint of the
// whole table. Median of 200 frames; the frame budget is 4 ms.
//
// Built with the tests but not run by ctest. Run it from a Release or RelWithDebInfo build:
//   build/tests/bench_deal
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/Sequencer.h"
#include "support/ScreenShot.h"
#include "util/Lang.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    util::Lang::populateLang(util::Lang::EN_LANG);
    game::joc::GameProperties::_numeUtl = QStringLiteral("player1");
    qint64 now = 0;
    game::joc::Sequencer queue([&now] { return now; });
    game::joc::Sequencer::ScopedInstance scoped(&queue);

    shot::Stage stage;
    auto* game = new game::joc::GameManager;
    stage.layer().addChild(game);
    QImage frame(800, 480, QImage::Format_RGB32);
    const auto paint = [&] {
        QPainter painter(&frame);
        stage.scene().render(&painter);
    };
    paint(); // every picture rasterised once, as the table's first frame does

    std::vector<double> times;
    std::vector<double> paintTimes;
    // Each round: a fresh deal whose fly-in starts at once, then frames while its tweens run.
    for (int round = 0; round < 20 && times.size() < 200; ++round) {
        game->startGame();
        game->deal(QStringLiteral("22 40 44 48 52 53 54 55 4 9 14 19 24 29 300"));
        // The wall's step, then the fly-in's.
        for (int i = 0; i < 3; ++i) {
            now += 5000;
            queue.tick();
        }
        QCoreApplication::processEvents();
        for (int f = 0; f < 12 && times.size() < 200; ++f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            QElapsedTimer timer;
            timer.start();
            now += 16;
            queue.tick();
            QCoreApplication::processEvents(); // the tweens advance
            const qint64 before = timer.nsecsElapsed();
            paint();
            paintTimes.push_back(double(timer.nsecsElapsed() - before) / 1e6);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::sort(paintTimes.begin(), paintTimes.end());
    std::printf("paint alone: median %.3f ms\n", paintTimes[paintTimes.size() / 2]);
    std::printf("deal frame: median %.3f ms over %zu frames (budget 4 ms)\n", median, times.size());
    return median < 4.0 ? 0 : 1;
}
