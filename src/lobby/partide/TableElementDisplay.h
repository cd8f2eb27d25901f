#pragma once

#include "lobby/partide/TableListModel.h"
#include "platform/DisplayNode.h"

#include <QVector>

#include <memory>

namespace util {
class CustomButton;
class TextBox;
} // namespace util

namespace lobby::partide {

// The catalogue texts of a table card, taken in the language in force when the table was announced:
// a card keeps them for its whole life, whenever its items are built.
struct CardTexts {
    QString table, join, watch, options, secondsShort, publicGame, privateGame, friendly, withStake;
    // The texts of the current language (shared while the language stays).
    static std::shared_ptr<const CardTexts> current();
};

// The options line of a card as styled text: time-out, access, friendly, target score, fixed games and
// stake. The server's words are escaped, so a word never turns into markup.
QString optionsLine(const TableRecord& record, const CardTexts& texts);

// One seated player on a card: a white box with the level badge and the name.
class SeatBox : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 150;
    static constexpr qreal HEIGHT = 30;
    SeatBox(const SeatedPlayer& player, QGraphicsItem* parent = nullptr);
    const QString& name() const { return _name; }
    int level() const { return _level; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString _name;
    int _level;
};

// The scene items of one table card: background, number, options line, the seated players' boxes, the
// join button (in the first free seat box) and the watch button. It shows what refresh() gives it; a click
// on either button reports openPressed().
class TableElementDisplay : public platform::DisplayNode {
    Q_OBJECT
public:
    // The top-left corners of the four seat boxes, in joining order.
    static const QPointF SEAT_POS[TableListModel::PLAYER_NUM];
    static constexpr qreal WIDTH = 460;
    static constexpr qreal HEIGHT = 168;

    TableElementDisplay(quint64 serial, std::shared_ptr<const CardTexts> texts,
                        QGraphicsItem* parent = nullptr);
    quint64 serial() const { return _serial; }

    void refresh(const TableCard& card, const CardButtons& buttons);
    void cleanUp() override;

    QRectF boundingRect() const override { return {0, 0, WIDTH, HEIGHT}; }

    // For checks.
    util::CustomButton* joinButton() const { return _join; }
    util::CustomButton* watchButton() const { return _watch; }
    QString numberText() const;
    QString optionsHtml() const;
    QList<SeatBox*> seatBoxes() const { return _seats; }

signals:
    void openPressed();

protected:
    void onAddedToDisplay() override;

private:
    void build();

    quint64 _serial;
    std::shared_ptr<const CardTexts> _texts;
    util::TextBox* _number = nullptr;
    util::TextBox* _options = nullptr;
    util::CustomButton* _join = nullptr;
    util::CustomButton* _watch = nullptr;
    QList<SeatBox*> _seats;
    int _shownRevision = -1;
    TableRecord _shownRecord;
};

// The first card of the list: its button sends "openCreateTableWindow".
class CreateTableWindow : public platform::DisplayNode {
    Q_OBJECT
public:
    explicit CreateTableWindow(QGraphicsItem* parent = nullptr);
    void cleanUp() override;
    util::CustomButton* button() const { return _button; }
    QRectF boundingRect() const override {
        return {0, 0, TableElementDisplay::WIDTH, TableElementDisplay::HEIGHT};
    }

protected:
    void onAddedToDisplay() override;

private:
    util::CustomButton* _button = nullptr;
};

} // namespace lobby::partide
