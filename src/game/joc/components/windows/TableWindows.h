#pragma once

#include "platform/DisplayNode.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QTimer>

namespace util {
class CustomButton;
class Picture;
class TextBox;
} // namespace util

namespace game::joc::components::windows {

// One box of the table: the white window picture at the box's size, a message from the catalogue (bold
// 13, black, centred, wrapped) and its green buttons. Built when it is added to the display; a click of a
// button sends its line (Send_Data) and hides the box where its window does so.
class TableBox : public platform::DisplayNode {
    Q_OBJECT
public:
    TableBox(qreal width, qreal height, QString messageKey, bool wrap = true);

    qreal width() const { return _width; }
    qreal height() const { return _height; }
    // The message shown now.
    QString text() const;
    void setText(const QString& text);
    // Re-reads the message and the labels from the catalogue.
    virtual void updateLang();
    void cleanUp() override;

    // The buttons in the order they were made (for checks and for clicks by tests).
    const QList<util::CustomButton*>& buttons() const { return _buttons; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;
    // Adds a button labelled with the key's text; its click sends the line ("" sends nothing) and, with
    // hides set, hides the box first.
    util::CustomButton* addButton(const QString& labelKey, qreal w, qreal h, QPointF at, QString line,
                                  bool hides);
    // The message box's rectangle (its height leaves room for the buttons).
    virtual QRectF messageRect() const;
    virtual void build() {}

private:
    struct ButtonRow {
        util::CustomButton* button;
        QString labelKey;
    };
    qreal _width;
    qreal _height;
    QString _messageKey;
    bool _wrap;
    util::TextBox* _message = nullptr;
    QString _pendingText;
    bool _hasPendingText = false;
    QList<util::CustomButton*> _buttons;
    QList<ButtonRow> _rows;
};

// Press start: "gata"; the box stays.
class StartWindow : public TableBox {
    Q_OBJECT
public:
    StartWindow();

protected:
    void build() override;
};

// Waiting for the others: "negata"; the box stays.
class CancelWindow : public TableBox {
    Q_OBJECT
public:
    CancelWindow();

protected:
    void build() override;
};

// Waiting for enough players; no button.
class WaitWindow : public TableBox {
    Q_OBJECT
public:
    WaitWindow();
};

// Free seats for a spectator: "spectator toPlayer"; the box stays.
class SpectatorWindow : public TableBox {
    Q_OBJECT
public:
    SpectatorWindow();

protected:
    void build() override;
};

// A partner lost the connection: the message and a grey mm:ss countdown at the lower right.
class DeconnectWindow : public TableBox {
    Q_OBJECT
public:
    DeconnectWindow();

    // Writes the count, shows the box and counts down once a second to 0. A count of 0 or less shows
    // "00:00" and does not run. Hiding the box does not stop the count.
    void show(int seconds);
    int secondsLeft() const { return _seconds; }
    bool isCounting() const { return _timer.isActive(); }
    QString countdownText() const;
    void cleanUp() override;

    // Two-digit minutes, ":" and two-digit seconds; a count below 0 reads as 0. Minutes of 100 or more keep
    // all their digits.
    static QString formatCountdown(int seconds);

protected:
    void build() override;

private:
    void onTick();

    int _seconds = 0;
    QTimer _timer;
    util::TextBox* _countdown = nullptr;
};

// The partner did not return: "reconectSfarsitJoc 1", then the box hides.
class WantToWinWindow : public TableBox {
    Q_OBJECT
public:
    WantToWinWindow();

protected:
    void build() override;
};

// An opponent's time ran out: victory ("mutare wintimeout") and continue; both hide the box.
class TimeOutWindow : public TableBox {
    Q_OBJECT
public:
    TimeOutWindow();

protected:
    void build() override;
};

// The standings at the end of a game: places 1 to 4 with name and score; ">>>" hides the box.
class StandingsWindow : public TableBox {
    Q_OBJECT
public:
    using Entry = QPair<QString, int>;
    static constexpr int ROWS = 4;

    StandingsWindow();

    // Fills the rows from the first four entries, in the order given, and shows the box; rows without an
    // entry stay empty.
    void showStandings(const QList<Entry>& entries);
    // The row texts for the entries: " - " + name + two blanks + score, "" where there is no entry.
    static QStringList rowTexts(const QList<Entry>& entries);
    QStringList rows() const;
    void updateLang() override;

protected:
    void build() override;
    QRectF messageRect() const override;

private:
    util::TextBox* _title = nullptr;
    util::TextBox* _heading = nullptr;
    QList<util::TextBox*> _rowBoxes;
};

} // namespace game::joc::components::windows
