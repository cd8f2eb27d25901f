#pragma once

#include "protocol/FrameCodec.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <random>

class QTcpSocket;

namespace standin {

class SessionArea;

// What the game server tells a client about itself in the auth document, and which area plays it.
struct GameIdentity {
    QString game = QStringLiteral("rummy"); // where/game
    QString room = QStringLiteral("1");     // where/room
    QString login;                          // identity/login: the user's name at the server
    QString id;                             // identity/id
    QString time;                           // identity/time
    QString hash;                           // identity/hash
    // content/game, read by a table only
    QString nr = QStringLiteral("1");
    QString access = QStringLiteral("0");
    QString timeout = QStringLiteral("30");
    QString rated = QStringLiteral("1");
    QString parameters;
    // Not on the wire: the area ("lobby", "table") that plays the connection; empty for none.
    QString area;
};

// One client connection of a game server: the socket, its reading of the client's frames, and the
// connection's own state (let in or not, as whom, played by which area). It reports every frame as it
// comes; what the frames mean is the business of its owner (the stand-in's GameServer, or a test's
// scripted server).
class GameSession : public QObject {
    Q_OBJECT
public:
    // Takes the socket over.
    GameSession(QTcpSocket* socket, QObject* parent);
    ~GameSession() override;

    bool isConnected() const;
    bool isAuthenticated() const { return _authenticated; }
    const GameIdentity& identity() const { return _identity; }
    SessionArea* area() const { return _area; }

    void setAuthenticated(const GameIdentity& identity, SessionArea* area);

    // One line as a server frame; dropped once the connection is gone.
    void sendLine(const QString& line);
    // Exactly these bytes, in one write.
    void sendRaw(const QByteArray& bytes);
    // Ends the connection from the server's side, after what was sent.
    void close();
    // Drops the connection at once, without a report.
    void abort();
    // A slow link: from now on every write (and the close after them) leaves delayMs later, cut at
    // random places into pieces that go out a millisecond apart. 0: at once, whole.
    void setSlowLink(int delayMs, quint32 seed);

signals:
    void frameReceived(standin::GameSession* session, const protocol::ClientFrame& frame);
    // The connection has ended, from either side or because a frame grew past the limit.
    void closed(standin::GameSession* session);

private:
    void onReadyRead();
    void write(const QByteArray& bytes);
    void pump();

    struct Delayed {
        qint64 dueMs;
        QByteArray bytes;
        bool close = false; // the end of the connection, after what came before
    };

    QPointer<QTcpSocket> _socket;
    protocol::ClientFrameReader _reader;
    bool _authenticated = false;
    GameIdentity _identity;
    SessionArea* _area = nullptr;
    int _delayMs = 0;
    std::mt19937 _random;
    std::deque<Delayed> _delayed;
    QTimer _pump;
    QElapsedTimer _linkTime;
};

} // namespace standin
