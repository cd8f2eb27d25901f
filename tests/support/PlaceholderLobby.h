#pragma once

#include "app/PlaceholderScreens.h"

namespace app {

// The stand-in lobby of the shell tests: records the shell's calls and the three words it was made with.
class PlaceholderLobbyScreen : public Placeholder<LobbyScreen> {
public:
    PlaceholderLobbyScreen(const QString& a, const QString& c, const QString& goPlay)
        : Placeholder(QStringLiteral("lobby"), SCREEN_SIZE)
        , arguments{a, c, goPlay} {}
    void closeConnections() override { this->record(QStringLiteral("closeConnections")); }
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
    QStringList arguments;
};

} // namespace app
