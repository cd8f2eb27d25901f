// The local stand-in for the web service, the payment, image and help hosts and the game server.
#include "standin/Standin.h"
#include "standin/TableGame.h"
#include "standin/TableRound.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// The range is tested before the cast, which would turn 70000 into 4464. The result means
// something just when ok is true; 0 passes.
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
    // Has no default, so that main can tell a missing seed from a given one; without it the
    // tables' decks use seed 1.
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Make the room's robots repeat their choices."),
                                        QStringLiteral("N"));
    const QCommandLineOption storeOption(
        QStringLiteral("store"),
        QStringLiteral("Keep the accounts in this JSON file (in memory without it)."),
        QStringLiteral("FILE"));
    const QCommandLineOption dealOption(
        QStringLiteral("deal"),
        QStringLiteral("A deal file: the user's 14 rack codes on line 1, the wall's order on line 2."),
        QStringLiteral("FILE"));
    // Has no default here; without the option main leaves the turn time in the options as it is.
    const QCommandLineOption turnTimeOption(QStringLiteral("turn-time"),
                                            QStringLiteral("The tables' turn time in seconds."),
                                            QStringLiteral("S"));
    const QCommandLineOption slowLinkOption(
        QStringLiteral("slow-link"),
        QStringLiteral("Send every game-server line MS late, its frames cut at random places."),
        QStringLiteral("MS"));
    // This default and those of the two robot options below are texts, read and checked in the
    // same way as a typed value.
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Rounds in a game at a table (default 2)."),
                                          QStringLiteral("N"), QStringLiteral("2"));
    // Also caps the gaps between turns: a pace of 1500 leaves them at 100 ms, or 300 ms before the
    // user, while a pace of 20 shortens both to 20 ms.
    const QCommandLineOption robotPaceOption(
        QStringLiteral("robot-pace"),
        QStringLiteral("Milliseconds a robot takes for its move (default 1500)."), QStringLiteral("MS"),
        QStringLiteral("1500"));
    // With 0.25, about one robot turn in four lets the full turn time pass first.
    const QCommandLineOption robotTimeoutsOption(
        QStringLiteral("robot-timeouts"),
        QStringLiteral("The share of robot turns, from 0 to 1, that run out (default 0)."),
        QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption tableScriptOption(
        QStringLiteral("table-script"),
        QStringLiteral("Play this script on every table connection instead of the game (the lobby "
                       "script's form)."),
        QStringLiteral("FILE"));
    const QCommandLineOption noDoublesOption(
        QStringLiteral("no-doubles"), QStringLiteral("Start every round without the doubles exchange."));
    parser.addOptions({webPortOption, gamePortOption, settingsOption, versionOption, silentOption,
                       quietOption, storeOption, lobbyScriptOption, seedOption, dealOption, turnTimeOption,
                       roundsOption, robotPaceOption, robotTimeoutsOption, tableScriptOption,
                       noDoublesOption});
    parser.addOption(slowLinkOption);
    // Needs the complete option list, since it ends the program itself on an unknown option and
    // after printing the help.
    parser.process(application);

    // Two flags, because a good second port would otherwise hide a bad first one.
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
    // This switch and the quiet one are negative on the command line but positive in the options,
    // hence the inversions.
    options.answering = !parser.isSet(silentOption);
    options.logRequests = !parser.isSet(quietOption);
    // An option that is absent and has no default gives an empty text, here as for the store path
    // and the table script below.
    options.lobbyScript = parser.value(lobbyScriptOption);
    if (parser.isSet(seedOption)) {
        // The parse result doubles as the seeded flag, so text that is not a number, or a negative
        // one, clears it and is refused just below.
        options.seed = parser.value(seedOption).toUInt(&options.seeded);
        if (!options.seeded) {
            std::fprintf(stderr, "kaveltoStandin: the seed is a whole number\n");
            return 2;
        }
    }
    options.storePath = parser.value(storeOption);
    if (parser.isSet(turnTimeOption)) {
        bool ok = false;
        const int seconds = parser.value(turnTimeOption).toInt(&ok);
        if (!ok || seconds <= 0) {
            std::fprintf(stderr, "kaveltoStandin: --turn-time takes a number of seconds\n");
            return 2;
        }
        // Written back from the parsed number, so "030" is passed on as "30".
        options.turnTime = QString::number(seconds);
    }
    if (parser.isSet(slowLinkOption)) {
        bool ok = false;
        options.slowLinkMs = parser.value(slowLinkOption).toInt(&ok);
        // The upper bound is one minute of delay per line.
        if (!ok || options.slowLinkMs < 0 || options.slowLinkMs > 60000) {
            std::fprintf(stderr, "kaveltoStandin: --slow-link takes milliseconds from 0 to 60000\n");
            return 2;
        }
    }
    standin::RoundSetup& round = standin::RoundSetup::configured();
    // The same seed repeats the tables' decks.
    round.seed = options.seeded ? options.seed : 1;
    round.doubles = !parser.isSet(noDoublesOption);
    // Robots lay jokers at the stand-in's own tables, so that a player sees table jokers moved; the tests'
    // seeded rounds keep the plain robots.
    round.robotsLayJokers = true;
    // Read after the shared setup is at hand, because the file's tiles are checked against the
    // racks and the user's seat in it.
    if (parser.isSet(dealOption)) {
        QString dealError;
        if (!round.readDealFile(parser.value(dealOption), &dealError)) {
            std::fprintf(stderr, "kaveltoStandin: %s\n", qPrintable(dealError));
            return 2;
        }
    }

    // Collected in three flags and judged together, so one message covers the three options.
    bool roundsOk = false;
    bool paceOk = false;
    bool shareOk = false;
    standin::TableGame::Setup& game = standin::TableGame::configured();
    game.rounds = parser.value(roundsOption).toInt(&roundsOk);
    round.robotPaceMs = parser.value(robotPaceOption).toInt(&paceOk);
    round.robotTimeouts = parser.value(robotTimeoutsOption).toDouble(&shareOk);
    // The share is tested as a negated range because "nan" parses as a number and fails both
    // comparisons; testing for below 0 or above 1 would let it through.
    if (!roundsOk || game.rounds < 1 || !paceOk || round.robotPaceMs < 0 || !shareOk ||
        !(round.robotTimeouts >= 0 && round.robotTimeouts <= 1)) {
        std::fprintf(stderr, "kaveltoStandin: --rounds takes a number from 1, --robot-pace milliseconds "
                             "and --robot-timeouts a share from 0 to 1\n");
        return 2;
    }
    options.tableScript = parser.value(tableScriptOption);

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
    // Output to a pipe is buffered, and the event loop below may run for a long time; without the
    // flush a program waiting for this line would not see it.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
