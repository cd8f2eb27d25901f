// The local stand-in for the web service, the payment, image and help hosts and the game server.
#include "standin/Standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

quint16 portValue(const QString& text, bool* ok) {
    const uint value = text.toUInt(ok);
    *ok = *ok && value < 65536;
    return quint16(value);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaveltoStandin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for the Kavelto Rummy services (loopback only)."));
    parser.addHelpOption();
    const QCommandLineOption webPortOption(QStringLiteral("web-port"),
                                           QStringLiteral("HTTP port of every host."), QStringLiteral("PORT"),
                                           QStringLiteral("18080"));
    const QCommandLineOption gamePortOption(QStringLiteral("game-port"),
                                            QStringLiteral("TCP port of the game server."),
                                            QStringLiteral("PORT"), QStringLiteral("14447"));
    const QCommandLineOption settingsOption(
        QStringLiteral("write-settings"),
        QStringLiteral("Write a client settings file pointing at this stand-in."), QStringLiteral("FILE"));
    const QCommandLineOption versionOption(
        QStringLiteral("version-answer"),
        QStringLiteral("The answer to check-current-version (default 1.3)."), QStringLiteral("TEXT"),
        QStringLiteral("1.3"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not log the requests."));
    const QCommandLineOption silentOption(
        QStringLiteral("not-answering"),
        QStringLiteral("Start with the web service refusing every request."));
    const QCommandLineOption lobbyScriptOption(
        QStringLiteral("lobby-script"),
        QStringLiteral(
            "Play this script in every lobby instead of the robots: a line to send, \"+MS\" to wait, "
            "\"? LINE\" to await a client line."),
        QStringLiteral("FILE"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Make the room's robots repeat their choices."),
                                        QStringLiteral("N"));
    const QCommandLineOption storeOption(
        QStringLiteral("store"),
        QStringLiteral("Keep the accounts in this JSON file (in memory without it)."),
        QStringLiteral("FILE"));
    parser.addOptions({webPortOption, gamePortOption, settingsOption, versionOption, silentOption,
                       quietOption, storeOption, lobbyScriptOption, seedOption});
    parser.process(application);

    bool webOk = false;
    bool gameOk = false;
    standin::Options options;
    options.webPort = portValue(parser.value(webPortOption), &webOk);
    options.gamePort = portValue(parser.value(gamePortOption), &gameOk);
    if (!webOk || !gameOk) {
        std::fprintf(stderr, "kaveltoStandin: ports are numbers from 0 to 65535\n");
        return 2;
    }
    options.versionAnswer = parser.value(versionOption);
    options.answering = !parser.isSet(silentOption);
    options.logRequests = !parser.isSet(quietOption);
    options.lobbyScript = parser.value(lobbyScriptOption);
    if (parser.isSet(seedOption)) {
        options.seed = parser.value(seedOption).toUInt(&options.seeded);
        if (!options.seeded) {
            std::fprintf(stderr, "kaveltoStandin: the seed is a whole number\n");
            return 2;
        }
    }
    options.storePath = parser.value(storeOption);

    standin::Standin standin(options);
    QString error;
    if (!standin.start(&error)) {
        std::fprintf(stderr, "kaveltoStandin: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(settingsOption) && !standin.writeSettings(parser.value(settingsOption), &error)) {
        std::fprintf(stderr, "kaveltoStandin: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("kaveltoStandin: web on http://127.0.0.1:%u, game server port %u\n",
                unsigned(standin.webPort()), unsigned(standin.gamePort()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
