// The lobby screen on a stage: a dozen tables, the dialog and the error page, rendered for review
// (KAVELTO_SHOTS=folder writes the pictures).
#include "lobby/partide/ChatManager.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/PlayerManager.h"
#include "lobby/partide/TableManager.h"
#include "lobby/partide/WindowManager.h"
#include "lobby/partide/components/ErrorWindow.h"
#include "lobby/partide/components/Player.h"
#include "lobby/partide/components/PokerWindow.h"
#include "lobby/partide/components/PromptWindow.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/TextInput.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest>

using namespace lobby::partide;

namespace {

// Adds ten players, then twelve tables, then seats players at them. The ratings run from 1000 to
// 1450 in steps of 50, so "me", at index 9, gets 1000 + 450 = 1450, the value initTestCase() sets
// as the user's own rating.
void fillRoom(DisplayManager* screen) {
    const QStringList players =
        QStringLiteral("ana bogdan cristi dana emil flavia geo horia ioana me").split(u' ');
    for (int i = 0; i < players.size(); ++i)
        screen->addPlayer(players[i], 1000 + 50 * i, QStringLiteral("ro"), 0, 1 + (i * 3) % 20);
    struct Row {
        const char* words;
        int seated;
    };
    // The rows differ in what decides how a card looks: 102 and 107 are private, 102 and 110 have
    // four players, and 109 has a stake of 9000, far above the user's 1450. The number after the
    // words is how many players to seat.
    const Row rows[] = {
        {"101 0 30 0 0 300 0 0", 2},   {"102 1 60 0 0 500 0 0", 4},  {"103 0 45 f 0 300 3 0", 1},
        {"104 0 30 0 0 300 0 200", 3}, {"105 0 90 0 0 1000 0 0", 0}, {"106 0 30 0 0 300 5 50", 2},
        {"107 1 30 f 0 300 0 0", 1},   {"108 0 20 0 0 300 0 0", 3},  {"109 0 30 0 0 300 0 9000", 2},
        {"110 0 30 0 0 250 2 0", 4},   {"111 0 60 f 0 300 0 0", 0},  {"112 0 30 0 0 300 0 10", 1}};
    // Runs on across the tables instead of restarting, so neighbouring tables show different
    // names.
    int p = 0;
    for (const Row& row : rows) {
        const QStringList w = QString::fromLatin1(row.words).split(u' ');
        // The word at index 4 is left out: createTable() takes seven fields, with the table number
        // first and the stake last.
        screen->createTable({w[0], w[1], w[2], w[3], w[5], w[6], w[7]});
        // The modulo 9 leaves out index 9, "me", so the user sits nowhere. Table 104 gets p = 7, 8
        // and 9, which seats horia, ioana and, wrapped round, ana. With at most four seats a row,
        // no name comes twice at one table.
        for (int s = 0; s < row.seated; ++s)
            screen->joinTable(players[(p++) % 9], w[0].toInt());
    }
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to derive it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// A round-faced avatar in the player's own colour with their initial.
QByteArray avatar(const QString& name) {
    QImage image(64, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the whole area is filled before the face is drawn.
    // The remainder is taken on the unsigned hash, before the cast, which keeps the hue within 0
    // to 359.
    image.fill(QColor::fromHsv(int(qHash(name) % 360), 120, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 224, 189));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(14, 8, 36, 40));
    p.setPen(QColor(60, 40, 30));
    QFont font;
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 10, 64, 36), Qt::AlignCenter, name.left(1).toUpper());
    // Ends the painting before the image is encoded; the painter would otherwise stay active on it
    // until the function returns.
    p.end();
    return pngOf(image);
}

// Three bands, as most flags of the room's countries are.
QByteArray flag(const QList<QColor>& bands, bool vertical = true) {
    // The image is not cleared first, so the bands must cover it, and the list must not be empty.
    // Three vertical bands are 15.0 / 3 = 5 pixels wide each; the floating-point factors keep 10 /
    // 3 from being cut to 3 for horizontal ones.
    QImage image(15, 10, QImage::Format_ARGB32);
    QPainter p(&image);
    for (int i = 0; i < bands.size(); ++i) {
        const QRectF band = vertical ? QRectF(15.0 * i / bands.size(), 0, 15.0 / bands.size(), 10)
                                     : QRectF(0, 10.0 * i / bands.size(), 15, 10.0 / bands.size());
        p.fillRect(band, bands[i]);
    }
    p.end();
    return pngOf(image);
}

// Answers every picture and flag request of the panel.
void answerPictures(shelltest::FakeWebService& web) {
    const QHash<QString, QByteArray> flags = {
        {QStringLiteral("ro"), flag({QColor(0, 43, 127), QColor(252, 209, 22), QColor(206, 17, 38)})},
        {QStringLiteral("it"), flag({QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)})},
        {QStringLiteral("de"), flag({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, false)},
        {QStringLiteral("fr"), flag({QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)})},
        {QStringLiteral("md"), flag({QColor(0, 70, 174), QColor(255, 210, 0), QColor(204, 9, 47)})},
    };
    // Goes by index and reads the size again on each turn, since an answer can lead to further
    // requests being added to the list.
    for (int i = 0; i < web.requests.size(); ++i) {
        // Skipping finished requests is what lets the function be called repeatedly on the same
        // service.
        if (web.requests.at(i).done)
            continue;
        const QString url = web.requests.at(i).request.url;
        // A picture takes two steps: this request is answered with an address ending in the user's
        // name, and the request for that address is answered below with the image drawn for that
        // name.
        if (url.endsWith(QStringLiteral("/mobile/get-user-picture"))) {
            const QString name = web.requests.at(i).request.fields.value(0).second;
            web.answer(i, QStringLiteral("http://img.test/avatar/") + name);
        } else if (url.startsWith(QStringLiteral("http://img.test/avatar/"))) {
            web.answerBytes(i, avatar(url.section(u'/', -1)));
        } else if (url.contains(QStringLiteral("/images/ui/flags/"))) {
            // A last path part such as "ro.png" gives the code "ro". A code without an entry, like
            // kira's "xx", gets a failed request, so the room also has a player whose flag did not
            // load.
            const QString code = url.section(u'/', -1).section(u'.', 0, 0);
            if (flags.contains(code))
                web.answerBytes(i, flags.value(code));
            else
                web.fail(i);
        }
    }
}

// Ratings go from three digits (760) to seven (1234567) to try the width of the score column, and
// the kinds cover 0, 1 and 2. The entry for "me" keeps the 1450 used elsewhere.
void fillPlayers(DisplayManager* screen) {
    const struct {
        const char* name;
        double rating;
        const char* country;
        int kind;
    } people[] = {{"ana", 1520, "ro", 1},  {"Bogdan", 1875, "md", 2},   {"cristi", 998, "it", 0},
                  {"dana", 2240, "ro", 1}, {"emil", 134500, "de", 0},   {"flavia", 1200, "fr", 2},
                  {"geo", 760, "ro", 0},   {"horia", 99999, "it", 1},   {"ioana", 1410, "ro", 0},
                  {"jean", 1650, "fr", 0}, {"kira", 1333, "xx", 2},     {"liviu", 1090, "ro", 0},
                  {"mara", 2050, "md", 1}, {"nelu", 870, "ro", 0},      {"oana", 1755, "de", 0},
                  {"me", 1450, "ro", 1},   {"petru", 1234567, "ro", 0}, {"radu", 1380, "it", 2}};
    for (const auto& p : people)
        screen->addPlayer(QString::fromLatin1(p.name), p.rating, QString::fromLatin1(p.country), p.kind, 5);
}

} // namespace

// Each test builds its own stage and deletes what it put there before the stage goes. The checks
// look at the state behind the pictures; the one comparison between pictures is that of the
// scrolled list with its top.
class TestLobbyLook : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Qt Test runs this once, before the first test, so language, user name and rating are set by
    // the time a screen is built.
    void initTestCase() {
        util::Lang::populateLang(util::Lang::EN_LANG);
        GameProperties::_numeUtl = QStringLiteral("me");
        GameProperties::_numeJoc = QStringLiteral("rummy");
        GameProperties::_myRating = 1450;
    }

    void aDozenTables() {
        // The players' pictures are asked for and left unanswered.
        shelltest::FakeWebService web;
        // Declared after the fake service, so it is destroyed first and the service outlives its
        // installation.
        platform::HttpClient::ScopedInstance install(&web);
        shot::Stage stage(1.5);
        auto* screen = new DisplayManager;
        screen->setPos(0, 50);
        stage.layer().addChild(screen);
        // Puts the screen in its state after login. The create-table dialog does not exist before
        // this call, and the test opens it further down.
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
        // Compares with the picture taken before the clicks, so a list that ignored the arrows
        // would fail here.
        QVERIFY(stage.save(QStringLiteral("lobby_tables_scrolled")) != top);
        // The dialog over it.
        emit screen->createButton()->clicked();
        QVERIFY(screen->windowManager()->createTableWindow()->isVisible());
        stage.save(QStringLiteral("lobby_create_dialog"));
        delete screen;
    }

    void fullRoom() {
        shelltest::FakeWebService web;
        platform::HttpClient::ScopedInstance install(&web);
        shot::Stage stage(1.5);
        auto* screen = new DisplayManager;
        screen->setPos(0, 50);
        stage.layer().addChild(screen);
        screen->refreshDisplay();
        fillRoom(screen);
        fillPlayers(screen);
        screen->playerManager()->layOut();
        answerPictures(web);
        answerPictures(web); // the pictures asked for by the first answers
        screen->showChatMessage(QStringLiteral("dana:/status away"));
        screen->showChatMessage(QStringLiteral("jean:/status away"));
        // Needs both steps of the picture exchange: the address and then the image itself.
        QVERIFY(screen->playerManager()->viewOf(QStringLiteral("ana"))->hasPicture());
        QVERIFY(screen->playerManager()->viewOf(QStringLiteral("ana"))->hasFlag());
        // The two status lines are not shown as chat text, yet they count as unread while the chat
        // is closed.
        QCOMPARE(screen->unreadCount(), QStringLiteral("2"));
        stage.save(QStringLiteral("lobby_players"));
        // The end of the list, with an away player (jean) in the left column.
        screen->playerManager()->setScrollPosition(1000);
        stage.save(QStringLiteral("lobby_players_end"));
        // Back to the top, so the later pictures show the start of the players list again.
        screen->playerManager()->setScrollPosition(0);

        // A mix of line forms: plain names, markup inside a message, language keys with arguments
        // in braces or after a bar, a long line, and one without a colon. They arrive while the
        // chat is still closed.
        for (const char* line :
             {"ana:salut tuturor, cine joaca o partida?",
              "[system]:{server_message_rating_changed,Ana,1200,1215}", "Bogdan:<b>eu</b> vin imediat",
              "IMPORTANT: The server restarts in 5 minutes.", "ATENTIE:standart_message28",
              "cristi:ce joc prostesc, dar imi place mult de tot si mai stau o ora sau doua pe aici cu voi",
              "fara doua puncte", "[system]:server_message_rating_changed |mara 2000 2050",
              "Dealer: a new room opens tonight", "[system]:{standart_message29,vlad}"})
            screen->showChatMessage(QString::fromUtf8(line));
        screen->toggleChat();
        screen->chatManager()->textInput()->setText(QStringLiteral("IDIOT"));
        screen->chatManager()->sendFromEnter();
        // Set after the previous text was sent and not sent itself, so the picture shows the input
        // with a line being typed.
        screen->chatManager()->textInput()->setText(QStringLiteral("Hai la masa 104!"));
        stage.save(QStringLiteral("lobby_chat"));

        // Closes the chat again before the prompts are opened.
        screen->toggleChat();
        screen->invitePlayer(QStringLiteral("Bogdan"), 101);
        QVERIFY(screen->windowManager()->inviteWindow()->isVisible());
        stage.save(QStringLiteral("lobby_invite"));
        // Answering "no" hides the invitation, so it does not appear in the picture of the next
        // prompt.
        emit screen->windowManager()->inviteWindow()->noButton()->clicked();
        // The name has to be the user's own: for another player's name the reconnect prompt stays
        // hidden.
        screen->setDeconnected(QStringLiteral("me"), 106);
        QVERIFY(screen->windowManager()->relogWindow()->isVisible());
        stage.save(QStringLiteral("lobby_relog"));
        screen->cleanUp();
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

// Supplies main() with the application object that drawing text needs. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLobbyLook)
#include "tst_lobbylook.moc"
