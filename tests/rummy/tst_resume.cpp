/*
 * Builds a Resume from XML text and reads back what it holds: players by index, areas as optional
 * raw strings, and answers derived from them such as doublesExchangeOpen() and firstMeldDone().
 * The tests ask isValid() first wherever a document might be rejected as a whole. Tile lists stay
 * text inside the result and become numbers only through TileCode::parseCodes(). Data functions
 * supply rows for the tests of the same name, mostly edge cases of a single element.
 */
#include "game/joc/components/rummy/Resume.h"
#include "protocol/rummy/TileCode.h"
#include "support/Warnings.h"

#include <QTest>

using namespace game::joc::components::rummy;

namespace {

// The sample mixes in what the reader must put up with: a root of any name, a player element
// called x with its children in another order, a missing tiles element as well as an empty one,
// and the unknown elements other, unknown and note.
const QString FULL = QStringLiteral(R"(<anyRootName>
  <players>
    <p><name>ana</name><sitPoint>0</sitPoint><score>120</score><games>3</games><tiles>4 8</tiles></p>
    <p><name>bob</name><sitPoint>2</sitPoint><score>-5</score><games>1</games></p>
    <x><sitPoint>1</sitPoint><name>cid</name><score>0</score><games>0</games><tiles></tiles></x>
    <p><name>dan</name><sitPoint>3</sitPoint><score>7</score><games>2</games><tiles>300 55</tiles></p>
  </players>
  <other>ignored</other>
  <areas>
    <inHands>4 8 300 900</inHands>
    <discard>53 18 300</discard>
    <wall>41</wall>
    <initialTile>22</initialTile>
    <fromWall>37</fromWall>
    <unknown>x</unknown>
    <area0><form>22 26 30</form><note>skip</note><form>43 47 51</form></area0>
    <area1><form>36 37 38</form><form>5 9 13</form></area1>
    <area2></area2>
  </areas>
</anyRootName>)");

} // namespace

class TestResume : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void readsPlayersAndAreas() {
        const Resume resume(FULL);
        QVERIFY(resume.isValid());
        QCOMPARE(resume.players.size(), size_t(4));
        QCOMPARE(resume.player(0)->name, QStringLiteral("ana"));
        QCOMPARE(resume.player(0)->tiles, QStringLiteral("4 8"));
        // A player without tiles, and one of another element name, in document order.
        QCOMPARE(resume.player(1)->tiles, QString());
        QCOMPARE(resume.player(1)->score, QStringLiteral("-5"));
        QCOMPARE(resume.player(2)->name, QStringLiteral("cid"));
        QCOMPARE(resume.player(2)->sitPoint, QStringLiteral("1"));
        // Four players give the indexes 0 to 3, so 4 and -1 lie just outside and must yield
        // nothing.
        QVERIFY(!resume.player(4));
        QVERIFY(!resume.player(-1));

        QCOMPARE(resume.areas.inHands, std::optional<QString>(QStringLiteral("4 8 300 900")));
        QCOMPARE(resume.areas.discard, std::optional<QString>(QStringLiteral("53 18 300")));
        QCOMPARE(resume.areas.wall, std::optional<QString>(QStringLiteral("41")));
        QCOMPARE(resume.areas.initialTile, std::optional<QString>(QStringLiteral("22")));
        // fromWall holds 37, not zero, so the exchange is closed; area0 holds forms, so the first
        // meld counts as done.
        QVERIFY(!resume.doublesExchangeOpen());
        QVERIFY(resume.firstMeldDone());

        QCOMPARE(*resume.formsOf(0), (QStringList{QStringLiteral("22 26 30"), QStringLiteral("43 47 51")}));
        QCOMPARE(*resume.formsOf(1), (QStringList{QStringLiteral("36 37 38"), QStringLiteral("5 9 13")}));
        QVERIFY(!resume.formsOf(2)); // no form
        QVERIFY(!resume.formsOf(3)); // absent
        QVERIFY(!resume.formsOf(4));
        QVERIFY(!resume.formsOf(-1));
        QCOMPARE(*TileCode::parseCodes(*resume.areas.inHands), (std::vector<int>{4, 8, 300, 900}));
    }

    void stateForms_data() {
        QTest::addColumn<QString>("areas");
        QTest::addColumn<bool>("doubles");
        QTest::addColumn<bool>("firstMeld");
        QTest::addColumn<int>("rackTiles");
        QTest::newRow("fromWall 0") << QStringLiteral("<fromWall>0</fromWall><inHands>4</inHands>") << true
                                    << false << 1;
        QTest::newRow("fromWall empty")
            << QStringLiteral("<fromWall/><inHands></inHands>") << true << false << 0;
        // 00 counts as zero while 40 in the next row does not, so neither comparing with the text
        // 0 nor looking at the last digit would do.
        QTest::newRow("fromWall 00") << QStringLiteral("<fromWall>00</fromWall>") << true << false << 0;
        QTest::newRow("fromWall 40") << QStringLiteral("<fromWall>40</fromWall>") << false << false << 0;
        QTest::newRow("fromWall absent") << QStringLiteral("<area0/>") << true << false << 0;
        QTest::newRow("area0 with a form")
            << QStringLiteral("<fromWall>9</fromWall><area0><form>4 8 12</form></area0>") << false << true
            << 0;
        // The second fromWall turns 9 into 0 and the empty second area0 drops the form read
        // before. Merging repeated elements would leave firstMeld true.
        QTest::newRow("a later element replaces")
            << QStringLiteral("<fromWall>9</fromWall><fromWall>0</fromWall>"
                              "<area0><form>4 8 12</form></area0><area0/>")
            << true << false << 0;
    }
    void stateForms() {
        QFETCH(QString, areas);
        const Resume resume(QStringLiteral("<r><players/><areas>") + areas + QStringLiteral("</areas></r>"));
        QVERIFY(resume.isValid());
        QTEST(resume.doublesExchangeOpen(), "doubles");
        QTEST(resume.firstMeldDone(), "firstMeld");
        // Rows without inHands fall back to an empty string, which parseCodes() accepts as a list
        // of no codes, hence the expected 0 rack tiles.
        const auto codes = TileCode::parseCodes(resume.areas.inHands.value_or(QString()));
        QVERIFY(codes);
        QTEST(int(codes->size()), "rackTiles");
        QVERIFY(resume.players.empty());
    }

    // Zero also opens the doubles exchange, yet its text must survive as a present value, distinct
    // from an absent fromWall.
    void fromWallZeroIsKeptAsTheNextTile() {
        const Resume resume(QStringLiteral("<r><areas><fromWall>0</fromWall></areas></r>"));
        QCOMPARE(resume.areas.fromWall, std::optional<QString>(QStringLiteral("0")));
    }

    // Every element carries the prefix s, so a reader that compared qualified names such as s:wall
    // would find nothing here.
    void namesAreMatchedByLocalName() {
        const Resume resume(
            QStringLiteral(R"(<s:r xmlns:s="urn:x"><s:players><s:p><s:name>ana</s:name></s:p>)"
                           R"(</s:players><s:areas><s:wall>3</s:wall></s:areas></s:r>)"));
        QVERIFY(resume.isValid());
        QCOMPARE(resume.player(0)->name, QStringLiteral("ana"));
        QCOMPARE(resume.areas.wall, std::optional<QString>(QStringLiteral("3")));
    }

    void brokenDocumentsGiveNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("not xml") << QStringLiteral("rezumat 4 8");
        // The name ana can be read before the error shows at the end of the text, so anything
        // collected up to then must be dropped again.
        QTest::newRow("unclosed") << QStringLiteral("<r><players><p><name>ana</name>");
        QTest::newRow("two roots") << QStringLiteral("<r/><r/>");
    }
    void brokenDocumentsGiveNothing() {
        QFETCH(QString, text);
        Resume resume(text);
        QVERIFY(!resume.isValid());
        QVERIFY(resume.players.empty());
        QVERIFY(!resume.player(0));
        QVERIFY(!resume.areas.wall);
        QVERIFY(resume.area(7).empty());
        QVERIFY(!resume.firstMeldDone());
    }
};

QTEST_MAIN(TestResume)
#include "tst_resume.moc"
