// The stand-in's account routes over its store, asked over loopback as the client asks them: the
// country list, the name check, the registration of a social user, the country, and the guest transfer.
#include "platform/DesktopSocialSignIn.h"
#include "platform/HttpClient.h"
#include "standin/Clock.h"
#include "standin/Standin.h"
#include "standin/Store.h"
#include "support/Warnings.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The longest ask() waits for one answer, in milliseconds. The time is real: moving _clock does
// not shorten it.
constexpr int WAIT_MS = 5000;

// A desktop sign-in's token for that account.
QString tokenFor(const QString& name, const QString& email) {
    // Three parts joined by dots: a fixed prefix, the id made from name and address, and a tail.
    // registration() and transfer() take the id back out with idOfToken() to compare it with what
    // the store holds.
    return u"desktop."_s + platform::DesktopSocialSignIn::idFor(name, email) + u".abc123"_s;
}

} // namespace

class TestAccountRoutes : public QObject {
    Q_OBJECT
    standin::ManualClock _clock;
    // Declared after _clock, whose address it is given, so that it is destroyed first.
    std::unique_ptr<standin::Standin> _standin;

    // The answer's text, or "<network error>".
    QString ask(const QString& path, const platform::HttpFields& fields, bool get = false) {
        // Makes a blocking call of the asynchronous client: both callbacks write to these locals,
        // and qWaitFor keeps the event loop running until one of them has set done.
        QString answer;
        bool done = false;
        const QString url = u"http://127.0.0.1:%1/mobile/"_s.arg(_standin->webPort()) + path;
        auto onAnswer = [&](const QString& text) {
            answer = text;
            done = true;
        };
        auto onError = [&] {
            // Unlike any "error" answer of the routes, so a failed connection cannot pass for a
            // refusal the test expects.
            answer = u"<network error>"_s;
            done = true;
        };
        if (get)
            platform::HttpClient::instance().get(url, fields, this, onAnswer, onError);
        else
            platform::HttpClient::instance().post(url, fields, this, onAnswer, onError);
        // A third outcome besides the two named above: neither callback came in time.
        if (!QTest::qWaitFor([&] { return done; }, WAIT_MS))
            return u"<no answer>"_s;
        return answer;
    }
    // The underscore is there because "register" is a C++ keyword. The bare social id is sent, not
    // the token, so the route can only go by an earlier "check-facebook". Country 4 is what
    // registration() later reads back.
    QString register_(const QString& email, const QString& name, const QString& socialId) {
        return ask(u"create-facebook-account"_s, {{u"regEmail"_s, email},
                                                  {u"regUsername"_s, name},
                                                  {u"regCountry"_s, u"4"_s},
                                                  {u"regFacebookId"_s, socialId},
                                                  {u"gameId"_s, u"15"_s},
                                                  {u"appType"_s, u"0"_s}});
    }
    // Sends the token itself, where register_() sends the id, and no country.
    QString convert(const QString& email, const QString& name, const QString& guest, const QString& token) {
        return ask(u"convert-guest-to-facebook"_s, {{u"regEmail"_s, email},
                                                    {u"regUsername"_s, name},
                                                    {u"guestName"_s, guest},
                                                    {u"accessToken"_s, token},
                                                    {u"gameId"_s, u"15"_s},
                                                    {u"appType"_s, u"0"_s}});
    }

private slots:
    void init() {
        testsupport::failOnUnexpectedWarnings();
        _standin = std::make_unique<standin::Standin>(standin::Options(), &_clock);
        QString error;
        QVERIFY2(_standin->start(&error), qPrintable(error));
    }
    void cleanup() { _standin.reset(); }

    void countriesAndNames() {
        const QString list = ask(u"countryxml"_s, {});
        QVERIFY(list.contains(u"<data>1</data>"_s));
        QCOMPARE(list.count(u"<country>"_s), 11);
        // A field the route has no use for leaves the list unchanged.
        QCOMPARE(ask(u"countryxml"_s, {{u"cid"_s, u"x"_s}}), list);

        const auto check = [&](const QString& name) {
            return ask(u"check-username"_s, {{u"username"_s, name}}, true);
        };
        QCOMPARE(check(u"maria_7"_s), u"ok"_s);
        QCOMPARE(check(u"DEMO"_s), u"error"_s); // taken, whatever the case
        QCOMPARE(check(u"ab"_s), u"error"_s);
        QCOMPARE(check(u"a&b=c"_s), u"error"_s);
        QCOMPARE(check(u"maria 7"_s), u"error"_s);
        // 21 letters, refused for the length alone: every character is one a name may have.
        QCOMPARE(check(u"abcdefghijklmnopqrstu"_s), u"error"_s);
    }

    // Only an id that "check-facebook" saw lately registers, once; the address and the name are checked.
    void registration() {
        const QString token = tokenFor(u"Maria"_s, u"maria@example.invalid"_s);
        const QString id = platform::DesktopSocialSignIn::idOfToken(token);
        // The id has not been through "check-facebook" yet. The next call answers "error" because
        // no account has the id, but it also makes the id known, which lets the calls below get
        // past error 5.
        QCOMPARE(register_(u"maria@example.invalid"_s, u"maria_7"_s, id), u"error 5"_s);
        QCOMPARE(ask(u"check-facebook"_s, {{u"accessToken"_s, token}}), u"error"_s);

        // Each call spoils one thing: a malformed address, a taken address, a malformed name, a
        // taken name. None of these refusals uses up the id, as the good call after them shows.
        QCOMPARE(register_(u"not an address"_s, u"maria_7"_s, id), u"error 1"_s);
        QCOMPARE(register_(u"demo@example.invalid"_s, u"maria_7"_s, id), u"error 2"_s);
        QCOMPARE(register_(u"maria@example.invalid"_s, u"m"_s, id), u"error 3"_s);
        QCOMPARE(register_(u"maria@example.invalid"_s, u"demo"_s, id), u"error 4"_s);
        const QString created = register_(u"maria@example.invalid"_s, u"maria_7"_s, id);
        QVERIFY2(created.startsWith(u"cid="_s), qPrintable(created));
        const std::optional<standin::User> user = _standin->store().userBySocialId(id);
        QVERIFY(user);
        QCOMPARE(u"cid="_s + user->cid, created);
        QCOMPARE(user->country, u"4"_s);
        // Address and name are both new, so the refusal is for the id, which now has its account.
        QCOMPARE(register_(u"other@example.invalid"_s, u"maria_8"_s, id), u"error 5"_s);
        // A later social log-in finds the account.
        QVERIFY(ask(u"check-facebook"_s, {{u"accessToken"_s, token}})
                    .contains(u"<username>maria_7</username>"_s));

        // Ten minutes after the check a new id is no longer taken on trust.
        const QString late = platform::DesktopSocialSignIn::idFor(u"Late"_s, QString());
        ask(u"check-facebook"_s, {{u"accessToken"_s, u"desktop."_s + late + u".x"_s}});
        // One millisecond past the limit. An expired id gets the same error 5 as one never checked
        // or already used.
        _clock.advance(int(standin::Store::SOCIAL_CHECK_MS) + 1);
        QCOMPARE(register_(QString(), u"late_one"_s, late), u"error 5"_s);
    }

    void country() {
        const QString cid = _standin->store().userByName(u"demo"_s)->cid;
        QCOMPARE(ask(u"update-country"_s, {{u"cid"_s, cid}, {u"regCountry"_s, u"7"_s}}), u"ok"_s);
        QCOMPARE(_standin->store().userByCid(cid)->country, u"7"_s);
        // A number outside the list, a value that is no number and an unknown customer id all get
        // the same plain "error".
        QCOMPARE(ask(u"update-country"_s, {{u"cid"_s, cid}, {u"regCountry"_s, u"99"_s}}), u"error"_s);
        QCOMPARE(ask(u"update-country"_s, {{u"cid"_s, cid}, {u"regCountry"_s, u"x"_s}}), u"error"_s);
        QCOMPARE(ask(u"update-country"_s, {{u"cid"_s, u"nobody"_s}, {u"regCountry"_s, u"7"_s}}), u"error"_s);
    }

    // The guest keeps its customer id, rating and what else it has, under the new name and social id.
    void transfer() {
        standin::User guest = _standin->store().addGuest();
        guest.rating = 1234;
        guest.extra.insert(u"bonusDays"_s, 3);
        // addGuest() handed back a copy, so the rating and the extra value reach the store only
        // through this call.
        QVERIFY(_standin->store().updateUser(guest));
        const QString token = tokenFor(u"Ion"_s, QString());
        const auto start = [&](const QString& t) {
            return ask(u"check-facebook-for-account-transfer"_s,
                       {{u"accessToken"_s, t}, {u"gameId"_s, u"15"_s}, {u"appType"_s, u"0"_s}});
        };
        QCOMPARE(start(u"token"_s), u"error 1"_s);
        QCOMPARE(start(token), u"ok"_s);

        QCOMPARE(convert(u"bad@"_s, u"ion_7"_s, guest.name, token), u"error 1"_s);
        // From here on the address is empty, which is accepted: only a malformed one such as
        // "bad@" gives error 1.
        QCOMPARE(convert(QString(), u"demo"_s, guest.name, token), u"error 4"_s);
        // "demo" exists but is no guest, so it cannot be transferred.
        QCOMPARE(convert(QString(), u"ion_7"_s, u"demo"_s, token), u"error 6"_s);
        QCOMPARE(convert(QString(), u"ion_7"_s, guest.name, u"token"_s), u"error 8"_s);
        QCOMPARE(convert(QString(), u"ion_7"_s, guest.name, token), u"ok"_s);
        // Looked up by the guest's old customer id: finding "ion_7" there shows that the same
        // account was renamed, not a second one made.
        const std::optional<standin::User> moved = _standin->store().userByCid(guest.cid);
        QVERIFY(moved);
        QCOMPARE(moved->name, u"ion_7"_s);
        QCOMPARE(moved->rating, 1234);
        QCOMPARE(moved->extra.value(u"bonusDays"_s).toInt(), 3);
        QVERIFY(!moved->guest);
        QCOMPARE(moved->socialId, platform::DesktopSocialSignIn::idOfToken(token));

        // The token that gave "ok" before the transfer is refused now that its id belongs to an
        // account; a second guest cannot take it either, and gets error 7.
        QCOMPARE(start(token), u"error 2"_s);
        const standin::User other = _standin->store().addGuest();
        QCOMPARE(convert(QString(), u"ion_8"_s, other.name, token), u"error 7"_s);
        QVERIFY(ask(u"check-facebook"_s, {{u"accessToken"_s, token}}).contains(guest.cid));
    }
};

QTEST_MAIN(TestAccountRoutes)
#include "tst_accountroutes.moc"
