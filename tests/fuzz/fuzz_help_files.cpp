// The help file: any text gives its pages or none (and says it was not well-formed), a page past the
// bounds keeps only its title, and every page handed to the renderer is within the bounds.
#include "FuzzSupport.h"
#include "help/HelpFile.h"

using help::HelpFile;
using help::HelpPage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const QString xml = fuzz::text(data, size);
    bool wellFormed = true;
    const QList<HelpPage> pages = HelpFile::parse(xml, &wellFormed);
    if (!wellFormed)
        FUZZ_CHECK(pages.isEmpty());
    for (const HelpPage& page : pages) {
        if (!page.withinBounds)
            FUZZ_CHECK(page.html.isEmpty());
        else
            FUZZ_CHECK(page.html.size() <= HelpFile::MAX_PAGE_CHARS && HelpFile::withinBounds(page.html));
    }
    // The input as HTML-styled text of a page.
    const bool within = HelpFile::withinBounds(xml);
    if (xml.size() > HelpFile::MAX_PAGE_CHARS)
        FUZZ_CHECK(!within);
    // A language code taken from the input never leaves the help folder.
    const QString path = HelpFile::pathFor(xml.left(16));
    FUZZ_CHECK(!path.contains(QLatin1String("..")) && !path.contains(u'?') && !path.contains(u'#'));
    return 0;
}
