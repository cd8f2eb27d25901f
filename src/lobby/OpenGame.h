#pragma once

#include "platform/HttpClient.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lobby {

// The open-game request: the lobby command "openGame" with up to seven words w1 .. w7 (the dialog sends
// seven, a card, an accepted prompt and go-and-play five) becomes these form fields. A word the command
// lacks is sent empty.
platform::HttpFields openGameFields(const QStringList& commandWords, const QString& cid,
                                    const QString& camera);

// The table's auth pair from the answer: only a well-formed XML document whose root holds a non-empty
// "a" and a non-empty "c" opens a table; anything else ("error", an HTML page, a missing word) gives none.
struct TablePair {
    QString a;
    QString c;
};
std::optional<TablePair> readOpenGameAnswer(const QString& answer);

// Go-and-play's test of an announced table: the integer of its stake is below ten times the integer of
// the header's rating. Either text not being a number fails the test.
bool goAndPlayQualifies(const QString& stake, const QString& headerRating);

} // namespace lobby
