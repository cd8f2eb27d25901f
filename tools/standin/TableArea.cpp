// The stand-in's table: "/mobile/open-game" issues a table pair; a connection let in with it sits the
// user (player1) at a new table, three robots join a second apart, and the start, the kick and the
// controls under "/standin/control?table=..." play their lines. Pictures of the players come from
// "/mobile/get-user-picture".
#include "standin/GameServer.h"
#include "standin/LobbyArea.h"
#include "standin/PairRegistry.h"
#include "standin/SessionArea.h"
#include "standin/Standin.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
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

QHttpServerResponse text(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), body.toUtf8());
}

QString field(const QHttpServerRequest& request, const QString& name) {
    return QUrlQuery(QString::fromUtf8(request.body())).queryItemValue(name, QUrl::FullyDecoded);
}

// One table of the user and three robots, driven by the user's lines and the controls.
class Table : public QObject {
public:
    Table(GameSession* session, int number, QObject* parent)
        : QObject(parent)
        , _session(session)
        , _number(number) {
        connect(&_ping, &QTimer::timeout, this, [this] { send(QStringLiteral("ping")); });
        _ping.start(PING_MS);
        send(QStringLiteral("numarJoc %1").arg(_number));
        send(QStringLiteral("parametrii 0 %1 0 0").arg(session->identity().timeout));
        send(QStringLiteral("alatura %1 1500").arg(USER));
        send(QStringLiteral("indicatie position 0 %1").arg(USER));
        send(QStringLiteral("gazda %1").arg(USER));
        _seats[0] = USER;
        for (int seat = 1; seat <= 3; ++seat)
            QTimer::singleShot(ROBOT_PACE_MS * seat, this, [this, seat] { seatRobot(seat); });
    }

    bool isFor(const GameSession* session) const { return _session == session; }

    void onLine(const QString& line) {
        const QStringList words = line.split(u' ');
        const QString& keyword = words.first();
        if (keyword == QLatin1String("gata") && !_started) {
            send(QStringLiteral("gata ") + USER);
            _ready = true;
            if (seated() == 4)
                start();
        } else if (keyword == QLatin1String("negata") && !_started) {
            _ready = false;
            send(QStringLiteral("negata ") + USER);
        } else if (keyword == QLatin1String("daAfara") && !_started) {
            const int seat = seatOf(words.value(1));
            if (seat > 0) {
                send(QStringLiteral("pleaca ") + _seats[seat]);
                _seats[seat].clear();
                QTimer::singleShot(ROBOT_PACE_MS, this, [this, seat] { seatRobot(seat); });
            }
        } else if (line == QLatin1String("reconectSfarsitJoc 1") && _partnerGone) {
            _partnerGone = false;
            send(QStringLiteral("castiga ") + USER);
            sendScore(4);
        } else if (keyword != QLatin1String("chat") && keyword != QLatin1String("mutare")) {
            std::printf("kaveltoStandin: table line not handled: %s\n", qPrintable(keyword.left(40)));
            std::fflush(stdout);
        }
    }

    QString control(const QUrlQuery& query) {
        const QString what = query.queryItemValue(QStringLiteral("table"));
        if (what == QLatin1String("kick")) {
            const QString key = query.queryItemValue(QStringLiteral("key"));
            send(key.isEmpty() ? QStringLiteral("deconecteaza") : QStringLiteral("deconecteaza ") + key);
        } else if (what == QLatin1String("robot-drop")) {
            send(QStringLiteral("deconectat robot2 30"));
            QTimer::singleShot(RECONNECT_MS, this, [this] { send(QStringLiteral("reconectReiaJoc")); });
        } else if (what == QLatin1String("robot-gone")) {
            send(QStringLiteral("deconectat robot2 30"));
            QTimer::singleShot(RECONNECT_MS, this, [this] {
                _partnerGone = true;
                send(QStringLiteral("reconectExpira"));
            });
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
        send(QStringLiteral("alatura %1 %2").arg(name).arg(1400 + 37 * _robotsMade));
        send(QStringLiteral("indicatie position %1 %2").arg(seat).arg(name));
    }
    void start() {
        for (int i = 1; i < 4; ++i)
            send(QStringLiteral("gata ") + _seats[i]);
        send(QStringLiteral("incepe"));
        _started = true;
    }
    void sendScore(int n) {
        static const int scores[4] = {120, 300, 80, 250};
        QStringList words{QStringLiteral("indicatie"), QStringLiteral("score")};
        for (int i = 0; i < n; ++i) {
            const QString name = _seats[i].isEmpty() ? QStringLiteral("robot%1").arg(i) : _seats[i];
            words << name << QString::number(i + 1) << QString::number(scores[i]);
        }
        send(words.join(u' '));
    }

    QPointer<GameSession> _session;
    int _number;
    QString _seats[4];
    int _robotsMade = 0;
    bool _ready = false;
    bool _started = false;
    bool _partnerGone = false;
    QTimer _ping;
};

// The tables, one per connection let in with a table pair.
class TableArea : public QObject, public SessionArea {
public:
    using QObject::QObject;

    void sessionStarted(GameSession& session) override {
        bool ok = false;
        const int number = session.identity().nr.toInt(&ok);
        _tables.removeAll(nullptr);
        _tables << new Table(&session, ok ? number : 0, this);
    }
    void lineReceived(GameSession& session, const QString& line) override {
        if (Table* table = tableOf(&session))
            table->onLine(line);
    }
    void sessionClosed(GameSession& session) override {
        if (Table* table = tableOf(&session))
            table->deleteLater();
    }
    // "?table=kick[&key=K]", "robot-drop", "robot-gone", "standings&n=N": to every open table.
    std::optional<QString> control(const QUrlQuery& query) {
        if (!query.hasQueryItem(QStringLiteral("table")))
            return std::nullopt;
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
    auto* area = new TableArea(ctx.web);
    ctx.game->setArea(QStringLiteral("table"), area);
    ctx.controls.push_back([area](const QUrlQuery& query) { return area->control(query); });
}

} // namespace standin
