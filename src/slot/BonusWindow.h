#pragma once

#include "platform/DisplayNode.h"

#include <QColor>
#include <QVector>

namespace util {
class TextBox;
}

namespace slot {

// The bonus ladder: the title, levels 1x (bottom) to 9x (top) with their bars, and the description.
class BonusWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static inline const QColor LIT = QColor(0xF7FE2E);
    static inline const QColor DIM = QColor(0x868A08);

    BonusWindow();

    // Lights the levels below level and marks level itself (1 to 9); call once, after it is added.
    void setBonusValue(int level);
    int bonusValue() const { return _level; }
    // For checks: the label and bar of a level (1 to 9).
    util::TextBox* levelLabel(int level) const;
    QColor barColour(int level) const;
    util::TextBox* currentLabel() const { return _current; }

protected:
    void onAddedToDisplay() override;

private:
    class Bar;
    QVector<util::TextBox*> _labels;
    QVector<Bar*> _bars;
    util::TextBox* _current = nullptr;
    int _level = 0;
};

} // namespace slot
