#pragma once

#include "session/ScreenContracts.h"
#include "util/TextFormat.h"

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <QStringList>

// Stand-in screens for shell tests: each draws a labelled panel, offers its screen's contract to the
// shell and keeps the calls it was given (calls), so a test drives the whole command vocabulary without
// the real screens' requests and pictures.
namespace shelltest {

// Every call of any stand-in, in order, as "<title>: <call>", while someone listens (tests do).
struct PlaceholderJournal {
    static inline QStringList* journal = nullptr;
};

template <typename Contract> class Placeholder : public Contract {
public:
    Placeholder(const QString& title, const QSizeF& size, const QColor& fill = QColor(0x20303A))
        : _title(title)
        , _size(size)
        , _fill(fill) {
        this->setFlag(QGraphicsItem::ItemHasNoContents, false);
    }

    // Every call of the shell's contract, in order ("loadRooms", "setAdVisibility true", ...).
    QStringList calls;
    const QString& title() const { return _title; }

    void cleanUp() override { this->record(QStringLiteral("cleanUp")); }

    QRectF boundingRect() const override { return {QPointF(0, 0), _size}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override { paintPanel(painter); }

protected:
    void record(const QString& call) {
        calls << call;
        if (PlaceholderJournal::journal)
            *PlaceholderJournal::journal << _title + QStringLiteral(": ") + call;
    }

    void paintPanel(QPainter* painter) const {
        const QRectF r = boundingRect();
        // A box without a title is a full-screen veil: its fill alone.
        if (_title.isEmpty()) {
            painter->fillRect(r, _fill);
            return;
        }
        painter->setPen(QPen(QColor(0x5A7A8A), 2));
        painter->setBrush(_fill);
        painter->drawRect(r.adjusted(1, 1, -1, -1));
        painter->setPen(Qt::white);
        painter->setFont(util::TextFormat(util::Fonts::TAHOMA_BOLD, 22, Qt::white, true).toFont());
        painter->drawText(r.adjusted(0, 20, 0, 0), Qt::AlignHCenter | Qt::AlignTop, _title);
    }

private:
    QString _title;
    QSizeF _size;
    QColor _fill;
};

// The size of a screen below the header, and of the table, which covers it.
inline constexpr QSizeF SCREEN_SIZE{800, 430};
inline constexpr QSizeF TABLE_SIZE{800, 480};

// A way to a table: "Continue" signs in as the stand-in's user, "Enter room" opens a lobby, "Play" there
// asks the web service for a new table.
class PlaceholderLoginScreen : public Placeholder<app::LoginScreen> {
public:
    PlaceholderLoginScreen();
    void onContinueClick();

protected:
    void onAddedToDisplay() override;
};

class PlaceholderRoomListScreen : public Placeholder<app::RoomListScreen> {
public:
    PlaceholderRoomListScreen();
    void loadRooms() override { this->record(QStringLiteral("loadRooms")); }
    void checkIfFeedLoaded() override { this->record(QStringLiteral("checkIfFeedLoaded")); }
    void activeChanged() override;
    void setAdVisibility(bool visible) override;
    void onPlayButtonClick(QGraphicsSceneMouseEvent*) override {
        this->record(QStringLiteral("onPlayButtonClick"));
    }
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
    void onEnterRoomClick();
    bool adVisible = false;

protected:
    void onAddedToDisplay() override;
};

class PlaceholderLobbyScreen : public Placeholder<app::LobbyScreen> {
public:
    PlaceholderLobbyScreen(const QString& a, const QString& c, const QString& goPlay);
    void closeConnections() override { this->record(QStringLiteral("closeConnections")); }
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
    // Posts "/mobile/open-game" for a new table; its answer's pair opens the table.
    void onPlayClick();
    QStringList arguments;

protected:
    void onAddedToDisplay() override;
};

class PlaceholderSettingsScreen : public Placeholder<app::SettingsScreen> {
public:
    PlaceholderSettingsScreen();
    void guestToFacebook() override { this->record(QStringLiteral("guestToFacebook")); }
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
};

class PlaceholderRegisterScreen : public Placeholder<app::RegisterScreen> {
public:
    PlaceholderRegisterScreen(const QString& facebookId, const QString& email);
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
    QStringList arguments;
};

class PlaceholderOtherGamesScreen : public Placeholder<app::OtherGamesScreen> {
public:
    PlaceholderOtherGamesScreen();
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
};

class PlaceholderSlotMachineScreen : public Placeholder<app::SlotMachineScreen> {
public:
    explicit PlaceholderSlotMachineScreen(const QString& bonusData);
    void updateLang() override { this->record(QStringLiteral("updateLang")); }
    QStringList arguments;
};

class PlaceholderGuestToFacebookScreen : public Placeholder<app::GuestToFacebookScreen> {
public:
    PlaceholderGuestToFacebookScreen();
};

class PlaceholderPaymentScreen : public Placeholder<app::PaymentScreen> {
public:
    PlaceholderPaymentScreen();
};

} // namespace shelltest
