#pragma once
// The one description of the document the window holds: which file it is, the doctype line the
// design view keeps aside, whether its scripts are protected, how its text is stored on disk and
// whether it differs from what was last read or written. Plain data; the main window owns it and
// the source view keeps the storage fields and the modified flag in step with its text.
#include "core/document/TextFile.h"

#include <QByteArray>
#include <QString>

namespace tessaro {

struct DocumentState {
  // The file's path; empty or the untitled name while the document has none.
  QString fileName;
  // The document's "<!DOCTYPE ...>" line, taken aside when the browser page is shown.
  QString docTypeLine;
  // The scripts are kept aside while the document is edited.
  bool scriptsProtected = false;
  // How the text was read and is written back.
  TextEncoding encoding = TextEncoding::Ansi;
  QByteArray codePage; // of an Ansi file that declares one; empty for the system's
  LineBreakStyle lineBreak = LineBreakStyle::CrLf;
  // The file's lines end in more than one way; each keeps its own break when the text is saved.
  bool mixedLineBreaks = false;
  // The file last read had bytes that do not decode, or looked binary.
  bool undecodable = false;
  bool looksBinary = false;
  // The text differs from what was last read or written.
  bool modified = false;
};

} // namespace tessaro
