// The open-game answer (a table's auth pair) and the open-room answer (a lobby's): a pair only from a
// well-formed document with both words non-empty, and a pair always makes an auth frame of one line.
#include "FuzzSupport.h"
#include "lobby/OpenGame.h"
#include "login/RoomListRules.h"
#include "protocol/FrameCodec.h"

namespace {

void checkPair(const QString& a, const QString& c) {
    FUZZ_CHECK(!a.isEmpty() && !c.isEmpty());
    const QByteArray frame = protocol::FrameCodec::authFrame(a, c);
    FUZZ_CHECK(frame.endsWith(QByteArray("\n", 1) + '\0'));
    FUZZ_CHECK(frame.indexOf('\0') == frame.size() - 1);
    FUZZ_CHECK(frame.count('\n') == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString answer = fuzz::text(data, size);
    if (const auto pair = lobby::readOpenGameAnswer(answer))
        checkPair(pair->a, pair->c);
    if (const auto pair = login::rooms::openRoomPair(answer))
        checkPair(pair->first, pair->second);
    // The stake test of go-and-play over the answer's words.
    const QStringList words = answer.split(u' ');
    (void)lobby::goAndPlayQualifies(words.value(0), words.value(1));
    return 0;
}
