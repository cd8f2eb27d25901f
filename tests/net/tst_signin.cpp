// Signing in against the stand-in service running as its own process, as `scripts/run.sh` starts it: the
// log-in screen over the real web client, with the settings the stand-in writes.
#include "login/LoginWindow.h"
#include "platform/BuildSettings.h"
#include "platform/DesktopSocialSignIn.h"
#include "session/Session.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using login::LoginWindow;

namespace {

// Bounds each single wait; a condition that already holds ends it at once.
constexpr int WAIT_MS = 10000;

// Each test builds its own screen, so typed text, error lines and recorded commands do not carry
// over from one test to the next.
struct Screen {
    shot::Stage stage;
    LoginWindow* window = new LoginWindow;
    std::unique_ptr<shot::Commands> commands;
    Screen() {
        // Placed by hand at its resting height, so that clicks land on the controls without
        // waiting for the window to move there.
        window->setPos(0, LoginWindow::REST_Y);
        commands = std::make_unique<shot::Commands>(window);
        stage.layer().addChild(window);
    }
    void click(QGraphicsItem* item) {
        // The click is given in the layer's coordinates, so the item's centre is mapped through
        // the window's offset first.
        stage.click(item->mapToItem(&stage.layer(), item->boundingRect().center()));
    }
    // Leaves the command in the list, so the tests read it with first() and must clear the list
    // before waiting for another.
    bool waitForCommand() {
        return QTest::qWaitFor([&] { return !commands->sent.isEmpty(); }, WAIT_MS);
    }
};

} // namespace

// One service process with a new store serves all the tests; the settings it writes point the web
// client at the ports it was given.
class TestSignIn : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        QVERIFY(_dir.isValid());
        const QString settings = _dir.filePath(QStringLiteral("settings.json"));
        _standin.setProgram(QStringLiteral(KAVELTO_STANDIN_BINARY));
        // With port 0 the system picks free ports, and the settings file carries them to the
        // client. The store lies in the temporary directory, so accounts from earlier runs are
        // absent.
        _standin.setArguments({QStringLiteral("--web-port"), QStringLiteral("0"),
                               QStringLiteral("--game-port"), QStringLiteral("0"), QStringLiteral("--quiet"),
                               QStringLiteral("--write-settings"), settings, QStringLiteral("--store"),
                               _dir.filePath(QStringLiteral("store.json"))});
        _standin.start();
        QVERIFY2(_standin.waitForStarted(WAIT_MS), qPrintable(_standin.errorString()));
        QString out;
        // The output may come in pieces, so it is collected until the phrase appears; the settings
        // file is read after that.
        while (!out.contains(QLatin1String("game server port"))) {
            QVERIFY2(_standin.waitForReadyRead(WAIT_MS), "the stand-in did not say where it listens");
            out += QString::fromLocal8Bit(_standin.readAllStandardOutput());
        }
        platform::BuildSettings loaded;
        QString error;
        QVERIFY2(platform::BuildSettings::loadFile(settings, &loaded, &error), qPrintable(error));
        platform::BuildSettings::install(loaded);
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void cleanupTestCase() {
        _standin.kill();
        _standin.waitForFinished(WAIT_MS);
        // Settings, session and the account variable belong to the whole process, so each is put
        // back once the tests are done.
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
        app::Session::reset();
        qunsetenv(platform::DesktopSocialSignIn::ACCOUNT_VARIABLE);
    }

    void aGuestSignsIn() {
        Screen s;
        s.click(s.window->guestButton());
        QVERIFY(s.waitForCommand());
        // The expected command has four words: "openWindow", "roomListWindow", the customer id and
        // the guest's name. The size check keeps at(2) and at(3) within range.
        const QStringList words = s.commands->sent.first().split(u' ');
        QCOMPARE(words.size(), 4);
        QCOMPARE(words.mid(0, 2),
                 (QStringList{QStringLiteral("openWindow"), QStringLiteral("roomListWindow")}));
        // The id differs from run to run, so its form is checked: exactly 32 lowercase hexadecimal
        // digits.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(words.at(2)).hasMatch());
        QVERIFY(words.at(3).startsWith(QLatin1String("guest_")));
        QVERIFY(!s.window->guestError()->isVisible());
    }

    // The password's '+' and '&' arrive as typed; wrong passwords bring the captcha and its picture.
    void demoSignsInWithItsPassword() {
        Screen s;
        s.window->userNameInput()->setText(QStringLiteral("demo"));
        // In a form body an unescaped '+' is read as a space and an unescaped '&' ends the field,
        // which would turn this password into "demo 1". Signing in therefore shows that both were
        // escaped.
        s.window->passwordInput()->setText(QStringLiteral("demo+1&2"));
        s.click(s.window->loginButton());
        QVERIFY(s.waitForCommand());
        QVERIFY(QRegularExpression(QStringLiteral("^openWindow roomListWindow [0-9a-f]{32} demo$"))
                    .match(s.commands->sent.first())
                    .hasMatch());

        // Cleared so that the final check for an empty list speaks of the wrong passwords alone.
        s.commands->sent.clear();
        // This is the right password with its '+' turned into a space, so the service must tell
        // the two apart.
        s.window->passwordInput()->setText(QStringLiteral("demo 1&2"));
        for (int i = 0; i < 3; ++i) {
            s.click(s.window->loginButton());
            QVERIFY(QTest::qWaitFor([&] { return !s.window->errorLine()->text().isEmpty(); }, WAIT_MS));
            // The wait looks for any text, so the old error has to go before the next try or that
            // try would pass without its answer. After the third try the text stays.
            if (i < 2)
                s.window->errorLine()->setText(QString());
        }
        QTRY_VERIFY_WITH_TIMEOUT(s.window->isCaptchaLayout(), WAIT_MS);
        // The picture is loaded separately from the change of layout, so it gets its own wait
        // before the screen is saved.
        QTRY_VERIFY_WITH_TIMEOUT(s.window->captchaPicture()->isLoaded(), WAIT_MS);
        s.stage.save(QStringLiteral("signin_captcha"));
        QVERIFY(s.commands->sent.isEmpty());
    }

    // A desktop social account the service does not know goes to the registration with its id and e-mail.
    void anUnknownSocialAccountRegisters() {
        qputenv(platform::DesktopSocialSignIn::ACCOUNT_VARIABLE, "Ana Pop,ana@example.invalid");
        platform::DesktopSocialSignIn social;
        // Declared after the sign-in object it points to, so it is destroyed first.
        platform::ScopedService<platform::SocialSignIn> installed(&social);
        Screen s;
        s.click(s.window->facebookButton());
        QVERIFY(s.waitForCommand());
        QCOMPARE(s.commands->sent.first(),
                 QStringLiteral("openWindow registrationWindow ") +
                     platform::DesktopSocialSignIn::idFor(QStringLiteral("Ana Pop"),
                                                          QStringLiteral("ana@example.invalid")) +
                     QStringLiteral(" ana@example.invalid"));
        // Being sent to the registration is not a log-in, so the session flag must still be off.
        QVERIFY(!app::Session::facebookLogin);
    }

private:
    // Declared before the process object and so destroyed after it.
    QTemporaryDir _dir;
    QProcess _standin;
};

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
