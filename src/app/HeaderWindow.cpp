#include "app/HeaderWindow.h"

#include "app/PanelButton.h"
#include "util/Lang.h"

#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QPainter>

namespace app {

HeaderWindow::HeaderWindow() {
    setFlag(ItemHasNoContents, false);
}

void HeaderWindow::onAddedToDisplay() {
    auto* title = new QGraphicsSimpleTextItem(QStringLiteral("rummy"), this);
    title->setFont(util::TextFormat(util::Fonts::TAHOMA_BOLD, 28, Qt::white, true).toFont());
    title->setBrush(Qt::white);
    title->setPos(165, 9);

    _userLine = new QGraphicsSimpleTextItem(this);
    _userLine->setFont(util::TextFormat(util::Fonts::TAHOMA_BOLD, 14, Qt::white, true).toFont());
    _userLine->setBrush(Qt::white);

    _menuButton =
        new PanelButton(QStringLiteral("\u2261"), QSizeF(40, 40), QColor(0x333333),
                        util::TextFormat(util::Fonts::TAHOMA_BOLD, 22, QColor(0xDDDDDD), true), this);
    _menuButton->setPos(755, 5);
    connect(_menuButton, &PanelButton::clicked, this, [this] {
        if (_buttonEnabled)
            dispatchGameData(QStringLiteral("toggleTabWindow"));
    });
    redrawUserLine();
}

void HeaderWindow::setUserData(const QString& name, const QString& rating, const QString& level,
                               const QString& country, const QString& email) {
    _userName = name;
    _userRating = rating;
    _userLevel = level;
    _userCountry = country;
    _userEmail = email;
    redrawUserLine();
}

void HeaderWindow::setButtonEnalbed(bool enabled) {
    _buttonEnabled = enabled;
}

void HeaderWindow::updateLang() {
    redrawUserLine();
}

void HeaderWindow::redrawUserLine() {
    if (!_userLine)
        return;
    const QString line = _userName.isEmpty()
                             ? QString()
                             : _userName + QStringLiteral(" - ") + _userRating + u' ' +
                                   util::Lang::getLang(QStringLiteral("framework_games_rating_button_text"));
    _userLine->setText(line);
    _userLine->setPos(740 - _userLine->boundingRect().width(), 15);
}

QRectF HeaderWindow::boundingRect() const {
    return {0, 0, 800, 50};
}

void HeaderWindow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QLinearGradient gradient(0, 0, 0, 50);
    gradient.setColorAt(0, QColor(0x333333));
    gradient.setColorAt(1, QColor(0x111111));
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(gradient);
    painter->drawRect(boundingRect());
}

} // namespace app
