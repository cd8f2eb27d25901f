/*
 * Supplies canned chat lines and small flag pictures for the lobby's robots. A line is picked by a
 * running number from a fixed table and, where the entry asks for it, gets the robot's name filled
 * in. Flags are drawn on a Canvas at each request and served as PNG by the route that
 * addFlagRoutes registers. Nothing here keeps state between calls.
 */
#include "standin/RoomChatter.h"

#include "standin/Png.h"
#include "standin/Standin.h"

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponse>

namespace standin::RoomChatter {

namespace {

struct Spoken {
    const char* text;
    bool byRobot; // "%1" is the speaking robot
};

// An entry marked true has to contain %1, and one marked false is sent exactly as it stands.
// lineCount() and line() take their size from this array, so a new entry needs no other change.
const Spoken LINES[] = {
    {"%1:salut tuturor!", true},
    {"%1:cine vine la o partida de 60 de secunde?", true},
    {"%1:<b>eu</b> joc acum, veniti la masa mea", true},
    {"%1:ce joc prostesc, dar tot imi place", true},
    {"%1:am castigat trei partide la rand si acum ma duc sa imi fac o cafea, dar revin imediat, nu plecati "
     "de la masa, va rog frumos, ca mai jucam una",
     true},
    {"[system]:{server_message_rating_changed,Ana,1200,1215}", false},
    {"[system]:server_message_rating_changed |dana 1400 1412", false},
    {"[system]:{standart_message29,%1}", true},
    {"ATENTIE:standart_message28", false},
    {"IMPORTANT: Serverul reporneste in 10 minute.", false},
    {"%1:/status away", true},
    {"%1:bravo, frumos joc", true},
    {"%1:/status here", true},
    {"Dealer: o camera noua se deschide diseara", false},
};

} // namespace

QStringList hiddenNames() {
    return {ADMIN_ROBOT,
            QStringLiteral("admin2"),
            QStringLiteral("admin3"),
            QStringLiteral("admin4"),
            QStringLiteral("admin5"),
            QStringLiteral("admin6")};
}

int lineCount() {
    return int(std::size(LINES));
}

QString line(quint32 n, const QString& robot) {
    // The remainder keeps the index inside the table: with 14 entries, n = 15 picks the entry at
    // index 1.
    const Spoken& s = LINES[n % std::size(LINES)];
    const QString text = QString::fromUtf8(s.text);
    // arg() on a text without %1 would log a Qt warning, hence the flag.
    return s.byRobot ? text.arg(robot) : text;
}

QByteArray flagPng(const QString& code) {
    // Three bands each: vertical, or horizontal where the flag has them so.
    struct Flag {
        // Compared exactly, so "RO" finds no flag.
        const char* code;
        quint32 bands[3];
        bool vertical;
    };
    static const Flag FLAGS[] = {
        {"ro", {0x002B7F, 0xFCD116, 0xCE1126}, true},  {"md", {0x0046AE, 0xFFD200, 0xCC092F}, true},
        {"it", {0x009246, 0xFFFFFF, 0xCE2B37}, true},  {"fr", {0x002395, 0xFFFFFF, 0xED2939}, true},
        {"de", {0x000000, 0xDD0000, 0xFFCE00}, false}, {"es", {0xAA151B, 0xF1BF00, 0xAA151B}, false},
    };
    for (const Flag& f : FLAGS) {
        if (code != QLatin1String(f.code))
            continue;
        Canvas flag(15, 9, 0xFF000000u);
        // The bands fill the 15 x 9 canvas exactly: three columns 5 wide, or three rows 3 high.
        // The table holds plain RGB, so the alpha byte is added to make the bands opaque.
        for (int i = 0; i < 3; ++i) {
            const quint32 argb = 0xFF000000u | f.bands[i];
            if (f.vertical)
                flag.fill(5 * i, 0, 5, 9, argb);
            else
                flag.fill(0, 3 * i, 15, 3, argb);
        }
        return flag.png();
    }
    return {};
}

void addFlagRoutes(Context& ctx) {
    ctx.web->route(QStringLiteral("/images/ui/flags/<arg>"), [](const QString& file) {
        const QByteArray bytes =
            file.endsWith(QLatin1String(".png")) ? flagPng(file.chopped(4)) : QByteArray();
        // A name without ".png" and a code without a flag both arrive here as empty bytes, so one
        // check answers 404 for both.
        if (bytes.isEmpty())
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), bytes);
    });
}

} // namespace standin::RoomChatter
