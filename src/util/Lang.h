#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace util {

// The text catalogue: every interface text of the client in English and Romanian, by key.
//
// The texts are data (":/assets/lang/catalogue.json"), read once on first use. When that file cannot be read
// the catalogue stays empty and every key reads as itself, so the client still runs.
class Lang {
public:
    static inline const QString EN_LANG = QStringLiteral("en");
    static inline const QString RO_LANG = QStringLiteral("ro");

    // The current language code, exactly as last passed to populateLang(); "ro" before the first call.
    static QString _current_lang;

    // Keeps the code and assigns every English text when it is exactly "en", every Romanian text otherwise
    // (for "ro", for "" and for any other code). Entries are overwritten, never removed.
    static void populateLang(const QString& code);
    // The key's text in the current language, or the key itself when the catalogue lacks it.
    // Placeholders ("$1$", "[x]") are left for the caller to fill. "payment_error" already ends with the
    // payment support address of the build settings.
    static QString getLang(const QString& key);
    // Whether the table of the given language ("en" gives the English table, any other code the Romanian
    // one, as populateLang chooses) holds the key.
    static bool hasKey(const QString& language, const QString& key);
    // Every key of that language's table, each once, in the order of its first assignment.
    static QStringList keys(const QString& language);

    // One assignment of the tables: a key with its English and Romanian texts. A text that is null is absent
    // from that language's table.
    struct Entry {
        QString key;
        QString en;
        QString ro;
    };
    // Reads catalogue data: {"entries": [{"key": ..., "en": ..., "ro": ...}, ...]}. An entry without a text
    // key is skipped and a text that is not a string is absent; a document that cannot be parsed gives no
    // entries and sets *error.
    static QList<Entry> parseTable(const QByteArray& json, QString* error = nullptr);
    // The tables built into the application (read once).
    static const QList<Entry>& builtInTable();
    // Replaces the tables and returns the catalogue to its state before the first populateLang() (empty,
    // "ro"). Used by tests; the application uses the built-in tables.
    static void installTable(QList<Entry> entries);
};

} // namespace util
