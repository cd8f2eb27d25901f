/*
 * Chooses the path of a help file by language and turns the file's XML into a list of pages. parse
 * walks the stream and hands each TEXT element directly under the root to readPage, which consumes
 * it to its end tag and returns either its plain text or its markup. Each result then goes through
 * withinBounds, which limits length, nesting depth and nested tables. A page beyond the limits
 * stays in the list with its title but without content, whereas an XML error discards the whole
 * list.
 */
#include "help/HelpFile.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace help {

namespace {

// Accepts one to eight ASCII letters. Codes such as "en-GB" or "../x" fail, so they never become
// part of a path.
bool isPlainLanguageCode(const QString& code) {
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{1,8}$"));
    return letters.match(code).hasMatch();
}

// These elements have no end tag, so withinBounds must not count them as open. Expects the name in
// lower case.
bool isVoidElement(const QString& name) {
    static const QStringList voids{QStringLiteral("area"), QStringLiteral("base"),  QStringLiteral("br"),
                                   QStringLiteral("col"),  QStringLiteral("embed"), QStringLiteral("hr"),
                                   QStringLiteral("img"),  QStringLiteral("input"), QStringLiteral("link"),
                                   QStringLiteral("meta"), QStringLiteral("param"), QStringLiteral("source"),
                                   QStringLiteral("wbr")};
    return voids.contains(name);
}

// Elements whose end tag may be left out: one opened right inside another of its kind closes that one.
bool endTagMayBeLeftOut(const QString& name) {
    static const QStringList optional{QStringLiteral("p"),  QStringLiteral("li"),    QStringLiteral("dt"),
                                      QStringLiteral("dd"), QStringLiteral("tr"),    QStringLiteral("td"),
                                      QStringLiteral("th"), QStringLiteral("option")};
    return optional.contains(name);
}

// The slash counts too, so "<br/>" gives the name "br".
bool endsName(QChar c) {
    return c.isSpace() || c == u'>' || c == u'/';
}

// Reads one TEXT element, the reader at its start tag, up to its end tag (or an error). Its markup is
// written out again as one line, its own tag included; its text is gathered beside. Neither grows
// past what a page may hold, however deep or long the element is.
HelpPage readPage(QXmlStreamReader& reader) {
    HelpPage page;
    page.title = reader.attributes().value(QStringLiteral("TITLE")).toString();
    QString markup;
    QString text;
    QXmlStreamWriter writer(&markup);
    bool hasChildElements = false;
    int depth = 0;
    do {
        // Taken before the token is handled. Once a page is out of bounds nothing more is written
        // for it, but reading goes on to its end tag so that parse can continue with the next
        // element.
        const bool writing = page.withinBounds;
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // Decides what the page becomes. With a child element it is the whole markup, TEXT tag
            // included; without one it is the bare text, so a CDATA section holding "<b>x</b>"
            // yields exactly that string.
            hasChildElements = hasChildElements || depth > 1;
            if (depth > HelpFile::MAX_PAGE_DEPTH)
                page.withinBounds = false;
            if (writing) {
                writer.writeStartElement(reader.qualifiedName().toString());
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (writing)
                writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (!writing)
                break;
            // Blank text between elements is not part of the page.
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            if (!hasChildElements && (reader.isCDATA() || !reader.isWhitespace()))
                text += reader.text();
            break;
        case QXmlStreamReader::Comment:
            if (writing)
                writer.writeComment(reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (writing)
                writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                  reader.processingInstructionData().toString());
            break;
        default:
            break;
        }
        // Measures only the string that would become the page, so escapes in the markup do not
        // count against a plain text page.
        if ((hasChildElements ? markup : text).size() > HelpFile::MAX_PAGE_CHARS)
            page.withinBounds = false;
        if (!page.withinBounds) {
            markup.clear();
            text.clear();
        }
        // Stops with the reader still on the closing TEXT tag; the next readNext in parse steps
        // past it.
        if (depth == 0)
            break;
        reader.readNext();
    } while (!reader.atEnd());
    page.html = hasChildElements ? markup : text;
    // Needed besides the depth count above: tags inside CDATA or written with escapes are mere
    // characters to the XML reader, yet they appear as tags in the finished string.
    if (!HelpFile::withinBounds(page.html))
        page.withinBounds = false;
    if (!page.withinBounds)
        page.html.clear();
    return page;
}

} // namespace

QString HelpFile::romanianPath() {
    return QStringLiteral("/swf/help_rummy.xml");
}

// "ro" has a file name without a suffix, "de" gives "/swf/help_rummy_de.xml", and an empty or
// rejected code falls back to the English file.
QString HelpFile::pathFor(const QString& languageCode) {
    if (languageCode == QLatin1String("ro"))
        return romanianPath();
    const QString code = isPlainLanguageCode(languageCode) ? languageCode : QStringLiteral("en");
    return QStringLiteral("/swf/help_rummy_") + code + QStringLiteral(".xml");
}

// Keeps a stack of open element names and a count of the tables among them. Only opening tags can
// push either past its limit, so the limits are tested there; elements still open at the end do no
// harm.
bool HelpFile::withinBounds(QStringView html) {
    if (html.size() > MAX_PAGE_CHARS)
        return false;
    // A tolerant walk over the tags as the text renderer takes them: the open elements, innermost last.
    QStringList open;
    int tables = 0;
    const qsizetype n = html.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && html.at(i).isSpace())
            ++i;
    };
    while (i < n) {
        if (html.at(i) != u'<') {
            ++i;
            continue;
        }
        ++i;
        if (html.mid(i).startsWith(u"!--")) {
            // Markup inside a comment is not counted. A comment without an end swallows the rest
            // of the text.
            const qsizetype end = html.indexOf(u"-->", i + 3);
            i = end < 0 ? n : end + 3;
            continue;
        }
        skipBlanks();
        const bool closing = i < n && html.at(i) == u'/';
        if (closing) {
            ++i;
            skipBlanks();
        }
        const qsizetype nameStart = i;
        while (i < n && !endsName(html.at(i)))
            ++i;
        const QString name = html.mid(nameStart, i - nameStart).toString().toLower();
        // On to the end of the tag, past quoted attribute values.
        bool selfClosing = false;
        // Holds the quote character that is open, or null outside quotes. In <a title="x>y"> the
        // first ">" therefore does not end the tag.
        QChar quote;
        for (; i < n; ++i) {
            const QChar c = html.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                selfClosing = html.at(i - 1) == u'/';
                ++i;
                break;
            }
        }
        // Skips declarations such as "<!DOCTYPE" and a "<" followed by a digit; the walk resumes
        // after the next unquoted ">".
        if (name.isEmpty() || !name.at(0).isLetter())
            continue;
        if (closing) {
            // Closes the innermost element of that name and every element left open inside it.
            const qsizetype at = open.lastIndexOf(name);
            if (at >= 0) {
                // With table, tr and td open, "</table>" closes all three and lowers the table
                // count by one. An end tag that matches nothing open is ignored.
                for (qsizetype k = at; k < open.size(); ++k)
                    tables -= open.at(k) == u"table" ? 1 : 0;
                open.resize(at);
            }
            continue;
        }
        if (selfClosing || isVoidElement(name))
            continue;
        // Without this, "<p>a<p>b" would count as two levels, and a long list of unclosed items
        // would look too deep. Only the innermost open element is considered.
        if (endTagMayBeLeftOut(name) && !open.isEmpty() && open.last() == name)
            open.removeLast();
        open.append(name);
        if (name == u"table")
            ++tables;
        if (open.size() > MAX_PAGE_DEPTH || tables > MAX_TABLE_DEPTH)
            return false;
    }
    return true;
}

QList<HelpPage> HelpFile::parse(const QString& xml, bool* wellFormed) {
    // Read as a stream, never as a tree: however deep the file nests, nothing here recurses.
    QXmlStreamReader reader(xml);
    // Names are compared and copied as written, and a prefix without a declaration is not an
    // error.
    reader.setNamespaceProcessing(false);
    QList<HelpPage> pages;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // A depth of 1 means directly inside the root element; a TEXT nested deeper is passed
            // over as an ordinary element.
            if (depth == 1 && reader.qualifiedName() == u"TEXT") {
                pages.push_back(readPage(reader));
                // Leaves depth alone, because readPage has already consumed the matching end tag.
                continue;
            }
            ++depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    const bool ok = !reader.hasError();
    if (wellFormed)
        *wellFormed = ok;
    // One error anywhere, even after complete pages, empties the list. An empty list with
    // wellFormed true means that the file had no TEXT under its root.
    if (!ok)
        pages.clear();
    return pages;
}

} // namespace help
