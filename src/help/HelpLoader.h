#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace help {

// Fetches the help file for a language from the help host: first the language's own file, then, after a
// network error, the Romanian file once; a second error is reported as failed().
//
// The loader lives on its own until its last answer, so an answer that arrives after the screen that
// asked has gone still hides the busy indicator; the screen connects to the signals with itself as
// context and so hears nothing once it is gone. The loader deletes itself after arrived() or failed().
class HelpLoader : public QObject {
    Q_OBJECT
public:
    using BusyHandler = std::function<void()>;

    // Starts loading at once. hideBusy runs when a file arrives (whoever still listens).
    static HelpLoader* start(const QString& host, const QString& languageCode, BusyHandler hideBusy);

    bool fellBack() const { return _fellBack; }

signals:
    // The requested address, for each attempt.
    void requested(const QString& url);
    void arrived(const QString& xml);
    void failed();

private:
    HelpLoader(QString host, BusyHandler hideBusy);
    void request(const QString& path);
    void onAnswer(const QString& answer);
    void onError();

    QString _host;
    BusyHandler _hideBusy;
    bool _fellBack = false;
};

} // namespace help
