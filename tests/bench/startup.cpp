// Start-up to the first frame: the client (application object on the stage, as main() builds it) against
// a bare Qt view of 300 items, each started as a process of its own and timed from the start of main() to
// the end of the first painted frame. The client is timed on a first start (an empty cache folder) and on a
// later start (the cache folder an earlier run left). Prints the medians and their ratios.
//
// Built with the tests but not run by ctest. Run it from a Release build:
//   build-rel/tests/bench_startup [runs]
// The web host is a closed loopback port, so the version check fails at once and sends nothing out.
#include "app/kaveltoRummy.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/Stage.h"
#include "util/AssetClasses.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_start;

// Laid on top of everything: its paint ends the first frame, which is then reported.
class FrameProbe : public QGraphicsItem {
public:
    FrameProbe() { setZValue(1e9); }
    // Covers the whole screen, so that any first frame paints it.
    QRectF boundingRect() const override { return {0, 0, 800, 480}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (_done)
            return;
        _done = true;
        // After the paint returns, the frame is complete.
        QTimer::singleShot(0, [] {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
            std::printf("%.3f\n", ms);
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }

private:
    bool _done = false;
};

// A view of 300 plain items: 200 rectangles and 100 short texts.
int runBare(int argc, char** argv) {
    QApplication application(argc, argv);
    QGraphicsScene scene(0, 0, 800, 480);
    for (int i = 0; i < 300; ++i) {
        const qreal x = (i % 20) * 40, y = (i / 20) * 32;
        if (i % 3 == 2) {
            auto* text = scene.addSimpleText(QString::number(i));
            text->setPos(x + 4, y + 4);
        } else {
            scene.addRect(x, y, 36, 28, QPen(Qt::white), QColor::fromHsv(i % 360, 160, 200));
        }
    }
    scene.addItem(new FrameProbe);
    // Set up as the stage is: no frame, no scroll bars, one to one.
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                        QPainter::SmoothPixmapTransform);
    view.resize(800, 480);
    view.show();
    return QApplication::exec();
}

int runClient(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kaveltoRummy"));
    // main() keeps its rasters in the cache location; here the folder is the parent's, so that the system's
    // cache folder (the font configuration's) stays as the bare view has it.
    util::RasterStore::setFolder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    platform::BuildSettings settings = platform::BuildSettings::builtIn();
    settings.webHost = QStringLiteral("http://127.0.0.1:9");
    platform::BuildSettings::install(settings);
    platform::Stage stage;
    platform::AppLifecycle lifecycle(&stage);
    auto* root = new app::kaveltoRummy;
    root->attach(&stage, &lifecycle);
    stage.stageScene()->addItem(root);
    stage.stageScene()->addItem(new FrameProbe);
    stage.resize(800, 480);
    stage.show();
    const int result = QApplication::exec();
    delete root;
    return result;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    g_start = Clock::now();
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--client") == 0)
        return runClient(argc, argv);

    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // Each child gets fresh, empty storage folders and no display.
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    // A first start gets an empty cache folder each time; a later start the one that a run before it left.
    const QString firstCache = dir.path() + QStringLiteral("/cache-first");
    const QString laterCache = dir.path() + QStringLiteral("/cache-later");
    auto once = [&](const char* mode, const QString& cache = QString()) {
        QProcess child;
        child.setProcessEnvironment(env);
        QStringList arguments{QString::fromLatin1(mode)};
        if (!cache.isEmpty())
            arguments << cache;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s run failed: %s\n", mode, child.readAllStandardError().constData());
            std::exit(1);
        }
        return child.readAllStandardOutput().trimmed().toDouble();
    };
    once("--client", laterCache); // leaves the cache of a later start
    std::vector<double> bare, first, later;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(once("--bare"));
        QDir(firstCache).removeRecursively();
        first.push_back(once("--client", firstCache));
        later.push_back(once("--client", laterCache));
    }
    const double b = median(bare), f = median(first), l = median(later);
    std::printf("first frame, median of %d runs: bare view of 300 items %.1f ms; client on a first start "
                "%.1f ms, ratio %.2f; on a later start %.1f ms, ratio %.2f\n",
                runs, b, f, f / b, l, l / b);
    return 0;
}
