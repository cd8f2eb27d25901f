#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace platform {

// One row of the daily-bonus slot machine's games table.
struct SlotGame {
    QString nameEn;
    QString nameRo;
    QString packageId;
};

// Every value fixed for a build. Read once from a settings file (JSON); no other code repeats a value.
// Secrets (the cipher key, the billing key, the analytics key, ...) are never logged or shown.
struct BuildSettings {
    QString webHost;           // base address of the web service; requests go under "/mobile/"
    QString paymentHost;       // base address of the payment service
    QString imageHost;         // static-image host: "/images/ui/payment/", "/images/ui/flags/"
    QString helpHost;          // help files under "/swf/"
    QString gameServerAddress; // numeric address of the game server
    quint16 gameServerPort = 4447;
    QString APP_URL;         // this application's page in the platform store
    QString storePagePrefix; // store page address to which a package id is appended
    QString FACEBOOK_APP_ID;
    QString CURRENT_VERSION = QStringLiteral("1.3");
    QString ENCRIPTION_KEY;
    QString GOOGLE_PLAY_LICENSE_KEY;
    QString PROJECT_NUMBER;
    QStringList _adminArray;
    QString adUnitId;
    QString analyticsKey;
    QString deviceIdSalt;
    QVector<SlotGame> slotGames; // rows 0 to 6
    QString paymentSupportAddress;
    // The desktop stand-in store's products: product id -> price text. Empty: no store on this desktop.
    QMap<QString, QString> desktopStore;

    // Host plus path ("/mobile/rooms"); a trailing '/' of the host is not doubled.
    static QString joinAddress(const QString& host, const QString& path);
    QString webAddress(const QString& path) const { return joinAddress(webHost, path); }
    QString paymentAddress(const QString& path) const { return joinAddress(paymentHost, path); }
    QString imageAddress(const QString& path) const { return joinAddress(imageHost, path); }
    QString helpAddress(const QString& path) const { return joinAddress(helpHost, path); }
    // The platform store's page of an application by its package id.
    QString storePageAddress(const QString& packageId) const { return storePagePrefix + packageId; }

    // Reads a settings file. Every field must be there in its form (hosts are http or https addresses);
    // otherwise returns false, leaves *out as it was and sets *error to a line naming each field at fault
    // (never a value: some are secrets).
    static bool loadFile(const QString& path, BuildSettings* out, QString* error = nullptr);
    static bool loadJson(const QByteArray& json, BuildSettings* out, QString* error = nullptr);

    // The settings in force. Before install() they are the ones built into the application.
    static const BuildSettings& current();
    static void install(const BuildSettings& settings);
    // The settings file compiled into the application's resources.
    static BuildSettings builtIn();
};

} // namespace platform
