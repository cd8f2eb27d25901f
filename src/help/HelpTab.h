#pragma once

#include "util/ClickControl.h"

namespace util {
class Picture;
class TextBox;
} // namespace util

namespace help {

// One tab of the help screen: its page's title on an active or an inactive face. A click on it is
// reported through clicked().
class HelpTab : public util::ClickControl {
    Q_OBJECT
public:
    explicit HelpTab(const QString& title);

    const QString& categoryName() const { return _categoryName; }
    void setActive(bool active);
    bool isActive() const { return _active; }

protected:
    void onAddedToDisplay() override;

private:
    void showFace();

    QString _categoryName;
    bool _active = false;
    util::Picture* _activeFace = nullptr;
    util::Picture* _inactiveFace = nullptr;
};

} // namespace help
