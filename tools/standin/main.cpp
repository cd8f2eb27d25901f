// The local stand-in for the web service, the payment, image and help hosts and the game server.
#include "Standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

#include <cstdio>

namespace {

// The built-in settings with every host pointed at this stand-in.
bool writeSettings(const QString& path, quint16 webPort, quint16 gamePort) {
    QFile builtIn(QStringLiteral(":/config/settings.json"));
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    QJsonObject settings = QJsonDocument::fromJson(builtIn.readAll()).object();
    const QString host = QStringLiteral("http://127.0.0.1:%1").arg(webPort);
    for (const char* key : {"webHost", "paymentHost", "imageHost", "helpHost"})
        settings.insert(QLatin1String(key), host);
    settings.insert(QStringLiteral("gameServerAddress"), QStringLiteral("127.0.0.1"));
    settings.insert(QStringLiteral("gameServerPort"), int(gamePort));
    settings.insert(QStringLiteral("_comment"), QStringLiteral("Written by kaveltoStandin for a local run."));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(settings).toJson());
    return out.commit();
}

// Fields whose values may be shown in the request log; every other value (passwords, customer ids, auth
// pairs, tokens, receipts) shows as "*".
bool isPlainField(const QString& name) {
    static const QStringList plain{QStringLiteral("appType"), QStringLiteral("gameId"),
                                   QStringLiteral("lang")};
    return plain.contains(name);
}

QString fieldsForLog(const QString& form) {
    QStringList out;
    for (const QString& pair : form.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = QUrl::fromPercentEncoding((eq < 0 ? pair : pair.left(eq)).toUtf8()).left(40);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        out << name + u'=' +
                   (isPlainField(name) ? QUrl::fromPercentEncoding(value.toUtf8()).left(40)
                                       : QStringLiteral("*"));
    }
    return out.join(u' ');
}

// One line per request: method, path, field names (and the harmless values), status.
void logRequest(const QHttpServerRequest& request, const QHttpServerResponse& response) {
    const char* method = request.method() == QHttpServerRequest::Method::Post  ? "POST"
                         : request.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                               : "OTHER";
    const QString form = request.method() == QHttpServerRequest::Method::Post
                             ? QString::fromUtf8(request.body())
                             : request.url().query(QUrl::FullyEncoded);
    std::printf("kaveltoStandin: %s %s %s -> %d\n", method, qPrintable(request.url().path().left(200)),
                qPrintable(fieldsForLog(form)), int(response.statusCode()));
    std::fflush(stdout);
}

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
    parser.addOptions({webPortOption, gamePortOption, settingsOption, versionOption, silentOption,
                       quietOption, lobbyScriptOption, seedOption});
    parser.process(application);

    bool webOk = false;
    bool gameOk = false;
    standin::Context ctx;
    ctx.webPort = portValue(parser.value(webPortOption), &webOk);
    ctx.gamePort = portValue(parser.value(gamePortOption), &gameOk);
    if (!webOk || !gameOk) {
        std::fprintf(stderr, "kaveltoStandin: ports are numbers from 0 to 65535\n");
        return 2;
    }
    ctx.versionAnswer = parser.value(versionOption);
    ctx.answering = !parser.isSet(silentOption);
    ctx.lobbyScript = parser.value(lobbyScriptOption);
    if (parser.isSet(seedOption)) {
        ctx.seed = parser.value(seedOption).toUInt(&ctx.seeded);
        if (!ctx.seeded) {
            std::fprintf(stderr, "kaveltoStandin: the seed is a whole number\n");
            return 2;
        }
    }

    QHttpServer web;
    ctx.web = &web;
    const quint16 port = quint16(web.listen(QHostAddress::LocalHost, ctx.webPort));
    if (port == 0) {
        std::fprintf(stderr, "kaveltoStandin: cannot listen on 127.0.0.1:%u\n", unsigned(ctx.webPort));
        return 1;
    }
    ctx.webPort = port;
    if (!parser.isSet(quietOption))
        web.afterRequest([](QHttpServerResponse&& response, const QHttpServerRequest& request) {
            logRequest(request, response);
            return std::move(response);
        });

    // Every area adds its routes or starts its server here (the game server among them).
    for (standin::AreaEntry& area : standin::areas())
        area.start(ctx);

    if (parser.isSet(settingsOption) &&
        !writeSettings(parser.value(settingsOption), ctx.webPort, ctx.gamePort)) {
        std::fprintf(stderr, "kaveltoStandin: cannot write %s\n", qPrintable(parser.value(settingsOption)));
        return 1;
    }
    std::printf("kaveltoStandin: web on http://127.0.0.1:%u, game server port %u\n", unsigned(ctx.webPort),
                unsigned(ctx.gamePort));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
