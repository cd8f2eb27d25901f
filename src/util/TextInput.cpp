#include "util/TextInput.h"

#include "util/AssetClasses.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPalette>
#include <QValidator>

#include <algorithm>

namespace util {

// ---- CharacterFilter ----

CharacterFilter::CharacterFilter(const QString& set)
    : _set(set) {
    if (set.isNull())
        return;
    // The set as characters, each marked when a backslash made it stand for itself.
    struct Token {
        char16_t c;
        bool escaped;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < set.size(); ++i) {
        const bool escaped = set.at(i) == QLatin1Char('\\') && i + 1 < set.size();
        if (escaped)
            ++i;
        tokens.append({set.at(i).unicode(), escaped});
    }
    const auto plain = [&tokens](qsizetype i, char16_t c) {
        return i < tokens.size() && !tokens.at(i).escaped && tokens.at(i).c == c;
    };
    qsizetype i = 0;
    _takesAllFirst = plain(0, u'^');
    bool take = !_takesAllFirst;
    if (_takesAllFirst)
        i = 1;
    while (i < tokens.size()) {
        if (plain(i, u'^')) {
            take = !take;
            ++i;
            continue;
        }
        const char16_t low = tokens.at(i).c;
        char16_t high = low;
        // "a-z": a dash between two characters makes a range; a dash at the end stands for itself.
        if (plain(i + 1, u'-') && i + 2 < tokens.size()) {
            high = tokens.at(i + 2).c;
            i += 3;
        } else {
            ++i;
        }
        _ranges.append({std::min(low, high), std::max(low, high), take});
    }
}

bool CharacterFilter::allows(QChar c) const {
    bool allowed = _takesAllFirst;
    for (const Range& range : _ranges) {
        if (c.unicode() >= range.low && c.unicode() <= range.high)
            allowed = range.take;
    }
    return allowed;
}

QString CharacterFilter::filtered(const QString& text) const {
    if (_set.isNull())
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (allows(c))
            out.append(c);
    }
    return out;
}

// ---- TextInput ----

namespace {

// Holds the user's edits to the character filter: of what an edit puts in, the characters the filter does
// not take are dropped and the rest kept; the text that was there before stays as it was (a text the
// program set may hold any character).
class FilterValidator : public QValidator {
public:
    FilterValidator(const CharacterFilter* filter, const QString* shown, QObject* parent)
        : QValidator(parent)
        , _filter(filter)
        , _shown(shown) {}
    State validate(QString& input, int& pos) const override {
        // The edit is what lies between the part both texts begin with and the part both end with.
        const QString& before = *_shown;
        const qsizetype shortest = std::min(before.size(), input.size());
        qsizetype head = 0;
        while (head < shortest && before.at(head) == input.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < shortest - head &&
               before.at(before.size() - 1 - tail) == input.at(input.size() - 1 - tail))
            ++tail;
        const qsizetype insertedEnd = input.size() - tail;
        if (head >= insertedEnd)
            return Acceptable; // nothing put in
        const QString inserted = input.mid(head, insertedEnd - head);
        const QString kept = _filter->filtered(inserted);
        if (kept.size() == inserted.size())
            return Acceptable;
        const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
        if (caret >= insertedEnd)
            pos = int(caret - (inserted.size() - kept.size()));
        else if (caret > head)
            pos = int(head + _filter->filtered(inserted.left(caret - head)).size());
        input = input.left(head) + kept + input.mid(insertedEnd);
        return Acceptable;
    }

private:
    const CharacterFilter* _filter;
    const QString* _shown;
};

constexpr int NO_LIMIT = 32767;

} // namespace

TextInput::TextInput(QGraphicsItem* parent)
    : platform::DisplayNode(parent) {
    auto* editor = new QLineEdit;
    _editor = editor;
    editor->setFrame(false);
    editor->setAttribute(Qt::WA_TranslucentBackground);
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    // The line edit keeps 2 pixels of its own on each side; together they make MARGIN.
    editor->setTextMargins(int(MARGIN) - 2, 0, int(MARGIN) - 2, 0);
    editor->setMaxLength(NO_LIMIT);
    editor->setValidator(new FilterValidator(&_filter, &_shownText, editor));
    editor->installEventFilter(this);
    _proxy = new QGraphicsProxyWidget;
    _proxy->setWidget(editor);
    _proxy->setMinimumSize(0, 0);
    _proxy->setFlag(QGraphicsItem::ItemIsFocusable, true);
    // The input's face, stretched to the input's size; the same whether the input is enabled or not.
    _face = AssetClasses::create(QStringLiteral("Input_Background"));
    if (_face)
        addChild(_face);
    addChild(_proxy);

    connect(editor, &QLineEdit::textChanged, this, [this](const QString& text) {
        _shownText = text;
        emit textChanged(text);
    });
    connect(editor, &QLineEdit::textEdited, this, &TextInput::edited);
    connect(editor, &QLineEdit::returnPressed, this, &TextInput::enterPressed);
    applyFormat();
    setSize(_width, _height);
}

TextInput::~TextInput() {
    if (_editor)
        _editor->removeEventFilter(this);
}

void TextInput::setSize(qreal width, qreal height) {
    prepareGeometryChange();
    _width = std::max<qreal>(0, width);
    _height = std::max<qreal>(0, height);
    _proxy->setGeometry(QRectF(0, 0, _width, _height));
    if (_face)
        _face->setSize(_width, _height);
}

void TextInput::setFaceVisible(bool visible) {
    if (_face)
        _face->setVisible(visible);
}

QString TextInput::text() const {
    return _editor ? _editor->text() : QString();
}

void TextInput::setText(const QString& text) {
    if (!_editor)
        return;
    // The filter holds the user's edits only.
    const QValidator* validator = _editor->validator();
    _editor->setValidator(nullptr);
    _editor->setText(text);
    _editor->setValidator(validator);
}

QString TextInput::displayText() const {
    return _editor ? _editor->displayText() : QString();
}

void TextInput::setTextFormat(const TextFormat& format) {
    _format = format;
    applyFormat();
}

void TextInput::applyFormat() {
    if (!_editor)
        return;
    _editor->setFont(_format.toFont());
    _editor->setAlignment(_format.qtAlignment() | Qt::AlignVCenter);
    QPalette palette = _editor->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, _format.color);
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
    }
    _editor->setPalette(palette);
}

void TextInput::setRestrict(const QString& set) {
    _filter = CharacterFilter(set);
}

void TextInput::setDisplayAsPassword(bool password) {
    _password = password;
    if (_editor)
        _editor->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setMaxChars(int count) {
    _maxChars = std::max(0, count);
    if (_editor)
        _editor->setMaxLength(_maxChars > 0 ? _maxChars : NO_LIMIT);
}

void TextInput::takeFocus() {
    _proxy->setFocus(Qt::OtherFocusReason);
    if (_editor)
        _editor->setFocus(Qt::OtherFocusReason);
}

bool TextInput::hasInputFocus() const {
    return _proxy->hasFocus() || (_editor && _editor->hasFocus());
}

QRectF TextInput::boundingRect() const {
    return QRectF(0, 0, _width, _height);
}

void TextInput::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

bool TextInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _editor) {
        if (event->type() == QEvent::FocusIn)
            emit focusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            emit focusChanged(false);
    }
    return platform::DisplayNode::eventFilter(watched, event);
}

} // namespace util
