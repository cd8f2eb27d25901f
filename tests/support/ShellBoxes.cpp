/*
 * Simple versions of the game table, help screen, splash and two modal boxes, which record calls
 * or pass commands on instead of doing real work. Commands leave through dispatchGameData(), while
 * leaving the application or opening an address goes through platform::Services, where a test can
 * install a recorder.
 */
#include "support/ShellBoxes.h"

#include "session/Session.h"

#include "platform/BuildSettings.h"
#include "platform/Motion.h"
#include "platform/Services.h"

#include <QGraphicsSceneMouseEvent>
#include <QTimer>
#include <QUrl>

namespace shelltest {

PlaceholderGameScreen::PlaceholderGameScreen(const QString& a, const QString& c)
    : Placeholder(QStringLiteral("game table"), TABLE_SIZE, QColor(0x1E4A2A))
    , arguments{a, c} {}

void PlaceholderGameScreen::activeChanged() {
    record(QStringLiteral("activeChanged ") +
           (app::Session::active ? QStringLiteral("true") : QStringLiteral("false")));
}

PlaceholderHelpScreen::PlaceholderHelpScreen()
    : Placeholder(QStringLiteral("help"), SCREEN_SIZE) {}

PlaceholderFrontpageWindow::PlaceholderFrontpageWindow(bool autoHide)
    : Placeholder(QStringLiteral("rummy"), TABLE_SIZE, QColor(0x102030))
    , _autoHide(autoHide) {}

void PlaceholderFrontpageWindow::onAddedToDisplay() {
    // The time runs from being added to the display, not from construction. With this as the
    // timer's context, a splash destroyed earlier sends nothing.
    if (_autoHide)
        QTimer::singleShot(platform::motion::SPLASH_JOKER_MS + platform::motion::SPLASH_HOLD_MS, this,
                           [this] { dispatchGameData(QStringLiteral("hideFrontpage")); });
}

PlaceholderCheckConnectionWindow::PlaceholderCheckConnectionWindow()
    : Placeholder(QString(), TABLE_SIZE, QColor(0, 0, 0, 204)) {
    setAcceptedMouseButtons(Qt::AllButtons);
}

void PlaceholderCheckConnectionWindow::onOkClick() {
    // Hidden before the command goes out, so a handler that shows the box again during the
    // dispatch is not undone.
    setVisible(false);
    dispatchGameData(QStringLiteral("checkConnection"));
}

void PlaceholderCheckConnectionWindow::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // QGraphicsItem's own handler would ignore the press and let it through to the items below the
    // box.
    event->accept();
}

PlaceholderCurrentVersionWindow::PlaceholderCurrentVersionWindow()
    : Placeholder(QString(), TABLE_SIZE, QColor(0, 0, 0, 204)) {
    setAcceptedMouseButtons(Qt::AllButtons);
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

} // namespace shelltest
