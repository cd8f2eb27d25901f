// The desktop's social sign-in: the scripted answers, the window, the stable ids and the tokens.
#include "platform/DesktopSocialSignIn.h"
#include "support/Warnings.h"

#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using platform::DesktopSocialSignIn;

namespace {

// Runs logIn and requestMe to the end; the success flag and the "me" record.
struct Outcome {
    // A counter and not a flag, so that a callback called twice shows up as 2.
    int logIns = 0;
    bool success = false;
    QVariantMap me;
};

// Calls whileOpen after logIn has returned and before waiting, so a test can work the open window.
// With the account variable set there is no window and the argument is left out.
Outcome signIn(DesktopSocialSignIn& social, QObject* context, const std::function<void()>& whileOpen = {}) {
    Outcome out;
    social.logIn({QStringLiteral("email")}, context, [&](bool success) {
        ++out.logIns;
        out.success = success;
    });
    if (whileOpen)
        whileOpen();
    // If no answer comes within two seconds, logIns stays 0 and the caller's comparison with 1
    // fails.
    if (!QTest::qWaitFor([&] { return out.logIns > 0; }, 2000))
        return out;
    bool me = false;
    social.requestMe(QStringLiteral("id,name,email"), context, [&](const QVariantMap& m) {
        out.me = m;
        me = true;
    });
    // An empty record is the right result after a refused sign-in, so a timeout is marked with a
    // key of its own to keep the two apart.
    if (!QTest::qWaitFor([&] { return me; }, 2000))
        out.me.insert(QStringLiteral("timed out"), true);
    return out;
}

} // namespace

// Covers the two ways to answer a sign-in, the account variable and the window, and the static
// helpers for ids and tokens. Most checks go through signIn(), which turns the two callbacks into
// one Outcome that can be compared.
class TestDesktopSocialSignIn : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // The variable belongs to the whole process. Left set, it would answer the window test without
    // opening a window.
    void cleanup() { qunsetenv(DesktopSocialSignIn::ACCOUNT_VARIABLE); }

    void idsAreStableAndFifteenDigits() {
        const QString id =
            DesktopSocialSignIn::idFor(QStringLiteral("Ana"), QStringLiteral("Ana@Example.invalid"));
        // The first digit is never zero, so the id keeps its fifteen digits even when it is read
        // as a number.
        QVERIFY(QRegularExpression(QStringLiteral("^[1-9][0-9]{14}$")).match(id).hasMatch());
        // The e-mail address decides, whatever its case and whatever the name.
        QCOMPARE(DesktopSocialSignIn::idFor(QStringLiteral("Other"), QStringLiteral("ana@example.INVALID")),
                 id);
        // Without one, the name.
        const QString byName = DesktopSocialSignIn::idFor(QStringLiteral("Ana"), QString());
        QVERIFY(byName != id);
        // An address of blanks counts as none, so the id falls back to the name.
        QCOMPARE(DesktopSocialSignIn::idFor(QStringLiteral("Ana"), QStringLiteral(" ")), byName);
    }

    // A valid token is "desktop.", fifteen digits, a dot and a word that is not empty. The whole
    // text has to match; anything else gives an empty id.
    void tokensCarryTheId_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("id");
        QTest::newRow("a token") << "desktop.123456789012345.ab12"
                                 << "123456789012345";
        // Fourteen digits, one too few.
        QTest::newRow("short id") << "desktop.12345678901234.ab12"
                                  << "";
        QTest::newRow("no word") << "desktop.123456789012345."
                                 << "";
        QTest::newRow("another kind") << "EAAB123456789012345"
                                      << "";
        QTest::newRow("trailing text") << "desktop.123456789012345.ab12 x"
                                       << "";
    }
    void tokensCarryTheId() {
        QFETCH(QString, token);
        QFETCH(QString, id);
        QCOMPARE(DesktopSocialSignIn::idOfToken(token), id);
    }

    // The variable holds the name, a comma and the e-mail address. "Bob," is accepted with an
    // empty address, while a missing name is refused in the same way as the word "cancel".
    void theEnvironmentAnswersWithoutAWindow_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::newRow("name and e-mail") << "Ana Pop, ana@example.invalid" << true << "Ana Pop"
                                         << "ana@example.invalid";
        QTest::newRow("no e-mail") << "Bob," << true << "Bob"
                                   << "";
        QTest::newRow("cancel") << "cancel" << false << ""
                                << "";
        QTest::newRow("no name") << ",x@example.invalid" << false << ""
                                 << "";
    }
    void theEnvironmentAnswersWithoutAWindow() {
        QFETCH(QString, account);
        QFETCH(bool, success);
        QFETCH(QString, name);
        QFETCH(QString, email);
        qputenv(DesktopSocialSignIn::ACCOUNT_VARIABLE, account.toUtf8());
        DesktopSocialSignIn social;
        QObject context;
        const Outcome out = signIn(social, &context);
        QVERIFY(!social.window());
        QCOMPARE(out.logIns, 1);
        QCOMPARE(out.success, success);
        if (!success) {
            // Being empty also rules out the timeout mark, so requestMe did answer.
            QVERIFY(out.me.isEmpty());
            QCOMPARE(social.accessToken(), QString());
            return;
        }
        const QString id = DesktopSocialSignIn::idFor(name, email);
        QCOMPARE(out.me.value(QStringLiteral("id")).toString(), id);
        QCOMPARE(out.me.value(QStringLiteral("name")).toString(), name);
        // Without an address the key itself is absent, not present with an empty value; the next
        // comparison alone could not tell these apart.
        QCOMPARE(out.me.contains(QStringLiteral("email")), !email.isEmpty());
        QCOMPARE(out.me.value(QStringLiteral("email")).toString(), email);
        QCOMPARE(DesktopSocialSignIn::idOfToken(social.accessToken()), id);
        // Each sign-in gets a token of its own.
        const QString first = social.accessToken();
        // Signs in again with the same account. The id would be the same, so the tokens can differ
        // only in their last part.
        signIn(social, &context);
        QVERIFY(social.accessToken() != first);
        social.logOut();
        QCOMPARE(social.accessToken(), QString());
    }

    void theWindowSignsInOrCancels_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("sign in") << true;
        QTest::newRow("cancel") << false;
    }
    void theWindowSignsInOrCancels() {
        QFETCH(bool, accept);
        // The offscreen platform says so when a window is shown.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        DesktopSocialSignIn social;
        QObject context;
        const Outcome out = signIn(social, &context, [&] {
            QDialog* window = social.window();
            QVERIFY(window);
            // The fields are found by object name, so renaming them in the window breaks this
            // lookup.
            window->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Ana"));
            window->findChild<QLineEdit*>(QStringLiteral("email"))
                ->setText(QStringLiteral("ana@example.invalid"));
            if (accept)
                window->accept();
            else
                window->reject();
        });
        // Closing the window either way must call back exactly once.
        QCOMPARE(out.logIns, 1);
        QCOMPARE(out.success, accept);
        // After a cancel the record has no id, and the missing value reads as an empty string.
        QCOMPARE(
            out.me.value(QStringLiteral("id")).toString(),
            accept ? DesktopSocialSignIn::idFor(QStringLiteral("Ana"), QStringLiteral("ana@example.invalid"))
                   : QString());
        // Polled, because the window may go only after control is back in the event loop.
        QTRY_VERIFY(!social.window());
    }

    // An answer for an asker that is gone is dropped.
    void aGoneAskerHearsNothing() {
        qputenv(DesktopSocialSignIn::ACCOUNT_VARIABLE, "Ana,");
        DesktopSocialSignIn social;
        int calls = 0;
        // Held by a pointer so that it can be destroyed between the request and its answer.
        auto context = std::make_unique<QObject>();
        social.logIn({}, context.get(), [&](bool) { ++calls; });
        context.reset();
        // Lets the event loop run, so a pending answer would have its chance to arrive before the
        // count is checked.
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }
};

// The sign-in window is made of widgets, which need a full application object and not just an
// event loop.
QTEST_MAIN(TestDesktopSocialSignIn)
#include "tst_desktopsocialsignin.moc"
