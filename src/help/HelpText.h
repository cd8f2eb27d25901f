#pragma once

#include "util/TextFormat.h"

#include <QGraphicsTextItem>
#include <QTextDocument>

namespace help {

// A text document that never loads a resource: pictures, style sheets and anything else that its HTML
// names (local files, network addresses, resources) stay empty.
class ClosedTextDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The HTML-styled text of a help page: a fixed width, several lines with word wrap, as tall as its text.
// It shows links as text only, takes no pointer input (presses reach the item beneath) and loads nothing.
class HelpText : public QGraphicsTextItem {
    Q_OBJECT
public:
    HelpText(const QString& html, qreal width, const util::TextFormat& format,
             QGraphicsItem* parent = nullptr);

    qreal textHeight() const;
};

} // namespace help
