/*
 * Turns one language code into at most two HTTP requests and one final outcome, then frees itself.
 * start() queues request(), whose answer ends in onAnswer(), while an error goes to onError(),
 * which may send request() round a second time.
 */
#include "help/HelpLoader.h"

#include "help/HelpFile.h"
#include "platform/BuildSettings.h"
#include "platform/HttpClient.h"

namespace help {

HelpLoader::HelpLoader(QString host, BusyHandler hideBusy)
    : _host(std::move(host))
    , _hideBusy(std::move(hideBusy)) {}

HelpLoader* HelpLoader::start(const QString& host, const QString& languageCode, BusyHandler hideBusy) {
    auto* loader = new HelpLoader(host, std::move(hideBusy));
    // Started from the event loop, so that the caller can connect first.
    QMetaObject::invokeMethod(
        loader, [loader, path = HelpFile::pathFor(languageCode)] { loader->request(path); },
        Qt::QueuedConnection);
    return loader;
}

void HelpLoader::request(const QString& path) {
    const QString url = platform::BuildSettings::joinAddress(_host, path);
    emit requested(url);
    platform::HttpClient::instance().get(
        url, {}, this, [this](const QString& answer) { onAnswer(answer); }, [this] { onError(); });
}

void HelpLoader::onAnswer(const QString& answer) {
    if (_hideBusy)
        _hideBusy();
    emit arrived(answer);
    deleteLater();
}

void HelpLoader::onError() {
    if (!_fellBack) {
        // Set before the second request, so that its error falls through to failed() instead of
        // asking again without end.
        _fellBack = true;
        request(HelpFile::romanianPath());
        return;
    }
    // The busy handler is not run on this path, only when an answer arrives.
    emit failed();
    deleteLater();
}

} // namespace help
