#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <vector>

class QHttpServer;

namespace standin {

// What the stand-in was told on its command line, and what its control path changes while it runs.
struct Context {
    QHttpServer* web = nullptr; // serves every host: their paths differ
    quint16 webPort = 0;
    quint16 gamePort = 0;
    QString versionAnswer = QStringLiteral("1.3"); // the answer to "check-current-version"
    bool answering = true;                         // false: the web service answers 503 to everything
    QString lobbyScript;                           // --lobby-script: a scripted room in place of the robots
    quint32 seed = 0;                              // --seed: the robots' choices repeat for one seed
    bool seeded = false;
};

// A part of "/standin/control": given the query's items, it acts on those it knows and returns a text
// for the reply ("" when it knew none). Areas add theirs at start.
using ControlHook = std::function<QString(const QList<QPair<QString, QString>>& query)>;
std::vector<ControlHook>& controlHooks();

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

// The web service's way of refusing while the stand-in is told not to answer.
bool refuse(const Context& ctx);

} // namespace standin
