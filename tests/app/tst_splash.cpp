/*
 * Runs the splash, the two message boxes and the whole client with real timers and real mouse
 * presses. Tests of a single screen put it on a shot::Stage and read the commands it sends. Client
 * tests show the complete shell in a QGraphicsView and let it talk to a local HTTP server.
 * WebService has to be built before Client, because it chooses the port and installs the addresses
 * the client is to use. Its answers follow two public fields, so a test can take the service down
 * or bring it back while the client runs.
 */
#include "app/CheckConnectionWindow.h"
#include "app/CurrentVersionWindow.h"
#include "app/FrontpageWindow.h"
#include "app/HeaderWindow.h"
#include "app/ScreenFactory.h"
#include "app/TabWindow.h"
#include "app/kaveltoRummy.h"
#include "help/HelpTab.h"
#include "help/HelpWindow.h"
#include "platform/BuildSettings.h"
#include "platform/ClippedLayer.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/CustomPushButton.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using app::FrontpageWindow;

namespace {

// A screen under the boxes, to see whether presses reach it.
struct Beneath {
    util::ClickControl* control = new util::ClickControl;
    int clicks = 0;
    explicit Beneath(shot::Stage& stage) {
        auto* face = util::AssetClasses::create(QStringLiteral("Login_Background"));
        control->addChild(face);
        control->setPos(0, 50);
        // Tests build this before the box they check, so the box joins the layer later and lies
        // above it. A count that stays 0 after a press beside the buttons shows that the box took
        // the press.
        stage.layer().addChild(control);
        QObject::connect(control, &util::ClickControl::clicked, control, [this] { ++clicks; });
    }
};

// The web service and the help host as the stand-in service answers them: the version, the probe and the
// help files; told to answer a newer version, or to refuse everything.
class WebService {
public:
    // Both fields are read when a request comes in, so a change counts from the next request on.
    // Whatever the start-up requests should see has to be set before Client is built.
    QString version = QStringLiteral("1.3");
    bool answering = true;

    WebService() {
        using Status = QHttpServerResponse::StatusCode;
        _server.route(QStringLiteral("/mobile/check-current-version"), [this] {
            return answering ? QHttpServerResponse(version) : QHttpServerResponse(Status::ServiceUnavailable);
        });
        _server.route(QStringLiteral("/mobile/check-connection"), [this] {
            // Counted before the answer is chosen, so refused probes count too. The connection
            // test relies on this to see that a probe was made while the service was down.
            ++probes;
            return answering ? QHttpServerResponse(QStringLiteral("ok"))
                             : QHttpServerResponse(Status::ServiceUnavailable);
        });
        _server.route(QStringLiteral("/swf/<arg>"), [this](const QString& name) {
            QFile file(QFINDTESTDATA("../../tools/standin/help/") + name);
            // A help file that cannot be opened gets the same refusal as a service that is down,
            // so a wrong file name shows up as a failed load and not as an empty document.
            if (!answering || !file.open(QIODevice::ReadOnly))
                return QHttpServerResponse(Status::ServiceUnavailable);
            return QHttpServerResponse(QByteArray("application/xml"), file.readAll());
        });
        // Port 0 lets the system pick a free port, which keeps parallel runs apart. The number is
        // known only after listen returns, so the settings are filled in and installed after it.
        const quint16 port = _server.listen(QHostAddress::LocalHost, 0);
        platform::BuildSettings settings = platform::BuildSettings::builtIn();
        settings.webHost = settings.helpHost = QStringLiteral("http://127.0.0.1:%1").arg(port);
        platform::BuildSettings::install(settings);
    }
    int probes = 0;

private:
    QHttpServer _server;
};

// The client as it starts, with the standard screens, on a device of 1200 x 720.
struct Client {
    // The order of these members matters. They are destroyed from the bottom up, so the two
    // ScopedService members go before the recorders they point to, and the temporary directory
    // goes last.
    QTemporaryDir dir;
    shelltest::RecordingExiter exiter;
    shelltest::RecordingOpener opener;
    platform::ScopedService<platform::Exiter> installedExiter{&exiter};
    platform::ScopedService<platform::AddressOpener> installedOpener{&opener};
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    app::kaveltoRummy* shell = nullptr;

    Client() {
        // Set before the shell is built, so that paths taken from the XDG variables lead into the
        // temporary directory from the first access and one test's stored data does not reach the
        // next.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/config");
        // The session and the header's user name are static and outlive a client. Without these
        // two lines a test would start with what the test before it left behind.
        app::Session::reset();
        app::HeaderWindow::_userName.clear();
        shell = new app::kaveltoRummy(std::make_unique<app::ScreenFactory>());
        scene.addItem(shell);
        scene.setSceneRect(0, 0, 1200, 720);
        view.setFixedSize(1200, 720);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.show();
        // The shell is told its size directly. 1200 x 720 is the 800 x 480 container at 1.5 with
        // no margin, so a logical point (100, 200) lies at (150, 300) in the scene.
        shell->onStageResize(QSizeF(1200, 720));
    }
    ~Client() {
        // The scene owns its items, so the shell is taken out first and then deleted once, here.
        // Sending the pending deferred deletes clears objects that were waiting for an event loop,
        // while the local server's settings are still installed.
        scene.removeItem(shell);
        delete shell;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::BuildSettings::install(platform::BuildSettings::builtIn());
    }
    bool inContainer(const QGraphicsItem* item) const { return item && shell->container()->contains(item); }
    void click(const QPointF& logical) {
        // Goes from container units to the scene and from there to viewport pixels, so callers can
        // use the layout's own coordinates. The press then takes the normal Qt event path and
        // lands on whatever is topmost there.
        const QPointF device = shell->container()->mapToScene(logical);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(device));
    }
    void save(const QString& name) {
        QImage image(1200, 720, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Renders the scene itself, so the picture does not depend on what the window system
        // shows. The drawing is done even when KAVELTO_SHOTS is empty; only the writing of the
        // file is skipped.
        scene.render(&painter, QRectF(image.rect()), QRectF(0, 0, 1200, 720));
        painter.end();
        const QByteArray folder = qgetenv("KAVELTO_SHOTS");
        if (!folder.isEmpty())
            image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")), "PNG");
    }
};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }
    // Runs before each test and each data row. The language has to be set again every time because
    // connectionBox switches it to Romanian and does not switch it back.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void splashCountsUpAndAsksToGoOnce() {
        shot::Stage stage;
        auto* splash = new FrontpageWindow;
        shot::Commands commands(splash);
        QElapsedTimer clock;
        clock.start();
        stage.layer().addChild(splash);
        QCOMPARE(splash->percentText(), QStringLiteral("100%")); // until the first tick
        QCOMPARE(splash->joly()->pos(), FrontpageWindow::JOLY_START);

        QTest::qWait(600);
        const QString counting = splash->percentText();
        QVERIFY2(counting.endsWith(u'%'), qPrintable(counting));
        // Drops the percent sign before converting, so "25%" gives 25. The accepted range is wide
        // because a timed wait of 600 ms may run over on a busy machine.
        const int percent = counting.chopped(1).toInt();
        QVERIFY2(percent >= 10 && percent <= 60, qPrintable(counting));
        QVERIFY(commands.sent.isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(commands.sent, QStringList{QStringLiteral("hideFrontpage")}, 5000);
        // The clock was started before the splash was added, so this is a lower bound for slide
        // and hold together. The upper bound is the 5000 ms limit of the wait above.
        QVERIFY(clock.elapsed() >= 2400);
        QCOMPARE(splash->percentText(), QStringLiteral("100%"));
        QCOMPARE(splash->joly()->pos(), FrontpageWindow::JOLY_END);
        // Stays on after the request, so that a timer still running would have time to send a
        // second one.
        QTest::qWait(700);
        QCOMPARE(commands.sent.size(), 1);
    }

    void earlyRemovalSendsNothing_data() {
        QTest::addColumn<int>("removeAfterMs");
        // Both moments lie before the 2400 ms that splashCountsUpAndAsksToGoOnce demands as a
        // minimum, so the request cannot have gone out yet when the splash is removed.
        QTest::newRow("while the joker slides") << 300;
        QTest::newRow("while 100% is held") << 2200;
    }
    void earlyRemovalSendsNothing() {
        QFETCH(int, removeAfterMs);
        shot::Stage stage;
        auto* splash = new FrontpageWindow;
        shot::Commands commands(splash);
        stage.layer().addChild(splash);
        QTest::qWait(removeAfterMs);
        stage.layer().removeChild(splash); // as the shell does on going to the background
        QVERIFY(!splash->isRunning());
        // Fills the time up to 3000 ms in both rows, 300 + 2700 or 2200 + 800, so the moment at
        // which the request could have come is well past.
        QTest::qWait(3000 - removeAfterMs);
        QVERIFY(commands.sent.isEmpty());
        // Removal from the layer leaves the splash with the test, which has to delete it.
        delete splash;
    }

    void connectionBox() {
        shot::Stage stage(1.5);
        Beneath beneath(stage);
        auto* box = new app::CheckConnectionWindow;
        shot::Commands commands(box);
        stage.layer().addChild(box);
        QCOMPARE(box->message()->text(), QStringLiteral("Please check your internet connection!"));
        QCOMPARE(box->okButton()->label(), QStringLiteral("ok"));
        stage.save(QStringLiteral("connection_box"));

        // Presses elsewhere stay on the box.
        stage.click(QPointF(100, 300));
        QCOMPARE(beneath.clicks, 0);
        // The text is the one of the moment it was shown.
        util::Lang::populateLang(util::Lang::RO_LANG);
        QCOMPARE(box->message()->text(), QStringLiteral("Please check your internet connection!"));

        stage.click(QPointF(320 + 75, 150 + 15));
        // A press hides the box but does not destroy it. The same object is shown again below, and
        // the list of commands keeps growing, hence the size of 2 there.
        QVERIFY(!box->isVisible());
        QCOMPARE(commands.sent, QStringList{QStringLiteral("checkConnection")});
        // Shown again by the shell, the button works again.
        box->setVisible(true);
        stage.click(QPointF(320 + 75, 150 + 15));
        QCOMPARE(commands.sent.size(), 2);
        QCOMPARE(beneath.clicks, 0);
    }

    void newVersionBox() {
        shelltest::RecordingOpener opener;
        shelltest::RecordingExiter exiter;
        platform::Services::install(&opener);
        platform::Services::install(&exiter);
        // Works on a copy of the current settings and installs it before the box is built. The
        // copy also supplies the address expected from the opener further down.
        platform::BuildSettings settings = platform::BuildSettings::current();
        settings.APP_URL = QStringLiteral("https://store.example/app/kavelto.rummy");
        platform::BuildSettings::install(settings);

        shot::Stage stage(1.5);
        Beneath beneath(stage);
        auto* box = new app::CurrentVersionWindow;
        shot::Commands commands(box);
        stage.layer().addChild(box);
        QCOMPARE(box->navigateButton()->label(), QStringLiteral("Navigate to the app"));
        QCOMPARE(box->closeButton()->label(), QStringLiteral("Close the app"));
        QVERIFY(box->message()->numLines() >= 2); // wrapped inside its 400 units
        stage.save(QStringLiteral("version_box"));

        stage.click(QPointF(100, 300));
        QCOMPARE(beneath.clicks, 0);
        stage.click(QPointF(250, 220));
        QCOMPARE(opener.opened, QStringList{settings.APP_URL});
        QVERIFY(box->isVisible()); // it stays
        QCOMPARE(exiter.exits, 0);
        stage.click(QPointF(550, 220));
        QCOMPARE(exiter.exits, 1);
        // Both buttons act through the installed platform services, so nothing is sent to the
        // shell.
        QVERIFY(commands.sent.isEmpty());

        // The cast tells install which service is being cleared, as a bare nullptr carries no
        // interface type. The recorders are locals, so they must not stay installed after the
        // test.
        platform::Services::install(static_cast<platform::AddressOpener*>(nullptr));
        platform::Services::install(static_cast<platform::Exiter*>(nullptr));
    }

    void clientStartsUnderTheSplashAndOpensHelpFromTheMenu() {
        WebService web;
        Client client;
        QVERIFY(qobject_cast<FrontpageWindow*>(client.shell->frontpageWindow()));
        QVERIFY(qobject_cast<app::HeaderWindow*>(client.shell->header()));
        // What the opaque splash covers is not drawn while it is shown, and is drawn again after it.
        QCOMPARE(client.shell->header()->effectiveOpacity(), 0.0);
        QCOMPARE(client.shell->loginWindow()->effectiveOpacity(), 0.0);
        // The splash goes by itself, and no box came up for a current version.
        QTRY_VERIFY_WITH_TIMEOUT(!client.shell->frontpageWindow(), 5000);
        QCOMPARE(client.shell->header()->effectiveOpacity(), 1.0);
        QCOMPARE(client.shell->loginWindow()->effectiveOpacity(), 1.0);
        QVERIFY(!client.shell->currentVersionWindow());
        QVERIFY(!client.shell->checkConnectionWindow()->isVisible());

        client.shell->runCommand(QStringLiteral("userDataChanged ana 1500 3 40 ana@example.ro"));
        auto* header = static_cast<app::HeaderWindow*>(client.shell->header());
        // The first two values after the command name end up in the line: "ana" and "1500" become
        // "ana - 1500 points".
        QCOMPARE(header->userLine()->text(), QStringLiteral("ana - 1500 points"));

        // The header's menu button slides the tabs in.
        client.click(QPointF(775, 25));
        auto* menu = static_cast<app::TabWindow*>(client.shell->tabWindow());
        QVERIFY(client.inContainer(menu));
        // The next press aims at the menu's resting place, so it has to wait until the slide is
        // over.
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isSliding(), 3000);
        client.save(QStringLiteral("client_menu"));

        // The menu rests at (649, 50), which makes this the point (75, 20) inside it, or (724, 70)
        // in the container.
        client.click(QPointF(649 + 75, 50 + 20)); // "help"
        QVERIFY(!client.inContainer(menu));
        auto* helpScreen = qobject_cast<help::HelpWindow*>(client.shell->helpWindow());
        QVERIFY(helpScreen);
        QCOMPARE(client.shell->getCurrentActiveWindow(), helpScreen);
        // The help texts arrive over HTTP from WebService, so the tabs appear some time after the
        // screen itself.
        QTRY_COMPARE_WITH_TIMEOUT(helpScreen->tabs().size(), 8, 10000);
        QCOMPARE(helpScreen->tabs().first()->categoryName(), QStringLiteral("The game"));
        QVERIFY(!app::kaveltoRummy::loadAnimation->isVisible());
        client.save(QStringLiteral("client_help"));

        client.click(QPointF(80 + 80, 305 + 50 + 40)); // cancel
        QVERIFY(!client.shell->helpWindow());
    }

    void clientShowsTheNewVersionBox() {
        WebService web;
        web.version = QStringLiteral("1.4");
        Client client;
        QTRY_VERIFY_WITH_TIMEOUT(client.shell->currentVersionWindow(), 5000);
        auto* box = qobject_cast<app::CurrentVersionWindow*>(client.shell->currentVersionWindow());
        QVERIFY(box);
        // On top of everything, the splash included.
        QCOMPARE(client.shell->container()->childIndex(box), client.shell->container()->numChildren() - 1);
        // The splash is allowed to go first, so that the picture shows the box over the log-in
        // screen.
        QTRY_VERIFY_WITH_TIMEOUT(!client.shell->frontpageWindow(), 5000);
        client.save(QStringLiteral("client_version"));
        client.click(QPointF(250, 220));
        QCOMPARE(client.opener.opened.size(), 1);
        client.click(QPointF(550, 220));
        QCOMPARE(client.exiter.exits, 1);
    }

    void clientShowsTheConnectionBoxWhileTheServiceIsDown() {
        WebService web;
        web.answering = false;
        Client client;
        auto* box = qobject_cast<app::CheckConnectionWindow*>(client.shell->checkConnectionWindow());
        QVERIFY(box);
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!client.shell->frontpageWindow(), 5000);
        client.save(QStringLiteral("client_connection"));
        // The log-in screen's own request failed as well, and probed once.
        const int before = web.probes;
        // The count so far may be 0 or 1, depending on whether that probe has reached the server
        // yet. Later checks therefore compare with this value and not with fixed numbers.
        QVERIFY(before <= 1);
        // Still down: the probe fails and the box comes back.
        client.click(QPointF(395, 165));
        QVERIFY(!box->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
        QCOMPARE(web.probes, before + 1);
        // Back up: the box goes and stays away.
        web.answering = true;
        client.click(QPointF(395, 165));
        // The press has already hidden the box, so its being hidden proves nothing yet. The test
        // waits for the probe to reach the server and then gives the answer 100 ms to arrive,
        // after which a failure would have shown the box again.
        QTRY_COMPARE_WITH_TIMEOUT(web.probes, before + 2, 5000);
        QTest::qWait(100);
        QVERIFY(!box->isVisible());
    }

    void picture() {
        shot::Stage stage(1.5);
        auto* header = new app::HeaderWindow;
        stage.layer().addChild(header);
        auto* splash = new FrontpageWindow;
        // Added after the header, so it is drawn above it; the brightness check at the end depends
        // on this order.
        stage.layer().addChild(splash);
        QTest::qWait(1000);
        stage.save(QStringLiteral("splash_sliding"));
        QTRY_VERIFY_WITH_TIMEOUT(splash->joly()->pos() == FrontpageWindow::JOLY_END, 4000);
        const QImage end = stage.save(QStringLiteral("splash_end"));
        // The curtain covers the header.
        QVERIFY(qGray(end.pixel(600, 30)) > 0x30);
    }
};

// Supplies main with an application object. The moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
