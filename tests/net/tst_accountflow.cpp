// The account forms against the stand-in service running as its own process, over the real web client:
// a social user without an account registers and later signs in to it; a guest moves to a social account
// and keeps its customer id.
#include "login/GuestToFacebookWindow.h"
#include "login/LoginWindow.h"
#include "login/RegisterWindow.h"
#include "login/SettingsWindow.h"
#include "login/UserNameCheck.h"
#include "platform/BuildSettings.h"
#include "platform/DesktopSocialSignIn.h"
#include "session/Session.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Bounds each single wait, not a whole test; a wait ends as soon as its condition holds, so a
// passing run rarely comes near it.
constexpr int WAIT_MS = 10000;

// A screen on a stage and the commands it sends.
template <typename Window> struct Screen {
    // Members are destroyed in reverse order, so the recorder goes before the stage that the
    // window was added to.
    shot::Stage stage;
    Window* window;
    std::unique_ptr<shot::Commands> commands;
    explicit Screen(Window* w)
        : window(w) {
        window->setPos(0, 50);
        // The recorder is attached before the window joins the stage, so it is already in place
        // for whatever the window sends from then on.
        commands = std::make_unique<shot::Commands>(window);
        stage.layer().addChild(window);
    }
    void click(QGraphicsItem* item) {
        // The window sits 50 below the layer's origin, so the centre has to be mapped before
        // clicking. Without scaling, an item at (100, 200) in the window with its centre at (40,
        // 10) is clicked at (140, 260).
        stage.click(item->mapToItem(&stage.layer(), item->boundingRect().center()));
    }
    // The next command sent, or an empty text when none comes.
    QString next() {
        // The wait runs the event loop, which lets the web answers arrive. On a timeout the empty
        // text makes the caller's comparison fail.
        if (!QTest::qWaitFor([&] { return !commands->sent.isEmpty(); }, WAIT_MS))
            return {};
        // Taking the command out means a second call waits for the following one instead of
        // returning the same text again.
        return commands->sent.takeFirst();
    }
};

} // namespace

// The tests share one service process and one store, so an account made by one is still there for
// the other. They keep apart by using different social accounts and user names, ana_pop and ion_i;
// a new test needs its own as well.
class TestAccountFlow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function but not before initTestCase(), so warnings
    // during the set-up are not covered by it.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(_dir.isValid());
        const QString settings = _dir.filePath(u"settings.json"_s);
        _standin.setProgram(QStringLiteral(KAVELTO_STANDIN_BINARY));
        // Port 0 lets the system pick free ports, so runs do not collide. The chosen ones reach
        // the test through the settings file, and both files lie in the temporary directory, so
        // each run starts with a new store.
        _standin.setArguments({u"--web-port"_s, u"0"_s, u"--game-port"_s, u"0"_s, u"--quiet"_s,
                               u"--write-settings"_s, settings, u"--store"_s,
                               _dir.filePath(u"store.json"_s)});
        _standin.start();
        QVERIFY2(_standin.waitForStarted(WAIT_MS), qPrintable(_standin.errorString()));
        QString out;
        // Output can arrive in pieces, so it is collected until the phrase is complete. Its
        // arrival is also the cue that the settings file can be read below.
        while (!out.contains(QLatin1String("game server port"))) {
            QVERIFY2(_standin.waitForReadyRead(WAIT_MS), "the stand-in did not say where it listens");
            out += QString::fromLocal8Bit(_standin.readAllStandardOutput());
        }
        platform::BuildSettings loaded;
        QString error;
        QVERIFY2(platform::BuildSettings::loadFile(settings, &loaded, &error), qPrintable(error));
        // The settings are shared by the whole process, so they are installed before a test
        // creates its first window.
        platform::BuildSettings::install(loaded);
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void cleanupTestCase() {
        _standin.kill();
        // kill() does not wait for the process to end; this does, so that the process is gone
        // before the directory with its store is removed.
        _standin.waitForFinished(WAIT_MS);
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
        app::Session::reset();
        qunsetenv(platform::DesktopSocialSignIn::ACCOUNT_VARIABLE);
    }

    void aSocialUserRegistersAndComesBack() {
        // The desktop account is one text, the name and the e-mail parted by a comma. idFor()
        // below gets the same two parts, which gives the id the command must carry.
        qputenv(platform::DesktopSocialSignIn::ACCOUNT_VARIABLE, "Ana Pop,ana@example.invalid");
        platform::DesktopSocialSignIn social;
        // Declared after the object it points to, so the registration ends before that object is
        // destroyed.
        platform::ScopedService<platform::SocialSignIn> installed(&social);
        const QString id = platform::DesktopSocialSignIn::idFor(u"Ana Pop"_s, u"ana@example.invalid"_s);
        {
            Screen login(new login::LoginWindow);
            login.click(login.window->facebookButton());
            QCOMPARE(login.next(), u"openWindow registrationWindow "_s + id + u" ana@example.invalid"_s);
        }
        // Kept outside the block because the later sign-in must lead to this same customer id.
        QString cid;
        {
            Screen form(new login::RegisterWindow(id, u"ana@example.invalid"_s));
            QTRY_COMPARE_WITH_TIMEOUT(form.window->countryCombo()->selectedLabel(), u"Romania"_s, WAIT_MS);
            form.window->userNameInput()->setText(u"ana_pop"_s);
            form.window->nameCheck()->check();
            // The button becomes enabled once the answer to the name check is in, so registering
            // has to wait for it.
            QTRY_VERIFY_WITH_TIMEOUT(form.window->registerButton()->isEnabled(), WAIT_MS);
            form.window->onRegisterClick();
            const QStringList words = form.next().split(u' ');
            // The size is checked first because at() needs a valid index; the words are
            // "openWindow", the window, the customer id and the user name.
            QCOMPARE(words.size(), 4);
            QCOMPARE(words.at(1), u"roomListWindow"_s);
            QCOMPARE(words.at(3), u"ana_pop"_s);
            cid = words.at(2);
            // The name is taken now.
            form.window->nameCheck()->check();
            QTRY_VERIFY_WITH_TIMEOUT(form.window->wrongIcon()->isVisible(), WAIT_MS);
        }
        // A fresh log-in screen with the same social account now goes straight to the room list
        // instead of the registration.
        Screen login(new login::LoginWindow);
        login.click(login.window->facebookButton());
        QCOMPARE(login.next(), u"openWindow roomListWindow "_s + cid + u" ana_pop"_s);
    }

    void aGuestMovesToASocialAccount() {
        QString cid;
        QString guest;
        {
            Screen login(new login::LoginWindow);
            login.click(login.window->guestButton());
            const QStringList words = login.next().split(u' ');
            QCOMPARE(words.size(), 4);
            cid = words.at(2);
            guest = words.at(3);
        }
        // The command is recorded here, so the test itself puts its id and name into the session
        // for the settings and transfer windows that follow.
        app::Session::cid = cid;
        app::Session::userName = guest;
        // Nothing follows the comma: this account has no e-mail, which is why the form must leave
        // its e-mail field open for typing.
        qputenv(platform::DesktopSocialSignIn::ACCOUNT_VARIABLE, "Ion Ionescu,");
        platform::DesktopSocialSignIn social;
        platform::ScopedService<platform::SocialSignIn> installed(&social);
        {
            Screen settings(new login::SettingsWindow);
            QTRY_VERIFY_WITH_TIMEOUT(settings.window->countryCombo()->rowCount() > 0, WAIT_MS);
            settings.window->guestToFacebook();
            QCOMPARE(settings.next(), u"openWindow guestToFacebookWindow"_s);
            // Opening the form links nothing yet, so the session must not count as a social
            // log-in.
            QVERIFY(!app::Session::facebookLogin);
        }
        Screen form(new login::GuestToFacebookWindow);
        QVERIFY(form.window->emailInput()->isEnabled());
        form.window->userNameInput()->setText(u"ion_i"_s);
        form.window->nameCheck()->check();
        QTRY_VERIFY_WITH_TIMEOUT(form.window->registerButton()->isEnabled(), WAIT_MS);
        // The bad address is entered after the name has passed its check, so the error that
        // follows can be put down to the address.
        form.window->emailInput()->setText(u"not an address"_s);
        form.window->onRegisterClick();
        QTRY_COMPARE_WITH_TIMEOUT(form.window->errorText()->text(),
                                  util::Lang::getLang(u"registration_error_1"_s), WAIT_MS);
        // An empty e-mail is accepted, unlike a malformed one. The command then carries the
        // guest's old customer id with the new name.
        form.window->emailInput()->setText(QString());
        form.window->onRegisterClick();
        QCOMPARE(form.next(), u"openWindow roomListWindow "_s + cid + u" ion_i"_s);

        // The transfer is done: the social account has an account now.
        Screen settings(new login::SettingsWindow);
        settings.window->guestToFacebook();
        // The condition is polled from the moment of the call, when there may be no error window
        // yet, so the pointer is tested first.
        QTRY_VERIFY_WITH_TIMEOUT(
            settings.window->errorWindow() && settings.window->errorWindow()->isVisible(), WAIT_MS);
        QCOMPARE(settings.window->errorWindow()->errorType(), 3);
    }

private:
    // Declared before the process object, so the directory is destroyed after it.
    QTemporaryDir _dir;
    QProcess _standin;
};

QTEST_MAIN(TestAccountFlow)
#include "tst_accountflow.moc"
