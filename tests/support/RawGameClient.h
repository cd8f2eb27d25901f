#pragma once

// The client's end of a game connection, byte by byte, for tests of the stand-in's game server: what it
// sends goes out exactly as given, and every server frame it gets is decoded into lines.

#include "protocol/FrameCodec.h"

#include <QStringList>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

namespace testsupport {

struct RawGameClient {
    static constexpr int WAIT_MS = 5000;

    QTcpSocket socket;
    protocol::FrameReader reader;
    QStringList lines;

    explicit RawGameClient(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] {
            reader.append(socket.readAll());
            QByteArray frame;
            while (reader.next(&frame))
                lines << protocol::FrameCodec::decodeServerFrame(frame);
        });
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

    bool send(const QByteArray& bytes) {
        if (!socket.waitForConnected(WAIT_MS))
            return false;
        socket.write(bytes);
        return socket.flush() || bytes.isEmpty();
    }
    bool waitForLines(int n) {
        return QTest::qWaitFor([&] { return lines.size() >= n; }, WAIT_MS);
    }
    bool waitForClosed() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, WAIT_MS);
    }
    // Waits until no line has come for a moment.
    void settle() {
        qsizetype seen = -1;
        while (seen != lines.size()) {
            seen = lines.size();
            QTest::qWait(60);
        }
    }
    // The lines so far that start with the prefix.
    int count(const QString& prefix) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const QString& l) { return l.startsWith(prefix); }));
    }
};

} // namespace testsupport
