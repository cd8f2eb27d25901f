#pragma once

#include "protocol/GameEvent.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

namespace protocol {

// Cuts a byte stream into zero-terminated frames, across and within reads. A frame may be at most
// MAX_FRAME_BYTES long; a longer one (or a buffered tail that grows past it without a zero byte) marks
// the stream as overflowed, and no further frame is handed out.
class FrameReader {
public:
    static constexpr qsizetype MAX_FRAME_BYTES = 1024 * 1024;

    void append(const QByteArray& bytes);
    // Takes the next complete frame (without its zero byte); false when none is complete.
    bool next(QByteArray* frame);
    bool overflowed() const { return _overflowed; }
    void clear();

private:
    QByteArray _buffer;
    qsizetype _start = 0;   // first byte not handed out yet
    qsizetype _scanned = 0; // bytes before this hold no zero byte past _start
    bool _overflowed = false;
};

// The text-line connection to the game server that the table and the lobby share.
//
// Wire form, one zero byte after every frame: the first frame from the client is the auth line in
// clear ("auth ", the two words of the auth pair, "\n"); every later client frame is the Base64 text of
// a line followed by "\n"; every server frame is the Base64 text of one line and nothing else.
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

    // The frames of the wire form, for this transport and for the servers that speak to it.
    static QByteArray authFrame(const QString& a, const QString& c);
    static QByteArray clientFrame(const QString& line);
    static QByteArray serverFrame(const QString& line);
    static QString decodeServerFrame(const QByteArray& frame);
    // A client frame after the auth line: its "\n" taken off, then decoded.
    static QString decodeClientFrame(const QByteArray& frame);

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
    FrameReader _reader;
    QString _authA;
    QString _authC;
    int _keepAliveMs = KEEP_ALIVE_MS;
    State _state = State::Idle;
    bool _listening = true;
};

} // namespace protocol
