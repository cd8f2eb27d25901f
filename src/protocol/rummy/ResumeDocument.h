#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace protocol::rummy {

// One player of a resume document, as texts ("" for a missing child).
struct ResumePlayer {
    QString name;
    QString sitPoint;
    QString score;
    QString games;
    QString tiles;
};

// The texts of the document's `areas`, each present only when its element was.
struct ResumeAreas {
    std::optional<QString> inHands;
    std::optional<QString> discard;
    std::optional<QString> wall;
    std::optional<QString> initialTile;
    std::optional<QString> fromWall;
    // area0 .. area3: the texts of their `form` children, or none when the element is missing or holds
    // no form. area0 holds the receiving player's own formations.
    std::array<std::optional<QStringList>, 4> forms;
};

// The resume document ("rezumat" and an XML text): the state of a round in progress, parsed into plain
// texts. Element names are matched by their local names; the root's name is not examined; unknown
// elements are ignored; a later element of the same name replaces the earlier one.
//
// The readers below never go past the players or forms the document holds. A text that is not XML gives
// isValid() false and nothing else.
class ResumeDocument {
public:
    static constexpr int AREA_COUNT = 4;

    explicit ResumeDocument(const QString& text);
    ResumeDocument(const ResumeDocument&) = delete;
    ResumeDocument& operator=(const ResumeDocument&) = delete;

    bool isValid() const { return _valid; }

    std::vector<ResumePlayer> players;
    ResumeAreas areas;

    QDomDocument xml;

    // The player at that place in document order, or null past the end.
    const ResumePlayer* player(int index) const;
    // The forms of area0 .. area3; none for a missing area, an area without forms or an index out of range.
    std::optional<QStringList> formsOf(int area) const;

    // `fromWall` absent, empty or a whole number of value 0 ("0", "00"): the doubles exchange is open.
    bool doublesExchangeOpen() const;
    // `area0` holds at least one form: the receiving player's first meld is done.
    bool firstMeldDone() const;

private:
    bool _valid = false;
};

} // namespace protocol::rummy
