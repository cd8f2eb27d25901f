// The stand-in service's game port, as the client's transport sees it: the stand-in runs as its own
// process, the way a developer starts it for a local run.
#include "game/joc/SocketManager.h"
#include "support/AuthDocument.h"
#include "support/Warnings.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using game::joc::SocketManager;
using platform::GameEvent;
using platform::LineTransport;

namespace {
constexpr int WAIT_MS = 5000;
}

class TestStandinGamePort : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        _standin.setProgram(QStringLiteral(KAVELTO_STANDIN_BINARY));
        _standin.setArguments({QStringLiteral("--web-port"), QStringLiteral("0"),
                               QStringLiteral("--game-port"), QStringLiteral("0")});
        _standin.start();
        QVERIFY2(_standin.waitForStarted(WAIT_MS), qPrintable(_standin.errorString()));
        const QRegularExpression ready(QStringLiteral("game server port (\\d+)"));
        QString out;
        QRegularExpressionMatch match;
        while (!(match = ready.match(out)).hasMatch()) {
            QVERIFY2(_standin.waitForReadyRead(WAIT_MS), "the stand-in did not say where it listens");
            out += QString::fromLocal8Bit(_standin.readAllStandardOutput());
        }
        _gamePort = quint16(match.captured(1).toUInt());
        QVERIFY(_gamePort != 0);
    }

    void cleanupTestCase() {
        _standin.kill();
        _standin.waitForFinished(WAIT_MS);
    }

    // A pair of two words is let in: the answer is "auth ok " and the auth document, with the first word
    // as the login; a pair without words is refused and the connection ends.
    void authLineIsAnswered_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("login"); // empty: refused
        QTest::newRow("pair") << QStringLiteral("ana") << QStringLiteral("7f3e") << QStringLiteral("ana");
        QTest::newRow("empty pair") << QString() << QString() << QString();
    }

    void authLineIsAnswered() {
        QFETCH(QString, a);
        QFETCH(QString, c);
        QFETCH(QString, login);
        SocketManager transport;
        QStringList events;
        QStringList lines;
        QObject::connect(&transport, &LineTransport::gameEvent, &transport, [&](const GameEvent& e) {
            events << e.type();
            if (e.type() == GameEvent::Data_Received)
                lines << e.text();
        });
        transport.setAuthPair(a, c);
        transport.connect(QStringLiteral("127.0.0.1"), _gamePort);
        QVERIFY(QTest::qWaitFor([&] { return !lines.isEmpty(); }, WAIT_MS));
        if (login.isEmpty()) {
            QCOMPARE(lines.first(), QStringLiteral("auth error"));
            QVERIFY(QTest::qWaitFor([&] { return events.contains(GameEvent::Connection_Closed); }, WAIT_MS));
            QCOMPARE(events, (QStringList{GameEvent::Connected, GameEvent::Data_Received,
                                          GameEvent::Connection_Closed}));
            return;
        }
        const QString answer = lines.first();
        QVERIFY2(answer.startsWith(QLatin1String("auth ok <")), qPrintable(answer.left(40)));
        // The document from the ninth character on, with the fields the table and the lobby read.
        const auto fields = authDocumentFields(answer.mid(8));
        QVERIFY2(!fields.contains(QStringLiteral("error")),
                 qPrintable(fields.value(QStringLiteral("error"))));
        QCOMPARE(fields.value(QStringLiteral("identity/login")), login);
        QCOMPARE(fields.value(QStringLiteral("where/game")), QStringLiteral("rummy"));
        for (const char* key : {"where/room", "identity/id", "identity/time", "identity/hash", "game/nr",
                                "game/access", "game/timeout", "game/rated"})
            QVERIFY2(!fields.value(QLatin1String(key)).isEmpty(), key);

        // The connection stays open: the keep-alive is taken silently, and the client closes it.
        transport.sendData(QStringLiteral("pong"));
        QTest::qWait(100);
        QVERIFY(transport.isConnected());
        QCOMPARE(lines.size(), 1);
        transport.disConnect();
        QCOMPARE(events,
                 (QStringList{GameEvent::Connected, GameEvent::Data_Received, GameEvent::Connection_Closed}));
    }

private:
    QProcess _standin;
    quint16 _gamePort = 0;
};

QTEST_MAIN(TestStandinGamePort)
#include "tst_standin.moc"
