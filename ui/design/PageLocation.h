#pragma once
// Where the browser page's document came from, measured against the document being edited.
#include "engine/BrowserEngine.h"
#include "ui/document/Document.h"

#include <QFileInfo>
#include <QUrl>

namespace tessaro {

// The page comes from the network.
inline bool IsRemoteLocation(BrowserEngine& browser) {
  return IsRemoteUrl(browser.LocationURL());
}

// The path of the local file the page was loaded from, without its fragment; empty for a page from
// the network. This file system tells letter case apart, so the case stays.
inline QString LocalPathOfLocation(BrowserEngine& browser) {
  if (IsRemoteLocation(browser)) return {};
  QUrl url(browser.LocationURL());
  url.setFragment(QString());
  return url.toLocalFile();
}

// The browser page shows the document's own file, completely loaded.
inline bool ShowsDocument(BrowserEngine& browser, const Document& document) {
  if (!browser.HasDocument() || document.IsUntitled()) return false;
  const QString path = LocalPathOfLocation(browser);
  return !path.isEmpty() && QFileInfo(path) == QFileInfo(document.FileName());
}

} // namespace tessaro
