#pragma once

#include <QString>

namespace util {

// The text catalogue: every interface text of the client in English and Romanian, by key.
class Lang {
public:
    static inline const QString EN_LANG = QStringLiteral("en");
    static inline const QString RO_LANG = QStringLiteral("ro");

    // The current language code, as passed to populateLang().
    static QString _current_lang;

    // Fills the English texts for "en" and the Romanian texts for any other code, and keeps the code.
    static void populateLang(const QString& code);
    // The key's text in the current language, or the key itself when the catalogue lacks it.
    static QString getLang(const QString& key);
    // Whether the catalogue of the given language ("en" or "ro") holds the key.
    static bool hasKey(const QString& language, const QString& key);
};

} // namespace util
