/*
 * Keeps at most one waiting fault per route and uses it up on the route's next request. Faults
 * come in as text through control() and set(), and wait in a hash keyed by route name. A router
 * rule placed ahead of the ordinary routes looks each request up there; on a hit the handler in
 * install() sends the faulty answer or holds the connection open, and otherwise the server goes on
 * to its other rules.
 */
#include "standin/Faults.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerRouterRule>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace standin {

namespace {

struct KindName {
    Faults::Kind kind;
    const char* name;
};
// Read in both directions: set() turns a name into a kind, kindName() a kind into a name. A kind
// left out here could not be set by text.
constexpr std::array<KindName, 7> KIND_NAMES{{{Faults::Kind::Error, "error"},
                                              {Faults::Kind::Garbage, "garbage"},
                                              {Faults::Kind::Drop, "drop"},
                                              {Faults::Kind::Status500, "500"},
                                              {Faults::Kind::Empty, "empty"},
                                              {Faults::Kind::Big, "big"},
                                              {Faults::Kind::Silent, "silent"}}};

const char* kindName(Faults::Kind kind) {
    for (const KindName& k : KIND_NAMES)
        if (k.kind == kind)
            return k.name;
    return "?";
}

// Matches every request whose route has a fault waiting, ahead of the route's own rule; counts every
// request on its way past.
class FaultRule : public QHttpServerRouterRule {
public:
    using QHttpServerRouterRule::QHttpServerRouterRule;

protected:
    // Replaces the base class's test without calling it, so neither the rule's "/" nor the
    // request's method plays a part: a fault on "login" hits GET and POST alike. Counting comes
    // before the lookup, so requests that get a fault are counted too.
    bool matches(const QHttpServerRequest& request, QRegularExpressionMatch*) const override {
        const QString route = Faults::routeOf(request.url().path());
        faults().noteRequest(route);
        return faults().has(route);
    }
};

} // namespace

// Defined here, where QHttpServerResponder is a complete type; the header only declares it, and
// destroying the held unique_ptrs needs the full type.
Faults::Faults() = default;
Faults::~Faults() = default;

bool Faults::set(const QString& spec) {
    if (spec == QLatin1String("off")) {
        _pending.clear();
        return true;
    }
    const qsizetype colon = spec.lastIndexOf(u':');
    // Refuses a missing colon (-1) and an empty route (0). "login:error" has its colon at 5 and
    // splits into "login" and "error".
    if (colon <= 0)
        return false;
    const QString route = spec.left(colon);
    const QString kind = spec.mid(colon + 1);
    for (const KindName& k : KIND_NAMES) {
        if (kind == QLatin1String(k.name)) {
            // A second fault for the same route replaces the first; they do not queue up.
            _pending.insert(route, k.kind);
            return true;
        }
    }
    return false;
}

std::optional<QHttpServerResponse> Faults::take(const QString& route) {
    const auto it = _pending.constFind(route);
    // A silent fault stays in the hash here; only the handler in install() removes it, as it holds
    // the responder.
    if (it == _pending.constEnd() || it.value() == Kind::Silent)
        return std::nullopt;
    const Kind kind = it.value();
    _pending.erase(it);
    const QByteArray type = QByteArrayLiteral("text/plain; charset=utf-8");
    switch (kind) {
    case Kind::Error:
        return QHttpServerResponse(type, QByteArrayLiteral("error"));
    case Kind::Garbage:
        return QHttpServerResponse(type, QByteArrayLiteral("%%<r><cid>garbage"));
    case Kind::Empty:
        return QHttpServerResponse(type, QByteArray());
    case Kind::Status500:
        return QHttpServerResponse(QHttpServerResponse::StatusCode::InternalServerError);
    case Kind::Big:
        return QHttpServerResponse(type, QByteArray(BIG_BYTES, 'x'));
    case Kind::Drop:
    case Kind::Silent:
        break;
    }
    // Nothing the client can read: it sees a network error.
    return QHttpServerResponse(QHttpServerResponse::StatusCode::BadGateway);
}

QString Faults::describe() const {
    QStringList out;
    for (auto it = _pending.constBegin(); it != _pending.constEnd(); ++it)
        out << it.key() + u':' + QLatin1String(kindName(it.value()));
    // QHash has no fixed order; sorting gives the same reply for the same faults.
    std::sort(out.begin(), out.end());
    return out.isEmpty() ? QStringLiteral("none") : out.join(u' ');
}

std::optional<QString> Faults::control(const QUrlQuery& query) {
    const QStringList specs = query.allQueryItemValues(QStringLiteral("fault"), QUrl::FullyDecoded);
    if (specs.isEmpty())
        return std::nullopt;
    // A spec that set() turns down changes nothing, so the reply shows what is really waiting.
    for (const QString& spec : specs)
        set(spec);
    return QStringLiteral("faults=") + describe();
}

QString Faults::routeOf(const QString& path) {
    static const QString mobile = QStringLiteral("/mobile/");
    if (path.startsWith(mobile))
        return path.mid(mobile.size());
    return path.startsWith(u'/') ? path.mid(1) : path;
}

void Faults::install(QHttpServer& server) {
    server.route<FaultRule>(QStringLiteral("/"),
                            [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                                const QString route = routeOf(request.url().path());
                                // value() gives the first kind, Error, for a route without a
                                // fault, so a missing entry is not taken for Silent.
                                if (_pending.value(route) == Kind::Silent) {
                                    _pending.remove(route);
                                    hold(std::move(responder));
                                    return;
                                }
                                std::optional<QHttpServerResponse> answer = take(route);
                                if (!answer) // gone since the match: the route's answer is not ours to give
                                    answer.emplace(QHttpServerResponse::StatusCode::NotFound);
                                answer->write(std::move(responder));
                            });
}

void Faults::hold(QHttpServerResponder&& responder) {
    // Moved to the heap so that the responder outlives the handler call, with no answer written.
    _held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
}

Faults& faults() {
    static Faults instance;
    return instance;
}

} // namespace standin
