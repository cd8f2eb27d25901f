#pragma once

#include <QObject>
#include <QString>

namespace platform {

// The device's banner-ad service: one banner of the standard size at the bottom centre of the screen.
class BannerAds : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BannerAds() override = default;

    // Whether this device shows banner ads at all.
    virtual bool isSupported() const = 0;
    virtual void setAdUnit(const QString& adUnitId) = 0;
    // Shows a banner of the standard size at the bottom centre; the service loads one when it has none.
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    // The service of this device (made on first use, lives as long as the application).
    static BannerAds* instance();

signals:
    // The service received a banner to show.
    void bannerReceived();
};

// The stand-in of desktop builds: no ads. It keeps the ad unit it was given and shows nothing.
class DesktopBannerAds : public BannerAds {
    Q_OBJECT
public:
    using BannerAds::BannerAds;
    bool isSupported() const override { return false; }
    void setAdUnit(const QString& adUnitId) override { _adUnit = adUnitId; }
    void showBanner() override {}
    void hideBanner() override {}
    const QString& adUnit() const { return _adUnit; }

private:
    QString _adUnit;
};

} // namespace platform
