#pragma once
// What the multi-file search window needs from the window that owns the document. The main window
// implements it; tests use a recording fake.
#include <QString>
#include <QStringList>

namespace tessaro {

class MultiSearchHost {
public:
  virtual ~MultiSearchHost() = default;
  // Switch to the source page, save the current document (which may ask for a name) and open path.
  virtual void ShowFileInEditor(const QString& path) = 0;
  // A run has rewritten these files (full paths as loaded). When the open document is one of them
  // the host reads it again, and shows "Systemfehler: " with the reason when that fails.
  virtual void ReloadDocumentIfChanged(const QStringList& changedPaths) = 0;
  // Help topic by context number.
  virtual void ShowHelp(int context) = 0;
};

} // namespace tessaro
