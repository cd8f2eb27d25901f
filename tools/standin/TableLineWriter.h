#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace standin {

// Every line the stand-in's table sends, one function per line: the table code never composes a line
// itself. The keyword lines come first, in the order of the client's line table, then the table
// payloads ("indicatie ..." and the whole "context" and "rezumat" lines).
class TableLineWriter {
public:
    TableLineWriter() = delete;

    using Codes = std::vector<int>;

    // Keyword lines.
    static QString numarJoc(int number);
    static QString alatura(const QString& name, int rating);
    static QString pleaca(const QString& name);
    static QString spectatorAlatura(const QString& name, int rating);
    static QString spectatorPleaca(const QString& name);
    static QString gazda(const QString& name);
    static QString gata(const QString& name);
    static QString negata(const QString& name);
    static QString eLaMutare(const QString& name);
    static QString incepe();
    static QString reincepe();
    // The turn time in seconds is the second word; the others are 0.
    static QString parametrii(const QString& turnTime);
    // A relayed move: the mover and the move text (MoveJudge::relayed).
    static QString mutare(const QString& mover, const QString& moveText);
    // A robot's turn that ran out: "mutare <name> timeout".
    static QString mutareTimeout(const QString& mover);
    // A doubles choice: "mutare <name> changeDoubles <codes>".
    static QString mutareChangeDoubles(const QString& mover, const Codes& codes);
    // "chat <sender>:<text>" from the sender and the text.
    static QString chat(const QString& sender, const QString& text);
    // "chat " and a line that already holds its sender.
    static QString chatLine(const QString& senderAndText);
    static QString castiga(const QString& name);
    static QString rating(const QString& name, int value);
    static QString ping();
    // "deconecteaza" alone for an empty key.
    static QString deconecteaza(const QString& key = {});
    static QString iaLocError();
    static QString reconectReiaJoc();
    static QString deconectat(const QString& name, int seconds);
    static QString reconectExpira();

    // Table payloads.
    static QString position(int seat, const QString& name);
    // A new deal: the indicator and the receiver's rack.
    static QString deal(int indicator, const Codes& rack);
    // The receiver's next wall tile (0 when the wall is empty), or the indicator alone for a watcher.
    static QString nextTile(int code);
    // Every seat: seat and name pairs.
    static QString context(const QList<QPair<int, QString>>& seats);
    static QString rezumat(const QString& document);
    static QString changeDoubles();
    static QString exchangeDoubles(const Codes& codes);
    static QString roundEnd();
    struct Standing {
        QString name;
        int games = 0;
        int score = 0;
    };
    static QString score(const std::vector<Standing>& standings);

    // Codes joined by single blanks.
    static QString joined(const Codes& codes);
};

} // namespace standin
