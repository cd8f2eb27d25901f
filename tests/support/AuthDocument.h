#pragma once

#include <QMap>
#include <QString>

// The fields of a game server's auth document, by their last two element names ("identity/login");
// a document that is not well-formed gives its error under "error".
QMap<QString, QString> authDocumentFields(const QString& xml);
