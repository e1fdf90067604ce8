#pragma once
// The style-sheet files a page's source text names, as the page-properties dialog lists them.
#include <QString>
#include <QStringList>

namespace tessaro {

// Every ".css" (A-Z folded only, as all the program's own searches) with the text in front of it back to the
// nearest double quote or "=": `href="css/site.css"` and `href=print.css` give "css/site.css" and
// "print.css". A hit with neither character anywhere before it names nothing.
QStringList ListLinkedCss(const QString& sourceText);

} // namespace tessaro
