#pragma once

#include "lobby/partide/PlayerListModel.h"
#include "platform/DisplayNode.h"
#include "util/CustomDragScroll.h"

#include <QHash>
#include <QPixmap>

#include <memory>
#include <unordered_map>

namespace lobby::partide {

namespace components {
class Player;
}

// The players panel: the lobby's people in two columns on the right, over a PlayerListModel. The content
// scrolls in a viewport of 230 x 222, 15 below the panel's top, by dragging any entry one logical unit per
// device pixel; two faint bars above and below show where more entries lie.
//
// Each entry asks the web service for its picture address when it is listed and loads the picture from
// it (http and https only); a flag loads once per country code. An entry that leaves drops its own
// requests. Failed loads are silent. Only the entries in and near the viewport have scene items, and a
// change of the list is laid out once, after the lines that arrived together.
class PlayerManager : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr QPointF VIEWPORT_POS{0, 15};
    static constexpr QRectF UPPER_BAR{5, 3, 208, 11};
    static constexpr QRectF LOWER_BAR{6, 238, 208, 11};

    PlayerManager();
    ~PlayerManager() override;

    void addPlayer(const QString& name, double rating, const QString& country, int clientKind, int level);
    void removePlayer(const QString& name);
    void setPlayerScore(const QString& name, double rating);
    // The entry's level; 1 when the name is not listed.
    int getPlayerLevel(const QString& name) const;
    // STATUS_AWAY for exactly "away", STATUS_HERE for any other word or none.
    void changePlayerStatus(const QString& name, const QString& word);
    // The panel shows no catalogue text.
    void updateLang() {}
    void cleanUp() override;

    // Whether a country code may name a flag: 1 to 8 letters, digits, "_" or "-".
    static bool isFlagCode(const QString& country);

    const PlayerListModel& model() const { return _model; }
    // Scrolls the content (held within the range).
    void setScrollPosition(qreal position);
    // Lays out a change of the list now rather than after the current lines.
    void layOut();
    bool layoutPending() const { return _layoutPending; }
    // The view of a listed name (after layOut), nullptr when it has none.
    components::Player* viewOf(const QString& name) const;
    int viewCount() const { return int(_views.size()); }
    QGraphicsItem* upperBar() const { return _upperBar; }
    QGraphicsItem* lowerBar() const { return _lowerBar; }
    bool hasPicture(const QString& name) const;
    bool hasFlag(const QString& country) const;

    QRectF boundingRect() const override;

private:
    class Viewport;
    struct Media {
        std::unique_ptr<QObject> context; // the entry's requests are bound to it
        QPixmap picture;
    };

    void requestPicture(quint64 serial, const QString& name);
    void onPictureBytes(quint64 serial, const QByteArray& bytes);
    void requestFlag(const QString& country);
    void onFlagBytes(const QString& country, const QByteArray& bytes);
    void scheduleLayout();
    void updateBars();
    void syncViews();
    void refreshView(const PlayerEntry& entry);
    bool pressDrag(const QPointF& contentPoint, qreal deviceY);
    void moveDrag(qreal deviceY);
    void releaseDrag();

    PlayerListModel _model;
    Viewport* _viewport = nullptr;
    platform::DisplayNode* _content = nullptr;
    QGraphicsItem* _upperBar = nullptr;
    QGraphicsItem* _lowerBar = nullptr;
    QHash<quint64, components::Player*> _views;
    std::unordered_map<quint64, Media> _media;
    QHash<QString, QPixmap> _flags; // by country code; present once asked for, null until loaded
    std::unique_ptr<QObject> _flagContext;
    util::CustomDragScroll _drag;
    bool _layoutPending = false;
    bool _cleanedUp = false;
};

} // namespace lobby::partide
