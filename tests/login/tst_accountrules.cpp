// The account forms' rules without a scene: the country list and its preselection, the answers'
// mappings and the settings' Save.
#include "login/AccountRules.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QTest>

using login::Country;

// Qt Test carries table columns through QVariant, so the optional types used as columns are
// declared as metatypes here, at namespace scope and ahead of the first addColumn or QFETCH that
// names them.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A "countryxml" answer with one row per (label, data).
QString countries(const QList<QPair<const char*, const char*>>& rows) {
    // Labels and data go in unescaped, so a row holding "&" or "<" would make the whole text
    // malformed. The two-argument arg() fills both places in one pass, so a "%2" inside a label
    // would stay as it is.
    QString xml = QStringLiteral("<countries>");
    for (const auto& [label, data] : rows)
        xml += QStringLiteral("<country><label>%1</label><data>%2</data></country>")
                   .arg(QLatin1String(label), QLatin1String(data));
    return xml + QStringLiteral("</countries>");
}

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QLatin1String(t);
    return out;
}

// Joins each row to "label=id", for example "Austria=11", so that one QCOMPARE checks labels, ids,
// order and count together.
QStringList labels(const QList<Country>& rows) {
    QStringList out;
    for (const Country& c : rows)
        out << c.label + u'=' + QString::number(c.id);
    return out;
}

} // namespace

class TestAccountRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each data row, not just once per test function, so the warning
    // check is set up anew for every row.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // Runs once, before the first table is built. transferErrors_data() looks up its expected
    // texts in Lang, and a _data function runs ahead of init(), so loading the language there
    // would come too late when that test is run alone.
    void initTestCase() { util::Lang::populateLang(util::Lang::EN_LANG); }

    void countryList_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("in document order")
            << countries({{"Austria", "11"}, {"Romania", "1"}}) << list({"Austria=11", "Romania=1"});
        // Neither "x" nor "" parses as a number, so only B is left of the three rows.
        QTest::newRow("non-numeric data left out")
            << countries({{"A", "x"}, {"B", "2"}, {"C", ""}}) << list({"B=2"});
        // The root is "r" here and "countries" in the rows above: the reader must not depend on
        // the root's name.
        QTest::newRow("label and data in any order, other elements skipped")
            << QStringLiteral("<r><x/><country><data>4</data><flag/><label>France</label></country></r>")
            << list({"France=4"});
        QTest::newRow("country without data")
            << QStringLiteral("<r><country><label>A</label></country></r>") << QStringList();
        QTest::newRow("not XML") << QStringLiteral("error") << QStringList();
        // The first row is complete and would be valid alone, yet the expected list is empty: a
        // later parse error discards the rows already read.
        QTest::newRow("broken after a row")
            << QStringLiteral("<r><country><label>A</label><data>1</data></country><country>")
            << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
    }
    void countryList() {
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        QCOMPARE(labels(login::readCountryList(answer)), rows);
    }

    // Registration wants id 1; the settings want the record's country.
    void preselection_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::optional<int>>("wanted");
        QTest::addColumn<int>("index");
        // The ids are 3, 1, 7, 1, 5. Id 1 stands at indexes 1 and 3, and the later one is
        // expected; id 7 stands at index 2.
        const QString several = countries({{"A", "3"}, {"B", "1"}, {"C", "7"}, {"D", "1"}, {"E", "5"}});
        // With rows but no match the first row is preselected, so the index is 0.
        QTest::newRow("no id 1") << countries({{"A", "3"}, {"B", "4"}}) << std::optional<int>(1) << 0;
        QTest::newRow("one id 1") << countries({{"A", "3"}, {"B", "1"}}) << std::optional<int>(1) << 1;
        QTest::newRow("several: the last") << several << std::optional<int>(1) << 3;
        // The index counts the rows that were kept: B is dropped by readCountryList(), so C is at
        // 1 and not at 2.
        QTest::newRow("a non-numeric row does not count")
            << countries({{"A", "3"}, {"B", "x"}, {"C", "1"}}) << std::optional<int>(1) << 1;
        // Without rows there is no first row to fall back on, and the result is -1.
        QTest::newRow("no rows") << QString() << std::optional<int>(1) << -1;
        QTest::newRow("record empty") << several << login::countryIdOf(QString()) << 0;
        QTest::newRow("record 7") << several << login::countryIdOf(QStringLiteral("7")) << 2;
        QTest::newRow("record x") << several << login::countryIdOf(QStringLiteral("x")) << 0;
    }
    void preselection() {
        QFETCH(QString, answer);
        QFETCH(std::optional<int>, wanted);
        QFETCH(int, index);
        QCOMPARE(login::preselectCountry(login::readCountryList(answer), wanted), index);
    }

    void registrationErrors_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::optional<QString>>("key");
        // Declared as optionals because a table cell must have exactly its column's type; a plain
        // QString here would not match the "key" column.
        const std::optional<QString> email = QStringLiteral("registration_error_1");
        const std::optional<QString> name = QStringLiteral("registration_error_2");
        QTest::newRow("error 1") << "error 1" << email;
        QTest::newRow("error 2") << "error 2" << email;
        QTest::newRow("error 3") << "error 3" << name;
        QTest::newRow("error 4") << "error 4" << name;
        QTest::newRow("error 5") << "error 5" << name;
        QTest::newRow("error alone") << "error" << std::optional<QString>();
        QTest::newRow("error 6") << "error 6" << std::optional<QString>();
        // The whole answer has to match: one blank after a known code already gives no key.
        QTest::newRow("trailing blank") << "error 2 " << std::optional<QString>();
    }
    void registrationErrors() {
        QFETCH(QString, answer);
        QFETCH(std::optional<QString>, key);
        QCOMPARE(login::registrationErrorKey(answer), key);
    }

    void transferErrors_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        // The expected texts are looked up by key, so rewording a translation does not break the
        // table; only the choice of key is tested.
        const QString email = util::Lang::getLang(QStringLiteral("registration_error_1"));
        const QString name = util::Lang::getLang(QStringLiteral("registration_error_2"));
        const QString social = util::Lang::getLang(QStringLiteral("guest_to_facebook_error_4"));
        QTest::newRow("error 1") << "error 1" << email;
        QTest::newRow("error 2") << "error 2" << email;
        QTest::newRow("error 3") << "error 3" << name;
        QTest::newRow("error 5") << "error 5" << name;
        QTest::newRow("error 6") << "error 6" << social;
        QTest::newRow("error 9") << "error 9" << social;
        QTest::newRow("error alone, raw") << "error"
                                          << "error";
        // "error 10" begins with "error 1", so matching by prefix would wrongly give the e-mail
        // text. Answers outside the known codes come back character for character.
        QTest::newRow("error 10, raw") << "error 10"
                                       << "error 10";
        QTest::newRow("trailing blank, raw") << "error 2 "
                                             << "error 2 ";
        QTest::newRow("markup stays text") << "<b>error</b>"
                                           << "<b>error</b>";
    }
    void transferErrors() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QCOMPARE(login::transferErrorText(answer), shown);
    }

    void transferStart_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("type");
        QTest::newRow("ok") << "ok" << 0;
        // An empty answer counts as success, just like "ok".
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("error 2") << "error 2" << 3;
        QTest::newRow("error 1") << "error 1" << 2;
        QTest::newRow("error 3") << "error 3" << 2;
        // Only the exact "error 2" gives 3; with a trailing blank it falls to the general type 2.
        QTest::newRow("error 2 with blank") << "error 2 " << 2;
    }
    void transferStart() {
        QFETCH(QString, answer);
        QFETCH(int, type);
        QCOMPARE(login::transferStartErrorType(answer), type);
    }

    void save_data() {
        QTest::addColumn<QString>("shownLanguage");
        QTest::addColumn<std::optional<int>>("shownCountry");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<int>>("country");
        const std::optional<int> none;
        QTest::newRow("language only") << "ro" << std::optional<int>(7) << "7"
                                       << "ro" << none;
        QTest::newRow("country only") << "en" << std::optional<int>(3) << "7"
                                      << "" << std::optional<int>(3);
        QTest::newRow("neither") << "en" << std::optional<int>(7) << "7"
                                 << "" << none;
        QTest::newRow("both") << "ro" << std::optional<int>(3) << "7"
                              << "ro" << std::optional<int>(3);
        QTest::newRow("empty record always differs") << "en" << std::optional<int>(1) << ""
                                                     << "" << std::optional<int>(1);
        // QString::toInt() returns 0 for "x", so comparing numbers without checking its ok flag
        // would find the shown 0 equal to the record and save nothing.
        QTest::newRow("non-numeric record always differs") << "en" << std::optional<int>(0) << "x"
                                                           << "" << std::optional<int>(0);
        // Without a shown country there is nothing to save, even though the empty record would
        // differ from any id.
        QTest::newRow("no country shown") << "ro" << none << ""
                                          << "ro" << none;
    }
    void save() {
        QFETCH(QString, shownLanguage);
        QFETCH(std::optional<int>, shownCountry);
        QFETCH(QString, record);
        QFETCH(QString, language);
        QFETCH(std::optional<int>, country);
        const login::SaveDecision d =
            login::decideSave(shownLanguage, QStringLiteral("en"), shownCountry, record);
        // value_or() folds an absent language and an empty one together, so "" in the table means
        // that none is saved. The country is compared as an optional, which keeps "none" apart
        // from id 0.
        QCOMPARE(d.language.value_or(QString()), language);
        QCOMPARE(d.country, country);
    }
};

// These rules need no window, so a QCoreApplication is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAccountRules)
#include "tst_accountrules.moc"
