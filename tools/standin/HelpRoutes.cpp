// The help host: the game's help files under "/swf/", in Romanian (help_rummy.xml) and English.
#include "standin/Standin.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>

namespace {

using Status = QHttpServerResponse::StatusCode;

} // namespace

void standin::addHelpRoutes(Context& ctx) {
    standin::Context* state = &ctx;
    ctx.web->route(
        QStringLiteral("/swf/<arg>"), QHttpServerRequest::Method::Get,
        [state](const QString& name, const QHttpServerRequest&) {
            if (standin::refuse(*state))
                return QHttpServerResponse(Status::ServiceUnavailable);
            // Only the help files' own names; nothing else of the resources is reachable.
            static const QRegularExpression helpName(QStringLiteral("^help_rummy(_[a-z]{2})?\\.xml$"));
            if (!helpName.match(name).hasMatch())
                return QHttpServerResponse(Status::NotFound);
            QFile file(QStringLiteral(":/standin/help/") + name);
            if (!file.open(QIODevice::ReadOnly))
                return QHttpServerResponse(Status::NotFound);
            return QHttpServerResponse(QByteArrayLiteral("application/xml; charset=utf-8"), file.readAll());
        });
}
