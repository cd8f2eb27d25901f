#pragma once

#include "platform/DisplayNode.h"
#include "util/TextFormat.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>

class QGraphicsProxyWidget;

namespace util {

class Picture;

// The set of characters an input takes, written as ranges: "a-zA-Z0-9_" takes letters, digits and the low
// line. A caret turns the characters after it into exclusions ("^0-9" takes all but digits; "A-Z^Q" the
// capitals but Q); a backslash takes the next character as it is ("\\-", "\\^", "\\\\"). A null set takes
// every character, an empty one none.
class CharacterFilter {
public:
    CharacterFilter() = default;
    explicit CharacterFilter(const QString& set);

    const QString& set() const { return _set; }
    bool allows(QChar c) const;
    // The text without the characters the set does not take.
    QString filtered(const QString& text) const;

private:
    struct Range {
        char16_t low;
        char16_t high;
        bool take;
    };
    QString _set;
    bool _takesAllFirst = true;
    QList<Range> _ranges;
};

// The single-line text input of the forms: the editable text on the input picture, inset by MARGIN, with
// no focus frame. The user's typing and pasting are held to the character filter and the maximum length;
// in password mode the text is shown as bullets while text() keeps what was typed. A text set by the
// program is shown as given (only the maximum length holds for it).
class TextInput : public platform::DisplayNode {
    Q_OBJECT
public:
    static constexpr qreal MARGIN = 4;

    explicit TextInput(QGraphicsItem* parent = nullptr);
    ~TextInput() override;

    qreal width() const { return _width; }
    qreal height() const { return _height; }
    void setSize(qreal width, qreal height);

    QString text() const;
    void setText(const QString& text);
    // What the input shows: the text, or one bullet per character in password mode.
    QString displayText() const;

    const TextFormat& textFormat() const { return _format; }
    // Face, size, colour, weight and alignment of the whole text (a disabled input keeps this colour).
    void setTextFormat(const TextFormat& format);
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool embed) { _embedFonts = embed; }

    // The characters the user may type, as CharacterFilter reads them; a null text takes every character.
    QString restrict() const { return _filter.set(); }
    void setRestrict(const QString& set);
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool password);
    // The most characters the input holds; 0 for no limit.
    int maxChars() const { return _maxChars; }
    void setMaxChars(int count);

    // Whether the input picture shows behind the text (it does unless switched off: an input without a
    // frame sits straight on what lies beneath it).
    void setFaceVisible(bool visible);

    // Gives the input the keyboard focus (which also asks for the soft keyboard where there is one).
    void takeFocus();
    bool hasInputFocus() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The editing widget, for platform glue (the soft keyboard) and tests.
    QLineEdit* editor() const { return _editor; }

signals:
    // Any change of the text, by the user or by setText().
    void textChanged(const QString& text);
    // A change made by the user (typing, deleting, pasting).
    void edited(const QString& text);
    // The Enter key (key code 13) in the input.
    void enterPressed();
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormat();

    qreal _width = 100;
    qreal _height = 22;
    TextFormat _format;
    bool _embedFonts = false;
    CharacterFilter _filter;
    QString _shownText; // the text before the edit being checked
    bool _password = false;
    int _maxChars = 0;
    Picture* _face = nullptr;
    QGraphicsProxyWidget* _proxy = nullptr;
    QPointer<QLineEdit> _editor;
};

} // namespace util
