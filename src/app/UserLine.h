#pragma once

#include <QString>

namespace app {

// What the header's user line says for the current user: the name (set bold) and the rest of the line
// (" - ", the rating, a blank and the word for points, set regular). Both are plain texts: they are
// never read as markup.
struct UserLine {
    QString name;
    QString rest;

    bool isEmpty() const { return name.isEmpty(); }
    QString text() const { return name + rest; }

    // Empty when the name is empty, whatever the rating.
    static UserLine forUser(const QString& name, const QString& rating);
    // A guest account: the name contains "guest" anywhere, in small letters.
    static bool isGuest(const QString& name);
};

} // namespace app
