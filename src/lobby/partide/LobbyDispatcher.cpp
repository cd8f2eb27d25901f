#include "lobby/partide/LobbyDispatcher.h"

#include "lobby/partide/GameProperties.h"
#include "protocol/Numbers.h"
#include "protocol/Words.h"

#include <QStringList>

#include <cmath>

namespace lobby::partide {

namespace {

using protocol::Numbers::leadingInt;
using protocol::Numbers::toReal;

void storeOwnRating(const QString& name, double rating) {
    if (name == GameProperties::_numeUtl)
        GameProperties::_myRating = rating;
}

} // namespace

void dispatchLobbyLine(const QString& line, LobbyCalls& screen, LobbyLink& link) {
    const QStringList words = line.split(u' ', Qt::KeepEmptyParts);
    const protocol::Words cmd(words);
    const QString key = cmd.name();
    auto w = [&cmd](int i) { return cmd.word(i); };

    if (key == u"creeaza") {
        const TableRecord record{w(1), w(2), w(3), w(4), w(6), w(7), w(8)};
        screen.createTable(record);
        link.tableAnnounced(words);
    } else if (key == u"sterge") {
        screen.deleteTable(leadingInt(w(1)));
    } else if (key == u"alatura") {
        screen.joinTable(w(2), leadingInt(w(1)));
    } else if (key == u"pleaca") {
        screen.leaveTable(w(2), leadingInt(w(1)));
    } else if (key == u"invita") {
        screen.invitePlayer(w(2), leadingInt(w(1)));
    } else if (key == u"eAici") {
        const QString name = w(1);
        double rating = toReal(w(2));
        if (std::isnan(rating))
            rating = 0;
        const int level = cmd.count() >= 6 ? leadingInt(w(5)) : 2;
        const int clientKind = leadingInt(w(6));
        storeOwnRating(name, rating);
        screen.addPlayer(name, rating, w(4), clientKind, level);
    } else if (key == u"nuEAici") {
        screen.removePlayer(w(1));
    } else if (key == u"rating") {
        const QString name = w(1);
        const double rating = toReal(w(2));
        if (std::isnan(rating))
            return;
        storeOwnRating(name, rating);
        screen.changeScore(name, rating);
    } else if (key == u"chat") {
        const qsizetype blank = line.indexOf(u' ');
        screen.showChatMessage(blank < 0 ? QString() : line.mid(blank + 1));
    } else if (key == u"incepe") {
        screen.startGame(leadingInt(w(1)));
    } else if (key == u"termina") {
        screen.endGame(leadingInt(w(1)));
    } else if (key == u"parametrii") {
        TableRecord params;
        params.nr = w(1);
        params.tp = w(2);
        params.tm = w(3);
        params.rtd = w(4);
        params.extra = w(5);
        screen.setTableParams(params);
    } else if (key == u"ping") {
        link.pong();
    } else if (key == u"deconectat" || key == u"neconectat") {
        screen.setDeconnected(w(2), leadingInt(w(1)));
    } else if (key == u"deconecteaza") {
        link.disconnectWithMessage(w(1));
    }
    // "gazda", "privateChat", "indicatie" and every other keyword are ignored.
}

} // namespace lobby::partide
