#include "platform/BannerAds.h"

#include <QCoreApplication>

namespace platform {

BannerAds* BannerAds::instance() {
    // Parented to the application when there is one, so it goes with it.
    static BannerAds* service = new DesktopBannerAds(QCoreApplication::instance());
    return service;
}

} // namespace platform
