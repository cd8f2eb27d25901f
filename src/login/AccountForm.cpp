#include "login/AccountForm.h"

#include "login/UserNameCheck.h"
#include "platform/Services.h"
#include "util/AssetClasses.h"
#include "util/CustomComboBox.h"
#include "util/CustomPushButton.h"
#include "util/TextBox.h"
#include "util/TextInput.h"
#include "util/Util.h"

#include <algorithm>

namespace login::form {

namespace {

using Align = util::TextFormat::Align;

constexpr qreal SCREEN_HEIGHT = 430;
constexpr qreal PANEL_X = 50;
constexpr qreal PANEL_WIDTH = 700;
constexpr qreal INSIDE_X = PANEL_X + 28;
// From the panel's top: the title, the error line and the first row; below the last row, the margin.
constexpr qreal TITLE_Y = 22;
constexpr qreal ERROR_Y = 64;
constexpr qreal FIRST_ROW_Y = 120;
constexpr qreal BOTTOM_MARGIN = 40;
constexpr qreal ROW_STEP = 56;
constexpr qreal LABEL_WIDTH = 130;
constexpr qreal CONTROL_X = INSIDE_X + LABEL_WIDTH + 14;
constexpr qreal BUTTON_X = PANEL_X + PANEL_WIDTH - 28 - BUTTON_WIDTH;
constexpr qreal SIGN_SIZE = 22;

} // namespace

Grid::Grid(int rows)
    : _height(FIRST_ROW_Y + (std::max(rows, 1) - 1) * ROW_STEP + INPUT_HEIGHT + BOTTOM_MARGIN) {
    _top = std::max(10.0, (SCREEN_HEIGHT - _height) / 2);
}

qreal Grid::rowY(int row) const {
    return _top + FIRST_ROW_Y + row * ROW_STEP;
}

void Grid::addBackground(platform::DisplayNode* screen) const {
    util::Picture* background = util::AssetClasses::create(QStringLiteral("Login_Background"));
    background->setSize(800, 430);
    screen->addChild(background);
    util::Picture* panel = util::AssetClasses::create(QStringLiteral("Win_Beige"));
    panel->setPos(PANEL_X, _top);
    panel->setSize(PANEL_WIDTH, _height);
    screen->addChild(panel);
}

util::TextBox* Grid::addTitle(platform::DisplayNode* screen) const {
    util::TextBox* title =
        util::Util::createTextBox(INSIDE_X, _top + TITLE_Y, 420, 36, true,
                                  {util::Fonts::TAHOMA_BOLD, 26, QColor(0x5A2D0C), true}, false);
    screen->addChild(title);
    return title;
}

util::TextBox* Grid::addErrorLine(platform::DisplayNode* screen) const {
    util::TextBox* error = util::Util::createTextBox(
        INSIDE_X, _top + ERROR_Y, BUTTON_X - INSIDE_X - 10, 40, true,
        {util::Fonts::TAHOMA_REGULAR, 13, QColor(0xFF0000), false, Align::Left}, false);
    error->setMultiline(true);
    error->setWordWrap(true);
    screen->addChild(error);
    return error;
}

util::TextBox* Grid::addLabel(platform::DisplayNode* screen, int row) const {
    util::TextBox* label = util::Util::createTextBox(
        INSIDE_X, rowY(row) + 3, LABEL_WIDTH, 24, true,
        {util::Fonts::TAHOMA_BOLD, 15, QColor(0x333333), true, Align::Right}, false);
    screen->addChild(label);
    return label;
}

util::TextInput* Grid::addInput(platform::DisplayNode* screen, int row, bool enabled) const {
    util::TextInput* input = util::Util::createTextInput(
        CONTROL_X, rowY(row), INPUT_WIDTH, INPUT_HEIGHT, true,
        {util::Fonts::TAHOMA_REGULAR, 15, enabled ? QColor(Qt::black) : QColor(DISABLED_TEXT)});
    input->setEnabled(enabled);
    screen->addChild(input);
    return input;
}

util::Picture* Grid::addSign(platform::DisplayNode* screen, int row, const QString& picture) const {
    util::Picture* sign = util::AssetClasses::create(picture);
    sign->setSize(SIGN_SIZE, SIGN_SIZE);
    sign->setPos(CONTROL_X + INPUT_WIDTH + 8, rowY(row) + (INPUT_HEIGHT - SIGN_SIZE) / 2);
    sign->setVisible(false);
    screen->addChild(sign);
    return sign;
}

void Grid::placeButton(platform::DisplayNode* screen, util::CustomPushButton* button, int index) const {
    button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    button->setPos(BUTTON_X, rowY(index) - 7);
    screen->addChild(button);
}

util::CustomComboBox* Grid::addComboBox(platform::DisplayNode* screen, int row, int visibleRows) const {
    auto* box = new util::CustomComboBox({util::Fonts::TAHOMA_REGULAR, 15, Qt::black}, visibleRows);
    box->setPos(CONTROL_X, rowY(row));
    screen->addChild(box);
    return box;
}

void showCheck(const UserNameCheck& check, util::Picture* tick, util::Picture* cross,
               util::CustomPushButton* save) {
    tick->setVisible(check.tickShown());
    cross->setVisible(check.crossShown());
    save->setEnabled(check.saveEnabled());
}

void closeSocialForm(platform::DisplayNode* screen, const QString& identifier) {
    screen->dispatchGameData(QStringLiteral("closeWindow ") + identifier);
    platform::SocialSignIn& social = platform::Services::socialSignIn();
    if (social.isSupported())
        social.logOut();
}

void stopForm(QObject* screen, UserNameCheck* check, std::initializer_list<QObject*> buttons) {
    if (check)
        check->stop();
    for (QObject* button : buttons)
        if (button)
            QObject::disconnect(button, nullptr, screen, nullptr);
}

} // namespace login::form
