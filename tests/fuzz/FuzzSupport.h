#pragma once

// What every fuzz target shares: the Qt application of the targets that show something, the input read as
// text or lines, and the check that stops the run (libFuzzer keeps the input that stopped it).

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

} // namespace fuzz

// An invariant of the target: when it does not hold, the run stops with the input that broke it.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                                    \
    } while (false)
