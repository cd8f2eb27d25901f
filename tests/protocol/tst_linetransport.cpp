/*
 * Drives a LineTransport against a scripted server and compares what each side sees, in order:
 * frames at the server, events at the owner. Each test builds its own Connection, which records
 * events from its constructor on, before a connection can exist; open() then brings it past the
 * auth line. Results arrive through the Qt event loop, so tests wait for a condition with a time
 * limit. To show that nothing more comes, they wait a fixed time and then compare the whole list.
 */
#include "protocol/Base64.h"
#include "protocol/LineTransport.h"
#include "support/ScriptedGameServer.h"
#include "support/Warnings.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <memory>

using protocol::GameEvent;
using protocol::LineTransport;

namespace {

// An upper bound for slow machines: a wait ends as soon as its condition holds, so only a failing
// test uses up the full time.
constexpr int WAIT_MS = 5000;

// A transport connected to a scripted server, with every event it reported.
struct Connection {
    ScriptedGameServer server;
    // Held by pointer so that a test can destroy the transport with reset() while the server and
    // the recorded events live on.
    std::unique_ptr<LineTransport> transport = std::make_unique<LineTransport>();
    QStringList events; // types, with the data of Data_Received after a colon

    // The recorder is connected before a test can add a handler of its own. Qt calls slots in the
    // order they were connected, so an event is already in the list when a later handler closes or
    // destroys the transport.
    Connection() {
        QObject::connect(
            transport.get(), &LineTransport::gameEvent, transport.get(), [this](const GameEvent& e) {
                events << (e.type() == GameEvent::Data_Received ? e.type() + QLatin1Char(':') + e.text()
                                                                : e.type());
            });
        // The pair has to be known before connect(), since the auth line goes out as soon as the
        // connection stands; these words give "auth A1b2 c3D4".
        transport->setAuthPair(QStringLiteral("A1b2"), QStringLiteral("c3D4"));
    }

    // Matches by prefix, so Data_Received counts whatever text follows its colon.
    int count(const QString& type) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const QString& e) { return e.startsWith(type); }));
    }
    bool waitFor(const QString& type, int n = 1) {
        // Waits for at least n events and counts from the start of the connection, not from this
        // call. A surplus event does not fail here, which is why tests compare the full list
        // afterwards.
        return QTest::qWaitFor([&] { return count(type) >= n; }, WAIT_MS);
    }

    // Connects and takes the auth line off the wire.
    bool open() {
        // Listening comes first, because the transport needs the port of a server that already
        // accepts.
        if (!server.listen())
            return false;
        transport->connect(server.host(), server.port());
        // The && keeps the order: the server is asked for its frame only once both sides are
        // connected. The auth frame is taken from the queue of nextFrame() but still counts in
        // server.frames().
        return waitFor(GameEvent::Connected) && server.waitForClient() && server.nextFrame().has_value();
    }
};

// Builds an entry in the form the recorder writes, so expected and recorded lists can be compared
// directly.
QString received(const QString& line) {
    return GameEvent::Data_Received + QLatin1Char(':') + line;
}

} // namespace

class TestLineTransport : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void firstFrameIsTheClearAuthLine() {
        Connection c;
        QVERIFY(c.server.listen());
        c.transport->connect(c.server.host(), c.server.port());
        QVERIFY(c.waitFor(GameEvent::Connected));
        // nextFrame() gives the frame without its zero byte but with its newline, so both the
        // clear form here and the Base64 form below are checked byte for byte.
        QCOMPARE(c.server.nextFrame(), QByteArray("auth A1b2 c3D4\n"));
        c.transport->sendData(QStringLiteral("gata"));
        QCOMPARE(c.server.nextFrame(), QByteArray("Z2F0YQ==\n"));
        // Sending reports nothing to the owner, neither for the auth line nor for "gata".
        QCOMPARE(c.events, QStringList{GameEvent::Connected});
    }

    // A line the owner sends while it handles Connected still comes after the auth line.
    void authLineComesBeforeLinesSentOnConnected() {
        Connection c;
        QObject::connect(c.transport.get(), &LineTransport::gameEvent, c.transport.get(),
                         [&](const GameEvent& e) {
                             // The handler runs while the transport is still reporting Connected,
                             // the earliest moment at which an owner can send.
                             if (e.type() == GameEvent::Connected)
                                 c.transport->sendData(QStringLiteral("chat hi"));
                         });
        QVERIFY(c.server.listen());
        c.transport->connect(c.server.host(), c.server.port());
        QCOMPARE(c.server.nextLine(), QStringLiteral("auth A1b2 c3D4"));
        QCOMPARE(c.server.nextLine(), QStringLiteral("chat hi"));
    }

    void sentLinesAreBase64WithLineEnd_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("empty line") << QString() << QByteArray("\n");
        QTest::newRow("ascii") << QStringLiteral("mutare 4 5 6") << QByteArray("bXV0YXJlIDQgNSA2\n");
        QTest::newRow("romanian") << QStringLiteral("chat \u0219i \u021bar\u0103")
                                  << QByteArray("Y2hhdCDImWkgyJthcsSD\n");
        // Beyond 16 bits each surrogate half goes out in three bytes of its own.
        QTest::newRow("emoji") << QStringLiteral("chat \U0001F600") << QByteArray("Y2hhdCDtoL3tuIA=\n");
    }

    // Each line goes out as exactly these bytes, and comes back whole when the server returns it.
    void sentLinesAreBase64WithLineEnd() {
        QFETCH(QString, line);
        QFETCH(QByteArray, frame);
        Connection c;
        QVERIFY(c.open());
        c.transport->sendData(line);
        // Sent twice because each call below takes one frame off the server: the first is compared
        // as raw bytes, the second as the decoded line.
        c.transport->sendData(line);
        QCOMPARE(c.server.nextFrame(), frame);
        const auto decoded = c.server.nextLine();
        QCOMPARE(decoded, line);
        QVERIFY2(c.server.framingErrors().isEmpty(), qPrintable(c.server.framingErrors().join(u'\n')));
        // decoded may hold no value, but the comparison above returns from the test in that case,
        // so it can be dereferenced here.
        c.server.sendLine(*decoded);
        QVERIFY(c.waitFor(GameEvent::Data_Received));
        QCOMPARE(c.events, (QStringList{GameEvent::Connected, received(line)}));
    }

    void receivedFramesAreDecodedWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const auto frame = [](const QString& line) { return protocol::FrameCodec::serverFrame(line); };
        QTest::newRow("romanian") << frame(QStringLiteral("chat Ana: bun\u0103 seara, \u0218tefan"))
                                  << QStringList{QStringLiteral("chat Ana: bun\u0103 seara, \u0218tefan")};
        QTest::newRow("emoji, our form") << frame(QStringLiteral("chat Ion: \U0001F600"))
                                         << QStringList{QStringLiteral("chat Ion: \U0001F600")};
        // A server may also send the standard UTF-8 form, F0 9F 98 80, in place of two surrogate
        // halves of three bytes each; both have to give the same line.
        QTest::newRow("emoji, four-byte form") << QByteArray("chat Ion: \xF0\x9F\x98\x80").toBase64() + '\0'
                                               << QStringList{QStringLiteral("chat Ion: \U0001F600")};
        // A lone zero byte is a frame with nothing in it and is reported as an empty line, not
        // skipped.
        QTest::newRow("empty frame") << QByteArray(1, '\0') << QStringList{QString()};
        QTest::newRow("several frames in one read")
            << frame(QStringLiteral("gazda ana")) + frame(QStringLiteral("gata ana")) +
                   frame(QStringLiteral("ping"))
            << QStringList{QStringLiteral("gazda ana"), QStringLiteral("gata ana"), QStringLiteral("ping")};
        // "Z2F0" is complete Base64 by itself, yet it is not reported, because only the zero byte
        // ends a frame.
        QTest::newRow("unfinished tail waits")
            << frame(QStringLiteral("ping")) + QByteArray("Z2F0") << QStringList{QStringLiteral("ping")};
    }

    void receivedFramesAreDecodedWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        Connection c;
        QVERIFY(c.open());
        c.server.sendRaw(bytes);
        QVERIFY(c.waitFor(GameEvent::Data_Received, int(lines.size())));
        // waitFor() is content with the expected number of lines; the pause gives a surplus event
        // time to arrive and spoil the comparison.
        QTest::qWait(50);
        QStringList expected{GameEvent::Connected};
        for (const QString& line : lines)
            expected << received(line);
        QCOMPARE(c.events, expected);
    }

    // Bytes that are no Base64 at all still give one line per zero byte, and nothing else.
    void garbageFramesAreLinesAllTheSame() {
        Connection c;
        QVERIFY(c.open());
        QByteArray bytes;
        // A fixed seed gives the same bytes in every run. The unsigned arithmetic wraps at 32
        // bits, and the byte is taken from bits 16 to 23, because the low bits of such a generator
        // repeat after a short cycle.
        quint32 seed = 12345;
        for (int i = 0; i < 64 * 1024; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes.append(static_cast<char>((seed >> 16) & 0xFF));
        }
        // Closes the last piece, so the number of zero bytes is exactly the number of frames,
        // including empty ones where two zero bytes meet.
        bytes.append('\0');
        const int frames = int(bytes.count('\0'));
        c.server.sendRaw(bytes);
        QVERIFY(c.waitFor(GameEvent::Data_Received, frames));
        QTest::qWait(50);
        QCOMPARE(c.count(GameEvent::Data_Received), frames);
        // The one extra event is Connected. An error or a close caused by the garbage would raise
        // the count.
        QCOMPARE(c.events.size(), frames + 1);
        QVERIFY(c.transport->isConnected());
    }

    // One frame in pieces, each its own read: reported once, when its zero byte arrives.
    void oneFrameOverSeveralReads() {
        Connection c;
        QVERIFY(c.open());
        // The 13 letters become 20 Base64 symbols, 21 bytes with the zero byte. The pieces hold
        // bytes 0 to 2, 3 to 7 and 8 to 19, so all but the zero byte has been sent when the count
        // is still 0.
        const QByteArray whole = protocol::FrameCodec::serverFrame(QStringLiteral("eLaMutare ana"));
        c.server.sendRaw(whole.left(3));
        // The pauses let each piece be sent and read before the next, as TCP may otherwise join
        // them into one read.
        QTest::qWait(30);
        c.server.sendRaw(whole.mid(3, 5));
        QTest::qWait(30);
        c.server.sendRaw(whole.mid(8, whole.size() - 9));
        QTest::qWait(30);
        QCOMPARE(c.count(GameEvent::Data_Received), 0);
        // One read now ends the first frame and starts a second copy of it; those four bytes must
        // be kept until the rest comes.
        c.server.sendRaw(QByteArray(1, '\0') + whole.left(4));
        QVERIFY(c.waitFor(GameEvent::Data_Received));
        c.server.sendRaw(whole.mid(4));
        QVERIFY(c.waitFor(GameEvent::Data_Received, 2));
        QCOMPARE(c.events, (QStringList{GameEvent::Connected, received(QStringLiteral("eLaMutare ana")),
                                        received(QStringLiteral("eLaMutare ana"))}));
    }

    void linesSentBeforeTheConnectionNeverArrive() {
        Connection c;
        QVERIFY(c.server.listen());
        c.transport->sendData(QStringLiteral("before connect"));
        c.transport->connect(c.server.host(), c.server.port());
        // connect() returns before the connection stands. Lines given until then are dropped, not
        // queued, so "after" is the first to follow the auth line.
        c.transport->sendData(QStringLiteral("while connecting"));
        QVERIFY(c.waitFor(GameEvent::Connected));
        c.transport->sendData(QStringLiteral("after"));
        QCOMPARE(c.server.nextLine(), QStringLiteral("auth A1b2 c3D4"));
        QCOMPARE(c.server.nextLine(), QStringLiteral("after"));
        // Catches a dropped line that would turn up late, behind the expected ones.
        QVERIFY(c.server.quietFor(100));
        QVERIFY(c.server.framingErrors().isEmpty());
    }

    // Whatever the order in which the two sides close, the owner hears of it exactly once.
    void oneEndPerConnection_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("ends");
        const QStringList closed{GameEvent::Connection_Closed};
        QTest::newRow("server closes") << QStringLiteral("server") << closed;
        QTest::newRow("client closes") << QStringLiteral("client") << closed;
        QTest::newRow("both at once") << QStringLiteral("both") << closed;
        QTest::newRow("server, then client") << QStringLiteral("server-then-client") << closed;
        QTest::newRow("client twice") << QStringLiteral("client-twice") << closed;
    }

    void oneEndPerConnection() {
        QFETCH(QString, how);
        QFETCH(QStringList, ends);
        Connection c;
        QVERIFY(c.open());
        // Here the close has been reported before the client acts, so in "server-then-client"
        // disConnect() meets a transport that is already closed.
        if (how == QLatin1String("server") || how == QLatin1String("server-then-client")) {
            c.server.closeClient();
            QVERIFY(c.waitFor(GameEvent::Connection_Closed));
        }
        // No wait follows, so disConnect() runs before the event loop can deliver the server's
        // close, and the two ends cross.
        if (how == QLatin1String("both"))
            c.server.closeClient();
        if (how != QLatin1String("server")) {
            c.transport->disConnect();
            if (how == QLatin1String("client-twice"))
                c.transport->disConnect();
        }
        QVERIFY(c.server.waitForClientGone());
        QTest::qWait(100);
        QStringList seen = c.events;
        // Leaves only the endings, so a second Connection_Closed or an added error would make the
        // list too long.
        seen.removeAll(GameEvent::Connected);
        QCOMPARE(seen, ends);
        QVERIFY(!c.transport->isConnected());
        // A closed transport sends nothing more.
        c.transport->sendData(QStringLiteral("late"));
        // The single frame is the auth line that open() took; "late" has not been added to it.
        QCOMPARE(c.server.frames().size(), 1);
    }

    // What the server sends just before it closes still reaches the owner, ahead of the close.
    void linesBeforeTheServerClosesArrive() {
        Connection c;
        QVERIFY(c.open());
        c.server.sendLine(QStringLiteral("deconecteaza standart_message28"));
        // The close follows the line at once, so both may be waiting together at the client. The
        // line has to be read out before the close is reported.
        c.server.closeClient();
        QVERIFY(c.waitFor(GameEvent::Connection_Closed));
        QCOMPARE(c.events, (QStringList{GameEvent::Connected,
                                        received(QStringLiteral("deconecteaza standart_message28")),
                                        GameEvent::Connection_Closed}));
    }

    void disConnectBeforeConnectingReportsNothing() {
        Connection c;
        // No connect() has been called yet, so there is nothing to close and nothing to report.
        c.transport->disConnect();
        QVERIFY(c.server.listen());
        c.transport->connect(c.server.host(), c.server.port());
        // Abandoning the attempt reports nothing and sends nothing.
        c.transport->disConnect();
        // Time for a connection that was not really abandoned to show itself, by an event here or
        // by an auth line at the server.
        QTest::qWait(200);
        QVERIFY(c.events.isEmpty());
        QVERIFY(c.server.frames().isEmpty());
    }

    void refusedConnectionIsOneError() {
        Connection c;
        quint16 freePort = 0;
        {
            // Port 0 lets the system choose a free port. The probe closes at the end of the block,
            // so nothing listens there and the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            freePort = probe.serverPort();
        }
        // Has to be announced before the warning appears. It also requires the message: Qt Test
        // fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^socket error: .*refused")));
        c.transport->connect(QStringLiteral("127.0.0.1"), freePort);
        QVERIFY(c.waitFor(GameEvent::Connection_Error));
        QTest::qWait(100);
        // Closing after the failure must not add a Connection_Closed, as the error was already the
        // end of this attempt.
        c.transport->disConnect();
        QCOMPARE(c.events, QStringList{GameEvent::Connection_Error});
    }

    void keepAliveSendsPongFromTheConnectionOn() {
        Connection c;
        QCOMPARE(c.transport->keepAliveInterval(), 30000);
        // Short enough for three beats in a quick test; the default of 30000 was checked first,
        // before this replaces it.
        c.transport->setKeepAliveInterval(60);
        QVERIFY(c.server.listen());
        QElapsedTimer clock;
        clock.start();
        c.transport->connect(c.server.host(), c.server.port());
        QCOMPARE(c.server.nextLine(), QStringLiteral("auth A1b2 c3D4"));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(c.server.nextLine(), QStringLiteral("pong"));
        // The clock started before connect(), so three full intervals, 180 ms, must have passed by
        // the third pong. The 10 ms leave room for timer rounding, so 170 ms is enough.
        QVERIFY2(clock.elapsed() >= 3 * 60 - 10, "pongs came faster than the interval");
        c.transport->disConnect();
        QVERIFY(c.server.waitForClientGone());
        // Counted only after the client has gone, so nothing is still under way. The 200 ms that
        // follow are more than three intervals, in which a timer left running would fire.
        const auto sent = c.server.frames().size();
        QTest::qWait(200);
        QCOMPARE(c.server.frames().size(), sent);
    }

    void oversizeFrame_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("terminated");
        QTest::addColumn<QString>("outcome");
        const int limit = int(protocol::FrameCodec::MAX_FRAME_BYTES);
        // Exactly the limit is still allowed, and the zero byte that ends the frame does not count
        // towards it.
        QTest::newRow("at the limit") << limit << true << GameEvent::Data_Received;
        // The error must come without a zero byte, or an endless frame would be buffered without
        // bound.
        QTest::newRow("past the limit, no zero") << limit + 1 << false << GameEvent::Connection_Error;
        QTest::newRow("past the limit, then zero") << limit + 1 << true << GameEvent::Connection_Error;
    }

    void oversizeFrame() {
        QFETCH(int, length);
        QFETCH(bool, terminated);
        QFETCH(QString, outcome);
        Connection c;
        QVERIFY(c.open());
        QByteArray bytes(length, 'Q');
        if (terminated)
            bytes.append('\0');
        // The warning has to be announced before the bytes are sent, and only for the rows that
        // exceed the limit, since an announced message that never comes fails the test.
        if (outcome == GameEvent::Connection_Error)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^frame longer than")));
        c.server.sendRaw(bytes);
        QVERIFY(c.waitFor(outcome));
        if (outcome == GameEvent::Connection_Error) {
            // The transport drops the connection itself after an over-long frame. The owner hears
            // of that as the error alone, with no Connection_Closed behind it.
            QVERIFY(c.server.waitForClientGone());
            QTest::qWait(50);
            QCOMPARE(c.events, (QStringList{GameEvent::Connected, GameEvent::Connection_Error}));
        }
    }

    // The owner may drop, close or clean up the transport from inside its handler of a line, with more
    // frames of the same read waiting: none of them is reported afterwards.
    void ownerMayEndTheTransportInsideAHandler_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("ends");
        QTest::newRow("drop") << QStringLiteral("drop") << QStringList{};
        QTest::newRow("disConnect") << QStringLiteral("disConnect")
                                    << QStringList{GameEvent::Connection_Closed};
        QTest::newRow("cleanUp") << QStringLiteral("cleanUp") << QStringList{};
    }

    void ownerMayEndTheTransportInsideAHandler() {
        QFETCH(QString, how);
        QFETCH(QStringList, ends);
        Connection c;
        QVERIFY(c.open());
        bool done = false;
        QObject::connect(c.transport.get(), &LineTransport::gameEvent, c.transport.get(),
                         [&](const GameEvent& e) {
                             // Lets only the first of the two frames act. The recorder was
                             // connected earlier, so this line is in the list even when the
                             // handler destroys the transport.
                             if (e.text() != QLatin1String("deconecteaza"))
                                 return;
                             // Set before the branches, because reset() destroys the transport
                             // whose signal is being handled; nothing in the lambda runs after it.
                             done = true;
                             if (how == QLatin1String("drop"))
                                 c.transport.reset();
                             else if (how == QLatin1String("disConnect"))
                                 c.transport->disConnect();
                             else
                                 c.transport->cleanUp();
                         });
        // Both frames go out in one write so that "ping" is already waiting when the handler ends
        // the transport.
        c.server.sendRaw(protocol::FrameCodec::serverFrame(QStringLiteral("deconecteaza")) +
                         protocol::FrameCodec::serverFrame(QStringLiteral("ping")));
        QVERIFY(QTest::qWaitFor([&] { return done; }, WAIT_MS));
        // After drop and disConnect the server must see the client go. For cleanUp the test only
        // asks that the owner hears nothing more.
        if (how != QLatin1String("cleanUp"))
            QVERIFY(c.server.waitForClientGone());
        // A further line from the server, sent after the transport has ended, must not be reported
        // either.
        c.server.sendLine(QStringLiteral("ping"));
        QTest::qWait(100);
        const QStringList expected =
            QStringList{GameEvent::Connected, received(QStringLiteral("deconecteaza"))} + ends;
        QCOMPARE(c.events, expected);
    }

    // Cleaned up from its Connected handler, the transport sends the auth line and nothing more.
    void cleanedUpOnConnectedSendsNoKeepAlive() {
        Connection c;
        // At 20 ms about seven pongs would fit into the 150 ms of silence checked below, so a
        // keep-alive timer started after the handler returns would be noticed.
        c.transport->setKeepAliveInterval(20);
        QObject::connect(c.transport.get(), &LineTransport::gameEvent, c.transport.get(),
                         [&](const GameEvent& e) {
                             if (e.type() == GameEvent::Connected)
                                 c.transport->cleanUp();
                         });
        QVERIFY(c.server.listen());
        c.transport->connect(c.server.host(), c.server.port());
        QCOMPARE(c.server.nextLine(), QStringLiteral("auth A1b2 c3D4"));
        QVERIFY(c.server.quietFor(150));
    }

    void cleanedUpTransportReportsNothing() {
        Connection c;
        QVERIFY(c.open());
        c.transport->disConnect();
        // No event loop runs between the two calls, yet Connection_Closed is expected in the list:
        // disConnect() has to report it at once, before cleanUp() silences the transport.
        c.transport->cleanUp();
        c.server.sendLine(QStringLiteral("ping"));
        QTest::qWait(100);
        QCOMPARE(c.events, (QStringList{GameEvent::Connected, GameEvent::Connection_Closed}));
    }

    void scriptedExchange() {
        Connection c;
        QVERIFY(c.server.listen());
        // The script is set before connecting, because the auth line arrives without further
        // action and its answer must be ready.
        c.server.expect(QStringLiteral("auth A1b2 c3D4"), {QStringLiteral("auth ok <x/>")});
        c.server.expect(QStringLiteral("gata"), {QStringLiteral("gata ana"), QStringLiteral("incepe")});
        c.transport->connect(c.server.host(), c.server.port());
        // Waits for the answer to the auth line, so "gata" is sent only when the first step of the
        // script is done.
        QVERIFY(c.waitFor(GameEvent::Data_Received));
        c.transport->sendData(QStringLiteral("gata"));
        QVERIFY2(c.server.waitForScript(), qPrintable(c.server.scriptError()));
        // The count includes the auth answer: one line for the first step and two for the second
        // make three.
        QVERIFY(c.waitFor(GameEvent::Data_Received, 3));
        QCOMPARE(c.events,
                 (QStringList{GameEvent::Connected, received(QStringLiteral("auth ok <x/>")),
                              received(QStringLiteral("gata ana")), received(QStringLiteral("incepe"))}));
    }

    // Neither the auth pair nor the auth document reaches the log, on any path and at any level.
    void secretsAreNeverLogged() {
        // Static because a message handler is a plain function pointer: the lambda cannot capture,
        // so it can only reach a variable that outlives the call.
        static QStringList messages;
        messages.clear();
        // Turns on debug output for every category, so that details normally filtered out are
        // examined too.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // While this handler is installed, messages go to the list instead of to Qt Test, so the
        // warning about the long frame needs no ignoreMessage() here.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
        {
            // The inner block ends the connection while the handler is still in place, so whatever
            // is logged during destruction is collected as well.
            Connection c;
            // Replaces the pair set by the constructor, and must come before open(), which sends
            // it.
            c.transport->setAuthPair(QStringLiteral("SECRETA"), QStringLiteral("SECRETC"));
            QVERIFY(c.open());
            c.server.sendLine(
                QStringLiteral("auth ok <auth><identity><hash>SECRETH</hash></identity></auth>"));
            QVERIFY(c.waitFor(GameEvent::Data_Received));
            // One byte over the limit drives the transport down its error path, where a log
            // message might be tempted to quote what was received.
            c.server.sendRaw(QByteArray(int(protocol::FrameCodec::MAX_FRAME_BYTES) + 1, 'x'));
            QVERIFY(c.waitFor(GameEvent::Connection_Error));
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        const QString all = messages.join(QLatin1Char('\n'));
        QVERIFY(!messages.isEmpty()); // the transport did log its states
        // SECRETA, SECRETC and SECRETH share this beginning, so one search covers both words of
        // the pair and the hash from the auth document.
        QVERIFY(!all.contains(QLatin1String("SECRET")));
        QVERIFY(!all.contains(protocol::Base64::Encode(QStringLiteral("auth ok"))));
    }
};

QTEST_GUILESS_MAIN(TestLineTransport)
#include "tst_linetransport.moc"
