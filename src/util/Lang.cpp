#include "util/Lang.h"

#include <QHash>

namespace util {

// Placeholder catalogue: the full table arrives with the catalogue work.
QString Lang::_current_lang = Lang::EN_LANG;

namespace {
QHash<QString, QString>& table()
{
    static QHash<QString, QString> t;
    return t;
}
} // namespace

void Lang::populateLang(const QString& code) { _current_lang = code; }

QString Lang::getLang(const QString& key) { return table().value(key, key); }

bool Lang::hasKey(const QString&, const QString& key) { return table().contains(key); }

} // namespace util
