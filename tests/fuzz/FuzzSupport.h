#pragma once

// What every fuzz target shares: the Qt application of the targets that show something, the input read as
// text or lines, and the check that stops the run (libFuzzer keeps the input that stopped it).

#include "platform/HttpClient.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Drops Qt's messages (a hostile input makes the readers warn; a warning is not a fault here).
void quiet();
// An offscreen QApplication, made at the first call; quiet() included.
void application();

// The input as UTF-8 text (invalid sequences become replacement characters).
QString text(const std::uint8_t* data, std::size_t size);
// The input's lines, split at '\n'; at most maxLines of them.
QStringList lines(const std::uint8_t* data, std::size_t size, int maxLines = 256);

[[noreturn]] void fail(const char* condition, const char* file, int line);

// A web service that takes every request and answers none. Install it (HttpClient::ScopedInstance) in
// targets whose screens ask for pictures: nothing leaves the process, and no network reply is left pending.
class SilentWeb : public platform::HttpClient {
public:
    void send(const platform::HttpRequest&, QObject*, AnswerHandler, ErrorHandler) override {}
    void sendForBytes(const platform::HttpRequest&, qint64, QObject*, BytesHandler, ErrorHandler) override {}
};

} // namespace fuzz

// An invariant of the target: when it does not hold, the run stops with the input that broke it.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                                    \
    } while (false)
