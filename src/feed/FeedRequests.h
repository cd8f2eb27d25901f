#pragma once

#include "platform/HttpClient.h"

namespace feed {

// Posts one of the two feed requests (gameId, appType and the catalogue's language), bound to context.
void postFeedRequest(const QString& path, QObject* context, platform::HttpClient::AnswerHandler onAnswer,
                     platform::HttpClient::ErrorHandler onError);

} // namespace feed
