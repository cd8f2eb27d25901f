#include "feed/FeedRequests.h"

#include "platform/BuildSettings.h"
#include "util/Lang.h"

namespace feed {

void postFeedRequest(const QString& path, QObject* context, platform::HttpClient::AnswerHandler onAnswer,
                     platform::HttpClient::ErrorHandler onError) {
    // Network errors never reach the user: the display stays empty until it is asked to load again.
    platform::HttpClient::instance().post(platform::BuildSettings::current().webAddress(path),
                                          {{QStringLiteral("gameId"), QStringLiteral("15")},
                                           {QStringLiteral("appType"), QStringLiteral("0")},
                                           {QStringLiteral("language"), util::Lang::_current_lang}},
                                          context, std::move(onAnswer), std::move(onError));
}

} // namespace feed
