// The players panel: the order, places, range and bars of its list, rating texts and status, drag
// scrolling, and each entry's picture and flag as loaded through the web service.
#include "lobby/partide/PlayerListModel.h"
#include "lobby/partide/PlayerManager.h"
#include "lobby/partide/components/Player.h"
#include "platform/BuildSettings.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/CustomLabel.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using lobby::partide::PlayerEntry;
using lobby::partide::PlayerListModel;
using lobby::partide::PlayerManager;
using namespace Qt::StringLiterals;

namespace {

// Sets just the two values that decide the order of the list; the others keep their defaults.
PlayerEntry entry(const QString& name, int clientKind = 0) {
    PlayerEntry e;
    e.playerName = name;
    e.clientKind = clientKind;
    return e;
}

QStringList names(const PlayerListModel& model) {
    QStringList out;
    for (const PlayerEntry& e : model.entries())
        out << e.playerName;
    return out;
}

// Gives the bytes of a real PNG file, a square of one colour, as the web service would deliver
// them, so that the panel's own decoding is exercised. The buffer must be open for writing before
// the image is saved into it.
QByteArray png(int side, const QColor& colour = Qt::red) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A panel on a stage with a fake web service.
struct Panel {
    // The order of these members matters. They are set up from top to bottom and destroyed in
    // reverse, so the fake service is installed before the panel can send a request and is still
    // there when the stage goes.
    shelltest::FakeWebService web;
    platform::HttpClient::ScopedInstance install{&web};
    shot::Stage stage;
    // Not deleted here: the constructor hands the panel to the stage's layer.
    PlayerManager* panel = new PlayerManager;

    explicit Panel(qreal scale = 1)
        : stage(scale) {
        panel->setPos(575, 50);
        stage.layer().addChild(panel);
    }
    // Every entry gets level 3, which statusScoreAndLevel expects back; an unlisted name yields 1
    // there.
    void add(const QString& name, const QString& country = u"ro"_s, int kind = 0, double rating = 1200) {
        panel->addPlayer(name, rating, country, kind, 3);
    }
    // Gives the index of the first picture request for a name, or -1. The name is the value of the
    // request's first field, and fields.value(0) yields an empty pair for a request without fields
    // instead of reading out of range. For a name that left and came back, this finds the older
    // request.
    int pictureRequest(const QString& name) const {
        for (int i = 0; i < web.requests.size(); ++i) {
            const auto& r = web.requests.at(i).request;
            if (r.url.endsWith(u"/mobile/get-user-picture"_s) && r.fields.value(0).second == name)
                return i;
        }
        return -1;
    }
    // Requests for image data carry a size limit of zero or more. Those that expect text, such as
    // the one for a picture's address, have a negative one and are not counted.
    int bytesRequests() const {
        int n = 0;
        for (const auto& r : web.requests)
            n += r.maxBytes >= 0 ? 1 : 0;
        return n;
    }
};

} // namespace

// The rules for order, places, ranges and texts are tested on a bare PlayerListModel. What needs
// views, input or web answers runs on a PlayerManager inside a Panel, where layOut() is called
// directly if the test can't wait for the event loop.
class TestPlayers : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Kind 1 comes first, then 2, then all others as one group, so kinds 0 and 5 are not sorted
    // against each other. "Bob" stands before "alice" because a capital B has a lower character
    // code than a small a.
    void order() {
        PlayerListModel model;
        for (const auto& [name, kind] : {std::pair{u"alice"_s, 0},
                                         {u"Bob"_s, 0},
                                         {u"adam"_s, 2},
                                         {u"zed"_s, 1},
                                         {u"Bob"_s, 5},
                                         {u"amy"_s, 1}})
            model.add(entry(name, kind));
        // Mobile, then Facebook, then the rest; names by character code, a duplicate kept after its twin.
        QCOMPARE(names(model), (QStringList{u"amy"_s, u"zed"_s, u"adam"_s, u"Bob"_s, u"Bob"_s, u"alice"_s}));
        // The Bob of kind 0 was added first and so stands first. Removing by name takes that one
        // and returns its index, after which the Bob of kind 5 moves up to index 3.
        QCOMPARE(model.at(3).clientKind, 0);
        // Removals and updates act on the first entry of a name.
        QCOMPARE(model.remove(u"Bob"_s), 3);
        QCOMPARE(model.at(3).clientKind, 5);
        QCOMPARE(model.remove(u"nobody"_s), -1);
    }

    // Entries stand two to a row, so 11 and 12 both make six rows and share a range. The range
    // never falls below 1 in these rows, not even for an empty list.
    void placesRangesAndBars_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<qreal>("range");
        QTest::addColumn<bool>("lowerAtTop");
        QTest::newRow("10: five rows fit") << 10 << 1.0 << false;
        QTest::newRow("11: six rows") << 11 << 6.0 << true;
        QTest::newRow("12: six rows") << 12 << 6.0 << true;
        QTest::newRow("none") << 0 << 1.0 << false;
    }

    void placesRangesAndBars() {
        QFETCH(int, entries);
        QFETCH(qreal, range);
        QFETCH(bool, lowerAtTop);
        PlayerListModel model;
        // The padded numbers make the order by character code agree with the counting order.
        for (int i = 0; i < entries; ++i)
            model.add(entry(u"p%1"_s.arg(i, 2, 10, QLatin1Char('0'))));
        QCOMPARE(model.scrollRange(), range);
        QVERIFY(!model.upperBarShown());
        QCOMPARE(model.lowerBarShown(), lowerAtTop);
        // The position is already 0 and -3 is held at 0, so nothing moves and the call returns
        // false.
        QVERIFY(!model.setScrollPosition(-3));
        // 100 is beyond each range in the table and is cut to its end, where the upper bar appears
        // and the lower one goes. This holds even for a range of 1.
        model.setScrollPosition(100);
        QCOMPARE(model.scrollPosition(), range);
        QVERIFY(model.upperBarShown());
        QVERIFY(!model.lowerBarShown());
        // Even indexes stand left at x 6, odd ones right at x 106, and rows are 38 apart. Index 5
        // is therefore the right place of row 2, at y 2 x 38 = 76.
        QCOMPARE(PlayerListModel::place(0), QPointF(6, 0));
        QCOMPARE(PlayerListModel::place(5), QPointF(106, 76));
    }

    // Places follow from the index alone, so a removal moves each later entry by one place and
    // changes its column. With c gone from index 2, d takes index 2, e index 3 and f index 4.
    void leftColumnRemoval() {
        PlayerListModel model;
        for (const char* n : {"a", "b", "c", "d", "e", "f"})
            model.add(entry(QString::fromLatin1(n)));
        model.remove(u"c"_s); // row 1, left
        QCOMPARE(names(model), (QStringList{u"a"_s, u"b"_s, u"d"_s, u"e"_s, u"f"_s}));
        // d moves from the right of row 1 to its left, e from row 2's left to row 1's right.
        QCOMPARE(PlayerListModel::place(model.indexOf(u"d"_s)), QPointF(6, 38));
        QCOMPARE(PlayerListModel::place(model.indexOf(u"e"_s)), QPointF(106, 38));
        QCOMPARE(PlayerListModel::place(model.indexOf(u"f"_s)), QPointF(6, 76));
    }

    void removalClampsAtOnce() {
        Panel p;
        for (int i = 0; i < 12; ++i)
            p.add(u"p%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        p.panel->layOut();
        // Twelve entries give a range of 6, so this is the very end. Removing one leaves 11, still
        // six rows; the second leaves 10, the range drops to 1, and the position has to follow
        // from 6 to 1 without a new layout.
        p.panel->setScrollPosition(6);
        QVERIFY(p.panel->upperBar()->isVisible());
        p.panel->removePlayer(u"p00"_s);
        p.panel->removePlayer(u"p01"_s);
        QCOMPARE(p.panel->model().scrollPosition(), 1.0);
        QVERIFY(!p.panel->lowerBar()->isVisible());
    }

    // Up to 99,999 the number is written out; from 100,000 on it is given in thousands, cut and
    // not rounded: 1,234,567 becomes 1234k, not 1235k. Decimals of a small rating are kept.
    void ratingTexts_data() {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("99,999") << 99999.0 << u"99999"_s;
        QTest::newRow("100,000") << 100000.0 << u"100k"_s;
        QTest::newRow("123,456") << 123456.0 << u"123k"_s;
        QTest::newRow("1,234,567") << 1234567.0 << u"1234k"_s;
        QTest::newRow("a real") << 1500.5 << u"1500.5"_s;
        QTest::newRow("0") << 0.0 << u"0"_s;
    }

    void ratingTexts() {
        QFETCH(double, rating);
        QFETCH(QString, text);
        QCOMPARE(PlayerListModel::ratingText(rating), text);
    }

    void statusScoreAndLevel() {
        Panel p;
        p.add(u"ana"_s);
        p.add(u"bob"_s);
        p.panel->layOut();
        auto* view = p.panel->viewOf(u"ana"_s);
        QVERIFY(view);
        QCOMPARE(view->nameLabel()->text(), u"ana"_s);
        QCOMPARE(view->ratingLabel()->format().align, util::TextFormat::Align::Left);
        QCOMPARE(view->nameLabel()->format().color, QColor(Qt::white));

        // Only the exact word "away" greys an entry. The other words come straight after an
        // "away", so each of them has to undo the grey and not just leave a white entry white.
        const struct {
            const char* word;
            bool away;
        } words[] = {{"away", true}, {"here", false}, {"away", true},
                     {"", false},    {"away", true},  {"Away", false}};
        for (const auto& w : words) {
            p.panel->changePlayerStatus(u"ana"_s, QString::fromLatin1(w.word));
            const QColor expected = w.away ? QColor(0x99, 0x99, 0x99) : QColor(Qt::white);
            QCOMPARE(view->nameLabel()->format().color, expected);
            QCOMPARE(view->ratingLabel()->format().color, expected);
            QCOMPARE(p.panel->model().find(u"ana"_s)->status,
                     w.away ? PlayerEntry::STATUS_AWAY : PlayerEntry::STATUS_HERE);
        }
        // Once a status was set, the rating stands on the right.
        QCOMPARE(view->ratingLabel()->format().align, util::TextFormat::Align::Right);

        // A new rating changes the text but not the place: ana stays at index 0, because the order
        // doesn't look at ratings.
        p.panel->setPlayerScore(u"ana"_s, 123456);
        QCOMPARE(view->ratingLabel()->text(), u"123k"_s);
        QCOMPARE(p.panel->model().indexOf(u"ana"_s), 0);
        QCOMPARE(p.panel->getPlayerLevel(u"ana"_s), 3);
        QCOMPARE(p.panel->getPlayerLevel(u"nobody"_s), 1);
        // Unlisted names change nothing.
        p.panel->setPlayerScore(u"nobody"_s, 5);
        p.panel->changePlayerStatus(u"nobody"_s, u"away"_s);
        p.panel->removePlayer(u"nobody"_s);
        QCOMPARE(p.panel->model().count(), 2);
    }

    // A rating set on the right ends past the left column, where the neighbour's picture begins: it lies
    // above that picture, so that its last digit shows.
    void leftColumnRatingShowsWhole() {
        Panel p;
        p.add(u"ana"_s, u"ro"_s, 0, 1650);
        p.add(u"bob"_s);
        p.panel->layOut();
        // A picture takes two answers: the first gives its address, which makes the panel ask for
        // the bytes. That second request is then the last in the list.
        p.web.answer(p.pictureRequest(u"bob"_s), u"http://img.test/p/bob.png"_s);
        p.web.answerBytes(int(p.web.requests.size()) - 1, png(80));
        QVERIFY(p.panel->viewOf(u"bob"_s)->hasPicture());
        p.panel->changePlayerStatus(u"ana"_s, u"away"_s);
        util::CustomLabel* rating = p.panel->viewOf(u"ana"_s)->ratingLabel();
        const QRectF box = rating->sceneBoundingRect();
        // A point two units inside the label's right end. It must lie within bob's entry too, or
        // the check of what is on top would prove nothing.
        const QPointF end(box.right() - 2, box.center().y());
        QVERIFY(p.panel->viewOf(u"bob"_s)->sceneBoundingRect().contains(end));
        // QGraphicsScene::items lists the topmost item first, so the first one at this point has
        // to be the rating label itself.
        QCOMPARE(p.stage.scene().items(end).value(0), rating);
    }

    void clientKindSigns() {
        Panel p;
        p.add(u"mob"_s, u"ro"_s, 1);
        p.add(u"fb"_s, u"ro"_s, 2);
        p.add(u"web"_s, u"ro"_s, 7);
        p.panel->layOut();
        QCOMPARE(p.panel->viewOf(u"mob"_s)->signName(), u"MobilePhone"_s);
        QCOMPARE(p.panel->viewOf(u"fb"_s)->signName(), u"FacebookIcon"_s);
        QCOMPARE(p.panel->viewOf(u"web"_s)->signName(), QString());
    }

    // A server read can bring many players at once. Adding them updates the model and the bars
    // immediately, while the layout of the views is put off to the event loop and so done once for
    // 200 entries.
    void laidOutOncePerRead() {
        Panel p;
        for (int i = 0; i < 200; ++i)
            p.add(u"p%1"_s.arg(i, 3, 10, QLatin1Char('0')));
        // The list is in order at once; the views follow after the lines of this read.
        QCOMPARE(p.panel->model().count(), 200);
        QVERIFY(p.panel->lowerBar()->isVisible());
        QVERIFY(p.panel->layoutPending());
        // Holds only because the event loop has not run since the entries were added; the retrying
        // check below lets it run.
        QCOMPARE(p.panel->viewCount(), 0);
        QTRY_VERIFY(!p.panel->layoutPending());
        // Only the rows in and next to the viewport have views.
        QVERIFY(p.panel->viewCount() <= 18);
        QVERIFY(p.panel->viewOf(u"p000"_s));
        QVERIFY(!p.panel->viewOf(u"p199"_s));
    }

    // The stage is scaled by 2, so logical units and device pixels differ and a mix-up of the two
    // would show in the scroll position.
    void dragOneToOneInDevicePixels() {
        Panel p(2);
        for (int i = 0; i < 30; ++i)
            p.add(u"p%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        p.panel->layOut();
        // The row just below the viewport has its views, clipped away: nothing of its texts shows.
        QVERIFY(p.panel->viewOf(u"p12"_s));
        const QImage shot = p.stage.render();
        const QRect below =
            QRectF(p.panel->mapToItem(&p.stage.layer(), QRectF(30, 240, 70, 30)).boundingRect()).toRect();
        // Names are drawn in white, so bright pixels in this strip would mean that texts of the
        // clipped row show through. The image is in device pixels, hence the factor 2 on the
        // logical coordinates.
        int white = 0;
        for (int y = below.top() * 2; y < below.bottom() * 2; ++y)
            for (int x = below.left() * 2; x < below.right() * 2; ++x)
                white += shot.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        QCOMPARE(white, 0);
        // A press on an entry, 15 logical units up (30 device pixels): 30 units further down the list.
        const QPointF onEntry = p.panel->mapToItem(&p.stage.layer(), QPointF(20, 30));
        p.stage.drag(onEntry, {onEntry - QPointF(0, 5), onEntry - QPointF(0, 15)});
        QCOMPARE(p.panel->model().scrollPosition(), 30.0);
        QVERIFY(p.panel->upperBar()->isVisible());
        QVERIFY(p.panel->viewOf(u"p06"_s));
        // Held within the range.
        p.stage.drag(onEntry, {onEntry + QPointF(0, 100)});
        QCOMPARE(p.panel->model().scrollPosition(), 0.0);
        // A press beside the entries starts nothing.
        const QPointF beside = p.panel->mapToItem(&p.stage.layer(), QPointF(225, 30));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"MousePress.*not accepted"_s));
        p.stage.drag(beside, {beside - QPointF(0, 50)});
        QCOMPARE(p.panel->model().scrollPosition(), 0.0);
    }

    // Only a plain http or https address may be loaded. Other schemes, the service's word "error"
    // and an address that ends in a line break must lead to no further request.
    void pictures_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("loads");
        QTest::newRow("http") << u"http://img.test/p/ana.png"_s << true;
        QTest::newRow("https") << u"https://img.test/p/ana.png"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("qrc") << u"qrc:/assets/pictures/ana.png"_s << false;
        QTest::newRow("error") << u"error"_s << false;
        QTest::newRow("line break") << u"http://img.test/p.png\n"_s << false;
    }

    void pictures() {
        QFETCH(QString, answer);
        QFETCH(bool, loads);
        Panel p;
        p.add(u"ana"_s, u"_"_s); // a flag without a picture: its request fails below
        p.panel->layOut();
        const int asked = p.pictureRequest(u"ana"_s);
        QVERIFY(asked >= 0);
        QCOMPARE(p.web.requests.at(asked).request.url,
                 platform::BuildSettings::current().webAddress(u"/mobile/get-user-picture"_s));
        // Settles the flag request before the count is taken, so that the number below changes
        // through the picture's answer alone.
        p.web.fail(p.web.lastTo(u"/images/ui/flags/_.png"_s));
        const int before = int(p.web.requests.size());
        p.web.answer(asked, answer);
        // An accepted address adds exactly one request, the one for the bytes; a refused one adds
        // none.
        QCOMPARE(int(p.web.requests.size()), before + (loads ? 1 : 0));
        if (!loads)
            return;
        QCOMPARE(p.web.requests.last().request.url, answer);
        p.web.answerBytes(int(p.web.requests.size()) - 1, png(80));
        QVERIFY(p.panel->hasPicture(u"ana"_s));
        QVERIFY(p.panel->viewOf(u"ana"_s)->hasPicture());
        // The failed flag must not keep the picture from showing, nor leave a mark on the entry.
        QVERIFY(!p.panel->viewOf(u"ana"_s)->hasFlag());
    }

    // The two entries leave at different stages: ana still waits for an address, bob already for
    // the bytes. Both kinds of pending request have to be dropped with the entry.
    void leavingEntryDropsItsRequests() {
        Panel p;
        p.add(u"ana"_s);
        p.add(u"bob"_s);
        const int ana = p.pictureRequest(u"ana"_s);
        const int bob = p.pictureRequest(u"bob"_s);
        p.web.answer(bob, u"http://img.test/bob.png"_s);
        const int bobBytes = int(p.web.requests.size()) - 1;
        p.panel->removePlayer(u"ana"_s);
        p.panel->removePlayer(u"bob"_s);
        // Neither answer does anything now.
        const int before = int(p.web.requests.size());
        p.web.answer(ana, u"http://img.test/ana.png"_s);
        p.web.answerBytes(bobBytes, png(30));
        QCOMPARE(int(p.web.requests.size()), before);
        // The same name coming back is a new entry with a new request.
        p.add(u"ana"_s);
        // Three in all: ana, bob and ana again. The new entry must not take over the request or
        // the picture of the old one.
        QCOMPARE(p.web.countTo(u"/mobile/get-user-picture"_s), 3);
        QVERIFY(!p.panel->hasPicture(u"ana"_s));
    }

    // Flags are kept by country code, not by player. A code with path characters, one that is too
    // long and an empty one are all turned down before any request is made.
    void flags() {
        Panel p;
        p.add(u"ana"_s, u"ro"_s);
        p.add(u"bob"_s, u"ro"_s);
        p.add(u"cat"_s, u"../x"_s);
        p.add(u"dan"_s, u"toolongcode"_s);
        p.add(u"eva"_s, QString());
        p.add(u"fil"_s, u"md"_s);
        p.panel->layOut();
        // One request per country code; none for a code that is not one.
        QCOMPARE(p.web.countTo(u"/images/ui/flags/ro.png"_s), 1);
        QCOMPARE(p.web.countTo(u"/images/ui/flags/md.png"_s), 1);
        // Just the flags for ro and md. The address requests for the six pictures carry no size
        // limit and are not counted.
        QCOMPARE(p.bytesRequests(), 2);
        const int ro = p.web.lastTo(u"/images/ui/flags/ro.png"_s);
        QCOMPARE(p.web.requests.at(ro).request.url,
                 platform::BuildSettings::current().imageAddress(u"/images/ui/flags/ro.png"_s));
        // One answer serves both entries with the code ro, while fil, who waits for md, must stay
        // without a flag.
        p.web.answerBytes(ro, png(20, Qt::blue));
        QVERIFY(p.panel->hasFlag(u"ro"_s));
        QVERIFY(p.panel->viewOf(u"ana"_s)->hasFlag());
        QVERIFY(p.panel->viewOf(u"bob"_s)->hasFlag());
        QVERIFY(!p.panel->viewOf(u"fil"_s)->hasFlag());
        // A failed flag stays silent and is not asked for again.
        p.web.fail(p.web.lastTo(u"/images/ui/flags/md.png"_s));
        // A new entry with the same code comes after the failure, and the count stays at 1: the
        // failed code is remembered, so players from that country don't bring the request back.
        p.add(u"gil"_s, u"md"_s);
        QCOMPARE(p.web.countTo(u"/images/ui/flags/md.png"_s), 1);
    }

    void cleanUpDropsAnswers() {
        Panel p;
        p.add(u"ana"_s);
        const int asked = p.pictureRequest(u"ana"_s);
        // The panel still exists after cleanUp(), so it must ignore the answers itself. The
        // address would otherwise start a load of the bytes, and the flag would be stored.
        p.panel->cleanUp();
        const int before = int(p.web.requests.size());
        p.web.answer(asked, u"http://img.test/ana.png"_s);
        p.web.answerBytes(p.web.lastTo(u"/images/ui/flags/ro.png"_s), png(20));
        QCOMPARE(int(p.web.requests.size()), before);
        QVERIFY(!p.panel->hasFlag(u"ro"_s));
    }
};

QTEST_MAIN(TestPlayers)
#include "tst_players.moc"
