/*
 * Draws the header bar and keeps the user line and the guest button in step with the current-user
 * record. setUserData() writes the record, then redraw() rebuilds the line and creates, shows or
 * hides the guest button. Data may arrive before the bar is displayed: redraw() does nothing until
 * the text box exists, and onAddedToDisplay() ends with a redraw that catches up. Clicks leave as
 * "toggleTabWindow" and "guestToFacebook" dispatches.
 */
#include "app/HeaderWindow.h"

#include "app/UserLine.h"
#include "util/AssetClasses.h"
#include "util/ClickControl.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QPainter>

namespace app {

namespace {

util::TextFormat nameFormat() {
    return {util::Fonts::TAHOMA_BOLD, 14, Qt::white, true, util::TextFormat::Align::Right};
}

util::TextFormat restFormat() {
    return {util::Fonts::TAHOMA_REGULAR, 14, Qt::white, false, util::TextFormat::Align::Right};
}

} // namespace

HeaderWindow::HeaderWindow() {
    setFlag(ItemHasNoContents, false);
}

void HeaderWindow::onAddedToDisplay() {
    util::Picture* logo = util::AssetClasses::create(QStringLiteral("Kavelto_Logo"));
    if (logo) {
        logo->setPos(10, 5);
        addChild(logo);
    }

    util::TextBox* title = util::Util::createTextBox(
        165, 9, 200, 40, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 28, Qt::white, true), false);
    title->setText(QStringLiteral("rummy"));
    addChild(title);

    // The box starts at 740 - 210 = 530, so its right edge lies on USER_LINE_RIGHT.
    _userLine = util::Util::createTextBox(USER_LINE_RIGHT - 210, 15, 210, 30, true, nameFormat(), false);
    _userLine->setAutoSize(util::TextBox::AutoSize::Right);
    addChild(_userLine);

    _menuButton = util::createListSign(760, 13);
    // The area spans x 750 to 810 and y 5 to 45, larger than the sign, and belongs to the header,
    // so its numbers are header coordinates.
    util::HitArea* menuArea = util::Util::createHitArea(750, 5, 60, 40);
    addChild(menuArea);
    _menuButton->setHitArea(menuArea);
    addChild(_menuButton);
    connect(_menuButton, &util::ClickControl::clicked, this, &HeaderWindow::onMenuClick);

    redraw();
}

void HeaderWindow::cleanUp() {
    if (_menuButton)
        disconnect(_menuButton, nullptr, this, nullptr);
    if (_guestButton)
        disconnect(_guestButton, nullptr, this, nullptr);
}

void HeaderWindow::setUserData(const QString& name, const QString& rating, const QString& level,
                               const QString& country, const QString& email) {
    // These names are references into Session::currentUser, so each assignment is at once visible
    // to whoever reads the session.
    _userName = name;
    _userRating = rating;
    _userLevel = level;
    _userCountry = country;
    _userEmail = email;
    redraw();
}

void HeaderWindow::setButtonEnalbed(bool enabled) {
    // Only the dispatch in onMenuClick() looks at this flag; the button's appearance and the guest
    // button do not depend on it.
    _buttonEnabled = enabled;
}

void HeaderWindow::updateLang() {
    // For a guest button that already exists, redraw() changes only the visibility, so its label
    // needs a refresh of its own.
    redraw();
    if (_guestLabel)
        _guestLabel->setText(util::Lang::getLang(QStringLiteral("guest_to_facebook")));
}

void HeaderWindow::onMenuClick() {
    if (_buttonEnabled)
        dispatchGameData(QStringLiteral("toggleTabWindow"));
}

void HeaderWindow::redraw() {
    if (!_userLine)
        return;
    // Plain text in two formats: whatever the name holds is shown as it is.
    const UserLine line = UserLine::forUser(_userName, _userRating);
    // The text goes in first because the format is applied to a range of it: after a name of 5
    // characters the regular format runs from index 5 to the end.
    _userLine->setText(line.text());
    if (!line.isEmpty())
        _userLine->setTextFormat(restFormat(), int(line.name.size()), _userLine->length());

    if (UserLine::isGuest(_userName)) {
        // Made once, for the first guest name, and from then on only shown or hidden.
        if (!_guestButton)
            makeGuestButton();
        _guestButton->setVisible(true);
    } else if (_guestButton) {
        _guestButton->setVisible(false);
    }
}

void HeaderWindow::makeGuestButton() {
    _guestButton = new util::ClickControl;
    util::Picture* face = util::AssetClasses::create(QStringLiteral("FacebookLogin"));
    if (face) {
        // The picture lies on top of the control and would otherwise be offered the press first.
        face->setAcceptedMouseButtons(Qt::NoButton);
        _guestButton->addChild(face);
    }
    _guestLabel = util::Util::createTextBox(
        GUEST_LABEL.x(), GUEST_LABEL.y(), GUEST_LABEL.width(), GUEST_LABEL.height(), true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 11, Qt::white, true, util::TextFormat::Align::Center),
        false);
    _guestLabel->setText(util::Lang::getLang(QStringLiteral("guest_to_facebook")));
    // A text box draws its line from the top: the line goes to the middle of its place, where the
    // picture's middle is, and the box shrinks to the line.
    const qreal line = _guestLabel->textHeight() + 2 * util::TextBox::GUTTER;
    if (line < GUEST_LABEL.height()) {
        _guestLabel->setY(GUEST_LABEL.y() + (GUEST_LABEL.height() - line) / 2);
        _guestLabel->setHeight(line);
    }
    _guestButton->addChild(_guestLabel);
    // Needs the user line, which redraw() has checked before it calls this. The position is taken
    // once, when the button is made: with the line at x 530 it is 530 - 220 = 310.
    _guestButton->setPos(_userLine->x() - GUEST_BUTTON_OFFSET, GUEST_BUTTON_Y);
    addChild(_guestButton);
    connect(_guestButton, &util::ClickControl::clicked, this,
            [this] { dispatchGameData(QStringLiteral("guestToFacebook")); });
}

QRectF HeaderWindow::boundingRect() const {
    return {0, 0, WIDTH, HEIGHT};
}

void HeaderWindow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QLinearGradient gradient(0, 0, 0, HEIGHT);
    gradient.setColorAt(0, QColor(0x333333));
    gradient.setColorAt(1, QColor(0x111111));
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(gradient);
    // The half-unit inset keeps the 1-unit outline within the bounding rectangle: a pen centred on
    // 0.5 covers 0 to 1.
    painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace app
