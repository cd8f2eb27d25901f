#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QHttpServer;
class QUrlQuery;

namespace standin {

// What the stand-in was told on its command line, and what its control path changes while it runs.
struct Context {
    QHttpServer* web = nullptr; // serves every host: their paths differ
    quint16 webPort = 0;
    quint16 gamePort = 0;
    QString versionAnswer = QStringLiteral("1.3"); // the answer to "check-current-version"
    bool answering = true;                         // false: the web service answers 503 to everything
};

// One area of the stand-in (the shell's requests, the help files, the game server, ...). Each area lives in
// its own file and registers itself with one line at namespace scope:
//
//     static const standin::Area helpArea("help", &registerHelpRoutes);
//
// main() runs every area's start function once the web server listens: add routes to ctx.web, or start
// a server of your own (the game server listens on ctx.gamePort).
struct Area {
    using Start = std::function<void(Context& ctx)>;
    Area(const char* name, Start start);
};

struct AreaEntry {
    const char* name;
    Area::Start start;
};
std::vector<AreaEntry>& areas();

// Areas that take controls under "/standin/control" add a handler: it answers the query's items that are
// its own (a line of text for the reply) and none for the others.
using ControlHandler = std::function<std::optional<QString>(const QUrlQuery& query)>;
void addControl(ControlHandler handler);
std::vector<ControlHandler>& controls();

// The web service's way of refusing while the stand-in is told not to answer.
bool refuse(const Context& ctx);

} // namespace standin
