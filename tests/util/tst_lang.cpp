/*
 * Checks the text catalogue behind util::Lang: which language a code selects, what a key without a
 * text reads as, the exact wording of texts, and whether the sources name keys that exist. Lang
 * keeps its state in statics, so the order of calls matters: installTable puts a table in place,
 * populateLang fills in the texts of one language, and getLang reads them. init brings back the
 * built-in table before each test, which lets the tests near the end install broken tables of
 * their own. One test reads no texts at all but searches the client's source tree for key
 * literals.
 */
#include "util/Lang.h"

#include "platform/BuildSettings.h"
#include "support/Warnings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using util::Lang;

class TestLang : public QObject {
    Q_OBJECT

private:
    // The text a key ends with in that language: the last assignment of the built-in table wins.
    static QHash<QString, QString> expectedTexts(bool english) {
        // A later insert replaces an earlier one under the same key, which is how the last
        // assignment wins here.
        QHash<QString, QString> texts;
        // The support address is filled in because Lang hands the text out with it already in
        // place. QString(...) makes a copy first, since replace works in place and the entry is
        // const.
        for (const Lang::Entry& entry : Lang::builtInTable())
            texts.insert(entry.key, QString(english ? entry.en : entry.ro)
                                        .replace(QStringLiteral("{support_address}"),
                                                 platform::BuildSettings::current().paymentSupportAddress));
        return texts;
    }

private slots:
    // Qt Test calls this before each test and each data row. Installing a table also drops the
    // texts filled in from the one before: after an empty table is installed, "save" reads as
    // itself again.
    void init() {
        testsupport::failOnUnexpectedWarnings();
        Lang::installTable(Lang::builtInTable());
    }
    // The last test leaves a small table with the keys a, b and c in Lang's static state, which
    // outlives the test object.
    void cleanupTestCase() { Lang::installTable(Lang::builtInTable()); }

    // Must stay the first test. Qt Test runs the slots in the order of declaration, so here no
    // populateLang has run yet: the table is installed and "ro" is current, but getLang still has
    // no texts and gives the key back.
    void emptyBeforeFirstPopulate() {
        QCOMPARE(Lang::_current_lang, QStringLiteral("ro"));
        QCOMPARE(Lang::getLang(QStringLiteral("save")), QStringLiteral("save"));
    }

    // Only the exact code "en" selects English. Capitals, a trailing blank, an empty code and an
    // unknown language all fall back to Romanian, so the rows after the first expect the ro texts.
    void languageByCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("table");
        const QString en[] = {QStringLiteral("Save"), QStringLiteral("Country:"), QStringLiteral("table")};
        const QString ro[] = {QStringLiteral("Salveaza"), QStringLiteral("Tara:"), QStringLiteral("masa ")};
        QTest::newRow("en") << QStringLiteral("en") << en[0] << en[1] << en[2];
        QTest::newRow("ro") << QStringLiteral("ro") << ro[0] << ro[1] << ro[2];
        QTest::newRow("EN in capitals") << QStringLiteral("EN") << ro[0] << ro[1] << ro[2];
        QTest::newRow("empty code") << QString() << ro[0] << ro[1] << ro[2];
        QTest::newRow("other language") << QStringLiteral("de") << ro[0] << ro[1] << ro[2];
        QTest::newRow("en with a blank") << QStringLiteral("en ") << ro[0] << ro[1] << ro[2];
    }
    void languageByCode() {
        QFETCH(QString, code);
        QFETCH(QString, save);
        QFETCH(QString, country);
        QFETCH(QString, table);
        Lang::populateLang(code);
        // The code is kept as it was given, even when the fallback applies: after "de" the current
        // language reads "de" while "save" reads "Salveaza".
        QCOMPARE(Lang::_current_lang, code);
        QCOMPARE(Lang::getLang(QStringLiteral("save")), save);
        QCOMPARE(Lang::getLang(QStringLiteral("country")), country);
        QCOMPARE(Lang::getLang(QStringLiteral("table")), table);
    }

    // populateLang overwrites texts in place, so each language is filled in twice, the second time
    // over the other one's texts. Each key of the table is compared, so a text that survived from
    // the other language shows up.
    void switchingBackAndForthLeavesNoTextBehind() {
        const auto english = expectedTexts(true);
        const auto romanian = expectedTexts(false);
        for (const QString& code : {Lang::EN_LANG, Lang::RO_LANG, Lang::EN_LANG, Lang::RO_LANG}) {
            Lang::populateLang(code);
            const auto& expected = code == Lang::EN_LANG ? english : romanian;
            for (auto it = expected.begin(); it != expected.end(); ++it)
                QCOMPARE(Lang::getLang(it.key()), it.value());
        }
    }

    // The lookup is exact: neither case nor blanks are evened out, so "save " misses although
    // "save" exists. A caller can tell a missing text only by getting its own key back.
    void missingKeyReadsAsItself_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("capital letter") << QStringLiteral("Other games");
        QTest::newRow("unknown") << QStringLiteral("standart_message99");
        QTest::newRow("blank added") << QStringLiteral("save ");
        QTest::newRow("empty") << QString();
    }
    void missingKeyReadsAsItself() {
        QFETCH(QString, key);
        for (const QString& code : {Lang::EN_LANG, Lang::RO_LANG}) {
            Lang::populateLang(code);
            QCOMPARE(Lang::getLang(key), key);
        }
    }

    // Texts as the screens join them with names and numbers: blanks, apostrophes and placeholders exact.
    void exactTexts_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("romanian");
        // The colon belongs to the text, so a screen that adds its own would show two.
        QTest::newRow("country, with its colon")
            << QStringLiteral("country") << QStringLiteral("Country:") << QStringLiteral("Tara:");
        // "masa " ends in a blank and "table" does not. Trimming the catalogue would change the
        // Romanian text only.
        QTest::newRow("blank at the end in Romanian only")
            << QStringLiteral("table") << QStringLiteral("table") << QStringLiteral("masa ");
        // The English text has a blank at both ends, the Romanian one only in front.
        QTest::newRow("blanks at both ends")
            << QStringLiteral("framework_games_join_game_invitation_message")
            << QStringLiteral(" invites you to join the game number ")
            << QStringLiteral(" te invita sa te alaturi la partida cu numarul");
        QTest::newRow("trailing blank")
            << QStringLiteral("framework_games_options_message_2") << QStringLiteral("Options: timeout ")
            << QStringLiteral("Optiuni: timeout ");
        QTest::newRow("leading blank")
            << QStringLiteral("framework_game_table_has_left_message")
            << QStringLiteral(" has left the game.") << QStringLiteral(" a plecat.");
        // The grave accents stand in the English text only and are compared as they are. Turning
        // them into straight apostrophes breaks this row.
        QTest::newRow("grave accents")
            << QStringLiteral("standart_message28")
            << QStringLiteral(
                   "You`ve been kicked out due a technical error. Reconnect, we`re waiting for you to play!")
            << QStringLiteral(
                   "Ai iesit din joc din cauza unei erori tehnice. Reconecteaza-te, te asteptam la joc!");
        QTest::newRow("straight apostrophe")
            << QStringLiteral("standart_message98")
            << QStringLiteral("The game you were invited to doesn't exist anymore.")
            << QStringLiteral("Partida la care ai fost invitat nu mai exista.");
        // The compiler joins neighbouring literals without adding anything, so each blank at a
        // line end below is part of the text. The double blank stands after "xenophobic," and the
        // Romanian text has a blank before a comma.
        QTest::newRow("double blank kept")
            << QStringLiteral("standart_message50")
            << QStringLiteral(
                   "Players who use defamatory language, abusive, vulgar statements, racist, antisemitic, "
                   "xenophobic,  messages promoting sexual content or offers of sale points are "
                   "sanctioned by deleting their account (including loss of points)!!!")
            << QStringLiteral(
                   "Jucatorii care folosesc limbaj defaimator, injurii, afirmatii vulgare, rasiste, "
                   "antisemite, xenofobe , mesajele cu continut sexual sau promoveaza oferte de "
                   "vanzare-cumparare puncte sunt sanctionati prin stergerea contului (inclusiv "
                   "pierderea punctelor)!!!");
        // getLang returns the $1$ markers unfilled. The two languages may place them differently
        // in the sentence, but both need all three.
        QTest::newRow("placeholders")
            << QStringLiteral("server_message_won_pot_comision")
            << QStringLiteral("$1$ won $2$ points ($3$ commission)")
            << QStringLiteral("$1$ a castigat potul de $2$ de puncte ($3$ comision)");
        // Both languages give the same Romanian sentence, so this key cannot show whether a switch
        // of language took effect.
        QTest::newRow("the same in both languages")
            << QStringLiteral("framework_game_table_partner_did_not_return_message")
            << QStringLiteral("Partenerul nu a revenit in timp util. Din acest moment ai optiunea incheierii "
                              "partidei.")
            << QStringLiteral("Partenerul nu a revenit in timp util. Din acest moment ai optiunea incheierii "
                              "partidei.");
        // A key may contain a blank, so code that handles keys must not split or trim them.
        QTest::newRow("key with a blank")
            << QStringLiteral("login error") << QStringLiteral("Wrong username or password.")
            << QStringLiteral("Parola sau nume de utilizator gresite.");
    }
    void exactTexts() {
        QFETCH(QString, key);
        QFETCH(QString, english);
        QFETCH(QString, romanian);
        // English first, then Romanian in the same row: the second populateLang has to replace the
        // text the first one put there.
        Lang::populateLang(Lang::EN_LANG);
        QCOMPARE(Lang::getLang(key), english);
        Lang::populateLang(Lang::RO_LANG);
        QCOMPARE(Lang::getLang(key), romanian);
    }

    void timeOutBoxHasTextsOfItsOwn() {
        for (const QString& code : {Lang::EN_LANG, Lang::RO_LANG}) {
            Lang::populateLang(code);
            for (const char* key : {"backg_time_out", "backg_victory", "backg_continue"}) {
                const QString text = Lang::getLang(QString::fromLatin1(key));
                // A missing key reads as itself, and these keys start with "backg_", so a text
                // with that start means that there is no entry. The key is passed on as the
                // failure message.
                QVERIFY2(!text.isEmpty() && !text.startsWith(QStringLiteral("backg_")), key);
            }
        }
        // Having a text is not enough: a text copied from one language to the other would pass the
        // loop above, so one key is compared across both.
        Lang::populateLang(Lang::EN_LANG);
        const QString english = Lang::getLang(QStringLiteral("backg_victory"));
        Lang::populateLang(Lang::RO_LANG);
        QVERIFY(Lang::getLang(QStringLiteral("backg_victory")) != english);
    }

    void paymentErrorEndsWithTheSupportAddress() {
        const QString address = platform::BuildSettings::current().paymentSupportAddress;
        // With an empty address the check below would shrink to "ends with a full stop" and pass
        // without any address in the text.
        QVERIFY(!address.isEmpty());
        for (const QString& code : {Lang::EN_LANG, Lang::RO_LANG}) {
            Lang::populateLang(code);
            const QString text = Lang::getLang(QStringLiteral("payment_error"));
            QVERIFY2(text.endsWith(address + QLatin1Char('.')), qPrintable(text));
            // No brace may be left over, which shows that the placeholder was replaced and not
            // merely followed by the address.
            QVERIFY(!text.contains(QLatin1Char('{')));
        }
    }

    void bothLanguagesHoldTheSameKeys() {
        const QStringList english = Lang::keys(Lang::EN_LANG);
        const QStringList romanian = Lang::keys(Lang::RO_LANG);
        // The lists are compared item by item, so the order counts as well as the keys. The size
        // below is 168 + 3 + 1 + 1 = 173 and has to be raised with each key added to the table.
        QCOMPARE(english, romanian);
        // The tables' 168 keys, the three texts of the table's time-out box, the help screen's message and
        // the lobby's open-game failure.
        QCOMPARE(english.size(), 173);
    }

    // One entry a key: a second one would silently overwrite the first one's texts.
    void everyKeyIsAssignedOnce() {
        QSet<QString> seen;
        for (const Lang::Entry& entry : Lang::builtInTable()) {
            QVERIFY2(!seen.contains(entry.key), qPrintable(entry.key));
            seen.insert(entry.key);
        }
    }

    // The texts are written without diacritics and with no other characters outside ASCII.
    void textsArePlainAscii() {
        // The range 0x20 to 0x7E also rules out tabs, line breaks and the delete character, and it
        // holds for the keys as well as the texts.
        for (const Lang::Entry& entry : Lang::builtInTable()) {
            for (const QString& text : {entry.key, entry.en, entry.ro}) {
                // A QChar is one UTF-16 unit. A character beyond the basic plane arrives as two
                // surrogates, both far above 0x7F, so it is refused too.
                for (const QChar c : text)
                    QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(entry.key));
            }
        }
    }

    // Every key that the client's code names exists in both languages: the literals passed to getLang, and
    // every literal of a key family's form wherever it stands (tables of keys, keys passed on to a helper).
    void everyKeyTheCodeNamesExists() {
        // The path starts from the test's own source folder, so the source tree has to be present
        // where the test runs. The check on the folder matters: without it a wrong path would give
        // no files and no missing keys.
        const QDir sources(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src"));
        QVERIFY2(sources.exists(), qPrintable(sources.path()));
        // Captures the literal that directly follows getLang(, bare or in one of the listed
        // wrappers: getLang(QStringLiteral("save")) gives save. A call with a variable does not
        // match, which is what the second expression makes up for.
        static const QRegularExpression call(QStringLiteral(
            "getLang\\(\\s*(?:QStringLiteral\\(\\s*|QLatin1String\\(\\s*|QString::fromLatin1\\(\\s*|u)?"
            "\"((?:[^\"\\\\]|\\\\.)*)\""));
        // The literal has to end in a letter or digit right before its closing quote. So
        // "locul_%1" and a bare prefix such as "payment_" are passed over, being only the start of
        // a key. A new key family has to be added to this list to be found.
        static const QRegularExpression familyLiteral(QStringLiteral(
            "\"((?:framework_|tab_|standart_message|server_message_|guest_to_facebook|registration_error_|"
            "melding_error_|payment_|color_|locul_|backg_|error_)[a-z0-9_]*[a-z0-9]|valid[0-9])\""));
        // Collected over all files and checked after the loop, so one run reports every missing
        // key with its language and file.
        QStringList missing;
        QSet<QString> asked;
        QDirIterator it(sources.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(file.readAll());
            QStringList keys;
            // The file is searched as a whole, not line by line, so a call whose literal stands on
            // the next line is found as well. A key that fits both expressions is listed twice
            // here but counted once in the set.
            for (const QRegularExpressionMatch& m : call.globalMatch(code))
                keys.append(m.captured(1));
            for (const QRegularExpressionMatch& m : familyLiteral.globalMatch(code))
                keys.append(m.captured(1));
            for (const QString& key : keys) {
                // The server's out-of-points code: the table shows "buy_points" for it, by design.
                if (key == QLatin1String("standart_message99"))
                    continue;
                asked.insert(key);
                for (const QString& language : {Lang::EN_LANG, Lang::RO_LANG}) {
                    if (!Lang::hasKey(language, key))
                        missing.append(QStringLiteral("%1 (%2, %3)").arg(key, language, it.fileName()));
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
        // size() is a qsizetype, whose width depends on the platform, so it is cast to match %lld.
        qInfo("%lld catalogue keys named in the sources", qlonglong(asked.size()));
    }

    // Keys that screens and server lines form from a number: every number they can form has its text.
    void numberedFamiliesAreComplete_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("meld validation") << QStringLiteral("valid%1") << QList<int>{0, 1, 2, 3};
        QTest::newRow("places") << QStringLiteral("locul_%1") << QList<int>{1, 2, 3, 4};
        QTest::newRow("daily bonus refusals") << QStringLiteral("error_%1") << QList<int>{1, 2, 3, 4};
        QTest::newRow("registration refusals") << QStringLiteral("registration_error_%1") << QList<int>{1, 2};
        QTest::newRow("guest to Facebook")
            << QStringLiteral("guest_to_facebook_error_%1") << QList<int>{1, 2, 3, 4};
        QTest::newRow("meld rules") << QStringLiteral("melding_error_%1") << QList<int>{1, 2, 3, 4};
        QTest::newRow("server message codes")
            << QStringLiteral("standart_message%1")
            << QList<int>{0, 2, 7, 8, 10, 11, 13, 27, 28, 29, 50, 52, 53, 68, 70, 75, 76, 97, 98};
        QTest::newRow("chat refusals")
            << QStringLiteral("framework_games_chat_message_%1") << QList<int>{2, 3, 4};
    }
    void numberedFamiliesAreComplete() {
        QFETCH(QString, pattern);
        QFETCH(QList<int>, numbers);
        for (const int n : numbers) {
            // Server codes are padded to two digits: 2 gives "standart_message02" and 28 gives
            // "standart_message28". The other families use the plain number, as in "valid0" or
            // "locul_1".
            const QString key = pattern.arg(pattern.startsWith(QStringLiteral("standart"))
                                                ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))
                                                : QString::number(n));
            for (const QString& code : {Lang::EN_LANG, Lang::RO_LANG}) {
                Lang::populateLang(code);
                const QString text = Lang::getLang(key);
                // text != key rules out a missing entry, and the trimmed check rules out an entry
                // of blanks alone.
                QVERIFY2(text != key && !text.trimmed().isEmpty(), qPrintable(key + QLatin1Char(' ') + code));
            }
        }
        // There is no text for the code 99: the table shows the out-of-points text for it instead.
        QVERIFY(!Lang::hasKey(Lang::EN_LANG, QStringLiteral("standart_message99")));
    }

    // Cut-off JSON gives an empty list and an error text. Installing that list has to work:
    // lookups then fall back to the keys and hasKey finds nothing, although the built-in table was
    // in place a moment before.
    void unreadableDataLeavesEveryKeyAsItself() {
        QString error;
        const QList<Lang::Entry> entries = Lang::parseTable("{\"entries\": [", &error);
        QVERIFY(entries.isEmpty());
        QVERIFY(!error.isEmpty());
        Lang::installTable(entries);
        Lang::populateLang(Lang::EN_LANG);
        QCOMPARE(Lang::getLang(QStringLiteral("save")), QStringLiteral("save"));
        QVERIFY(!Lang::hasKey(Lang::EN_LANG, QStringLiteral("save")));
    }

    void malformedEntriesAreSkippedOrAbsent() {
        // What each entry comes to: the one without a key and the 42 are skipped, b has no
        // Romanian text, and c has no English one because 7 is not a string. The second a
        // overwrites the first. That leaves a and b in English, a and c in Romanian.
        const QByteArray json = R"({"entries": [
            {"key": "a", "en": "A", "ro": "Ah"},
            {"en": "no key"},
            42,
            {"key": "b", "en": "B"},
            {"key": "c", "en": 7, "ro": ""},
            {"key": "a", "en": "A again", "ro": "Ah again"}
        ]})";
        QString error;
        Lang::installTable(Lang::parseTable(json, &error));
        // Bad entries are not a parse error: the JSON itself is sound, so the error text stays
        // empty and the good entries are used.
        QVERIFY(error.isEmpty());
        QCOMPARE(Lang::keys(Lang::EN_LANG), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(Lang::keys(Lang::RO_LANG), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
        // Romanian has to come first. populateLang never removes a text, so after English b would
        // still read "B" instead of its own key.
        Lang::populateLang(Lang::RO_LANG);
        QCOMPARE(Lang::getLang(QStringLiteral("a")), QStringLiteral("Ah again"));
        QCOMPARE(Lang::getLang(QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(Lang::getLang(QStringLiteral("c")), QString(QStringLiteral("")));
        // QCOMPARE holds a null and an empty QString to be equal, so this needs a check of its
        // own.
        QVERIFY(!Lang::getLang(QStringLiteral("c")).isNull());
        // Switching keeps entries the other language lacks: they are overwritten, never removed.
        Lang::populateLang(Lang::EN_LANG);
        QCOMPARE(Lang::getLang(QStringLiteral("b")), QStringLiteral("B"));
        QCOMPARE(Lang::getLang(QStringLiteral("c")), QString(QStringLiteral("")));
    }
};

// The class is declared in a source file, so its moc output has to be included after it. Without
// that include the test does not link.
QTEST_MAIN(TestLang)
#include "tst_lang.moc"
