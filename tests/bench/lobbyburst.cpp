// A crowded room arriving at once: 1,000 tables, 2,000 entries (mine among them) and 2,000 joins in one
// read, from the transport's bytes to every line dispatched, the table list and the players panel laid
// out and one frame painted.
// The median of fresh lobbies; the figure to hold is 50 ms in a Release build.
//
// Built with the tests but not run by ctest:
//   build/tests/bench_lobbyburst [lobbies]
#include "lobby/LobbyFixture.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/PlayerManager.h"
#include "lobby/partide/TableManager.h"
#include "util/Lang.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

QByteArray burstBytes() {
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes +=
            protocol::FrameCodec::serverFrame(QStringLiteral("creeaza %1 0 30 0 0 300 0 0").arg(100 + i));
    for (int i = 0; i < 2000; ++i) {
        const QString name = i == 1000 ? QStringLiteral("me") : QStringLiteral("player%1").arg(i);
        bytes += protocol::FrameCodec::serverFrame(
            QStringLiteral("eAici %1 %2 0 ro %3 0").arg(name).arg(1000 + i).arg(1 + i % 20));
    }
    for (int i = 0; i < 2000; ++i)
        bytes += protocol::FrameCodec::serverFrame(
            QStringLiteral("alatura %1 player%2").arg(100 + i % 1000).arg(i));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    util::Lang::populateLang(util::Lang::EN_LANG);
    const int lobbies = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QByteArray bytes = burstBytes();
    QImage frame(800, 480, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;

    for (int run = 0; run < lobbies; ++run) {
        lobbytest::LobbyFixture f;
        if (!f.enter()) {
            std::fprintf(stderr, "the lobby did not enter\n");
            return 1;
        }
        lobby::partide::TableManager* list = f.lobby->displayManager()->tableManager();
        lobby::partide::PlayerManager* players = f.lobby->displayManager()->playerManager();
        const auto start = Clock::now();
        f.server.sendRaw(bytes);
        // Every line dispatched: the last join reached its card, and the players panel is laid out.
        const bool done = QTest::qWaitFor(
            [&] {
                return list->model().tableCount() == 1000 && list->model().card(1000)->players.size() == 2 &&
                       players->model().count() == 2000 && !players->layoutPending();
            },
            10000);
        if (!done) {
            std::fprintf(stderr, "the burst did not arrive\n");
            return 1;
        }
        frame.fill(Qt::black);
        QPainter painter(&frame);
        f.scene.render(&painter, QRectF(0, 0, 800, 480), QRectF(0, 0, 800, 480));
        painter.end();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("lobby burst: median %.1f ms, best %.1f ms, worst %.1f ms over %d lobbies (limit 50 ms)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), lobbies);
    return 0;
}
