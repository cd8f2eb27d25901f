/*
 * Makes a picture node and starts its load; the node has no parent yet, so the caller must place
 * it.
 */
#include "feed/FeedPictures.h"

#include "util/RemotePicture.h"

namespace feed {

platform::DisplayNode* feedPicture(const QUrl& address, const QSizeF& size) {
    if (address.isEmpty())
        return nullptr;
    auto* picture = new util::RemotePicture;
    picture->setDisplaySize(size);
    picture->load(address.toString());
    return picture;
}

} // namespace feed
