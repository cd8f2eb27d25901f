// The meld helper's rows and heights, its ticking, and the meld error box's text and language change.
#include "game/joc/components/CustomCheckBox.h"
#include "game/joc/components/meld/MeldHelperWindow.h"
#include "game/joc/components/meld/MeldingErrorWindow.h"
#include "game/joc/components/rummy/Tile.h"
#include "support/ScreenShot.h"
#include "support/TileFixtures.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"

#include <QtTest>

using namespace game::joc::components;
using namespace Qt::Literals::StringLiterals;
using game::joc::components::meld::MeldHelperWindow;
using game::joc::components::meld::MeldingErrorWindow;

// Puts a meld helper, an error box or a check box on a stage, drives it through its calls and
// through clicks, and compares what it then reports. Clicks are in stage coordinates, so those on
// the helper add its position, (280, 80), to a point inside it, while the other two widgets are
// left unmoved. Events the windows send up are collected as text in a local list. Each test builds
// its own stage and widget, but the language is shared state, so it is set again before every run.
class TestMeldBoxes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        // errorBoxText switches to Romanian, and a failed check there returns before its last line
        // restores English; setting it here keeps the next test independent of that.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    // Qt Test pairs this table with helperRowsAndHeights by name and runs that function once per
    // row.
    void helperRowsAndHeights_data() {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("buttonsY");
        // Too short or mixed: nothing listed, the other text, 150 high.
        QTest::newRow("none") << QStringList{u"20 24"_s, u"20 25 30"_s} << 0 << 150.0 << 100.0;
        // With rows listed the height is 117 + 45 * rows and the buttons sit 50 above the bottom
        // edge: one row gives 162 and 112, two give 207 and 157.
        QTest::newRow("one run") << QStringList{u"20 24 28"_s} << 1 << 162.0 << 112.0;
        // The single tile "8" is passed in as well but gets no row, so three formations give two
        // rows.
        QTest::newRow("a run and a set")
            << QStringList{u"20 24 28"_s, u"36 37 38"_s, u"8"_s} << 2 << 207.0 << 157.0;
    }
    void helperRowsAndHeights() {
        QFETCH(QStringList, groups);
        QFETCH(int, rows);
        QFETCH(qreal, height);
        QFETCH(qreal, buttonsY);
        shot::Stage stage;
        auto* helper = new MeldHelperWindow;
        helper->setPos(280, 80);
        stage.layer().addChild(helper);
        TilePool pool;
        // Three listed first: a later showing lays itself out afresh.
        helper->showHelperWindow(
            {pool.formation(u"4 8 12"_s), pool.formation(u"5 9 13"_s), pool.formation(u"40 41 42"_s)});
        QCOMPARE(helper->rowCount(), 3);
        std::vector<rummy::StructurePtr> formations;
        for (const QString& g : groups)
            formations.push_back(pool.formation(g));
        helper->showHelperWindow(formations);
        QVERIFY(helper->isVisible());
        QCOMPARE(helper->rowCount(), rows);
        QCOMPARE(helper->windowHeight(), height);
        QCOMPARE(helper->buttonsY(), buttonsY);
        QCOMPARE(helper->cancelButton()->y(), buttonsY);
        QCOMPARE(helper->text(), rows ? MeldHelperWindow::CHOOSE_TEXT : MeldHelperWindow::NONE_TEXT);
        // With no rows there is nothing to look up, and rows - 1 would be -1.
        if (rows > 0) {
            QCOMPARE(helper->checkBox(0)->pos(), QPointF(20, 80));
            // Rows are 45 apart starting at y 57, so the second of two lies at 57 + 45 = 102.
            QCOMPARE(helper->tileRow(rows - 1)->pos(), QPointF(40, 57 + 45 * (rows - 1)));
        }
    }

    void tickingByRowOrBox() {
        shot::Stage stage;
        auto* helper = new MeldHelperWindow;
        helper->setPos(280, 80);
        stage.layer().addChild(helper);
        TilePool pool;
        const auto run = pool.formation(u"20 24 28"_s);
        // The joker, 300, stands between 36 and 44, which makes it child 1 of its row.
        const auto joker = pool.formation(u"36 300 44"_s);
        QStringList sent;
        connect(helper, &platform::DisplayNode::gameEvent, this,
                [&sent](const protocol::GameEvent& e) { sent << e.text(); });
        helper->showHelperWindow({run, joker});
        QCOMPARE(helper->rowCount(), 2);
        // A joker of the formation is a joker in the row.
        auto* second = dynamic_cast<rummy::Tile*>(helper->tileRow(1)->childAt(1));
        QVERIFY(second && second->isTileJoly());
        // Nothing ticked: "ok" goes up and nothing is chosen.
        stage.click(QPointF(280 + 30 + 50, 80 + helper->buttonsY() + 17));
        QCOMPARE(sent, QStringList{u"ok"_s});
        QVERIFY(helper->getSelectedStructures().empty());
        // A tap on the second row's tiles, then on the first row's box.
        stage.click(QPointF(280 + 40 + 10, 80 + 57 + 45 + 10));
        QCOMPARE(helper->getSelectedStructures(), std::vector<rummy::StructurePtr>{joker});
        stage.click(QPointF(280 + 27, 80 + 87));
        // The second row was ticked first, yet the result follows the order of the rows, not of
        // the ticks.
        QCOMPARE(helper->getSelectedStructures(), (std::vector<rummy::StructurePtr>{run, joker}));
        // A new showing starts unticked.
        helper->showHelperWindow({run});
        QVERIFY(helper->getSelectedStructures().empty());
        // buttonsY() is read again because the window has shrunk from two rows to one, moving the
        // buttons from 157 up to 112.
        stage.click(QPointF(280 + 165 + 50, 80 + helper->buttonsY() + 17));
        QCOMPARE(sent.last(), u"cancel"_s);
    }

    void errorBoxText() {
        shot::Stage stage;
        auto* box = new MeldingErrorWindow;
        stage.layer().addChild(box);
        // Before any showing the reason is valid1.
        util::Lang::populateLang(util::Lang::RO_LANG);
        box->updateLang();
        QCOMPARE(box->text(), util::Lang::getLang(u"valid1"_s) + util::Lang::getLang(u"error_finish"_s));
        util::Lang::populateLang(util::Lang::EN_LANG);
        box->showWindow(u"valid0"_s);
        QCOMPARE(box->text(), u"One of the structures contains less than 3 pieces...would you like to do any "
                              u"changes in your meld?"_s);
        box->showWindow(u"valid2"_s);
        util::Lang::populateLang(util::Lang::RO_LANG);
        // updateLang takes no reason, so the box has to remember "valid2" from the last showing to
        // build the Romanian text.
        box->updateLang();
        QCOMPARE(box->text(),
                 u"La coborare structura pieselor trebuie sa includa macar o suita...vrei sa faci "
                 u"vreo schimbare in piese, inainte de sfarsitul turei?"_s);
        // The buttons keep the language the box was built in.
        QCOMPARE(box->yesButton()->label(), u"yes"_s);
        QCOMPARE(box->noButton()->label(), u"no"_s);
        QStringList sent;
        connect(box, &platform::DisplayNode::gameEvent, this,
                [&sent](const protocol::GameEvent& e) { sent << e.text(); });
        // The box was never moved, so these stage points are also points inside it; the second
        // click still gets through after "yes" has been sent.
        stage.click(QPointF(80, 117));
        stage.click(QPointF(215, 117));
        QCOMPARE(sent, (QStringList{u"yes"_s, u"no"_s}));
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void checkBoxPictures() {
        shot::Stage stage;
        auto* box = new CustomCheckBox;
        stage.layer().addChild(box);
        QCOMPARE(box->iconName(), u"Unselected"_s);
        stage.click(QPointF(7, 7));
        QVERIFY(box->selected());
        QCOMPARE(box->iconName(), u"Selected"_s);
        // Disabling must keep the tick: the next click would clear it if the box still responded.
        box->setEnabled(false);
        stage.click(QPointF(7, 7));
        QVERIFY(box->selected());
    }
};

// Supplies main(); the moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestMeldBoxes)
#include "tst_meldboxes.moc"
