#pragma once

#include <QString>

namespace util {

// One chat line as the servers and the panels write it: a sender, ":" and a text. The sender is
// everything before the first ":" and the text everything after it, a leading blank included; a line
// without ":" has no sender and is all text.
struct ChatLine {
    bool hasSender = false;
    QString sender;
    QString text;

    static ChatLine split(const QString& line);
    // The sender as text: "" for a line without one.
    static QString senderOf(const QString& line);
    // A received line as both chats show it before their own styling: "<" and ">" of the whole line
    // escaped (the sender's too), cut at the first ":", and a system sender's text resolved as a keyed
    // message. Any other text stays as it is.
    static ChatLine forShowing(const QString& line);

    bool isSystem() const;
};

// The senders whose text may carry a keyed message: "[system]", "[local]", "ATENTIE" and "IMPORTANT",
// matched exactly (case counts).
bool isSystemSender(const QString& sender);
// The dealer's sender at the table.
bool isDealerSender(const QString& sender);

// "<" and ">" as "&lt;" and "&gt;"; nothing else is touched.
QString escapeChatAngles(const QString& text);

// Resolves the keyed message a system sender's text names, through the catalogue:
// - braced, when the text holds "{": the part from the first "{" to the first "}" after it, cut at every
//   ","; its first word is the key, the others the arguments; the rest of the text is dropped. A "{"
//   with no "}" after it leaves the text as it stands.
// - barred, when it holds "|" but no "{": the key is the text before the first "|" less the one
//   character just before the bar; the arguments are the text after the bar, cut at every blank.
// - embedded, otherwise, when it holds "standart_message": those 18 characters (the word and two
//   digits) become their catalogue text, the rest stays.
// Any other text stays as it is. In the catalogue text, placeholder "$i$" takes argument i, the first
// occurrence only; an argument without placeholder is dropped and a placeholder without argument stays.
// An argument's own text is never read as a placeholder.
QString resolveKeyed(const QString& text);

// Fills "$1$", "$2$", ... of a catalogue text with the arguments, as resolveKeyed does.
QString fillPlaceholders(const QString& catalogueText, const QStringList& arguments);

} // namespace util
