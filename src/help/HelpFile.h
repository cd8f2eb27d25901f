#pragma once

#include <QList>
#include <QString>

namespace help {

// One page of the help file: its tab's title and its text in HTML-styled form. A page whose markup is
// past what the text renderer is given (HelpFile::withinBounds) keeps its title and no text.
struct HelpPage {
    QString title;
    QString html;
    bool withinBounds = true;
    bool operator==(const HelpPage&) const = default;
};

// The help file as the help host serves it: a root element whose TEXT children are the pages, in order.
class HelpFile {
public:
    // What a page may hold. The renderer's time grows with the square of the element depth and doubles
    // with each table inside a table; the pages served are a few kilobytes, a few elements deep.
    static constexpr int MAX_PAGE_CHARS = 64 * 1024;
    static constexpr int MAX_PAGE_DEPTH = 32;
    static constexpr int MAX_TABLE_DEPTH = 4;

    // Where the file of a language lies under the help host: the Romanian file for "ro", otherwise the file
    // named after the language. A code that is not a plain language code (letters only) is never put into
    // the path; the English file is used for it.
    static QString pathFor(const QString& languageCode);
    static QString romanianPath();

    // Reads the pages of a help file. A TEXT element with child elements gives its serialised markup
    // (its own tag included, which shows nothing); one with text only (a character-data section holding
    // HTML, for example) gives that text. A missing TITLE is an empty title.
    // A page past the bounds below gives its title only, with withinBounds false. A file that is not
    // well-formed XML gives no pages, and *wellFormed (when given) is set to false.
    static QList<HelpPage> parse(const QString& xml, bool* wellFormed = nullptr);

    // Whether HTML-styled text is short enough and nests shallowly enough (elements, and tables in
    // tables) to be laid out at once. Read as leniently as the renderer reads it: unclosed elements stay
    // open, an end tag closes everything opened inside its element.
    static bool withinBounds(QStringView html);
};

} // namespace help
