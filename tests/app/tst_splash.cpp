#include "app/CheckConnectionWindow.h"
#include "app/CurrentVersionWindow.h"
#include "app/FrontpageWindow.h"
#include "app/HeaderWindow.h"
#include "app/PanelButton.h"
#include "platform/BuildSettings.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "util/AssetClasses.h"
#include "util/CustomPushButton.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QElapsedTimer>
#include <QTest>

using app::FrontpageWindow;

namespace {

class Commands {
public:
    explicit Commands(platform::DisplayNode* node) {
        QObject::connect(node, &platform::DisplayNode::gameEvent, node,
                         [this](const platform::GameEvent& event) { sent << event.text(); });
    }
    QStringList sent;
};

// A screen under the boxes, to see whether presses reach it.
struct Beneath {
    app::ClickControl* control = new app::ClickControl;
    int clicks = 0;
    explicit Beneath(shot::Stage& stage) {
        auto* face = util::AssetClasses::create(QStringLiteral("Login_Background"));
        control->addChild(face);
        control->setPos(0, 50);
        stage.layer().addChild(control);
        QObject::connect(control, &app::ClickControl::clicked, control, [this] { ++clicks; });
    }
};

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }
    void init() { util::Lang::populateLang(util::Lang::EN_LANG); }

    void splashCountsUpAndAsksToGoOnce() {
        shot::Stage stage;
        auto* splash = new FrontpageWindow;
        Commands commands(splash);
        QElapsedTimer clock;
        clock.start();
        stage.layer().addChild(splash);
        QCOMPARE(splash->percentText(), QStringLiteral("100%")); // until the first tick
        QCOMPARE(splash->joly()->pos(), FrontpageWindow::JOLY_START);

        QTest::qWait(600);
        const QString counting = splash->percentText();
        QVERIFY2(counting.endsWith(u'%'), qPrintable(counting));
        const int percent = counting.chopped(1).toInt();
        QVERIFY2(percent >= 10 && percent <= 60, qPrintable(counting));
        QVERIFY(commands.sent.isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(commands.sent, QStringList{QStringLiteral("hideFrontpage")}, 5000);
        QVERIFY(clock.elapsed() >= 2400);
        QCOMPARE(splash->percentText(), QStringLiteral("100%"));
        QCOMPARE(splash->joly()->pos(), FrontpageWindow::JOLY_END);
        QTest::qWait(700);
        QCOMPARE(commands.sent.size(), 1);
    }

    void earlyRemovalSendsNothing_data() {
        QTest::addColumn<int>("removeAfterMs");
        QTest::newRow("while the joker slides") << 300;
        QTest::newRow("while 100% is held") << 2200;
    }
    void earlyRemovalSendsNothing() {
        QFETCH(int, removeAfterMs);
        shot::Stage stage;
        auto* splash = new FrontpageWindow;
        Commands commands(splash);
        stage.layer().addChild(splash);
        QTest::qWait(removeAfterMs);
        stage.layer().removeChild(splash); // as the shell does on going to the background
        QVERIFY(!splash->isRunning());
        QTest::qWait(3000 - removeAfterMs);
        QVERIFY(commands.sent.isEmpty());
        delete splash;
    }

    void connectionBox() {
        shot::Stage stage(1.5);
        Beneath beneath(stage);
        auto* box = new app::CheckConnectionWindow;
        Commands commands(box);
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
        platform::BuildSettings settings = platform::BuildSettings::current();
        settings.APP_URL = QStringLiteral("https://store.example/app/kavelto.rummy");
        platform::BuildSettings::install(settings);

        shot::Stage stage(1.5);
        Beneath beneath(stage);
        auto* box = new app::CurrentVersionWindow;
        Commands commands(box);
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
        QVERIFY(commands.sent.isEmpty());

        platform::Services::install(static_cast<platform::AddressOpener*>(nullptr));
        platform::Services::install(static_cast<platform::Exiter*>(nullptr));
    }

    void picture() {
        shot::Stage stage(1.5);
        auto* header = new app::HeaderWindow;
        stage.layer().addChild(header);
        auto* splash = new FrontpageWindow;
        stage.layer().addChild(splash);
        QTest::qWait(1000);
        stage.save(QStringLiteral("splash_sliding"));
        QTRY_VERIFY_WITH_TIMEOUT(splash->joly()->pos() == FrontpageWindow::JOLY_END, 4000);
        const QImage end = stage.save(QStringLiteral("splash_end"));
        // The curtain covers the header.
        QVERIFY(qGray(end.pixel(600, 30)) > 0x30);
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
