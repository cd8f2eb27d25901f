#pragma once

#include <QHttpServerResponse>
#include <QString>
#include <QUrlQuery>

class QHttpServerRequest;

// What the web routes share in reading a request and writing an answer.
namespace standin {

// The form fields of a POST body (or a GET query), decoded.
QUrlQuery formOf(const QHttpServerRequest& request);
QString field(const QUrlQuery& form, const char* name);

// A plain-text answer.
QHttpServerResponse text(const QString& body);

// The social id that a desktop sign-in's token carries ("desktop.<15 digits>.<word>"); empty for any
// other text.
QString socialIdOfToken(const QString& token);

} // namespace standin
