/*
 * Lets a shell test play the platform's part: requests are stored with their handlers until the
 * test answers them, and other calls are written down as text lines to compare. An answer reaches
 * its handler only while the context object given with the request lives, which a QPointer tracks.
 * PlaceholderShellFactory makes the screens and notes their creation, and callsOf() reads back
 * what a screen recorded. When PlaceholderJournal::journal is set, some calls are also written
 * there, which gives one order across different objects.
 */
#include "support/ShellFakes.h"

#include "app/WantToLeaveGame.h"

#include <QTimer>

#include <utility>

namespace shelltest {

void FakeWebService::send(const platform::HttpRequest& request, QObject* context, AnswerHandler onAnswer,
                          ErrorHandler onError) {
    // The -1 and the empty bytes handler mark this entry as a text request, to be completed with
    // answer() or fail().
    requests.push_back({request, context, std::move(onAnswer), std::move(onError), false, -1, {}});
}

void FakeWebService::sendForBytes(const platform::HttpRequest& request, qint64 maxBytes, QObject* context,
                                  BytesHandler onBytes, ErrorHandler onError) {
    requests.push_back({request, context, {}, std::move(onError), false, maxBytes, std::move(onBytes)});
}

void FakeWebService::answerBytes(int index, const QByteArray& bytes) {
    Pending& p = requests[index];
    // A body of exactly maxBytes still passes: with a bound of 10, 10 bytes are delivered and 11
    // fail. A text request has the bound -1, so even an empty body ends in fail() here.
    if (bytes.size() > p.maxBytes) {
        fail(index);
        return;
    }
    p.done = true;
    if (p.context && p.onBytes)
        p.onBytes(bytes);
}

// Searches from the newest request back and also finds those already done. The match is on the end
// of the whole address, so a query string after the path prevents it. Check for -1 before using
// the result as an index.
int FakeWebService::lastTo(const QString& path) const {
    for (int i = int(requests.size()) - 1; i >= 0; --i)
        if (requests.at(i).request.url.endsWith(path))
            return i;
    return -1;
}

int FakeWebService::countTo(const QString& path) const {
    int n = 0;
    for (const Pending& p : requests)
        n += p.request.url.endsWith(path) ? 1 : 0;
    return n;
}

// The index is a position in requests, as lastTo() returns it. The entry stays in the list and is
// marked done before the handler runs, even when the context has died and nothing is called.
void FakeWebService::answer(int index, const QString& text) {
    Pending& p = requests[index];
    p.done = true;
    if (p.context && p.onAnswer)
        p.onAnswer(text);
}

void FakeWebService::fail(int index) {
    Pending& p = requests[index];
    p.done = true;
    if (p.context && p.onError)
        p.onError();
}

QStringList RecordingAnalytics::events() const {
    QStringList out;
    // "logEvent " is 9 characters long, so "logEvent login" yields "login"; other calls are left
    // out.
    for (const QString& call : calls)
        if (call.startsWith(QLatin1String("logEvent ")))
            out << call.mid(9);
    return out;
}

// There is one slot for the asker and its handler, so a second request replaces the first, while
// the counter keeps both.
void FakeDeviceId::requestId(const QString& saltWord, QObject* context, Handler handler) {
    ++requests;
    salt = saltWord;
    _context = context;
    _handler = std::move(handler);
}

void FakeDeviceId::deliver(const QString& id) {
    // The handler stays stored, so a test can deliver more than once for a single request.
    if (_context && _handler)
        _handler(id);
}

void RecordingSocialSignIn::logIn(const QStringList& readPermissions, QObject* context,
                                  LoginHandler handler) {
    calls << QStringLiteral("logIn ") + readPermissions.join(u',');
    _loginContext = context;
    _login = std::move(handler);
}

void RecordingSocialSignIn::requestMe(const QString& fields, QObject* context, MeHandler handler) {
    calls << QStringLiteral("requestMe ") + fields;
    _meContext = context;
    _me = std::move(handler);
}

void RecordingSocialSignIn::finishLogIn(bool success) {
    // The exchange empties the slot before the handler runs, so a sign-in is answered once, and a
    // handler that calls logIn() again keeps its new handler in place.
    if (_loginContext && _login)
        std::exchange(_login, {})(success);
}

void RecordingSocialSignIn::deliverMe(const QVariantMap& me) {
    // Emptied before the call as in finishLogIn(), so a second deliverMe() without a new request
    // does nothing.
    if (_meContext && _me)
        std::exchange(_me, {})(me);
}

void RecordingHeader::setUserData(const QString& name, const QString& rating, const QString& level,
                                  const QString& country, const QString& email) {
    // Empty values keep their place between the bars: with no rating the text reads
    // "setUserData|Ann||3|...", so fields cannot be confused.
    calls << QStringList{QStringLiteral("setUserData"), name, rating, level, country, email}.join(u'|');
}

void RecordingHeader::setButtonEnalbed(bool enabled) {
    calls << QStringLiteral("setButtonEnalbed ") +
                 (enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

void RecordingHeader::updateLang() {
    calls << QStringLiteral("updateLang");
    if (PlaceholderJournal::journal)
        *PlaceholderJournal::journal << QStringLiteral("header: updateLang");
}

void RecordingTabMenu::updateLang() {
    calls << QStringLiteral("updateLang");
    if (PlaceholderJournal::journal)
        *PlaceholderJournal::journal << QStringLiteral("tab menu: updateLang");
}

void RecordingTabMenu::addTab(const QString& identifier) {
    // The call is recorded even if the tab exists: adding "a" twice leaves two entries in calls
    // but one in tabs.
    calls << QStringLiteral("addTab ") + identifier;
    if (!tabs.contains(identifier))
        tabs << identifier;
}

void RecordingTabMenu::removeTab(const QString& identifier) {
    calls << QStringLiteral("removeTab ") + identifier;
    // Removing one entry is enough because addTab() keeps identifiers unique; an unknown
    // identifier changes nothing but calls.
    tabs.removeOne(identifier);
}

void PlaceholderShellFactory::note(const QString& what) {
    made << what;
    if (PlaceholderJournal::journal)
        *PlaceholderJournal::journal << QStringLiteral("made ") + what;
}

// Header and tab menu are made without note(), so neither appears in made or as a "made" line in
// the journal.
app::HeaderBar* PlaceholderShellFactory::createHeader() {
    return new RecordingHeader;
}
app::TabMenu* PlaceholderShellFactory::createTabWindow() {
    return new RecordingTabMenu;
}

app::LoginScreen* PlaceholderShellFactory::createLoginWindow() {
    note(QStringLiteral("LoginWindow"));
    return new PlaceholderLoginScreen;
}

app::RoomListScreen* PlaceholderShellFactory::createRoomWindow() {
    note(QStringLiteral("RoomWindow"));
    return new PlaceholderRoomListScreen;
}

namespace {

template <typename Screen> class ReportingOnClose : public Screen {
public:
    template <typename... Args>
    explicit ReportingOnClose(QString report, Args&&... args)
        : Screen(std::forward<Args>(args)...)
        , _report(std::move(report)) {}
    void closeConnections() override {
        // The base records the call first, so it is already in the list when the command's handler
        // runs.
        Screen::closeConnections();
        this->dispatchGameData(_report);
    }

private:
    QString _report;
};

} // namespace

app::LobbyScreen* PlaceholderShellFactory::createLobbyWindow(const QString& a, const QString& c,
                                                             const QString& goPlay) {
    note(QStringList{QStringLiteral("LobbyWindow"), a, c, goPlay}.join(u' '));
    // The report is copied into the lobby here; set lobbyReportOnClose before the shell asks for
    // the screen, as later changes do not reach a lobby already made.
    if (!lobbyReportOnClose.isEmpty())
        return new ReportingOnClose<PlaceholderLobbyScreen>(lobbyReportOnClose, a, c, goPlay);
    return new PlaceholderLobbyScreen(a, c, goPlay);
}

app::GameScreen* PlaceholderShellFactory::createGameWindow(const QString& a, const QString& c) {
    note(QStringList{QStringLiteral("GameWindow"), a, c}.join(u' '));
    if (!gameReportOnClose.isEmpty())
        return new ReportingOnClose<PlaceholderGameScreen>(gameReportOnClose, a, c);
    return new PlaceholderGameScreen(a, c);
}

app::SettingsScreen* PlaceholderShellFactory::createSettingsWindow() {
    note(QStringLiteral("SettingsWindow"));
    return new PlaceholderSettingsScreen;
}

app::HelpScreen* PlaceholderShellFactory::createHelpWindow() {
    note(QStringLiteral("HelpWindow"));
    return new PlaceholderHelpScreen;
}

app::RegisterScreen* PlaceholderShellFactory::createRegisterWindow(const QString& facebookId,
                                                                   const QString& email) {
    note(QStringList{QStringLiteral("RegisterWindow"), facebookId, email}.join(u' '));
    return new PlaceholderRegisterScreen(facebookId, email);
}

app::OtherGamesScreen* PlaceholderShellFactory::createOtherGamesWindow() {
    note(QStringLiteral("OtherGamesWindow"));
    return new PlaceholderOtherGamesScreen;
}

app::SlotMachineScreen* PlaceholderShellFactory::createSlotMachineWindow(const QString& bonusData) {
    note(QStringLiteral("SlotMachineWindow ") + bonusData);
    return new PlaceholderSlotMachineScreen(bonusData);
}

app::GuestToFacebookScreen* PlaceholderShellFactory::createGuestToFacebookWindow() {
    note(QStringLiteral("GuestToFacebookWindow"));
    return new PlaceholderGuestToFacebookScreen;
}

app::PaymentScreen* PlaceholderShellFactory::createPaymentWindow() {
    note(QStringLiteral("PaymentWindow"));
    return new PlaceholderPaymentScreen;
}

platform::DisplayNode* PlaceholderShellFactory::createWantToLeaveGame(const QString& identifier) {
    note(QStringLiteral("WantToLeaveGame ") + identifier);
    return new app::WantToLeaveGame(identifier);
}

platform::DisplayNode* PlaceholderShellFactory::createFrontpageWindow() {
    note(QStringLiteral("FrontpageWindow"));
    // Without auto-hide no timer starts, and the splash stays until the test has "hideFrontpage"
    // sent.
    return new PlaceholderFrontpageWindow(false);
}

platform::DisplayNode* PlaceholderShellFactory::createCheckConnectionWindow() {
    note(QStringLiteral("CheckConnectionWindow"));
    return new PlaceholderCheckConnectionWindow;
}

platform::DisplayNode* PlaceholderShellFactory::createCurrentVersionWindow() {
    note(QStringLiteral("CurrentVersionWindow"));
    return new PlaceholderCurrentVersionWindow;
}

// Returns a pointer into the object, valid only while it lives, or null when the object is not a
// T.
template <typename T> const QStringList* callsIf(const QObject* o) {
    if (auto* p = dynamic_cast<const T*>(o))
        return &p->calls;
    return nullptr;
}

QStringList callsOf(const QObject* screen) {
    if (!screen)
        return {};
    // Each Placeholder<...> is a separate class, so every candidate type is tried in turn. The
    // splash and the boxes are built on platform::DisplayNode, which is not listed, and give an
    // empty list. The result is a copy that outlives the screen.
    for (const QStringList* calls :
         {callsIf<Placeholder<app::LoginScreen>>(screen), callsIf<Placeholder<app::RoomListScreen>>(screen),
          callsIf<Placeholder<app::LobbyScreen>>(screen), callsIf<Placeholder<app::GameScreen>>(screen),
          callsIf<Placeholder<app::SettingsScreen>>(screen), callsIf<Placeholder<app::HelpScreen>>(screen),
          callsIf<Placeholder<app::RegisterScreen>>(screen),
          callsIf<Placeholder<app::OtherGamesScreen>>(screen),
          callsIf<Placeholder<app::SlotMachineScreen>>(screen),
          callsIf<Placeholder<app::GuestToFacebookScreen>>(screen),
          callsIf<Placeholder<app::PaymentScreen>>(screen), callsIf<RecordingHeader>(screen),
          callsIf<RecordingTabMenu>(screen)})
        if (calls)
            return *calls;
    return {};
}

} // namespace shelltest
