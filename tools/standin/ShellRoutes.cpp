// The web service's requests of the application shell, and the stand-in's own control path.
#include "standin/Standin.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>

namespace {

using Status = QHttpServerResponse::StatusCode;

QHttpServerResponse text(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), body.toUtf8());
}

} // namespace

void standin::addShellRoutes(Context& ctx) {
    standin::Context* state = &ctx;

    ctx.web->route(QStringLiteral("/mobile/check-current-version"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest&) {
                       if (standin::refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       return text(state->versionAnswer);
                   });

    ctx.web->route(QStringLiteral("/mobile/check-connection"), QHttpServerRequest::Method::Get,
                   [state](const QHttpServerRequest&) {
                       if (standin::refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       return text(QStringLiteral("ok"));
                   });

    // "/standin/control?version=1.4" changes the version answer; "?answering=0" makes the web service
    // refuse every request (a network error to the client) until "?answering=1".
    ctx.web->route(QStringLiteral("/standin/control"), [state](const QHttpServerRequest& request) {
        const QUrlQuery query(request.url());
        if (query.hasQueryItem(QStringLiteral("version")))
            state->versionAnswer = query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded);
        if (query.hasQueryItem(QStringLiteral("answering")))
            state->answering = query.queryItemValue(QStringLiteral("answering")) != QLatin1String("0");
        QString reply = QStringLiteral("version=") + state->versionAnswer + QStringLiteral(" answering=") +
                        (state->answering ? QStringLiteral("1") : QStringLiteral("0"));
        for (const auto& control : state->controls) {
            if (const std::optional<QString> answer = control(query))
                reply += u'\n' + *answer;
        }
        return text(reply);
    });
}
