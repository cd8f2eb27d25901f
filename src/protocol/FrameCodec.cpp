#include "protocol/FrameCodec.h"

#include "protocol/Base64.h"

#include <QStringList>

namespace protocol {

namespace {
// A word of the auth pair comes from a web answer: it must not end the frame or the line early.
QString authWord(QString word) {
    word.remove(QChar(u'\0'));
    word.remove(QLatin1Char('\n'));
    word.remove(QLatin1Char('\r'));
    return word;
}

QByteArray withoutLineEnd(const QByteArray& frame) {
    return frame.endsWith('\n') ? frame.first(frame.size() - 1) : frame;
}
} // namespace

// --- frames ---

QByteArray FrameCodec::authFrame(const QString& a, const QString& c) {
    QByteArray frame = QStringLiteral("auth %1 %2\n").arg(authWord(a), authWord(c)).toUtf8();
    frame.append('\0');
    return frame;
}

QByteArray FrameCodec::clientFrame(const QString& line) {
    QByteArray frame = Base64::Encode(line).toLatin1();
    frame.append('\n');
    frame.append('\0');
    return frame;
}

QByteArray FrameCodec::serverFrame(const QString& line) {
    QByteArray frame = Base64::Encode(line).toLatin1();
    frame.append('\0');
    return frame;
}

QString FrameCodec::decodeServerFrame(const QByteArray& frame) {
    return Base64::Decode(QString::fromUtf8(frame));
}

QString FrameCodec::decodeClientFrame(const QByteArray& frame) {
    return Base64::Decode(QString::fromUtf8(withoutLineEnd(frame)));
}

// --- FrameReader ---

void FrameReader::append(const QByteArray& bytes) {
    if (_overflowed)
        return;
    if (_start > 0 && _start == _buffer.size()) {
        _buffer.clear();
        _start = 0;
        _scanned = 0;
    }
    _buffer.append(bytes);
}

bool FrameReader::next(QByteArray* frame) {
    if (_overflowed)
        return false;
    const qsizetype zero = _buffer.indexOf('\0', qMax(_start, _scanned));
    if (zero < 0) {
        // Keep only the unfinished tail, and remember that it holds no zero byte.
        if (_start > 0) {
            _buffer.remove(0, _start);
            _start = 0;
        }
        _scanned = _buffer.size();
        if (_buffer.size() > MAX_FRAME_BYTES) {
            _overflowed = true;
            _buffer.clear();
        }
        return false;
    }
    if (zero - _start > MAX_FRAME_BYTES) {
        _overflowed = true;
        _buffer.clear();
        _start = 0;
        return false;
    }
    *frame = _buffer.mid(_start, zero - _start);
    _start = zero + 1;
    _scanned = _start;
    return true;
}

void FrameReader::clear() {
    _buffer.clear();
    _start = 0;
    _scanned = 0;
    _overflowed = false;
}

// --- ClientFrameReader ---

bool ClientFrameReader::next(ClientFrame* frame) {
    QByteArray raw;
    if (!_frames.next(&raw))
        return false;
    frame->first = _first;
    _first = false;
    if (frame->first) {
        frame->line = QString::fromUtf8(withoutLineEnd(raw));
        frame->clean = raw.endsWith('\n');
    } else {
        frame->line = FrameCodec::decodeClientFrame(raw);
        frame->clean = raw.endsWith('\n') && Base64::Encode(frame->line).toLatin1() + '\n' == raw;
    }
    frame->raw = std::move(raw);
    return true;
}

bool parseAuthLine(const QString& line, QString* a, QString* c) {
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.size() != 3 || words[0] != QLatin1String("auth"))
        return false;
    *a = words[1];
    *c = words[2];
    return true;
}

} // namespace protocol
