/*
 * Puts a real header bar on a test stage, feeds it user data and clicks, and reads back its texts,
 * its positions and the commands it sends. The user record it writes is static and outlives the
 * header, so init clears name and rating before a case and cleanup takes back the chat ban;
 * otherwise one case would see what another left. The language has to be set before the header
 * writes a text, or be followed by updateLang. Fonts are registered once, ahead of the cases,
 * because the checks compare font families and measure text.
 */
#include "app/HeaderWindow.h"
#include "support/ScreenShot.h"
#include "support/Warnings.h"
#include "util/ClickControl.h"
#include "util/Fonts.h"
#include "util/Lang.h"
#include "util/TextBox.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using app::HeaderWindow;

namespace {

QTextCharFormat formatAt(const util::TextBox* box, int position) {
    // QTextCursor takes a document it could change, hence the cast; here the cursor is only moved
    // and read.
    QTextCursor cursor(const_cast<QTextDocument*>(box->document()));
    // charFormat() gives the format of the character before the cursor, so character 0 is read
    // from position 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Members are built in the order they are declared, and commands is given header, so header has to
// stand above it. The constructor then puts the header on the stage that clicks and pictures go
// through.
struct Fixture {
    shot::Stage stage{1.5};
    HeaderWindow* header = new HeaderWindow;
    shot::Commands commands{header};
    Fixture() { stage.layer().addChild(header); }
    void signIn(const QString& name, const QString& rating = QStringLiteral("1500")) {
        header->setUserData(name, rating, QStringLiteral("3"), QStringLiteral("40"),
                            QStringLiteral("a@b.ro"));
    }
};

} // namespace

class TestHeader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(util::Fonts::registerAll()); }
    void init() {
        testsupport::failOnUnexpectedWarnings();
        util::Lang::populateLang(util::Lang::EN_LANG);
        // The record is the program's one; every case starts signed out.
        HeaderWindow::_userName.clear();
        HeaderWindow::_userRating.clear();
    }
    // Runs after a failed case too, so a ban set by a case that stops halfway does not reach the
    // next one.
    void cleanup() { HeaderWindow::_userChatBanned = false; }

    void userLine_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("line");
        QTest::newRow("English") << "en"
                                 << "ana"
                                 << "1500"
                                 << "ana - 1500 points";
        QTest::newRow("Romanian") << "ro"
                                  << "ana"
                                  << "1500"
                                  << "ana - 1500 puncte";
        // Without a name the whole line is empty; the rating is not shown on its own.
        QTest::newRow("empty name, a rating") << "en"
                                              << ""
                                              << "1500"
                                              << "";
        QTest::newRow("markup in the name stays text") << "en"
                                                       << "<b>x</b>&amp;<img src=a>"
                                                       << "7"
                                                       << "<b>x</b>&amp;<img src=a> - 7 points";
        QTest::newRow("markup in the rating stays text") << "ro"
                                                         << "ion"
                                                         << "<i>9</i>"
                                                         << "ion - <i>9</i> puncte";
    }
    void userLine() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, rating);
        QFETCH(QString, line);
        util::Lang::populateLang(language);
        Fixture f;
        f.signIn(name, rating);
        const util::TextBox* box = f.header->userLine();
        QCOMPARE(box->text(), line);
        QVERIFY(!box->isHtml());
        // The right edge stays put however long the line is.
        QCOMPARE(box->x() + box->width(), HeaderWindow::USER_LINE_RIGHT);
        if (line.isEmpty())
            return;
        // The name bold, the rest from " - " on regular.
        QCOMPARE(formatAt(box, 0).font().family(), util::Fonts::TAHOMA_BOLD);
        // In "ana - 1500 points" the name is characters 0 to 2, so index 2 is the last bold one,
        // index 3 (the blank before the dash) the first regular one and index 16 the end.
        QCOMPARE(formatAt(box, int(name.size()) - 1).font().family(), util::Fonts::TAHOMA_BOLD);
        QCOMPARE(formatAt(box, int(name.size())).font().family(), util::Fonts::TAHOMA_REGULAR);
        QCOMPARE(formatAt(box, int(line.size()) - 1).font().family(), util::Fonts::TAHOMA_REGULAR);
        QCOMPARE(HeaderWindow::_userName, name);
        QCOMPARE(HeaderWindow::_userRating, rating);
        QCOMPARE(HeaderWindow::_userEmail, QStringLiteral("a@b.ro"));
    }

    void languageSwitchRedrawsTheLine() {
        Fixture f;
        f.signIn(QStringLiteral("guest12"));
        QCOMPARE(f.header->userLine()->text(), QStringLiteral("guest12 - 1500 points"));
        QCOMPARE(f.header->guestLabel()->text(), QStringLiteral("Connect with Facebook"));
        util::Lang::populateLang(util::Lang::RO_LANG);
        // Name and rating are not given a second time: the header has to rebuild the line from
        // what it kept.
        f.header->updateLang();
        QCOMPARE(f.header->userLine()->text(), QStringLiteral("guest12 - 1500 puncte"));
        QCOMPARE(f.header->guestLabel()->text(), QStringLiteral("Conecteaza-te cu Facebook"));
    }

    void guestRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("guest4711") << "guest4711" << true;
        // The word is looked for anywhere in the name but only in lower case, so "myguest" counts
        // as a guest and "Guest4711" does not.
        QTest::newRow("Guest4711") << "Guest4711" << false;
        QTest::newRow("myguest") << "myguest" << true;
        QTest::newRow("GUEST") << "GUEST" << false;
        QTest::newRow("ana") << "ana" << false;
    }
    void guestRule() {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        Fixture f;
        f.signIn(name);
        // For a name that is no guest's the button may not exist at all, so the pointer is tested
        // before its visibility.
        QCOMPARE(f.header->guestButton() && f.header->guestButton()->isVisible(), shown);
        if (!shown)
            return;
        // 220 units left of the line's left edge, inside the bar.
        QCOMPARE(f.header->guestButton()->x(), f.header->userLine()->x() - HeaderWindow::GUEST_BUTTON_OFFSET);
        f.stage.click(f.header->guestButton()->pos() + QPointF(100, 15));
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("guestToFacebook")});
    }

    void logoutHidesTheGuestButtonAndAGuestGetsItBackInItsPlace() {
        Fixture f;
        f.signIn(QStringLiteral("guest4711"));
        auto* button = f.header->guestButton();
        const QPointF place = button->pos();
        // Five empty values are what a logout sends. The button is hidden, not deleted, so the
        // pointer taken above can still be asked.
        f.header->setUserData({}, {}, {}, {}, {});
        QCOMPARE(f.header->userLine()->text(), QString());
        QVERIFY(!button->isVisible());
        // A longer line would put a new button further left; the old one comes back where it was.
        f.signIn(QStringLiteral("guest_with_a_much_longer_name"), QStringLiteral("123456"));
        QCOMPARE(f.header->guestButton(), button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->pos(), place);
    }

    void menuButtonFollowsTheShell() {
        Fixture f;
        f.stage.click(QPointF(775, 25));
        QCOMPARE(f.commands.sent, QStringList{QStringLiteral("toggleTabWindow")});
        // Anywhere on its 60 x 40 area, also beside the sign.
        f.stage.click(QPointF(752, 7));
        QCOMPARE(f.commands.sent.size(), 2);
        f.header->setButtonEnalbed(false);
        f.stage.click(QPointF(775, 25));
        QCOMPARE(f.commands.sent.size(), 2); // while the payment screen is open
        f.header->setButtonEnalbed(true);
        f.stage.click(QPointF(775, 25));
        QCOMPARE(f.commands.sent.size(), 3);
        // Not the rest of the bar: nothing takes the press there.
        QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MousePress\" not accepted by receiving widget");
        f.stage.click(QPointF(700, 25));
        QCOMPARE(f.commands.sent.size(), 3);
    }

    void chatBanIsLeftToItsWriter() {
        Fixture f;
        HeaderWindow::_userChatBanned = true;
        f.header->setUserData({}, {}, {}, {}, {});
        QVERIFY(HeaderWindow::_userChatBanned);
    }

    // The guest button's text stands in the middle of its picture, in both languages.
    void guestTextIsCentredOnItsPicture() {
        for (const QString& code : {util::Lang::EN_LANG, util::Lang::RO_LANG}) {
            util::Lang::populateLang(code);
            // A new header for each language, made after the switch, so its label is laid out from
            // the start in the words being measured.
            Fixture f;
            f.signIn(QStringLiteral("guest4711"));
            util::TextBox* label = f.header->guestLabel();
            QVERIFY(label);
            // In the button's units; a box draws its line from the top, below the gutter.
            const qreal middle = f.header->guestButton()->childrenBoundingRect().center().y();
            const qreal line = label->y() + util::TextBox::GUTTER + label->textHeight() / 2;
            // One unit either way is allowed. The width check after it covers the other axis: the
            // text must fit its box in both languages.
            QVERIFY2(qAbs(line - middle) <= 1, qPrintable(code));
            QVERIFY(label->textWidth() <= label->width());
        }
    }

    void picture() {
        Fixture f;
        f.signIn(QStringLiteral("guest4711"));
        // qGray runs from 0 (black) to 255, so less than 0x40 means the darkest quarter.
        const QImage image = f.stage.save(QStringLiteral("header_guest"));
        // The bar is drawn dark across the top, the screen below it is untouched.
        QVERIFY(qGray(image.pixel(600, 70)) < 0x40);
        Fixture g;
        g.signIn(QStringLiteral("ana"));
        g.stage.save(QStringLiteral("header_user"));
    }
};

QTEST_MAIN(TestHeader)
#include "tst_header.moc"
