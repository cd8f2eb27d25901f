// The stand-in's store: the seeded account, look-ups, passwords, guest nonces, and the file that keeps it
// all across restarts.
#include "standin/Clock.h"
#include "standin/Store.h"
#include "support/Warnings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using standin::ManualClock;
using standin::Store;
using standin::User;

namespace {

// The store is driven directly here, with no web server, and each test that needs one makes its
// own store and manual clock. A store has to be opened before it is used: tests about accounts and
// nonces open it without a path, and those about the file use a temporary directory that is
// removed at the end. What was written is read back apart from the store, through readJson or as
// raw bytes, so that a fault in the store's own reading cannot hide one in its writing. readJson
// gives an empty object for a file it cannot open or parse, which a caller sees as zero users.
QJsonObject readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestStore : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void theDemoAccountIsSeeded() {
        ManualClock clock;
        Store store(clock);
        QString error;
        QVERIFY2(store.open({}, &error), qPrintable(error));
        const std::optional<User> demo = store.userByLogin(QStringLiteral("demo"));
        QVERIFY(demo);
        QCOMPARE(demo->email, QStringLiteral("demo@example.invalid"));
        QVERIFY(Store::checkPassword(*demo, QStringLiteral("demo+1&2")));
        // This and the next check are the password as careless form encoding would damage it: the
        // plus turned into a space, and the text cut off at the ampersand.
        QVERIFY(!Store::checkPassword(*demo, QStringLiteral("demo 1&2")));
        QVERIFY(!Store::checkPassword(*demo, QStringLiteral("demo+1")));
        QVERIFY(!Store::checkPassword(*demo, QString()));
        // The login may be the e-mail as well as the name, in any mix of case, and leads to the
        // same cid.
        QCOMPARE(store.userByLogin(QStringLiteral("DEMO@example.INVALID"))->cid, demo->cid);
        QCOMPARE(store.userByCid(demo->cid)->name, QStringLiteral("demo"));
        // The creation time comes from the clock given to the store. It can be compared exactly
        // because nothing has moved that clock.
        QCOMPARE(demo->createdMs, clock.nowMs());
    }

    void customerIdsAre128RandomBits() {
        // A set drops duplicates, so it reaches 50 entries only if no two ids were the same.
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString cid = Store::newCid();
            // 32 hex digits of 4 bits each make the 128 bits. The test checks the form and the
            // lack of repeats, not how random the bits are.
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(cid).hasMatch());
            seen.insert(cid);
        }
        QCOMPARE(seen.size(), 50);
    }

    void namesAreUniqueWithoutRegardToCase() {
        ManualClock clock;
        Store store(clock);
        QString error;
        QVERIFY(store.open({}, &error));
        User ana;
        ana.name = QStringLiteral("Ana");
        ana.socialId = QStringLiteral("123456789012345");
        const std::optional<User> added = store.addUser(ana);
        QVERIFY(added);
        QVERIFY(!Store::checkPassword(*added, QString())); // no password: never signs in by one
        User again;
        again.name = QStringLiteral("ana");
        QVERIFY(!store.addUser(again));
        // A user without a name is refused too, not only one whose name is taken.
        QVERIFY(!store.addUser(User{}));
        QCOMPARE(store.userBySocialId(QStringLiteral("123456789012345"))->name, QStringLiteral("Ana"));
        // An empty id must find nobody, or it would match accounts that never had a social id.
        QVERIFY(!store.userBySocialId(QString()));

        // This is a copy, so the edits below reach the store only through updateUser, which knows
        // the account by its cid.
        User renamed = *store.userByName(QStringLiteral("demo"));
        renamed.name = QStringLiteral("ANA");
        QVERIFY(!store.updateUser(renamed)); // another's name
        renamed.name = QStringLiteral("Demo");
        renamed.rating = 2000;
        // The check for a taken name has to leave out the account being updated, or no one could
        // change the case of their own name.
        QVERIFY(store.updateUser(renamed)); // its own, in other letters
        QCOMPARE(store.userByName(QStringLiteral("demo"))->rating, 2000);
        User stranger;
        stranger.cid = Store::newCid();
        stranger.name = QStringLiteral("nobody");
        // The cid is new to the store, so there is nothing to update; updateUser does not add
        // accounts.
        QVERIFY(!store.updateUser(stranger));
    }

    void guestNoncesAreGoodOnceForFiveMinutes() {
        ManualClock clock;
        Store store(clock);
        QString error;
        QVERIFY(store.open({}, &error));
        const QString first = store.issueGuestNonce();
        // Issued before the first is used, to show that several nonces can be open at once and
        // that taking one leaves the others valid.
        const QString second = store.issueGuestNonce();
        QVERIFY(first != second);
        QVERIFY(store.takeGuestNonce(first));
        QVERIFY(!store.takeGuestNonce(first)); // a replay
        QVERIFY(!store.takeGuestNonce(QStringLiteral("made-up")));
        QVERIFY(!store.takeGuestNonce(QString()));
        // Exactly the full lifetime: the limit is inclusive, and one millisecond past it, as tried
        // below, is too late.
        clock.advance(int(Store::GUEST_NONCE_MS));
        QVERIFY(store.takeGuestNonce(second)); // at the very end of its time
        const QString stale = store.issueGuestNonce();
        // The age counts from this nonce's own issue. The clock has already moved by one lifetime,
        // and that part does not count against it.
        clock.advance(int(Store::GUEST_NONCE_MS) + 1);
        QVERIFY(!store.takeGuestNonce(stale));
    }

    // Every change is in the file at once; a restart finds accounts, guests' numbering and sections.
    void theFileKeepsEverythingAcrossRestarts() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.json"));
        ManualClock clock;
        QString cid;
        {
            // The inner block destroys this store before the file is opened again, so the second
            // store can only know what was written.
            Store store(clock);
            QString error;
            QVERIFY2(store.open(path, &error), qPrintable(error));
            QVERIFY(QFile::exists(path)); // the seeded account is written at once
            const User guest = store.addGuest();
            QCOMPARE(guest.name, QStringLiteral("guest_1"));
            QVERIFY(guest.guest);
            // Read while the store is still open: the demo account and guest_1 are both there
            // without any closing or saving step.
            QCOMPARE(readJson(path).value(QStringLiteral("users")).toArray().size(), 2);
            User demo = *store.userByName(QStringLiteral("demo"));
            demo.extra.insert(QStringLiteral("points"), 500);
            demo.country = QStringLiteral("GB");
            QVERIFY(store.updateUser(demo));
            cid = demo.cid;
            store.setSection(QStringLiteral("ledger"), QJsonArray{QStringLiteral("r1")});
        }
        // Only the file is left: no temporary beside it, and no password in the clear.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("store.json")});
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The search is in the raw bytes, so the password would be found under any key or section.
        QVERIFY(!raw.readAll().contains("demo+1&2"));

        Store reopened(clock);
        QString error;
        QVERIFY(reopened.open(path, &error));
        const std::optional<User> demo = reopened.userByCid(cid);
        QVERIFY(demo);
        QCOMPARE(demo->country, QStringLiteral("GB"));
        QCOMPARE(demo->extra.value(QStringLiteral("points")).toInt(), 500);
        QCOMPARE(demo->createdMs, clock.nowMs());
        QVERIFY(Store::checkPassword(*demo, QStringLiteral("demo+1&2")));
        QCOMPARE(reopened.section(QStringLiteral("ledger")).toArray().size(), 1);
        // A section that was never set may come back as undefined or as null; callers must be
        // ready for both.
        QVERIFY(reopened.section(QStringLiteral("none")).isUndefined() ||
                reopened.section(QStringLiteral("none")).isNull());
        // The guest counter is kept in the file as well. Starting over at 1 would clash with the
        // stored guest_1.
        QCOMPARE(reopened.addGuest().name, QStringLiteral("guest_2"));
        // demo, guest_1 and the new guest_2. A fourth would mean that reopening had seeded the
        // demo account again.
        QCOMPARE(reopened.users().size(), 3);
    }

    // A file that is no store is refused and left as it is; broken records in a store are left out.
    void aBrokenFileIsRefusedAndKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.json"));
        {
            // The block closes the file, and so flushes it, before the store tries to read it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{ not json");
        }
        ManualClock clock;
        Store store(clock);
        QString error;
        QVERIFY(!store.open(path, &error));
        QVERIFY(error.contains(path));
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // Compared byte for byte, since a store that seeded itself over an unreadable file would
        // destroy what might still be rescued by hand.
        QCOMPARE(again.readAll(), QByteArray("{ not json"));
    }

    void brokenRecordsAreLeftOut() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.json"));
        // Of these six entries one survives. The first lacks a cid and the second a name; the
        // third is kept; the fourth repeats the cid a2, the fifth repeats the name in other
        // letters, and the last is no object. For duplicates the earlier record wins.
        const QJsonArray users{QJsonObject{{QStringLiteral("name"), QStringLiteral("nocid")}},
                               QJsonObject{{QStringLiteral("cid"), QStringLiteral("a1")}},
                               QJsonObject{{QStringLiteral("cid"), QStringLiteral("a2")},
                                           {QStringLiteral("name"), QStringLiteral("kept")},
                                           {QStringLiteral("rating"), QStringLiteral("not a number")}},
                               QJsonObject{{QStringLiteral("cid"), QStringLiteral("a2")},
                                           {QStringLiteral("name"), QStringLiteral("same cid")}},
                               QJsonObject{{QStringLiteral("cid"), QStringLiteral("a3")},
                                           {QStringLiteral("name"), QStringLiteral("KEPT")}},
                               QStringLiteral("not an object")};
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("users"), users}}).toJson());
        }
        ManualClock clock;
        Store store(clock);
        QString error;
        QVERIFY(store.open(path, &error));
        QCOMPARE(store.users().size(), 2); // "kept" and the seeded demo
        // A field of the wrong type does not cost the whole record: the rating falls back to the
        // default, taken from User itself so that the test follows if that changes.
        QCOMPARE(store.userByCid(QStringLiteral("a2"))->rating, User{}.rating);
    }
};

QTEST_MAIN(TestStore)
#include "tst_store.moc"
