#include "standin/PairRegistry.h"

#include "standin/GameServer.h"

#include <QRandomGenerator>

namespace standin {

namespace {
QString keyOf(const QString& a, const QString& c) {
    return a + QLatin1Char(' ') + c;
}

// A word no one can guess from the others: the pairs are the users' secrets.
QString freshWord() {
    const quint64 value = QRandomGenerator::system()->generate64();
    return QString::number(value, 16).rightJustified(16, QLatin1Char('0'));
}
} // namespace

PairRegistry::Pair PairRegistry::issue(const Entry& entry) {
    Pair pair;
    do {
        pair = {freshWord(), freshWord()};
    } while (_entries.contains(keyOf(pair.a, pair.c)));
    _entries.insert(keyOf(pair.a, pair.c), entry);
    return pair;
}

std::optional<PairRegistry::Entry> PairRegistry::find(const QString& a, const QString& c) const {
    const auto it = _entries.constFind(keyOf(a, c));
    if (a.isEmpty() || c.isEmpty() || it == _entries.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<GameIdentity> PairRegistry::resolve(const QString& a, const QString& c, qint64 nowMs) const {
    const std::optional<Entry> entry = find(a, c);
    if (!entry)
        return std::nullopt;
    GameIdentity identity = GameServer::identityFor(entry->user, nowMs);
    identity.area = entry->area;
    identity.room = entry->room;
    identity.nr = entry->table;
    return identity;
}

} // namespace standin
