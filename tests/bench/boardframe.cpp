// Time of one full frame of a crowded board, drawn offscreen as the view would draw it: the table's
// background, the strip's arrows and 180 tiles (a full table grid of 108, a full rack of 36 and 20 on the
// strip, laid through the board facade, and 16 face down on the wall), at device pixel ratios 1 and 2.
//
// Built with the tests but not run by ctest. Run it from a Release build:
//   build-rel/tests/bench_boardframe [frames]
// With a second argument, the 1x frame is also written there as PNG.
#include "game/joc/components/rummy/GridManager.h"
#include "game/joc/components/rummy/Tile.h"
#include "protocol/rummy/TileCode.h"
#include "util/AssetClasses.h"
#include "util/Fonts.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace game::joc::components::rummy;

namespace {

using Clock = std::chrono::steady_clock;

// The table controller's space: the background, the facade at (0, 0) and every tile a direct child.
struct Board {
    QGraphicsScene scene{0, 0, 800, 480};
    platform::DisplayNode* table = new platform::DisplayNode;
    GridManager* grid = new GridManager;
    int code = 0;

    Board() {
        scene.addItem(table);
        if (util::Picture* background = util::AssetClasses::create(QStringLiteral("TableBackground")))
            table->addChild(background);
        table->addChild(grid);
        for (int row = 0; row < GridArea::ROWS; ++row)
            for (int column = 0; column < GridArea::COLUMNS; ++column) {
                Tile* tile = make(TurnState::FROM_TABLE);
                const QPointF point = grid->table().getPointByRowAndColumn(row, column);
                tile->setPos(point);
                grid->table().moveTileToPoint(tile, point);
            }
        for (int row = 0; row < GridHandsArea::ROWS; ++row)
            for (int column = 0; column < GridHandsArea::COLUMNS; ++column) {
                Tile* tile = make(TurnState::FROM_HANDS);
                const QPointF point = grid->rack().cellAt(row, column)->_centerGlobal;
                tile->setPos(point);
                grid->rack().moveTileToPoint(tile, point);
            }
        for (int i = 0; i < 20; ++i)
            for (const auto& move : grid->discard(make(TurnState::FROM_DISCARD)))
                if (move.tile)
                    move.tile->setPos(move.point());
        // The wall: two stacks of eight, face down, right of the table grid.
        for (int i = 0; i < 16; ++i) {
            Tile* tile = make(TurnState::NONE);
            tile->setTileBack();
            tile->setPos(650 + 40 * (i / 8), 80 + 3 * (i % 8));
        }
    }

    // Every face in turn, a joker now and then.
    Tile* make(TurnState state) {
        const int n = code++;
        auto* tile = new Tile(n % 17 == 16 ? *TileCode::decode(TileCode::UNASSIGNED_JOKER)
                                           : *TileCode::decode(TileCode::MIN_PLAIN + n % 52));
        tile->setScale(Constants::BOARD_SCALE);
        tile->setTurnState(state);
        table->addChild(tile);
        return tile;
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

QImage frame(qreal ratio) {
    QImage image(QSize(int(800 * ratio), int(480 * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void drawFrame(Board& board, QImage& image) {
    image.fill(Qt::black);
    QPainter p(&image);
    board.scene.render(&p, QRectF(0, 0, 800, 480), board.scene.sceneRect());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    util::Fonts::registerAll();
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;

    Board board;
    std::printf("board: %d tiles\n", board.code);
    for (qreal ratio : {1.0, 2.0}) {
        QImage image = frame(ratio);
        // The first frame works out the pictures; it is timed on its own.
        const auto firstStart = Clock::now();
        drawFrame(board, image);
        const double first = std::chrono::duration<double, std::milli>(Clock::now() - firstStart).count();
        for (int i = 0; i < 5; ++i)
            drawFrame(board, image);
        std::vector<double> times;
        times.reserve(size_t(frames));
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            drawFrame(board, image);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::printf("%gx: first frame %.2f ms; %d frames: p50 %.2f ms, p95 %.2f ms\n", ratio, first, frames,
                    percentile(times, 0.5), percentile(times, 0.95));
        if (ratio == 1.0 && argc > 2)
            image.save(QString::fromLocal8Bit(argv[2]), "PNG");
    }
    std::printf("raster cache: %d pictures\n", util::AssetClasses::cachedRasters());
    return 0;
}
