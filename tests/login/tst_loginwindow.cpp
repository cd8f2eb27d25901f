// The log-in screen over a fake web service and a recording social sign-in: what each way of signing in
// sends and what it tells the shell, the answers' readers, the layouts, the keyboard lift and the
// other-games box.
#include "login/LoginAnswers.h"
#include "login/LoginWindow.h"
#include "platform/BuildSettings.h"
#include "platform/KeyboardLift.h"
#include "protocol/Cipher.h"
#include "session/Session.h"
#include "support/FakeSoftKeyboard.h"
#include "support/PictureBytes.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QImage>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using login::LoginWindow;
using shelltest::FakeWebService;

// Needed for the "kind" column of passwordAnswers(), whose values pass through QVariant.
Q_DECLARE_METATYPE(login::PasswordAnswer::Kind)

namespace {

// init() installs this key in the settings and the tests encipher the service's answers with it.
// Both sides must use the same one, or the guest handshake cannot be deciphered.
const QString KEY = QStringLiteral("testkeyabcdefghijk");
// The English wording is written out, so the tests that compare with it rely on init() loading
// EN_LANG.
const QString LOGIN_ERROR = QStringLiteral("Wrong username or password.");

QString fieldOf(const platform::HttpRequest& request, const QString& name) {
    for (const auto& [key, value] : request.fields)
        if (key == name)
            return value;
    return QStringLiteral("<none>");
}

// Keeps the order of sending and any duplicates, so comparing the list also fails on an extra,
// repeated or moved field.
QStringList fieldNames(const platform::HttpRequest& request) {
    QStringList names;
    for (const auto& field : request.fields)
        names << field.first;
    return names;
}

// The screen on a stage, as the shell places it, over the fakes.
struct Screen {
    // Members are built in this order and destroyed in reverse. The fakes come before the scoped
    // objects that point at them, and those come before the window, so the services are in place
    // while the window is constructed and are still alive when the scoped objects end.
    FakeWebService web;
    shelltest::RecordingSocialSignIn social;
    shelltest::RecordingOpener opener;
    platform::HttpClient::ScopedInstance installedWeb{&web};
    platform::ScopedService<platform::SocialSignIn> installedSocial{&social};
    platform::ScopedService<platform::AddressOpener> installedOpener{&opener};
    testsupport::FakeSoftKeyboard keyboard;
    shot::Stage stage;
    platform::DisplayNode* busy = new platform::DisplayNode;
    LoginWindow* window = new LoginWindow;
    std::unique_ptr<shot::Commands> commands;

    // The members are built before this body runs, so the window already exists when "supported"
    // is set. The flag, the busy node and the command recorder must all be ready before the last
    // line puts the window on the stage.
    explicit Screen(bool socialSupported = true) {
        social.supported = socialSupported;
        stage.layer().addChild(busy);
        // Hidden from the start, so that a test which finds it visible knows that the screen has
        // shown it.
        busy->setVisible(false);
        // This is shared static state that outlives the Screen. A Screen is local to its test
        // function and is gone by the time cleanup() resets the Session.
        app::Session::loadAnimation = busy;
        window->setPos(0, LoginWindow::REST_Y);
        commands = std::make_unique<shot::Commands>(window);
        stage.layer().addChild(window);
    }

    // Clicks by position and not by calling the item: the centre of its bounding rectangle is
    // mapped to the layer's coordinates, so an item lying over that point could take the click
    // instead.
    void click(QGraphicsItem* item) {
        stage.click(item->mapToItem(&stage.layer(), item->boundingRect().center()));
    }
    // Sets the texts directly and presses the button, but leaves the request unanswered, so the
    // caller decides the outcome. The captcha input is not touched.
    void signIn(const QString& name, const QString& password) {
        window->userNameInput()->setText(name);
        window->passwordInput()->setText(password);
        click(window->loginButton());
    }
    // The other-games request is the screen's first; the tests answer it when they need its box.
    int otherGames() const { return web.lastTo(QStringLiteral("/mobile/other-games")); }
};

} // namespace

class TestLoginWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row and before the test body builds its Screen, so the window finds
    // the test's language, settings and a reset Session.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        // Loaded again for each row because everyPartIsVisibleInBothLayouts() switches the shared
        // table to Romanian in one of its rows.
        util::Lang::populateLang(util::Lang::EN_LANG);
        // Starts from the built-in settings and changes just these three, so every other value
        // stays as built. The host turns up again in the request addresses and the application id
        // in the recorded "init 4242".
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.webHost = QStringLiteral("https://web.test");
        settings.ENCRIPTION_KEY = KEY;
        settings.FACEBOOK_APP_ID = QStringLiteral("4242");
        platform::BuildSettings::install(settings);
        app::Session::reset();
    }
    // Qt Test also calls this after a failed row, so changed settings and Session values do not
    // reach the next test.
    void cleanup() {
        app::Session::reset();
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
    }

    // An accepted answer is a prefix of four characters followed by the id: "abcd812" gives "812".
    // The prefix itself is not compared, so "abcd" serves as well as "cid=".
    void passwordAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<login::PasswordAnswer::Kind>("kind");
        QTest::addColumn<QString>("cid");
        using Kind = login::PasswordAnswer::Kind;
        QTest::newRow("captcha") << "error=2" << Kind::CaptchaRequired << "";
        // Only the exact "error=2" asks for the captcha; a longer answer that begins the same way
        // is an ordinary refusal.
        QTest::newRow("error=2 and more") << "error=23" << Kind::Refused << "";
        // Without its first four characters "xerror" would leave "or", which is a valid id by its
        // letters. The refusal word has to be ruled out before the rest is taken as an id.
        QTest::newRow("xerror") << "xerror" << Kind::Refused << "";
        QTest::newRow("error 1") << "error 1" << Kind::Refused << "";
        QTest::newRow("empty") << "" << Kind::Refused << "";
        QTest::newRow("the prefix alone") << "abcd" << Kind::Refused << "";
        QTest::newRow("shorter than the prefix") << "ab" << Kind::Refused << "";
        QTest::newRow("a blank in the id") << "cid=81 2" << Kind::Refused << "";
        // In a regular expression a plain "$" also matches before a final line break, so a check
        // written that way would let this id through.
        QTest::newRow("a line break after the id") << "cid=812\n" << Kind::Refused << "";
        QTest::newRow("an id") << "abcd812" << Kind::SignedIn << "812";
        QTest::newRow("garbled text") << "%%<r><cid>garbage" << Kind::Refused << "";
        QTest::newRow("markup after the prefix") << "cid=<b>7</b>" << Kind::Refused << "";
        QTest::newRow("an id with - and _") << "cid=a-1_B" << Kind::SignedIn << "a-1_B";
        QTest::newRow("the stand-in's form") << "cid=0f9e" << Kind::SignedIn << "0f9e";
    }
    void passwordAnswers() {
        QFETCH(QString, answer);
        QFETCH(login::PasswordAnswer::Kind, kind);
        QFETCH(QString, cid);
        const login::PasswordAnswer read = login::readPasswordAnswer(answer);
        QCOMPARE(read.kind, kind);
        // Compared for refusals too: the id must be empty unless the kind is SignedIn.
        QCOMPARE(read.cid, cid);
    }

    void accountAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("nameElement");
        QTest::addColumn<QString>("words"); // "cid name", or "" for a failure
        QTest::newRow("guest") << "<r><cid>c1</cid><userName>guest_1</userName></r>"
                               << "userName"
                               << "c1 guest_1";
        QTest::newRow("social") << "<r><username>ana</username><cid>c2</cid></r>"
                                << "username"
                                << "c2 ana";
        // The element name is case-sensitive. Guest answers use "userName" and social ones
        // "username", and neither is accepted in place of the other.
        QTest::newRow("the other spelling") << "<r><cid>c2</cid><userName>ana</userName></r>"
                                            << "username"
                                            << "";
        QTest::newRow("empty cid") << "<r><cid></cid><userName>x</userName></r>"
                                   << "userName"
                                   << "";
        QTest::newRow("no name") << "<r><cid>c3</cid></r>"
                                 << "userName"
                                 << "";
        // The sign-in command is written as cid, blank, name, as in "c1 guest_1". A blank inside
        // the cid would make it impossible to tell where the name begins.
        QTest::newRow("blank in cid") << "<r><cid>c 3</cid><userName>x</userName></r>"
                                      << "userName"
                                      << "";
        QTest::newRow("name starts blank") << "<r><cid>c3</cid><userName> x</userName></r>"
                                           << "userName"
                                           << "";
        QTest::newRow("not XML") << "cid=c3"
                                 << "userName"
                                 << "";
        // Both values are complete and only the closing root tag is absent, yet the answer fails:
        // nothing is taken from a text that does not parse to its end.
        QTest::newRow("cut short") << "<r><cid>c3</cid><userName>x</userName>"
                                   << "userName"
                                   << "";
        QTest::newRow("empty") << ""
                               << "userName"
                               << "";
    }
    void accountAnswers() {
        QFETCH(QString, answer);
        QFETCH(QString, nameElement);
        QFETCH(QString, words);
        const std::optional<login::Account> account = login::readAccountAnswer(answer, nameElement);
        // Folds the account into one string, so a failure compares equal to "" while a success
        // shows both values at once.
        QCOMPARE(account ? account->cid + u' ' + account->userName : QString(), words);
    }

    void anEmptyNameOrPasswordSendsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::newRow("no name") << ""
                                 << "secret";
        QTest::newRow("no password") << "ana"
                                     << "";
    }
    void anEmptyNameOrPasswordSendsNothing() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        Screen s;
        // The button is pressed as usual. The screen itself must notice the empty input, show the
        // same text as for a refused sign-in and send no request.
        s.signIn(name, password);
        QCOMPARE(s.window->errorLine()->text(), LOGIN_ERROR);
        QCOMPARE(s.web.countTo(QStringLiteral("/mobile/login")), 0);
        QVERIFY(s.commands->sent.isEmpty());
    }

    // "error=2" brings the captcha row with an empty input and a fresh picture for the typed name; the
    // field goes out only while the row shows; a success hides the row again.
    void theCaptchaComesAndGoes() {
        Screen s;
        // Blank, "&" and "+" each change meaning in a query string. The name has to go unchanged
        // into the form field and percent-encoded into the picture's address.
        const QString name = QStringLiteral("ana co&1+");
        s.signIn(name, QStringLiteral("demo+1&2"));
        // lastTo() gives the index of the latest matching request, and a negative number when
        // there is none. The index is what answer() and fail() take.
        int login = s.web.lastTo(QStringLiteral("/mobile/login"));
        QVERIFY(login >= 0);
        const platform::HttpRequest first = s.web.requests.at(login).request;
        QCOMPARE(first.url, QStringLiteral("https://web.test/mobile/login"));
        QCOMPARE(first.method, platform::HttpRequest::Method::Post);
        // The list is compared whole, which also proves that no captcha field goes out while the
        // row is hidden.
        QCOMPARE(fieldNames(first), (QStringList{QStringLiteral("email"), QStringLiteral("password"),
                                                 QStringLiteral("gameId"), QStringLiteral("appType")}));
        QCOMPARE(fieldOf(first, QStringLiteral("email")), name);
        QCOMPARE(fieldOf(first, QStringLiteral("password")), QStringLiteral("demo+1&2"));
        QCOMPARE(fieldOf(first, QStringLiteral("gameId")), QStringLiteral("15"));
        QCOMPARE(fieldOf(first, QStringLiteral("appType")), QStringLiteral("0"));
        QVERIFY(s.busy->isVisible());

        // Put into the input while the row is still hidden, so that the empty text checked below
        // proves that "error=2" clears it.
        s.window->captchaInput()->setText(QStringLiteral("left over"));
        s.web.answer(login, QStringLiteral("error=2"));
        QVERIFY(!s.busy->isVisible());
        QVERIFY(s.window->isCaptchaLayout());
        QVERIFY(s.window->captchaInput()->isVisible());
        QCOMPARE(s.window->captchaInput()->text(), QString());
        QCOMPARE(s.window->errorLine()->text(), LOGIN_ERROR);
        const int picture = s.web.lastTo(QStringLiteral("/mobile/request-captcha?email=ana%20co%261%2B"));
        QVERIFY(picture >= 0);
        QCOMPARE(s.web.requests.at(picture).request.url,
                 QStringLiteral("https://web.test/mobile/request-captcha?email=ana%20co%261%2B"));
        // Decoding once must give back the typed name. A bare "+" in a query is often read as a
        // blank, which is why it has to travel as "%2B".
        QCOMPARE(QUrlQuery(QUrl(s.web.requests.at(picture).request.url).query())
                     .queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded),
                 name);
        s.web.answerBytes(picture, testsupport::pngBytes(140, 44, Qt::darkYellow));
        QVERIFY(s.window->captchaPicture()->isLoaded());

        s.window->captchaInput()->setText(QStringLiteral("wxyz"));
        s.click(s.window->loginButton());
        login = s.web.lastTo(QStringLiteral("/mobile/login"));
        QCOMPARE(fieldOf(s.web.requests.at(login).request, QStringLiteral("captcha")),
                 QStringLiteral("wxyz"));
        // Another refusal leaves the row as it is.
        s.web.answer(login, QStringLiteral("error"));
        // Only "error=2" renews the captcha. After a plain "error" the typed word and the loaded
        // picture stay, and the count below is still 1 because no second picture was requested.
        QVERIFY(s.window->isCaptchaLayout());
        QCOMPARE(s.window->captchaInput()->text(), QStringLiteral("wxyz"));
        QVERIFY(s.window->captchaPicture()->isLoaded());
        QCOMPARE(s.web.countTo(QStringLiteral("/mobile/request-captcha?email=ana%20co%261%2B")), 1);

        // Name, password and captcha are still in their inputs, so pressing the button alone
        // repeats the sign-in.
        s.click(s.window->loginButton());
        s.web.answer(s.web.lastTo(QStringLiteral("/mobile/login")), QStringLiteral("abcd812"));
        QVERIFY(!s.window->isCaptchaLayout());
        QVERIFY(!s.window->captchaInput()->isVisible());
        QVERIFY(!s.window->captchaPicture()->isLoaded());
        QCOMPARE(s.window->errorLine()->text(), QString());
        // The name contains a blank and is passed on uncut; that works because it stands last in
        // the command, after the cid 812.
        QCOMPARE(s.commands->sent, QStringList{QStringLiteral("openWindow roomListWindow 812 ") + name});

        // The next sign-in sends no captcha field.
        s.click(s.window->loginButton());
        QVERIFY(!fieldNames(s.web.requests.at(s.web.lastTo(QStringLiteral("/mobile/login"))).request)
                     .contains(QStringLiteral("captcha")));
    }

    // Both layouts show every row, the picture and every button whole, inside the box, none over another;
    // in both languages every label stays in its column, beside its input.
    void everyPartIsVisibleInBothLayouts_data() {
        QTest::addColumn<bool>("captcha");
        QTest::addColumn<QString>("language");
        QTest::newRow("normal") << false << util::Lang::EN_LANG;
        QTest::newRow("captcha") << true << util::Lang::EN_LANG;
        QTest::newRow("captcha, Romanian") << true << util::Lang::RO_LANG;
    }
    void everyPartIsVisibleInBothLayouts() {
        QFETCH(bool, captcha);
        QFETCH(QString, language);
        util::Lang::populateLang(language);
        Screen s;
        // An empty answer settles the other-games request without texts or pictures, so only the
        // login box's own parts are laid out.
        s.web.answer(s.otherGames(), QString());
        if (captcha) {
            // The captcha layout is reached as a user would reach it, through a refused sign-in,
            // and not by switching the layout directly.
            s.signIn(QStringLiteral("ana"), QStringLiteral("x"));
            s.web.answer(s.web.lastTo(QStringLiteral("/mobile/login")), QStringLiteral("error=2"));
            s.web.answerBytes(
                s.web.lastTo(QStringLiteral("/mobile/request-captcha?email=ana")),
                testsupport::pngBytes(300, 80, Qt::darkYellow)); // larger than its place: made smaller
            s.window->captchaInput()->setText(QStringLiteral("word"));
        }
        QList<QGraphicsItem*> parts{s.window->userNameInput(), s.window->passwordInput(),
                                    s.window->loginButton(),   s.window->facebookButton(),
                                    s.window->guestButton(),   s.window->errorLine()};
        if (captcha)
            parts << s.window->captchaInput() << s.window->captchaPicture();
        // The limits are written as numbers in the login box's own coordinates and then mapped to
        // the scene, where the parts are measured too.
        const QRectF box = s.window->loginBox()->mapRectToScene(QRectF(0, 0, 410, 360));
        for (int i = 0; i < parts.size(); ++i) {
            QVERIFY(parts.at(i)->isVisible());
            const QRectF r = parts.at(i)->sceneBoundingRect();
            // isEmpty() gives a collapsed part its own check: an empty rectangle intersects
            // nothing and would pass the overlap test below. The failure message is the part's
            // index in the list.
            QVERIFY2(!r.isEmpty() && box.contains(r), qPrintable(QString::number(i)));
            // Starting at i + 1 compares each pair once and no part with itself. Rectangles that
            // only share an edge do not count as intersecting.
            for (int j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!r.intersects(parts.at(j)->sceneBoundingRect()),
                         qPrintable(QStringLiteral("%1 over %2").arg(i).arg(j)));
        }
        QCOMPARE(s.window->captchaInput()->isVisible(), captcha);
        const QList<QPair<util::TextBox*, QGraphicsItem*>> rows{
            {s.window->userNameLabel(), s.window->userNameInput()},
            {s.window->passwordLabel(), s.window->passwordInput()},
            {s.window->captchaLabel(), s.window->captchaInput()}};
        for (const auto& [label, input] : rows) {
            // The captcha label is hidden in the normal layout, so its row is skipped there.
            if (!label->isVisible())
                continue;
            const QRectF r = label->sceneBoundingRect();
            // The text has to fit between the gutters on both sides, so twice GUTTER is taken from
            // the label's width. This matters most for the Romanian row, where the words differ in
            // length.
            QVERIFY2(label->textWidth() <= label->width() - 2 * util::TextBox::GUTTER,
                     qPrintable(label->text()));
            QVERIFY2(box.contains(r) && !r.intersects(input->sceneBoundingRect()), qPrintable(label->text()));
            // Beside its input means that the input's vertical centre lies within the label's
            // height; the tops need not be level.
            QVERIFY2(r.top() <= input->sceneBoundingRect().center().y() &&
                         r.bottom() >= input->sceneBoundingRect().center().y(),
                     qPrintable(label->text()));
        }
        // Each row saves under its own name, for example "login_captcha_ro", so that no picture
        // overwrites another.
        s.stage.save((captcha ? QStringLiteral("login_captcha") : QStringLiteral("login_normal")) +
                     (language == util::Lang::RO_LANG ? QStringLiteral("_ro") : QString()));
    }

    // A network error of any of the screen's requests sends "checkConnection" and changes nothing else.
    void aNetworkErrorChecksTheConnection_data() {
        // Each row names the request that is to fail, and the test first goes through the steps
        // that make the screen send it. "/mobile/other-games" needs none, because the screen sends
        // it unasked.
        QTest::addColumn<QString>("path");
        QTest::newRow("login") << "/mobile/login";
        QTest::newRow("request-guest") << "/mobile/request-guest";
        QTest::newRow("confirm-guest") << "/mobile/confirm-guest";
        QTest::newRow("check-facebook") << "/mobile/check-facebook";
        QTest::newRow("other-games") << "/mobile/other-games";
    }
    void aNetworkErrorChecksTheConnection() {
        QFETCH(QString, path);
        Screen s;
        if (path == QLatin1String("/mobile/login")) {
            s.signIn(QStringLiteral("ana"), QStringLiteral("pw"));
        } else if (path.endsWith(QLatin1String("-guest"))) {
            // Both guest requests begin with this click. The confirmation goes out only after the
            // first answer has been deciphered, so that answer must be enciphered with the
            // installed key.
            s.click(s.window->guestButton());
            if (path == QLatin1String("/mobile/confirm-guest"))
                s.web.answer(s.web.lastTo(QStringLiteral("/mobile/request-guest")),
                             protocol::Cipher::encrypt(QStringLiteral("n1"), KEY));
        } else if (path == QLatin1String("/mobile/check-facebook")) {
            s.click(s.window->facebookButton());
            // The account check is sent only after both steps: the sign-in succeeds, then the
            // profile arrives.
            s.social.finishLogIn(true);
            s.social.deliverMe({{QStringLiteral("id"), QStringLiteral("123")}});
        }
        const int index = s.web.lastTo(path);
        QVERIFY(index >= 0);
        s.web.fail(index);
        // The whole list is compared, so the command must be sent exactly once and alone.
        QCOMPARE(s.commands->sent, QStringList{QStringLiteral("checkConnection")});
        QVERIFY(!s.window->guestError()->isVisible());
        QCOMPARE(s.window->errorLine()->text(), QString());
        QVERIFY(!s.window->isCaptchaLayout());
    }

    // The handshake with the real cipher: G comes back as "G G"; the answer's cid and userName sign in.
    void theGuestHandshake() {
        Screen s;
        s.click(s.window->guestButton());
        const int request = s.web.lastTo(QStringLiteral("/mobile/request-guest"));
        QVERIFY(request >= 0);
        QCOMPARE(fieldNames(s.web.requests.at(request).request),
                 (QStringList{QStringLiteral("gameId"), QStringLiteral("appType")}));
        // Unlike the password and social sign-ins, the guest request does not show the busy node.
        QVERIFY(!s.busy->isVisible());
        // The text contains a blank on purpose: the whole deciphered text must be repeated, not
        // just its first word.
        s.web.answer(request, protocol::Cipher::encrypt(QStringLiteral("n0nce 7"), KEY));
        const int confirm = s.web.lastTo(QStringLiteral("/mobile/confirm-guest"));
        QVERIFY(confirm >= 0);
        const platform::HttpRequest sent = s.web.requests.at(confirm).request;
        QCOMPARE(fieldNames(sent),
                 (QStringList{QStringLiteral("data"), QStringLiteral("gameId"), QStringLiteral("appType")}));
        // The field is deciphered before comparing, so the test checks what the service would read
        // and not a particular cipher text.
        QCOMPARE(protocol::Cipher::decrypt(fieldOf(sent, QStringLiteral("data")), KEY),
                 QStringLiteral("n0nce 7 n0nce 7"));
        s.web.answer(confirm, QStringLiteral("<r><cid>9f</cid><userName>guest_4</userName></r>"));
        QCOMPARE(s.commands->sent, QStringList{QStringLiteral("openWindow roomListWindow 9f guest_4")});
        QVERIFY(!s.window->guestError()->isVisible());
    }

    // Every failed step shows the guest box, and no failure reaches the shell.
    void aFailedGuestStepShowsTheBox_data() {
        QTest::addColumn<QString>("guestAnswer");
        QTest::addColumn<QString>("confirmAnswer"); // none when no confirmation may be sent
        // An empty second column means that the first step must already fail, and the test then
        // checks that no confirmation was sent.
        QTest::newRow("request refused") << "error"
                                         << "";
        QTest::newRow("does not decipher") << "XYZ"
                                           << "";
        // Enciphered correctly but with another key, so the screen has to reject what its own key
        // makes of it and not send that on.
        QTest::newRow("enciphered with another key")
            << protocol::Cipher::encrypt(QStringLiteral("n"), QStringLiteral("otherkeyotherkeyot")) << "";
        QTest::newRow("confirmation refused")
            << protocol::Cipher::encrypt(QStringLiteral("n"), KEY) << "error";
        QTest::newRow("no cid") << protocol::Cipher::encrypt(QStringLiteral("n"), KEY)
                                << "<r><cid></cid><userName>guest_1</userName></r>";
        // The password reader would take "cid=12" as the id 12. A guest confirmation must be XML,
        // so here the same text is a failure.
        QTest::newRow("not XML") << protocol::Cipher::encrypt(QStringLiteral("n"), KEY) << "cid=12";
    }
    void aFailedGuestStepShowsTheBox() {
        QFETCH(QString, guestAnswer);
        QFETCH(QString, confirmAnswer);
        Screen s;
        s.click(s.window->guestButton());
        s.web.answer(s.web.lastTo(QStringLiteral("/mobile/request-guest")), guestAnswer);
        const int confirm = s.web.lastTo(QStringLiteral("/mobile/confirm-guest"));
        // The index is negative when no confirmation went out, so this one comparison covers both
        // kinds of row: sent when the table has an answer for it, not sent otherwise.
        QCOMPARE(confirm >= 0, !confirmAnswer.isEmpty());
        if (confirm >= 0)
            s.web.answer(confirm, confirmAnswer);
        QVERIFY(s.window->guestError()->isVisible());
        QVERIFY(s.commands->sent.isEmpty());
        QCOMPARE(s.window->guestError()->message()->text(),
                 util::Lang::getLang(QStringLiteral("guest_request_error")));
        s.stage.save(QStringLiteral("login_guest_error"));
        // Its "ok" hides it; the screen goes on.
        s.click(s.window->guestError()->okButton());
        QVERIFY(!s.window->guestError()->isVisible());
    }

    void aCancelledSocialSignInSendsNothing() {
        Screen s;
        // Placing the screen already initialises the social sign-in, with the application id from
        // init(). The exact list shows that nothing else was called before the click.
        QCOMPARE(s.social.calls, QStringList{QStringLiteral("init 4242")});
        s.click(s.window->facebookButton());
        // The flag is set for as long as the sign-in is under way. A cancelled one has to clear it
        // as well, or the Session would go on reporting a sign-in that has ended.
        QVERIFY(app::Session::facebookLogin);
        QCOMPARE(s.social.calls.last(), QStringLiteral("logIn email"));
        s.social.finishLogIn(false);
        QVERIFY(!app::Session::facebookLogin);
        QCOMPARE(s.web.countTo(QStringLiteral("/mobile/check-facebook")), 0);
        QVERIFY(s.commands->sent.isEmpty());
        QCOMPARE(s.window->errorLine()->text(), QString());
    }

    void theSocialSignIn_data() {
        QTest::addColumn<QVariantMap>("me");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("command"); // "" for the log-in error
        // The id is larger than a 32-bit integer can hold. It is kept as text and must reach the
        // registration command digit for digit.
        const QVariantMap full{{QStringLiteral("id"), QStringLiteral("104857600000001")},
                               {QStringLiteral("name"), QStringLiteral("Ana Pop")},
                               {QStringLiteral("email"), QStringLiteral("ana@example.invalid")}};
        QVariantMap noEmail = full;
        noEmail.remove(QStringLiteral("email"));
        QTest::newRow("known account") << full << "<r><cid>c7</cid><username>anap</username></r>"
                                       << "openWindow roomListWindow c7 anap";
        // Here "error" means that no account is linked yet, so it opens the registration with the
        // id and e-mail and shows no error text.
        QTest::newRow("no account") << full << "error"
                                    << "openWindow registrationWindow 104857600000001 ana@example.invalid";
        // Without an e-mail the command still ends with the blank that separates it from the id,
        // so the last word is empty and the id keeps its place.
        QTest::newRow("no account, no e-mail") << noEmail << "error"
                                               << "openWindow registrationWindow 104857600000001 ";
        // Neither an account nor the plain "error": a faulty answer must show the log-in error and
        // must not open the registration.
        QTest::newRow("an answer without a cid") << full << "<r><username>anap</username></r>"
                                                 << "";
        QTest::newRow("garbage") << full << "%%<r><cid>garbage"
                                 << "";
    }
    void theSocialSignIn() {
        QFETCH(QVariantMap, me);
        QFETCH(QString, answer);
        QFETCH(QString, command);
        Screen s;
        s.click(s.window->facebookButton());
        s.social.finishLogIn(true);
        // The flag stays set after the log-in succeeds and is cleared only when the profile
        // arrives, before the service has answered the account check.
        QVERIFY(app::Session::facebookLogin);
        QCOMPARE(s.social.calls.last(), QStringLiteral("requestMe id,name,email"));
        s.social.deliverMe(me);
        QVERIFY(!app::Session::facebookLogin);
        QCOMPARE(app::Session::facebook_user.toMap(), me);
        const int check = s.web.lastTo(QStringLiteral("/mobile/check-facebook"));
        QVERIFY(check >= 0);
        const platform::HttpRequest sent = s.web.requests.at(check).request;
        // The token comes from the recording fake. The service is sent this token for its check.
        QCOMPARE(fieldOf(sent, QStringLiteral("accessToken")), QStringLiteral("token"));
        QCOMPARE(fieldOf(sent, QStringLiteral("gameId")), QStringLiteral("15"));
        QCOMPARE(fieldOf(sent, QStringLiteral("appType")), QStringLiteral("0"));
        QVERIFY(s.busy->isVisible());
        s.web.answer(check, answer);
        QVERIFY(!s.busy->isVisible());
        // An empty command in the table means that nothing may be sent, and then the log-in error
        // must show; with a command the error line stays empty.
        QCOMPARE(s.commands->sent, command.isEmpty() ? QStringList() : QStringList{command});
        QCOMPARE(s.window->errorLine()->text(), command.isEmpty() ? LOGIN_ERROR : QString());
    }

    void withoutSocialSignInTheButtonDoesNothing() {
        Screen s(false);
        QVERIFY(s.social.calls.isEmpty()); // not even initialised
        // The button stays visible without support, so the click below does reach it and shows
        // that it is ignored.
        QVERIFY(s.window->facebookButton()->isVisible());
        s.click(s.window->facebookButton());
        QVERIFY(!app::Session::facebookLogin);
        QVERIFY(s.social.calls.isEmpty());
    }

    // The lift is the covered height, bottom minus keyboardTop, but at most y, so that the input's
    // top does not leave the screen. A keyboardTop of 0 means that no top is known and gives no
    // lift.
    void theLiftRule_data() {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<qreal>("bottom");
        QTest::addColumn<qreal>("keyboardTop");
        QTest::addColumn<qreal>("lift");
        QTest::newRow("no keyboard top") << 126.0 << 156.0 << 0.0 << 0.0;
        QTest::newRow("above the keyboard") << 126.0 << 156.0 << 300.0 << 0.0;
        QTest::newRow("bottom on the keyboard's top") << 126.0 << 156.0 << 156.0 << 0.0;
        // 256 - 200 = 56 is covered, which is less than y = 226, so the full 56 is used.
        QTest::newRow("covered") << 226.0 << 256.0 << 200.0 << 56.0;
        // 256 - 10 = 246 would push the top past the edge, so the lift stops at y = 226.
        QTest::newRow("covered so far the top would leave") << 226.0 << 256.0 << 10.0 << 226.0;
        // Just past the limit: 70 - 29 = 41 is cut to y = 40.
        QTest::newRow("the top leaves by a little") << 40.0 << 70.0 << 29.0 << 40.0;
    }
    void theLiftRule() {
        QFETCH(qreal, y);
        QFETCH(qreal, bottom);
        QFETCH(qreal, keyboardTop);
        QFETCH(qreal, lift);
        QCOMPARE(platform::keyboardLift(y, bottom, keyboardTop), lift);
    }

    // The screen rises by the lift while the keyboard is open for one of its inputs, to 0 when the keyboard
    // covers nothing, and returns to 50 when it closes.
    void theKeyboardLiftsTheScreen() {
        Screen s;
        util::TextInput* password = s.window->passwordInput();
        password->takeFocus();
        // Focus can arrive a little later through the event loop, so this waits for it. The screen
        // reacts to the keyboard only while one of its inputs has the focus.
        QTRY_VERIFY(password->hasInputFocus());
        // A keyboard reporting no top: the screen goes up over the header, to 0.
        s.keyboard.open(QRectF(0, 0, 800, 0));
        QCOMPARE(s.window->y(), 0.0);
        s.keyboard.close();
        QCOMPARE(s.window->y(), LoginWindow::REST_Y);
        // A keyboard over the lower half covers the password input's bottom (30 + 144 + 30 = 204 in the
        // screen) by 204 - 200.
        s.keyboard.open(QRectF(0, 200, 800, 280));
        // The lift is counted from 0 and not from REST_Y: 0 - 4 gives -4, whereas 50 - 4 would
        // leave the screen at 46 with the input still covered.
        QCOMPARE(s.window->y(), -4.0);
        s.stage.save(QStringLiteral("login_keyboard"));
        s.keyboard.close();
        QCOMPARE(s.window->y(), LoginWindow::REST_Y);
    }

    void theOtherGamesAnswer() {
        const login::OtherGames games = login::readOtherGames(QStringLiteral(
            "<games>"
            "<img posX='5' posY='6' link='javascript:alert(1)'>https://img.test/a.png</img>"
            "<img posX='1' posY='2' link='https://store.test/b'>file:///etc/passwd</img>"
            "<img posX='99999' posY='-99999' link='https://store.test/c'>http://img.test/c.png</img>"
            "<text posX='10.7' posY='x' width='-5' height='9000' size='200' color='16711680' "
            "bold='1'>&lt;b&gt;Hi</text>"
            "<text size='1' color='0xff' bold='true'>second</text>"
            "<other><text>nested, not a child of the root</text></other>"
            "</games>"));
        // Only direct children of the root count, so the text nested in "other" is not among the
        // two.
        QCOMPARE(games.texts.size(), 2);
        const login::OtherGamesText& t = games.texts.at(0);
        // Each bad number is handled on its own and the text is kept: 10.7 is cut to 10, "x"
        // becomes 0, the width -5 becomes 0 and the height 9000 is held at MAX_SIZE.
        QCOMPARE(t.box, QRectF(10, 0, 0, login::MAX_SIZE));
        QCOMPARE(t.size, login::MAX_FONT);
        // 16711680 is 0xFF0000, pure red. The second text's "0xff" shows that hexadecimal is read
        // too: 255 is pure blue.
        QCOMPARE(t.color, QColor(Qt::red));
        QVERIFY(t.bold);
        QCOMPARE(t.text, QStringLiteral("<b>Hi")); // plain text, as sent
        QCOMPARE(games.texts.at(1).size, login::MIN_FONT);
        QCOMPARE(games.texts.at(1).color, QColor(Qt::blue));
        // Only "1" makes a text bold; the word "true" does not.
        QVERIFY(!games.texts.at(1).bold);
        // The file picture is left out; the javascript link is none.
        QCOMPARE(games.pictures.size(), 2);
        QCOMPARE(games.pictures.at(0).address, QStringLiteral("https://img.test/a.png"));
        QCOMPARE(games.pictures.at(0).link, QString());
        // Positions are limited in both directions, so 99999 and -99999 end at plus and minus
        // MAX_POSITION and the picture is kept.
        QCOMPARE(games.pictures.at(1).pos, QPointF(login::MAX_POSITION, -login::MAX_POSITION));
        QCOMPARE(games.pictures.at(1).link, QStringLiteral("https://store.test/c"));

        // The text element is complete but the root is not closed, so the whole answer is dropped
        // and not read in part.
        QVERIFY(login::readOtherGames(QStringLiteral("<games><text>a</text>")).texts.isEmpty());
        QVERIFY(login::readOtherGames(QStringLiteral("error")).texts.isEmpty());
    }

    // The box's texts and pictures where the answer puts them; a picture with a link opens it.
    void theOtherGamesBox() {
        Screen s;
        const int request = s.otherGames();
        QVERIFY(request >= 0);
        QCOMPARE(fieldOf(s.web.requests.at(request).request, QStringLiteral("gameName")),
                 QStringLiteral("rummy"));
        QCOMPARE(fieldOf(s.web.requests.at(request).request, QStringLiteral("appType")), QStringLiteral("0"));
        s.web.answer(
            request,
            QStringLiteral(
                "<g><img posX='20' posY='120' link='https://store.test/w'>https://img.test/w.png</img>"
                "<img posX='150' posY='120' link='file:///x'>https://img.test/b.png</img>"
                "<text posX='0' posY='10' width='280' height='30' size='18' color='5909772' "
                "bold='1'>More games</text></g>"));
        const QList<util::TextBox*> texts = s.window->otherGamesTexts();
        QCOMPARE(texts.size(), 1);
        // The answer's positions are relative to the other-games box, whose origin lies at (480,
        // 40) in the window: (0, 10) becomes (480, 50), and the first picture's (20, 120) becomes
        // (500, 160).
        QCOMPARE(texts.at(0)->pos(), QPointF(480, 50));
        QCOMPARE(texts.at(0)->text(), QStringLiteral("More games"));
        QVERIFY(!texts.at(0)->selectable());
        const int w = s.web.lastTo(QStringLiteral("https://img.test/w.png"));
        const int b = s.web.lastTo(QStringLiteral("https://img.test/b.png"));
        QVERIFY(w >= 0 && b >= 0);
        // click() aims at the centre of an item's bounding rectangle, so both pictures get their
        // 120 by 120 images before either is clicked.
        s.web.answerBytes(w, testsupport::pngBytes(120, 120, Qt::darkBlue));
        s.web.answerBytes(b, testsupport::pngBytes(120, 120, Qt::darkGreen));
        // The texts are drawn first, under the pictures.
        util::RemotePicture* withLink = nullptr;
        util::RemotePicture* withoutLink = nullptr;
        const auto links = s.window->otherGamesLinks();
        for (auto it = links.begin(); it != links.end(); ++it)
            (it.value().isEmpty() ? withoutLink : withLink) = it.key();
        QVERIFY(withLink && withoutLink);
        QCOMPARE(withLink->pos(), QPointF(500, 160));
        // A lower child index is drawn earlier, so the text lies under the picture.
        QVERIFY(s.window->childIndex(texts.at(0)) < s.window->childIndex(withLink));
        s.stage.save(QStringLiteral("login_other_games"));
        s.click(withLink);
        QCOMPARE(s.opener.opened, QStringList{QStringLiteral("https://store.test/w")});
        // Nothing accepts the press on a picture without a link, and Qt warns about that. The
        // warning has to be announced before the click because init() makes unexpected ones fail
        // the test, and an announced message that never comes is a failure too.
        QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MousePress\" not accepted by receiving widget");
        s.click(withoutLink);
        // Still the one address from the first click: the picture without a link opened nothing.
        QCOMPARE(s.opener.opened.size(), 1);
    }
};

// The screen is made of graphics items and takes focus and mouse clicks, so it needs a full GUI
// application, unlike the tests of plain rules.
QTEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
