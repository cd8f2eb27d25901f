// The client program checks its settings file before anything starts: a file it cannot use ends it with
// status 2 and a line naming the fields at fault, never their values.
#include "support/Warnings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// In milliseconds, so half a minute for the client to start, do its work and end by itself.
constexpr int WAIT_MS = 30000;

// The settings built into the program as a resource; an empty object if the resource cannot be
// opened. They are the base of the files written below and the source of the values that must not
// be printed.
QJsonObject builtInJson() {
    QFile file(QStringLiteral(":/config/settings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(_dir.isValid()); }
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void clientChecksItsSettingsFile_data() {
        QTest::addColumn<QString>("key"); // empty: no file at all
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QJsonValue local(QStringLiteral("http://127.0.0.1:9"));
        QTest::newRow("usable") << "webHost" << local << 0 << QString();
        QTest::newRow("no such file") << QString() << QJsonValue() << 2 << "none.json";
        QTest::newRow("host not a web address")
            << "webHost" << QJsonValue(QStringLiteral("ftp://web.example")) << 2
            << "\"webHost\" must be an http:// or https:// address";
        QTest::newRow("key of the wrong type")
            << "ENCRIPTION_KEY" << QJsonValue(12) << 2 << "\"ENCRIPTION_KEY\" must be text";
    }

    // A usable file starts the client; --screenshot writes into the folder the client was started in.
    void clientChecksItsSettingsFile() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(int, status);
        QFETCH(QString, message);
        QString settings = _dir.filePath(QStringLiteral("none.json"));
        if (!key.isEmpty()) {
            QJsonObject json = builtInJson();
            // The hosts are pointed at the local machine first and the row's own value goes in
            // after them. The other order would overwrite the "webHost" rows, and the file meant
            // to be refused would be a usable one.
            for (const char* host : {"webHost", "paymentHost", "imageHost", "helpHost"})
                json.insert(QLatin1String(host), QStringLiteral("http://127.0.0.1:9"));
            json.insert(key, value);
            settings = _dir.filePath(QStringLiteral("settings.json"));
            // The file lives in this block only, so it is closed and its content written out
            // before the client starts and reads it.
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QJsonDocument(json).toJson());
        }
        const QString shot = _dir.filePath(QStringLiteral("shot.png"));
        // All rows share one folder. A picture left by the usable row would make a later, refused
        // row look as if the client had drawn something.
        QFile::remove(shot);

        QProcess client;
        client.setWorkingDirectory(_dir.path());
        client.start(QStringLiteral(KAVELTO_CLIENT_BINARY),
                     {QStringLiteral("--settings"), settings, QStringLiteral("--screenshot"),
                      QStringLiteral("shot.png"), QStringLiteral("--screenshot-after"), QStringLiteral("0")});
        QVERIFY2(client.waitForFinished(WAIT_MS), qPrintable(client.errorString()));
        const QString err = QString::fromLocal8Bit(client.readAllStandardError());
        // An exit code means something only after a normal exit, so a crash is ruled out before
        // the code is compared.
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QVERIFY2(client.exitCode() == status, qPrintable(err));
        QCOMPARE(QFile::exists(shot), status == 0);
        if (status != 0) {
            QVERIFY2(err.contains(QLatin1String("kaveltoRummy: the settings file")), qPrintable(err));
            QVERIFY2(err.contains(message), qPrintable(err));
            // The looked-for texts come from the built-in settings because the file was made from
            // them: what the client read for these keys, unless the row replaced it, is what its
            // message must not repeat.
            const QJsonObject builtIn = builtInJson();
            for (const char* secret : {"ENCRIPTION_KEY", "GOOGLE_PLAY_LICENSE_KEY", "analyticsKey"})
                QVERIFY(!err.contains(builtIn.value(QLatin1String(secret)).toString()));
        }
    }

private:
    // Made once for the whole class and removed with it, together with the settings file and the
    // picture.
    QTemporaryDir _dir;
};

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
