#pragma once

#include <QString>
#include <QStringList>

namespace app {

// A shell command: words separated by single blanks, empty words kept; word 0 is the command.
// A word that is not there reads as "".
class ShellCommand {
public:
    explicit ShellCommand(const QString& text)
        : _words(text.split(u' ', Qt::KeepEmptyParts)) {}
    explicit ShellCommand(QStringList words)
        : _words(std::move(words)) {}

    QString word(qsizetype index) const {
        return index >= 0 && index < _words.size() ? _words.at(index) : QString();
    }
    QString name() const { return word(0); }
    qsizetype count() const { return _words.size(); }

private:
    QStringList _words;
};

} // namespace app
