/*
 * Keeps each auth pair's entry in a hash under both words joined, so words from two different
 * pairs find nothing. issue comes first; find leaves the entry in place, so a pair can be used
 * again.
 */
#include "PairRegistry.h"

#include <QRandomGenerator>

namespace standin {

namespace {

QString randomWord() {
    quint32 parts[4];
    QRandomGenerator::system()->fillRange(parts);
    QString word;
    // Padding to eight hex digits keeps each word at 32 characters.
    for (quint32 part : parts)
        word += QStringLiteral("%1").arg(part, 8, 16, QLatin1Char('0'));
    return word;
}

QString keyOf(const QString& a, const QString& c) {
    return a + u' ' + c;
}

} // namespace

AuthPair PairRegistry::issue(const PairEntry& entry) {
    AuthPair pair{randomWord(), randomWord()};
    _entries.insert(keyOf(pair.a, pair.c), entry);
    return pair;
}

std::optional<PairEntry> PairRegistry::find(const QString& a, const QString& c) const {
    if (a.isEmpty() || c.isEmpty())
        return std::nullopt;
    const auto it = _entries.constFind(keyOf(a, c));
    if (it == _entries.constEnd())
        return std::nullopt;
    return *it;
}

void PairRegistry::update(const QString& a, const QString& c, const PairEntry& entry) {
    const QString key = keyOf(a, c);
    // A plain insert would admit a pair that was never issued.
    if (_entries.contains(key))
        _entries.insert(key, entry);
}

PairRegistry& pairRegistry() {
    static PairRegistry registry;
    return registry;
}

} // namespace standin
