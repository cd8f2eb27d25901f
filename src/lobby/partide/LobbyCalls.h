#pragma once

#include "lobby/partide/TableRecord.h"

#include <QString>

namespace lobby::partide {

// The operations of the lobby screen that the server lines lead to (one per keyword).
class LobbyCalls {
public:
    virtual ~LobbyCalls() = default;

    virtual void createTable(const TableRecord& record) = 0;
    virtual void deleteTable(int nr) = 0;
    virtual void joinTable(const QString& name, int nr) = 0;
    virtual void leaveTable(const QString& name, int nr) = 0;
    virtual void invitePlayer(const QString& inviter, int nr) = 0;
    virtual void addPlayer(const QString& name, double rating, const QString& country, int clientKind,
                           int level) = 0;
    virtual void removePlayer(const QString& name) = 0;
    virtual void changeScore(const QString& name, double rating) = 0;
    virtual void showChatMessage(const QString& text) = 0;
    virtual void startGame(int nr) = 0;
    virtual void endGame(int nr) = 0;
    virtual void setTableParams(const TableRecord& params) = 0;
    virtual void setDeconnected(const QString& name, int nr) = 0;
};

// What the server lines ask of the lobby's connection itself.
class LobbyLink {
public:
    virtual ~LobbyLink() = default;
    // "ping": answer "pong".
    virtual void pong() = 0;
    // "deconecteaza": the error page's message becomes the key's text when the key is not empty, then the
    // connection closes.
    virtual void disconnectWithMessage(const QString& key) = 0;
    // A "creeaza" line whose card was added: its words, keyword first (for go-and-play).
    virtual void tableAnnounced(const QStringList& words) = 0;
};

} // namespace lobby::partide
