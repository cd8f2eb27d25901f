// The stand-in's sign-in routes in-process, over the client's own web client: the password with its
// captcha, the guest handshake, the social check, the other-games box and the faults.
#include "login/LoginAnswers.h"
#include "platform/DesktopSocialSignIn.h"
#include "platform/HttpClient.h"
#include "protocol/Cipher.h"
#include "standin/Clock.h"
#include "standin/Faults.h"
#include "standin/LoginRoutes.h"
#include "standin/Standin.h"
#include "standin/Store.h"
#include "support/Warnings.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using platform::HttpFields;

namespace {

constexpr int WAIT_MS = 5000;

// The cipher key of the settings the stand-in writes.
QString settingsKey() {
    QFile file(QStringLiteral(":/standin/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Broken JSON or a missing entry falls through to an empty string as well, so the caller has
    // one check to make for every failure.
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("ENCRIPTION_KEY"))
        .toString();
}

} // namespace

class TestSignInRoutes : public QObject {
    Q_OBJECT
private slots:
    void init() {
        testsupport::failOnUnexpectedWarnings();
        // Failures counted for "demo" in one test would otherwise make the next one meet the
        // captcha too early.
        standin::signInState().clear();
        _standin = std::make_unique<standin::Standin>(standin::Options{}, &_clock);
        QString error;
        QVERIFY2(_standin->start(&error), qPrintable(error));
    }
    void cleanup() {
        standin::faults().set(QStringLiteral("off")); // nothing left for the next
        _standin.reset();
    }

    // Name or e-mail with the password; three failures for one name ask for the captcha, whose word is
    // good once; the right word and password sign in again.
    void thePasswordAndTheCaptcha() {
        // The password holds a plus and an ampersand on purpose: in a form body an unescaped plus
        // is read as a space and an ampersand ends the field. The wrong password below is just
        // what a lost plus would give.
        const HttpFields right{{QStringLiteral("email"), QStringLiteral("demo")},
                               {QStringLiteral("password"), QStringLiteral("demo+1&2")}};
        const QString cid = _standin->store().userByName(QStringLiteral("demo"))->cid;
        QCOMPARE(post(QStringLiteral("/mobile/login"), right), QStringLiteral("cid=") + cid);
        QCOMPARE(post(QStringLiteral("/mobile/login"),
                      {{QStringLiteral("email"), QStringLiteral("DEMO@example.invalid")},
                       {QStringLiteral("password"), QStringLiteral("demo+1&2")}}),
                 QStringLiteral("cid=") + cid);
        const HttpFields wrong{{QStringLiteral("email"), QStringLiteral("demo")},
                               {QStringLiteral("password"), QStringLiteral("demo 1&2")}};
        QCOMPARE(post(QStringLiteral("/mobile/login"), wrong), QStringLiteral("error"));
        QCOMPARE(post(QStringLiteral("/mobile/login"), wrong), QStringLiteral("error"));
        // The third failure itself already asks for the captcha, not the attempt after it.
        QCOMPARE(post(QStringLiteral("/mobile/login"), wrong), QStringLiteral("error=2"));
        // Now the password alone is not enough.
        QCOMPARE(post(QStringLiteral("/mobile/login"), right), QStringLiteral("error=2"));

        // Asked for as "Demo" but found under "demo" below, so the state keeps its words by the
        // lower-case name.
        const QByteArray picture = bytes(QStringLiteral("/mobile/request-captcha?email=Demo"));
        QImage image;
        QVERIFY(image.loadFromData(picture, "PNG"));
        QVERIFY(image.width() > 50 && image.height() > 20);
        // The test cannot read the picture, so it takes the word from the state. A missing entry
        // would give an empty string and fail the length check.
        const QString word = standin::signInState().captchas.value(QStringLiteral("demo"));
        QCOMPARE(word.size(), 5);
        HttpFields withWord = right;
        // Sent in upper case to show that the player need not match the case of the letters.
        withWord.append({QStringLiteral("captcha"), word.toUpper()});
        QCOMPARE(post(QStringLiteral("/mobile/login"), withWord), QStringLiteral("cid=") + cid);
        // Signed in: the captcha is no longer asked for.
        QCOMPARE(post(QStringLiteral("/mobile/login"), right), QStringLiteral("cid=") + cid);

        // A word is good once.
        for (int i = 0; i < 3; ++i)
            post(QStringLiteral("/mobile/login"), wrong);
        // The sign-in above ended the earlier demand, so three new failures and a new word are
        // needed here.
        bytes(QStringLiteral("/mobile/request-captcha?email=demo"));
        HttpFields badWord = wrong;
        // The right word with the wrong password: the attempt fails, yet it spends the word.
        badWord.append(
            {QStringLiteral("captcha"), standin::signInState().captchas.value(QStringLiteral("demo"))});
        QCOMPARE(post(QStringLiteral("/mobile/login"), badWord), QStringLiteral("error=2"));
        // Starting again from the plain fields drops the old captcha, which would otherwise be
        // sent along with the new one.
        withWord = right;
        // The captcha was appended last, so last() is the word just spent. With the right password
        // beside it, only the used word can be the reason for the refusal.
        withWord.append({QStringLiteral("captcha"), badWord.last().second});
        QCOMPARE(post(QStringLiteral("/mobile/login"), withWord), QStringLiteral("error=2"));

        // An unknown name is refused the same way.
        QCOMPARE(post(QStringLiteral("/mobile/login"), {{QStringLiteral("email"), QStringLiteral("nobody")},
                                                        {QStringLiteral("password"), QStringLiteral("x")}}),
                 QStringLiteral("error"));
    }

    // "G G" for a live nonce makes a guest; a replay, a stale nonce or another text is refused.
    void theGuestHandshake() {
        const QString key = settingsKey();
        // With an empty key the decryption below would fail for a reason that has nothing to do
        // with the handshake.
        QVERIFY(!key.isEmpty());
        const QString first =
            protocol::Cipher::decrypt(post(QStringLiteral("/mobile/request-guest"), {}), key);
        QVERIFY(first != protocol::Cipher::FAILED && !first.isEmpty());
        // The proof is the decrypted nonce written twice with a space between, encrypted again
        // with the same key: a nonce abc goes back as "abc abc".
        const HttpFields confirm{
            {QStringLiteral("data"), protocol::Cipher::encrypt(first + u' ' + first, key)}};
        // This route names the field "userName", while the social check further down uses
        // "username"; the reader has to be told which.
        const std::optional<login::Account> guest = login::readAccountAnswer(
            post(QStringLiteral("/mobile/confirm-guest"), confirm), QStringLiteral("userName"));
        QVERIFY(guest);
        QVERIFY(guest->userName.startsWith(QLatin1String("guest_")));
        // The answer alone could name an account that does not exist, so the cid is looked up in
        // the store too.
        QCOMPARE(_standin->store().userByCid(guest->cid)->name, guest->userName);
        QCOMPARE(post(QStringLiteral("/mobile/confirm-guest"), confirm), QStringLiteral("error")); // replay

        // The first nonce is spent. A new one makes sure that the refusal is for the text and not
        // for a replay.
        const QString second =
            protocol::Cipher::decrypt(post(QStringLiteral("/mobile/request-guest"), {}), key);
        QCOMPARE(
            post(QStringLiteral("/mobile/confirm-guest"),
                 {{QStringLiteral("data"), protocol::Cipher::encrypt(second + QStringLiteral(" x"), key)}}),
            QStringLiteral("error"));
        QCOMPARE(post(QStringLiteral("/mobile/confirm-guest"),
                      {{QStringLiteral("data"), QStringLiteral("garbage")}}),
                 QStringLiteral("error"));
        const QString stale =
            protocol::Cipher::decrypt(post(QStringLiteral("/mobile/request-guest"), {}), key);
        // A nonce still holds at exactly GUEST_NONCE_MS, so one millisecond more is the earliest
        // moment at which it is refused.
        _clock.advance(int(standin::Store::GUEST_NONCE_MS) + 1);
        QCOMPARE(post(QStringLiteral("/mobile/confirm-guest"),
                      {{QStringLiteral("data"), protocol::Cipher::encrypt(stale + u' ' + stale, key)}}),
                 QStringLiteral("error"));
    }

    // The desktop token's id: an account with that social id signs in; any other id is checked and
    // remembered for a while, for its registration.
    void theSocialCheck() {
        const QString id = platform::DesktopSocialSignIn::idFor(QStringLiteral("Ana"),
                                                                QStringLiteral("ana@example.invalid"));
        // The token is three parts joined by dots: for an id of 123 it would read
        // "desktop.123.ab12".
        const HttpFields token{
            {QStringLiteral("accessToken"), QStringLiteral("desktop.") + id + QStringLiteral(".ab12")}};
        // The answer is an error because no account has this id yet, but the check leaves its mark
        // in the store, as the next line shows.
        QCOMPARE(post(QStringLiteral("/mobile/check-facebook"), token), QStringLiteral("error"));
        QVERIFY(_standin->store().wasSocialChecked(id));
        _clock.advance(int(standin::Store::SOCIAL_CHECK_MS) + 1);
        QVERIFY(!_standin->store().wasSocialChecked(id));

        // The account goes straight into the store, so the same token that was refused above now
        // finds its owner.
        standin::User ana;
        ana.name = QStringLiteral("ana");
        ana.socialId = id;
        QVERIFY(_standin->store().addUser(ana));
        const std::optional<login::Account> account = login::readAccountAnswer(
            post(QStringLiteral("/mobile/check-facebook"), token), QStringLiteral("username"));
        QVERIFY(account);
        QCOMPARE(account->userName, QStringLiteral("ana"));
        // A token without the desktop form carries no id to look up and is refused, although an
        // account with a social id now exists.
        QCOMPARE(post(QStringLiteral("/mobile/check-facebook"),
                      {{QStringLiteral("accessToken"), QStringLiteral("EAAB")}}),
                 QStringLiteral("error"));
    }

    void theOtherGamesBox() {
        const login::OtherGames games = login::readOtherGames(post(
            QStringLiteral("/mobile/other-games"), {{QStringLiteral("gameName"), QStringLiteral("rummy")},
                                                    {QStringLiteral("appType"), QStringLiteral("0")}}));
        QCOMPARE(games.texts.size(), 2);
        QCOMPARE(games.pictures.size(), 2);
        for (const login::OtherGamesPicture& p : games.pictures) {
            QImage image;
            QVERIFY(image.loadFromData(bytesAt(p.address), "PNG"));
            QVERIFY(p.link.contains(QLatin1String("/standin/page?game=")));
            QVERIFY(QString::fromUtf8(bytesAt(p.link)).contains(QLatin1String("game:")));
        }
    }

    // A fault makes the route's next answer misbehave, once.
    void aFaultIsForOneAnswer_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer"); // "<network error>" for none
        QTest::newRow("error") << "error"
                               << "error";
        QTest::newRow("garbage") << "garbage"
                                 << "%%<r><cid>garbage";
        QTest::newRow("drop") << "drop"
                              << "<network error>";
    }
    void aFaultIsForOneAnswer() {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        // The control page lists the faults that are set, for example "request-guest:drop".
        // Checking it first proves that the fault was in place before the route was asked.
        QVERIFY(post(QStringLiteral("/standin/control?fault=request-guest:") + kind, {})
                    .contains(QStringLiteral("request-guest:") + kind));
        QCOMPARE(post(QStringLiteral("/mobile/request-guest"), {}), answer);
        // A real encrypted nonce is longer than 100 characters, while each of the faulty results
        // is far shorter, so the length tells them apart.
        QVERIFY(post(QStringLiteral("/mobile/request-guest"), {}).size() > 100);
        // An unknown fault is not taken on. The empty list also shows that the one set above was
        // used up.
        QVERIFY(post(QStringLiteral("/standin/control?fault=nonsense"), {})
                    .contains(QLatin1String("faults=none")));
    }

private:
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(_standin ? _standin->webPort() : 1) + path;
    }

    QString post(const QString& path, const HttpFields& fields) {
        QObject context;
        QString out;
        bool done = false;
        _web.post(
            address(path), fields, &context,
            [&](const QString& answer) {
                out = answer;
                done = true;
            },
            [&] {
                out = QStringLiteral("<network error>");
                done = true;
            });
        // The wait keeps events running so that the callbacks can fire. Its own marker separates
        // silence from a failure that the client reported.
        if (!QTest::qWaitFor([&] { return done; }, WAIT_MS))
            return QStringLiteral("<no answer>");
        return out;
    }

    // Failure and timeout both give empty bytes; the callers notice because no image loads from
    // them and no text is found in them.
    QByteArray bytesAt(const QString& url) {
        QObject context;
        QByteArray out;
        bool done = false;
        _web.getBytes(
            url, 1 << 20, &context,
            [&](const QByteArray& b) {
                out = b;
                done = true;
            },
            [&] { done = true; });
        if (!QTest::qWaitFor([&] { return done; }, WAIT_MS))
            return {};
        return out;
    }
    QByteArray bytes(const QString& path) { return bytesAt(address(path)); }

    // Not set back between tests, so time carries on from wherever the last test left it. Tests
    // should move it by steps and not count on a starting value.
    standin::ManualClock _clock;
    std::unique_ptr<standin::Standin> _standin;
    platform::NetworkHttpClient _web;
};

QTEST_MAIN(TestSignInRoutes)
#include "tst_signinroutes.moc"
