#pragma once

// The help screen, the splash and the two shell boxes as simple stand-ins, so that shell tests drive the
// commands without loading help files or waiting for the splash.

#include "support/PlaceholderScreens.h"

namespace shelltest {

class PlaceholderGameScreen : public Placeholder<app::GameScreen> {
public:
    PlaceholderGameScreen(const QString& a, const QString& c);
    void closeConnections() override { this->record(QStringLiteral("closeConnections")); }
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
    void activeChanged() override;
    QStringList arguments;
};

class PlaceholderHelpScreen : public Placeholder<app::HelpScreen> {
public:
    PlaceholderHelpScreen();
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
};

// The splash: asks to be hidden ("hideFrontpage") once its time is up, when autoHide is on.
class PlaceholderFrontpageWindow : public Placeholder<platform::DisplayNode> {
public:
    explicit PlaceholderFrontpageWindow(bool autoHide = true);

protected:
    void onAddedToDisplay() override;

private:
    bool _autoHide;
};

// The connection box: its button hides it and sends "checkConnection".
class PlaceholderCheckConnectionWindow : public Placeholder<platform::DisplayNode> {
public:
    PlaceholderCheckConnectionWindow();
    void onOkClick();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};

// The new-version box: opens this application's store page or ends the application.
class PlaceholderCurrentVersionWindow : public Placeholder<platform::DisplayNode> {
public:
    PlaceholderCurrentVersionWindow();
    void onNavigateClick();
    void onCloseClick();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};

} // namespace shelltest
