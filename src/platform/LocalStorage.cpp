#include "platform/LocalStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString LocalStorage::pathFor(const QString& name) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    // The name is ours, never from outside; keep it to a plain file name all the same.
    QString safe = name;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-')
            c = u'_';
    return base + QStringLiteral("/kavelto/") + safe + QStringLiteral(".ini");
}

LocalStorage::LocalStorage(const QString& name) {
    const QString path = pathFor(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    _settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

LocalStorage::~LocalStorage() = default;

bool LocalStorage::contains(const QString& key) const {
    return _settings->contains(key);
}

QVariant LocalStorage::value(const QString& key) const {
    return _settings->value(key);
}

QString LocalStorage::text(const QString& key) const {
    const QVariant v = _settings->value(key);
    return v.canConvert<QString>() ? v.toString() : QString();
}

void LocalStorage::setValue(const QString& key, const QVariant& value) {
    _settings->setValue(key, value);
    _settings->sync();
    // The file holds the signed-in user's customer id: the user alone may read it.
    QFile::setPermissions(_settings->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString LocalStorage::fileName() const {
    return _settings->fileName();
}

} // namespace platform
