/*
 * Drives a real TabWindow through adding, removing, relabelling, sliding and clicking, then
 * compares tab order, positions, labels and sent commands. Tests build a Fixture, which places the
 * menu at (649, 50), so clicks in stage coordinates add that offset. Tabs stack downwards in rows
 * of 40, and a slide brings them from x 150 to x 0. Clicks and slides need show() first, while the
 * tests of order and labels run without a scene. The language is state shared between tests, so
 * init() sets it back to English.
 */
#include "app/HeaderWindow.h"
#include "app/TabWindow.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/Fonts.h"
#include "util/Lang.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

using app::TabWindow;

namespace {

// The menu where the shell puts it, over the header and a screen.
struct Fixture {
    shot::Stage stage{1.5};
    TabWindow* menu = new TabWindow;
    // Members are built in the order they are declared, so the menu must stay above this line:
    // commands is handed the pointer.
    shot::Commands commands{menu};
    explicit Fixture(const QStringList& ids) {
        for (const QString& id : ids)
            menu->addTab(id);
        menu->setPos(649, 50);
    }
    // A menu never shown belongs to no scene: the fixture deletes it itself.
    ~Fixture() {
        if (!menu->scene())
            delete menu;
    }
    // A copy would hold the same menu pointer, and two destructors could then delete one menu.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    void show() { stage.layer().addChild(menu); }
    // The x of each tab in menu order, so one list comparison covers the whole menu during and
    // after a slide.
    QList<qreal> xs() const {
        QList<qreal> out;
        for (const QString& id : menu->tabIdentifiers())
            out << menu->tabNode(id)->x();
        return out;
    }
};

// Help lies at y 0 and other games at y 40; tests that add more tabs expect them from y 80 down.
const QStringList START{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW};

} // namespace

class TestTabWindow : public QObject {
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the test functions, so no text is measured or drawn with a
    // substitute font.
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }
    // Runs before each test function and each data row, so the Romanian set by labels() does not
    // leak into the next row.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void addingTwiceLeavesOneTab() {
        Fixture f(START);
        // Help is already there from START, so this is a duplicate; settings below is added new
        // and then repeated.
        f.menu->addTab(TabWindow::HELP_WINDOW);
        f.menu->addTab(TabWindow::SETTINGS_WINDOW);
        f.menu->addTab(TabWindow::SETTINGS_WINDOW);
        QCOMPARE(f.menu->tabIdentifiers(), (QStringList{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW,
                                                        TabWindow::SETTINGS_WINDOW}));
        // Three rows of 40 make 120; a duplicate that got through would make the background
        // taller.
        QCOMPARE(f.menu->backgroundHeight(), 120.0);
        QCOMPARE(f.menu->tabNode(TabWindow::SETTINGS_WINDOW)->y(), 80.0);
    }

    void removingTheMiddleOfThree() {
        Fixture f({TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW, TabWindow::SETTINGS_WINDOW});
        f.menu->removeTab(TabWindow::OTHERGAMES_WINDOW);
        QCOMPARE(f.menu->tabIdentifiers(), (QStringList{TabWindow::HELP_WINDOW, TabWindow::SETTINGS_WINDOW}));
        // Settings was third at y 80 and moves up one row when the middle tab goes.
        QCOMPARE(f.menu->tabNode(TabWindow::SETTINGS_WINDOW)->y(), 40.0);
        QCOMPARE(f.menu->backgroundHeight(), 80.0);
        // An identifier without a tab changes nothing.
        f.menu->removeTab(TabWindow::ROOM_WINDOW);
        QCOMPARE(f.menu->tabIdentifiers().size(), 2);
        QCOMPARE(f.menu->backgroundHeight(), 80.0);
    }

    void orderAfterSignOutAndSignIn() {
        Fixture f(START);
        for (const QString& id :
             {TabWindow::SETTINGS_WINDOW, TabWindow::ROOM_LIST_WINDOW, TabWindow::ROOM_WINDOW})
            f.menu->addTab(id);
        // Removing and adding again must put the tabs back at the end in the order of adding, with
        // no memory of their old places.
        for (const QString& id :
             {TabWindow::SETTINGS_WINDOW, TabWindow::ROOM_LIST_WINDOW, TabWindow::ROOM_WINDOW})
            f.menu->removeTab(id);
        for (const QString& id :
             {TabWindow::SETTINGS_WINDOW, TabWindow::ROOM_LIST_WINDOW, TabWindow::ROOM_WINDOW})
            f.menu->addTab(id);
        QCOMPARE(
            f.menu->tabIdentifiers(),
            (QStringList{TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW, TabWindow::SETTINGS_WINDOW,
                         TabWindow::ROOM_LIST_WINDOW, TabWindow::ROOM_WINDOW}));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.menu->tabNode(f.menu->tabIdentifiers().at(i))->y(), 40.0 * i);
    }

    void labels_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("romanian");
        QTest::newRow("lobby") << TabWindow::ROOM_WINDOW << "lobby"
                               << "camera";
        QTest::newRow("help") << TabWindow::HELP_WINDOW << "help"
                              << "ajutor";
        QTest::newRow("settings") << TabWindow::SETTINGS_WINDOW << "settings"
                                  << "setari";
        QTest::newRow("room list") << TabWindow::ROOM_LIST_WINDOW << "room list"
                                   << "lista de camere";
        QTest::newRow("other games") << TabWindow::OTHERGAMES_WINDOW << "other games"
                                     << "alte jocuri";
        // An identifier without a text still gets a tab, with an empty label in both languages.
        QTest::newRow("slot machine: no label") << TabWindow::SLOT_MACHINE_WINDOW << ""
                                                << "";
    }
    void labels() {
        QFETCH(QString, identifier);
        QFETCH(QString, english);
        QFETCH(QString, romanian);
        Fixture f({identifier});
        QCOMPARE(f.menu->tabLabel(identifier), english);
        util::Lang::populateLang(util::Lang::RO_LANG);
        // Changing the language does not by itself promise new labels on existing tabs;
        // updateLang() is the call under test.
        f.menu->updateLang();
        QCOMPARE(f.menu->tabLabel(identifier), romanian);
    }

    void slideEndsWithEveryTabInPlace() {
        Fixture f({TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW, TabWindow::SETTINGS_WINDOW,
                   TabWindow::ROOM_LIST_WINDOW});
        f.show();
        f.menu->animate();
        // Four tabs: three staggered starts of 300 ms, then 500 ms for the last tab, 1400 ms in
        // all.
        QCOMPARE(f.menu->slideDurationMs(), 3 * 300 + 500);
        // Read before the event loop runs again, so animate() itself must move every tab to its
        // starting x.
        QCOMPARE(f.xs(), (QList<qreal>{150, 150, 150, 150}));
        QTest::qWait(300);
        // A second start restarts every tab from the right.
        f.menu->animate();
        QCOMPARE(f.xs(), (QList<qreal>{150, 150, 150, 150}));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!f.menu->isSliding(), 4000);
        // The first slide had about 1100 ms left after the 300 ms wait. Lasting at least 1300 ms
        // shows that the second start got its full run; the 100 ms below 1400 is timer tolerance.
        QVERIFY(clock.elapsed() >= 1300);
        QCOMPARE(f.xs(), (QList<qreal>{0, 0, 0, 0}));
    }

    void removingATabWhileItSlides() {
        Fixture f({TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW, TabWindow::SETTINGS_WINDOW});
        f.show();
        f.menu->animate();
        QTest::qWait(100);
        f.menu->removeTab(TabWindow::OTHERGAMES_WINDOW); // sign-out while the menu slides in
        // Removing a tab ends the slide at once and puts the remaining tabs at x 0, instead of
        // letting them finish.
        QVERIFY(!f.menu->isSliding());
        QCOMPARE(f.xs(), (QList<qreal>{0, 0}));
        // The slide of three tabs would have lasted 2 * 300 + 500 = 1100 ms. Looking again about
        // 800 ms after its start would reveal an animation still moving a tab.
        QTest::qWait(700);
        QCOMPARE(f.xs(), (QList<qreal>{0, 0}));
        QCOMPARE(f.menu->tabNode(TabWindow::SETTINGS_WINDOW)->y(), 40.0);
    }

    void tabClickOpensItsScreen() {
        Fixture f(START);
        f.show();
        f.menu->animate();
        // During the slide the tabs are still off to the right, so a click at their final place
        // could miss.
        QTRY_VERIFY_WITH_TIMEOUT(!f.menu->isSliding(), 4000);
        // Menu top 50, one row of 40 and half a row of 20 give y 110, the middle of the second
        // row.
        f.stage.click(QPointF(649 + 75, 50 + 40 + 20)); // the second tab
        f.stage.click(QPointF(649 + 75, 50 + 20));
        QCOMPARE(f.commands.sent, (QStringList{QStringLiteral("openWindow otherGamesWindow"),
                                               QStringLiteral("openWindow helpWindow")}));
    }

    // The shell may take a tab away while its own click is being handled (its screen opens in its
    // place): the tab leaves the menu at once and goes once the click is over.
    void aTabRemovedByItsOwnClick() {
        Fixture f(START);
        f.show();
        // The QPointer turns null when the tab is destroyed, so the test can tell a removed tab
        // from a deleted one.
        QPointer<util::ClickControl> tab = f.menu->tabNode(TabWindow::HELP_WINDOW);
        bool livesThroughItsClick = false;
        connect(f.menu, &TabWindow::gameEvent, f.menu, [&](const protocol::GameEvent& event) {
            // The handler stays connected for the second click, whose command must not lead to
            // another removal.
            if (event.text() != QStringLiteral("openWindow helpWindow"))
                return;
            f.menu->removeTab(TabWindow::HELP_WINDOW);
            // Checked inside the handler: the tab must already be out of the scene but still
            // exist, because its own click code is running further up the call stack.
            livesThroughItsClick = !tab.isNull() && !tab->scene();
        });
        f.stage.click(QPointF(649 + 75, 50 + 20));
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("openWindow helpWindow")});
        QVERIFY(livesThroughItsClick);
        QCOMPARE(f.menu->tabIdentifiers(), QStringList{TabWindow::OTHERGAMES_WINDOW});
        QVERIFY(!f.menu->tabNode(TabWindow::HELP_WINDOW));
        QCOMPARE(f.menu->tabNode(TabWindow::OTHERGAMES_WINDOW)->y(), 0.0);
        // The deletion may wait for the event loop, which QTRY_VERIFY keeps running while it
        // polls.
        QTRY_VERIFY(tab.isNull());
        // The next click lands on the tab now in its place.
        f.stage.click(QPointF(649 + 75, 50 + 20));
        QCOMPARE(f.commands.sent.last(), QStringLiteral("openWindow otherGamesWindow"));
    }

    void linesBar() {
        Fixture f(START);
        f.show();
        QVERIFY(!f.menu->linesBar()->isVisible());
        f.menu->showLines();
        // animate() hides the bar again, so a caller that wants it must call showLines() after
        // starting the slide.
        f.menu->animate(); // the slide starts without it
        QVERIFY(!f.menu->linesBar()->isVisible());
        f.menu->showLines();
        QVERIFY(f.menu->linesBar()->isVisible());
        // It lies over the header's menu button.
        f.stage.click(QPointF(775, 25));
        QVERIFY(!f.menu->linesBar()->isVisible());
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("toggleTabWindow")});
    }

    void picture() {
        Fixture f({TabWindow::HELP_WINDOW, TabWindow::OTHERGAMES_WINDOW, TabWindow::SETTINGS_WINDOW,
                   TabWindow::ROOM_LIST_WINDOW, TabWindow::ROOM_WINDOW});
        auto* header = new app::HeaderWindow;
        f.stage.layer().addChild(header);
        header->setUserData(QStringLiteral("ana"), QStringLiteral("1500"), {}, {}, {});
        util::Picture* screen = util::AssetClasses::create(QStringLiteral("Login_Background"));
        screen->setPos(0, 50);
        f.stage.layer().addChild(screen);
        // Added after the header and the screen, so the menu is drawn over them.
        f.show();
        f.menu->animate();
        // Both pictures are taken with the tabs at rest; otherwise they would depend on timing.
        QTRY_VERIFY_WITH_TIMEOUT(!f.menu->isSliding(), 4000);
        f.stage.save(QStringLiteral("tabmenu_open"));
        f.menu->showLines();
        f.stage.save(QStringLiteral("tabmenu_lines"));
    }
};

QTEST_MAIN(TestTabWindow)
#include "tst_tabwindow.moc"
