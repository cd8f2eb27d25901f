#include "standin/Faults.h"

#include <QStringList>
#include <QUrlQuery>

#include <algorithm>

namespace standin {

namespace {

const char* kindName(Faults::Kind kind) {
    switch (kind) {
    case Faults::Kind::Error:
        return "error";
    case Faults::Kind::Garbage:
        return "garbage";
    case Faults::Kind::Drop:
        return "drop";
    }
    return "?";
}

} // namespace

bool Faults::set(const QString& spec) {
    if (spec == QLatin1String("off")) {
        _pending.clear();
        return true;
    }
    const qsizetype colon = spec.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    const QString route = spec.left(colon);
    const QString kind = spec.mid(colon + 1);
    for (const Kind k : {Kind::Error, Kind::Garbage, Kind::Drop}) {
        if (kind == QLatin1String(kindName(k))) {
            _pending.insert(route, k);
            return true;
        }
    }
    return false;
}

std::optional<QHttpServerResponse> Faults::take(const QString& route) {
    const auto it = _pending.constFind(route);
    if (it == _pending.constEnd())
        return std::nullopt;
    const Kind kind = it.value();
    _pending.erase(it);
    const QByteArray type = QByteArrayLiteral("text/plain; charset=utf-8");
    switch (kind) {
    case Kind::Error:
        return QHttpServerResponse(type, QByteArrayLiteral("error"));
    case Kind::Garbage:
        return QHttpServerResponse(type, QByteArrayLiteral("%%<r><cid>garbage"));
    case Kind::Drop:
        break;
    }
    // Nothing the client can read: it sees a network error.
    return QHttpServerResponse(QHttpServerResponse::StatusCode::BadGateway);
}

QString Faults::describe() const {
    QStringList out;
    for (auto it = _pending.constBegin(); it != _pending.constEnd(); ++it)
        out << it.key() + u':' + QLatin1String(kindName(it.value()));
    std::sort(out.begin(), out.end());
    return out.isEmpty() ? QStringLiteral("none") : out.join(u' ');
}

std::optional<QString> Faults::control(const QUrlQuery& query) {
    const QStringList specs = query.allQueryItemValues(QStringLiteral("fault"), QUrl::FullyDecoded);
    if (specs.isEmpty())
        return std::nullopt;
    for (const QString& spec : specs)
        set(spec);
    return QStringLiteral("faults=") + describe();
}

Faults& faults() {
    static Faults instance;
    return instance;
}

} // namespace standin
