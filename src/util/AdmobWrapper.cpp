/*
 * Keeps one banner service and shows or hides its banner for two places, the room and the game.
 * initAdmob sets the ad unit and subscribes once to received banners. Each place has its own flag,
 * which onBannerReceived consults when a banner arrives later.
 */
#include "util/AdmobWrapper.h"

#include "platform/BannerAds.h"
#include "platform/BuildSettings.h"

namespace util {

platform::BannerAds* AdmobWrapper::service() {
    // A missing instance is not remembered: the next call asks again.
    if (!_service)
        _service = platform::BannerAds::instance();
    return _service;
}

// Removes every receiver of the old service's signal, not only this class's own. The new service
// is subscribed by the next initAdmob, since the flag is cleared.
void AdmobWrapper::useService(platform::BannerAds* s) {
    if (_service && _subscribed)
        QObject::disconnect(_service, &platform::BannerAds::bannerReceived, nullptr, nullptr);
    _subscribed = false;
    _service = s;
}

void AdmobWrapper::initAdmob() {
    platform::BannerAds* ads = service();
    if (!ads || !ads->isSupported())
        return;
    ads->setAdUnit(platform::BuildSettings::current().adUnitId);
    if (!_subscribed) {
        QObject::connect(ads, &platform::BannerAds::bannerReceived, ads, &AdmobWrapper::onBannerReceived);
        _subscribed = true;
    }
}

void AdmobWrapper::onBannerReceived() {
    // A banner may arrive after both places asked to hide it, so it is hidden again; one place
    // still wanting it is enough to keep it.
    if (!_roomVisible && !_gameVisible && service())
        service()->hideBanner();
}

void AdmobWrapper::showAdInRoom() {
    _roomVisible = true;
    if (platform::BannerAds* ads = service(); ads && ads->isSupported())
        ads->showBanner();
}

void AdmobWrapper::hideAdInRoom() {
    _roomVisible = false;
    if (platform::BannerAds* ads = service(); ads && ads->isSupported())
        ads->hideBanner();
}

void AdmobWrapper::initAdsInGame() {
    if (platform::BannerAds* ads = service())
        ads->setAdUnit(platform::BuildSettings::current().adUnitId);
}

void AdmobWrapper::showAdInGame() {
    _gameVisible = true;
    if (platform::BannerAds* ads = service(); ads && ads->isSupported())
        ads->showBanner();
}

void AdmobWrapper::hideAdInGame() {
    _gameVisible = false;
    if (platform::BannerAds* ads = service(); ads && ads->isSupported())
        ads->hideBanner();
}

} // namespace util
