// Time of the replay of another player's move on a crowded table (67 tiles, ten formations changed, a
// joker moved), from the relayed words to every step queued, and of a full resume (four players, 60
// table and 20 strip tiles), from the document to the board laid out. Medians of 50; the budgets are
// 1 ms and 10 ms.
//
// Built with the tests but not run by ctest. Run it from a Release or RelWithDebInfo build:
//   build/tests/bench_replay
#include "game/joc/GameManager.h"
#include "game/joc/GameProperties.h"
#include "game/joc/PlayerManager.h"
#include "game/joc/Sequencer.h"
#include "game/joc/components/rummy/Resume.h"
#include "support/ScreenShot.h"
#include "util/Lang.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs of three of each colour, sets of four and a run with a joker.
QStringList tableForms() {
    QStringList forms;
    for (int colour = 0; colour < 4; ++colour)
        for (int start : {1, 5, 9}) {
            QStringList codes;
            for (int n = start; n < start + 3; ++n)
                codes << QString::number(n * 4 + colour);
            forms << codes.join(u' ');
        }
    for (int number : {4, 8, 12, 13})
        forms << QStringLiteral("%1 %2 %3 %4")
                     .arg(number * 4)
                     .arg(number * 4 + 1)
                     .arg(number * 4 + 2)
                     .arg(number * 4 + 3);
    forms << QStringLiteral("4 2800 12"); // 1 2 3 black with a joker as 2 black
    // The second copies of 2 3 4 of each colour: 67 tiles in all.
    for (int colour = 0; colour < 4; ++colour)
        forms << QStringLiteral("%1 %2 %3").arg(8 + colour).arg(12 + colour).arg(16 + colour);
    return forms;
}

QString resumeText(const QStringList& forms, const QString& strip) {
    QString doc = QStringLiteral("<r><players>");
    const char* names[4] = {"player1", "robot1", "robot2", "robot3"};
    for (int i = 0; i < 4; ++i)
        doc += QStringLiteral("<p><name>%1</name><sitPoint>%2</sitPoint><score>0</score><games>0</games>"
                              "<tiles></tiles></p>")
                   .arg(QLatin1String(names[i]))
                   .arg(i);
    doc += QStringLiteral(
               "</players><areas><inHands>4 8 12 16 20 24</inHands><discard>%1</discard><wall>20</wall>"
               "<initialTile>22</initialTile><fromWall>33</fromWall><area1>")
               .arg(strip);
    for (const QString& f : forms)
        doc += QStringLiteral("<form>") + f + QStringLiteral("</form>");
    return doc + QStringLiteral("</area1></areas></r>");
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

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
    const char* names[4] = {"player1", "robot1", "robot2", "robot3"};
    for (int i = 0; i < 4; ++i) {
        game->joinGame(QLatin1String(names[i]), 1500, false);
        game->sitPlayer(QLatin1String(names[i]), i);
    }
    const QStringList forms = tableForms();
    QStringList strip;
    for (int i = 0; i < 20; ++i)
        strip << QString::number(4 + (i * 7) % 52);
    const QString doc = resumeText(forms, strip.join(u' '));

    // The move: ten formations extended by a tile each, the joker moved to the end of another run.
    QStringList moved = forms;
    const int extra[10] = {16, 32, 48, 17, 33, 49, 18, 34, 50, 19};
    for (int k = 0; k < 10; ++k)
        moved[k] += u' ' + QString::number(extra[k]);
    moved[16] = QStringLiteral("4 28 12");
    moved[11] += QStringLiteral(" 5100");
    QString line = QStringLiteral("robot1 58 63");
    for (const QString& f : moved)
        line += QStringLiteral(" 57 ") + f;
    line += QStringLiteral(" 59 57 ") + strip.join(u' ') + QStringLiteral(" 40 66 0 64 10 1");
    const QStringList words = line.split(u' ');

    std::vector<double> replay;
    std::vector<double> resume;
    for (int round = 0; round < 50; ++round) {
        game->startGame();
        queue.removeSteps(game);
        QElapsedTimer timer;
        timer.start();
        auto parsed = std::make_shared<game::joc::components::rummy::Resume>(doc);
        game->resumat(parsed);
        resume.push_back(double(timer.nsecsElapsed()) / 1e6);
        queue.removeSteps(game);
        timer.restart();
        game->elAMutat(words);
        // The stages are queued behind the running step; run them without their holds.
        for (int i = 0; i < 6; ++i) {
            now += 1000;
            queue.tick();
            now += 1000;
            queue.tick();
        }
        replay.push_back(double(timer.nsecsElapsed()) / 1e6);
        queue.removeSteps(game);
    }
    std::printf("relayed move, words to steps queued: median %.3f ms (budget 1 ms)\n", median(replay));
    std::printf("resume, document to board laid out: median %.3f ms (budget 10 ms)\n", median(resume));
    std::printf("table tiles after the move: %d\n", int(game->tiles().size()));
    return 0;
}
