#pragma once

#include <QByteArray>
#include <QString>

namespace protocol {

// The framing of the game-server connection, for the client and for every server that speaks to it.
//
// Wire form, one zero byte after every frame: the first frame from the client is the auth line in
// clear ("auth ", the two words of the auth pair, "\n"); every later client frame is the Base64 text of
// a line followed by "\n"; every server frame is the Base64 text of one line and nothing else.
namespace FrameCodec {

inline constexpr qsizetype MAX_FRAME_BYTES = 1024 * 1024;

QByteArray authFrame(const QString& a, const QString& c);
QByteArray clientFrame(const QString& line);
QByteArray serverFrame(const QString& line);

QString decodeServerFrame(const QByteArray& frame);
// A client frame after the auth line: its "\n" taken off, then decoded.
QString decodeClientFrame(const QByteArray& frame);

} // namespace FrameCodec

// Cuts a byte stream into zero-terminated frames, across and within reads. A frame may be at most
// FrameCodec::MAX_FRAME_BYTES long; a longer one (or a buffered tail that grows past it without a zero
// byte) marks the stream as overflowed, and no further frame is handed out.
class FrameReader {
public:
    static constexpr qsizetype MAX_FRAME_BYTES = FrameCodec::MAX_FRAME_BYTES;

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

// One frame a server read from a client.
struct ClientFrame {
    QByteArray raw; // as it came, without its zero byte
    QString line;   // the auth line as it stands, a later line decoded; without the final "\n"
    bool first = false;
    // The frame ends in "\n", and after the first frame it is exactly the Base64 text of its line.
    bool clean = true;
};

// A server's reading of one client connection: the first frame is the auth line in clear, every later
// one a Base64 line.
class ClientFrameReader {
public:
    void append(const QByteArray& bytes) { _frames.append(bytes); }
    bool next(ClientFrame* frame);
    bool overflowed() const { return _frames.overflowed(); }

private:
    FrameReader _frames;
    bool _first = true;
};

// The two words of a clear auth line ("auth a c"); false when the line is not one.
bool parseAuthLine(const QString& line, QString* a, QString* c);

} // namespace protocol
