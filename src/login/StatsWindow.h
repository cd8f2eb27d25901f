#pragma once

#include "login/StatsRules.h"
#include "platform/DisplayNode.h"

#include <QList>

namespace util {
class CustomButton;
class TextBox;
} // namespace util

namespace login {

// The signed-in user's statistics inside the room list: eight rows of statistics and, beside them, the
// users per level, from one "get-profile-info" answer asked for when the panel is shown. Back sends
// "closeStatsWindow" once; a network error sends "checkConnection".
class StatsWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    StatsWindow();

    // For checks: the values of the statistics rows, and the labels and values of the Players column
    // by row (top first).
    const QList<util::TextBox*>& values() const { return _values; }
    const QList<util::TextBox*>& levelLabels() const { return _levelLabels; }
    const QList<util::TextBox*>& levelValues() const { return _levelValues; }
    util::CustomButton* backButton() const { return _back; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void fill(const StatsRows& rows);

protected:
    void onAddedToDisplay() override;

private:
    QList<util::TextBox*> _values;
    QList<util::TextBox*> _levelLabels;
    QList<util::TextBox*> _levelValues;
    util::CustomButton* _back = nullptr;
};

} // namespace login
