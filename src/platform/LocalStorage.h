#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace platform {

// Local persistent key-value storage by name ("kavelto_rummy", ...), kept in a file under the user's
// data location (XDG_DATA_HOME on Linux) that only the user may read. Every write is flushed at once.
class LocalStorage {
public:
    explicit LocalStorage(const QString& name);
    ~LocalStorage();
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    // The stored value as text; "" when absent or not a text.
    QString text(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    QString fileName() const;
    // Where the storage of that name lives.
    static QString pathFor(const QString& name);

private:
    std::unique_ptr<QSettings> _settings;
};

} // namespace platform
