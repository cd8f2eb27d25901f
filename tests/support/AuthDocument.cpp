/*
 * Walks the XML once with a stack of open element names and stores text found at least two levels
 * deep under the last two.
 */
#include "AuthDocument.h"

#include <QStringList>
#include <QXmlStreamReader>

QMap<QString, QString> authDocumentFields(const QString& xml) {
    QXmlStreamReader reader(xml);
    QStringList path;
    QMap<QString, QString> fields;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            path << reader.name().toString();
        else if (reader.isEndElement() && !path.isEmpty())
            path.removeLast();
        else if (reader.isCharacters() && path.size() >= 2)
            fields[path.mid(path.size() - 2).join(u'/')] = reader.text().toString();
    }
    // Fields read before the error stay in the map beside it.
    if (reader.hasError())
        fields[QStringLiteral("error")] = reader.errorString();
    return fields;
}
