/*
 * Keeps user accounts, named JSON sections and a guest counter in memory and mirrors them as one
 * JSON document on disk. Opening resets that state and loads the file; lookups then scan the user
 * list and hand out copies, so an edited copy takes effect when it is passed back through the
 * update. Adding or updating a user and setting a section each end in a rewrite of the whole
 * document. Guest nonces and social checks stay outside the document and expire by the injected
 * clock.
 */
#include "standin/Store.h"

#include "standin/Clock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace standin {

namespace {

// The count is not stored with a user, so changing it makes password hashes already on disk stop
// matching.
constexpr int HASH_ROUNDS = 10000;
constexpr int FORMAT_VERSION = 1;

// Two hex digits come from each byte, so 16 bytes give 32 characters. The bound of 256 is
// exclusive, which keeps each draw within 0 to 255.
QString randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& c : raw)
        c = char(random->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// The salt is decoded from hex to raw bytes before the derivation, and the 32-byte result becomes
// 64 hex digits.
QString hashOf(const QString& password, const QString& saltHex) {
    return QString::fromLatin1(
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                           QByteArray::fromHex(saltHex.toLatin1()), HASH_ROUNDS, 32)
            .toHex());
}

// Written in UTC with milliseconds so that dateMs gets the same instant back: 1500 becomes
// 1970-01-01T00:00:01.500Z and reads as 1500 again.
QString dateText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// A missing or malformed date reads as 0 and does not reject the record.
qint64 dateMs(const QJsonValue& value) {
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return date.isValid() ? date.toMSecsSinceEpoch() : 0;
}

// An empty text matches nothing, not even another empty one; otherwise a search for an empty
// e-mail would find the first account without an e-mail.
bool sameText(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Store::Store(Clock& clock)
    : _clock(clock) {}

bool Store::open(const QString& path, QString* error) {
    _path = path;
    _users.clear();
    _sections = {};
    _guestCounter = 0;
    if (!path.isEmpty() && QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the store %1: %2").arg(path, file.errorString());
            return false;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            *error = QStringLiteral("the store %1 is not a JSON object").arg(path);
            return false;
        }
        const QJsonObject root = document.object();
        for (const QJsonValue& value : root.value(QStringLiteral("users")).toArray()) {
            std::optional<User> user = fromJson(value.toObject());
            // A record without a customer id or a name, or one that repeats either, is left out.
            if (user && indexOfCid(user->cid) < 0 && !nameTaken(user->name, {}))
                _users << *user;
        }
        // A missing or non-object value gives an empty set of sections.
        _sections = root.value(QStringLiteral("sections")).toObject();
        // A negative count in the file is raised to 0, so guest numbers start at 1 at the lowest.
        _guestCounter = std::max(0, root.value(QStringLiteral("guestCounter")).toInt());
    }
    // Checked after loading, so a stored demo account keeps its own data. Seeding goes through
    // addUser, which also writes the file, so opening a path that does not exist yet creates it.
    if (!userByName(DEMO_NAME)) {
        User demo;
        demo.name = DEMO_NAME;
        demo.email = DEMO_EMAIL;
        demo.rating = 1650;
        demo.level = 7;
        if (!addUser(demo, DEMO_PASSWORD)) {
            *error = QStringLiteral("cannot write the store %1: %2").arg(path, _lastError);
            return false;
        }
    }
    return true;
}

// The index holds until the list next changes. An empty id gives -1.
int Store::indexOfCid(const QString& cid) const {
    for (int i = 0; i < _users.size(); ++i)
        if (!cid.isEmpty() && _users.at(i).cid == cid)
            return i;
    return -1;
}

// The excepted id lets a user keep its own name or change just its case, such as "Ana" to "ANA".
// An empty exception excludes nobody, since stored users have non-empty ids.
bool Store::nameTaken(const QString& name, const QString& exceptCid) const {
    return std::any_of(_users.begin(), _users.end(),
                       [&](const User& u) { return u.cid != exceptCid && sameText(u.name, name); });
}

std::optional<User> Store::userByCid(const QString& cid) const {
    const int i = indexOfCid(cid);
    return i < 0 ? std::nullopt : std::optional<User>(_users.at(i));
}

std::optional<User> Store::userByName(const QString& name) const {
    for (const User& u : _users)
        if (sameText(u.name, name))
            return u;
    return std::nullopt;
}

// E-mails are not kept unique: when two accounts share one, the earlier in the list is found.
std::optional<User> Store::userByEmail(const QString& email) const {
    for (const User& u : _users)
        if (sameText(u.email, email))
            return u;
    return std::nullopt;
}

// A name wins over an e-mail when the same text fits two different accounts.
std::optional<User> Store::userByLogin(const QString& nameOrEmail) const {
    if (std::optional<User> byName = userByName(nameOrEmail))
        return byName;
    return userByEmail(nameOrEmail);
}

std::optional<User> Store::userBySocialId(const QString& socialId) const {
    for (const User& u : _users)
        if (!socialId.isEmpty() && u.socialId == socialId)
            return u;
    return std::nullopt;
}

// The id and both dates are set here, over whatever the caller filled in; the other fields are
// kept as passed.
std::optional<User> Store::addUser(User user, const QString& password) {
    if (user.name.isEmpty() || nameTaken(user.name, {}))
        return std::nullopt;
    do
        user.cid = newCid();
    while (indexOfCid(user.cid) >= 0);
    user.createdMs = user.lastSeenMs = _clock.nowMs();
    // Must come before the append, because the list stores a copy and would miss a later salt and
    // hash.
    if (!password.isEmpty())
        setPassword(user, password);
    _users << user;
    if (!save())
        return std::nullopt;
    return user;
}

User Store::addGuest() {
    User guest;
    guest.guest = true;
    // With the counter at 0 and "guest_1" already taken, the loop stops at "guest_2". The advanced
    // counter reaches the file through the save in addUser.
    do
        guest.name = QStringLiteral("guest_%1").arg(++_guestCounter);
    while (nameTaken(guest.name, {}));
    return *addUser(guest);
}

// The whole record is replaced, so start from a looked-up copy: a field left unset goes back to
// its default.
bool Store::updateUser(const User& user) {
    const int i = indexOfCid(user.cid);
    if (i < 0 || user.name.isEmpty() || nameTaken(user.name, user.cid))
        return false;
    _users[i] = user;
    return save();
}

// Changes just the object passed in; for an existing account, updateUser must follow. A new salt
// each time gives the same password a different hash.
void Store::setPassword(User& user, const QString& password) {
    user.passwordSalt = randomHex(16);
    user.passwordHash = hashOf(password, user.passwordSalt);
}

bool Store::checkPassword(const User& user, const QString& password) {
    // An account without a password accepts none, not even an empty one.
    if (user.passwordHash.isEmpty())
        return false;
    const QByteArray expected = user.passwordHash.toLatin1();
    const QByteArray given = hashOf(password, user.passwordSalt).toLatin1();
    // Compared in full, whatever differs first.
    unsigned diff = unsigned(expected.size() ^ given.size());
    for (qsizetype i = 0; i < std::min(expected.size(), given.size()); ++i)
        diff |= unsigned(expected.at(i) ^ given.at(i));
    return diff == 0;
}

QString Store::newCid() {
    return randomHex(16);
}

// Expired nonces are dropped on each issue, which keeps the list from growing without end. One
// aged exactly 300000 ms stays, matching the inclusive limit in takeGuestNonce.
QString Store::issueGuestNonce() {
    const qint64 now = _clock.nowMs();
    _nonces.erase(std::remove_if(_nonces.begin(), _nonces.end(),
                                 [now](const auto& n) { return now - n.second > GUEST_NONCE_MS; }),
                  _nonces.end());
    const QString nonce = randomHex(12);
    _nonces.append({nonce, now});
    return nonce;
}

bool Store::takeGuestNonce(const QString& nonce) {
    const qint64 now = _clock.nowMs();
    for (int i = 0; i < _nonces.size(); ++i) {
        if (_nonces.at(i).first != nonce)
            continue;
        const bool live = now - _nonces.at(i).second <= GUEST_NONCE_MS;
        // Removed whether live or stale, after its age has been read, so a second attempt with the
        // same nonce finds nothing.
        _nonces.removeAt(i);
        return live;
    }
    return false;
}

// Marking the same id again replaces its time and so restarts the window.
void Store::markSocialChecked(const QString& socialId) {
    if (!socialId.isEmpty())
        _socialChecks.insert(socialId, _clock.nowMs());
}

// Asking does not use up the mark, unlike a nonce: it holds for repeated calls until the window
// has passed.
bool Store::wasSocialChecked(const QString& socialId) const {
    const auto it = _socialChecks.constFind(socialId);
    return it != _socialChecks.constEnd() && _clock.nowMs() - it.value() <= SOCIAL_CHECK_MS;
}

QJsonValue Store::section(const QString& name) const {
    return _sections.value(name);
}

// Replaces the section's former value as a whole, without merging; an undefined value removes the
// section.
void Store::setSection(const QString& name, const QJsonValue& value) {
    _sections.insert(name, value);
    save();
}

bool Store::save() {
    if (_path.isEmpty())
        return true;
    QJsonArray users;
    for (const User& u : _users)
        users.append(toJson(u));
    QJsonObject root{{QStringLiteral("version"), FORMAT_VERSION},
                     {QStringLiteral("users"), users},
                     {QStringLiteral("guestCounter"), _guestCounter},
                     {QStringLiteral("sections"), _sections}};
    // The old file is replaced at the commit, so a failed open or write leaves it as it was.
    QSaveFile out(_path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson()) < 0 || !out.commit()) {
        _lastError = out.errorString();
        return false;
    }
    return true;
}

QJsonObject Store::toJson(const User& u) {
    QJsonObject o{{QStringLiteral("cid"), u.cid},
                  {QStringLiteral("name"), u.name},
                  {QStringLiteral("email"), u.email},
                  {QStringLiteral("passwordSalt"), u.passwordSalt},
                  {QStringLiteral("passwordHash"), u.passwordHash},
                  {QStringLiteral("country"), u.country},
                  {QStringLiteral("rating"), u.rating},
                  {QStringLiteral("level"), u.level},
                  {QStringLiteral("created"), dateText(u.createdMs)},
                  {QStringLiteral("lastSeen"), dateText(u.lastSeenMs)},
                  {QStringLiteral("socialId"), u.socialId},
                  {QStringLiteral("guest"), u.guest}};
    // Left out when empty; fromJson reads the missing key back as an empty object.
    if (!u.extra.isEmpty())
        o.insert(QStringLiteral("extra"), u.extra);
    return o;
}

// Id and name are required. A missing country, rating or level falls back to the default already
// in the fresh user, such as 1000 for the rating.
std::optional<User> Store::fromJson(const QJsonObject& o) {
    User u;
    u.cid = o.value(QStringLiteral("cid")).toString();
    u.name = o.value(QStringLiteral("name")).toString();
    if (u.cid.isEmpty() || u.name.isEmpty())
        return std::nullopt;
    u.email = o.value(QStringLiteral("email")).toString();
    u.passwordSalt = o.value(QStringLiteral("passwordSalt")).toString();
    u.passwordHash = o.value(QStringLiteral("passwordHash")).toString();
    u.country = o.value(QStringLiteral("country")).toString(u.country);
    u.rating = o.value(QStringLiteral("rating")).toInt(u.rating);
    u.level = o.value(QStringLiteral("level")).toInt(u.level);
    u.createdMs = dateMs(o.value(QStringLiteral("created")));
    u.lastSeenMs = dateMs(o.value(QStringLiteral("lastSeen")));
    u.socialId = o.value(QStringLiteral("socialId")).toString();
    u.guest = o.value(QStringLiteral("guest")).toBool();
    u.extra = o.value(QStringLiteral("extra")).toObject();
    return u;
}

} // namespace standin
