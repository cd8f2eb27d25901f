#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace standin {

class Clock;

// One account of the stand-in's web service.
struct User {
    QString cid;  // the customer id: 32 lower-case hex digits (128 random bits)
    QString name; // unique, compared without regard to case
    QString email;
    QString passwordSalt; // hex; empty, with the hash, for an account without a password
    QString passwordHash; // hex of PBKDF2-HMAC-SHA256 over the password and the salt
    // The id of a country of "countryxml".
    QString country = QStringLiteral("1");
    int rating = 1000;
    int level = 1;
    qint64 createdMs = 0;
    qint64 lastSeenMs = 0;
    QString socialId; // the social sign-in's id; empty for none
    bool guest = false;
    // What other areas keep for the user (bonus days, points, ...), stored as it is.
    QJsonObject extra;
};

// The stand-in's accounts and whatever else must outlive a restart, kept in a JSON file that is written
// anew (atomically: a new file renamed over the old) after every change; without a file, in memory.
// A seeded account "demo" is always there. Guest nonces live only in memory.
//
// Areas extend it in two ways: per user through User::extra, and store-wide through named sections.
class Store {
public:
    static constexpr qint64 GUEST_NONCE_MS = 5 * 60 * 1000;
    static constexpr qint64 SOCIAL_CHECK_MS = 10 * 60 * 1000;
    static inline const QString DEMO_NAME = QStringLiteral("demo");
    static inline const QString DEMO_PASSWORD = QStringLiteral("demo+1&2");
    static inline const QString DEMO_EMAIL = QStringLiteral("demo@example.invalid");

    explicit Store(Clock& clock);

    // Reads the file, if there is one (an empty path keeps the store in memory), and seeds the demo
    // account when it is missing. False, with the reason in *error, for a file that cannot be read or
    // is not a store, or when the seeded store cannot be written.
    bool open(const QString& path, QString* error);
    const QString& path() const { return _path; }

    QList<User> users() const { return _users; }
    std::optional<User> userByCid(const QString& cid) const;
    std::optional<User> userByName(const QString& name) const;
    std::optional<User> userByEmail(const QString& email) const;
    // The user whose name or e-mail this is (the log-in form takes either).
    std::optional<User> userByLogin(const QString& nameOrEmail) const;
    std::optional<User> userBySocialId(const QString& socialId) const;

    // Adds an account with a fresh customer id and the creation date (and a password unless empty);
    // nothing when the name is empty or taken. Answers the stored user.
    std::optional<User> addUser(User user, const QString& password = {});
    // A guest account "guest_<n>" with the next free number.
    User addGuest();
    // Replaces the user with the same customer id; false when there is none or the name is another's.
    bool updateUser(const User& user);

    static void setPassword(User& user, const QString& password);
    static bool checkPassword(const User& user, const QString& password);
    static QString newCid();

    // A fresh random nonce, good once within GUEST_NONCE_MS.
    QString issueGuestNonce();
    // True (and the nonce spent) for a live nonce; false for an unknown, spent or stale one.
    bool takeGuestNonce(const QString& nonce);

    // A social id that "check-facebook" saw, remembered for SOCIAL_CHECK_MS (in memory), so that the
    // registration of that id can be told from one made up.
    void markSocialChecked(const QString& socialId);
    bool wasSocialChecked(const QString& socialId) const;

    // A store-wide value that an area keeps under its name (rooms, a purchase ledger); Null when absent.
    QJsonValue section(const QString& name) const;
    void setSection(const QString& name, const QJsonValue& value);

    // Writes the file (nothing to do in memory). Every change above calls it; false when writing failed.
    bool save();
    const QString& lastError() const { return _lastError; }

private:
    int indexOfCid(const QString& cid) const;
    bool nameTaken(const QString& name, const QString& exceptCid) const;
    static QJsonObject toJson(const User& user);
    static std::optional<User> fromJson(const QJsonObject& object);

    Clock& _clock;
    QString _path;
    QList<User> _users;
    QJsonObject _sections;
    int _guestCounter = 0;
    QList<QPair<QString, qint64>> _nonces; // nonce, issued at
    QHash<QString, qint64> _socialChecks;  // social id, checked at
    QString _lastError;
};

} // namespace standin
