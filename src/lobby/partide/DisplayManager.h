#pragma once

#include "lobby/partide/LobbyCalls.h"
#include "platform/DisplayNode.h"

#include <QHash>
#include <QPointer>

namespace platform {
class ClippedLayer;
}
namespace util {
class CustomButton;
class CustomYellowButton;
} // namespace util

namespace lobby::partide {

class TableManager;
class WindowManager;

// The lobby screen: the background, the clipped table list, "Create game", "Leave" and the dialog
// holder. It carries out the calls of the server lines at once and routes the lobby commands of its
// children: "openGame ..." goes up to the lobby, "invitePlayer nr" to the table list, and
// "openCreateTableWindow" opens the create-table dialog. "Leave" sends "closeWindow roomWindow" up.
class DisplayManager : public platform::DisplayNode, public LobbyCalls {
    Q_OBJECT
public:
    static constexpr QPointF TABLE_LIST_POS{3, 0};
    static constexpr QRectF TABLE_CLIP{3, 3, 567, 435};

    DisplayManager();
    ~DisplayManager() override;

    // LobbyCalls
    void createTable(const TableRecord& record) override;
    void deleteTable(int nr) override;
    void joinTable(const QString& name, int nr) override;
    void leaveTable(const QString& name, int nr) override;
    void invitePlayer(const QString& inviter, int nr) override;
    void addPlayer(const QString& name, double rating, const QString& country, int clientKind,
                   int level) override;
    void removePlayer(const QString& name) override;
    void changeScore(const QString& name, double rating) override;
    void showChatMessage(const QString& text) override;
    void startGame(int nr) override;
    void endGame(int nr) override;
    void setTableParams(const TableRecord& params) override;
    void setDeconnected(const QString& name, int nr) override;

    // Builds the create-table dialog (at "auth ok").
    void refreshDisplay();
    void updateLang();
    void cleanUp() override;

    // The level shown for a player at the tables: what their entry said, 1 when they are not listed.
    int getPlayerLevel(const QString& name) const;

    QRectF boundingRect() const override { return {0, 0, 800, 430}; }

    TableManager* tableManager() const { return _tables; }
    WindowManager* windowManager() const { return _windows; }
    util::CustomButton* createButton() const { return _createButton; }
    util::CustomYellowButton* leaveButton() const { return _leaveButton; }

protected:
    void onAddedToDisplay() override;

private:
    void build();
    void route(const protocol::GameEvent& event);

    platform::ClippedLayer* _clip = nullptr;
    TableManager* _tables = nullptr;
    WindowManager* _windows = nullptr;
    util::CustomButton* _createButton = nullptr;
    util::CustomYellowButton* _leaveButton = nullptr;
    QHash<QString, int> _levels;
};

} // namespace lobby::partide
