// The rummy wire without the board: what a robot player or the stand-in reads and writes.
#include "protocol/rummy/MoveText.h"
#include "protocol/rummy/ResumeDocument.h"
#include "protocol/rummy/Rules.h"
#include "protocol/rummy/TileCode.h"
#include "support/Warnings.h"

#include <QTest>

using namespace protocol::rummy;

namespace {

using Codes = std::vector<int>;

QString text(const Codes& codes) {
    QStringList words;
    for (const int code : codes)
        words << QString::number(code);
    return words.join(u' ');
}

// One string per formation, so that no formations at all and a single empty formation stay
// different when compared.
QStringList texts(const std::vector<Codes>& formations) {
    QStringList out;
    for (const auto& f : formations)
        out << text(f);
    return out;
}

// Text that parseCodes refuses becomes an empty list, so a mistyped row shows up as missing tiles
// and not as a parse error.
Codes codes(const QString& words) {
    return TileCode::parseCodes(words).value_or(Codes{});
}

// decode is dereferenced unchecked, so rows using this helper may hold legal codes only.
std::vector<TileFace> faces(const QString& words) {
    std::vector<TileFace> out;
    for (const int code : codes(words))
        out.push_back(*TileCode::decode(code));
    return out;
}

} // namespace

// Needed for StructureKind to be a column type in a data table. The macro has to stand at global
// scope and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(protocol::rummy::StructureKind)

class TestRummyWire : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Table, rack and strip follow their area words 63, 62 and 59, and 57 opens a formation. With
    // everything empty, rack and strip still get their 57 while the table gets none. Negative
    // codes are written with their sign.
    void moveTextIsWrittenInAreaOrder() {
        QCOMPARE(MoveText::write({{22, 26, 30}, {-43, -47, -51}}, {4, 8, 300}, {53, 18}),
                 QStringLiteral("58 63 57 22 26 30 57 -43 -47 -51 62 57 4 8 300 59 57 53 18"));
        QCOMPARE(MoveText::write({}, {}, {}), QStringLiteral("58 63 62 57 59 57"));
    }

    void relayedMovesAreRead_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("fromWall");
        QTest::newRow("three formations")
            << QStringLiteral("63 57 22 26 30 57 43 47 51 59 57 53 18 32 66 0")
            << QStringList{QStringLiteral("22 26 30"), QStringLiteral("43 47 51")}
            << QStringLiteral("53 18 32") << 0;
        QTest::newRow("jokers") << QStringLiteral("63 57 900 13 17 59 57 300 66 300")
                                << QStringList{QStringLiteral("900 13 17")} << QStringLiteral("300") << 300;
        // The 57 after 59 opens a strip formation without codes. That is an empty strip, whereas a
        // missing 57 makes the move malformed.
        QTest::newRow("empty table and strip")
            << QStringLiteral("63 59 57 66 0") << QStringList{} << QString() << 0;
        // The second 63 discards what the first collected: 4 8 12 is gone and only 5 9 13 remains.
        QTest::newRow("a repeated area starts afresh")
            << QStringLiteral("63 57 4 8 12 63 57 5 9 13 59 57 53 66 40")
            << QStringList{QStringLiteral("5 9 13")} << QStringLiteral("53") << 40;
    }
    void relayedMovesAreRead() {
        QFETCH(QString, words);
        const auto move = MoveText::parse(words.split(u' '));
        // Leaves the test on failure, which guards the dereferences below.
        QVERIFY(move);
        QTEST(texts(move->tableFormations()), "table");
        QTEST(text(*move->stripFormation()), "strip");
        QTEST(*move->fromWallValue(), "fromWall");
    }

    // A single bad word refuses the whole move; no partial result is handed out.
    void malformedMovesAreRefused_data() {
        QTest::addColumn<QString>("words");
        QTest::newRow("nothing") << QString();
        // Splitting at single blanks turns the double blank into an empty word, which is refused
        // and not skipped.
        QTest::newRow("a blank word") << QStringLiteral("63 57 22  30 59 57 53 66 0");
        QTest::newRow("code before any area") << QStringLiteral("22 63 57 26 30 59 57 53 66 0");
        QTest::newRow("code before 57") << QStringLiteral("63 22 57 26 30 59 57 53 66 0");
        QTest::newRow("no strip formation") << QStringLiteral("63 57 22 26 30 59 53 66 0");
        QTest::newRow("no table") << QStringLiteral("59 57 53 66 0");
        QTest::newRow("no 66 value") << QStringLiteral("63 57 22 26 30 59 57 53 66");
        QTest::newRow("66 value after an empty 57") << QStringLiteral("63 59 57 66 57 4");
        // MoveText::write produces a rack area, but parse does not accept one.
        QTest::newRow("rack area") << QStringLiteral("63 57 22 62 57 4 59 57 53 66 0");
        // Codes rise by 4 per number, 52 being a 13, so 56 would be a 14.
        QTest::newRow("illegal code") << QStringLiteral("63 57 22 26 56 59 57 53 66 0");
        // 4294967300 is 2^32 + 4. Cut to 32 bits it would pass as the legal code 4.
        QTest::newRow("beyond int") << QStringLiteral("63 57 22 26 30 59 57 53 66 4294967300");
    }
    void malformedMovesAreRefused() {
        QFETCH(QString, words);
        QVERIFY(!MoveText::parse(words.split(u' ')));
    }

    void formationsAreEvaluated_data() {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<StructureKind>("kind");
        QTest::newRow("run") << QStringLiteral("22 26 30") << StructureKind::RUN;
        // 48, 52 and 4 are 12, 13 and 1 of one colour: the 1 may follow the 13.
        QTest::newRow("run through 13 to 1") << QStringLiteral("48 52 4") << StructureKind::RUN;
        QTest::newRow("set") << QStringLiteral("20 21 22") << StructureKind::SET;
        QTest::newRow("set with a joker") << QStringLiteral("20 2100 22") << StructureKind::SET;
        QTest::newRow("two of a colour") << QStringLiteral("20 20 21") << StructureKind::NONE;
        QTest::newRow("too short") << QStringLiteral("20 21") << StructureKind::NONE;
    }
    void formationsAreEvaluated() {
        QFETCH(QString, codes);
        // The fetched string hides the helper codes() inside this function; faces() still calls
        // the helper.
        QTEST(Rules::evaluate(faces(codes)), "kind");
    }

    void meldRulesOverCodes() {
        QCOMPARE(Rules::formRule({4, 8}), std::optional<int>(Rules::FEWER_THAN_THREE));
        QCOMPARE(Rules::formRule({0, 300, 4, 8}), std::optional<int>(Rules::BOTH_JOKERS_SHORT));
        QCOMPARE(Rules::formRule({4, 8, 12}), std::nullopt);
        QCOMPARE(Rules::classify({0, 4}), std::nullopt);
        // classify names the kind without judging the joker's place: no number fits between 1 and
        // 2, and this is still a run. A 4 and a 5 are both a 1, hence the set in the next line.
        QCOMPARE(Rules::classify({4, 300, 8}), std::optional(StructureKind::RUN));
        QCOMPARE(Rules::classify({4, 5, 300}), std::optional(StructureKind::SET));
        // 12 13 and a joker standing for 1 at the end of a run: 10 + 10 + 10.
        QCOMPARE(Rules::impliedNumber({48, 52, 300}, StructureKind::RUN, 2), 1);
        QCOMPARE(Rules::meldPoints({48, 52, 300}, StructureKind::RUN), 30);
        // A 1 counts 25 in a set of ones, 3 x 25 = 75, but only 10 at the end of the run above.
        QCOMPARE(Rules::meldPoints({4, 5, 6}, StructureKind::SET), 75);
    }

    void resumeDocumentIsRead() {
        const ResumeDocument resume(
            QStringLiteral("<r><players><p><name>ana</name><tiles>4 8</tiles></p></players>"
                           "<areas><fromWall>0</fromWall><area0><form>4 8 12</form>"
                           "</area0></areas></r>"));
        QVERIFY(resume.isValid());
        QCOMPARE(resume.player(0)->tiles, QStringLiteral("4 8"));
        // An index past the last player gives an empty result, so callers have to test it before
        // dereferencing.
        QVERIFY(!resume.player(1));
        QVERIFY(resume.doublesExchangeOpen());
        QVERIFY(resume.firstMeldDone());
        QCOMPARE(*resume.formsOf(0), QStringList{QStringLiteral("4 8 12")});

        // Text that breaks off makes the whole document invalid, and formsOf then returns nothing
        // instead of an empty list.
        const ResumeDocument broken(QStringLiteral("<r><players>"));
        QVERIFY(!broken.isValid());
        QVERIFY(!broken.formsOf(0));
    }
};

QTEST_GUILESS_MAIN(TestRummyWire)
#include "tst_rummywire.moc"
