#pragma once

#include "app/ScreenContracts.h"

class QGraphicsSimpleTextItem;

namespace app {

class PanelButton;

// The header bar, and the current-user record that every screen reads.
class HeaderWindow : public HeaderBar {
    Q_OBJECT
public:
    // The current-user record. The five texts change only through setUserData(); the chat ban is
    // written by the room list from its rooms answer.
    static inline QString _userName;
    static inline QString _userRating;
    static inline QString _userLevel;
    static inline QString _userCountry;
    static inline QString _userEmail;
    static inline bool _userChatBanned = false;

    HeaderWindow();

    void setUserData(const QString& name, const QString& rating, const QString& level, const QString& country,
                     const QString& email) override;
    void setButtonEnalbed(bool enabled) override;
    void updateLang() override;
    bool isButtonEnabled() const { return _buttonEnabled; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onAddedToDisplay() override;

private:
    void redrawUserLine();

    bool _buttonEnabled = true;
    QGraphicsSimpleTextItem* _userLine = nullptr;
    PanelButton* _menuButton = nullptr;
};

} // namespace app
