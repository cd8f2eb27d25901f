#include "app/PlaceholderScreens.h"

#include "app/PanelButton.h"
#include "app/kaveltoRummy.h"
#include "platform/BuildSettings.h"
#include "platform/Motion.h"
#include "platform/Services.h"
#include "util/Lang.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTimer>

namespace app {

namespace {
QString flag(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

const util::TextFormat& boxText() {
    static const util::TextFormat format(util::Fonts::TAHOMA_BOLD, 16, Qt::white, true,
                                         util::TextFormat::Align::Center);
    return format;
}

QGraphicsTextItem* addBoxText(QGraphicsItem* parent, const QString& text, const QRectF& where) {
    auto* item = new QGraphicsTextItem(parent);
    item->setDefaultTextColor(Qt::white);
    item->setFont(boxText().toFont());
    item->setTextWidth(where.width());
    item->setPlainText(text);
    item->setPos(where.topLeft());
    item->setTextInteractionFlags(Qt::NoTextInteraction);
    return item;
}
} // namespace

PlaceholderLoginScreen::PlaceholderLoginScreen()
    : Placeholder(QStringLiteral("log-in screen"), SCREEN_SIZE) {}

PlaceholderRoomListScreen::PlaceholderRoomListScreen()
    : Placeholder(QStringLiteral("room list"), SCREEN_SIZE) {}

void PlaceholderRoomListScreen::activeChanged() {
    record(QStringLiteral("activeChanged ") + flag(kaveltoRummy::active));
}

void PlaceholderRoomListScreen::setAdVisibility(bool visible) {
    adVisible = visible;
    record(QStringLiteral("setAdVisibility ") + flag(visible));
}

PlaceholderLobbyScreen::PlaceholderLobbyScreen(const QString& a, const QString& c, const QString& goPlay)
    : Placeholder(QStringLiteral("lobby"), SCREEN_SIZE)
    , arguments{a, c, goPlay} {}

PlaceholderGameScreen::PlaceholderGameScreen(const QString& a, const QString& c)
    : Placeholder(QStringLiteral("game table"), TABLE_SIZE, QColor(0x1E4A2A))
    , arguments{a, c} {}

void PlaceholderGameScreen::activeChanged() {
    record(QStringLiteral("activeChanged ") + flag(kaveltoRummy::active));
}

PlaceholderSettingsScreen::PlaceholderSettingsScreen()
    : Placeholder(QStringLiteral("settings"), SCREEN_SIZE) {}

PlaceholderHelpScreen::PlaceholderHelpScreen()
    : Placeholder(QStringLiteral("help"), SCREEN_SIZE) {}

PlaceholderRegisterScreen::PlaceholderRegisterScreen(const QString& facebookId, const QString& email)
    : Placeholder(QStringLiteral("registration"), SCREEN_SIZE)
    , arguments{facebookId, email} {}

PlaceholderOtherGamesScreen::PlaceholderOtherGamesScreen()
    : Placeholder(QStringLiteral("other games"), SCREEN_SIZE) {}

PlaceholderSlotMachineScreen::PlaceholderSlotMachineScreen(const QString& bonusData)
    : Placeholder(QStringLiteral("daily bonus"), SCREEN_SIZE)
    , arguments{bonusData} {}

PlaceholderGuestToFacebookScreen::PlaceholderGuestToFacebookScreen()
    : Placeholder(QStringLiteral("guest to Facebook"), SCREEN_SIZE) {}

PlaceholderPaymentScreen::PlaceholderPaymentScreen()
    : Placeholder(QStringLiteral("buy points"), SCREEN_SIZE, QColor(0x3A2A20)) {}

PlaceholderFrontpageWindow::PlaceholderFrontpageWindow(bool autoHide)
    : Placeholder(QStringLiteral("rummy"), TABLE_SIZE, QColor(0x102030))
    , _autoHide(autoHide) {}

void PlaceholderFrontpageWindow::onAddedToDisplay() {
    if (_autoHide)
        QTimer::singleShot(platform::motion::SPLASH_JOKER_MS + platform::motion::SPLASH_HOLD_MS, this,
                           [this] { dispatchGameData(QStringLiteral("hideFrontpage")); });
}

PlaceholderCheckConnectionWindow::PlaceholderCheckConnectionWindow()
    : Placeholder(QString(), TABLE_SIZE, QColor(0, 0, 0, 204)) {
    setAcceptedMouseButtons(Qt::AllButtons);
}

void PlaceholderCheckConnectionWindow::onAddedToDisplay() {
    addBoxText(this, util::Lang::getLang(QStringLiteral("check_connection")), QRectF(250, 100, 400, 50));
    auto* ok = new PanelButton(QStringLiteral("ok"), QSizeF(150, 30), QColor(0x3C9A2E), boxText(), this);
    ok->setPos(320, 150);
    QObject::connect(ok, &PanelButton::clicked, this, [this] { onOkClick(); });
}

void PlaceholderCheckConnectionWindow::onOkClick() {
    setVisible(false);
    dispatchGameData(QStringLiteral("checkConnection"));
}

void PlaceholderCheckConnectionWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

PlaceholderCurrentVersionWindow::PlaceholderCurrentVersionWindow()
    : Placeholder(QString(), TABLE_SIZE, QColor(0, 0, 0, 204)) {
    setAcceptedMouseButtons(Qt::AllButtons);
}

void PlaceholderCurrentVersionWindow::onAddedToDisplay() {
    addBoxText(this, util::Lang::getLang(QStringLiteral("current_version")), QRectF(200, 100, 400, 100));
    auto* navigate = new PanelButton(util::Lang::getLang(QStringLiteral("navigate_to_app")), QSizeF(200, 40),
                                     QColor(0x3C9A2E), boxText(), this);
    navigate->setPos(150, 200);
    auto* close = new PanelButton(util::Lang::getLang(QStringLiteral("close_app")), QSizeF(200, 40),
                                  QColor(0xE0A800), boxText(), this);
    close->setPos(450, 200);
    QObject::connect(navigate, &PanelButton::clicked, this, [this] { onNavigateClick(); });
    QObject::connect(close, &PanelButton::clicked, this, [this] { onCloseClick(); });
}

void PlaceholderCurrentVersionWindow::onNavigateClick() {
    platform::Services::addressOpener().open(QUrl(platform::BuildSettings::current().APP_URL));
}

void PlaceholderCurrentVersionWindow::onCloseClick() {
    platform::Services::exiter().exitApplication();
}

void PlaceholderCurrentVersionWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

} // namespace app
