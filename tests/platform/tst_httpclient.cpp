// The web client against a real HTTP server in the same process: what goes over the wire, what counts as
// a network error, and answers whose context object is gone.
#include "platform/HttpClient.h"
#include "support/Warnings.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>
#include <vector>

using platform::HttpClient;
using platform::HttpFields;
using platform::HttpRequest;
using platform::NetworkHttpClient;

namespace {

// What one request to the test server carried.
struct Seen {
    QByteArray method;
    QByteArray path;
    QByteArray query;
    QByteArray body;
    QByteArray contentType;
};

// The outcome of one request: which handler ran, how often, and with what.
struct Outcome {
    int answers = 0;
    int errors = 0;
    QString text;
    bool done() const { return answers + errors > 0; }
};

// A server that takes requests and answers each only when told, for answers that come late or never.
class HoldingServer : public QTcpServer {
public:
    HoldingServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                _sockets.push_back(socket);
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { _requests[socket] += socket->readAll(); });
            }
        });
    }

    // Requests whose head has arrived.
    int received() const {
        int n = 0;
        for (const QByteArray& data : _requests)
            n += data.contains("\r\n\r\n") ? 1 : 0;
        return n;
    }

    // Answers the connection with that index, if it is still open.
    void answer(int index, int status, const QByteArray& body) {
        QPointer<QTcpSocket> socket = index < int(_sockets.size()) ? _sockets.at(index) : nullptr;
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\n" +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                      body);
        socket->flush();
    }

    // Starts a long answer on the connection with that index and sends one byte of it per interval.
    void trickle(int index, int intervalMs) {
        QPointer<QTcpSocket> socket = index < int(_sockets.size()) ? _sockets.at(index) : nullptr;
        if (!socket)
            return;
        socket->write("HTTP/1.1 200 X\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\n");
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket] { socket->write("1"); });
        drip->start(intervalMs);
    }

private:
    std::vector<QPointer<QTcpSocket>> _sockets;
    QHash<QTcpSocket*, QByteArray> _requests;
};

} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    void init() {
        const QByteArray function = QTest::currentTestFunction();
        if (function == "anAnswerAfterItsContextIsGoneDoesNothing")
            // Qt's own complaint when a reply is given up while its error answer is already on the way
            // (it comes or not, by timing); the reply is still handled once.
            testsupport::failOnUnexpectedWarningsBut(
                {QStringLiteral("QNetworkReplyImplPrivate::error: Internal problem, this method must only be "
                                "called once.")});
        else
            testsupport::failOnUnexpectedWarnings();
        _server = std::make_unique<QHttpServer>();
        _seen.clear();
        _server->route(QStringLiteral("/mobile/echo"), [this](const QHttpServerRequest& request) {
            note(request);
            return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"),
                                       QStringLiteral("ok \u0103\u015f").toUtf8());
        });
        _server->route(QStringLiteral("/mobile/rooms"), [this](const QHttpServerRequest& request) {
            note(request);
            return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("error 1"));
        });
        _server->route(QStringLiteral("/mobile/broken"), [this](const QHttpServerRequest& request) {
            note(request);
            return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArrayLiteral("stack trace"),
                                       QHttpServerResponse::StatusCode::InternalServerError);
        });
        _server->route(QStringLiteral("/mobile/missing"), [this](const QHttpServerRequest& request) {
            note(request);
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        });
        _server->route(QStringLiteral("/mobile/sized/<arg>"), [](const QString& size) {
            return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(size.toLongLong(), 'x'));
        });
        // Bytes that are no text at all: a zero byte and an invalid UTF-8 sequence.
        _server->route(QStringLiteral("/images/raw/<arg>"), [](const QString& size) {
            QByteArray body(size.toLongLong(), '\xff');
            if (!body.isEmpty())
                body[0] = '\0';
            return QHttpServerResponse(QByteArrayLiteral("image/png"), body);
        });
        _port = quint16(_server->listen(QHostAddress::LocalHost, 0));
        QVERIFY(_port != 0);
        _slow = std::make_unique<HoldingServer>();
        QVERIFY(_slow->listen(QHostAddress::LocalHost, 0));
    }

    void cleanup() {
        _slow.reset();
        _server.reset();
    }

    // Every key and value is percent-encoded by the client, so a form decoder on the server (which reads
    // '+' as a blank) gets the very characters that were sent.
    void fieldsArriveAsSent_data() {
        QTest::addColumn<bool>("post");
        QTest::newRow("POST body") << true;
        QTest::newRow("GET query") << false;
    }
    void fieldsArriveAsSent() {
        QFETCH(bool, post);
        const HttpFields fields{{QStringLiteral("userName"), QStringLiteral("ana maria")},
                                {QStringLiteral("password"), QStringLiteral("a+b&c=d%e")},
                                {QStringLiteral("name"), QStringLiteral("\u0218tefan/\u00e9?#")},
                                {QStringLiteral("empty"), QString()}};
        NetworkHttpClient client;
        QObject context;
        Outcome outcome;
        const HttpRequest request{post ? HttpRequest::Method::Post : HttpRequest::Method::Get,
                                  address("/mobile/echo"), fields, 0};
        client.send(request, &context, answerTo(outcome), errorTo(outcome));
        QTRY_VERIFY(outcome.done());
        QCOMPARE(outcome.answers, 1);
        QCOMPARE(outcome.errors, 0);
        QCOMPARE(outcome.text, QStringLiteral("ok \u0103\u015f"));

        QCOMPARE(_seen.size(), 1);
        const Seen& seen = _seen.front();
        QCOMPARE(seen.method, post ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"));
        QCOMPARE(seen.path, QByteArrayLiteral("/mobile/echo"));
        const QByteArray form = post ? seen.body : seen.query;
        if (post) {
            QCOMPARE(seen.contentType, QByteArrayLiteral("application/x-www-form-urlencoded"));
            QVERIFY(seen.query.isEmpty());
        } else {
            QVERIFY(seen.body.isEmpty());
        }
        QVERIFY2(!form.contains('+') && !form.contains(' '), form.constData());
        QCOMPARE(decodeForm(form), fields);
    }

    void encodeFieldsKeepsOrderAndEscapesPlus() {
        QCOMPARE(HttpClient::encodeFields({{QStringLiteral("appType"), QStringLiteral("0")},
                                           {QStringLiteral("gameId"), QStringLiteral("15")}}),
                 QByteArrayLiteral("appType=0&gameId=15"));
        QCOMPARE(HttpClient::encodeFields({{QStringLiteral("p"), QStringLiteral("1+1 =2")}}),
                 QByteArrayLiteral("p=1%2B1%20%3D2"));
        QCOMPARE(HttpClient::encodeFields({}), QByteArray());
    }

    void statusDecidesBetweenAnswerAndError_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        // An error text of the service is still an answer; the screen reads it.
        QTest::newRow("200 with an error text") << "/mobile/rooms" << false << "error 1";
        QTest::newRow("500") << "/mobile/broken" << true << "";
        QTest::newRow("404") << "/mobile/missing" << true << "";
        QTest::newRow("no route") << "/mobile/nowhere" << true << "";
    }
    void statusDecidesBetweenAnswerAndError() {
        QFETCH(QString, path);
        QFETCH(bool, error);
        QFETCH(QString, text);
        NetworkHttpClient client;
        QObject context;
        Outcome outcome;
        client.post(address(path.toLatin1()), {{QStringLiteral("cid"), QStringLiteral("7")}}, &context,
                    answerTo(outcome), errorTo(outcome));
        QTRY_VERIFY(outcome.done());
        QTest::qWait(50); // exactly one handler, once
        QCOMPARE(outcome.errors, error ? 1 : 0);
        QCOMPARE(outcome.answers, error ? 0 : 1);
        QCOMPARE(outcome.text, text);
    }

    void nobodyListeningIsANetworkError() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closedPort = probe.serverPort();
        probe.close();

        NetworkHttpClient client;
        QObject context;
        Outcome outcome;
        client.get(QStringLiteral("http://127.0.0.1:%1/mobile/check-connection").arg(closedPort), {},
                   &context, answerTo(outcome), errorTo(outcome));
        QTRY_VERIFY(outcome.done());
        QCOMPARE(outcome.errors, 1);
        QCOMPARE(outcome.answers, 0);
    }

    void anAnswerThatTakesTooLongIsANetworkError() {
        // A reply given up is not read.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QIODevice")));
        NetworkHttpClient client;
        QObject context;
        Outcome outcome;
        QElapsedTimer clock;
        clock.start();
        client.send({HttpRequest::Method::Post, slowAddress(), {}, 300}, &context, answerTo(outcome),
                    errorTo(outcome));
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done(), 5000);
        QCOMPARE(outcome.errors, 1);
        QCOMPARE(outcome.answers, 0);
        QVERIFY(clock.elapsed() >= 250);
        QCOMPARE(_slow->received(), 1); // the server had it and never answered

        // A late answer to the timed-out request changes nothing.
        _slow->answer(0, 200, "1.4");
        QTest::qWait(100);
        QCOMPARE(outcome.answers, 0);
        QCOMPARE(outcome.errors, 1);
    }

    // The time-out is for the whole exchange, not for a pause between two bytes.
    void anAnswerThatTricklesInIsANetworkError() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QIODevice")));
        NetworkHttpClient client;
        QObject context;
        Outcome outcome;
        QElapsedTimer clock;
        clock.start();
        client.send({HttpRequest::Method::Get, slowAddress(), {}, 300}, &context, answerTo(outcome),
                    errorTo(outcome));
        QTRY_COMPARE(_slow->received(), 1);
        _slow->trickle(0, 20);
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done(), 5000);
        QCOMPARE(outcome.errors, 1);
        QCOMPARE(outcome.answers, 0);
        QVERIFY(clock.elapsed() < 3000);
    }

    void anAnswerLargerThanAnyTheServiceGivesIsANetworkError_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("error");
        QTest::newRow("at the limit") << HttpClient::MAX_ANSWER_BYTES << false;
        QTest::newRow("one byte over") << HttpClient::MAX_ANSWER_BYTES + 1 << true;
    }
    void anAnswerLargerThanAnyTheServiceGivesIsANetworkError() {
        QFETCH(qint64, size);
        QFETCH(bool, error);
        NetworkHttpClient client;
        QObject context;
        Outcome outcome;
        client.get(address("/mobile/sized/") + QString::number(size), {}, &context, answerTo(outcome),
                   errorTo(outcome));
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done(), 10000);
        QCOMPARE(outcome.errors, error ? 1 : 0);
        QCOMPARE(outcome.answers, error ? 0 : 1);
        QCOMPARE(outcome.text.size(), error ? 0 : size);
    }

    void anAnswerAfterItsContextIsGoneDoesNothing_data() {
        QTest::addColumn<bool>("answerIsError");
        QTest::newRow("an answer") << false;
        QTest::newRow("an error status") << true;
    }
    void anAnswerAfterItsContextIsGoneDoesNothing() {
        QFETCH(bool, answerIsError);
        NetworkHttpClient client;
        auto screen = std::make_unique<QObject>();
        QPointer<QObject> watch = screen.get();
        Outcome outcome;
        int touched = 0;
        client.post(
            slowAddress(), {{QStringLiteral("cid"), QStringLiteral("9")}}, screen.get(),
            [&, raw = screen.get()](const QString& text) {
                ++outcome.answers;
                outcome.text = text;
                touched += raw->objectName().size() + 1; // would read a gone object
            },
            [&, raw = screen.get()] {
                ++outcome.errors;
                touched += raw->objectName().size() + 1;
            });
        QTRY_COMPARE(_slow->received(), 1);

        screen.reset(); // the screen goes while its request is out
        QVERIFY(!watch);
        // The answer is on its way before the client has had a chance to give the request up.
        _slow->answer(0, answerIsError ? 500 : 200, "late");
        QTest::qWait(200);
        QCOMPARE(outcome.answers, 0);
        QCOMPARE(outcome.errors, 0);
        QCOMPARE(touched, 0);

        // The client itself goes on working for the next screen.
        QObject next;
        Outcome second;
        client.post(address("/mobile/echo"), {}, &next, answerTo(second), errorTo(second));
        QTRY_VERIFY(second.done());
        QCOMPARE(second.answers, 1);
    }

    // A picture comes as the very bytes sent; one larger than the caller's bound is a network error.
    void bytesArriveUnchangedWithinTheirBound_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("error");
        QTest::newRow("under the bound") << qint64(1000) << qint64(4096) << false;
        QTest::newRow("at the bound") << qint64(4096) << qint64(4096) << false;
        QTest::newRow("one byte over") << qint64(4097) << qint64(4096) << true;
        QTest::newRow("a bound of nothing") << qint64(1) << qint64(0) << true;
        QTest::newRow("a bound above the client's")
            << qint64(5000) << HttpClient::MAX_ANSWER_BYTES * 4 << false;
    }
    void bytesArriveUnchangedWithinTheirBound() {
        QFETCH(qint64, size);
        QFETCH(qint64, bound);
        QFETCH(bool, error);
        NetworkHttpClient client;
        QObject context;
        int errors = 0;
        int answers = 0;
        QByteArray bytes;
        client.getBytes(
            address("/images/raw/") + QString::number(size), bound, &context,
            [&](const QByteArray& b) {
                ++answers;
                bytes = b;
            },
            [&] { ++errors; });
        QTRY_VERIFY(answers + errors > 0);
        QTest::qWait(50);
        QCOMPARE(errors, error ? 1 : 0);
        QCOMPARE(answers, error ? 0 : 1);
        if (!error) {
            QCOMPARE(bytes.size(), size);
            QCOMPARE(bytes.at(0), '\0');
            QCOMPARE(bytes.at(1), '\xff');
        }
    }

    // A client without a bytes answer of its own (a test's fake) reports a network error later, never
    // within the call and never to a context that is gone.
    void aClientWithoutBytesReportsAnErrorLater() {
        struct TextOnly : HttpClient {
            void send(const HttpRequest&, QObject*, AnswerHandler, ErrorHandler) override {}
        } client;
        QObject context;
        int errors = 0;
        client.getBytes(QStringLiteral("http://127.0.0.1:1/p.png"), 100, &context, {}, [&] { ++errors; });
        QCOMPARE(errors, 0);
        QTRY_COMPARE(errors, 1);

        auto gone = std::make_unique<QObject>();
        client.getBytes(QStringLiteral("http://127.0.0.1:1/p.png"), 100, gone.get(), {}, [&] { ++errors; });
        gone.reset();
        QTest::qWait(50);
        QCOMPARE(errors, 1);
    }

    void noContextSendsNothingBack() {
        NetworkHttpClient client;
        Outcome outcome;
        client.post(address("/mobile/echo"), {}, nullptr, answerTo(outcome), errorTo(outcome));
        QTest::qWait(200);
        QVERIFY(!outcome.done());
    }

private:
    QString slowAddress() const {
        return QStringLiteral("http://127.0.0.1:%1/mobile/slow").arg(_slow->serverPort());
    }

    QString address(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(_port) + QLatin1String(path);
    }

    void note(const QHttpServerRequest& request) {
        Seen seen;
        switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            seen.method = "GET";
            break;
        case QHttpServerRequest::Method::Post:
            seen.method = "POST";
            break;
        default:
            seen.method = "OTHER";
            break;
        }
        seen.path = request.url().path(QUrl::FullyEncoded).toUtf8();
        seen.query = request.url().query(QUrl::FullyEncoded).toUtf8();
        seen.body = request.body();
        seen.contentType = request.value(QByteArrayLiteral("Content-Type"));
        _seen.push_back(seen);
    }

    // Decodes a form the way a web service does: '&' between fields, '=' within, '+' is a blank, then
    // percent-decoding.
    static HttpFields decodeForm(const QByteArray& form) {
        HttpFields out;
        for (const QByteArray& pair : form.split('&')) {
            const qsizetype eq = pair.indexOf('=');
            QByteArray key = eq < 0 ? pair : pair.left(eq);
            QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            key.replace('+', ' ');
            value.replace('+', ' ');
            out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                        QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
        }
        return out;
    }

    static HttpClient::AnswerHandler answerTo(Outcome& outcome) {
        return [&outcome](const QString& text) {
            ++outcome.answers;
            outcome.text = text;
        };
    }
    static HttpClient::ErrorHandler errorTo(Outcome& outcome) {
        return [&outcome] { ++outcome.errors; };
    }

    std::unique_ptr<QHttpServer> _server;
    quint16 _port = 0;
    std::vector<Seen> _seen;
    std::unique_ptr<HoldingServer> _slow;
};

QTEST_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
