// A long table chat: 5,000 lines into one list. Prints the time of the 5,000th line (laid out alone:
// earlier lines are not laid out again) and of a paint of the view scrolled to the bottom, each the
// median of 20 runs. Targets: the line under 1 ms, the paint under 2 ms (Release).
//
// Built with the tests but not run by ctest:
//   build/tests/bench_chatlines [lines]
#include "game/joc/components/chat/ChatContainer.h"
#include "support/ScreenShot.h"
#include "util/Lang.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using game::joc::components::chat::ChatContainer;
using Clock = std::chrono::steady_clock;

namespace {

QString lineNumber(int i) {
    switch (i % 4) {
    case 0:
        return QStringLiteral("robot%1:salut, ce mai faceti? runda %2").arg(i % 3 + 1).arg(i);
    case 1:
        return QStringLiteral("Dealer:Runda %1 incepe.").arg(i);
    case 2:
        return QStringLiteral("[system]:{server_message_won_pot,robot1,%1}").arg(i);
    default:
        return QStringLiteral("Ana:un rand ceva mai lung, ca sa se rupa pe doua randuri in lista de chat %1")
            .arg(i);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    util::Lang::populateLang(util::Lang::EN_LANG);
    const int lines = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5000;
    constexpr int RUNS = 20;

    std::vector<double> lastLine;
    std::vector<double> paints;
    for (int run = 0; run < RUNS; ++run) {
        shot::Stage stage;
        auto* list = new ChatContainer();
        list->setPos(25, 55);
        stage.layer().addChild(list);
        for (int i = 0; i < lines - 1; ++i)
            list->addToChat(lineNumber(i));
        const auto start = Clock::now();
        list->addToChat(lineNumber(lines - 1));
        lastLine.push_back(msSince(start));

        QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        stage.scene().render(&painter); // the first paint makes the pictures' rasters
        const auto paintStart = Clock::now();
        stage.scene().render(&painter);
        paints.push_back(msSince(paintStart));
    }
    std::printf("line %d of one list: %.3f ms (median of %d)\n", lines, median(lastLine), RUNS);
    std::printf("paint of the scrolled view: %.3f ms (median of %d)\n", median(paints), RUNS);
    return 0;
}
