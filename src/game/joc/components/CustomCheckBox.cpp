/*
 * Keeps a ticked state and shows it by switching between two pictures laid over each other. Clicks
 * and outside callers both end in setSelected, which updates the state, then the pictures, then
 * emits changed.
 */
#include "game/joc/components/CustomCheckBox.h"

#include "util/AssetClasses.h"

namespace game::joc::components {

CustomCheckBox::CustomCheckBox(qreal width, qreal height, QGraphicsItem* parent)
    : util::ClickControl(parent)
    , _width(width)
    , _height(height) {
    connect(this, &util::ClickControl::clicked, this, &CustomCheckBox::toggle);
}

void CustomCheckBox::onAddedToDisplay() {
    _off = util::AssetClasses::create(QStringLiteral("Unselected"));
    _on = util::AssetClasses::create(QStringLiteral("Selected"));
    for (util::Picture* p : {_off, _on}) {
        if (!p)
            continue;
        p->setSize(_width, _height);
        // The pictures cover the control, so they let presses through to it.
        p->setAcceptedMouseButtons(Qt::NoButton);
        addChild(p);
    }
    // Shows a selection made before the pictures existed.
    refresh();
}

QRectF CustomCheckBox::ownBoundingRect() const {
    return {0, 0, _width, _height};
}

void CustomCheckBox::setSelected(bool on) {
    // Setting the same value emits nothing, which also ends a loop between two boxes that follow
    // each other.
    if (_selected == on)
        return;
    _selected = on;
    refresh();
    emit changed(on);
}

QString CustomCheckBox::iconName() const {
    return _selected ? QStringLiteral("Selected") : QStringLiteral("Unselected");
}

void CustomCheckBox::refresh() {
    if (_on)
        _on->setVisible(_selected);
    if (_off)
        _off->setVisible(!_selected);
}

} // namespace game::joc::components
