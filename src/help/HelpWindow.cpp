/*
 * Draws the fixed frame of the help screen, starts a download and turns its answer into pairs of
 * tab and page. onAddedToDisplay() connects the loader to onHelpFile(), which fills _tabs and
 * _pageList in step, so that onTabClick() can find a page by its tab's index. cleanUp() cuts the
 * signals that lead back here from the button, the loader and the tabs.
 */
#include "help/HelpWindow.h"

#include "help/HelpContainer.h"
#include "help/HelpFile.h"
#include "help/HelpLoader.h"
#include "help/HelpTab.h"
#include "platform/BuildSettings.h"
#include "session/Session.h"
#include "util/AssetClasses.h"
#include "util/CustomButton.h"
#include "util/Lang.h"
#include "util/Util.h"

#include <QGraphicsDropShadowEffect>

namespace help {

namespace {

constexpr qreal TAB_X = 80;
constexpr qreal TAB_Y = 75;
// The eighth tab starts at 75 + 29 * 7 = 278 and its face, 27 high, ends at 305, just where the
// cancel button begins.
constexpr qreal TAB_STEP = 29;
constexpr qreal PAGE_X = 265;
constexpr qreal PAGE_Y = 40;

void setBusy(bool shown) {
    app::Session::setBusy(shown);
}

// Adds a picture by its asset name, or nothing when none can be created. The size is set only if
// both width and height are above zero, so the defaults leave the picture as it comes.
void addPicture(platform::DisplayNode* parent, const char* name, qreal x, qreal y, qreal w = 0, qreal h = 0) {
    util::Picture* picture = util::AssetClasses::create(QString::fromLatin1(name));
    if (!picture)
        return;
    picture->setPos(x, y);
    if (w > 0 && h > 0)
        picture->setSize(w, h);
    parent->addChild(picture);
}

} // namespace

HelpWindow::HelpWindow() = default;

HelpWindow::~HelpWindow() = default;

QRectF HelpWindow::boundingRect() const {
    return {0, 0, 800, 430};
}

void HelpWindow::onAddedToDisplay() {
    addPicture(this, "Login_Background", 0, 0);
    addPicture(this, "Win_Grey_Corners", 70, 30, 185, 365);
    addPicture(this, "Win_White_Corners", 254, 30, 470, 365);
    addPicture(this, "Kavelto_Logo", 85, 37, 95, 25);

    util::TextBox* title = util::Util::createTextBox(
        195, 35, 70, 30, true, util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true), false);
    title->setText(QStringLiteral("help"));
    // White on the light tab column: a soft shadow keeps it legible.
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(4);
    shadow->setOffset(1, 1);
    shadow->setColor(QColor(0, 0, 0, 150));
    // The title takes ownership of the effect, so it is not deleted here.
    title->setGraphicsEffect(shadow);
    addChild(title);

    _cancel = new util::CustomButton;
    _cancel->setPos(80, 305);
    _cancel->setSize(165, 80);
    _cancel->setTextFormat(
        util::TextFormat(util::Fonts::TAHOMA_BOLD, 24, Qt::white, true, util::TextFormat::Align::Center));
    _cancel->setLabel(util::Lang::getLang(QStringLiteral("framework_games_cancel_button_text")));
    addChild(_cancel);
    connect(_cancel, &util::CustomButton::clicked, this,
            [this] { dispatchGameData(QStringLiteral("closeWindow helpWindow")); });

    // The loader outlives a closed screen until its answer, which then only hides the busy indicator.
    setBusy(true);
    // The first request is only queued by start(), so the connections made below it miss no
    // signal. The handler captures nothing of this screen and can therefore run after it is gone.
    _loader = HelpLoader::start(platform::BuildSettings::current().helpHost, util::Lang::_current_lang,
                                [] { setBusy(false); });
    connect(_loader, &HelpLoader::arrived, this, &HelpWindow::onHelpFile);
    connect(_loader, &HelpLoader::failed, this,
            [this] { dispatchGameData(QStringLiteral("checkConnection")); });
}

void HelpWindow::onHelpFile(const QString& xml) {
    bool wellFormed = false;
    const QList<HelpPage> pages = HelpFile::parse(xml, &wellFormed);
    // What shows in place of a page that cannot be shown, and of a file that cannot be read.
    const QString unreadable = util::Lang::getLang(QStringLiteral("help_page_unreadable")).toHtmlEscaped();
    // For such a file parse() gives no pages, so the loop below adds nothing beside the notice. A
    // well-formed file without pages gets neither notice nor tabs.
    if (!wellFormed) {
        _notice = new HelpContainer(unreadable);
        _notice->setPos(PAGE_X, PAGE_Y);
        addChild(_notice);
    }
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const HelpPage& entry = pages.at(i);
        auto* tab = new HelpTab(entry.title);
        tab->setPos(TAB_X, TAB_Y + TAB_STEP * qreal(i));
        auto* page = new HelpContainer(entry.withinBounds ? entry.html : unreadable);
        page->setPos(PAGE_X, PAGE_Y);
        page->setVisible(i == 0);
        addChild(page);
        addChild(tab);
        tab->setActive(i == 0);
        // The tab itself is captured rather than its title, which need not be unique; its index is
        // looked up on the click.
        connect(tab, &HelpTab::clicked, this, [this, tab] { onTabClick(tab); });
        // Both lists must grow together: entry i of one belongs to entry i of the other.
        _tabs.push_back(tab);
        _pageList.push_back(page);
        // With two pages of one title, the title leads to the later one.
        _pages.insert(entry.title, page);
    }
}

void HelpWindow::onTabClick(HelpTab* clicked) {
    // Each tab shows its own page, also where two pages carry one title.
    for (qsizetype i = 0; i < _tabs.size(); ++i) {
        _tabs.at(i)->setActive(false);
        _pageList.at(i)->setVisible(false);
    }
    // Everything is already switched off here, so a tab that is not in the list would leave no
    // page showing.
    const qsizetype index = _tabs.indexOf(clicked);
    if (index < 0)
        return;
    clicked->setActive(true);
    _pageList.at(index)->setVisible(true);
}

// Only the cancel label follows a change of language; pages and notice keep the texts they were
// built with.
void HelpWindow::updateLang() {
    if (_cancel)
        _cancel->setLabel(util::Lang::getLang(QStringLiteral("framework_games_cancel_button_text")));
}

void HelpWindow::cleanUp() {
    if (_cancel)
        disconnect(_cancel, nullptr, this, nullptr);
    // The loader is not stopped, only no longer heard. The pointer is null if it has already
    // deleted itself.
    if (_loader)
        disconnect(_loader, nullptr, this, nullptr);
    for (HelpTab* tab : std::as_const(_tabs))
        disconnect(tab, nullptr, this, nullptr);
    for (HelpContainer* page : std::as_const(_pageList))
        page->cleanUp();
    if (_notice)
        _notice->cleanUp();
}

} // namespace help
