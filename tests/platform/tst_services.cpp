// The platform layer's own rules: the build settings file, local storage, the address opener, the device
// id, the analytics stand-in and the desktop life cycle with its device keys.
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/LocalStorage.h"
#include "platform/Services.h"
#include "support/FakeSoftKeyboard.h"
#include "support/Warnings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using platform::BuildSettings;

namespace {

// Reads the settings compiled into the program as a raw JSON object, without going through
// BuildSettings. An unopened or unparsable resource gives an empty object, so rows built on it
// then fail in the tests instead of crashing here.
QJsonObject builtInJson() {
    QFile file(QStringLiteral(":/config/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The pattern is anchored at both ends, so the whole text must fit: "12a" does not match "\\d+"
// although it holds digits.
bool matches(const QString& text, const char* pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)))
        .match(text)
        .hasMatch();
}

// A window that counts the keys that reach it.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    // The base handler is not called, so each press that gets this far is counted once and stays
    // accepted. Auto-repeat presses count too.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

} // namespace

// Qt Test runs initTestCase once, then init before each test function and each data row. The slots
// share only _dir and the two environment variables that point into it, so they do not depend on
// one another's order.
class TestPlatformServices : public QObject {
    Q_OBJECT
private slots:
    // Set again before every row, because a warning that a test does not announce has to fail that
    // test and not a later one.
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void initTestCase() {
        // A failure here keeps every test from running, so no storage test can fall back to the
        // user's own folders.
        QVERIFY(_dir.isValid());
        // Both variables must be set before the first storage path is worked out. The storage test
        // relies on this when it expects its file below "/data/" in the temporary folder.
        qputenv("XDG_DATA_HOME", _dir.path().toUtf8() + "/data");
        qputenv("XDG_CONFIG_HOME", _dir.path().toUtf8() + "/config");
    }

    // --- build settings ----------------------------------------------------------------------------

    void builtInSettingsHaveEveryValueInItsForm() {
        BuildSettings s;
        QString error;
        // The resource goes through the same loader as an outside file, so this also proves that
        // the built-in file passes every check the loader makes.
        QVERIFY2(BuildSettings::loadFile(QStringLiteral(":/config/settings.json"), &s, &error),
                 qPrintable(error));
        for (const QString& host : {s.webHost, s.paymentHost, s.imageHost, s.helpHost})
            QVERIFY2(host.startsWith(QLatin1String("https://")), qPrintable(host));
        // Only the shape is checked, four groups of one to three digits. A group such as 999 would
        // pass.
        QVERIFY(matches(s.gameServerAddress, "\\d{1,3}(\\.\\d{1,3}){3}"));
        QCOMPARE(s.gameServerPort, quint16(4447));
        QVERIFY(s.APP_URL.startsWith(QLatin1String("https://")));
        QVERIFY(s.storePagePrefix.startsWith(QLatin1String("https://")));
        QVERIFY(matches(s.FACEBOOK_APP_ID, "\\d+"));
        QCOMPARE(s.CURRENT_VERSION, QStringLiteral("1.3"));
        QVERIFY(matches(s.ENCRIPTION_KEY, "[a-z]{18}"));
        // 392 symbols in all, which is 98 whole Base64 groups of four; the fill sign may stand
        // only in the last two places. A failed check prints the expression and not the key.
        QVERIFY(matches(s.GOOGLE_PLAY_LICENSE_KEY, "[A-Za-z0-9+/]{390}[A-Za-z0-9+/=]{2}"));
        QVERIFY(matches(s.PROJECT_NUMBER, "\\d{13}"));
        // The counts here and for slotGames are exact, so adding or removing an entry in the
        // settings file means changing this test as well.
        QCOMPARE(s._adminArray.size(), 6);
        QVERIFY(!s.adUnitId.isEmpty());
        QVERIFY(matches(s.analyticsKey, "[A-Z0-9]{20}"));
        QVERIFY(matches(s.deviceIdSalt, "[a-z]{7}"));
        QCOMPARE(s.slotGames.size(), 7);
        for (const platform::SlotGame& game : s.slotGames)
            QVERIFY(!game.nameEn.isEmpty() && !game.nameRo.isEmpty() && !game.packageId.isEmpty());
        QVERIFY(!s.paymentSupportAddress.isEmpty());
    }

    void addressesJoinHostAndPath_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "https://web.example"
                               << "/mobile/rooms"
                               << "https://web.example/mobile/rooms";
        // The host's closing slash and the path's opening slash must become one: "18080/" and
        // "/swf" join as "18080/swf".
        QTest::newRow("host ends with a slash") << "http://127.0.0.1:18080/"
                                                << "/swf/help_rummy.xml"
                                                << "http://127.0.0.1:18080/swf/help_rummy.xml";
    }
    void addressesJoinHostAndPath() {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, address);
        QCOMPARE(BuildSettings::joinAddress(host, path), address);
        BuildSettings s;
        // The prefix already ends in "id=", so the package id is put straight behind it with no
        // separator.
        s.storePagePrefix = QStringLiteral("https://store.example/details?id=");
        QCOMPARE(s.storePageAddress(QStringLiteral("com.a.b")),
                 QStringLiteral("https://store.example/details?id=com.a.b"));
    }

    // Every field of the file is checked before the client uses any: each missing or ill-formed one is
    // named (never with its value, some are secrets) and nothing is taken from a refused file.
    void settingsFileIsCheckedField_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: the field is taken out
        QTest::addColumn<QString>("problem");  // empty: the file is read
        // Undefined is not the same as a JSON null. Undefined makes the test remove the field,
        // while a null is written to the file and must be refused as the wrong type.
        const QJsonValue out(QJsonValue::Undefined);
        const QString address = QStringLiteral("must be an http:// or https:// address");
        const QString port = QStringLiteral("\"gameServerPort\" must be a whole number from 1 to 65535");
        const QString games = QStringLiteral("\"slotGames\" must be 7 rows");
        // Starts from the valid seven rows and drops one, so the count is the only thing wrong
        // with the list.
        QJsonArray sixGames = builtInJson().value(QLatin1String("slotGames")).toArray();
        sixGames.removeLast();
        QJsonArray gameWithoutRo = builtInJson().value(QLatin1String("slotGames")).toArray();
        // The fourth of seven rows loses its nameRo while the count stays right, so one bad row
        // must be enough to refuse the whole list.
        gameWithoutRo.replace(3, QJsonObject{{QStringLiteral("nameEn"), QStringLiteral("Poker")},
                                             {QStringLiteral("packageId"), QStringLiteral("com.x")}});
        QJsonArray gameNotARow = builtInJson().value(QLatin1String("slotGames")).toArray();
        // Still seven entries, but the first is a text instead of an object, so a check of the
        // length alone would let it through.
        gameNotARow.replace(0, QStringLiteral("Rummy"));

        // An empty key with a null value changes nothing in the test body, so the built-in file is
        // read as it stands.
        QTest::newRow("as built in") << QString() << QJsonValue() << QString();
        // Plain http is accepted, and the closing slash is kept in the stored host; removing it is
        // left to joinAddress.
        QTest::newRow("http host") << "webHost" << QJsonValue(QStringLiteral("http://127.0.0.1:18080/"))
                                   << QString();
        // A field the loader does not know is passed over and does not make the file invalid.
        QTest::newRow("unknown field") << "extra" << QJsonValue(1) << QString();
        QTest::newRow("host missing") << "webHost" << out << "\"webHost\" is missing";
        QTest::newRow("host a number") << "helpHost" << QJsonValue(5) << "\"helpHost\" must be text";
        QTest::newRow("host without scheme") << "paymentHost" << QJsonValue(QStringLiteral("pay.example"))
                                             << QStringLiteral("\"paymentHost\" ") + address;
        QTest::newRow("host ftp") << "imageHost" << QJsonValue(QStringLiteral("ftp://img.example"))
                                  << QStringLiteral("\"imageHost\" ") + address;
        QTest::newRow("host file") << "webHost" << QJsonValue(QStringLiteral("file:///etc"))
                                   << QStringLiteral("\"webHost\" ") + address;
        // The scheme is a permitted one here, so only a check for the host part itself can refuse
        // this address.
        QTest::newRow("host without a host") << "webHost" << QJsonValue(QStringLiteral("https://"))
                                             << QStringLiteral("\"webHost\" ") + address;
        QTest::newRow("host empty") << "helpHost" << QJsonValue(QString())
                                    << QStringLiteral("\"helpHost\" ") + address;
        QTest::newRow("port missing") << "gameServerPort" << out << "\"gameServerPort\" is missing";
        QTest::newRow("port as text") << "gameServerPort" << QJsonValue(QStringLiteral("4447")) << port;
        // 0 and 65536 lie just outside the permitted range on either side. 65536 would also wrap
        // to 0 if it were put into a quint16 unchecked.
        QTest::newRow("port 0") << "gameServerPort" << QJsonValue(0) << port;
        QTest::newRow("port 65536") << "gameServerPort" << QJsonValue(65536) << port;
        // Cutting off the fraction would give the valid port 4447, so the loader has to refuse the
        // number before converting it.
        QTest::newRow("port not whole") << "gameServerPort" << QJsonValue(4447.5) << port;
        QTest::newRow("version missing") << "CURRENT_VERSION" << out << "\"CURRENT_VERSION\" is missing";
        QTest::newRow("version a number")
            << "CURRENT_VERSION" << QJsonValue(1.3) << "\"CURRENT_VERSION\" must be text";
        QTest::newRow("secret null") << "ENCRIPTION_KEY" << QJsonValue(QJsonValue::Null)
                                     << "\"ENCRIPTION_KEY\" must be text";
        // The real key is wrapped in a list, so the value is in the refused file and the test body
        // can check that the message does not repeat it.
        QTest::newRow("secret in a list")
            << "GOOGLE_PLAY_LICENSE_KEY"
            << QJsonValue(QJsonArray{builtInJson().value(QLatin1String("GOOGLE_PLAY_LICENSE_KEY"))})
            << "\"GOOGLE_PLAY_LICENSE_KEY\" must be text";
        // One entry of the wrong type spoils the list, even though the text before it is good.
        QTest::newRow("admins with a number")
            << "_adminArray" << QJsonValue(QJsonArray{QStringLiteral("a"), 3})
            << "\"_adminArray\" must be a list of texts";
        QTest::newRow("admins not a list") << "_adminArray" << QJsonValue(QStringLiteral("admin1"))
                                           << "\"_adminArray\" must be a list of texts";
        QTest::newRow("six games") << "slotGames" << QJsonValue(sixGames) << games;
        QTest::newRow("game without nameRo") << "slotGames" << QJsonValue(gameWithoutRo) << games;
        QTest::newRow("game not a row") << "slotGames" << QJsonValue(gameNotARow) << games;
        QTest::newRow("desktop store")
            << "desktopStore" << QJsonValue(QJsonObject{{QStringLiteral("chips_1"), QStringLiteral("1 EUR")}})
            << QString();
        QTest::newRow("desktop store with a number")
            << "desktopStore" << QJsonValue(QJsonObject{{QStringLiteral("chips_1"), 1}})
            << "\"desktopStore\" must be an object of texts";
        // An empty list holds no entry that could be wrong, so it must be refused for its own
        // type.
        QTest::newRow("desktop store a list")
            << "desktopStore" << QJsonValue(QJsonArray{}) << "\"desktopStore\" must be an object of texts";
        QTest::newRow("games missing") << "slotGames" << out << "\"slotGames\" is missing";
    }

    void settingsFileIsCheckedField() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, problem);
        QJsonObject json = builtInJson();
        // Three cases: an undefined value takes the field out, a named key is set or replaced, and
        // an empty key leaves the object untouched.
        if (value.isUndefined())
            json.remove(key);
        else if (!key.isEmpty())
            json.insert(key, value);

        BuildSettings s;
        // A marker that no row uses as a host. If it is still there after a refusal, the loader
        // has not written to this field.
        s.webHost = QStringLiteral("before");
        QString error;
        // The result is kept in a variable because both branches below need it, along with the
        // error text from the same call.
        const bool read = BuildSettings::loadJson(QJsonDocument(json).toJson(), &s, &error);
        if (problem.isEmpty()) {
            QVERIFY2(read, qPrintable(error));
            // Compared with the JSON that was sent and not with the built-in file, since the "http
            // host" row replaces this very field.
            QCOMPARE(s.webHost, json.value(QLatin1String("webHost")).toString());
            QCOMPARE(s.gameServerPort, quint16(4447));
            QCOMPARE(s.slotGames.size(), 7);
            return;
        }
        QVERIFY(!read);
        // Only the start is compared, so the loader may add detail after the fixed wording.
        QVERIFY2(error.startsWith(problem), qPrintable(error));
        // Problems are joined with "; ", so a message without a semicolon names exactly one.
        QCOMPARE(error.count(u';'), 0); // that field alone
        QCOMPARE(s.webHost, QStringLiteral("before"));
        // Checked for every refused row, whichever field was at fault, so no message may carry any
        // of these four values.
        for (const char* secret :
             {"ENCRIPTION_KEY", "GOOGLE_PLAY_LICENSE_KEY", "analyticsKey", "deviceIdSalt"})
            QVERIFY(!error.contains(builtInJson().value(QLatin1String(secret)).toString()));
    }

    void settingsFileNamesEveryProblem() {
        // Three different faults in one file: a field removed, a port given as text and a salt
        // given as a number. The loader must go on after the first one.
        QJsonObject json = builtInJson();
        json.remove(QStringLiteral("webHost"));
        json.insert(QStringLiteral("gameServerPort"), QStringLiteral("x"));
        json.insert(QStringLiteral("deviceIdSalt"), 7);
        BuildSettings s;
        QString error;
        QVERIFY(!BuildSettings::loadJson(QJsonDocument(json).toJson(), &s, &error));
        // The order is part of the check. QJsonObject writes its keys sorted, which would put
        // deviceIdSalt first, so the expected order is the loader's own and not that of the file.
        QCOMPARE(error.split(QStringLiteral("; ")),
                 (QStringList{QStringLiteral("\"webHost\" is missing"),
                              QStringLiteral("\"gameServerPort\" must be a whole number from 1 to 65535"),
                              QStringLiteral("\"deviceIdSalt\" must be text")}));
    }

    void settingsFileThatIsNotAnObjectIsRefused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("problem");
        // Text that cannot be parsed and valid JSON of the wrong kind get different messages.
        // Empty input belongs to the first group.
        QTest::newRow("cut short") << QByteArrayLiteral("{\"webHost\": ") << QStringLiteral("not JSON");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("not JSON");
        QTest::newRow("a list") << QByteArrayLiteral("[1, 2]") << QStringLiteral("not a JSON object");
    }

    void settingsFileThatIsNotAnObjectIsRefused() {
        QFETCH(QByteArray, json);
        QFETCH(QString, problem);
        BuildSettings s;
        // Same marker as in the field test: a refused document must leave the caller's settings as
        // they were.
        s.webHost = QStringLiteral("before");
        QString error;
        QVERIFY(!BuildSettings::loadJson(json, &s, &error));
        QVERIFY2(error.startsWith(problem), qPrintable(error));
        QCOMPARE(s.webHost, QStringLiteral("before"));
        QVERIFY(!BuildSettings::loadFile(_dir.path() + QStringLiteral("/none.json"), &s, &error));
        QVERIFY(!error.isEmpty());
    }

    // --- storage -----------------------------------------------------------------------------------

    void storageIsFlushedAtOnceUnderTheDataLocation() {
        platform::LocalStorage writer(QStringLiteral("kavelto_rummy"));
        // Holds only because initTestCase moved the data location; the trailing slash keeps a
        // sibling such as "/data2" from matching.
        QVERIFY(writer.fileName().startsWith(_dir.path() + QStringLiteral("/data/")));
        // The writer stays open until the end of the test, so the reader below can find the value
        // only if setValue has already passed it on.
        writer.setValue(QStringLiteral("cid"), QStringLiteral("c42"));
        {
            // Another reader (a later run) sees the value without the writer being closed.
            platform::LocalStorage reader(QStringLiteral("kavelto_rummy"));
            QCOMPARE(reader.text(QStringLiteral("cid")), QStringLiteral("c42"));
            QVERIFY(!reader.contains(QStringLiteral("user_name")));
            // A missing key reads as an empty text, so contains is the way to tell a missing value
            // from a stored empty one.
            QCOMPARE(reader.text(QStringLiteral("user_name")), QString());
        }
        // The owner must be able to read the file, while neither the group nor others may.
        const QFile::Permissions permissions = QFileInfo(writer.fileName()).permissions();
        QVERIFY(permissions & QFile::ReadOwner);
        QVERIFY(!(permissions & (QFile::ReadGroup | QFile::ReadOther)));

        // Each name is its own store, and a name never leaves the storage folder.
        platform::LocalStorage other(QStringLiteral("kavelto_rummy2"));
        // The second name merely extends the first, so a store looked up by prefix would wrongly
        // find the value here.
        QVERIFY(!other.contains(QStringLiteral("cid")));
        // Both the parent step and the slashes must lose their meaning as a path. The result has
        // to lie directly in the folder that holds the ordinary store.
        const QString odd = platform::LocalStorage::pathFor(QStringLiteral("../x/y"));
        QCOMPARE(QFileInfo(odd).absolutePath(), QFileInfo(writer.fileName()).absolutePath());
    }

    // --- address opener ----------------------------------------------------------------------------

    void onlyWebAddressesAreOpened_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://store.example/details?id=com.a" << true;
        QTest::newRow("http") << "http://example.org/" << true;
        // QUrl turns the scheme into lower case, so this address passes the same comparison as the
        // plain one.
        QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("store scheme") << "market://details?id=com.a" << false;
        QTest::newRow("custom scheme") << "intent://x#Intent;end" << false;
        // A permitted scheme is not enough; an address without a host is refused.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("relative") << "/mobile/rooms" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesAreOpened() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // Replaces only the last step. The inherited open does the checking and calls openAllowed
        // for addresses that pass, so no real browser starts. Inside the struct, opened is the
        // list; outside, it is the expected result of the row.
        struct Recorder : platform::AddressOpener {
            QStringList opened;
            bool openAllowed(const QUrl& url) override {
                opened << url.toString();
                return true;
            }
        } recorder;
        // The answer alone would not do: a refused address must also never reach openAllowed,
        // which the count below shows.
        QCOMPARE(recorder.open(QUrl(address)), opened);
        QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    }

    // --- device id and analytics -------------------------------------------------------------------

    void deviceIdIsASaltedHashAnsweredLater() {
        // The salt comes first and the machine id follows with nothing between them, so the hashed
        // bytes are "saltwrdmachine-1". SHA-256 gives 32 bytes, hence 64 hex digits.
        const QString id = platform::DesktopDeviceId::saltedHash(QStringLiteral("saltwrd"), "machine-1");
        QCOMPARE(id, QString::fromLatin1(
                         QCryptographicHash::hash("saltwrdmachine-1", QCryptographicHash::Sha256).toHex()));
        QVERIFY(matches(id, "[0-9a-f]{64}"));
        // With the same machine and another salt the id must differ, so changing the salt changes
        // every device id.
        QVERIFY(id != platform::DesktopDeviceId::saltedHash(QStringLiteral("another"), "machine-1"));

        platform::DesktopDeviceId service;
        // Skips the rest of this test only; the hash itself has been checked by now without
        // needing a real machine id.
        if (!service.isSupported())
            QSKIP("no machine id on this machine");
        QString answer;
        QObject context;
        service.requestId(QStringLiteral("saltwrd"), &context, [&](const QString& value) { answer = value; });
        QVERIFY(answer.isEmpty()); // never inside the request
        // Runs the event loop until the answer arrives, since it is delivered only after requestId
        // has returned.
        QTRY_VERIFY(!answer.isEmpty());
        QVERIFY(matches(answer, "[0-9a-f]{64}"));

        // The asker gone, nothing answers.
        int late = 0;
        auto gone = std::make_unique<QObject>();
        service.requestId(QStringLiteral("saltwrd"), gone.get(), [&](const QString&) { ++late; });
        // The asker is destroyed before the event loop runs again, so the request is still open at
        // this point.
        gone.reset();
        // Events must be processed here; without the wait, late would be 0 simply because nothing
        // had had a chance to answer.
        QTest::qWait(20);
        QCOMPARE(late, 0);
    }

    void analyticsStandInKeepsNoKey() {
        platform::DesktopAnalytics analytics;
        analytics.setAppVersion(QStringLiteral("android Rummy 1.3"));
        // The key is passed in but the log keeps the bare call name, unlike setAppVersion and
        // logEvent, whose arguments are recorded.
        analytics.startSession(QStringLiteral("SECRETANALYTICSKEY00"));
        analytics.logEvent(QStringLiteral("Entered_in_login"));
        analytics.endSession();
        QCOMPARE(
            analytics.calls(),
            (QStringList{QStringLiteral("setAppVersion android Rummy 1.3"), QStringLiteral("startSession"),
                         QStringLiteral("logEvent Entered_in_login"), QStringLiteral("endSession")}));
        QVERIFY(!analytics.calls().join(u' ').contains(QLatin1String("SECRET")));
    }

    // The desktop's keyboard never opens; an installed one is used until it goes.
    void softKeyboardStandInNeverOpens() {
        // Kept as a reference so that the address can be compared at the end: the very same object
        // must be back in use, not just a similar one.
        platform::SoftKeyboard& desktop = platform::Services::softKeyboard();
        QVERIFY(!desktop.isShown());
        QVERIFY(desktop.rectangle().isEmpty());
        {
            // Constructing the fake installs it and leaving this block takes it out again, so the
            // block's extent decides which keyboard Services hands out.
            testsupport::FakeSoftKeyboard fake;
            QSignalSpy changes(&fake, &platform::SoftKeyboard::changed);
            QCOMPARE(&platform::Services::softKeyboard(), &fake);
            fake.open(QRectF(0, 300, 800, 180));
            QVERIFY(platform::Services::softKeyboard().isShown());
            QCOMPARE(platform::Services::softKeyboard().rectangle(), QRectF(0, 300, 800, 180));
            fake.close();
            // One change for opening and one for closing.
            QCOMPARE(changes.count(), 2);
        }
        QCOMPARE(&platform::Services::softKeyboard(), &desktop);
    }

    // --- life cycle and device keys ----------------------------------------------------------------

    void backgroundIsMinimisedOrHiddenNotAFocusLoss() {
        // Declared before the life cycle object, so it is destroyed after it and the pointer
        // handed over stays valid.
        QWidget window;
        platform::AppLifecycle lifecycle(&window);
        QSignalSpy down(&lifecycle, &platform::AppLifecycle::deactivated);
        QSignalSpy up(&lifecycle, &platform::AppLifecycle::activated);
        window.show();
        // Lets the events of the first show pass. That show must not count as a return, or the
        // later count of one activation would be two.
        QTest::qWait(20);

        // Sent by hand, so the test does not depend on a window manager moving the focus.
        QEvent focusLost(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &focusLost);
        QTest::qWait(20);
        QCOMPARE(down.count(), 0);

        window.setWindowState(Qt::WindowMinimized);
        QTRY_COMPARE(down.count(), 1);
        QVERIFY(lifecycle.isInBackground());
        window.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(up.count(), 1);

        // The second way into the background. The window was restored first, so this is a new
        // change and brings its own pair of signals.
        window.hide();
        QTRY_COMPARE(down.count(), 2);
        window.show();
        QTRY_COMPARE(up.count(), 2);
        // Checked again at the end, so that showing the window does not bring a further
        // deactivation.
        QCOMPARE(down.count(), 2);
    }

    void deviceKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("signal"); // "" when the key is left alone
        QTest::newRow("Escape is back") << int(Qt::Key_Escape) << "back";
        QTest::newRow("Menu is menu") << int(Qt::Key_Menu) << "menu";
        QTest::newRow("F1 is menu") << int(Qt::Key_F1) << "menu";
        QTest::newRow("Search is search") << int(Qt::Key_Search) << "search";
        // The last two rows expect no signal at all; their empty text also tells the test that the
        // key must arrive at the window.
        QTest::newRow("a letter goes on") << int(Qt::Key_A) << "";
        QTest::newRow("Return goes on") << int(Qt::Key_Return) << "";
    }
    void deviceKeys() {
        QFETCH(int, key);
        QFETCH(QString, signal);
        KeyCounter window;
        platform::AppLifecycle lifecycle(&window);
        QSignalSpy back(&lifecycle, &platform::AppLifecycle::backKey);
        QSignalSpy menu(&lifecycle, &platform::AppLifecycle::menuKey);
        QSignalSpy search(&lifecycle, &platform::AppLifecycle::searchKey);

        // A click is a press and a release, so this is the first of the two presses that count.
        QTest::keyClick(&window, Qt::Key(key));
        QTest::keyPress(&window, Qt::Key(key), Qt::NoModifier); // held: the repeat counts once
        // The last argument marks the event as auto-repeat. It is built by hand because that flag
        // has to be set on the press itself.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&window, &repeat);

        // Three presses are sent: the click, the new press and its repeat. A device key signals
        // for the first two, giving 2, while an ordinary key reaches the window all three times,
        // giving 3.
        QCOMPARE(back.count(), signal == QLatin1String("back") ? 2 : 0);
        QCOMPARE(menu.count(), signal == QLatin1String("menu") ? 2 : 0);
        QCOMPARE(search.count(), signal == QLatin1String("search") ? 2 : 0);
        // A device key goes no further; any other key reaches the window.
        QCOMPARE(window.keys, signal.isEmpty() ? 3 : 0);
    }

private:
    // Lives as long as the test object and deletes the folder with everything stored in it when
    // that object goes.
    QTemporaryDir _dir;
};

// The tests create widgets, which need a QApplication; this macro makes one before running them.
QTEST_MAIN(TestPlatformServices)
#include "tst_services.moc"
