// The web service's account requests: the country list, the user-name check, the registration of a
// social user, the country change, and the transfer of a guest account to a social account.
#include "standin/Standin.h"
#include "standin/Store.h"
#include "standin/WebForm.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace standin {

namespace {

using Method = QHttpServerRequest::Method;

struct CountryRow {
    int id;
    const char* name;
};
// Alphabetical, as the box shows them; the id 1 is the one a new account starts with.
constexpr CountryRow COUNTRIES[] = {{11, "Austria"},       {10, "Bulgaria"},    {4, "France"},
                                    {3, "Germany"},        {9, "Hungary"},      {5, "Italy"},
                                    {2, "Moldova"},        {1, "Romania"},      {6, "Spain"},
                                    {7, "United Kingdom"}, {8, "United States"}};

bool knownCountry(int id) {
    for (const CountryRow& c : COUNTRIES)
        if (c.id == id)
            return true;
    return false;
}

QString countryXml() {
    QString out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("countries"));
    for (const CountryRow& c : COUNTRIES) {
        xml.writeStartElement(QStringLiteral("country"));
        xml.writeTextElement(QStringLiteral("label"), QLatin1String(c.name));
        xml.writeTextElement(QStringLiteral("data"), QString::number(c.id));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return out;
}

// 3 to 20 letters, digits or '_'.
bool validName(const QString& name) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_]{3,20}$"));
    return form.match(name).hasMatch();
}

// An empty address is no address (a social account may have none); any other must look like one.
bool validEmail(const QString& email) {
    static const QRegularExpression form(QStringLiteral("^[^@\\s]{1,64}@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return email.isEmpty() || (email.size() <= 254 && form.match(email).hasMatch());
}

// The refusal of a new address and name for the account with that customer id (none for a new one):
// "error 1" to "error 4"; empty when both may be used.
QString addressAndNameRefusal(const Store& store, const QString& email, const QString& name,
                              const QString& ownCid) {
    if (!validEmail(email))
        return QStringLiteral("error 1");
    if (!email.isEmpty()) {
        const std::optional<User> holder = store.userByEmail(email);
        if (holder && holder->cid != ownCid)
            return QStringLiteral("error 2");
    }
    if (!validName(name))
        return QStringLiteral("error 3");
    const std::optional<User> holder = store.userByName(name);
    if (holder && holder->cid != ownCid)
        return QStringLiteral("error 4");
    return {};
}

} // namespace

void addAccountRoutes(Context& ctx) {
    Context* state = &ctx;

    // The same list with or without a customer id.
    ctx.web->route(QStringLiteral("/mobile/countryxml"), Method::Post, [state](const QHttpServerRequest&) {
        return answerUnlessRefused(*state, [] { return text(countryXml()); });
    });

    ctx.web->route(QStringLiteral("/mobile/check-username"), Method::Get,
                   [state](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QString name = field(formOf(request), "username");
                           const bool free = validName(name) && !state->store->userByName(name);
                           return text(free ? QStringLiteral("ok") : QStringLiteral("error"));
                       });
                   });

    ctx.web->route(QStringLiteral("/mobile/create-facebook-account"), Method::Post,
                   [state](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QUrlQuery form = formOf(request);
                           const QString email = field(form, "regEmail");
                           const QString name = field(form, "regUsername");
                           const QString socialId = field(form, "regFacebookId");
                           const QString refusal = addressAndNameRefusal(*state->store, email, name, {});
                           if (!refusal.isEmpty())
                               return text(refusal);
                           // The request carries no token: only an id that "check-facebook" saw lately may
                           // register, and only once.
                           if (socialId.isEmpty() || state->store->userBySocialId(socialId) ||
                               !state->store->wasSocialChecked(socialId))
                               return text(QStringLiteral("error 5"));
                           bool numeric = false;
                           const int country = field(form, "regCountry").toInt(&numeric);
                           User user;
                           user.name = name;
                           user.email = email;
                           user.socialId = socialId;
                           user.country = QString::number(numeric && knownCountry(country) ? country : 1);
                           const std::optional<User> added = state->store->addUser(user);
                           if (!added)
                               return text(QStringLiteral("error 4"));
                           return text(QStringLiteral("cid=") + added->cid);
                       });
                   });

    ctx.web->route(
        QStringLiteral("/mobile/update-country"), Method::Post, [state](const QHttpServerRequest& request) {
            return answerUnlessRefused(*state, [&] {
                const QUrlQuery form = formOf(request);
                std::optional<User> user = state->store->userByCid(field(form, "cid"));
                bool numeric = false;
                const int country = field(form, "regCountry").toInt(&numeric);
                if (!user || !numeric || !knownCountry(country))
                    return text(QStringLiteral("error"));
                user->country = QString::number(country);
                return text(state->store->updateUser(*user) ? QStringLiteral("ok") : QStringLiteral("error"));
            });
        });

    ctx.web->route(QStringLiteral("/mobile/check-facebook-for-account-transfer"), Method::Post,
                   [state](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QString id = socialIdOfToken(field(formOf(request), "accessToken"));
                           if (id.isEmpty())
                               return text(QStringLiteral("error 1"));
                           if (state->store->userBySocialId(id))
                               return text(QStringLiteral("error 2"));
                           return text(QStringLiteral("ok"));
                       });
                   });

    ctx.web->route(QStringLiteral("/mobile/convert-guest-to-facebook"), Method::Post,
                   [state](const QHttpServerRequest& request) {
                       return answerUnlessRefused(*state, [&] {
                           const QUrlQuery form = formOf(request);
                           std::optional<User> guest = state->store->userByName(field(form, "guestName"));
                           const QString email = field(form, "regEmail");
                           const QString name = field(form, "regUsername");
                           const QString refusal = addressAndNameRefusal(*state->store, email, name,
                                                                         guest ? guest->cid : QString());
                           if (!refusal.isEmpty())
                               return text(refusal);
                           if (!guest || !guest->guest)
                               return text(QStringLiteral("error 6"));
                           const QString socialId = socialIdOfToken(field(form, "accessToken"));
                           if (socialId.isEmpty())
                               return text(QStringLiteral("error 8"));
                           if (state->store->userBySocialId(socialId))
                               return text(QStringLiteral("error 7"));
                           // The same account (customer id, rating, statistics) under its new name.
                           guest->name = name;
                           guest->email = email;
                           guest->socialId = socialId;
                           guest->guest = false;
                           return text(state->store->updateUser(*guest) ? QStringLiteral("ok")
                                                                        : QStringLiteral("error 9"));
                       });
                   });
}

} // namespace standin
