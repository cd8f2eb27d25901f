/*
 * Keeps the catalogue as a list of entries and the current texts as a hash filled from it. The
 * list is the built-in one, taken on first use, unless installTable() has put another in its
 * place. populateLang() copies one language's texts into the hash, and getLang() reads that hash
 * alone, so every key reads as itself until populateLang() has run. hasKey() and keys() search the
 * list and do not depend on the current language.
 */
#include "util/Lang.h"

#include "platform/BuildSettings.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtDebug>

namespace util {

QString Lang::_current_lang = QStringLiteral("ro");

namespace {

const QString CATALOGUE_FILE = QStringLiteral(":/assets/lang/catalogue.json");
// Stands, in the texts, for the payment support address of the build settings.
const QString SUPPORT_ADDRESS = QStringLiteral("{support_address}");

struct State {
    QList<Lang::Entry> table;
    bool tableLoaded = false;
    QHash<QString, QString> texts;
};

State& state() {
    static State s;
    return s;
}

const QList<Lang::Entry>& table() {
    // The flag, not an empty list, tells whether the table is there, so an empty table from
    // installTable() is not replaced by the built-in one.
    State& s = state();
    if (!s.tableLoaded) {
        s.table = Lang::builtInTable();
        s.tableLoaded = true;
    }
    return s.table;
}

bool isEnglish(const QString& code) {
    return code == Lang::EN_LANG;
}

const QString& textOf(const Lang::Entry& entry, bool english) {
    return english ? entry.en : entry.ro;
}

} // namespace

QList<Lang::Entry> Lang::parseTable(const QByteArray& json, QString* error) {
    QList<Entry> entries;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        return entries;
    }
    // A missing "entries", or one that is not an array, gives an empty list and leaves *error
    // untouched. A row that is not an object becomes an empty object and is skipped for want of a
    // key.
    const QJsonArray rows = doc.object().value(QStringLiteral("entries")).toArray();
    entries.reserve(rows.size());
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        const QJsonValue key = object.value(QStringLiteral("key"));
        if (!key.isString())
            continue;
        const auto text = [&object](const QString& name) {
            const QJsonValue value = object.value(name);
            if (!value.isString())
                return QString();
            const QString string = value.toString();
            return string.isNull() ? QStringLiteral("") : string; // "" is a text, not an absent one
        };
        entries.append({key.toString(), text(EN_LANG), text(RO_LANG)});
    }
    return entries;
}

const QList<Lang::Entry>& Lang::builtInTable() {
    // Runs once and keeps its result, a failure included: the file is not tried again.
    static const QList<Entry> builtIn = [] {
        QFile file(CATALOGUE_FILE);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Text catalogue: cannot read %s; keys show as they are", qPrintable(CATALOGUE_FILE));
            return QList<Entry>();
        }
        QString error;
        QList<Entry> entries = parseTable(file.readAll(), &error);
        if (!error.isEmpty())
            qWarning("Text catalogue: %s; keys show as they are", qPrintable(error));
        return entries;
    }();
    return builtIn;
}

void Lang::installTable(QList<Entry> entries) {
    State& s = state();
    s.table = std::move(entries);
    s.tableLoaded = true;
    s.texts.clear();
    _current_lang = RO_LANG;
}

void Lang::populateLang(const QString& code) {
    _current_lang = code;
    const bool english = isEnglish(code);
    const QString support = platform::BuildSettings::current().paymentSupportAddress;
    QHash<QString, QString>& texts = state().texts;
    for (const Entry& entry : table()) {
        const QString& text = textOf(entry, english);
        // An absent text leaves the hash as it was: after "en" and then "ro", a key with no
        // Romanian text still reads in English. Where a key has several rows, the last one with a
        // text wins.
        if (text.isNull())
            continue;
        // replace() works in place, so it gets a copy; the table keeps its placeholder for the
        // next call.
        texts.insert(entry.key,
                     text.contains(SUPPORT_ADDRESS) ? QString(text).replace(SUPPORT_ADDRESS, support) : text);
    }
}

QString Lang::getLang(const QString& key) {
    return state().texts.value(key, key);
}

bool Lang::hasKey(const QString& language, const QString& key) {
    const bool english = isEnglish(language);
    for (const Entry& entry : table()) {
        // The search goes on past a row without a text, since a later row may hold the same key
        // with one.
        if (entry.key == key && !textOf(entry, english).isNull())
            return true;
    }
    return false;
}

QStringList Lang::keys(const QString& language) {
    const bool english = isEnglish(language);
    QStringList result;
    QSet<QString> seen;
    for (const Entry& entry : table()) {
        if (!textOf(entry, english).isNull() && !seen.contains(entry.key)) {
            seen.insert(entry.key);
            result.append(entry.key);
        }
    }
    return result;
}

} // namespace util
