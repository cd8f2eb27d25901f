#pragma once

#include "platform/DisplayNode.h"
#include "util/CustomDragScroll.h"
#include "util/TextFormat.h"

#include <QVariant>

#include <optional>

namespace util {

class CustomLabel;
class Picture;

// One row of a drop-down list: the label shown and the data it stands for.
struct ComboItem {
    QString label;
    QVariant data;
};

class ComboList;

// The drop-down list: a closed box ("Combo_Background") showing the chosen label, and under it a list of
// rows ("CellRendererSkin", 30 units apart) of which a fixed number is visible at a time. A click on the
// box opens or closes the list; a click on a row shows its label and closes the list. With more rows
// than are visible the list scrolls by dragging, the pointer's travel measured in device pixels.
class CustomComboBox : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal ROW_HEIGHT = 30;
    static constexpr qreal LIST_WIDTH = 240;

    CustomComboBox(const TextFormat& format, int visibleRows, QGraphicsItem* parent = nullptr);
    ~CustomComboBox() override;

    void addElement(const ComboItem& item);
    void addElement(const QString& label, const QVariant& data) { addElement(ComboItem{label, data}); }
    // Shows the label of the row at index (from 0); the open state does not change. An index that
    // names no row changes nothing.
    void setSelectedData(int index);
    // The first row, in the order added, whose label is the one shown; none when no row has it.
    std::optional<ComboItem> getSelectedData() const;

    QString selectedLabel() const { return _shown; }
    int rowCount() const { return int(_items.size()); }
    int visibleRowCount() const { return _visibleRows; }
    bool isOpen() const { return _open; }
    bool isDragScrolling() const { return _dragEnabled; }
    qreal scrollOffset() const { return _offset; }
    qreal maxScrollOffset() const;
    const TextFormat& textFormat() const { return _format; }

    QRectF boundingRect() const override;

signals:
    // The user chose a row.
    void changed();

protected:
    void onAddedToDisplay() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    friend class ComboList;
    void setOpen(bool open);
    void addRow(int index);
    void setOffset(qreal offset);
    void chooseRow(int index);

    TextFormat _format;
    int _visibleRows;
    QList<ComboItem> _items;
    QString _shown;
    bool _open = false;
    bool _dragEnabled = false;
    qreal _offset = 0;
    CustomDragScroll _drag;

    Picture* _box = nullptr;
    CustomLabel* _label = nullptr;
    ComboList* _list = nullptr;
    platform::DisplayNode* _rows = nullptr; // moves by the scroll offset inside the list's window
};

// The open list's window: it clips the rows and takes the presses on them.
class ComboList : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit ComboList(CustomComboBox* owner);
    QRectF boundingRect() const override;
    // The row under a point of the window, or -1.
    int rowAt(const QPointF& pos) const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    CustomComboBox* _owner;
    int _pressedRow = -1;
};

} // namespace util
