#pragma once

#include "session/ScreenContracts.h"

#include <QHash>
#include <QList>
#include <QPointer>

namespace util {
class CustomButton;
}

namespace help {

class HelpContainer;
class HelpLoader;
class HelpTab;

// The help screen: a column of tabs on the left and one page per tab on the right, read from the help
// file of the current language on the help host each time the screen is made (the Romanian file when
// that cannot be read). "closeWindow helpWindow" from the cancel button; "checkConnection" when no file
// could be read. A file that arrives but is not well-formed XML shows a short message where the pages
// go; a page too long or too deeply nested for the text renderer shows that message as its text.
class HelpWindow : public app::HelpScreen {
    Q_OBJECT
public:
    HelpWindow();
    ~HelpWindow() override;

    void updateLang() override;
    void cleanUp() override;

    // For checks.
    const QList<HelpTab*>& tabs() const { return _tabs; }
    // The page recorded under a title (of two pages with one title, the later).
    HelpContainer* page(const QString& title) const { return _pages.value(title); }
    QList<HelpContainer*> pages() const { return _pageList; }
    // The message shown in place of the pages of a file that is not well-formed; null otherwise.
    HelpContainer* notice() const { return _notice; }
    util::CustomButton* cancelButton() const { return _cancel; }

    QRectF boundingRect() const override;

protected:
    void onAddedToDisplay() override;

private:
    void onHelpFile(const QString& xml);
    void onTabClick(HelpTab* tab);

    QList<HelpTab*> _tabs;
    QList<HelpContainer*> _pageList;
    QHash<QString, HelpContainer*> _pages;
    util::CustomButton* _cancel = nullptr;
    HelpContainer* _notice = nullptr;
    QPointer<HelpLoader> _loader;
};

} // namespace help
