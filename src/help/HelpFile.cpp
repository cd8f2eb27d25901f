#include "help/HelpFile.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <QTextStream>

namespace help {

namespace {

bool isPlainLanguageCode(const QString& code) {
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{1,8}$"));
    return letters.match(code).hasMatch();
}

bool hasChildElements(const QDomElement& element) {
    return !element.firstChildElement().isNull();
}

QString serialised(const QDomElement& element) {
    QString markup;
    QTextStream stream(&markup);
    element.save(stream, -1);
    return markup;
}

} // namespace

QString HelpFile::romanianPath() {
    return QStringLiteral("/swf/help_rummy.xml");
}

QString HelpFile::pathFor(const QString& languageCode) {
    if (languageCode == QLatin1String("ro"))
        return romanianPath();
    const QString code = isPlainLanguageCode(languageCode) ? languageCode : QStringLiteral("en");
    return QStringLiteral("/swf/help_rummy_") + code + QStringLiteral(".xml");
}

QList<HelpPage> HelpFile::parse(const QString& xml, bool* wellFormed) {
    QDomDocument document;
    const bool ok = bool(document.setContent(xml));
    if (wellFormed)
        *wellFormed = ok;
    QList<HelpPage> pages;
    if (!ok)
        return pages;
    const QDomElement root = document.documentElement();
    for (QDomElement text = root.firstChildElement(QStringLiteral("TEXT")); !text.isNull();
         text = text.nextSiblingElement(QStringLiteral("TEXT"))) {
        HelpPage page;
        page.title = text.attribute(QStringLiteral("TITLE"));
        page.html = hasChildElements(text) ? serialised(text) : text.text();
        pages.push_back(page);
    }
    return pages;
}

} // namespace help
