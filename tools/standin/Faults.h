#pragma once

#include <QHash>
#include <QHttpServerResponse>
#include <QString>

#include <optional>

class QUrlQuery;

namespace standin {

// Routes told to misbehave once, for trying the client's failure paths by hand:
// "/standin/control?fault=login:error" makes the next "/mobile/login" answer "error"; "garbage" answers
// a text that is neither a service answer nor XML; "drop" gives no answer (a network error to the
// client). "?fault=off" forgets every fault not yet used.
class Faults {
public:
    enum class Kind { Error, Garbage, Drop };

    // Reads one "<route>:<kind>" (the route as its path after "/mobile/") or "off"; false for anything else.
    bool set(const QString& spec);
    // The misbehaving answer for the route's next request, once; nothing when it has no fault.
    std::optional<QHttpServerResponse> take(const QString& route);
    // The faults waiting, for the control path's reply ("login:error ..."; "none").
    QString describe() const;
    // The control path's share: reads every "fault" item of the query and answers "faults=..."; nothing
    // for a query without one.
    std::optional<QString> control(const QUrlQuery& query);

private:
    QHash<QString, Kind> _pending;
};

// The one set of faults of the process.
Faults& faults();

} // namespace standin
