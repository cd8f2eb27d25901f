/*
 * Lays out HTML at a fixed width in a graphics item, through a document that answers each resource
 * request with nothing.
 */
#include "help/HelpText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextOption>

namespace help {

QVariant ClosedTextDocument::loadResource(int, const QUrl&) {
    return {};
}

HelpText::HelpText(const QString& html, qreal width, const util::TextFormat& format, QGraphicsItem* parent)
    : QGraphicsTextItem(parent) {
    // Owned by this item. It replaces the item's built-in document, whose loader would read local
    // files.
    auto* document = new ClosedTextDocument(this);
    document->setDefaultFont(format.toFont());
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(format.qtAlignment());
    document->setDefaultTextOption(option);
    document->setDocumentMargin(0);
    setDocument(document);
    setDefaultTextColor(format.color);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setTextWidth(width);
    document->setHtml(html);
}

// The height of the text as wrapped at the constructor's width; the zero document margin adds
// nothing to it.
qreal HelpText::textHeight() const {
    return document()->size().height();
}

} // namespace help
