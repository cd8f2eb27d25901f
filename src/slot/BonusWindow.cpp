/*
 * Draws the bonus ladder and marks the level won. The labels and bars are built when the window is
 * added to the display, and setBonusValue then recolours them, so it has an effect only after
 * that. Both lists hold level n at index n - 1.
 */
#include "slot/BonusWindow.h"

#include "slot/SlotData.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QPainter>

namespace slot {

using util::TextFormat;

// A filled bar of the ladder.
class BonusWindow::Bar : public QGraphicsRectItem {
public:
    Bar(const QRectF& rect, const QColor& colour)
        : QGraphicsRectItem(rect) {
        // Without a pen the bar covers exactly its rectangle; an outline would make it thicker.
        setPen(Qt::NoPen);
        setBrush(colour);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QColor colour() const { return brush().color(); }
};

BonusWindow::BonusWindow() {
    setAcceptedMouseButtons(Qt::NoButton);
}

void BonusWindow::onAddedToDisplay() {
    using util::Fonts;
    auto* title = util::Util::createTextBox(
        -5, 0, 155, 30, true, TextFormat(Fonts::TAHOMA_BOLD, 18, LIT, true, TextFormat::Align::Center),
        false);
    title->setText(util::Lang::getLang(QStringLiteral("daily_bonus")));
    addChild(title);

    auto* description = util::Util::createTextBox(
        2, 225, 140, 42, true, TextFormat(Fonts::TAHOMA_REGULAR, 10, LIT, false, TextFormat::Align::Center),
        false);
    description->setMultiline(true);
    description->setWordWrap(true);
    // The box keeps its size: a text longer than its three lines ends in "...".
    description->setTextElided(util::Lang::getLang(QStringLiteral("bonus_description")));
    addChild(description);

    // Each level sits 21 units above the one below it: label tops run from 202 at level 1 to 34 at
    // level 9, bar tops from 210 to 42.
    for (int i = 1; i <= BONUS_LEVELS; ++i) {
        auto* label = util::Util::createTextBox(
            0, 202 - 21 * (i - 1), 75, 30, true,
            TextFormat(Fonts::TAHOMA_BOLD, 12, DIM, true, TextFormat::Align::Right), false);
        label->setText(QString::number(i) + u'x');
        addChild(label);
        _labels.push_back(label);
        auto* bar = new Bar(QRectF(80, 231 - 21 * i, 50, 5), DIM);
        addChild(bar);
        _bars.push_back(bar);
    }
}

void BonusWindow::setBonusValue(int level) {
    // Before the labels exist there is nothing to mark, and a level other than 0 means the ladder
    // is already marked, so a second call changes nothing.
    if (_labels.isEmpty() || _level != 0)
        return;
    // The result serves as an index below without a further test, so it must lie within 1 to
    // BONUS_LEVELS.
    _level = ladderLevel(level);
    for (int i = 1; i < _level; ++i) {
        _bars[i - 1]->setBrush(LIT);
        _labels[i - 1]->setTextFormat(
            TextFormat(util::Fonts::TAHOMA_BOLD, 12, LIT, true, TextFormat::Align::Right));
    }
    Bar* bar = _bars[_level - 1];
    const QRectF place = bar->rect();
    // The bar grows to the left and by one unit above and below. At level 4 it goes from x 80, y
    // 147, 50 by 5 to x 65, y 146, 65 by 7, so its right edge stays at 130.
    bar->setRect(QRectF(place.x() - 15, place.y() - 1, 65, 7));
    bar->setBrush(LIT);
    // The larger label made next takes this one's place; both visible would overlap.
    _labels[_level - 1]->setVisible(false);
    _current = util::Util::createTextBox(
        2, 221 - 21.2 * _level, 60, 30, true,
        TextFormat(util::Fonts::TAHOMA_BOLD, 16, LIT, true, TextFormat::Align::Right), false);
    _current->setText(QString::number(_level) + u'x');
    addChild(_current);
}

util::TextBox* BonusWindow::levelLabel(int level) const {
    return level >= 1 && level <= _labels.size() ? _labels[level - 1] : nullptr;
}

QColor BonusWindow::barColour(int level) const {
    return level >= 1 && level <= _bars.size() ? _bars[level - 1]->colour() : QColor();
}

} // namespace slot
