/*
 * Reads the user's identity and the place they are in from an XML text behind an eight-character
 * prefix, and keeps them as shared values that other lobby code reads directly. The values are
 * cleared first and filled only after the whole document has been read, so a failed line leaves
 * them empty.
 */
#include "lobby/partide/GameProperties.h"

#include <QXmlStreamReader>

namespace lobby::partide {

namespace {

struct Fields {
    QString game, room, login, id, time, hash;
};

// Reads the children of where and identity under the root; false when the document is not well-formed.
bool readDocument(QStringView xml, Fields* out) {
    QXmlStreamReader reader(xml.toString());
    // The root is depth 1, where and identity depth 2, their children depth 3. For
    // <x><where><game>g</game></where></x> the count goes 1, 2, 3, back to 2 once the text is
    // read, then 1 and 0.
    int depth = 0;
    bool sawRoot = false;
    QString section;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            sawRoot = true;
            if (depth == 2) {
                section = reader.name().toString();
            } else if (depth == 3 && (section == u"where" || section == u"identity")) {
                const QString name = reader.name().toString();
                // Skipping child elements keeps nested markup from being an error; its text is
                // left out.
                const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
                --depth; // readElementText consumed the end element
                if (reader.hasError())
                    break;
                if (section == u"where") {
                    if (name == u"game")
                        out->game = text;
                    else if (name == u"room")
                        out->room = text;
                } else if (name == u"login") {
                    out->login = text;
                } else if (name == u"id") {
                    out->id = text;
                } else if (name == u"time") {
                    out->time = text;
                } else if (name == u"hash") {
                    out->hash = text;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A text without any root element is not a document.
    return !reader.hasError() && sawRoot;
}

} // namespace

bool GameProperties::parseXml(const QString& line) {
    _numeJoc.clear();
    _camera.clear();
    _numeUtl.clear();
    _id.clear();
    _time.clear();
    _hash.clear();
    _myRating = 0;
    Fields fields;
    // A line of exactly eight characters leaves an empty text, which fails for want of a root. A
    // missing field is no failure: it stays empty and the answer is still true.
    if (line.size() < 8 || !readDocument(QStringView(line).mid(8), &fields))
        return false;
    _numeJoc = fields.game;
    _camera = fields.room;
    _numeUtl = fields.login;
    _id = fields.id;
    _time = fields.time;
    _hash = fields.hash;
    return true;
}

} // namespace lobby::partide
