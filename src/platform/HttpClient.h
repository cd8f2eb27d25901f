#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace platform {

// Form fields in the order they are sent.
using HttpFields = QList<QPair<QString, QString>>;

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    QString url;
    HttpFields fields;
    int timeoutMs = 0; // 0: the client's default
};

// The web client every screen uses: form-encoded POST and GET with text answers.
//
// Each request is bound to a context object: when the context is gone before the answer arrives, the
// answer is dropped without touching it. A "network error" is a transport failure, a time-out (the whole
// exchange, however slowly the answer trickles in), an answer larger than MAX_ANSWER_BYTES or an HTTP
// status of 400 or more; otherwise the answer's text is handed over.
class HttpClient {
public:
    using AnswerHandler = std::function<void(const QString& answer)>;
    using ErrorHandler = std::function<void()>;
    using BytesHandler = std::function<void(const QByteArray& bytes)>;

    static constexpr int DEFAULT_TIMEOUT_MS = 20000;
    // No answer of the services comes near this; a larger one is given up as a network error.
    static constexpr qint64 MAX_ANSWER_BYTES = 8 * 1024 * 1024;

    virtual ~HttpClient() = default;

    void post(const QString& url, const HttpFields& fields, QObject* context, AnswerHandler onAnswer,
              ErrorHandler onError = {});
    void get(const QString& url, const HttpFields& fields, QObject* context, AnswerHandler onAnswer,
             ErrorHandler onError = {});

    // Sends one request; exactly one of the handlers runs later, and only while the context lives.
    virtual void send(const HttpRequest& request, QObject* context, AnswerHandler onAnswer,
                      ErrorHandler onError) = 0;

    // A GET whose answer is taken as bytes (a picture); an answer larger than maxBytes (at most
    // MAX_ANSWER_BYTES) is a network error. The handlers run as for send().
    void getBytes(const QString& url, qint64 maxBytes, QObject* context, BytesHandler onBytes,
                  ErrorHandler onError = {});
    // A client that cannot fetch bytes reports a network error, later, while the context lives.
    virtual void sendForBytes(const HttpRequest& request, qint64 maxBytes, QObject* context,
                              BytesHandler onBytes, ErrorHandler onError);

    // "k1=v1&k2=v2" with every key and value percent-encoded by us (a '+' becomes "%2B", a blank "%20").
    static QByteArray encodeFields(const HttpFields& fields);

    // The client in use; the network client unless a test installed another (nullptr restores it).
    static HttpClient& instance();
    // Answers the client installed before (nullptr for the network client).
    static HttpClient* setInstance(HttpClient* client);

    // Installs a client for as long as it lives, then puts back the one installed before.
    class ScopedInstance {
    public:
        explicit ScopedInstance(HttpClient* client)
            : _previous(setInstance(client)) {}
        ~ScopedInstance() { setInstance(_previous); }
        ScopedInstance(const ScopedInstance&) = delete;
        ScopedInstance& operator=(const ScopedInstance&) = delete;

    private:
        HttpClient* _previous;
    };
};

// The real client over QNetworkAccessManager.
class NetworkHttpClient : public HttpClient {
public:
    NetworkHttpClient();
    ~NetworkHttpClient() override;

    void send(const HttpRequest& request, QObject* context, AnswerHandler onAnswer,
              ErrorHandler onError) override;
    void sendForBytes(const HttpRequest& request, qint64 maxBytes, QObject* context, BytesHandler onBytes,
                      ErrorHandler onError) override;

private:
    void start(const HttpRequest& request, qint64 maxBytes, QObject* context, BytesHandler onBytes,
               ErrorHandler onError);

    std::unique_ptr<QNetworkAccessManager> _manager;
};

} // namespace platform
