#include "standin/WebForm.h"

#include <QHttpServerRequest>
#include <QRegularExpression>

namespace standin {

QUrlQuery formOf(const QHttpServerRequest& request) {
    QString encoded = request.method() == QHttpServerRequest::Method::Post
                          ? QString::fromUtf8(request.body())
                          : request.url().query(QUrl::FullyEncoded);
    // A form writes a blank as '+'; the client writes "%20" and "%2B", so a '+' left here is a blank.
    encoded.replace(u'+', QStringLiteral("%20"));
    return QUrlQuery(encoded);
}

QString field(const QUrlQuery& form, const char* name) {
    return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

QHttpServerResponse text(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), body.toUtf8());
}

QString socialIdOfToken(const QString& token) {
    static const QRegularExpression form(QStringLiteral("^desktop\\.([1-9][0-9]{14})\\.[0-9a-z]{1,64}$"));
    const QRegularExpressionMatch m = form.match(token);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace standin
