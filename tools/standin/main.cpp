// The local stand-in for the web service, the payment, image and help hosts and the game server.
#include "GameServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaveltoStandin"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption gamePortOption(QStringLiteral("game-port"),
                                            QStringLiteral("TCP port of the game server."),
                                            QStringLiteral("PORT"), QStringLiteral("14447"));
    parser.addOption(gamePortOption);
    parser.process(application);

    bool ok = false;
    const uint gamePort = parser.value(gamePortOption).toUInt(&ok);
    if (!ok || gamePort > 65535) {
        std::fprintf(stderr, "kaveltoStandin: ports are numbers from 0 to 65535\n");
        return 2;
    }
    standin::GameServer game;
    if (!game.listen(QHostAddress::LocalHost, quint16(gamePort))) {
        std::fprintf(stderr, "kaveltoStandin: cannot listen on 127.0.0.1:%u\n", gamePort);
        return 1;
    }
    std::printf("kaveltoStandin: game server port %u\n", unsigned(game.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
