#pragma once

#include <QHash>
#include <QHttpServerResponse>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QHttpServerResponder;
class QUrlQuery;

namespace standin {

// Routes told to misbehave once, for trying the client's failure paths by hand or from a test:
// "/standin/control?fault=login:error" makes the next "/mobile/login" answer "error". A route is named
// by its path after "/mobile/", or by its whole path without the leading '/' for the other hosts
// ("secure/sms/packagesiosnew", "help/help_rummy_en.xml"). The kinds:
//   error    the text "error"
//   garbage  a text that is neither a service answer nor XML
//   empty    an empty answer (status 200)
//   500      status 500 with an empty body
//   big      a body past the client's 8 MiB bound
//   drop     status 502: nothing the client can read, a network error to it
//   silent   no answer at all; the connection stays open until the client gives up
// "?fault=off" forgets every fault not yet used.
class Faults {
public:
    enum class Kind { Error, Garbage, Drop, Status500, Empty, Big, Silent };
    // One byte more than the client takes.
    static constexpr qint64 BIG_BYTES = 8 * 1024 * 1024 + 1;

    Faults();
    ~Faults();

    // Reads one "<route>:<kind>" or "off"; false for anything else.
    bool set(const QString& spec);
    bool has(const QString& route) const { return _pending.contains(route); }
    // The misbehaving answer for the route's next request, once; nothing when it has no fault (nor for
    // "silent", which has no answer: see install()).
    std::optional<QHttpServerResponse> take(const QString& route);
    // The faults waiting, for the control path's reply ("login:error ..."; "none").
    QString describe() const;
    // The control path's share: reads every "fault" item of the query and answers "faults=..."; nothing
    // for a query without one.
    std::optional<QString> control(const QUrlQuery& query);

    // Puts the faults in front of every route of the server: a request to a route with a fault gets the
    // fault in place of the route's answer. Call before the routes are added.
    void install(QHttpServer& server);
    // The route name of a request path (see above).
    static QString routeOf(const QString& path);
    // Requests seen per route since the process started (counted while install()ed).
    int requestsTo(const QString& route) const { return _seen.value(route); }
    void noteRequest(const QString& route) { ++_seen[route]; }

private:
    void hold(QHttpServerResponder&& responder);

    QHash<QString, Kind> _pending;
    QHash<QString, int> _seen;
    // The requests left unanswered by "silent": kept until the stand-in ends (the client gives up first).
    std::vector<std::unique_ptr<QHttpServerResponder>> _held;
};

// The one set of faults of the process.
Faults& faults();

} // namespace standin
