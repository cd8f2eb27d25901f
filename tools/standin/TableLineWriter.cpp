/*
 * Turns values into the table's text lines, without state and without sending. Two helpers do the
 * composing: line puts a keyword first, and payload puts "indicatie" and a kind first. The public
 * functions mostly just fix the word order, which is the format the receiver sees. Words are
 * separated by single blanks with no quoting, so optional parts are left out rather than passed
 * empty.
 */
#include "standin/TableLineWriter.h"

#include <QStringList>

namespace standin {

namespace {

// Gives "alatura robot1 1500" for the keyword and two words. An empty word would still get its
// separator and leave a trailing or double blank. No line end is added.
QString line(const char* keyword, const QStringList& words = {}) {
    QStringList all{QString::fromLatin1(keyword)};
    all << words;
    return all.join(u' ');
}

QString payload(const char* kind, const QStringList& words = {}) {
    QStringList all{QStringLiteral("indicatie"), QString::fromLatin1(kind)};
    all << words;
    return all.join(u' ');
}

} // namespace

// {12, 5, 40} becomes "12 5 40". No codes give an empty string, which is why callers test for that
// before adding the result as a word.
QString TableLineWriter::joined(const Codes& codes) {
    QStringList words;
    for (int c : codes)
        words << QString::number(c);
    return words.join(u' ');
}

QString TableLineWriter::numarJoc(int number) {
    return line("numarJoc", {QString::number(number)});
}
QString TableLineWriter::alatura(const QString& name, int rating) {
    return line("alatura", {name, QString::number(rating)});
}
QString TableLineWriter::pleaca(const QString& name) {
    return line("pleaca", {name});
}
// Shares its keyword with spectatorPleaca; the second word tells joining from leaving.
QString TableLineWriter::spectatorAlatura(const QString& name, int rating) {
    return line("spectator", {QStringLiteral("alatura"), name, QString::number(rating)});
}
QString TableLineWriter::spectatorPleaca(const QString& name) {
    return line("spectator", {QStringLiteral("pleaca"), name});
}
QString TableLineWriter::gazda(const QString& name) {
    return line("gazda", {name});
}
QString TableLineWriter::gata(const QString& name) {
    return line("gata", {name});
}
QString TableLineWriter::negata(const QString& name) {
    return line("negata", {name});
}
QString TableLineWriter::eLaMutare(const QString& name) {
    return line("eLaMutare", {name});
}
QString TableLineWriter::incepe() {
    return line("incepe");
}
QString TableLineWriter::reincepe() {
    return line("reincepe");
}
// The time is text and goes out unchanged: "30" gives "parametrii 0 30 0 0".
QString TableLineWriter::parametrii(const QString& turnTime) {
    return line("parametrii", {QStringLiteral("0"), turnTime, QStringLiteral("0"), QStringLiteral("0")});
}
QString TableLineWriter::mutare(const QString& mover, const QString& moveText) {
    return line("mutare", {mover, moveText});
}
// Has the layout of a relayed move, with "timeout" standing where the move text would be.
QString TableLineWriter::mutareTimeout(const QString& mover) {
    return line("mutare", {mover, QStringLiteral("timeout")});
}
QString TableLineWriter::mutareChangeDoubles(const QString& mover, const Codes& codes) {
    QStringList words{mover, QStringLiteral("changeDoubles")};
    // Without codes the line ends at "changeDoubles", with no blank after it.
    if (!codes.empty())
        words << joined(codes);
    return line("mutare", words);
}
// The text is not escaped, so colons, braces and markup in it go out as they are: "chat
// robot3:<b>bold</b>".
QString TableLineWriter::chat(const QString& sender, const QString& text) {
    return chatLine(sender + u':' + text);
}
QString TableLineWriter::chatLine(const QString& senderAndText) {
    return line("chat", {senderAndText});
}
QString TableLineWriter::castiga(const QString& name) {
    return line("castiga", {name});
}
QString TableLineWriter::rating(const QString& name, int value) {
    return line("rating", {name, QString::number(value)});
}
QString TableLineWriter::ping() {
    return line("ping");
}
// The key is added only when there is one, so the bare form has no trailing blank.
QString TableLineWriter::deconecteaza(const QString& key) {
    return key.isEmpty() ? line("deconecteaza") : line("deconecteaza", {key});
}
QString TableLineWriter::iaLocError() {
    return line("iaLocError");
}
QString TableLineWriter::reconectReiaJoc() {
    return line("reconectReiaJoc");
}
QString TableLineWriter::deconectat(const QString& name, int seconds) {
    return line("deconectat", {name, QString::number(seconds)});
}
QString TableLineWriter::reconectExpira() {
    return line("reconectExpira");
}

QString TableLineWriter::position(int seat, const QString& name) {
    return payload("position", {QString::number(seat), name});
}
// The indicator always comes first, then the rack in the order given: indicator 17 with 3, 8, 21
// gives "indicatie deal 17 3 8 21".
QString TableLineWriter::deal(int indicator, const Codes& rack) {
    QStringList words{QString::number(indicator)};
    if (!rack.empty())
        words << joined(rack);
    return payload("deal", words);
}
// Uses the same "deal" kind with a single number, so it reads exactly like a deal with an empty
// rack.
QString TableLineWriter::nextTile(int code) {
    return payload("deal", {QString::number(code)});
}
// Seats follow the list's order as a flat run of pairs, such as "context 0 robot1 1 robot2". It
// goes through line, not payload, so "indicatie" does not precede it.
QString TableLineWriter::context(const QList<QPair<int, QString>>& seats) {
    QStringList words;
    for (const auto& [seat, name] : seats)
        words << QString::number(seat) << name;
    return line("context", words);
}
// The document is passed as one word and keeps its own blanks, so it extends to the end of the
// line.
QString TableLineWriter::rezumat(const QString& document) {
    return line("rezumat", {document});
}
QString TableLineWriter::changeDoubles() {
    return payload("changeDoubles");
}
// An empty choice is still sent, as the bare kind.
QString TableLineWriter::exchangeDoubles(const Codes& codes) {
    return codes.empty() ? payload("exchangeDoubles") : payload("exchangeDoubles", {joined(codes)});
}
QString TableLineWriter::roundEnd() {
    return payload("roundEnd");
}
// Three words per player, in the order name, rounds won, score, with no count in front: "indicatie
// score robot1 1 33 robot2 0 -17". Negative scores keep their sign.
QString TableLineWriter::score(const std::vector<Standing>& standings) {
    QStringList words;
    for (const Standing& s : standings)
        words << s.name << QString::number(s.games) << QString::number(s.score);
    return payload("score", words);
}

} // namespace standin
