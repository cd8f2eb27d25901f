#pragma once

#include <QPointer>

namespace platform {
class BannerAds;
}

namespace util {

// The switch of the one banner ad at the bottom centre, with one wish for the room list and one for
// the table. Showing or hiding acts on the banner at once, whatever the other wish says; a banner that
// arrives while neither wants it is hidden.
class AdmobWrapper {
public:
    // When the device supports ads: hands the service the ad unit of the build and starts watching for
    // arriving banners (once; later calls add nothing).
    static void initAdmob();
    static void showAdInRoom();
    static void hideAdInRoom();
    // Hands the service the ad unit on every device, without the support check and without watching.
    static void initAdsInGame();
    static void showAdInGame();
    static void hideAdInGame();

    static bool roomVisible() { return _roomVisible; }
    static bool gameVisible() { return _gameVisible; }

    // The service in use: the device's, unless another was put in its place (tests). Putting one in
    // place forgets the watch on the previous one.
    static platform::BannerAds* service();
    static void useService(platform::BannerAds* service);

private:
    static void onBannerReceived();

    static inline bool _roomVisible = false;
    static inline bool _gameVisible = false;
    static inline bool _subscribed = false;
    static inline QPointer<platform::BannerAds> _service;
};

} // namespace util
