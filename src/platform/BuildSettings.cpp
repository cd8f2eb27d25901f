#include "platform/BuildSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace platform {

namespace {

std::optional<BuildSettings>& installed() {
    static std::optional<BuildSettings> settings;
    return settings;
}

QString text(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : fallback;
}

} // namespace

bool BuildSettings::loadJson(const QByteArray& json, BuildSettings* out, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject o = doc.object();
    BuildSettings s;
    s.webHost = text(o, "webHost");
    s.paymentHost = text(o, "paymentHost");
    s.imageHost = text(o, "imageHost");
    s.helpHost = text(o, "helpHost");
    s.gameServerAddress = text(o, "gameServerAddress");
    const int port = o.value(QLatin1String("gameServerPort")).toInt(4447);
    s.gameServerPort = port > 0 && port < 65536 ? quint16(port) : quint16(4447);
    s.APP_URL = text(o, "APP_URL");
    s.storePagePrefix = text(o, "storePagePrefix");
    s.FACEBOOK_APP_ID = text(o, "FACEBOOK_APP_ID");
    s.CURRENT_VERSION = text(o, "CURRENT_VERSION", QStringLiteral("1.3"));
    s.ENCRIPTION_KEY = text(o, "ENCRIPTION_KEY");
    s.GOOGLE_PLAY_LICENSE_KEY = text(o, "GOOGLE_PLAY_LICENSE_KEY");
    s.PROJECT_NUMBER = text(o, "PROJECT_NUMBER");
    for (const QJsonValue& v : o.value(QLatin1String("_adminArray")).toArray())
        if (v.isString())
            s._adminArray << v.toString();
    s.adUnitId = text(o, "adUnitId");
    s.analyticsKey = text(o, "analyticsKey");
    s.deviceIdSalt = text(o, "deviceIdSalt");
    for (const QJsonValue& v : o.value(QLatin1String("slotGames")).toArray()) {
        const QJsonObject row = v.toObject();
        s.slotGames.push_back(
            {text(row, "nameEn"), text(row, "nameRo", text(row, "nameEn")), text(row, "packageId")});
    }
    s.paymentSupportAddress = text(o, "paymentSupportAddress");
    const QJsonObject store = o.value(QLatin1String("desktopStore")).toObject();
    for (auto it = store.begin(); it != store.end(); ++it)
        if (it.value().isString())
            s.desktopStore.insert(it.key(), it.value().toString());
    *out = s;
    return true;
}

QString BuildSettings::joinAddress(const QString& host, const QString& path) {
    if (host.endsWith(u'/') && path.startsWith(u'/'))
        return host.chopped(1) + path;
    return host + path;
}

bool BuildSettings::loadFile(const QString& path, BuildSettings* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadJson(file.readAll(), out, error);
}

BuildSettings BuildSettings::builtIn() {
    BuildSettings s;
    loadFile(QStringLiteral(":/config/settings.json"), &s);
    return s;
}

const BuildSettings& BuildSettings::current() {
    if (!installed())
        installed() = builtIn();
    return *installed();
}

void BuildSettings::install(const BuildSettings& settings) {
    installed() = settings;
}

} // namespace platform
