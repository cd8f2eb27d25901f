/*
 * Runs a drop-down list whose rows, shown label, open state and scroll offset live in plain
 * members, apart from the display items that picture them. The items are built in
 * onAddedToDisplay, so the setters also work before that and touch an item only once it exists.
 * ComboList takes the pointer input on the rows: it feeds the travel to the owner's
 * CustomDragScroll, applies the resulting offset, and calls chooseRow when a press was no drag.
 */
#include "util/CustomComboBox.h"

#include "util/AssetClasses.h"
#include "util/CustomLabel.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>

namespace util {

CustomComboBox::CustomComboBox(const TextFormat& format, int visibleRows, QGraphicsItem* parent)
    : DisplayNode(parent)
    , _format(format)
    , _visibleRows(std::max(1, visibleRows)) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

CustomComboBox::~CustomComboBox() = default;

// Builds the items from whatever the members hold by now: the label shown, the open state and the
// rows added so far. _rows must exist before addRow runs, and the closing setOffset moves the new
// rows to the stored offset.
void CustomComboBox::onAddedToDisplay() {
    _box = AssetClasses::create(QStringLiteral("Combo_Background"));
    addChild(_box);

    _label = new CustomLabel();
    _label->setPos(5, 4);
    _label->setSize(200, 20);
    _label->setFormat(_format);
    _label->setClipped(true);
    _label->setText(_shown);
    addChild(_label);

    _list = new ComboList(this);
    _list->setPos(5, 25);
    _list->setVisible(_open);
    _list->setFlag(ItemClipsChildrenToShape, true);
    addChild(_list);
    _rows = new platform::DisplayNode();
    _list->addChild(_rows);
    for (int i = 0; i < _items.size(); ++i)
        addRow(i);
    setOffset(_offset);
}

// Empty until the box picture exists, so no press is accepted before then. The open list lies
// outside this rectangle and has its own.
QRectF CustomComboBox::boundingRect() const {
    if (!_box)
        return {};
    return {QPointF(0, 0), _box->size()};
}

void CustomComboBox::addElement(const ComboItem& item) {
    _items.append(item);
    // Drag scrolling comes on once the rows outnumber the visible rows, and stays on.
    if (_items.size() > _visibleRows)
        _dragEnabled = true;
    // The limits follow the row count: 5 rows with 3 visible give a range of 0 to 60.
    _drag.setLimits(0, maxScrollOffset());
    // Rows added before the display items exist are only stored here; onAddedToDisplay builds them
    // later.
    if (_rows)
        addRow(int(_items.size()) - 1);
}

void CustomComboBox::addRow(int index) {
    auto* row = AssetClasses::create(QStringLiteral("CellRendererSkin"));
    row->setPos(5, index * ROW_HEIGHT);
    auto* text = new CustomLabel();
    text->setPos(5, 3);
    text->setSize(190, 20);
    text->setFormat(_format);
    text->setClipped(true);
    text->setText(_items.at(index).label);
    row->addChild(text);
    _rows->addChild(row);
}

qreal CustomComboBox::maxScrollOffset() const {
    return std::max<qreal>(0, (_items.size() - _visibleRows) * ROW_HEIGHT);
}

// Does not emit changed(); only chooseRow does, so a selection made by code stays silent.
void CustomComboBox::setSelectedData(int index) {
    if (index < 0 || index >= _items.size())
        return;
    _shown = _items.at(index).label;
    if (_label)
        _label->setText(_shown);
}

std::optional<ComboItem> CustomComboBox::getSelectedData() const {
    for (const ComboItem& item : _items) {
        if (item.label == _shown)
            return item;
    }
    return std::nullopt;
}

void CustomComboBox::setOpen(bool open) {
    _open = open;
    if (_list)
        _list->setVisible(open);
}

void CustomComboBox::setOffset(qreal offset) {
    // Clamped here as well, so the rows cannot be moved past either end whatever offset is passed
    // in.
    _offset = std::clamp<qreal>(offset, 0, maxScrollOffset());
    if (_rows)
        _rows->setPos(0, -_offset);
}

// The label and the closed state are set before the signal, so a slot that asks getSelectedData or
// isOpen sees the finished choice.
void CustomComboBox::chooseRow(int index) {
    setSelectedData(index);
    setOpen(false);
    emit changed();
}

void CustomComboBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
}

void CustomComboBox::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A click on the closed box opens the list, a second one closes it.
    if (boundingRect().contains(event->pos()))
        setOpen(!_open);
}

// ---------------------------------------------------------------------------------------------------------
// ComboList

ComboList::ComboList(CustomComboBox* owner)
    : _owner(owner) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

QRectF ComboList::boundingRect() const {
    return {0, 0, CustomComboBox::LIST_WIDTH, _owner->_visibleRows * CustomComboBox::ROW_HEIGHT};
}

int ComboList::rowAt(const QPointF& pos) const {
    if (!boundingRect().contains(pos))
        return -1;
    // The offset turns a window position into a list position: y 20 at offset 45 is 65, and 65 /
    // 30 floors to row 2. A point below the last row gives -1.
    const int row = int(std::floor((pos.y() + _owner->_offset) / CustomComboBox::ROW_HEIGHT));
    return row >= 0 && row < _owner->_items.size() ? row : -1;
}

void ComboList::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    _pressedRow = rowAt(event->pos());
    // The offset at the press is the base from which the whole drag is measured.
    _owner->_drag.press(event->screenPos().y(), _owner->_offset);
}

void ComboList::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // The travel is followed also while the list cannot scroll, so that a drag is never a choice.
    const qreal offset = _owner->_drag.move(event->screenPos().y());
    if (_owner->_dragEnabled)
        _owner->setOffset(offset);
}

void ComboList::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    CustomDragScroll& drag = _owner->_drag;
    // The release position counts as a last move, so travel that no move event reported can still
    // make this a drag.
    const qreal offset = drag.move(event->screenPos().y());
    if (_owner->_dragEnabled)
        _owner->setOffset(offset);
    drag.release();
    const int row = rowAt(event->pos());
    // Resetting the pressed row keeps it from matching a later release. Travel within the slop may
    // still scroll the list a little, so the row under the pointer is compared with the pressed
    // one.
    const int pressed = std::exchange(_pressedRow, -1);
    // A press that became a drag scrolls only; a press and a release on one row choose it.
    if (drag.isDrag())
        return;
    if (row >= 0 && row == pressed)
        _owner->chooseRow(row);
}

} // namespace util
