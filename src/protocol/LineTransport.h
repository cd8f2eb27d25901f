#pragma once

#include "protocol/FrameCodec.h"
#include "protocol/GameEvent.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

namespace protocol {

// The text-line connection to the game server that the table and the lobby share.
//
// Wire form: see protocol::FrameCodec.
// Once connected the transport sends "pong" at every keep-alive tick; answering "ping" and reading the
// lines is the owner's business.
//
// It reports through gameEvent(): Connected (the auth line is then queued ahead of any other line, not
// yet on the wire), Data_Received (the decoded line), and then exactly one of Connection_Closed or
// Connection_Error per connection. Line contents (the auth pair and the auth document among them) are
// never logged.
class LineTransport : public QObject {
    Q_OBJECT
public:
    static constexpr int KEEP_ALIVE_MS = 30000;

    explicit LineTransport(QObject* parent = nullptr);
    ~LineTransport() override;

    // The pair the auth line carries; the owner sets it before connecting.
    void setAuthPair(const QString& a, const QString& c);
    // The keep-alive period (tests shorten it); takes effect at the next connection.
    void setKeepAliveInterval(int ms);
    int keepAliveInterval() const { return _keepAliveMs; }

    // Starts connecting; a transport connects once, later calls are ignored. (This name hides
    // QObject::connect inside the class and its subclasses: write QObject::connect there.)
    void connect(const QString& host, quint16 port);
    // Sends one line while connected; otherwise the line is dropped, never queued.
    void sendData(const QString& line);
    // Closes a connected transport and reports Connection_Closed; abandons a connection attempt without a
    // report; does nothing otherwise.
    void disConnect();
    // Stops listening to the socket and stops the keep-alive; no event is reported afterwards.
    void cleanUp();

    bool isConnected() const { return _state == State::Connected; }

signals:
    void gameEvent(const protocol::GameEvent& event);

private:
    enum class State { Idle, Connecting, Connected, Ended };

    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError();
    void onKeepAlive();
    void end(const QString& eventType);
    void write(const QByteArray& frame);

    QTcpSocket* _socket = nullptr;
    QTimer* _keepAlive = nullptr;
    protocol::FrameReader _reader;
    QString _authA;
    QString _authC;
    int _keepAliveMs = KEEP_ALIVE_MS;
    State _state = State::Idle;
    bool _listening = true;
};

} // namespace protocol
