#pragma once

#include <QString>
#include <QStringList>

namespace protocol {

// A line cut into words at single blanks, empty words kept ("a  b" is "a", "", "b"); word 0 is the
// command of a shell or server line. A word that is not there reads as "".
class Words {
public:
    explicit Words(const QString& text)
        : _words(text.split(u' ', Qt::KeepEmptyParts)) {}
    explicit Words(QStringList words)
        : _words(std::move(words)) {}

    QString word(qsizetype index) const {
        return index >= 0 && index < _words.size() ? _words.at(index) : QString();
    }
    QString name() const { return word(0); }
    qsizetype count() const { return _words.size(); }

private:
    QStringList _words;
};

} // namespace protocol
