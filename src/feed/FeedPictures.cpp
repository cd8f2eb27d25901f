#include "feed/FeedPictures.h"

namespace feed {

platform::DisplayNode* feedPicture(const QUrl& address, const QSizeF& size) {
    static_cast<void>(address);
    static_cast<void>(size);
    return nullptr;
}

} // namespace feed
