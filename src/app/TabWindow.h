#pragma once

#include "session/ScreenContracts.h"

#include <QList>

namespace platform {
class Timeline;
}

namespace util {
class ClickControl;
class Picture;
class TextBox;
} // namespace util

namespace app {

// The slide-in tab menu, and the identifiers by which commands and tabs name screens.
class TabWindow : public TabMenu {
    Q_OBJECT
public:
    static inline const QString LOGIN_WINDOW = QStringLiteral("loginWindow");
    static inline const QString ROOM_LIST_WINDOW = QStringLiteral("roomListWindow");
    static inline const QString ROOM_WINDOW = QStringLiteral("roomWindow");
    static inline const QString GAME_WINDOW = QStringLiteral("gameWindow");
    static inline const QString SETTINGS_WINDOW = QStringLiteral("settingsWindow");
    static inline const QString HELP_WINDOW = QStringLiteral("helpWindow");
    static inline const QString REGISTRATION_WINDOW = QStringLiteral("registrationWindow");
    static inline const QString OTHERGAMES_WINDOW = QStringLiteral("otherGamesWindow");
    static inline const QString SLOT_MACHINE_WINDOW = QStringLiteral("slotmachineWindow");
    static inline const QString GUEST_TO_FACEBOOK_WINDOW = QStringLiteral("guestToFacebookWindow");

    static constexpr qreal TAB_HEIGHT = 40;
    static constexpr qreal TAB_WIDTH = 150;
    static constexpr qreal LINES_BAR_WIDTH = 148;
    static constexpr qreal LINES_BAR_HEIGHT = 50;

    TabWindow();
    ~TabWindow() override;

    void addTab(const QString& identifier) override;
    void removeTab(const QString& identifier) override;
    void animate() override;
    void showLines() override;
    void updateLang() override;
    void cleanUp() override;
    QStringList tabIdentifiers() const override;

    // The catalogue key of a tab's label; "" for identifiers without one.
    static QString labelKey(const QString& identifier);

    // For checks: a tab's node and label (nullptr when there is no such tab), the background's height,
    // the lines bar, and the length of the slide that animate() started.
    util::ClickControl* tabNode(const QString& identifier) const;
    QString tabLabel(const QString& identifier) const;
    qreal backgroundHeight() const;
    util::ClickControl* linesBar() const { return _linesBar; }
    int slideDurationMs() const;
    bool isSliding() const;

private:
    struct Tab {
        QString identifier;
        util::ClickControl* node = nullptr;
        util::TextBox* label = nullptr;
    };
    void layoutTabs();

    QList<Tab> _tabs;
    util::Picture* _background = nullptr;
    util::ClickControl* _linesBar = nullptr;
    platform::Timeline* _slide = nullptr;
};

} // namespace app
