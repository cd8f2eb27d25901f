// The room list's work per answer and per frame: a rooms answer of 60 rooms parsed, merged into 60
// tiles and laid out (the tiles exist: a reload), and one ticker step of 50 entries. Prints the median
// of 50 runs of each. Targets: each well under 1 ms (Release).
//
// Built with the tests but not run by ctest:
//   build/tests/bench_roomlist
#include "feed/RollingFeedWindow.h"
#include "login/RoomWindow.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "util/Lang.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString roomsAnswer(int rooms, int round) {
    QString out =
        QStringLiteral("<r><userName>ana</userName><rating>1200</rating><level>3</level><country>7</country>"
                       "<email>a@b.c</email><usersOnline>900</usersOnline><chatBanned>0</chatBanned>");
    for (int i = 1; i <= rooms; ++i)
        out += QStringLiteral("<room><roomId>%1</roomId><name>Room %1</name><level>1</level>"
                              "<playersOnline>%2</playersOnline></room>")
                   .arg(i)
                   .arg((i * 7 + round) % 101);
    return out + QStringLiteral("</r>");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    util::Lang::populateLang(util::Lang::EN_LANG);
    shelltest::FakeWebService web;
    platform::HttpClient::ScopedInstance installed(&web);
    shot::Stage stage;
    auto* rooms = new login::RoomWindow;
    stage.layer().addChild(rooms);
    web.answer(web.lastTo(QStringLiteral("/mobile/rooms")), roomsAnswer(60, 0));

    std::vector<double> reloads;
    for (int round = 1; round <= 50; ++round) {
        rooms->loadRooms();
        const QString answer = roomsAnswer(60, round);
        const int index = web.lastTo(QStringLiteral("/mobile/rooms"));
        const auto start = Clock::now();
        web.answer(index, answer);
        reloads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    QString ticker = QStringLiteral("<f>");
    for (int i = 0; i < 50; ++i)
        ticker += QStringLiteral("<feed>News %1 <bold>bold part</bold> and the rest</feed>").arg(i);
    web.answer(web.lastTo(QStringLiteral("/mobile/load-rolling-feeds")), ticker + QStringLiteral("</f>"));
    std::vector<double> steps;
    for (int i = 0; i < 50; ++i) {
        const auto start = Clock::now();
        rooms->rollingFeed()->step();
        steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("rooms answer of 60 rooms (parse, merge, layout): %.3f ms\n", median(reloads));
    std::printf("ticker step of 50 entries: %.3f ms\n", median(steps));
    return 0;
}
