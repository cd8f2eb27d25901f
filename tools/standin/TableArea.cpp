// The stand-in's table: "/mobile/open-game" issues a table pair; a connection let in with it sits the
// user (player1) at a new table, three robots join a second apart, and the start, the kick and the
// controls under "/standin/control?table=..." play their lines. After "?table=watch" the next connection
// watches four robots at play, and takes a seat that comes free ("?table=leave"). Pictures of the players
// come from "/mobile/get-user-picture".
#include "standin/GameServer.h"
#include "standin/LobbyArea.h"
#include "standin/PairRegistry.h"
#include "standin/ResumeWriter.h"
#include "standin/SessionArea.h"
#include "standin/SessionScript.h"
#include "standin/Standin.h"
#include "standin/TableChat.h"
#include "standin/TableGame.h"
#include "standin/TableLineWriter.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <cstdio>

namespace standin {

namespace {

using Status = QHttpServerResponse::StatusCode;

const QString USER = QStringLiteral("player1");
constexpr int ROBOT_PACE_MS = 1000;
constexpr int PING_MS = 20000;
constexpr int RECONNECT_MS = 4000;
// How long a table waits for its user to come back, and when the ratings follow the resume.
constexpr int RETURN_S = 60;
constexpr int RATINGS_AFTER_RESUME_MS = 2000;
// Robots among themselves start their next game this long after the last.
constexpr int NEXT_GAME_MS = 3000;

QHttpServerResponse text(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), body.toUtf8());
}

QString field(const QHttpServerRequest& request, const QString& name) {
    return QUrlQuery(QString::fromUtf8(request.body())).queryItemValue(name, QUrl::FullyDecoded);
}

// One table of four seats, driven by the user's lines and the controls: the user and three robots, or four
// robots at play that the user watches until a seat comes free.
class Table : public QObject {
public:
    enum class Mode { Play, Watch };

    Table(GameSession* session, int number, QStringList* faults, Mode mode, QObject* parent)
        : QObject(parent)
        , _session(session)
        , _number(number)
        , _faults(faults)
        , _turnTime(session->identity().timeout) {
        connect(&_ping, &QTimer::timeout, this, [this] { send(TableLineWriter::ping()); });
        _ping.start(PING_MS);
        if (mode == Mode::Watch) {
            watch();
            return;
        }
        send(TableLineWriter::numarJoc(_number));
        send(TableLineWriter::parametrii(_turnTime));
        send(TableLineWriter::alatura(USER, _userRating));
        send(TableLineWriter::position(0, USER));
        send(TableLineWriter::gazda(USER));
        _host = USER;
        _userSeat = 0;
        _seats[0] = USER;
        _ratings[0] = _userRating;
        for (int seat = 1; seat <= 3; ++seat)
            QTimer::singleShot(ROBOT_PACE_MS * seat, this, [this, seat] { seatRobot(seat); });
    }

    bool isFor(const GameSession* session) const { return _session == session; }

    // A game is under way with the user seated: the table waits for its user when the connection closes.
    bool inGame() const { return _userSeat >= 0 && _game && !_game->isOver() && !_away; }
    // The paused table a user coming back to table `number` returns to.
    bool waitingFor(int number) const { return _away && _number == number; }
    void userLeft() {
        _session = nullptr;
        _away = true;
        _game->pause();
        std::printf("kaveltoStandin: to the robots: %s\n",
                    qPrintable(TableLineWriter::deconectat(USER, RETURN_S)));
        std::fflush(stdout);
        _awayTimer.setSingleShot(true);
        _awayTimer.disconnect();
        connect(&_awayTimer, &QTimer::timeout, this, [this] {
            // Too late: a robot takes the seat and the table plays on without the user.
            std::printf("kaveltoStandin: %s\n",
                        qPrintable(TableLineWriter::chatLine(
                            QStringLiteral("[system]:{standart_message29,%1}").arg(USER))));
            std::fflush(stdout);
            _away = false;
            if (_game) {
                _game->robotTakesSeat();
                _game->resume();
            }
        });
        _awayTimer.start(RETURN_S * 1000);
    }
    // The user is back within the time: the table as it stands, then the turn on.
    void userBack(GameSession* session) {
        _awayTimer.stop();
        _session = session;
        _away = false;
        sendAsItStands({});
    }

    void onLine(const QString& line) {
        const QStringList words = line.split(u' ');
        const QString& keyword = words.first();
        const bool playing = _userSeat >= 0;
        if (keyword == QLatin1String("gata") && playing && !_started) {
            send(TableLineWriter::gata(USER));
            _ready = true;
            if (seated() == 4)
                start();
        } else if (keyword == QLatin1String("negata") && playing && !_started) {
            _ready = false;
            send(TableLineWriter::negata(USER));
        } else if (keyword == QLatin1String("daAfara") && playing && !_started) {
            const int seat = seatOf(words.value(1));
            if (seat >= 0 && seat != _userSeat) {
                send(TableLineWriter::pleaca(_seats[seat]));
                _seats[seat].clear();
                QTimer::singleShot(ROBOT_PACE_MS, this, [this, seat] { seatRobot(seat); });
            }
        } else if (line == QLatin1String("spectator toPlayer")) {
            takeSeat();
        } else if (line == QLatin1String("reconectSfarsitJoc 1") && _partnerGone) {
            _partnerGone = false;
            send(TableLineWriter::castiga(USER));
            sendScore(4);
        } else if (line == QLatin1String("mutare wintimeout") && _game) {
            // A claim after the window closed is late, not wrong: the robot's move went out already.
            if (!_game->claimTimeout())
                notHandled(QStringLiteral("a late mutare wintimeout"));
        } else if (keyword == QLatin1String("mutare") && playing && _game && !_game->isOver()) {
            _game->userMove(line.mid(7));
        } else if (const auto said = tablechat::chatText(line)) {
            send(tablechat::echoLine(USER, *said));
        } else {
            notHandled(keyword);
        }
    }

    QString control(const QUrlQuery& query) {
        const QString what = query.queryItemValue(QStringLiteral("table"));
        if (what == QLatin1String("kick")) {
            const QString key = query.queryItemValue(QStringLiteral("key"));
            send(TableLineWriter::deconecteaza(key));
        } else if (what == QLatin1String("robot-drop")) {
            send(TableLineWriter::deconectat(QStringLiteral("robot2"), 30));
            QTimer::singleShot(RECONNECT_MS, this, [this] { send(TableLineWriter::reconectReiaJoc()); });
        } else if (what == QLatin1String("robot-gone")) {
            send(TableLineWriter::deconectat(QStringLiteral("robot2"), 30));
            QTimer::singleShot(RECONNECT_MS, this, [this] {
                _partnerGone = true;
                send(TableLineWriter::reconectExpira());
            });
        } else if (what == QLatin1String("robot-timeout")) {
            if (!_game)
                return QStringLiteral("table: no game");
            _game->timeOutNextRobot();
        } else if (what == QLatin1String("leave")) {
            return leave();
        } else if (what == QLatin1String("state")) {
            QJsonObject state = _game ? _game->state() : QJsonObject{};
            if (!_game)
                state[QStringLiteral("phase")] = QStringLiteral("waiting");
            state[QStringLiteral("table")] = _number;
            state[QStringLiteral("userSeat")] = _userSeat;
            QJsonArray seats;
            for (const QString& name : _seats)
                seats.append(name);
            state[QStringLiteral("seats")] = seats;
            return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
        } else if (const QStringList chat = tablechat::controlLines(query); !chat.isEmpty()) {
            for (const QString& line : chat)
                send(line);
        } else if (what == QLatin1String("standings")) {
            bool ok = false;
            const int n = query.queryItemValue(QStringLiteral("n")).toInt(&ok);
            sendScore(ok ? std::clamp(n, 0, 4) : 4);
        } else {
            return QStringLiteral("table: unknown control");
        }
        return QStringLiteral("table: ") + what;
    }

private:
    void send(const QString& line) {
        if (_session)
            _session->sendLine(line);
    }
    void notHandled(const QString& what) {
        std::printf("kaveltoStandin: table line not handled: %s\n", qPrintable(what.left(40)));
        std::fflush(stdout);
    }
    // A client line the table refuses: logged, kept for "?table=faults", and the table ends.
    void clientFault(const QString& why) {
        const QString entry = QStringLiteral("table %1: %2").arg(_number).arg(why);
        std::printf("kaveltoStandin: client fault: %s\n", qPrintable(entry));
        std::fflush(stdout);
        if (_faults)
            _faults->append(entry);
        send(TableLineWriter::deconecteaza(QStringLiteral("standart_message28")));
    }
    int seated() const {
        return int(std::count_if(std::begin(_seats), std::end(_seats),
                                 [](const QString& s) { return !s.isEmpty(); }));
    }
    int seatOf(const QString& name) const {
        for (int i = 0; i < 4; ++i) {
            if (!name.isEmpty() && _seats[i] == name)
                return i;
        }
        return -1;
    }
    void seatRobot(int seat) {
        if (!_seats[seat].isEmpty() || _started)
            return;
        const QString name = QStringLiteral("robot%1").arg(++_robotsMade);
        _seats[seat] = name;
        _ratings[seat] = 1400 + 37 * _robotsMade;
        send(TableLineWriter::alatura(name, _ratings[seat]));
        send(TableLineWriter::position(seat, name));
        if (_ready && seated() == 4)
            start();
    }
    // Four robots sit and start their game before the user comes in: the user watches from mid-round.
    void watch() {
        const QPointer<GameSession> watcher = _session;
        _session = nullptr; // what the start sends is not the watcher's
        for (int seat = 0; seat < 4; ++seat)
            seatRobot(seat);
        _host = _seats[0];
        start();
        _session = watcher;
        sendAsItStands(TableLineWriter::spectatorAlatura(USER, _userRating));
    }
    // The table as it stands, for a user who comes in while a game is on (coming back, or watching after
    // the arrival line): the seats, the host, the round in progress as the user's seat sees it (a
    // watcher's rack is empty; between two rounds the next deal brings it), the ratings once the seats
    // are up, then the turn on.
    void sendAsItStands(const QString& arrival) {
        send(TableLineWriter::numarJoc(_number));
        send(TableLineWriter::parametrii(_turnTime));
        if (!arrival.isEmpty())
            send(arrival);
        QList<QPair<int, QString>> context;
        std::vector<ResumeWriter::Seat> seats;
        for (int seat = 0; seat < 4; ++seat) {
            context.append({seat, _seats[seat]});
            seats.push_back(
                {_seats[seat], seat, _game->scores()[size_t(seat)], _game->games()[size_t(seat)]});
        }
        send(TableLineWriter::context(context));
        send(TableLineWriter::gazda(_host));
        if (const TableRound* round = _game->round())
            send(TableLineWriter::rezumat(ResumeWriter::write(seats, *round, _userSeat)));
        QTimer::singleShot(RATINGS_AFTER_RESUME_MS, this, [this] {
            if (!_game)
                return;
            for (int seat = 0; seat < 4; ++seat)
                send(TableLineWriter::rating(_seats[seat], _game->ratings()[size_t(seat)]));
            _game->resume();
        });
    }
    // "?table=leave": the robot in the last seat leaves, between games (at the end of the one on). At a
    // table the user plays at, another robot takes the seat a moment later; a watcher may take it.
    QString leave() {
        if (_started) {
            _leaveAfterGame = true;
            return QStringLiteral("table: leave (after the game)");
        }
        int seat = 3;
        while (seat >= 0 && (_seats[seat].isEmpty() || seat == _userSeat))
            --seat;
        if (seat < 0)
            return QStringLiteral("table: no robot to leave");
        send(TableLineWriter::pleaca(_seats[seat]));
        _seats[seat].clear();
        if (_userSeat >= 0)
            QTimer::singleShot(ROBOT_PACE_MS, this, [this, seat] { seatRobot(seat); });
        return QStringLiteral("table: leave");
    }
    // "spectator toPlayer": a watcher takes the first free seat; without one (or not watching) the
    // answer is "iaLocError".
    void takeSeat() {
        const int seat = freeSeat();
        if (_userSeat >= 0 || _started || seat < 0) {
            send(TableLineWriter::iaLocError());
            return;
        }
        _userSeat = seat;
        _seats[seat] = USER;
        _ratings[seat] = _userRating;
        send(TableLineWriter::spectatorPleaca(USER));
        send(TableLineWriter::alatura(USER, _userRating));
        send(TableLineWriter::position(seat, USER));
    }
    int freeSeat() const {
        for (int seat = 0; seat < 4; ++seat) {
            if (_seats[seat].isEmpty())
                return seat;
        }
        return -1;
    }
    void start() {
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != _userSeat)
                send(TableLineWriter::gata(_seats[seat]));
        }
        send(TableLineWriter::incepe());
        _started = true;
        // The game's rounds: their truth, turns and robots, and the judge of the user's moves.
        TableGame::Setup setup = TableGame::configured();
        setup.round = RoundSetup::configured();
        setup.round.userSeat = std::max(_userSeat, 0);
        setup.round.allRobots = _userSeat < 0;
        bool ok = false;
        const int turnTime = _turnTime.toInt(&ok);
        if (ok && turnTime > 0)
            setup.round.turnTimeS = turnTime;
        if (_game)
            _game->deleteLater();
        _game = new TableGame(
            {_seats[0], _seats[1], _seats[2], _seats[3]},
            {_ratings[0], _ratings[1], _ratings[2], _ratings[3]}, setup,
            [this](const QString& line) { send(line); }, [this](const QString& why) { clientFault(why); },
            this);
        _game->setOver([this](int) { gameOver(); });
        _game->start();
    }
    // At the end the start window is back: everyone's "gata" starts the next game. Robots among
    // themselves start it on their own, unless one of them leaves now.
    void gameOver() {
        std::copy(_game->ratings().begin(), _game->ratings().end(), std::begin(_ratings));
        if (_userSeat >= 0)
            _userRating = _ratings[_userSeat];
        _started = false;
        _ready = false;
        // A game the robots finished for the user who did not come back: the table is done.
        if (_userSeat >= 0 && !_session && !_away) {
            deleteLater();
            return;
        }
        if (std::exchange(_leaveAfterGame, false))
            leave();
        else if (_userSeat < 0)
            QTimer::singleShot(NEXT_GAME_MS, this, [this] {
                if (!_started && _userSeat < 0 && seated() == 4)
                    start();
            });
    }
    void sendScore(int n) {
        static const int scores[4] = {120, 300, 80, 250};
        std::vector<TableLineWriter::Standing> standings;
        for (int i = 0; i < n; ++i) {
            const QString name = _seats[i].isEmpty() ? QStringLiteral("robot%1").arg(i) : _seats[i];
            standings.push_back({name, i + 1, scores[i]});
        }
        send(TableLineWriter::score(standings));
    }

    QPointer<GameSession> _session;
    QPointer<TableGame> _game;
    int _number;
    QStringList* _faults;
    QString _turnTime;
    QString _seats[4];
    int _ratings[4] = {0, 0, 0, 0};
    int _userRating = 1500;
    int _userSeat = -1; // -1 while the user watches
    QString _host;
    int _robotsMade = 0;
    bool _ready = false;
    bool _started = false;
    bool _partnerGone = false;
    bool _leaveAfterGame = false;
    QTimer _ping;
    QTimer _awayTimer;
    bool _away = false;
};

// The tables, one per connection let in with a table pair.
class TableArea : public QObject, public SessionArea {
public:
    using QObject::QObject;

    void sessionStarted(GameSession& session) override {
        bool ok = false;
        const int number = session.identity().nr.toInt(&ok);
        _tables.removeAll(nullptr);
        // The paused table of the number the user comes back to, if any; another paused table goes on
        // waiting for its own return.
        for (const QPointer<Table>& table : std::as_const(_tables)) {
            if (ok && table && table->waitingFor(number)) {
                table->userBack(&session);
                return;
            }
        }
        const Table::Mode mode = std::exchange(_watchNext, false) ? Table::Mode::Watch : Table::Mode::Play;
        _tables << new Table(&session, ok ? number : 0, &_faults, mode, this);
    }
    void lineReceived(GameSession& session, const QString& line) override {
        if (Table* table = tableOf(&session))
            table->onLine(line);
    }
    void sessionClosed(GameSession& session) override {
        if (Table* table = tableOf(&session)) {
            if (table->inGame())
                table->userLeft();
            else
                table->deleteLater();
        }
    }
    // "?table=kick[&key=K]", "robot-drop", "robot-gone", "robot-timeout", "leave", "state",
    // "standings&n=N": to every open table; "faults": the client faults seen since the start, one a
    // line; "watch": the next table connection watches four robots.
    std::optional<QString> control(const QUrlQuery& query) {
        if (!query.hasQueryItem(QStringLiteral("table")))
            return std::nullopt;
        const QString what = query.queryItemValue(QStringLiteral("table"));
        if (what == QLatin1String("faults"))
            return QStringLiteral("table faults: %1").arg(_faults.size()) +
                   (_faults.isEmpty() ? QString() : u'\n' + _faults.join(u'\n'));
        if (what == QLatin1String("watch")) {
            _watchNext = true;
            return QStringLiteral("table: watch (the next table connection)");
        }
        QString answer = QStringLiteral("table: no table open");
        for (const QPointer<Table>& table : std::as_const(_tables)) {
            if (table)
                answer = table->control(query);
        }
        return answer;
    }

private:
    Table* tableOf(const GameSession* session) const {
        for (const QPointer<Table>& table : _tables) {
            if (table && table->isFor(session))
                return table;
        }
        return nullptr;
    }
    QList<QPointer<Table>> _tables;
    QStringList _faults;
    bool _watchNext = false;
};

// The scripted mode: every table connection plays the same script in place of the game.
class ScriptedTables : public QObject, public ScriptArea {
public:
    ScriptedTables(Clock& clock, QList<ScriptStep> steps, QObject* parent)
        : QObject(parent)
        , ScriptArea(clock, std::move(steps)) {}
    // "?table=faults": the scripts' failures, one a line.
    std::optional<QString> control(const QUrlQuery& query) const {
        if (query.queryItemValue(QStringLiteral("table")) != QLatin1String("faults"))
            return std::nullopt;
        const QStringList failures = errors();
        return QStringLiteral("table faults: %1").arg(failures.size()) +
               (failures.isEmpty() ? QString() : u'\n' + failures.join(u'\n'));
    }
};

// A portrait for the stand-in's players (a binary PPM, which the client reads like any picture): a disc
// in a colour of the player's own on a dark blue ground, the head and shoulders of a silhouette.
QByteArray portrait(const QString& name) {
    constexpr int SIDE = 64;
    static const unsigned char colours[4][3] = {
        {0xE0, 0xA0, 0x30}, {0x40, 0xA0, 0x60}, {0xC0, 0x40, 0x40}, {0x40, 0x70, 0xC0}};
    const unsigned char* colour = colours[qHash(name) % 4];
    QByteArray bytes = QByteArrayLiteral("P6\n64 64\n255\n");
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const int hx = x - 32, hy = y - 24; // the head
            const int sx = x - 32, sy = y - 70; // the shoulders
            const bool on = hx * hx + hy * hy < 15 * 15 || sx * sx + sy * sy < 28 * 28;
            bytes.append(char(on ? colour[0] : 0x2A));
            bytes.append(char(on ? colour[1] : 0x4A));
            bytes.append(char(on ? colour[2] : 0x6A));
        }
    }
    return bytes;
}

} // namespace

void addTableArea(Context& ctx) {
    Context* state = &ctx;
    static int nextTable = 100;

    // A table pair: a new table for "-1", else the table named.
    ctx.web->route(QStringLiteral("/mobile/open-game"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest& request) {
                       if (refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       bool ok = false;
                       int number = field(request, QStringLiteral("numarJoc")).toInt(&ok);
                       const int room = field(request, QStringLiteral("camera")).toInt();
                       // With a lobby, a new table is announced in its room and a table it does not list
                       // cannot be opened.
                       if (!ok || number < 0)
                           number = state->lobby ? lobbyTableOpened(*state, room, request) : nextTable++;
                       else if (state->lobby && !lobbyHasTable(*state, room, number))
                           return text(QStringLiteral("<error/>"));
                       PairEntry entry;
                       entry.kind = PairEntry::Kind::Table;
                       entry.user = USER;
                       entry.room = room;
                       entry.table = number;
                       entry.identity.room = QString::number(room);
                       entry.identity.nr = QString::number(number);
                       entry.identity.area = QStringLiteral("table");
                       if (!state->turnTime.isEmpty())
                           entry.identity.timeout = state->turnTime;
                       const AuthPair pair = pairRegistry().issue(entry);
                       return text(QStringLiteral("<game><a>") + pair.a + QStringLiteral("</a><c>") + pair.c +
                                   QStringLiteral("</c></game>"));
                   });

    // Portraits for most players; "robot2" has none ("error") and "robot3" a local path, which the client
    // does not load.
    ctx.web->route(QStringLiteral("/mobile/get-user-picture"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest& request) {
                       if (refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const QString name = field(request, QStringLiteral("userName"));
                       if (name == QLatin1String("robot2"))
                           return text(QStringLiteral("error"));
                       if (name == QLatin1String("robot3"))
                           return text(QStringLiteral("file:///tmp/robot3.png"));
                       return text(QStringLiteral("http://127.0.0.1:%1/standin/portrait?name=%2")
                                       .arg(state->webPort)
                                       .arg(QString::fromLatin1(QUrl::toPercentEncoding(name))));
                   });
    ctx.web->route(QStringLiteral("/standin/portrait"), [](const QHttpServerRequest& request) {
        const QString name =
            QUrlQuery(request.url()).queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
        return QHttpServerResponse(QByteArrayLiteral("image/x-portable-pixmap"), portrait(name.left(40)));
    });

    // The area lives with the web server, which goes after the game server and its sessions.
    if (!ctx.tableScript.isEmpty()) {
        auto* scripted = new ScriptedTables(*ctx.clock, readScriptFile(ctx.tableScript), ctx.web);
        ctx.game->setArea(QStringLiteral("table"), scripted);
        ctx.controls.push_back([scripted](const QUrlQuery& query) { return scripted->control(query); });
        return;
    }
    auto* area = new TableArea(ctx.web);
    ctx.game->setArea(QStringLiteral("table"), area);
    ctx.controls.push_back([area, game = ctx.game](const QUrlQuery& query) -> std::optional<QString> {
        // "?table=refuse" and "?table=badxml": how the next table connection's auth is answered.
        const QString what = query.queryItemValue(QStringLiteral("table"));
        if (what == QLatin1String("refuse") || what == QLatin1String("badxml")) {
            game->answerNextAuth(QStringLiteral("table"), what == QLatin1String("refuse")
                                                              ? GameServer::AuthAnswer::Refusal
                                                              : GameServer::AuthAnswer::Unreadable);
            return QStringLiteral("table: ") + what;
        }
        return area->control(query);
    });
}

} // namespace standin
