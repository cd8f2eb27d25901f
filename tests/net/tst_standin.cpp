// The stand-in service's game port, as the client's transport sees it: the stand-in runs as its own
// process, the way a developer starts it for a local run.
#include "game/joc/SocketManager.h"
#include "support/AuthDocument.h"
#include "support/Warnings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using game::joc::SocketManager;
using protocol::GameEvent;
using protocol::LineTransport;

namespace {
// Bounds each single wait for output, an event or a web answer.
constexpr int WAIT_MS = 5000;
}

// Pairs are issued over the web port and used on the game port, so the test needs both numbers
// from the service's output. The process is shared by all the data rows, while each row opens a
// connection of its own.
class TestStandinGamePort : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        _standin.setProgram(QStringLiteral(KAVELTO_STANDIN_BINARY));
        // No settings file is asked for here; the ports that the system picks are read from the
        // output instead.
        _standin.setArguments({QStringLiteral("--web-port"), QStringLiteral("0"),
                               QStringLiteral("--game-port"), QStringLiteral("0")});
        _standin.start();
        QVERIFY2(_standin.waitForStarted(WAIT_MS), qPrintable(_standin.errorString()));
        const QRegularExpression ready(
            QStringLiteral("web on http://127.0.0.1:(\\d+), game server port (\\d+)"));
        QString out;
        QRegularExpressionMatch match;
        // Matching restarts on all the text so far, since the line may arrive in several reads.
        while (!(match = ready.match(out)).hasMatch()) {
            QVERIFY2(_standin.waitForReadyRead(WAIT_MS), "the stand-in did not say where it listens");
            out += QString::fromLocal8Bit(_standin.readAllStandardOutput());
        }
        _webPort = quint16(match.captured(1).toUInt());
        _gamePort = quint16(match.captured(2).toUInt());
        // A number that cannot be read converts to 0, which is no port to connect to.
        QVERIFY(_gamePort != 0);
    }

    void cleanupTestCase() {
        _standin.kill();
        _standin.waitForFinished(WAIT_MS);
    }

    // A pair that "/mobile/open-game" issued is let in: the answer is "auth ok " and the auth document,
    // with the user as the login, and the new table's first lines follow; any other pair is refused and the
    // connection ends.
    void authLineIsAnswered_data() {
        QTest::addColumn<bool>("issued");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("login"); // empty: refused
        // The pair is left empty here because it exists only once the service has issued it; the
        // test fills it in while running.
        QTest::newRow("issued table pair") << true << QString() << QString() << QStringLiteral("player1");
        QTest::newRow("unknown pair")
            << false << QStringLiteral("ana") << QStringLiteral("7f3e") << QString();
        // Holds the same empty texts as the first row, but "issued" is false, so they are sent as
        // they are and must be refused.
        QTest::newRow("empty pair") << false << QString() << QString() << QString();
    }

    void authLineIsAnswered() {
        QFETCH(bool, issued);
        QFETCH(QString, a);
        QFETCH(QString, c);
        QFETCH(QString, login);
        if (issued)
            QVERIFY(openGame(&a, &c));
        SocketManager transport;
        QStringList events;
        QStringList lines;
        // Every event type is kept in order, and the received texts are also kept apart, so the
        // tests below can check both the sequence and the content.
        QObject::connect(&transport, &LineTransport::gameEvent, &transport, [&](const GameEvent& e) {
            events << e.type();
            if (e.type() == GameEvent::Data_Received)
                lines << e.text();
        });
        // Set before connecting, so the transport already has the pair when the connection opens.
        transport.setAuthPair(a, c);
        transport.connect(QStringLiteral("127.0.0.1"), _gamePort);
        QVERIFY(QTest::qWaitFor([&] { return !lines.isEmpty(); }, WAIT_MS));
        if (login.isEmpty()) {
            QCOMPARE(lines.first(), QStringLiteral("auth error"));
            QVERIFY(QTest::qWaitFor([&] { return events.contains(GameEvent::Connection_Closed); }, WAIT_MS));
            // The whole sequence is compared: a refused client gets exactly one line, the error,
            // before the connection ends.
            QCOMPARE(events, (QStringList{GameEvent::Connected, GameEvent::Data_Received,
                                          GameEvent::Connection_Closed}));
            // The refused rows end here; what follows applies to an admitted player.
            return;
        }
        const QString answer = lines.first();
        // On a failure the first 40 characters are shown, enough to see what came instead of the
        // document.
        QVERIFY2(answer.startsWith(QLatin1String("auth ok <")), qPrintable(answer.left(40)));
        // The document from the ninth character on, with the fields the table and the lobby read.
        const auto fields = authDocumentFields(answer.mid(8));
        // Checked before the other fields, so an "error" entry is reported with its own text and
        // not as a missing login.
        QVERIFY2(!fields.contains(QStringLiteral("error")),
                 qPrintable(fields.value(QStringLiteral("error"))));
        QCOMPARE(fields.value(QStringLiteral("identity/login")), login);
        QCOMPARE(fields.value(QStringLiteral("where/game")), QStringLiteral("rummy"));
        // For these fields it is enough that a value is there; the key itself serves as the
        // failure message.
        for (const char* key : {"where/room", "identity/id", "identity/time", "identity/hash", "game/nr",
                                "game/access", "game/timeout", "game/rated"})
            QVERIFY2(!fields.value(QLatin1String(key)).isEmpty(), key);

        // The new table's first lines; the keep-alive is taken silently, and the client closes it.
        transport.sendData(QStringLiteral("pong"));
        const QStringList opening{
            QStringLiteral("parametrii 0 30 0 0"), QStringLiteral("alatura player1 1500"),
            QStringLiteral("indicatie position 0 player1"), QStringLiteral("gazda player1")};
        // Six lines are the auth answer at index 0, the numarJoc line at 1 and the four opening
        // lines at 2 to 5. An answer to "pong" would shift them and break the comparison below.
        QVERIFY(QTest::qWaitFor([&] { return lines.size() >= 6; }, WAIT_MS));
        // The number after the word depends on the table, so just the start of the line is
        // compared.
        QVERIFY2(lines.at(1).startsWith(QLatin1String("numarJoc ")), qPrintable(lines.at(1)));
        QCOMPARE(lines.mid(2, 4), opening);
        // Still being connected shows that the service did not end the connection over "pong".
        QVERIFY(transport.isConnected());
        transport.disConnect();
        QCOMPARE(events.first(), GameEvent::Connected);
        // Checked with no wait after disConnect(), so the close event has to be reported before
        // that call returns.
        QCOMPARE(events.last(), GameEvent::Connection_Closed);
    }

private:
    // Asks the web routes for a new table's pair.
    bool openGame(QString* a, QString* c) {
        QNetworkAccessManager web;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/mobile/open-game").arg(_webPort)));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply =
            web.post(request, QByteArrayLiteral("cid=1&gameName=rummy&camera=1&numarJoc=-1"));
        // The wait runs the event loop that the request needs. After a timeout the reply is
        // destroyed together with its manager, which is its parent.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, WAIT_MS))
            return false;
        QXmlStreamReader xml(reply->readAll());
        reply->deleteLater();
        // atEnd() also becomes true on a parse error, so a broken answer ends the loop; whatever
        // part of the pair is then missing makes the result false.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Other elements, such as the root, are passed over, so the pair is found at whatever
            // depth it stands.
            if (xml.name() == QLatin1String("a"))
                *a = xml.readElementText();
            else if (xml.name() == QLatin1String("c"))
                *c = xml.readElementText();
        }
        return !a->isEmpty() && !c->isEmpty();
    }

    QProcess _standin;
    // Both ports stay 0 until initTestCase() has read them; openGame() uses this one, and the
    // tested connection uses the other.
    quint16 _webPort = 0;
    quint16 _gamePort = 0;
};

QTEST_MAIN(TestStandinGamePort)
#include "tst_standin.moc"
