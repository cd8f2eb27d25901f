#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace protocol {

// The one report the client's own objects send upward: a type text and a free payload.
// Events never bubble: a parent that wants a child's report to travel further sends a new one itself.
class GameEvent {
public:
    static inline const QString Connected = QStringLiteral("connected");
    static inline const QString Data_Received = QStringLiteral("dataReceived");
    static inline const QString Connection_Error = QStringLiteral("connectionError");
    static inline const QString Connection_Closed = QStringLiteral("connectionClosed");
    static inline const QString Send_Data = QStringLiteral("sendData");
    static inline const QString Game_Data = QStringLiteral("gameData");

    GameEvent() = default;
    explicit GameEvent(QString type, QVariant data = {}, bool bubbles = false, bool cancelable = false)
        : _type(std::move(type))
        , _data(std::move(data))
        , _bubbles(bubbles)
        , _cancelable(cancelable) {}

    const QString& type() const { return _type; }
    const QVariant& data() const { return _data; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    // The payload as text; "" when there is none or it is not a text.
    QString text() const { return _data.typeId() == QMetaType::QString ? _data.toString() : QString(); }
    bool hasData() const { return _data.isValid(); }

    // A new event with the same type, flags and the very same payload (a QVariant shares what it holds).
    GameEvent clone() const { return GameEvent(_type, _data, _bubbles, _cancelable); }

private:
    QString _type;
    QVariant _data;
    bool _bubbles = false;
    bool _cancelable = false;
};

} // namespace protocol

Q_DECLARE_METATYPE(protocol::GameEvent)
