/*
 * Fills the class-wide fields from the XML of the auth answer and empties them again between
 * tables. parseXml loads the document and reads each field through a lambda that passes a path of
 * two or three names to textAt. Both failure checks come before the first assignment, so no field
 * is left half updated.
 */
#include "game/joc/GameProperties.h"

#include <QDomDocument>
#include <QStringList>

namespace game::joc {

namespace {

// The text of the element at the path of child names under the root; "" where a step is missing.
QString textAt(const QDomElement& root, const QStringList& path) {
    QDomElement element = root;
    for (const QString& name : path) {
        // Where several children share a name, the first one is followed.
        element = element.firstChildElement(name);
        if (element.isNull())
            return {};
    }
    return element.text();
}

} // namespace

bool GameProperties::parseXml(const QString& answer) {
    QDomDocument document;
    if (!document.setContent(answer.mid(8)))
        return false;
    const QDomElement root = document.documentElement();
    if (root.isNull())
        return false;
    const auto at = [&root](const char* a, const char* b, const char* c = nullptr) {
        QStringList path{QLatin1String(a), QLatin1String(b)};
        if (c)
            path << QLatin1String(c);
        return textAt(root, path);
    };
    _numeJoc = at("where", "game");
    _camera = at("where", "room");
    _numeUtl = at("identity", "login");
    _id = at("identity", "id");
    _time = at("identity", "time");
    _hash = at("identity", "hash");
    _numarJoc = at("content", "game", "nr");
    _tp = at("content", "game", "access");
    _timeout = at("content", "game", "timeout");
    _rated = at("content", "game", "rated");
    _params = at("content", "game", "parameters");
    _myRating = 0;
    _level = QStringLiteral("1");
    return true;
}

void GameProperties::reset() {
    // A text field added to the class must join this list, or its value survives into the next
    // table.
    for (QString* field : {&_numeJoc, &_camera, &_numeUtl, &_id, &_time, &_hash, &_numarJoc, &_tp, &_timeout,
                           &_rated, &_params})
        field->clear();
    _myRating = 0;
    _level = QStringLiteral("1");
}

} // namespace game::joc
