/*
 * Prepares the process for a fuzz target and turns its raw bytes into text. application() goes
 * through quiet(), so the message handler is in place before Qt's GUI starts. Fatal Qt messages
 * and fail() both print their reason and abort, which ends the run.
 */
#include "FuzzSupport.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

void quiet() {
    // The static's initialiser runs once, however many inputs call this.
    static const bool installed = [] {
        qInstallMessageHandler(dropMessage);
        return true;
    }();
    (void)installed;
}

void application() {
    quiet();
    if (QCoreApplication::instance())
        return;
    // Must be set before the QApplication is constructed, which is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives for the whole run
}

QString text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

QStringList lines(const std::uint8_t* data, std::size_t size, int maxLines) {
    QStringList out = text(data, size).split(u'\n');
    if (out.size() > maxLines)
        out.resize(maxLines);
    return out;
}

void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace fuzz
