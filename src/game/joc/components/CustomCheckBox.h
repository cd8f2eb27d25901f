#pragma once

#include "util/ClickControl.h"

namespace util {
class Picture;
}

namespace game::joc::components {

// The table's check box: the "Unselected" picture while unticked, "Selected" while ticked, in every
// state of the pointer. A click turns it over; the doubles panel and the meld helper also turn it over
// when their rows are tapped.
class CustomCheckBox : public util::ClickControl {
    Q_OBJECT
public:
    explicit CustomCheckBox(qreal width = 15, qreal height = 15, QGraphicsItem* parent = nullptr);

    bool selected() const { return _selected; }
    void setSelected(bool on);
    void toggle() { setSelected(!_selected); }
    // The picture now shown ("Selected" or "Unselected").
    QString iconName() const;

signals:
    void changed(bool selected);

protected:
    void onAddedToDisplay() override;
    QRectF ownBoundingRect() const override;

private:
    void refresh();

    qreal _width;
    qreal _height;
    bool _selected = false;
    util::Picture* _on = nullptr;
    util::Picture* _off = nullptr;
};

} // namespace game::joc::components
