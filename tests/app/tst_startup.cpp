// Start-up, fitting, the version check, the life cycle and the device keys of the application object.
#include "app/TabWindow.h"
#include "platform/ClippedLayer.h"
#include "platform/LocalStorage.h"
#include "support/ShellFixture.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QGraphicsRectItem>
#include <QTest>

using app::kaveltoRummy;
using app::TabWindow;
using shelltest::ShellFixture;

namespace {
// Reads the value through a LocalStorage of its own and not through the shell, so a test sees what
// was stored and not what a shell member holds.
QString stored(const QString& key) {
    return platform::LocalStorage(kaveltoRummy::STORAGE_NAME).text(key);
}

// Gives null when no room list is open or when the screen is not the placeholder type. Callers
// sign in first and then use the result without a check.
shelltest::PlaceholderRoomListScreen* roomList(ShellFixture& f) {
    return dynamic_cast<shelltest::PlaceholderRoomListScreen*>(f.shell().roomWindow());
}
} // namespace

// Each test builds its own ShellFixture, prepares storage or fakes, and then calls start. Answers
// from the web, the device and the social service are delivered by hand, so these tests need no
// waiting and can check the state right after each step.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void freshStorageStartsOnTheLogInScreen() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();

        QCOMPARE(stored(QStringLiteral("language")), QStringLiteral("en"));
        QCOMPARE(util::Lang::_current_lang, QStringLiteral("en"));
        // Makes sure the storage lies in the fixture's temporary directory, so a run cannot change
        // the settings of a real installation.
        QVERIFY(platform::LocalStorage::pathFor(kaveltoRummy::STORAGE_NAME).startsWith(f.dir.path()));
        QCOMPARE(f.currentTitle(), QStringLiteral("login"));
        QCOMPARE(shell.loginWindow()->pos(), QPointF(0, 50));
        QVERIFY(!shell.roomWindow());
        QCOMPARE(f.tabs(), (QStringList{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW}));
        QVERIFY(!f.tabMenuShown());
        // The menu already has its place although it is not in view; tabMenuShown and the position
        // are separate things.
        QCOMPARE(shell.tabWindow()->pos(), QPointF(649, 50));
        QVERIFY(!shell.checkConnectionWindow()->isVisible());
        QVERIFY(shell.frontpageWindow());
        QCOMPARE(kaveltoRummy::cid, QString());
        QCOMPARE(kaveltoRummy::facebook_user, QVariant(QString()));
        QCOMPARE(f.keepAwake.calls, QVector<bool>{true});
        // Compares the first two calls alone, so further calls made while the first screens open
        // do not matter. The version has to be set before the session starts.
        QCOMPARE(f.analytics.calls.mid(0, 2),
                 (QStringList{QStringLiteral("setAppVersion android Rummy 1.3"),
                              QStringLiteral("startSession ANALYTICSKEY00000000")}));

        // Display order: background, container, busy indicator on top, outside the container.
        QCOMPARE(shell.childIndex(shell.background()), 0);
        QCOMPARE(shell.childIndex(shell.container()), 1);
        QVERIFY(kaveltoRummy::loadAnimation);
        // The indicator sits beside the container and not in it, so the container's scale and
        // clipping do not touch it. Its own scale is checked below for that reason.
        QCOMPARE(shell.childIndex(kaveltoRummy::loadAnimation), 2);
        QVERIFY(!kaveltoRummy::loadAnimation->isVisible());
        QCOMPARE(kaveltoRummy::loadAnimation->scale(), 1.0);

        // The container: header first, then the log-in screen, the hidden box, the splash on top.
        QCOMPARE(shell.container()->childAt(0), static_cast<QGraphicsItem*>(shell.header()));
        // The last child is drawn on top. The same expression is used in the tests below to ask
        // which screen covers the others.
        QCOMPARE(shell.container()->childAt(shell.container()->numChildren() - 1),
                 static_cast<QGraphicsItem*>(shell.frontpageWindow()));
        // Clipping keeps whatever lies outside the 800 x 480 area out of the picture when the
        // stage has margins around the container.
        QVERIFY(shell.container()->flags() & QGraphicsItem::ItemClipsChildrenToShape);
        QCOMPARE(shell.container()->boundingRect(), QRectF(0, 0, 800, 480));
    }

    void versionCheckIsPostedWithItsFields() {
        ShellFixture f;
        f.start();
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/check-current-version")), 1);
        // Takes the very first request recorded, so this also fixes that no other request goes out
        // ahead of the version check.
        const platform::HttpRequest& request = f.web.requests.at(0).request;
        QCOMPARE(request.method, platform::HttpRequest::Method::Post);
        QCOMPARE(request.url, QStringLiteral("http://web.test/mobile/check-current-version"));
        QCOMPARE(request.fields, (platform::HttpFields{{QStringLiteral("appType"), QStringLiteral("0")},
                                                       {QStringLiteral("gameId"), QStringLiteral("15")}}));
    }

    // The client itself is 1.3. The row "1.10" needs the parts compared as numbers: 10 is greater
    // than 3, while a comparison as text or as a decimal fraction would call it older. "1.4\n"
    // shows that a line end after the number does no harm.
    void versionAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("box");
        QTest::newRow("same version") << "1.3" << false;
        QTest::newRow("newer") << "1.4\n" << true;
        QTest::newRow("newer by number") << "1.10" << true;
        QTest::newRow("error text") << "error" << false;
        QTest::newRow("empty") << "" << false;
    }
    void versionAnswer() {
        QFETCH(QString, answer);
        QFETCH(bool, box);
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.answerVersion(answer);
        QCOMPARE(bool(shell.currentVersionWindow()), box);
        if (box)
            QCOMPARE(shell.container()->childAt(shell.container()->numChildren() - 1),
                     static_cast<QGraphicsItem*>(shell.currentVersionWindow()));
        // An answer that is no version at all still counts as an answer. The connection box is for
        // requests that fail, as the next test shows.
        QVERIFY(!shell.checkConnectionWindow()->isVisible());
    }

    void versionNetworkErrorShowsTheConnectionBoxOnTop() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.web.fail(f.web.lastTo(QStringLiteral("/mobile/check-current-version")));
        QVERIFY(shell.checkConnectionWindow()->isVisible());
        // The splash was the top child after start-up, so the box has to be moved above it, not
        // just made visible.
        QCOMPARE(shell.container()->childAt(shell.container()->numChildren() - 1),
                 static_cast<QGraphicsItem*>(shell.checkConnectionWindow()));
        QVERIFY(!shell.currentVersionWindow());
        QCOMPARE(f.web.countTo(QStringLiteral("/mobile/check-current-version")), 1); // not repeated
    }

    // Both values are needed for the room list. Each one alone leads to the log-in screen, and so
    // does an empty string for both.
    void storedCredentials_data() {
        QTest::addColumn<QString>("cid");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("roomList");
        QTest::newRow("both") << "c77"
                              << "ana" << true;
        QTest::newRow("customer id alone") << "c77"
                                           << "" << false;
        QTest::newRow("user name alone") << ""
                                         << "ana" << false;
        QTest::newRow("neither") << ""
                                 << "" << false;
    }
    void storedCredentials() {
        QFETCH(QString, cid);
        QFETCH(QString, user);
        QFETCH(bool, roomList);
        ShellFixture f;
        // Has to come after the fixture, which provides the storage directory, and before start,
        // which reads the values.
        shelltest::seedStorage({{QStringLiteral("cid"), cid}, {QStringLiteral("user_name"), user}});
        kaveltoRummy& shell = f.start();

        QCOMPARE(bool(shell.roomWindow()), roomList);
        QCOMPARE(f.currentTitle(), roomList ? QStringLiteral("roomList") : QStringLiteral("login"));
        QCOMPARE(f.screensInView(), 1);
        // A customer id without a name leaves the user on the log-in screen, yet cid still holds
        // "c77" afterwards.
        QCOMPARE(kaveltoRummy::cid, cid); // kept even when the sign-in is not complete
        QCOMPARE(kaveltoRummy::userName, user);
        if (roomList) {
            // Behind the splash from the first frame, its banner hidden.
            QCOMPARE(::roomList(f)->adVisible, false);
            // Looks at the last such call, since earlier ones during start-up do not matter as
            // long as the final state is hidden.
            QCOMPARE(f.callsOf(shell.roomWindow()).filter(QStringLiteral("setAdVisibility")).last(),
                     QStringLiteral("setAdVisibility false"));
            // Signing in adds the settings and room list tabs after the two that are there from
            // the start; the order is part of the check.
            QCOMPARE(f.tabs(), (QStringList{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW,
                                            TabWindow::SETTINGS_WINDOW, TabWindow::ROOM_LIST_WINDOW}));
            // The splash came after the room list, so it covers it.
            QVERIFY(shell.container()->childIndex(shell.frontpageWindow()) >
                    shell.container()->childIndex(shell.roomWindow()));
            f.command(QStringLiteral("hideFrontpage"));
            QCOMPARE(::roomList(f)->adVisible, true);
        }
    }

    void storedLanguageSwitchesTheCatalogue() {
        ShellFixture f;
        shelltest::seedStorage({{QStringLiteral("language"), QStringLiteral("ro")}});
        f.start();
        QCOMPARE(util::Lang::_current_lang, QStringLiteral("ro"));
        // A first start writes "en" to the storage. This makes sure the default does not replace a
        // language already chosen.
        QCOMPARE(stored(QStringLiteral("language")), QStringLiteral("ro"));
    }

    void deviceIdArrivesLater() {
        ShellFixture f;
        f.start();
        QCOMPARE(f.deviceId.requests, 1);
        QCOMPARE(f.deviceId.salt, QStringLiteral("saltwrd"));
        QCOMPARE(kaveltoRummy::DEVICE_ID, QStringLiteral("00000"));
        // The id comes from an asynchronous service, so start-up goes on with the placeholder
        // "00000" and the real id replaces it on arrival. Code that reads DEVICE_ID early gets the
        // placeholder.
        f.deviceId.deliver(QStringLiteral("abc123"));
        QCOMPARE(kaveltoRummy::DEVICE_ID, QStringLiteral("abc123"));
    }

    void noDeviceIdServiceKeepsThePlaceholder() {
        ShellFixture f;
        // Support has to be switched off before start, because start-up is when the id is asked
        // for.
        f.deviceId.supported = false;
        f.start();
        QCOMPARE(f.deviceId.requests, 0);
        QCOMPARE(kaveltoRummy::DEVICE_ID, QStringLiteral("00000"));
    }

    void noAnalyticsServiceMakesNoCall() {
        ShellFixture f;
        f.analytics.supported = false;
        f.start();
        // Opens a screen as well, so the empty list covers a screen change and not just start-up.
        f.command(QStringLiteral("openWindow helpWindow"));
        QVERIFY(f.analytics.calls.isEmpty());
    }

    // The scale is the smaller of width / 800 and height / 480, and the rest is split evenly. For
    // 400 x 300 that is min(0.5, 0.625) = 0.5; the container is then 240 high and (300 - 240) / 2
    // = 30 goes above it. For 960 x 480 the scale is 1 and (960 - 800) / 2 = 80 goes to the left.
    // A portrait size is fitted with its sides swapped, so 480 x 800 fills exactly.
    void fitsOnEveryResize_data() {
        QTest::addColumn<QSizeF>("stage");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("pos");
        QTest::newRow("960 x 480") << QSizeF(960, 480) << 1.0 << QPointF(80, 0);
        QTest::newRow("800 x 600") << QSizeF(800, 600) << 1.0 << QPointF(0, 60);
        QTest::newRow("400 x 300") << QSizeF(400, 300) << 0.5 << QPointF(0, 30);
        QTest::newRow("swapped 480 x 800") << QSizeF(480, 800) << 1.0 << QPointF(0, 0);
    }
    void fitsOnEveryResize() {
        QFETCH(QSizeF, stage);
        QFETCH(qreal, scale);
        QFETCH(QPointF, pos);
        ShellFixture f;
        // The first size builds the screens, so the call to onStageResize below is a real second
        // resize.
        kaveltoRummy& shell = f.start(QSizeF(800, 480));
        platform::DisplayNode* login = shell.loginWindow();
        shell.onStageResize(stage);
        QCOMPARE(shell.container()->scale(), scale);
        QCOMPARE(shell.container()->pos(), pos);
        // The background takes the stage size as reported. In the portrait row it is 480 x 800,
        // although the container was fitted to 800 x 480.
        QCOMPARE(shell.background()->rect(), QRectF(QPointF(0, 0), stage));
        QCOMPARE(shell.loginWindow(), login); // a later resize builds nothing again
        QCOMPARE(f.factory->made.count(QStringLiteral("LoginWindow")), 1);
        const app::FitRule fit = app::FitRule::fit(stage);
        // The expected place comes from FitRule itself, so this checks that the indicator follows
        // the rule and not the rule's own arithmetic.
        QCOMPARE(kaveltoRummy::loadAnimation->pos(), fit.centred(50));
    }

    // --- life cycle -----------------------------------------------------------------------------

    void backgroundAndBack() {
        ShellFixture f;
        shelltest::seedStorage({{QStringLiteral("cid"), QStringLiteral("c1")},
                                {QStringLiteral("user_name"), QStringLiteral("ana")}});
        kaveltoRummy& shell = f.start();
        f.command(QStringLiteral("hideFrontpage"));
        auto* rooms = roomList(f);
        // Cleared before each move, so every comparison below lists the calls of that one move in
        // order.
        rooms->calls.clear();

        shell.onDeactivate();
        QVERIFY(!kaveltoRummy::active);
        QVERIFY(shell.isExitTimerRunning());
        // The room list stays open in the background. It is told about the change first and then
        // hides its banner.
        QCOMPARE(rooms->calls, (QStringList{QStringLiteral("activeChanged false"),
                                            QStringLiteral("setAdVisibility false")}));
        rooms->calls.clear();

        shell.onActivate();
        QVERIFY(kaveltoRummy::active);
        QVERIFY(!shell.isExitTimerRunning());
        QVERIFY(shell.frontpageWindow()); // shown again: no lobby, table or payment screen
        // The rooms are loaded afresh, but the banner stays hidden because the new splash covers
        // the list. It returns when the splash ends.
        QCOMPARE(rooms->calls, (QStringList{QStringLiteral("loadRooms"), QStringLiteral("activeChanged true"),
                                            QStringLiteral("setAdVisibility false")}));
        // The splash ends: the banner comes back on the current room list.
        f.command(QStringLiteral("hideFrontpage"));
        QCOMPARE(rooms->adVisible, true);
    }

    void backgroundRemovesTheSplashAndItsLateRequestIsIgnored() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        // A QPointer turns null if the shell deletes the splash, now or later. The checks below
        // hold in both cases, and the late request is sent only if the old object still exists.
        QPointer<platform::DisplayNode> splash = shell.frontpageWindow();
        shell.onDeactivate();
        QVERIFY(!shell.frontpageWindow());
        QVERIFY(!shell.container()->contains(splash));
        shell.onActivate();
        QPointer<platform::DisplayNode> second = shell.frontpageWindow();
        QVERIFY(second && second != splash);
        if (splash)
            splash->dispatchGameData(QStringLiteral("hideFrontpage")); // nobody listens any more
        // If the shell still listened to the old splash, its late request would take away the new
        // one.
        QCOMPARE(shell.frontpageWindow(), second.data());
    }

    void paymentScreenBlocksTheExitTimer() {
        ShellFixture f;
        shelltest::seedStorage({{QStringLiteral("cid"), QStringLiteral("c1")},
                                {QStringLiteral("user_name"), QStringLiteral("ana")}});
        kaveltoRummy& shell = f.start();
        f.command(QStringLiteral("hideFrontpage"));
        f.command(QStringLiteral("openPaymentWindow"));
        auto* rooms = roomList(f);
        rooms->calls.clear();
        shell.onDeactivate();
        // With the payment screen open the shell still goes inactive, but no countdown starts, so
        // the application is not closed while the user is paying elsewhere.
        QVERIFY(!shell.isExitTimerRunning());
        shell.onActivate();
        QVERIFY(!shell.frontpageWindow()); // no splash over the payment screen
        // With the payment screen open, the room list only reloads.
        QCOMPARE(rooms->calls,
                 (QStringList{QStringLiteral("activeChanged false"), QStringLiteral("setAdVisibility false"),
                              QStringLiteral("loadRooms")}));
    }

    void lobbyOrTableKeepsTheSplashAway() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        f.command(QStringLiteral("hideFrontpage"));
        f.command(QStringLiteral("openLobby a c 0"));
        f.command(QStringLiteral("openGame a2 c2"));
        auto* game = dynamic_cast<shelltest::PlaceholderGameScreen*>(shell.gameWindow());
        shell.onDeactivate();
        shell.onActivate();
        QVERIFY(!shell.frontpageWindow());
        // The list was not cleared after the table was opened, so these two are the only calls
        // recorded on that screen since it was made.
        QCOMPARE(game->calls,
                 (QStringList{QStringLiteral("activeChanged false"), QStringLiteral("activeChanged true")}));
    }

    void socialSignInIgnoresBothMoves() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        // The flag is set by hand here to test the two handlers alone; the next test goes through
        // the real sign-in.
        kaveltoRummy::facebookLogin = true;
        shell.onDeactivate();
        QVERIFY(kaveltoRummy::active);
        QVERIFY(!shell.isExitTimerRunning());
        QVERIFY(shell.frontpageWindow());
        // If onActivate did its usual work it would set active to true and build another splash.
        // That active stays false shows it returned before doing anything.
        kaveltoRummy::active = false; // even a stale flag does not bring a second splash
        platform::DisplayNode* splash = shell.frontpageWindow();
        shell.onActivate();
        QCOMPARE(shell.frontpageWindow(), splash);
        QVERIFY(!kaveltoRummy::active);
    }

    // The last column is about the shell's own copy of the record. In the last row the screen has
    // gone, so its callback is not run, but the shell keeps the record all the same.
    void socialSignInFlagLastsUntilItEnds_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("meArrives");
        QTest::addColumn<bool>("screenStays");
        QTest::addColumn<bool>("recordKept");
        QTest::newRow("cancelled") << false << false << true << false;
        QTest::newRow("me record arrives") << true << true << true << true;
        QTest::newRow("me record empty") << true << false << true << false;
        QTest::newRow("screen gone before the record") << true << true << false << true;
    }
    void socialSignInFlagLastsUntilItEnds() {
        QFETCH(bool, loggedIn);
        QFETCH(bool, meArrives);
        QFETCH(bool, screenStays);
        QFETCH(bool, recordKept);
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        // A plain object stands for the screen that asked. Its lifetime decides whether the
        // callback may still run.
        auto screen = std::make_unique<QObject>();
        QVariantMap seen;
        kaveltoRummy::signInWithFacebook(screen.get(), [&](const QVariantMap& me) { seen = me; });
        QVERIFY(kaveltoRummy::facebookLogin);
        QCOMPARE(f.social.calls, QStringList{QStringLiteral("logIn email")});

        // The sign-in dialog takes the window away and gives it back: both moves are ignored.
        shell.onDeactivate();
        shell.onActivate();
        QVERIFY(kaveltoRummy::active);
        QVERIFY(!shell.isExitTimerRunning());

        f.social.finishLogIn(loggedIn);
        // A cancelled log-in clears the flag at once. After a successful one the flag stays set
        // until the answer to the "me" request is in, even if that answer is empty.
        QCOMPARE(kaveltoRummy::facebookLogin, loggedIn);
        if (loggedIn) {
            QCOMPARE(f.social.calls.last(), QStringLiteral("requestMe id,name,email"));
            if (!screenStays)
                screen.reset();
            const QVariantMap me{{QStringLiteral("id"), QStringLiteral("fb9")},
                                 {QStringLiteral("name"), QStringLiteral("Ana")},
                                 {QStringLiteral("email"), QStringLiteral("ana@x.ro")}};
            f.social.deliverMe(meArrives ? me : QVariantMap());
            QVERIFY(!kaveltoRummy::facebookLogin);
            // The callback needs both the record and the screen. With meArrives true and
            // screenStays false the right side is true, so seen has to be empty.
            QCOMPARE(seen.isEmpty(), !(meArrives && screenStays));
        }
        // facebook_user starts as an empty string, so its type tells whether a record was stored.
        QCOMPARE(kaveltoRummy::facebook_user.typeId() == QMetaType::QVariantMap, recordKept);

        // Ended, the life cycle is followed again.
        shell.onDeactivate();
        // Shows that ending the sign-in, in whatever way, brings back the normal handling; a flag
        // left set would keep the exit timer from starting.
        QVERIFY(!kaveltoRummy::active);
        QVERIFY(shell.isExitTimerRunning());
    }

    // The other tests ask whether the timer runs and do not wait for it, so its length is fixed
    // here: 2 x 60 x 1000 ms.
    void exitTimerIsTwoMinutes() { QCOMPARE(kaveltoRummy::EXIT_TIMER_MS, 120000); }

    // --- device keys ----------------------------------------------------------------------------

    void deviceKeys_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("exits");

        const QString signIn = QStringLiteral("openWindow roomListWindow c1 ana");
        QTest::newRow("back on log-in ends") << QStringList{} << "back"
                                             << "login" << 1;
        QTest::newRow("back on room list ends") << QStringList{signIn} << "back"
                                                << "roomList" << 1;
        QTest::newRow("back on settings closes it")
            << QStringList{signIn, QStringLiteral("openWindow settingsWindow")} << "back"
            << "roomList" << 0;
        QTest::newRow("back on help closes it")
            << QStringList{QStringLiteral("openWindow helpWindow")} << "back"
            << "login" << 0;
        QTest::newRow("back on the lobby closes it")
            << QStringList{signIn, QStringLiteral("openLobby a c 0")} << "back"
            << "roomList" << 0;
        QTest::newRow("back on the table does nothing")
            << QStringList{signIn, QStringLiteral("openLobby a c 0"), QStringLiteral("openGame a c")}
            << "back"
            << "game" << 0;
        QTest::newRow("back on registration does nothing")
            << QStringList{QStringLiteral("openWindow registrationWindow fb1 a@b.c")} << "back"
            << "registration" << 0;
        QTest::newRow("back on other games does nothing")
            << QStringList{QStringLiteral("openWindow otherGamesWindow")} << "back"
            << "otherGames" << 0;
        QTest::newRow("back on the slot machine does nothing")
            << QStringList{signIn, QStringLiteral("openWindow slotmachineWindow 1_2_3_4")} << "back"
            << "slot" << 0;
        QTest::newRow("back on guest-to-Facebook does nothing")
            << QStringList{QStringLiteral("openWindow guestToFacebookWindow")} << "back"
            << "guestToFacebook" << 0;
        QTest::newRow("search does nothing") << QStringList{} << "search"
                                             << "login" << 0;
    }
    void deviceKeys() {
        QFETCH(QStringList, setup);
        QFETCH(QString, key);
        QFETCH(QString, current);
        QFETCH(int, exits);
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        for (const QString& c : setup)
            f.command(c);
        // Cleared after the setup, so an endSession found later comes from the key press.
        f.analytics.calls.clear();
        if (key == QLatin1String("back"))
            shell.onBackKey();
        else
            shell.onSearchKey();
        // The recording exiter does not end the process, so the screen can still be checked after
        // an exit; it is the one that was open before.
        QCOMPARE(f.currentTitle(), current);
        QCOMPARE(f.screensInView(), 1);
        QCOMPARE(f.exiter.exits, exits);
        // The session has to be closed together with the exit, and must stay open when the key
        // merely closes a screen or does nothing.
        QCOMPARE(f.analytics.calls.contains(QStringLiteral("endSession")), exits > 0);
    }

    void menuKeyTogglesTheTabMenu() {
        ShellFixture f;
        kaveltoRummy& shell = f.start();
        shell.onMenuKey();
        // Checked right after the key without waiting for the slide, so the menu counts as shown
        // or hidden from the moment of the press.
        QVERIFY(f.tabMenuShown());
        shell.onMenuKey();
        QVERIFY(!f.tabMenuShown());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
