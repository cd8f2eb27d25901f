// The web service's other games and daily-bonus claim, and the payment host's packages, pictures and
// crediting, over the stand-in's store.
#include "standin/Standin.h"
#include "standin/Store.h"

#include "protocol/Base64.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

using Status = QHttpServerResponse::StatusCode;

struct Product {
    const char* id;
    int points;
    const char* top;
    const char* price; // in the desktop store; nullptr: the store does not list it
    bool enabled;
};

// Six packages: p5 is not enabled, p6 is one the store does not sell.
const Product PRODUCTS[] = {
    {"kavelto.points.1000", 1000, "1.000 points", "0,99 EUR", true},
    {"kavelto.points.5000", 5000, "5.000 points\\nbest start", "3,99 EUR", true},
    {"kavelto.points.12000", 12000, "12.000 points", "7,99 EUR", true},
    {"kavelto.points.30000", 30000, "30.000 points\\nbest value", "17,99 EUR", true},
    {"kavelto.points.75000", 75000, "75.000 points", "39,99 EUR", false},
    {"kavelto.points.200000", 200000, "200.000 points", nullptr, true},
};

const char* const GAMES[] = {"Okey",   "Whist",  "Dice",      "Backgammon", "Checkers",
                             "Casino", "Domino", "Solitaire", "Mahjong"};
const char* const COLOURS[] = {"#3a9a3a", "#c62222", "#2165d1", "#f0b000", "#8a8a8a",
                               "#5e35b1", "#00838f", "#ef6c00", "#ad1457"};

bool g_dropNextCredit = false;

QHttpServerResponse text(const QString& body) {
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"), body.toUtf8());
}

QString field(const QHttpServerRequest& request, const QString& name) {
    return QUrlQuery(QString::fromUtf8(request.body())).queryItemValue(name, QUrl::FullyDecoded);
}

QString host(const standin::Context& ctx) {
    return QStringLiteral("http://127.0.0.1:%1").arg(ctx.webPort);
}

// A picture of our own: a rounded square of a colour with a label, as SVG.
QByteArray badge(const QString& colour, const QString& label, int side) {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 100 100\">"
               "<rect x=\"3\" y=\"3\" width=\"94\" height=\"94\" rx=\"18\" fill=\"%2\" stroke=\"#ffffff\" "
               "stroke-width=\"4\"/><circle cx=\"50\" cy=\"42\" r=\"24\" fill=\"#ffffff\" opacity=\"0.35\"/>"
               "<text x=\"50\" y=\"86\" font-family=\"sans-serif\" font-size=\"20\" font-weight=\"bold\" "
               "text-anchor=\"middle\" fill=\"#ffffff\">%3</text></svg>")
        .arg(side)
        .arg(colour, label.toHtmlEscaped())
        .toUtf8();
}

const Product* productOf(const QString& id) {
    for (const Product& p : PRODUCTS)
        if (id == QLatin1String(p.id))
            return &p;
    return nullptr;
}

} // namespace

void standin::addShopRoutes(Context& ctx) {
    Context* state = &ctx;

    ctx.web->route(
        QStringLiteral("/mobile/all-games"), QHttpServerRequest::Method::Post,
        [state](const QHttpServerRequest&) {
            if (refuse(*state))
                return QHttpServerResponse(Status::ServiceUnavailable);
            QString xml = QStringLiteral("<games>");
            for (int i = 0; i < int(std::size(GAMES)); ++i) {
                if (i == 4)
                    xml += QStringLiteral("<game><gameName>rummy</gameName><gameIcon>%1/standin/games/"
                                          "rummy.png</gameIcon><gameLink>%1/standin/page?game=rummy"
                                          "</gameLink></game>")
                               .arg(host(*state));
                xml += QStringLiteral("<game><gameName>%1</gameName><gameIcon>%2/standin/games/%3.png"
                                      "</gameIcon><gameLink>%2/standin/page?game=%3</gameLink></game>")
                           .arg(QLatin1String(GAMES[i]), host(*state))
                           .arg(i);
            }
            return text(xml + QStringLiteral("</games>"));
        });

    ctx.web->route(QStringLiteral("/standin/games/<arg>"), [](const QString& file) {
        const QString name = file.section(u'.', 0, 0);
        bool ok = false;
        const int i = name.toInt(&ok);
        if (!ok || i < 0 || i >= int(std::size(GAMES)))
            return QHttpServerResponse(QByteArrayLiteral("image/svg+xml"),
                                       badge(QStringLiteral("#444444"), name.left(8), 96));
        return QHttpServerResponse(QByteArrayLiteral("image/svg+xml"),
                                   badge(QLatin1String(COLOURS[i]), QLatin1String(GAMES[i]), 96));
    });

    // The day's gift the room list handed out is kept with the user as "slotGift"
    // (giftId_gameId_bonus_points); a claimed one as "slotGiftClaimed".
    ctx.web->route(QStringLiteral("/mobile/confirm-slot-machine-data"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest& request) {
                       if (refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       std::optional<User> user =
                           state->store->userByCid(field(request, QStringLiteral("cid")));
                       if (!user)
                           return text(QStringLiteral("error 1"));
                       const QString sent = QStringList{field(request, QStringLiteral("giftId")),
                                                        field(request, QStringLiteral("gameId")),
                                                        field(request, QStringLiteral("bonus")),
                                                        field(request, QStringLiteral("points"))}
                                                .join(u'_');
                       const QString gift = user->extra.value(QStringLiteral("slotGift")).toString();
                       if (gift.isEmpty() || gift != sent)
                           return text(QStringLiteral("error 3"));
                       if (user->extra.value(QStringLiteral("slotGiftClaimed")).toString() == gift)
                           return text(QStringLiteral("error 4"));
                       user->extra.insert(QStringLiteral("slotGiftClaimed"), gift);
                       user->rating += gift.section(u'_', 3, 3).toInt();
                       state->store->updateUser(*user);
                       return text(QStringLiteral("ok"));
                   });

    ctx.web->route(QStringLiteral("/secure/sms/packagesiosnew"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest&) {
                       if (refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       QString xml = QStringLiteral("<root>");
                       int n = 0;
                       for (const Product& p : PRODUCTS)
                           xml += QStringLiteral("<packages><packageID>%1</packageID><topText>%2</topText>"
                                                 "<bottomText>%3 points</bottomText><enabled>%4</enabled>"
                                                 "<chipIcon>%5</chipIcon></packages>")
                                      .arg(QLatin1String(p.id), QLatin1String(p.top))
                                      .arg(p.points)
                                      .arg(p.enabled ? QStringLiteral("true") : QStringLiteral("false"))
                                      .arg(++n);
                       return text(xml + QStringLiteral("</root>"));
                   });

    ctx.web->route(QStringLiteral("/images/ui/payment/<arg>"), [](const QString& file) {
        static const char* const chips[] = {"#2e7d32", "#1565c0", "#6a1b9a", "#c62828", "#ef6c00", "#37474f"};
        const int n = file.section(u'.', 0, 0).toInt();
        const QString colour = n >= 1 && n <= 6 ? QLatin1String(chips[n - 1]) : QStringLiteral("#444444");
        return QHttpServerResponse(QByteArrayLiteral("image/svg+xml"),
                                   badge(colour, QStringLiteral("x%1").arg(n), 90));
    });

    // Credits a package's points to the user once per order id; a repeated order answers the same.
    ctx.web->route(QStringLiteral("/secure/sms/givepointsandroid"), QHttpServerRequest::Method::Post,
                   [state](const QHttpServerRequest& request) {
                       if (refuse(*state))
                           return QHttpServerResponse(Status::ServiceUnavailable);
                       const QString packageId = field(request, QStringLiteral("packageId"));
                       const QJsonObject data =
                           QJsonDocument::fromJson(
                               protocol::Base64::Decode(field(request, QStringLiteral("receipt"))).toUtf8())
                               .object();
                       const QJsonObject receipt = data.value(QStringLiteral("receipt")).toObject();
                       const QString orderId = receipt.value(QStringLiteral("orderId")).toString();
                       const Product* product = productOf(packageId);
                       std::optional<User> user =
                           state->store->userByName(field(request, QStringLiteral("userName")));
                       if (!product || !user || orderId.isEmpty() ||
                           data.value(QStringLiteral("productId")).toString() != packageId ||
                           receipt.value(QStringLiteral("productId")).toString() != packageId)
                           return text(QStringLiteral("error"));
                       QJsonObject credits = state->store->section(QStringLiteral("credits")).toObject();
                       const QString answer = packageId + u' ' + QString::number(product->points);
                       if (!credits.contains(orderId)) {
                           user->rating += product->points;
                           state->store->updateUser(*user);
                           credits.insert(orderId, QJsonObject{{QStringLiteral("user"), user->name},
                                                               {QStringLiteral("productId"), packageId},
                                                               {QStringLiteral("points"), product->points}});
                           state->store->setSection(QStringLiteral("credits"), credits);
                       }
                       // The lost-answer fault: credited, and the client sees only a failure.
                       if (std::exchange(g_dropNextCredit, false))
                           return QHttpServerResponse(Status::BadGateway);
                       return text(answer);
                   });

    // "/standin/control/shop?fault=givepoints:drop": the next crediting answer is lost after the credit.
    ctx.web->route(QStringLiteral("/standin/control/shop"), [](const QHttpServerRequest& request) {
        const QString fault = QUrlQuery(request.url()).queryItemValue(QStringLiteral("fault"));
        g_dropNextCredit = fault == QLatin1String("givepoints:drop");
        return text(QStringLiteral("givepoints:drop=") + (g_dropNextCredit ? u'1' : u'0'));
    });
}

void standin::addShopSettings(QJsonObject& settings, const QString& host) {
    QJsonObject store;
    for (const Product& p : PRODUCTS)
        if (p.price)
            store.insert(QLatin1String(p.id), QLatin1String(p.price));
    settings.insert(QStringLiteral("desktopStore"), store);
    settings.insert(QStringLiteral("storePagePrefix"), host + QStringLiteral("/standin/page?store="));
    settings.insert(QStringLiteral("APP_URL"),
                    host + QStringLiteral("/standin/page?store=com.kavelto.rummy"));
}
