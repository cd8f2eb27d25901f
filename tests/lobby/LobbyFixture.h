#pragma once

// A lobby on a scene, connected to a scripted game server on loopback, with a fake web service.

#include "lobby/LobbyWindow.h"
#include "support/ScriptedGameServer.h"
#include "support/ShellFakes.h"

#include <QGraphicsScene>
#include <QtTest>

#include <memory>

namespace lobbytest {

inline QString authOk(const QString& login = QStringLiteral("me"),
                      const QString& game = QStringLiteral("rummy")) {
    return QStringLiteral(
               "auth ok <auth><where><game>%1</game><room>7</room></where><identity><login>%2</login>"
               "<id>1</id><time>2</time><hash>h</hash></identity></auth>")
        .arg(game, login);
}

struct LobbyFixture {
    QGraphicsScene scene;
    ScriptedGameServer server;
    shelltest::FakeWebService web;
    QStringList sent; // the shell commands the lobby sent up
    QString headerRating = QStringLiteral("20");
    int busyShown = 0;
    int busyHidden = 0;
    bool busy = false;
    QPointer<lobby::LobbyWindow> lobby;

    LobbyFixture() { platform::HttpClient::setInstance(&web); }
    ~LobbyFixture() {
        if (lobby) {
            lobby->closeConnections();
            lobby->cleanUp();
            delete lobby.data();
        }
        platform::HttpClient::setInstance(nullptr);
    }

    lobby::LobbyEnvironment environment(quint16 port) {
        lobby::LobbyEnvironment env;
        env.customerId = [] { return QStringLiteral("cid-9"); };
        env.headerRating = [this] { return headerRating; };
        env.showBusy = [this](bool shown) {
            busy = shown;
            (shown ? busyShown : busyHidden) += 1;
        };
        env.gameServerAddress = QStringLiteral("127.0.0.1");
        env.gameServerPort = port;
        env.openGameAddress = QStringLiteral("http://web.test/mobile/open-game");
        return env;
    }

    // Makes the lobby and puts it on the scene, which connects it.
    lobby::LobbyWindow* make(const QString& goPlay = QStringLiteral("0"), quint16 port = 0) {
        if (port == 0) {
            if (!server.listen())
                return nullptr;
            port = server.port();
        }
        lobby = new lobby::LobbyWindow(QStringLiteral("pairA"), QStringLiteral("pairC"), goPlay,
                                       environment(port));
        QObject::connect(lobby, &platform::DisplayNode::gameEvent, lobby,
                         [this](const protocol::GameEvent& event) { sent << event.text(); });
        scene.addItem(lobby);
        return lobby;
    }

    // Connects, takes the auth line and answers it.
    bool enter(const QString& answer = authOk(), const QString& goPlay = QStringLiteral("0")) {
        if (!make(goPlay) || !server.waitForClient())
            return false;
        const std::optional<QString> auth = server.nextLine();
        if (!auth || *auth != QStringLiteral("auth pairA pairC"))
            return false;
        server.sendLine(answer);
        return QTest::qWaitFor([this] { return lobby->authOK(); }, 5000);
    }

    // Sends lines and waits until the lobby has read them (a ping at the end comes back as a pong).
    bool feed(const QStringList& lines) {
        for (const QString& line : lines)
            server.sendLine(line);
        server.sendLine(QStringLiteral("ping"));
        const std::optional<QString> reply = server.nextLine();
        return reply && *reply == QStringLiteral("pong");
    }

    int openGameRequests() const { return web.countTo(QStringLiteral("/mobile/open-game")); }
    QString field(int request, const QString& name) const {
        for (const auto& pair : web.requests.at(request).request.fields)
            if (pair.first == name)
                return pair.second;
        return QStringLiteral("<none>");
    }
};

} // namespace lobbytest
