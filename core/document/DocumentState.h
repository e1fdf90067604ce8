#pragma once
// The one description of the document the window holds: which file it is, the doctype line the
// design view keeps aside, whether its scripts are protected, how its text is stored on disk.
// Plain data; the document owns it and the source view keeps the storage fields in step with its
// text. Whether the text differs from the file is the source view's save point.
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
};

} // namespace tessaro
