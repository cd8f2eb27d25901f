// The lobby screen on a stage: a dozen tables, the dialog and the error page, rendered for review
// (KAVELTO_SHOTS=folder writes the pictures).
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/WindowManager.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "lobby/partide/components/PokerWindow.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/Lang.h"

#include <QtTest>

using namespace lobby::partide;

namespace {

void fillRoom(DisplayManager* screen) {
    const QStringList players =
        QStringLiteral("ana bogdan cristi dana emil flavia geo horia ioana me").split(u' ');
    for (int i = 0; i < players.size(); ++i)
        screen->addPlayer(players[i], 1000 + 50 * i, QStringLiteral("ro"), 0, 1 + (i * 3) % 20);
    struct Row {
        const char* words;
        int seated;
    };
    const Row rows[] = {
        {"101 0 30 0 0 300 0 0", 2},   {"102 1 60 0 0 500 0 0", 4},  {"103 0 45 f 0 300 3 0", 1},
        {"104 0 30 0 0 300 0 200", 3}, {"105 0 90 0 0 1000 0 0", 0}, {"106 0 30 0 0 300 5 50", 2},
        {"107 1 30 f 0 300 0 0", 1},   {"108 0 20 0 0 300 0 0", 3},  {"109 0 30 0 0 300 0 9000", 2},
        {"110 0 30 0 0 250 2 0", 4},   {"111 0 60 f 0 300 0 0", 0},  {"112 0 30 0 0 300 0 10", 1}};
    int p = 0;
    for (const Row& row : rows) {
        const QStringList w = QString::fromLatin1(row.words).split(u' ');
        screen->createTable({w[0], w[1], w[2], w[3], w[5], w[6], w[7]});
        for (int s = 0; s < row.seated; ++s)
            screen->joinTable(players[(p++) % 9], w[0].toInt());
    }
}

} // namespace

class TestLobbyLook : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::_numeUtl = QStringLiteral("me");
        GameProperties::_numeJoc = QStringLiteral("rummy");
        GameProperties::_myRating = 1450;
    }

    void aDozenTables() {
        shot::Stage stage(1.5);
        auto* screen = new DisplayManager;
        screen->setPos(0, 50);
        stage.layer().addChild(screen);
        screen->refreshDisplay();
        fillRoom(screen);
        QCOMPARE(screen->tableManager()->model().tableCount(), 12);
        const QImage top = stage.save(QStringLiteral("lobby_tables"));
        QVERIFY(!top.isNull());
        // The list scrolled to the middle, the arrows both showing.
        for (int i = 0; i < 5; ++i)
            emit screen->tableManager()->downArrow()->clicked();
        QVERIFY(screen->tableManager()->upArrow()->isVisible());
        QVERIFY(screen->tableManager()->downArrow()->isVisible());
        QVERIFY(stage.save(QStringLiteral("lobby_tables_scrolled")) != top);
        // The dialog over it.
        emit screen->createButton()->clicked();
        QVERIFY(screen->windowManager()->createTableWindow()->isVisible());
        stage.save(QStringLiteral("lobby_create_dialog"));
        delete screen;
    }

    void errorPage() {
        shot::Stage stage(1.0);
        auto* page = new components::ErrorWindow;
        page->setPos(0, 50);
        stage.layer().addChild(page);
        page->setErrorMessage(QStringLiteral("standart_message28"));
        page->showWindow();
        stage.save(QStringLiteral("lobby_error_page"));
        QVERIFY(page->closeButton()->isVisible());
        delete page;
    }
};

QTEST_MAIN(TestLobbyLook)
#include "tst_lobbylook.moc"
