/*
 * Parses the XML of a round in progress into plain texts, once, in the constructor. The
 * constructor walks the root's children and fills players and areas; the readers afterwards only
 * look into these two. Numbers stay texts, apart from the fromWall value, which
 * doublesExchangeOpen reads as a number. A text that fails to parse leaves both empty, so
 * isValid() should be asked before the answers of the readers are used.
 */
#include "protocol/rummy/ResumeDocument.h"

#include "protocol/rummy/TileCode.h"

namespace protocol::rummy {

namespace {

// Gives "players" for an element written with a namespace prefix; the tag name stands in when no
// local name is set.
QString nameOf(const QDomElement& element) {
    const QString local = element.localName();
    return local.isEmpty() ? element.tagName() : local;
}

// The text of the last child element of that local name ("" when there is none).
QString childText(const QDomElement& parent, const QString& name) {
    QString text;
    for (auto e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (nameOf(e) == name)
            text = e.text();
    }
    return text;
}

} // namespace

ResumeDocument::ResumeDocument(const QString& text) {
    // The second argument turns on namespace processing, which is what fills in the local names
    // that nameOf reads.
    if (!xml.setContent(text, true))
        return;
    const QDomElement root = xml.documentElement();
    if (root.isNull())
        return;
    _valid = true;

    for (auto child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = nameOf(child);
        if (name == u"players") {
            players.clear();
            // Each child element becomes a player whatever its name, so the order in the document
            // is the index that player() takes.
            for (auto p = child.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
                players.push_back(ResumePlayer{
                    childText(p, QStringLiteral("name")), childText(p, QStringLiteral("sitPoint")),
                    childText(p, QStringLiteral("score")), childText(p, QStringLiteral("games")),
                    childText(p, QStringLiteral("tiles"))});
            }
        } else if (name == u"areas") {
            // Areas are not cleared first: a second `areas` element replaces only the entries it
            // names.
            for (auto a = child.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
                const QString areaName = nameOf(a);
                if (areaName == u"inHands")
                    areas.inHands = a.text();
                else if (areaName == u"discard")
                    areas.discard = a.text();
                else if (areaName == u"wall")
                    areas.wall = a.text();
                else if (areaName == u"initialTile")
                    areas.initialTile = a.text();
                else if (areaName == u"fromWall")
                    areas.fromWall = a.text();
                else if (areaName.size() == 5 && areaName.startsWith(u"area") && areaName.at(4) >= u'0' &&
                         areaName.at(4) <= u'3') {
                    QStringList forms;
                    for (auto f = a.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
                        if (nameOf(f) == u"form")
                            forms << f.text();
                    }
                    // The name check above has limited the last character to 0..3, so "area2" goes
                    // to slot 2 and the index stays inside the array.
                    auto& slot = areas.forms[size_t(areaName.at(4).unicode() - u'0')];
                    if (forms.isEmpty())
                        slot.reset();
                    else
                        slot = forms;
                }
            }
        }
    }
}

// The sign is tested before the cast, since a negative index would turn into a huge size_t. The
// pointer is good until players changes.
const ResumePlayer* ResumeDocument::player(int index) const {
    return index >= 0 && size_t(index) < players.size() ? &players[size_t(index)] : nullptr;
}

std::optional<QStringList> ResumeDocument::formsOf(int area) const {
    if (area < 0 || area >= AREA_COUNT)
        return std::nullopt;
    return areas.forms[size_t(area)];
}

bool ResumeDocument::doublesExchangeOpen() const {
    if (!areas.fromWall)
        return true;
    const QString value = areas.fromWall->trimmed();
    // A text that is no number gives an empty result, which does not equal 0, so the exchange then
    // counts as closed.
    return value.isEmpty() || TileCode::parseNumber(value) == 0;
}

bool ResumeDocument::firstMeldDone() const {
    // An area without forms was reset while parsing, so a value here means at least one form.
    return areas.forms[0].has_value();
}

} // namespace protocol::rummy
