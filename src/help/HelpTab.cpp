/*
 * Builds a tab from two stacked faces and a title label when it is put on display, and switches
 * faces by visibility alone. setActive() may come before or after that: it stores the flag, and
 * showFace() applies it to the faces that exist.
 */
#include "help/HelpTab.h"

#include "util/AssetClasses.h"
#include "util/Util.h"

namespace help {

namespace {
constexpr qreal FACE_WIDTH = 180;
constexpr qreal FACE_HEIGHT = 27;
} // namespace

HelpTab::HelpTab(const QString& title)
    : _categoryName(title) {}

void HelpTab::onAddedToDisplay() {
    _activeFace = util::AssetClasses::create(QStringLiteral("TabActive"));
    _inactiveFace = util::AssetClasses::create(QStringLiteral("TabInactive"));
    for (util::Picture* face : {_activeFace, _inactiveFace}) {
        if (face) {
            // A little shorter than the tabs' pitch, so that eight tabs keep clear of the cancel button.
            face->setSize(FACE_WIDTH, FACE_HEIGHT);
            // The picture lies over the tab and would take the press itself; refusing all buttons
            // lets the click reach the tab.
            face->setAcceptedMouseButtons(Qt::NoButton);
            addChild(face);
        }
    }
    util::TextBox* label = util::Util::createTextBox(
        0, 5, 180, 20, true,
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 12, Qt::black, true, util::TextFormat::Align::Center),
        false);
    label->setText(_categoryName);
    addChild(label);
    showFace();
}

void HelpTab::setActive(bool active) {
    _active = active;
    showFace();
}

void HelpTab::showFace() {
    if (_activeFace)
        _activeFace->setVisible(_active);
    if (_inactiveFace)
        _inactiveFace->setVisible(!_active);
}

} // namespace help
