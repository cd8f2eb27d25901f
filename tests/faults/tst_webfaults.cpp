// Every request a screen makes, answered badly by the stand-in: a status 500, a garbled text, an empty
// body, a body past the client's bound, no answer until the time-out, a refused connection. The real
// application object and its screens, offscreen, against the stand-in in-process. A network error (or
// a time-out) sends "checkConnection" and the busy indicator waits for the next answer; a bad answer
// gets the screen's own box or nothing; nobody is signed in and nothing is credited on a failure. After
// each fault the same step is tried again and goes through.
#include "game/joc/GameWindow.h"
#include "help/HelpWindow.h"
#include "lobby/LobbyWindow.h"
#include "lobby/partide/components/MessageBox.h"
#include "login/LoginWindow.h"
#include "login/OtherGamesWindow.h"
#include "login/RoomWindow.h"
#include "login/StatsWindow.h"
#include "payment/PaymentDialog.h"
#include "payment/PaymentWindow.h"
#include "payment/PurchaseService.h"
#include "platform/Motion.h"
#include "session/Session.h"
#include "slot/MessageDialog.h"
#include "slot/SlotButton.h"
#include "slot/SlotMachineWindow.h"
#include "standin/Faults.h"
#include "standin/Store.h"
#include "support/LiveShell.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/RemotePicture.h"
#include "util/TextBox.h"
#include "util/TextInput.h"

#include <QTest>

using livetest::LiveShell;

namespace {

constexpr int WAIT_MS = LiveShell::WAIT_MS;

login::LoginWindow* loginOf(LiveShell& s) {
    return dynamic_cast<login::LoginWindow*>(s.shell().loginWindow());
}
login::RoomWindow* roomsOf(LiveShell& s) {
    return dynamic_cast<login::RoomWindow*>(s.shell().roomWindow());
}
payment::PaymentWindow* paymentOf(LiveShell& s) {
    return dynamic_cast<payment::PaymentWindow*>(s.shell().paymentWindow());
}

slot::SlotMachineWindow* slotOf(LiveShell& s) {
    return dynamic_cast<slot::SlotMachineWindow*>(s.shell().slotMachineWindow());
}

int demoRating(LiveShell& s) {
    return s.standin().store().userByName(standin::Store::DEMO_NAME)->rating;
}
// The stand-in's record of the day's gift: handed out and claimed.
QString demoExtra(LiveShell& s, const QString& key) {
    return s.standin().store().userByName(standin::Store::DEMO_NAME)->extra.value(key).toString();
}

void typeAndLogIn(LiveShell& s, const QString& password) {
    login::LoginWindow* login = loginOf(s);
    login->userNameInput()->setText(standin::Store::DEMO_NAME);
    login->passwordInput()->setText(password);
    emit login->loginButton()->clicked();
}

// How a step of a screen comes about.
struct Scenario {
    enum class Start { Fresh, SignedIn };
    Start start = Start::Fresh;
    // The request is made while the screens start (the fault is set before them).
    bool atStart = false;
    // Brings the screens to the point just before the request (after the start-up has settled).
    // Each may be left empty.
    std::function<bool(LiveShell&)> prepare;
    // Makes the request; again for the retry (none: the start-up's request is not tried again).
    std::function<void(LiveShell&)> trigger;
    // What the screen shows of its own for the outcome ("login error"...).
    std::function<QStringList(LiveShell&)> shows;
    // Whether the step went through (checked after the retry).
    std::function<bool(LiveShell&)> done;
    // The pace of tweens and delayed calls while the step runs (the slot machine's reels).
    double pace = 1.0;
};

bool signedInAs(const QString& prefix) {
    return !app::Session::cid.isEmpty() && app::Session::userName.startsWith(prefix);
}

QHash<QString, Scenario> scenarios() {
    using Start = Scenario::Start;
    QHash<QString, Scenario> out;
    const auto onLoginScreen = [](LiveShell& s) {
        QStringList shown;
        if (!loginOf(s)->errorLine()->text().isEmpty())
            shown << QStringLiteral("login error");
        if (loginOf(s)->guestError()->isVisible())
            shown << QStringLiteral("guest error");
        return shown;
    };
    const auto inRoomList = [](LiveShell& s) {
        return s.shell().getCurrentActiveWindow() == s.shell().roomWindow() && roomsOf(s);
    };

    out[QStringLiteral("check-current-version")] = {Start::Fresh, true, {}, {}, {}, {}};
    out[QStringLiteral("login")] = {
        Start::Fresh,
        false,
        {},
        [](LiveShell& s) { typeAndLogIn(s, QStringLiteral("demo+1&2")); },
        onLoginScreen,
        [inRoomList](LiveShell& s) { return signedInAs(QStringLiteral("demo")) && inRoomList(s); }};
    const auto guest = [](LiveShell& s) { emit loginOf(s)->guestButton()->clicked(); };
    const auto guestDone = [inRoomList](LiveShell& s) {
        return signedInAs(QStringLiteral("guest_")) && inRoomList(s);
    };
    out[QStringLiteral("request-guest")] = {Start::Fresh, false, {}, guest, onLoginScreen, guestDone};
    out[QStringLiteral("confirm-guest")] = {Start::Fresh, false, {}, guest, onLoginScreen, guestDone};
    out[QStringLiteral("request-captcha")] = {
        Start::Fresh,
        false,
        [](LiveShell& s) {
            // Two wrong passwords; the third brings the captcha and its picture.
            for (int i = 0; i < 2; ++i) {
                const int before = LiveShell::requests(QStringLiteral("login"));
                typeAndLogIn(s, QStringLiteral("wrong"));
                if (!LiveShell::waitForRequest(QStringLiteral("login"), before) ||
                    !QTest::qWaitFor([&] { return !loginOf(s)->errorLine()->text().isEmpty(); }, WAIT_MS))
                    return false;
                loginOf(s)->errorLine()->setText(QString());
            }
            return true;
        },
        [](LiveShell& s) { typeAndLogIn(s, QStringLiteral("wrong")); },
        [](LiveShell& s) {
            return loginOf(s)->captchaPicture()->isLoaded() ? QStringList{QStringLiteral("captcha")}
                                                            : QStringList();
        },
        [](LiveShell& s) { return loginOf(s)->captchaPicture()->isLoaded(); }};
    out[QStringLiteral("other-games")] = {Start::Fresh, true, {}, {}, {}, {}};
    out[QStringLiteral("all-games")] = {Start::Fresh,
                                        false,
                                        {},
                                        [](LiveShell& s) {
                                            s.command(QStringLiteral("closeWindow otherGamesWindow"));
                                            s.command(QStringLiteral("openWindow otherGamesWindow"));
                                        },
                                        {},
                                        [](LiveShell& s) {
                                            auto* games = dynamic_cast<login::OtherGamesWindow*>(
                                                s.shell().otherGamesWindow());
                                            return games && !games->games().isEmpty();
                                        }};
    out[QStringLiteral("swf/help_rummy_en.xml")] = {
        Start::Fresh,
        false,
        {},
        [](LiveShell& s) {
            s.command(QStringLiteral("closeWindow helpWindow"));
            s.command(QStringLiteral("openWindow helpWindow"));
        },
        [](LiveShell& s) {
            auto* help = dynamic_cast<help::HelpWindow*>(s.shell().helpWindow());
            return help && help->notice() ? QStringList{QStringLiteral("unreadable")} : QStringList();
        },
        [](LiveShell& s) {
            auto* help = dynamic_cast<help::HelpWindow*>(s.shell().helpWindow());
            return help && !help->tabs().isEmpty() && !help->notice();
        }};

    const auto roomsShown = [](LiveShell& s) { return roomsOf(s) && !roomsOf(s)->roomElements().isEmpty(); };
    const auto reload = [](LiveShell& s) { roomsOf(s)->loadRooms(); };
    out[QStringLiteral("rooms")] = {Start::SignedIn, true, {}, reload, {}, roomsShown};
    const auto feedsAgain = [](LiveShell& s) { roomsOf(s)->checkIfFeedLoaded(); };
    out[QStringLiteral("load-feeds")] = {Start::SignedIn, true, {}, feedsAgain, {}, {}};
    out[QStringLiteral("load-rolling-feeds")] = {Start::SignedIn, true, {}, feedsAgain, {}, {}};
    out[QStringLiteral("generate-slot-machine-data")] = {Start::SignedIn, true, {}, {}, {}, {}};
    out[QStringLiteral("get-profile-info")] = {
        Start::SignedIn,
        false,
        roomsShown,
        [](LiveShell& s) {
            if (roomsOf(s)->statsWindow())
                emit roomsOf(s)->levelBox()->clicked(); // closes it
            emit roomsOf(s)->levelBox()->clicked();
        },
        {},
        [](LiveShell& s) {
            const login::StatsWindow* stats = roomsOf(s)->statsWindow();
            return stats && !stats->values().isEmpty() && !stats->values().first()->text().isEmpty();
        }};
    out[QStringLiteral("open-room")] = {Start::SignedIn,
                                        false,
                                        roomsShown,
                                        [](LiveShell& s) { roomsOf(s)->onPlayButtonClick(nullptr); },
                                        {},
                                        [](LiveShell& s) { return bool(s.shell().lobbyWindow()); }};
    out[QStringLiteral("secure/sms/packagesiosnew")] = {
        Start::SignedIn,
        false,
        roomsShown,
        [](LiveShell& s) {
            s.command(QStringLiteral("closePaymentWindow"));
            s.command(QStringLiteral("openPaymentWindow"));
        },
        {},
        [](LiveShell& s) { return paymentOf(s) && paymentOf(s)->isProductTimerActive(); }};
    out[QStringLiteral("secure/sms/givepointsandroid")] = {
        Start::SignedIn,
        false,
        [](LiveShell& s) {
            s.command(QStringLiteral("openPaymentWindow"));
            return QTest::qWaitFor([&] { return paymentOf(s) && paymentOf(s)->isProductTimerActive(); },
                                   WAIT_MS);
        },
        [](LiveShell& s) {
            static int order = 0;
            const QString product = QStringLiteral("kavelto.points.5000");
            s.shell().purchaseService()->purchase(product);
            s.store.pay(testsupport::FakePurchaseFacility::purchaseData(
                product, QStringLiteral("FAULTS.%1").arg(++order)));
        },
        [](LiveShell& s) {
            const payment::PaymentDialog* box = paymentOf(s) ? paymentOf(s)->resultBox() : nullptr;
            return box && box->isVisible() ? QStringList{QStringLiteral("purchase ") + box->messageType()}
                                           : QStringList();
        },
        {}};

    // The slot machine that the room list opened with the day's gift: Spin released. A screen whose
    // claim was answered keeps Spin off, so the gift is claimed again from a new screen.
    out[QStringLiteral("confirm-slot-machine-data")] = {
        Start::SignedIn,
        false,
        [](LiveShell& s) {
            return QTest::qWaitFor(
                [&] { return slotOf(s) && s.shell().getCurrentActiveWindow() == slotOf(s); }, WAIT_MS);
        },
        [](LiveShell& s) {
            if (!slotOf(s)->spinButton()->isEnabledState()) {
                s.command(QStringLiteral("closeWindow ") + slot::SlotMachineWindow::SCREEN_ID);
                s.command(
                    QStringLiteral("openWindow %1 %2")
                        .arg(slot::SlotMachineWindow::SCREEN_ID, demoExtra(s, QStringLiteral("slotGift"))));
            }
            const slot::SlotButton* spin = slotOf(s)->spinButton();
            LiveShell::pressAndRelease(slotOf(s), spin->mapToScene(spin->boundingRect().center()));
        },
        [](LiveShell& s) {
            return slotOf(s) && slotOf(s)->messageDialog()->isVisible()
                       ? QStringList{QStringLiteral("claim refused")}
                       : QStringList();
        },
        [](LiveShell& s) {
            const QString gift = demoExtra(s, QStringLiteral("slotGift"));
            return !gift.isEmpty() && demoExtra(s, QStringLiteral("slotGiftClaimed")) == gift;
        },
        4.0};
    // The lobby's go-and-play, from the room list's play button: the first table it hears of.
    out[QStringLiteral("open-game")] = {
        Start::SignedIn,
        false,
        roomsShown,
        [](LiveShell& s) { s.command(QStringLiteral("goPlay")); },
        [](LiveShell& s) {
            QStringList shown;
            const auto* lobby = dynamic_cast<lobby::LobbyWindow*>(s.shell().lobbyWindow());
            if (lobby && lobby->failureBox() && lobby->failureBox()->isVisible())
                shown << QStringLiteral("open failed");
            if (s.shell().gameWindow())
                shown << QStringLiteral("table");
            return shown;
        },
        [](LiveShell& s) {
            const auto* table = dynamic_cast<game::joc::GameWindow*>(s.shell().gameWindow());
            return table && table->isAnswered();
        }};
    return out;
}

} // namespace

class TestWebFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }
    void cleanup() { platform::motion::setTestPace(1.0); }

    void faultEndsAsTheScreenSays_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // The network errors: a status of 500, an answer past the bound, a refused answer, no answer.
        const QStringList network{QStringLiteral("500"), QStringLiteral("big"), QStringLiteral("drop"),
                                  QStringLiteral("silent")};
        // The answers that arrive and do not read.
        const QStringList bad{QStringLiteral("garbage"), QStringLiteral("empty"), QStringLiteral("error")};
        const struct {
            const char* route;
            const char* onNetworkError;
            const char* onBadAnswer;
            const char* onErrorAnswer; // the answer "error", when it ends otherwise than the others
        } rows[] = {
            {"check-current-version", "box", "", nullptr},
            {"login", "checkConnection", "login error", nullptr},
            {"request-guest", "checkConnection", "guest error", nullptr},
            {"confirm-guest", "checkConnection", "guest error", nullptr},
            {"request-captcha", "", "", nullptr},
            {"other-games", "checkConnection", "", nullptr},
            {"all-games", "checkConnection", "", nullptr},
            // The English file lost, the Romanian one is asked for and shown.
            {"swf/help_rummy_en.xml", "", "unreadable", nullptr},
            {"rooms", "checkConnection", "", nullptr},
            {"load-feeds", "", "", nullptr},
            {"load-rolling-feeds", "", "", nullptr},
            {"generate-slot-machine-data", "checkConnection", "", nullptr},
            {"get-profile-info", "checkConnection", "", nullptr},
            {"open-room", "checkConnection", "", nullptr},
            {"secure/sms/packagesiosnew", "checkConnection", "", nullptr},
            {"secure/sms/givepointsandroid", "checkConnection", "purchase payment_error", nullptr},
            // An answer without "error" is a claim accepted; "error" shows the refusal's box.
            {"confirm-slot-machine-data", "checkConnection", "", "claim refused"},
            {"open-game", "checkConnection", "open failed", nullptr},
        };
        for (const auto& row : rows) {
            for (const QString& kind : network)
                QTest::addRow("%s %s", row.route, qPrintable(kind))
                    << QString::fromLatin1(row.route) << kind << QString::fromLatin1(row.onNetworkError);
            for (const QString& kind : bad)
                QTest::addRow("%s %s", row.route, qPrintable(kind))
                    << QString::fromLatin1(row.route) << kind
                    << QString::fromLatin1(kind == QLatin1String("error") && row.onErrorAnswer
                                               ? row.onErrorAnswer
                                               : row.onBadAnswer);
        }
    }

    void faultEndsAsTheScreenSays() {
        QFETCH(QString, route);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        const QHash<QString, Scenario> all = scenarios();
        QVERIFY2(all.contains(route), "no scenario for the route");
        const Scenario scenario = all.value(route);

        LiveShell s;
        platform::motion::setTestPace(scenario.pace);
        const QString fault = route + u':' + kind;
        const int version = LiveShell::requests(QStringLiteral("check-current-version"));
        int before = LiveShell::requests(route);
        int asked = LiveShell::requests(QStringLiteral("check-connection"));
        const auto storedCredentials =
            scenario.start == Scenario::Start::SignedIn ? s.demoStored() : QList<QPair<QString, QString>>();
        const QString cidBefore = storedCredentials.isEmpty() ? QString() : storedCredentials.first().second;
        const int rating = demoRating(s);
        if (scenario.atStart)
            QVERIFY(standin::faults().set(fault));
        s.start(storedCredentials);
        QVERIFY(LiveShell::waitForRequest(QStringLiteral("check-current-version"), version));
        s.command(QStringLiteral("hideFrontpage"));
        if (!scenario.atStart) {
            // The start-up's own requests are over.
            QTest::qWait(300);
            QVERIFY(!scenario.prepare || scenario.prepare(s));
            QTest::qWait(200);
            before = LiveShell::requests(route);
            asked = LiveShell::requests(QStringLiteral("check-connection"));
            QVERIFY(standin::faults().set(fault));
            scenario.trigger(s);
        }
        QVERIFY2(LiveShell::waitForRequest(route, before), "the request was not made");
        QVERIFY2(!standin::faults().has(route), "the fault was not used");

        const auto outcome = [&] {
            QStringList said;
            if (LiveShell::requests(QStringLiteral("check-connection")) > asked)
                said << QStringLiteral("checkConnection");
            if (s.connectionBoxShown())
                said << QStringLiteral("box");
            if (scenario.shows)
                said << scenario.shows(s);
            return said.join(QStringLiteral(", "));
        };
        if (!expected.isEmpty())
            (void)QTest::qWaitFor([&] { return outcome() == expected; }, LiveShell::TIMEOUT_MS + 3000);
        // Long enough for a time-out and what would follow it.
        QTest::qWait(expected.isEmpty() ? LiveShell::TIMEOUT_MS + 500 : 150);
        QCOMPARE(outcome(), expected);
        QCOMPARE(app::Session::cid, cidBefore); // nobody signed in
        QCOMPARE(demoRating(s), rating);        // nothing credited

        // Tried again, the step goes through and the busy indicator is hidden.
        if (scenario.trigger) {
            const int again = LiveShell::requests(route);
            scenario.trigger(s);
            QVERIFY2(LiveShell::waitForRequest(route, again), "the retry was not sent");
        }
        if (scenario.done)
            QVERIFY2(QTest::qWaitFor([&] { return scenario.done(s); }, WAIT_MS),
                     "the retry did not go through");
        QTRY_VERIFY_WITH_TIMEOUT(!LiveShell::busyShown(), WAIT_MS);
    }
};

QTEST_MAIN(TestWebFaults)
#include "tst_webfaults.moc"
