/*
 * Simulates one lobby room: tables and robots change at random, and the sessions in the room hear
 * of it as lines of text. enter() sends a newcomer the present state and starts two timers that
 * renew themselves, one for step() and one for pings; each ends once no session is left. User
 * calls such as userSat() change the same _tables that step() works on. The order of draws from
 * _random decides what happens, so an added draw changes a seeded run.
 */
#include "standin/RoomRobots.h"

#include "standin/Clock.h"
#include "standin/GameSession.h"
#include "standin/RoomChatter.h"

namespace standin {

namespace {

// Six more than the constructor takes, so that step() finds a newcomer when a robot leaves. Its
// search has the length, 20, written in.
const char* const NAMES[] = {"ana",   "bogdan", "cristi", "dana",  "emil",  "flavia", "geo",
                             "horia", "ioana",  "jean",   "kira",  "liviu", "mara",   "nelu",
                             "oana",  "petru",  "radu",   "sanda", "tudor", "vlad"};
// "eu" has no flag picture.
const char* const COUNTRIES[] = {"ro", "md", "it", "es", "de", "fr", "eu"};
// Has to match COUNTRIES: the name's hash modulo this is the index.
constexpr quint32 COUNTRY_COUNT = 7;

} // namespace

// The words go by position: table 1 with the defaults gives "creeaza 1 0 30 0 0 300 0 0".
QString RoomRobots::Table::creeaza() const {
    return QStringList{QStringLiteral("creeaza"), QString::number(nr), tp, tm, rtd, kind, scor, tip, extra}
        .join(u' ');
}

RoomRobots::RoomRobots(int room, Clock& clock, QObject* parent)
    : QObject(parent)
    , _room(room)
    , _clock(clock) {
    for (int i = 0; i < 14; ++i) {
        const QString name = QString::fromLatin1(NAMES[i]);
        _robots << name;
        _ratings.insert(name, 900 + 75 * i);
    }
    // One robot the client settings hide from the players panel; it chats and sits like the others.
    _robots << RoomChatter::ADMIN_ROBOT;
    _ratings.insert(RoomChatter::ADMIN_ROBOT, 2500);
    // A dozen tables of every kind: public, private, friendly, fixed games, staked and full.
    const struct {
        const char *tp, *tm, *rtd, *tip, *extra;
        int seated;
    } opening[] = {
        {"0", "30", "0", "0", "0", 2},  {"1", "60", "0", "0", "0", 3},   {"0", "45", "f", "0", "0", 1},
        {"0", "30", "0", "3", "0", 2},  {"0", "30", "0", "0", "200", 1}, {"0", "90", "0", "0", "0", 4},
        {"0", "20", "f", "2", "0", 0},  {"1", "30", "f", "0", "0", 2},   {"0", "30", "0", "0", "5000", 3},
        {"0", "60", "0", "5", "50", 1}, {"0", "30", "0", "0", "0", 4},   {"0", "120", "0", "0", "10", 0}};
    // Runs on across the tables and wraps round the 15 robots: table 1 gets "ana" and "bogdan",
    // and table 9 starts with "ana" again. At most 4 sit at a table, so no name repeats within
    // one.
    int robot = 0;
    for (const auto& o : opening) {
        Table t;
        t.nr = _nextNumber++;
        t.tp = QString::fromLatin1(o.tp);
        t.tm = QString::fromLatin1(o.tm);
        t.rtd = QString::fromLatin1(o.rtd);
        t.tip = QString::fromLatin1(o.tip);
        t.extra = QString::fromLatin1(o.extra);
        for (int s = 0; s < o.seated; ++s)
            t.players << _robots[(robot++) % _robots.size()];
        t.started = t.players.size() == 4;
        _tables.insert(t.nr, t);
    }
}

// The robots step and the room pings only while someone is in it.
void RoomRobots::scheduleSteps() {
    // At most one timer is pending. Switching the robots off and on within STEP_MS finds it still
    // set, where a second one would double the pace.
    if (_stepping)
        return;
    _stepping = true;
    _clock.callLater(STEP_MS, this, [this] {
        // Cleared first, or scheduleSteps() below would return at once and the steps would stop.
        _stepping = false;
        if (!_active || sessions().isEmpty())
            return;
        step();
        scheduleSteps();
    });
}

void RoomRobots::schedulePings() {
    if (_pinging)
        return;
    _pinging = true;
    _clock.callLater(PING_MS, this, [this] {
        _pinging = false;
        if (sessions().isEmpty())
            return;
        broadcast(QStringLiteral("ping"));
        schedulePings();
    });
}

void RoomRobots::setActive(bool active) {
    _active = active;
    if (active)
        scheduleSteps();
}

QList<GameSession*> RoomRobots::sessions() const {
    QList<GameSession*> out;
    for (const auto& s : _sessions)
        if (s)
            out << s.data();
    return out;
}

// Players go out first, then each table before its joins and its start, so no join names a table
// the client hasn't heard of. Sessions already in the room get nothing.
void RoomRobots::enter(GameSession* session, const QString& user) {
    _sessions.removeAll(nullptr);
    _sessions << session;
    for (const QString& robot : std::as_const(_robots))
        session->sendLine(QStringLiteral("eAici %1 %2 0 %3 %4 0")
                              .arg(robot)
                              .arg(_ratings.value(robot))
                              .arg(QString::fromLatin1(COUNTRIES[qHash(robot) % COUNTRY_COUNT]))
                              .arg(1 + int(qHash(robot) % 20)));
    session->sendLine(QStringLiteral("eAici %1 1500 0 ro 3 0").arg(user));
    for (const Table& t : std::as_const(_tables)) {
        session->sendLine(t.creeaza());
        for (const QString& p : t.players)
            session->sendLine(QStringLiteral("alatura %1 %2").arg(t.nr).arg(p));
        if (t.started)
            session->sendLine(QStringLiteral("incepe %1").arg(t.nr));
    }
    if (_active)
        scheduleSteps();
    schedulePings();
    // Half a minute in, a robot invites the newcomer.
    const QPointer<GameSession> invited(session);
    // By then the session may be destroyed or out of the room, or the robots off. The invitation
    // goes to the whole room.
    _clock.callLater(INVITE_MS, this, [this, invited] {
        if (invited && _active && _sessions.contains(invited))
            invite();
    });
}

void RoomRobots::userChat(const QString& user, const QString& text) {
    broadcast(QStringLiteral("chat ") + user + u':' + text);
}

void RoomRobots::invite() {
    // A public table without stake with a free seat, and one of its players as the inviter.
    for (const Table& t : std::as_const(_tables)) {
        // _tables is sorted by number, so the lowest that fits is taken: in the opening room
        // "invita 1 ana".
        if (t.tp == u"0" && t.extra == u"0" && t.players.size() < 4 && !t.players.isEmpty()) {
            broadcast(QStringLiteral("invita %1 %2").arg(t.nr).arg(t.players.first()));
            return;
        }
    }
    const Table& t = _tables[makeTable(true)];
    broadcast(QStringLiteral("invita %1 %2").arg(t.nr).arg(t.players.first()));
}

// Counts with i and leaves _chatter alone. The modulo needs at least one robot, which step() sees
// to.
void RoomRobots::chatFlood() {
    for (int i = 0; i < 2000; ++i)
        broadcast(QStringLiteral("chat ") +
                  RoomChatter::line(quint32(i), _robots.value(i % int(_robots.size()))));
}

void RoomRobots::leave(GameSession* session) {
    _sessions.removeAll(session);
    _sessions.removeAll(nullptr);
}

void RoomRobots::broadcast(const QString& line) {
    for (GameSession* s : sessions())
        s->sendLine(line);
}

// Numbers only go up, so that of a removed table isn't used again. The constructor takes 1 to 12.
int RoomRobots::freeNumber() {
    while (_tables.contains(_nextNumber))
        ++_nextNumber;
    return _nextNumber++;
}

// Doesn't seat the user, which is left to userSat(). The words "0", "60", "1" give "creeaza 13 0
// 60 f 0 300 0 0" as table 13.
int RoomRobots::openUserTable(const QString&, const QStringList& params) {
    // params: tp tm rated type_joc scor myBet
    Table t;
    t.nr = freeNumber();
    t.tp = params.value(0, QStringLiteral("0"));
    t.tm = params.value(1, QStringLiteral("30"));
    t.rtd = params.value(2) == u"1" ? QStringLiteral("f") : QStringLiteral("0");
    t.tip = params.value(3, QStringLiteral("0"));
    t.scor = params.value(4, QStringLiteral("300"));
    t.extra = params.value(5, QStringLiteral("0"));
    // The default above covers only a missing word, not an empty one.
    if (t.extra.isEmpty())
        t.extra = QStringLiteral("0");
    _tables.insert(t.nr, t);
    broadcast(t.creeaza());
    return t.nr;
}

void RoomRobots::userSat(int nr, const QString& user) {
    auto it = _tables.find(nr);
    // A fourth player doesn't start the table here; step() does so when it next picks it for
    // sitting down.
    if (it == _tables.end() || it->players.contains(user) || it->players.size() >= 4)
        return;
    it->players << user;
    broadcast(QStringLiteral("alatura %1 %2").arg(nr).arg(user));
}

void RoomRobots::userLeft(int nr, const QString& user) {
    auto it = _tables.find(nr);
    // removeOne() is false for someone not seated, and nothing is sent. A table left empty stays,
    // and robots can sit there later.
    if (it == _tables.end() || !it->players.removeOne(user))
        return;
    // Robots go on playing: the user's connection dropped before that table ended.
    if (!it->players.isEmpty())
        broadcast(QStringLiteral("deconectat %1 %2").arg(nr).arg(user));
    broadcast(QStringLiteral("pleaca %1 %2").arg(nr).arg(user));
}

QString RoomRobots::robotName() {
    return _robots.value(int(_random.bounded(quint32(_robots.size()))));
}

int RoomRobots::makeTable(bool announce) {
    Table t;
    t.nr = freeNumber();
    // One draw gives a table at most one special trait; 0 and 5 leave it plain. tm runs from 15 to
    // 120 in steps of 15, a stake from 10 to 2000 in tens.
    const quint32 kind = _random.bounded(6u);
    t.tp = kind == 1 ? QStringLiteral("1") : QStringLiteral("0");
    t.tm = QString::number(15 * (1 + int(_random.bounded(8u))));
    t.rtd = kind == 2 ? QStringLiteral("f") : QStringLiteral("0");
    t.tip = kind == 3 ? QString::number(1 + int(_random.bounded(5u))) : QStringLiteral("0");
    t.extra = kind == 4 ? QString::number(10 * (1 + int(_random.bounded(200u)))) : QStringLiteral("0");
    t.players << robotName();
    _tables.insert(t.nr, t);
    if (announce) {
        broadcast(t.creeaza());
        broadcast(QStringLiteral("alatura %1 %2").arg(t.nr).arg(t.players.first()));
    }
    return t.nr;
}

void RoomRobots::step() {
    if (!_active || _sessions.isEmpty())
        return;
    if (_random.bounded(3u) == 0)
        broadcast(QStringLiteral("chat ") + RoomChatter::line(_chatter++, robotName()));
    // One draw from 0 to 99 picks the action, each branch below taking the part up to its bound:
    // 50 is at least 45 and under 60, so a robot may stand up. With fewer than MIN_TABLES a table
    // is made whatever the draw.
    const quint32 what = _random.bounded(100u);
    QList<int> numbers = _tables.keys();
    if (numbers.size() < MIN_TABLES || (what < 15 && numbers.size() < MAX_TABLES)) {
        makeTable(true);
        return;
    }
    if (what < 15)
        return; // the room is full of tables: nobody makes another
    const int nr = numbers.value(int(_random.bounded(quint32(numbers.size()))));
    // nr is a present key, so nothing is added. _tables.remove(nr) ends this reference, so t isn't
    // used after it.
    Table& t = _tables[nr];
    if (what < 45) {
        // A robot sits down; a full table starts.
        const QString robot = robotName();
        if (t.players.size() < 4 && !t.players.contains(robot)) {
            t.players << robot;
            broadcast(QStringLiteral("alatura %1 %2").arg(nr).arg(robot));
        }
        // Tested even if no robot sat down just now, which catches a fourth player from userSat().
        // started is never reset, so "incepe" goes out once per table.
        if (t.players.size() == 4 && !t.started) {
            t.started = true;
            broadcast(QStringLiteral("incepe %1").arg(nr));
        }
    } else if (what < 60) {
        // A robot stands up (not while the user sits there and plays); the last one takes the table away.
        if (!t.players.isEmpty() && _robots.contains(t.players.last())) {
            const QString robot = t.players.takeLast();
            broadcast(QStringLiteral("pleaca %1 %2").arg(nr).arg(robot));
            if (t.players.isEmpty()) {
                broadcast(QStringLiteral("sterge %1").arg(nr));
                _tables.remove(nr);
            }
        }
    } else if (what < 70) {
        // A started table ends and goes.
        if (t.started) {
            // This may happen with a user seated; userLeft() then finds no table and sends
            // nothing.
            broadcast(QStringLiteral("termina %1").arg(nr));
            broadcast(QStringLiteral("sterge %1").arg(nr));
            _tables.remove(nr);
        }
    } else if (what < 82) {
        const QString robot = robotName();
        // Moves by -30 to +30, so 900 becomes 870 to 930, and stops at 0.
        const int rating = std::max(0, _ratings.value(robot) + int(_random.bounded(61u)) - 30);
        _ratings.insert(robot, rating);
        broadcast(QStringLiteral("rating %1 %2").arg(robot).arg(rating));
    } else if (what < 90) {
        t.tp = _random.bounded(4u) == 0 ? QStringLiteral("1") : QStringLiteral("0");
        t.extra = _random.bounded(3u) == 0 ? QString::number(10 * (1 + int(_random.bounded(100u))))
                                           : QStringLiteral("0");
        broadcast(QStringLiteral("parametrii %1 %2 %3 %4 %5").arg(nr).arg(t.tp, t.tm, t.rtd, t.extra));
    } else if (what < 95) {
        // A robot leaves the room and another comes.
        const QString gone = _robots.takeFirst();
        _ratings.remove(gone);
        broadcast(QStringLiteral("nuEAici ") + gone);
        // The first name from a random one on that is not in the room (there are more names than robots).
        QString name;
        // _ratings tells who is in the room. If "ana" was the first to go, a start at 3 passes
        // "dana" to "nelu" and takes "oana"; past "vlad" the search wraps round to "ana".
        for (int i = 0, from = int(_random.bounded(20u)); i < 20 && name.isEmpty(); ++i) {
            const QString candidate = QString::fromLatin1(NAMES[(from + i) % 20]);
            if (candidate != gone && !_ratings.contains(candidate))
                name = candidate;
        }
        if (!name.isEmpty()) {
            _robots << name;
            _ratings.insert(name, 1000 + int(_random.bounded(800u)));
            broadcast(QStringLiteral("eAici %1 %2 0 %3 %4 0")
                          .arg(name)
                          .arg(_ratings.value(name))
                          .arg(QString::fromLatin1(COUNTRIES[qHash(name) % COUNTRY_COUNT]))
                          .arg(1 + int(qHash(name) % 20)));
        }
        _robots.removeAll(QString());
        // Someone has to stay for robotName() and the modulo in chatFlood().
        if (_robots.isEmpty()) {
            _robots << gone;
            _ratings.insert(gone, 1000);
        }
    } else {
        broadcast(QStringLiteral("ping"));
    }
}

// Sends lines only: 5000 to 5999 aren't entered in _tables. The joins go round the tables twice,
// so 5000 gets burst0 and burst1000.
void RoomRobots::burst() {
    for (GameSession* s : sessions()) {
        for (int i = 0; i < 1000; ++i)
            s->sendLine(QStringLiteral("creeaza %1 0 30 0 0 300 0 0").arg(5000 + i));
        for (int i = 0; i < 2000; ++i)
            s->sendLine(QStringLiteral("eAici burst%1 %2 0 ro 2 0").arg(i).arg(1000 + i % 700));
        for (int i = 0; i < 2000; ++i)
            s->sendLine(QStringLiteral("alatura %1 burst%2").arg(5000 + i % 1000).arg(i));
    }
}

} // namespace standin
