/*
 * Draws the dark, press-blocking layer and supplies the text and button styling for the boxes
 * built on it. The version box creates its message and two buttons when it reaches the display,
 * places them through addText() and dress(), and then connects their clicks. One click hands the
 * application's address to the platform's opener, the other asks the platform to exit.
 */
#include "app/CurrentVersionWindow.h"

#include "platform/BuildSettings.h"
#include "platform/Services.h"
#include "util/CustomButton.h"
#include "util/CustomYellowButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace app {

namespace {
util::TextFormat boxFormat(util::TextFormat::Align align = util::TextFormat::Align::Left) {
    return {util::Fonts::TAHOMA_BOLD, 16, Qt::white, true, align};
}
} // namespace

ShellBox::ShellBox() {
    // Qt does not paint an item that has this flag set, so it has to be off for paint() to run.
    setFlag(ItemHasNoContents, false);
    // Every button is accepted, because a press with any other button would pass on to the items
    // beneath.
    setAcceptedMouseButtons(Qt::AllButtons);
}

QRectF ShellBox::boundingRect() const {
    return {0, 0, 800, 480};
}

void ShellBox::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // An alpha of 204 out of 255 gives the 80 % black.
    painter->fillRect(boundingRect(), QColor(0, 0, 0, 204));
}

void ShellBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}

util::TextBox* ShellBox::addText(platform::DisplayNode* box, const QRectF& where, const QString& text,
                                 bool wordWrap) {
    // The wrap flag also picks the alignment: wrapped text is centred, a single line starts at the
    // left.
    util::TextBox* field = util::Util::createTextBox(
        where.x(), where.y(), where.width(), where.height(), true,
        boxFormat(wordWrap ? util::TextFormat::Align::Center : util::TextFormat::Align::Left), false);
    field->setMultiline(wordWrap);
    field->setWordWrap(wordWrap);
    field->setText(text);
    box->addChild(field);
    return field;
}

void ShellBox::dress(util::CustomPushButton* button, const QRectF& where, const QString& label) {
    button->setPos(where.topLeft());
    button->setSize(where.width(), where.height());
    button->setTextFormat(boxFormat(util::TextFormat::Align::Center));
    button->setLabel(label);
}

void CurrentVersionWindow::onAddedToDisplay() {
    _message = addText(this, QRectF(200, 100, 400, 100),
                       util::Lang::getLang(QStringLiteral("current_version")), true);
    _navigate = new util::CustomButton;
    dress(_navigate, QRectF(150, 200, 200, 40), util::Lang::getLang(QStringLiteral("navigate_to_app")));
    addChild(_navigate);
    _close = new util::CustomYellowButton;
    dress(_close, QRectF(450, 200, 200, 40), util::Lang::getLang(QStringLiteral("close_app")));
    addChild(_close);
    connect(_navigate, &util::CustomPushButton::clicked, this, &CurrentVersionWindow::onNavigateClick);
    connect(_close, &util::CustomPushButton::clicked, this, &CurrentVersionWindow::onCloseClick);
}

void CurrentVersionWindow::cleanUp() {
    // Both buttons are null until onAddedToDisplay() has run, so each is checked.
    if (_navigate)
        disconnect(_navigate, nullptr, this, nullptr);
    if (_close)
        disconnect(_close, nullptr, this, nullptr);
}

void CurrentVersionWindow::onNavigateClick() {
    platform::Services::addressOpener().open(QUrl(platform::BuildSettings::current().APP_URL));
}

void CurrentVersionWindow::onCloseClick() {
    platform::Services::exiter().exitApplication();
}

} // namespace app
