#pragma once

#include "session/ScreenContracts.h"
#include "session/Session.h"

#include "util/ClickControl.h"

#include <QPointer>
#include <QRectF>

namespace util {
class HitArea;
class Picture;
class TextBox;
} // namespace util

namespace app {

// The header bar across the top of the logical screen, and the current-user record that every screen
// reads.
class HeaderWindow : public HeaderBar {
    Q_OBJECT
public:
    // The current-user record, held by the session (Session::currentUser) so that screens read it without
    // the header. The five texts change only through setUserData(); the chat ban is written by the room
    // list from its rooms answer.
    static inline QString& _userName = Session::currentUser.name;
    static inline QString& _userRating = Session::currentUser.rating;
    static inline QString& _userLevel = Session::currentUser.level;
    static inline QString& _userCountry = Session::currentUser.country;
    static inline QString& _userEmail = Session::currentUser.email;
    static inline bool& _userChatBanned = Session::currentUser.chatBanned;

    static constexpr qreal WIDTH = 800;
    static constexpr qreal HEIGHT = 50;
    static constexpr qreal USER_LINE_RIGHT = 740;
    static constexpr qreal GUEST_BUTTON_OFFSET = 220; // left of the user line's left edge
    static constexpr qreal GUEST_BUTTON_Y = 10;
    // The place of the guest button's text on its picture.
    static constexpr QRectF GUEST_LABEL{35, 7, 160, 25};

    HeaderWindow();

    void setUserData(const QString& name, const QString& rating, const QString& level, const QString& country,
                     const QString& email) override;
    void setButtonEnalbed(bool enabled) override;
    void updateLang() override;
    void cleanUp() override;

    bool isButtonEnabled() const { return _buttonEnabled; }
    // The parts, for checks: the user line, the menu button and the guest button (none until needed).
    util::TextBox* userLine() const { return _userLine; }
    util::ClickControl* menuButton() const { return _menuButton; }
    util::ClickControl* guestButton() const { return _guestButton; }
    util::TextBox* guestLabel() const { return _guestLabel; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onAddedToDisplay() override;

private:
    void redraw();
    void onMenuClick();
    void makeGuestButton();

    bool _buttonEnabled = true;
    util::TextBox* _userLine = nullptr;
    util::ClickControl* _menuButton = nullptr;
    QPointer<util::ClickControl> _guestButton;
    util::TextBox* _guestLabel = nullptr;
};

} // namespace app
