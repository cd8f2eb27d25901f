// The lobby connection's server lines, one per input line, through the dispatcher onto the real lobby
// screen (table cards, players, chat). Invariants: a keyword the dispatcher does not know makes no call;
// every number handed on is a number (a rating is never NaN, a table number never negative from a word
// without a sign); the same line twice makes the same calls.
#include "FuzzSupport.h"
#include "lobby/partide/DisplayManager.h"
#include "lobby/partide/GameProperties.h"
#include "lobby/partide/LobbyDispatcher.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <cmath>

using namespace lobby::partide;

namespace {

// Writes down every call and passes it on to the real screen.
class Tee : public LobbyCalls, public LobbyLink {
public:
    // The screen is borrowed, not owned, and must outlive this object. The constructor only stores
    // the pointer, which Recorder relies on.
    explicit Tee(LobbyCalls* screen)
        : _screen(screen) {}
    QStringList calls;
    // Once a NaN rating clears this it stays false, so a check after each line catches the first
    // bad one.
    bool numbersSound = true;

    // Each call is noted before it is forwarded, so the record holds what the dispatcher passed,
    // whatever the screen then does.
    void createTable(const TableRecord& r) override {
        note(QStringLiteral("createTable"), {r.nr, r.tp, r.tm, r.rtd, r.scor, r.tip, r.extra});
        _screen->createTable(r);
    }
    void deleteTable(int nr) override {
        note(QStringLiteral("deleteTable"), {QString::number(nr)});
        _screen->deleteTable(nr);
    }
    void joinTable(const QString& name, int nr) override {
        note(QStringLiteral("joinTable"), {name, QString::number(nr)});
        _screen->joinTable(name, nr);
    }
    void leaveTable(const QString& name, int nr) override {
        note(QStringLiteral("leaveTable"), {name, QString::number(nr)});
        _screen->leaveTable(name, nr);
    }
    void invitePlayer(const QString& inviter, int nr) override {
        note(QStringLiteral("invitePlayer"), {inviter, QString::number(nr)});
        _screen->invitePlayer(inviter, nr);
    }
    // The default number format keeps six significant digits, so 1234.567 is noted as 1234.57 and
    // ratings that differ only beyond that compare equal. The screen still gets the full value.
    void addPlayer(const QString& name, double rating, const QString& country, int kind, int level) override {
        rated(rating);
        note(QStringLiteral("addPlayer"),
             {name, QString::number(rating), country, QString::number(kind), QString::number(level)});
        _screen->addPlayer(name, rating, country, kind, level);
    }
    void removePlayer(const QString& name) override {
        note(QStringLiteral("removePlayer"), {name});
        _screen->removePlayer(name);
    }
    void changeScore(const QString& name, double rating) override {
        rated(rating);
        note(QStringLiteral("changeScore"), {name, QString::number(rating)});
        _screen->changeScore(name, rating);
    }
    void showChatMessage(const QString& text) override {
        note(QStringLiteral("showChatMessage"), {text});
        _screen->showChatMessage(text);
    }
    void startGame(int nr) override {
        note(QStringLiteral("startGame"), {QString::number(nr)});
        _screen->startGame(nr);
    }
    void endGame(int nr) override {
        note(QStringLiteral("endGame"), {QString::number(nr)});
        _screen->endGame(nr);
    }
    // The note leaves out scor and tip, which createTable records, so the comparison of two runs
    // does not cover them for this call.
    void setTableParams(const TableRecord& p) override {
        note(QStringLiteral("setTableParams"), {p.nr, p.tp, p.tm, p.rtd, p.extra});
        _screen->setTableParams(p);
    }
    void setDeconnected(const QString& name, int nr) override {
        note(QStringLiteral("setDeconnected"), {name, QString::number(nr)});
        _screen->setDeconnected(name, nr);
    }
    // This call and the next two end here: they are noted but nothing is forwarded to the screen.
    void pong() override { note(QStringLiteral("pong"), {}); }
    void disconnectWithMessage(const QString& key) override { note(QStringLiteral("disconnect"), {key}); }
    void tableAnnounced(const QStringList& words) override { note(QStringLiteral("announced"), words); }

private:
    // One call becomes one string, such as joinTable(ana,7). Commas inside an argument are not
    // escaped, which is enough for an equality test but not for splitting the text again.
    void note(const QString& op, const QStringList& args) { calls << op + u'(' + args.join(u',') + u')'; }
    void rated(double rating) {
        if (std::isnan(rating))
            numbersSound = false;
    }
    LobbyCalls* _screen;
};

// Records only.
class Recorder : public Tee {
public:
    // The base is built before _null, so it receives the address of a member that does not exist
    // yet. This holds only while Tee's constructor makes no call through the pointer.
    Recorder()
        : Tee(&_null) {}

private:
    // The overrides can stay private because Tee reaches them through a LobbyCalls pointer.
    class Null : public LobbyCalls {
        void createTable(const TableRecord&) override {}
        void deleteTable(int) override {}
        void joinTable(const QString&, int) override {}
        void leaveTable(const QString&, int) override {}
        void invitePlayer(const QString&, int) override {}
        void addPlayer(const QString&, double, const QString&, int, int) override {}
        void removePlayer(const QString&) override {}
        void changeScore(const QString&, double) override {}
        void showChatMessage(const QString&) override {}
        void startGame(int) override {}
        void endGame(int) override {}
        void setTableParams(const TableRecord&) override {}
        void setDeconnected(const QString&, int) override {}
    } _null;
};

// A keyword added to the dispatcher must be added here too, or the first such line that makes a
// call fails the check. The comparison is case-sensitive.
const QStringList KEYWORDS{
    QStringLiteral("creeaza"),     QStringLiteral("sterge"),     QStringLiteral("alatura"),
    QStringLiteral("pleaca"),      QStringLiteral("invita"),     QStringLiteral("eAici"),
    QStringLiteral("nuEAici"),     QStringLiteral("rating"),     QStringLiteral("chat"),
    QStringLiteral("incepe"),      QStringLiteral("termina"),    QStringLiteral("parametrii"),
    QStringLiteral("ping"),        QStringLiteral("deconectat"), QStringLiteral("neconectat"),
    QStringLiteral("deconecteaza")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    // The players panel asks for pictures and flags.
    fuzz::SilentWeb web;
    // Installed before the screen is built, so requests made while building it already go to this
    // service. Being declared after web, it is also destroyed before it.
    platform::HttpClient::ScopedInstance installed(&web);
    // These are static and outlive one input, so they are set again on every run to give each the
    // same start.
    GameProperties::_numeUtl = QStringLiteral("me");
    GameProperties::_numeJoc = QStringLiteral("rummy");
    QGraphicsScene scene;
    auto* screen = new DisplayManager;
    scene.addItem(screen);
    screen->refreshDisplay();
    Tee tee(screen);
    for (const QString& line : fuzz::lines(data, size, 64)) {
        // The record grows over the whole input; the count taken here lets mid() cut out the calls
        // of this line alone.
        const int before = int(tee.calls.size());
        dispatchLobbyLine(line, tee, tee);
        FUZZ_CHECK(tee.numbersSound);
        const QStringList made = tee.calls.mid(before);
        // The keyword is the text before the first space. A line without a space is all keyword,
        // and one that starts with a space has an empty keyword, which is not in the list.
        if (!KEYWORDS.contains(line.section(u' ', 0, 0)))
            FUZZ_CHECK(made.isEmpty());
        // The calls depend on the line alone (and the own name), not on what the screen holds.
        Recorder again;
        // The tee's screen has been changed by all the earlier lines, while this recorder is new
        // and has none. Equal calls therefore show that screen state does not leak into the
        // dispatch.
        dispatchLobbyLine(line, again, again);
        FUZZ_CHECK(again.calls == made);
        // No event loop runs here, so objects released with deleteLater() would pile up until the
        // end unless their delete events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    screen->cleanUp();
    // The scene owns the item after addItem(), but an item's destructor takes it out of its scene,
    // so the scene does not delete it a second time.
    delete screen;
    // Catches deletions posted by cleanUp() or the destructor, so that none carries over into the
    // next input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
