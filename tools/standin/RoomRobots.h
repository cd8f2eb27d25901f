#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>

namespace standin {

class Clock;
class GameSession;

// One room of the stand-in's lobby: its tables and players, the lobby connections in it, and robots
// that keep it alive (tables made, filled, started, ended and removed, players coming, going and changing
// rating, table parameters changed), with a "ping" now and then.
class RoomRobots : public QObject {
    Q_OBJECT
public:
    static constexpr int STEP_MS = 1500;
    static constexpr int PING_MS = 20000;
    // The robots keep this many tables in the room, give or take: they make one below the least, and
    // none at the most.
    static constexpr int MIN_TABLES = 6;
    static constexpr int MAX_TABLES = 40;

    struct Table {
        int nr = 0;
        QString tp = QStringLiteral("0"), tm = QStringLiteral("30"), rtd = QStringLiteral("0");
        QString kind = QStringLiteral("0"), scor = QStringLiteral("300"), tip = QStringLiteral("0");
        QString extra = QStringLiteral("0");
        QStringList players;
        bool started = false;
        QString creeaza() const;
    };

    RoomRobots(int room, Clock& clock, QObject* parent = nullptr);

    int room() const { return _room; }
    // Makes the robots' choices repeat.
    void seed(quint32 seed) { _random.seed(seed); }
    // Robots on or off ("?lobby=quiet" turns them off); the room's state stays.
    void setActive(bool active);
    bool isActive() const { return _active; }

    // A lobby connection entered: it is told every player (the user at 1500) and every table.
    void enter(GameSession* session, const QString& user);
    void leave(GameSession* session);
    QList<GameSession*> sessions() const;

    void broadcast(const QString& line);
    // A table the user opened with "-1": announced with its words; returns its number.
    int openUserTable(const QString& user, const QStringList& params);
    bool hasTable(int nr) const { return _tables.contains(nr); }
    // The user's table connection started or ended.
    void userSat(int nr, const QString& user);
    void userLeft(int nr, const QString& user);

    // The Speed burst: 1,000 tables, 2,000 entries and 2,000 joins at once.
    void burst();

    // The user's "chat <text>" goes to the room as "chat <user>:<text>".
    void userChat(const QString& user, const QString& text);
    // A robot invites every lobby connection to a table it can join ("invita nr robot").
    void invite();
    // 2,000 chat lines at once.
    void chatFlood();
    // The lines of the robots' chatter said so far (a flood's not counted).
    quint32 chatterSaid() const { return _chatter; }

    static constexpr int INVITE_MS = 30000;

private:
    void step();
    void scheduleSteps();
    void schedulePings();
    QString robotName();
    int freeNumber();
    // Answers the new table's number.
    int makeTable(bool announce);

    int _room;
    bool _active = true;
    QRandomGenerator _random{20240501};
    Clock& _clock;
    bool _stepping = false;
    bool _pinging = false;
    QList<QPointer<GameSession>> _sessions;
    QHash<QString, int> _ratings; // robots in the room
    QStringList _robots;          // in order of entry
    QMap<int, Table> _tables;
    int _nextNumber = 1;
    quint32 _chatter = 0;
};

} // namespace standin
