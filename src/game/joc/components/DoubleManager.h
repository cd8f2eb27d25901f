#pragma once

#include "platform/DisplayNode.h"

#include <QList>

#include <array>
#include <vector>

namespace util {
class CustomButton;
class Picture;
class TextBox;
class ClickControl;
} // namespace util

namespace game::joc::components {

namespace rummy {
class Tile;
}
class CustomCheckBox;

// The doubles panel: at my turn in the doubles phase it offers the pairs of equal tiles of my rack, one
// tile of each with a check box, and sends "mutare changeDoubles" with the code of each pair ticked (as
// Send_Data), on its send button or on my time-out. Six places and no more; the window widens by 47 for
// every pair beyond two. The table controller places it at (250, 50), hidden, and is its only caller.
class DoubleManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr int PLACES = 6;
    static constexpr qreal WIDTH = 300;
    static constexpr qreal HEIGHT = 190;
    static constexpr qreal PLACE_STEP = 47;
    static constexpr qreal TEXT_WIDTH = 260;
    static constexpr QPointF SEND_POINT{110, 90};
    static constexpr double TILE_SCALE = 0.8;
    static inline const QString TEXT_KEY = QStringLiteral("framework_game_table_exchange_doubles");
    static inline const QString SEND_KEY = QStringLiteral("framework_game_table_send_button_text");
    static inline const QString LINE = QStringLiteral("mutare changeDoubles");

    DoubleManager();
    ~DoubleManager() override;

    // Finds the pairs among my rack's codes (in rack order), fills the places and shows the window.
    void showChangeWindow(const std::vector<int>& codes);
    // My time-out: what the send button would send now.
    void onTimeout();
    void onSendClick();
    // The codes of the ticked places, in place order; they stay as sent until the next showing.
    QList<int> getSelectedTiles() const;
    void hideChangeWindow();
    void updateLang();
    void cleanUp() override;

    // A tap on a place's tile or box turns its tick over (places without a pair do nothing).
    void toggle(int place);

    const std::vector<int>& pairs() const { return _pairs; }
    bool ticked(int place) const { return place >= 0 && place < PLACES && _ticked[size_t(place)]; }
    qreal windowWidth() const { return _width; }
    QPointF sendButtonPos() const;
    util::CustomButton* sendButton() const { return _send; }
    rummy::Tile* placeTile(int place) const;
    CustomCheckBox* placeBox(int place) const;
    QString text() const;

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    void refresh();
    QString line() const;

    std::vector<int> _pairs;
    std::array<bool, PLACES> _ticked{};
    qreal _width = WIDTH;
    bool _cleanedUp = false;

    util::Picture* _window = nullptr;
    util::TextBox* _text = nullptr;
    util::CustomButton* _send = nullptr;
    std::array<util::ClickControl*, PLACES> _tileArea{};
    std::array<rummy::Tile*, PLACES> _tileArray{};
    std::array<CustomCheckBox*, PLACES> _checkboxArray{};
};

} // namespace game::joc::components
