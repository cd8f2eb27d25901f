/*
 * Turns form fields into web requests and hands the result to one of two callbacks. The
 * convenience calls build an HttpRequest and pass it to the virtual send() or sendForBytes(), so
 * an installed replacement client receives them too. In the network client both end in start(),
 * which encodes the fields, issues the request, arms the limits on time and size, and decides
 * between answer and error when the reply finishes. The context object governs whether a callback
 * may still run.
 */
#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Not owned: whoever installs a client keeps it alive until another, or null, replaces it.
HttpClient* g_installed = nullptr;
} // namespace

void HttpClient::post(const QString& url, const HttpFields& fields, QObject* context, AnswerHandler onAnswer,
                      ErrorHandler onError) {
    send({HttpRequest::Method::Post, url, fields, 0}, context, std::move(onAnswer), std::move(onError));
}

void HttpClient::get(const QString& url, const HttpFields& fields, QObject* context, AnswerHandler onAnswer,
                     ErrorHandler onError) {
    send({HttpRequest::Method::Get, url, fields, 0}, context, std::move(onAnswer), std::move(onError));
}

void HttpClient::getBytes(const QString& url, qint64 maxBytes, QObject* context, BytesHandler onBytes,
                          ErrorHandler onError) {
    sendForBytes({HttpRequest::Method::Get, url, {}, 0}, maxBytes, context, std::move(onBytes),
                 std::move(onError));
}

void HttpClient::sendForBytes(const HttpRequest&, qint64, QObject* context, BytesHandler,
                              ErrorHandler onError) {
    // The error is posted to the event loop, so it does not run inside the caller's own call; with
    // a null context or handler nothing is reported.
    if (context && onError)
        QTimer::singleShot(0, context, std::move(onError));
}

QByteArray HttpClient::encodeFields(const HttpFields& fields) {
    QByteArray out;
    for (const auto& [key, value] : fields) {
        // Each pair leaves at least '=', so non-empty output means a separator is due: q with
        // "a+b" and an empty n become "q=a%2Bb&n=".
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(key);
        out += '=';
        out += QUrl::toPercentEncoding(value);
    }
    return out;
}

HttpClient& HttpClient::instance() {
    if (g_installed)
        return *g_installed;
    static NetworkHttpClient network;
    return network;
}

HttpClient* HttpClient::setInstance(HttpClient* client) {
    // Returning the former client lets ScopedInstance nest, provided the scopes end in reverse
    // order.
    return std::exchange(g_installed, client);
}

NetworkHttpClient::NetworkHttpClient()
    : _manager(std::make_unique<QNetworkAccessManager>()) {}

NetworkHttpClient::~NetworkHttpClient() = default;

void NetworkHttpClient::send(const HttpRequest& request, QObject* context, AnswerHandler onAnswer,
                             ErrorHandler onError) {
    start(
        request, MAX_ANSWER_BYTES, context,
        [onAnswer = std::move(onAnswer)](const QByteArray& answer) {
            if (onAnswer)
                onAnswer(QString::fromUtf8(answer));
        },
        std::move(onError));
}

void NetworkHttpClient::sendForBytes(const HttpRequest& request, qint64 maxBytes, QObject* context,
                                     BytesHandler onBytes, ErrorHandler onError) {
    // A negative limit becomes 0, which accepts only an empty answer.
    start(request, std::clamp<qint64>(maxBytes, 0, MAX_ANSWER_BYTES), context, std::move(onBytes),
          std::move(onError));
}

void NetworkHttpClient::start(const HttpRequest& request, qint64 maxBytes, QObject* context,
                              BytesHandler onAnswer, ErrorHandler onError) {
    const QByteArray body = encodeFields(request.fields);
    QByteArray address = request.url.toUtf8();
    // Fields join an existing query: "page?a=1" with b=2 gives "page?a=1&b=2", plain "page" gives
    // "page?b=2".
    if (request.method == HttpRequest::Method::Get && !body.isEmpty())
        address += (address.contains('?') ? '&' : '?') + body;
    // The fields are encoded already: parse the address as it stands so that "%2B" stays "%2B".
    QNetworkRequest netRequest(QUrl::fromEncoded(address, QUrl::StrictMode));
    const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : DEFAULT_TIMEOUT_MS;
    // This catches only silence, as arriving data restarts its countdown; the deadline timer below
    // bounds the total.
    netRequest.setTransferTimeout(timeoutMs);

    QNetworkReply* reply = nullptr;
    if (request.method == HttpRequest::Method::Post) {
        netRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = _manager->post(netRequest, body);
    } else {
        reply = _manager->get(netRequest);
    }

    // The reply always goes away; the handlers run only while the context lives.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // The time-out holds for the whole exchange: an answer that keeps trickling in is given up all the same.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeoutMs);
    // An answer larger than any the services give is given up while it arrives.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maxBytes](qint64 received, qint64 total) {
                         // The total is -1 while the length is unknown, so the received count must
                         // be checked too; a declared length over the limit aborts early.
                         if (received > maxBytes || total > maxBytes)
                             reply->abort();
                     });
    if (!context) {
        // The abort finishes the reply, and the deleteLater connection made above frees it; no
        // handler is connected yet, so neither runs.
        reply->abort();
        return;
    }
    // A request whose context is gone is given up; queued, so that nothing runs while the context is dying.
    QObject::connect(context, &QObject::destroyed, reply, &QNetworkReply::abort, Qt::QueuedConnection);
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, maxBytes, guard = QPointer<QObject>(context), onAnswer = std::move(onAnswer),
                      onError = std::move(onError)] {
                         if (!guard)
                             return;
                         // Without an HTTP status this is 0, which leaves the verdict to error().
                         const int status =
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         // A reply given up (timed out, too large, context gone) is closed: never read.
                         const bool failed = reply->error() != QNetworkReply::NoError || status >= 400;
                         // One byte beyond the limit is enough to tell: with a limit of 100, a
                         // 101-byte answer reads as 101 and fails, one of 100 passes.
                         const QByteArray answer = failed ? QByteArray() : reply->read(maxBytes + 1);
                         if (failed || answer.size() > maxBytes) {
                             if (onError)
                                 onError();
                             return;
                         }
                         if (onAnswer)
                             onAnswer(answer);
                     });
}

} // namespace platform
