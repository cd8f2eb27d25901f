// The stand-in's room list: "/mobile/rooms" (the user's record and eight rooms whose counts drift),
// the daily bonus once per user and stand-in day, the push token and the notification switch per
// customer id and device, the statistics, the two news feeds in English and Romanian, and the rooms'
// gift pictures. "/standin/control?dayOffset=N" moves the stand-in's day.
#include "standin/Clock.h"
#include "standin/Png.h"
#include "standin/Standin.h"
#include "standin/Store.h"

#include <QDateTime>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

using Status = QHttpServerResponse::StatusCode;
using Method = QHttpServerRequest::Method;

// A 64-bit constant, so that dayOffset * DAY_MS is worked out in 64 bits; in 32 bits an offset of
// 25 days would already overflow.
constexpr qint64 DAY_MS = 24LL * 60 * 60 * 1000;
// The store section that holds one JSON object for all devices, keyed "cid/device".
const QString PUSH_SECTION = QStringLiteral("push");

struct Room {
    int id;
    const char* name;
    int players;
};

// Shared by all the handlers below. The day offset, the gift counter and the room counts live in
// memory only and start again from these values with the process, while bonus days and push
// settings go to the store. ctx is null until addRoomListRoutes() sets it, and today(), the bonus,
// the push settings and the profile all go through it.
struct RoomListState {
    Context* ctx = nullptr;
    int dayOffset = 0;
    int nextGift = 1;
    // Bucharest starts at 100, the count that drift() leaves alone, so the list has a full room
    // from the first answer on.
    QList<Room> rooms{{1, "Lucky Clover", 42}, {2, "Bucharest", 100}, {3, "Black Cat", 77},
                      {4, "Gold Bar", 18},     {5, "The Tavern", 63}, {6, "Wild West", 5},
                      {7, "Rookies", 91},      {8, "Night Owls", 29}};
};

RoomListState& state() {
    static RoomListState s;
    return s;
}

QHttpServerResponse text(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), body.toUtf8());
}

QHttpServerResponse xml(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/xml; charset=utf-8"), body.toUtf8());
}

// Reads one value from a form-encoded body, with percent escapes decoded. A field that is absent
// gives an empty string, so callers treat "not sent" and "sent empty" alike. The body is parsed
// again at each call.
QString field(const QHttpServerRequest& request, const char* name) {
    return QUrlQuery(QString::fromUtf8(request.body()))
        .queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The value is escaped but the tag name is not, so names have to be literals. Both arguments go
// into one arg() call: a value that itself contains "%1" is then left as it is, where chained
// calls would substitute into it.
QString element(const char* name, const QString& value) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), escaped(value));
}

// A day number, not a date: the clock's milliseconds cut down to whole days. The offset is added
// in whole days, so dayOffset=1 gives exactly the next number and the step from one day to the
// next stays at the same time of day.
qint64 today() {
    return (state().ctx->clock->nowMs() + state().dayOffset * DAY_MS) / DAY_MS;
}

// Every reload moves the counts a little; the full room stays full.
void drift() {
    // Works on the shared list, so a reload by one user moves the counts that all users see.
    for (Room& room : state().rooms) {
        if (room.players >= 100)
            continue;
        // bounded() leaves out its upper limit, so the step is -3 to 3: a room of 5 goes to
        // between 2 and 8. The clamp stops at 99 because a room that reached 100 would be skipped
        // above and stay full for good.
        room.players = std::clamp(room.players + QRandomGenerator::global()->bounded(-3, 4), 0, 99);
    }
}

QString roomsAnswer(const User& user) {
    // The counts have to move before the loop, so that the total and the rooms' own numbers in
    // this answer agree.
    drift();
    int online = 0;
    QString rooms;
    for (const Room& room : std::as_const(state().rooms)) {
        online += room.players;
        rooms += QStringLiteral("<room>") + element("roomId", QString::number(room.id)) +
                 element("name", QLatin1String(room.name)) + element("level", QStringLiteral("1")) +
                 element("playersOnline", QString::number(room.players)) + QStringLiteral("</room>");
    }
    // A user without this key reads as not banned.
    const bool banned = user.extra.value(QStringLiteral("chatBanned")).toBool();
    // usersOnline is the sum of the rooms plus 250 who sit in none: the starting counts add up to
    // 425, which would give 675.
    return QStringLiteral("<rooms>") + element("userName", user.name) +
           element("rating", QString::number(user.rating)) + element("level", QString::number(user.level)) +
           element("country", user.country) + element("email", user.email) +
           element("usersOnline", QString::number(online + 250)) +
           element("chatBanned", banned ? QStringLiteral("1") : QStringLiteral("0")) + rooms +
           QStringLiteral("</rooms>");
}

// "giftId_gameId_bonus_points" once per stand-in day; the bonus is the run of days in a row, up to 9.
QString bonusAnswer(User user) {
    // Read once, so that the check, the run and the stored day agree even if midnight passes
    // during the request.
    const qint64 day = today();
    // The default of -10 stands for a user who never claimed; it matches neither today nor
    // yesterday, so the run starts at 1.
    const qint64 last = user.extra.value(QStringLiteral("bonusDay")).toInteger(-10);
    if (last == day)
        return QStringLiteral("error");
    // A claim on the day after a run of 3 makes it 4, and a run of 9 stays at 9. Any other
    // distance starts again at 1, also when dayOffset was moved back and the last claim lies in
    // the future.
    const int run =
        last == day - 1 ? std::min(9, user.extra.value(QStringLiteral("bonusRun")).toInt() + 1) : 1;
    const int game = QRandomGenerator::global()->bounded(8);
    // Run 1 gives 50 to 99 points, run 4 gives 200 to 249.
    const int points = std::min(999, 50 * run + QRandomGenerator::global()->bounded(50));
    // The counter moves only when a gift is granted, so gift ids are not used up by refused
    // claims. "1_5_2_130" is gift 1, game 5, a run of 2 and 130 points.
    const QString gift = QStringLiteral("%1_%2_%3_%4").arg(state().nextGift++).arg(game).arg(run).arg(points);
    user.extra.insert(QStringLiteral("bonusDay"), day);
    user.extra.insert(QStringLiteral("bonusRun"), run);
    // The slot machine's claim is checked against the gift handed out here.
    user.extra.insert(QStringLiteral("slotGift"), gift);
    // user is a copy, so the claim counts only once it is written back; without this call the same
    // day could be claimed again.
    state().ctx->store->updateUser(user);
    return gift;
}

// The push settings of one customer id and device: {token, disabled}.
QJsonObject pushEntry(const QString& cid, const QString& device) {
    // A missing section or key gives an empty object, which reads as an empty token and disabled
    // 0. Callers need no separate case for a new device.
    return state().ctx->store->section(PUSH_SECTION).toObject().value(cid + u'/' + device).toObject();
}

void setPushEntry(const QString& cid, const QString& device, const QJsonObject& entry) {
    // The section is stored as a whole, so it is read, changed in one key and written back;
    // writing the entry alone would drop the other devices. The entry itself is replaced too, so
    // callers start from pushEntry() to keep the key they don't change.
    QJsonObject all = state().ctx->store->section(PUSH_SECTION).toObject();
    all.insert(cid + u'/' + device, entry);
    state().ctx->store->setSection(PUSH_SECTION, all);
}

QString profileAnswer(const User& user) {
    // Games follow from the name, so that the panel shows the same each time.
    const uint seed = qHash(user.name);
    // A seed of 1000 gives 220 games played and 79 won. Won stays below played over the whole
    // range: the fewest games are 20, with at most 12 won.
    const int played = 20 + int(seed % 400);
    const int won = played / 3 + int(seed % 7);
    // The demo user gets a fixed date; the others show the day of their creation.
    const QString since =
        user.name == Store::DEMO_NAME
            ? QStringLiteral("01-01-1970")
            : QDateTime::fromMSecsSinceEpoch(user.createdMs).toString(QStringLiteral("dd-MM-yyyy"));
    // The answer is read by position with a space between words, so the country loses its own
    // spaces and an empty one becomes a dash; otherwise the words after it would shift.
    QStringList words{user.name,
                      QString::number(user.rating),
                      QString::number(user.level),
                      QString::number(played),
                      QString::number(won),
                      QString::number(seed % 3),
                      since,
                      user.country.isEmpty() ? QStringLiteral("-") : QString(user.country).remove(u' ')};
    // Invented base counts for levels 1 to 8, to which the store's real users are added. The array
    // is built anew at each call, so the additions don't pile up. A level outside 1 to 8 is
    // skipped, since level - 1 would fall outside the array.
    int perLevel[8] = {412, 263, 150, 88, 41, 17, 6, 2};
    for (const User& other : state().ctx->store->users())
        if (other.level >= 1 && other.level <= 8)
            ++perLevel[other.level - 1];
    for (int count : perLevel)
        words << QString::number(count);
    return words.join(u' ');
}

QString panelFeeds(bool ro, quint16 port) {
    const QString page = QStringLiteral("http://127.0.0.1:%1/standin/page?news=1").arg(port);
    auto entry = [](const QString& attributes, const QString& title, const QString& body,
                    const QString& link) {
        // Attributes go in unescaped and bring their own leading space; title, body and link are
        // escaped. The "&n" in a body is therefore sent as "&amp;n" and reaches the reader of the
        // XML as "&n" again. An empty link leaves out the whole link element.
        return QStringLiteral(
                   "<feed%1><title x='10' y='8' width='580' fontSize='18' fontColor='0x66001A'>%2</title>"
                   "<text x='10' y='36' width='580' height='40' bold='false' fontSize='13'>%3</text>%4"
                   "</feed>")
            .arg(attributes, escaped(title), escaped(body),
                 link.isEmpty() ? QString()
                                : QStringLiteral("<link>") + escaped(link) + QStringLiteral("</link>"));
    };
    // Both languages hold the same five entries in the same order, one for each case of a link:
    // goPlay, none, openPaymentWindow, a web address and logout. A change to one list belongs in
    // the other too.
    if (ro)
        return QStringLiteral("<feeds>") +
               entry(
                   QString(), QStringLiteral("Turneul de weekend"),
                   QStringLiteral("Sambata si duminica, cei mai buni zece jucatori impart 50000 de puncte.&n"
                                  "Apasa aici si intra acum la o masa."),
                   QStringLiteral("goPlay")) +
               entry(QStringLiteral(" showInTitle='1'"), QStringLiteral("Noutati"),
                     QStringLiteral("Camera Night Owls este deschisa in fiecare seara."), QString()) +
               entry(QString(), QStringLiteral("Puncte pentru mai multe jocuri"),
                     QStringLiteral("Reincarca si primesti cu 10% mai multe puncte toata saptamana."),
                     QStringLiteral("openPaymentWindow")) +
               entry(QString(), QStringLiteral("Regulile pe scurt"),
                     QStringLiteral("Citeste pagina noastra de stiri."), page) +
               entry(QString(), QStringLiteral("Iesire"),
                     QStringLiteral("Aceasta intrare nu trebuie sa te scoata din cont."),
                     QStringLiteral("logout")) +
               QStringLiteral("</feeds>");
    return QStringLiteral("<feeds>") +
           entry(QString(), QStringLiteral("Weekend tournament"),
                 QStringLiteral("On Saturday and Sunday the ten best players share 50000 points.&n"
                                "Tap here to sit down at a table now."),
                 QStringLiteral("goPlay")) +
           entry(QStringLiteral(" showInTitle='1'"), QStringLiteral("News"),
                 QStringLiteral("The Night Owls room is open every evening."), QString()) +
           entry(QString(), QStringLiteral("Points for more games"),
                 QStringLiteral("Top up this week and get 10% more points."),
                 QStringLiteral("openPaymentWindow")) +
           entry(QString(), QStringLiteral("The rules in short"), QStringLiteral("Read our news page."),
                 page) +
           entry(QString(), QStringLiteral("Leave"), QStringLiteral("This entry must not sign you out."),
                 QStringLiteral("logout")) +
           QStringLiteral("</feeds>");
}

// These texts are written as finished XML and skip escaped(), because their bold tags have to
// arrive as elements. New text here must be valid XML by itself.
QString tickerFeeds(bool ro) {
    if (ro)
        return QStringLiteral(
            "<feeds><feed>Bonus zilnic: <bold>pana la 999 de puncte</bold> in fiecare zi</feed>"
            "<feed>Camera <bold>Night Owls</bold> este deschisa</feed>"
            "<feed>Turneu in weekend: <bold>50000</bold> de puncte</feed></feeds>");
    return QStringLiteral("<feeds><feed>Daily bonus: <bold>up to 999 points</bold> every day</feed>"
                          "<feed>The <bold>Night Owls</bold> room is open</feed>"
                          "<feed>Weekend tournament: <bold>50000</bold> points to share</feed></feeds>");
}

// A gift picture of our own, 104 x 64, on a transparent ground.
QByteArray giftPicture(const QString& name) {
    constexpr int W = 104;
    constexpr int H = 64;
    Canvas canvas(W, H, 0x00FFFFFF);
    // True strictly inside the circle of radius r around (cx, cy).
    auto in = [](double x, double y, double cx, double cy, double r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Shapes are tested at the pixel's centre, which keeps them symmetric: around x = 52,
            // pixels 51 and 52 both lie half a pixel away.
            const double px = x + 0.5, py = y + 0.5;
            // Alpha starts at 0, so a pixel that no shape covers stays transparent. Each paint()
            // replaces the colour before it, so within a picture the later shapes lie on top.
            unsigned r = 255, g = 255, b = 255, a = 0;
            auto paint = [&](unsigned cr, unsigned cg, unsigned cb) { r = cr, g = cg, b = cb, a = 255; };
            if (name == QLatin1String("trifoi")) {
                // The stem comes first, so that the lowest leaf covers its upper end.
                if (px > 51 && px < 54 && py > 34 && py < 60)
                    paint(0x2E, 0x7D, 0x32);
                for (const auto& [cx, cy] : {std::pair{52.0, 16.0}, {40.0, 28.0}, {64.0, 28.0}, {52.0, 38.0}})
                    if (in(px, py, cx, cy, 11))
                        paint(0x43, 0xA0, 0x47);
            } else if (name == QLatin1String("jokerrummy")) {
                // The dark card is drawn 2 pixels larger on each side than the light one after it,
                // which leaves a border.
                if (px > 34 && px < 70 && py > 6 && py < 58)
                    paint(0x33, 0x33, 0x33);
                if (px > 36 && px < 68 && py > 8 && py < 56)
                    paint(0xFF, 0xF8, 0xE1);
                if (in(px, py, 52, 30, 10))
                    paint(0xD3, 0x2F, 0x2F);
                if (in(px, py, 48, 27, 2) || in(px, py, 56, 27, 2))
                    paint(0xFF, 0xFF, 0xFF);
            } else if (name == QLatin1String("pisicaneagra")) {
                // Two triangles with their tips at y = 8, above x = 40 and x = 64. The half-width
                // grows by 0.6 per row, to 6 pixels at y = 18, and the head's circle covers their
                // inner lower parts.
                const bool ear = (py > 8 && py < 24) && ((std::abs(px - 40) < (py - 8) * 0.6) ||
                                                         (std::abs(px - 64) < (py - 8) * 0.6));
                if (in(px, py, 52, 36, 20) || ear)
                    paint(0x21, 0x21, 0x21);
                if (in(px, py, 45, 33, 3) || in(px, py, 59, 33, 3))
                    paint(0xFF, 0xEB, 0x3B);
            } else if (name == QLatin1String("lingouaur")) {
                // The sides lean in by half a pixel per row: the bar reaches from 18 to 86 at its
                // foot (y = 58) and from 35 to 69 at y = 24.
                const double inset = (58 - py) * 0.5;
                if (py > 24 && py < 58 && px > 18 + (58 - py) - inset && px < 86 - (58 - py) + inset)
                    paint(0xF9, 0xA8, 0x25);
                if (py > 24 && py < 30 && px > 30 && px < 74)
                    paint(0xFF, 0xD5, 0x4F);
            } else if (name == QLatin1String("halba")) {
                if (px > 32 && px < 64 && py > 14 && py < 58)
                    paint(0xFF, 0xB3, 0x00);
                if (px > 30 && px < 66 && py > 8 && py < 18)
                    paint(0xFA, 0xFA, 0xFA);
                if (px > 30 && px < 66 && py > 17 && py < 19)
                    paint(0xE0, 0xE0, 0xE0);
                // A ring between radius 5 and 10, cut off at x = 64 where the glass ends, so that
                // only the handle outside it is drawn.
                if (in(px, py, 70, 36, 10) && !in(px, py, 70, 36, 5) && px > 64)
                    paint(0xFF, 0xB3, 0x00);
            } else {
                // cowboy: a brown hat
                const double bx = (px - 52) / 40, by = (py - 44) / 7;
                // The brim is an ellipse, 40 pixels to either side and 7 up and down; the crown
                // and its band are painted over it.
                if (bx * bx + by * by < 1)
                    paint(0x79, 0x55, 0x48);
                if (px > 34 && px < 70 && py > 16 && py < 44)
                    paint(0x8D, 0x6E, 0x63);
                if (px > 34 && px < 70 && py > 34 && py < 39)
                    paint(0x4E, 0x34, 0x2E);
            }
            // Canvas has no call to set one pixel, so a 1 x 1 fill does it, with the colour packed
            // as ARGB.
            canvas.fill(x, y, 1, 1, (a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    return canvas.png();
}

} // namespace

// Has to run before the first request, as it sets the context that the helpers above use. The
// handlers keep a pointer to ctx, so it must outlive the routes.
void addRoomListRoutes(Context& ctx) {
    RoomListState& s = state();
    s.ctx = &ctx;
    Context* c = &ctx;

    // An unknown customer id gets the plain text "error 1" with status 200 instead of the XML; the
    // 503 is kept for refuse(), which each POST handler here asks first.
    ctx.web->route(QStringLiteral("/mobile/rooms"), Method::Post, [c](const QHttpServerRequest& request) {
        if (refuse(*c))
            return QHttpServerResponse(Status::ServiceUnavailable);
        const std::optional<User> user = c->store->userByCid(field(request, "cid"));
        return user ? xml(roomsAnswer(*user)) : text(QStringLiteral("error 1"));
    });

    ctx.web->route(QStringLiteral("/mobile/generate-slot-machine-data"), Method::Post,
                   [c](const QHttpServerRequest& request) {
                       if (refuse(*c))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const std::optional<User> user = c->store->userByCid(field(request, "cid"));
                       // An unknown user and a second claim on the same day get the same "error".
                       return text(user ? bonusAnswer(*user) : QStringLiteral("error"));
                   });

    ctx.web->route(QStringLiteral("/mobile/save-push-token"), Method::Post,
                   [c](const QHttpServerRequest& request) {
                       if (refuse(*c))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const QString cid = field(request, "cid");
                       // Checked before anything is written, so unknown ids leave no entries in
                       // the push section.
                       if (!c->store->userByCid(cid))
                           return text(QStringLiteral("error"));
                       // Starting from the stored entry keeps the device's "disabled" switch when
                       // its token changes.
                       QJsonObject entry = pushEntry(cid, field(request, "deviceId"));
                       entry.insert(QStringLiteral("token"), field(request, "pushToken"));
                       setPushEntry(cid, field(request, "deviceId"), entry);
                       return text(QStringLiteral("ok"));
                   });

    ctx.web->route(
        QStringLiteral("/mobile/push-notification-status"), Method::Post,
        [c](const QHttpServerRequest& request) {
            if (refuse(*c))
                return QHttpServerResponse(Status::ServiceUnavailable);
            const QString cid = field(request, "cid");
            if (!c->store->userByCid(cid))
                return text(QStringLiteral("error"));
            // A device that never used the switch has no entry and answers "status 0",
            // notifications on.
            const int disabled =
                pushEntry(cid, field(request, "deviceId")).value(QStringLiteral("disabled")).toInt();
            return text(QStringLiteral("status ") + QString::number(disabled));
        });

    ctx.web->route(
        QStringLiteral("/mobile/toggle-notification"), Method::Post, [c](const QHttpServerRequest& request) {
            if (refuse(*c))
                return QHttpServerResponse(Status::ServiceUnavailable);
            const QString cid = field(request, "cid");
            if (!c->store->userByCid(cid))
                return text(QStringLiteral("error"));
            QJsonObject entry = pushEntry(cid, field(request, "deviceId"));
            // Only "1" switches notifications off; any other value, or none, switches them on. The
            // number is stored as the status route reads it back.
            entry.insert(QStringLiteral("disabled"), field(request, "disable") == QLatin1String("1") ? 1 : 0);
            setPushEntry(cid, field(request, "deviceId"), entry);
            return text(QStringLiteral("ok"));
        });

    ctx.web->route(QStringLiteral("/mobile/get-profile-info"), Method::Post,
                   [c](const QHttpServerRequest& request) {
                       if (refuse(*c))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       // Looked up by the name in the request, not by customer id, so one player
                       // can open another's profile.
                       const std::optional<User> user = c->store->userByName(field(request, "userName"));
                       return text(user ? profileAnswer(*user) : QStringLiteral("error"));
                   });

    ctx.web->route(QStringLiteral("/mobile/load-feeds"), Method::Post,
                   [c](const QHttpServerRequest& request) {
                       if (refuse(*c))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       // Any language but "ro" gets the English feed. The port is read from the
                       // context at each request, not when the route is added.
                       return xml(panelFeeds(field(request, "language") == QLatin1String("ro"), c->webPort));
                   });

    ctx.web->route(QStringLiteral("/mobile/load-rolling-feeds"), Method::Post,
                   [c](const QHttpServerRequest& request) {
                       if (refuse(*c))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       return xml(tickerFeeds(field(request, "language") == QLatin1String("ro")));
                   });

    ctx.web->route(QStringLiteral("/static/images/gifts/<arg>"), Method::Get, [](const QString& file) {
        // These names have to match the branches of giftPicture(): its last branch draws the
        // cowboy hat for whatever it doesn't know, so a name added only here would get that
        // picture. A file without ".png" becomes an empty name, which is not in the list, and ends
        // as 404.
        static const QStringList names{QStringLiteral("trifoi"),       QStringLiteral("jokerrummy"),
                                       QStringLiteral("pisicaneagra"), QStringLiteral("lingouaur"),
                                       QStringLiteral("halba"),        QStringLiteral("cowboy")};
        const QString name = file.endsWith(QLatin1String(".png")) ? file.chopped(4) : QString();
        if (!names.contains(name))
            return QHttpServerResponse(Status::NotFound);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), giftPicture(name));
    });

    // Answers nothing unless the query has dayOffset, so other control queries leave the day
    // alone.
    ctx.controls.push_back([](const QUrlQuery& query) -> std::optional<QString> {
        if (!query.hasQueryItem(QStringLiteral("dayOffset")))
            return std::nullopt;
        // Sets the offset and does not add to it: sending 2 twice leaves it at 2, and text that is
        // not a number gives 0. After a first bonus claim, raising the offset by 1 lets the same
        // user claim again with a run of 2.
        state().dayOffset = query.queryItemValue(QStringLiteral("dayOffset")).toInt();
        return QStringLiteral("dayOffset=") + QString::number(state().dayOffset);
    });
}

} // namespace standin
