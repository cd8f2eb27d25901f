// The frame codec: a byte stream cut at any points gives the same frames as the whole stream, never a
// frame past the bound; a server frame and a client frame decode to the line they carry.
#include "FuzzSupport.h"
#include "protocol/FrameCodec.h"

#include <QList>

using namespace protocol;

namespace {

QList<QByteArray> readAll(FrameReader& reader) {
    QList<QByteArray> frames;
    QByteArray frame;
    while (reader.next(&frame))
        frames << frame;
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    if (size == 0)
        return 0;
    // The first byte sets the read size of the split stream.
    const qsizetype step = 1 + data[0] % 17;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    FrameReader whole;
    whole.append(stream);
    const QList<QByteArray> expected = readAll(whole);
    FrameReader split;
    QList<QByteArray> got;
    for (qsizetype at = 0; at < stream.size(); at += step) {
        split.append(stream.mid(at, step));
        got << readAll(split);
    }
    FUZZ_CHECK(got == expected);
    // The frames are exactly the stream's zero-terminated pieces, in order.
    QList<QByteArray> pieces = stream.split('\0');
    pieces.removeLast(); // the unfinished tail
    FUZZ_CHECK(expected == pieces);

    // The client's reading of the same stream: the first frame is the auth line in clear.
    ClientFrameReader client;
    client.append(stream);
    ClientFrame frame;
    int index = 0;
    while (client.next(&frame)) {
        FUZZ_CHECK(frame.first == (index == 0));
        FUZZ_CHECK(frame.raw == pieces.value(index));
        if (!frame.first && frame.clean)
            FUZZ_CHECK(FrameCodec::clientFrame(frame.line) == frame.raw + '\0');
        ++index;
    }
    FUZZ_CHECK(index == pieces.size());

    // Every piece as a line to frame: each comes back as it was sent.
    for (const QByteArray& piece : pieces) {
        const QString line = QString::fromUtf8(piece);
        const QByteArray server = FrameCodec::serverFrame(line);
        FUZZ_CHECK(server.indexOf('\0') == server.size() - 1);
        FUZZ_CHECK(FrameCodec::decodeServerFrame(server.chopped(1)) == line);
        FUZZ_CHECK(FrameCodec::decodeClientFrame(FrameCodec::clientFrame(line).chopped(1)) == line);
        const QByteArray auth = FrameCodec::authFrame(line, line);
        FUZZ_CHECK(auth.indexOf('\0') == auth.size() - 1);
        FUZZ_CHECK(auth.count('\n') == 1);
        QString a, c;
        if (parseAuthLine(QString::fromUtf8(auth.chopped(2)), &a, &c))
            FUZZ_CHECK(a == c);
    }
    return 0;
}
