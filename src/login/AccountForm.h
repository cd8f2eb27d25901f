#pragma once

#include <QPointF>

#include <QString>
#include <initializer_list>

class QObject;

namespace platform {
class DisplayNode;
}
namespace login {
class UserNameCheck;
}
namespace util {
class CustomComboBox;
class CustomPushButton;
class Picture;
class TextBox;
class TextInput;
} // namespace util

// The look the account forms share (registration, the transfer, the settings): the log-in background
// with a beige panel, the title at the panel's top left with the error line under it, rows of
// right-aligned labels with their controls, and a column of buttons at the right.
namespace login::form {

inline constexpr qreal INPUT_WIDTH = 250;
inline constexpr qreal INPUT_HEIGHT = 26;
inline constexpr qreal BUTTON_WIDTH = 190;
inline constexpr qreal BUTTON_HEIGHT = 40;
inline constexpr quint32 DISABLED_TEXT = 0x777777;

// The places of one form with that many rows (the larger of its rows and its buttons): the panel fits them
// and stands in the middle of the screen.
class Grid {
public:
    explicit Grid(int rows);

    // The background and the panel.
    void addBackground(platform::DisplayNode* screen) const;
    util::TextBox* addTitle(platform::DisplayNode* screen) const;
    // The red error line, empty, with room for two lines.
    util::TextBox* addErrorLine(platform::DisplayNode* screen) const;
    // The label of a row (0 is the top row).
    util::TextBox* addLabel(platform::DisplayNode* screen, int row) const;
    // The text input of a row; a disabled one shows its text grey.
    util::TextInput* addInput(platform::DisplayNode* screen, int row, bool enabled) const;
    // The tick or the cross, just right of a row's input, hidden.
    util::Picture* addSign(platform::DisplayNode* screen, int row, const QString& picture) const;
    // Places a button of the right-hand column (0 is the top one) and adds it.
    void placeButton(platform::DisplayNode* screen, util::CustomPushButton* button, int index) const;
    // A combo box in a row's control place, showing that many rows when open.
    util::CustomComboBox* addComboBox(platform::DisplayNode* screen, int row, int visibleRows) const;

private:
    qreal rowY(int row) const;

    qreal _top;
    qreal _height;
};

// The tick, the cross and Save as the user-name check last left them.
void showCheck(const UserNameCheck& check, util::Picture* tick, util::Picture* cross,
               util::CustomPushButton* save);
// Back of a form that a social sign-in led to: the close command for the screen's identifier, then the social
// log-out where the device has the social sign-in.
void closeSocialForm(platform::DisplayNode* screen, const QString& identifier);
// A form's cleanUp(): the buttons' listeners towards the screen go and the check (if any) stops.
void stopForm(QObject* screen, UserNameCheck* check, std::initializer_list<QObject*> buttons);

} // namespace login::form
