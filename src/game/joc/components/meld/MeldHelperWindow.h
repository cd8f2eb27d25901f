#pragma once

#include "game/joc/components/rummy/Structure.h"
#include "platform/DisplayNode.h"

#include <vector>

namespace util {
class CustomButton;
class CustomYellowButton;
class Picture;
class TextBox;
} // namespace util

namespace game::joc::components {
class CustomCheckBox;
}

namespace game::joc::components::meld {

// The meld helper: the groups of my rack that form a run or a set, each with a check box and a row of
// copies of its tiles, and "ok" / "cancel" (sent up as Game_Data texts). A dimming layer over the whole
// table keeps presses from everything beneath while the box is shown. The table controller places it at
// (280, 80), shows it with showHelperWindow and hides it; the box never hides itself.
class MeldHelperWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 300;
    static constexpr qreal EMPTY_HEIGHT = 150;
    static constexpr qreal ROW_STEP = 45;
    static constexpr qreal TILE_STEP = 31;
    static constexpr qreal ROW_RIGHT = 290; // rows are squeezed to end before this
    // Its texts are the same in either language.
    static inline const QString CHOOSE_TEXT =
        QStringLiteral("Alege formatiile pe care vrei sa le pui jos si apasa ok.");
    static inline const QString NONE_TEXT = QStringLiteral(
        "Sistemul nu a detectat nici o formatie valida. Poti cobori asezand pietrele una cate una.");

    MeldHelperWindow();
    ~MeldHelperWindow() override;

    void showHelperWindow(const std::vector<rummy::StructurePtr>& formations);
    std::vector<rummy::StructurePtr> getSelectedStructures() const;

    // For the table's checks.
    int rowCount() const { return int(_possibleStructures.size()); }
    qreal windowHeight() const;
    qreal buttonsY() const;
    QString text() const;
    CustomCheckBox* checkBox(int row) const;
    platform::DisplayNode* tileRow(int row) const;
    util::CustomButton* okButton() const { return _ok; }
    util::CustomYellowButton* cancelButton() const { return _cancel; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    void clearRows();

    util::Picture* _window = nullptr;
    util::TextBox* _text = nullptr;
    util::CustomButton* _ok = nullptr;
    util::CustomYellowButton* _cancel = nullptr;
    std::vector<rummy::StructurePtr> _possibleStructures;
    std::vector<CustomCheckBox*> _checkBoxArray;
    std::vector<platform::DisplayNode*> _tileContainerArray;
};

} // namespace game::joc::components::meld
