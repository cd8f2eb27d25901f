/*
 * Reads the build's settings from JSON, checks them field by field and holds the one set in force.
 * loadFile() hands the bytes to loadJson(), where a FieldReader returns a value for each field and
 * gathers the problems instead of stopping at the first. The result is handed out only when there
 * are none. current() fills the shared slot from the built-in file on first use unless install()
 * has filled it before.
 */
#include "platform/BuildSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cmath>
#include <optional>

namespace platform {

namespace {

// An empty optional means nothing has been installed or loaded yet. As a static inside a function
// it is made on the first call, so it is ready however early the settings are asked for.
std::optional<BuildSettings>& installed() {
    static std::optional<BuildSettings> settings;
    return settings;
}

// Reads the fields of a settings file and names every one that is missing or not of its form. Values are
// never quoted in a problem: some of them are secrets.
class FieldReader {
public:
    explicit FieldReader(const QJsonObject& o)
        : _o(o) {}

    QString text(const char* key) {
        const QJsonValue v = field(key);
        // A missing field was already reported by field(), so it is left out here to avoid naming
        // it twice. A JSON null is not missing and counts as a wrong form; an empty text is
        // accepted.
        if (!v.isUndefined() && !v.isString())
            problem(key, "must be text");
        return v.toString();
    }

    // A base address that requests are sent under: http or https, with a host.
    QString address(const char* key) {
        const QString value = text(key);
        const QUrl url(value, QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (_o.value(QLatin1String(key)).isString() && (!url.isValid() || !web || url.host().isEmpty()))
            problem(key, "must be an http:// or https:// address");
        return value;
    }

    quint16 port(const char* key) {
        const QJsonValue v = field(key);
        // JSON numbers are doubles, so range and wholeness are tested before the cast to 16 bits:
        // 4447 passes, while 0, 65536, 80.5 and the text "80" do not.
        const double d = v.toDouble(-1);
        const bool ok = v.isDouble() && d >= 1 && d <= 65535 && d == std::floor(d);
        if (!v.isUndefined() && !ok)
            problem(key, "must be a whole number from 1 to 65535");
        return ok ? quint16(d) : quint16(0);
    }

    QStringList texts(const char* key) {
        const QJsonValue v = field(key);
        QStringList out;
        bool ok = v.isUndefined() || v.isArray();
        // A wrong item still adds an entry, but ok stays false from then on and the problem makes
        // loadJson() drop the whole result. An empty list is fine.
        for (const QJsonValue& item : v.toArray()) {
            ok = ok && item.isString();
            out << item.toString();
        }
        if (!ok)
            problem(key, "must be a list of texts");
        return out;
    }

    // The daily-bonus machine's seven games.
    QVector<SlotGame> slotGames(const char* key) {
        const QJsonValue v = field(key);
        QVector<SlotGame> out;
        bool ok = v.isUndefined() || (v.isArray() && v.toArray().size() == 7);
        for (const QJsonValue& item : v.toArray()) {
            // An item that is no object gives an empty row, whose three texts are then undefined
            // and fail the check below.
            const QJsonObject row = item.toObject();
            const QJsonValue en = row.value(QLatin1String("nameEn"));
            const QJsonValue ro = row.value(QLatin1String("nameRo"));
            const QJsonValue id = row.value(QLatin1String("packageId"));
            ok = ok && item.isObject() && en.isString() && ro.isString() && id.isString();
            out.push_back({en.toString(), ro.toString(), id.toString()});
        }
        if (!ok)
            problem(key, "must be 7 rows, each with the texts \"nameEn\", \"nameRo\" and \"packageId\"");
        return out;
    }

    // A field that may be left out: names to texts.
    QMap<QString, QString> optionalTextMap(const char* key) {
        // Read directly and not through field(), because here a missing key is no problem and
        // gives an empty map.
        const QJsonValue v = _o.value(QLatin1String(key));
        QMap<QString, QString> out;
        bool ok = v.isUndefined() || v.isObject();
        const QJsonObject map = v.toObject();
        for (auto it = map.begin(); it != map.end(); ++it) {
            ok = ok && it.value().isString();
            out.insert(it.key(), it.value().toString());
        }
        if (!ok)
            problem(key, "must be an object of texts");
        return out;
    }

    const QStringList& problems() const { return _problems; }

private:
    QJsonValue field(const char* key) {
        const QJsonValue v = _o.value(QLatin1String(key));
        if (v.isUndefined())
            problem(key, "is missing");
        return v;
    }
    void problem(const char* key, const char* what) {
        _problems << u'"' + QLatin1String(key) + QStringLiteral("\" ") + QLatin1String(what);
    }

    // Only a reference: the object must outlive the reader, which is why loadJson() keeps it in a
    // local of its own.
    const QJsonObject& _o;
    QStringList _problems;
};

} // namespace

bool BuildSettings::loadJson(const QByteArray& json, BuildSettings* out, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON of another kind, such as a list, has no parse error and gets the second message.
    if (!doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? QStringLiteral("not JSON (%1 at byte %2)")
                                                                        .arg(parseError.errorString())
                                                                        .arg(parseError.offset)
                                                                  : QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject o = doc.object();
    FieldReader r(o);
    BuildSettings s;
    s.webHost = r.address("webHost");
    s.paymentHost = r.address("paymentHost");
    s.imageHost = r.address("imageHost");
    s.helpHost = r.address("helpHost");
    s.gameServerAddress = r.text("gameServerAddress");
    s.gameServerPort = r.port("gameServerPort");
    s.APP_URL = r.text("APP_URL");
    s.storePagePrefix = r.text("storePagePrefix");
    s.FACEBOOK_APP_ID = r.text("FACEBOOK_APP_ID");
    s.CURRENT_VERSION = r.text("CURRENT_VERSION");
    s.ENCRIPTION_KEY = r.text("ENCRIPTION_KEY");
    s.GOOGLE_PLAY_LICENSE_KEY = r.text("GOOGLE_PLAY_LICENSE_KEY");
    s.PROJECT_NUMBER = r.text("PROJECT_NUMBER");
    s._adminArray = r.texts("_adminArray");
    s.adUnitId = r.text("adUnitId");
    s.analyticsKey = r.text("analyticsKey");
    s.deviceIdSalt = r.text("deviceIdSalt");
    s.slotGames = r.slotGames("slotGames");
    s.paymentSupportAddress = r.text("paymentSupportAddress");
    s.desktopStore = r.optionalTextMap("desktopStore");
    // Checked once after all fields are read, so a single error line names everything at fault.
    // Until then the values stay in the local s, and *out is untouched on failure.
    if (!r.problems().isEmpty()) {
        if (error)
            *error = r.problems().join(QStringLiteral("; "));
        return false;
    }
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
    // A failed load leaves s as it was made, with the defaults of the struct, such as port 4447.
    loadFile(QStringLiteral(":/config/settings.json"), &s);
    return s;
}

const BuildSettings& BuildSettings::current() {
    if (!installed())
        installed() = builtIn();
    // The reference is to the shared slot itself: a later install() changes what its holders see,
    // so copy a value that must stay the same.
    return *installed();
}

void BuildSettings::install(const BuildSettings& settings) {
    installed() = settings;
}

} // namespace platform
