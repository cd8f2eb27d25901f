#include "util/TextInput.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPainter>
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

// Holds the user's edits to the character filter: characters it does not take are dropped, the rest kept.
class FilterValidator : public QValidator {
public:
    FilterValidator(const CharacterFilter* filter, QObject* parent)
        : QValidator(parent)
        , _filter(filter) {}
    State validate(QString& input, int& pos) const override {
        const QString before = input.left(pos);
        const QString keptBefore = _filter->filtered(before);
        input = keptBefore + _filter->filtered(input.mid(pos));
        pos = int(keptBefore.size());
        return Acceptable;
    }

private:
    const CharacterFilter* _filter;
};

// The face of an input until the picture registry provides "Input_Background": a white rounded panel.
class PlaceholderInputFace : public QGraphicsItem {
public:
    PlaceholderInputFace(const QSizeF& size, QGraphicsItem* parent)
        : QGraphicsItem(parent)
        , _size(size) {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), _size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(QColor(0xA8, 0xA8, 0xA8), 1));
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    QSizeF _size;
};

// The input's face, stretched to the input's size, enabled or not.
// Hook for the picture registry: create its "Input_Background" picture at this size here.
QGraphicsItem* createInputFace(const QSizeF& size, QGraphicsItem* parent) {
    return new PlaceholderInputFace(size, parent);
}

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
    editor->setValidator(new FilterValidator(&_filter, editor));
    editor->installEventFilter(this);
    _proxy = new QGraphicsProxyWidget;
    _proxy->setWidget(editor);
    _proxy->setMinimumSize(0, 0);
    _proxy->setFlag(QGraphicsItem::ItemIsFocusable, true);
    rebuildFace();
    addChild(_proxy);

    connect(editor, &QLineEdit::textChanged, this, &TextInput::textChanged);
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
    rebuildFace();
}

void TextInput::rebuildFace() {
    if (_face) {
        removeChild(_face);
        delete _face;
    }
    _face = createInputFace(QSizeF(_width, _height), this);
    addChildAt(_face, 0);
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
