#pragma once

#include "platform/DisplayNode.h"

#include <QSizeF>
#include <QUrl>

namespace feed {

// A node that shows the picture at an http(s) address scaled to size once it has loaded; nothing for
// an empty address or a picture that cannot be loaded.
platform::DisplayNode* feedPicture(const QUrl& address, const QSizeF& size);

} // namespace feed
