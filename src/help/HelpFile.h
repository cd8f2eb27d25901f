#pragma once

#include <QList>
#include <QString>

namespace help {

// One page of the help file: its tab's title and its text in HTML-styled form.
struct HelpPage {
    QString title;
    QString html;
    bool operator==(const HelpPage&) const = default;
};

// The help file as the help host serves it: a root element whose TEXT children are the pages, in order.
class HelpFile {
public:
    // Where the file of a language lies under the help host: the Romanian file for "ro", otherwise the file
    // named after the language. A code that is not a plain language code (letters only) is never put into
    // the path; the English file is used for it.
    static QString pathFor(const QString& languageCode);
    static QString romanianPath();

    // Reads the pages of a help file. A TEXT element with child elements gives its serialised markup
    // (its own tag included, which shows nothing); one with text only (a character-data section holding
    // HTML, for example) gives that text. A missing TITLE is an empty title.
    // A file that is not well-formed XML gives no pages, and *wellFormed (when given) is set to false.
    static QList<HelpPage> parse(const QString& xml, bool* wellFormed = nullptr);
};

} // namespace help
