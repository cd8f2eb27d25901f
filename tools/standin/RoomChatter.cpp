#include "standin/RoomChatter.h"

#include "standin/Standin.h"

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponse>

#include <array>
#include <functional>

namespace standin::RoomChatter {

namespace {

struct Spoken {
    const char* text;
    bool byRobot; // "%1" is the speaking robot
};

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

quint32 crc32(const QByteArray& data) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBig(QByteArray& out, quint32 v) {
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    appendBig(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    out.append(typed);
    appendBig(out, crc32(typed));
}

// An RGB picture as PNG, without a graphics library: one filter byte per row, the rows deflated.
QByteArray png(int width, int height, const std::function<quint32(int x, int y)>& rgbAt) {
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        raw.append('\0');
        for (int x = 0; x < width; ++x) {
            const quint32 rgb = rgbAt(x, y);
            raw.append(char(rgb >> 16)).append(char(rgb >> 8)).append(char(rgb));
        }
    }
    QByteArray header;
    appendBig(header, quint32(width));
    appendBig(header, quint32(height));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", qCompress(raw).mid(4)); // a zlib stream, less Qt's length prefix
    appendChunk(out, "IEND", QByteArray());
    return out;
}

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
    const Spoken& s = LINES[n % std::size(LINES)];
    const QString text = QString::fromUtf8(s.text);
    return s.byRobot ? text.arg(robot) : text;
}

QByteArray flagPng(const QString& code) {
    // Three bands each: vertical, or horizontal where the flag has them so.
    struct Flag {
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
        return png(15, 9, [&f](int x, int y) { return f.bands[f.vertical ? x / 5 : y / 3]; });
    }
    return {};
}

void addFlagRoutes(Context& ctx) {
    ctx.web->route(QStringLiteral("/images/ui/flags/<arg>"), [](const QString& file) {
        const QByteArray bytes =
            file.endsWith(QLatin1String(".png")) ? flagPng(file.chopped(4)) : QByteArray();
        if (bytes.isEmpty())
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), bytes);
    });
}

} // namespace standin::RoomChatter
