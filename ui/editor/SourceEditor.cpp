#include "ui/editor/SourceEditor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstring>

namespace tessaro {

namespace {
QsciScintilla::EolMode EolModeFor(LineBreakStyle style) {
  switch (style) {
  case LineBreakStyle::Cr:
    return QsciScintilla::EolMac;
  case LineBreakStyle::CrLf:
    return QsciScintilla::EolWindows;
  case LineBreakStyle::Lf:
  case LineBreakStyle::LineSeparator:
    return QsciScintilla::EolUnix;
  }
  return QsciScintilla::EolWindows;
}
// The editor has no line separator of its own: those lines are held with LF and written back with
// U+2028.
QString EditorText(const QString& text, LineBreakStyle style) {
  return style == LineBreakStyle::LineSeparator ? JoinLines(text, LineBreakStyle::Lf) : text;
}
qsizetype LongestLineOf(const QByteArray& utf8) {
  qsizetype longest = 0;
  const char* data = utf8.constData();
  const char* const end = data + utf8.size();
  const char* start = data;
  while (start < end) {
    // CR alone ends a line as well; the search for LF finds the usual breaks fast.
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
    const char* stop = lf ? lf : end;
    qsizetype length = stop - start;
    if (length > longest && std::memchr(start, '\r', size_t(length))) {
      qsizetype run = 0;
      for (const char* p = start; p < stop; ++p) {
        run = *p == '\r' ? 0 : run + 1;
        longest = qMax(longest, run);
      }
    } else {
      longest = qMax(longest, length);
    }
    start = stop + 1;
  }
  return longest;
}
// What an insertion or a deletion notifies; everything else (styles, folds, markers) still does.
constexpr long kEditNotifications =
    QsciScintilla::SC_MOD_INSERTTEXT | QsciScintilla::SC_MOD_DELETETEXT | QsciScintilla::SC_PERFORMED_USER |
    QsciScintilla::SC_PERFORMED_UNDO | QsciScintilla::SC_PERFORMED_REDO |
    QsciScintilla::SC_MULTISTEPUNDOREDO | QsciScintilla::SC_LASTSTEPINUNDOREDO |
    QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE |
    QsciScintilla::SC_MULTILINEUNDOREDO | QsciScintilla::SC_STARTACTION | QsciScintilla::SC_MOD_INSERTCHECK;

// A plain accessible object for an editor holding a large text while no assistive technology
// listens; otherwise the editor's own (consulted after this one).
QAccessibleInterface* QuietEditorAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(SourceEditor::staticMetaObject.className())) return nullptr;
  auto* editor = qobject_cast<SourceEditor*>(object);
  if (!editor || !editor->QuietForLargeText()) return nullptr;
  return new QAccessibleWidget(editor, QAccessible::EditableText);
}
} // namespace

SourceEditor::SourceEditor(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  setEolMode(EolModeFor(state_->lineBreak));
  // Styling only what is visible keeps edits near the top of a large file fast.
  SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
  // Installed after the editor's own factory, so asked first.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(QuietEditorAccessible);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  QAccessible::installActivationObserver(this);
  // The zoom keys are the window's, the same in both views: the editor leaves them to it.
  for (QsciCommand::Command zoom : {QsciCommand::ZoomIn, QsciCommand::ZoomOut}) {
    if (QsciCommand* command = standardCommands()->find(zoom)) {
      command->setKey(0);
      command->setAlternateKey(0);
    }
  }
}

namespace {

// A key held with Ctrl or Alt asks for a command, never for a character. (AltGr, which types the
// third character of a key, comes without either here; on Windows it arrives as Ctrl+Alt.)
bool IsCommandChord(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
#ifdef Q_OS_WIN
  if ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier)) return false;
#endif
  return mods & (Qt::ControlModifier | Qt::AltModifier);
}

} // namespace

void SourceEditor::keyPressEvent(QKeyEvent* event) {
  if (!IsCommandChord(*event) || event->text().isEmpty()) {
    QsciScintilla::keyPressEvent(event);
    return;
  }
  // The editor runs the command bound to the chord, if any; its character is never typed.
  QKeyEvent chord(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                  event->count());
  QsciScintilla::keyPressEvent(&chord);
  event->setAccepted(chord.isAccepted());
}

SourceEditor::~SourceEditor() {
  QAccessible::removeActivationObserver(this);
}

void SourceEditor::accessibilityActiveChanged(bool active) {
  assistiveTechnology_ = active;
  UpdateQuietness();
}

void SourceEditor::UpdateQuietness() {
  const bool quiet = textBytes_ >= kLargeTextBytes && !assistiveTechnology_;
  if (quiet == quiet_) return;
  quiet_ = quiet;
  SendScintilla(SCI_SETMODEVENTMASK,
                quiet ? long(SC_MODEVENTMASKALL) & ~kEditNotifications : long(SC_MODEVENTMASKALL));
  // The accessible object of the other kind is made when it is next asked for.
  if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(this))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
}

void SourceEditor::ShareDocumentState(DocumentState& state) {
  // The storage of the text so far goes with it; the window's file name and flags stay its own.
  state.encoding = state_->encoding;
  state.codePage = state_->codePage;
  state.lineBreak = state_->lineBreak;
  state.mixedLineBreaks = state_->mixedLineBreaks;
  state.undecodable = state_->undecodable;
  state.looksBinary = state_->looksBinary;
  state_ = &state;
}

void SourceEditor::SetSourceText(const QString& text) {
  state_->lineBreak = DetectLineBreak(text);
  state_->mixedLineBreaks = false;
  setEolMode(EolModeFor(state_->lineBreak));
  const bool readOnly = isReadOnly();
  setReadOnly(false);
  SetBytes(EditorText(text, state_->lineBreak).toUtf8());
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  setReadOnly(readOnly);
}

void SourceEditor::EnsureCharIndex() const {
  if (charIndex_) return;
  const_cast<SourceEditor*>(this)->SendScintilla(SCI_ALLOCATELINECHARACTERINDEX,
                                                 long(SC_LINECHARACTERINDEX_UTF32));
  charIndex_ = true;
}

void SourceEditor::DropCharIndex() {
  if (!charIndex_) return;
  SendScintilla(SCI_RELEASELINECHARACTERINDEX, long(SC_LINECHARACTERINDEX_UTF32));
  charIndex_ = false;
}

void SourceEditor::QuietForExchange(qsizetype newBytes) {
  // Quiet for the exchange itself when the old or the new text is large: the editor's accessible
  // side would otherwise copy the whole inserted (or removed) text into a notification.
  textBytes_ = qMax(textBytes_, newBytes);
  UpdateQuietness();
}

void SourceEditor::SetBytes(const QByteArray& utf8) {
  longestLine_ = LongestLineOf(utf8);
  DropCharIndex();
  QuietForExchange(utf8.size());
  SendScintilla(SCI_CLEARALL);
  // Room behind the text for what the user types: the editor's buffers would otherwise be exactly
  // as long as the text, and an early key in a large text would copy both of them (text and
  // styles) whole into larger ones.
  SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + utf8.size() / 8 + 4096));
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
  textBytes_ = utf8.size();
  UpdateQuietness();
}

QByteArray SourceEditor::Utf8Bytes() const {
  auto* self = const_cast<SourceEditor*>(this);
  const long size = self->SendScintilla(SCI_GETLENGTH);
  const char* bytes = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
  return bytes ? QByteArray(bytes, size) : QByteArray();
}

QString SourceEditor::FullText() const {
  auto* self = const_cast<SourceEditor*>(this);
  const long size = self->SendScintilla(SCI_GETLENGTH);
  const char* bytes = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
  return bytes ? DecodeUtf8KeepingBom(QByteArrayView(bytes, size)) : QString();
}

bool SourceEditor::IsBlank() const {
  auto* self = const_cast<SourceEditor*>(this);
  const long size = self->SendScintilla(SCI_GETLENGTH);
  const char* bytes = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
  for (long i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    // Beyond ASCII white space (no-break space, line separator, ...) the text decides.
    return c < 0x80 ? false : DecodeUtf8KeepingBom(QByteArrayView(bytes + i, size - i)).trimmed().isEmpty();
  }
  return true;
}

void SourceEditor::setModified(bool modified) {
  if (!modified) {
    QsciScintilla::setModified(false);
    return;
  }
  if (isModified()) return;
  // The editor leaves its save point only with a step of its history. An empty step (no text) is
  // recorded, the save point put behind it, the step undone and recorded once more: the save
  // point is then out of reach until the next save, and undoing the empty step changes nothing.
  const bool readOnly = isReadOnly();
  setReadOnly(false);
  SendScintilla(SCI_ADDUNDOACTION, 0UL, 0L);
  SendScintilla(SCI_SETSAVEPOINT);
  SendScintilla(SCI_UNDO);
  SendScintilla(SCI_ADDUNDOACTION, 0UL, 0L);
  setReadOnly(readOnly);
}

void SourceEditor::SetSavedAs(TextEncoding encoding) {
  state_->encoding = encoding;
  state_->undecodable = false;
  state_->looksBinary = false;
}

void SourceEditor::SetTextKeepingLineBreak(const QString& text) {
  DropCharIndex();
  QuietForExchange(text.size()); // at least as many bytes as characters
  setText(EditorText(JoinLines(text, state_->lineBreak), state_->lineBreak));
  textBytes_ = length();
  UpdateQuietness();
}

void SourceEditor::LoadDecoded(const DecodedText& decoded) {
  EditorBytes file{EditorText(decoded.text, decoded.lineBreak).toUtf8(), decoded.encoding, decoded.lineBreak};
  file.codePage = decoded.codePage;
  file.undecodable = decoded.undecodable;
  file.looksBinary = tessaro::LooksBinary(file.utf8);
  file.mixedLineBreaks = decoded.lineBreak != LineBreakStyle::LineSeparator && HasMixedLineBreaks(file.utf8);
  LoadFile(file);
}

void SourceEditor::LoadFile(const EditorBytes& file) {
  state_->encoding = file.encoding;
  state_->codePage = file.codePage;
  state_->undecodable = file.undecodable;
  state_->looksBinary = file.looksBinary;
  state_->lineBreak = file.lineBreak;
  state_->mixedLineBreaks = file.mixedLineBreaks;
  setEolMode(EolModeFor(state_->lineBreak));
  // A file just read is no edit to undo: without recording it, a large file loads in one copy.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
  SetBytes(file.utf8);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
}

QString SourceEditor::TextForSaving() const {
  return state_->mixedLineBreaks ? FullText() : JoinLines(FullText(), state_->lineBreak);
}

EncodedText SourceEditor::EncodedForSaving(TextEncoding encoding, const QByteArray& codePage,
                                           TextKind kind) const {
  auto* self = const_cast<SourceEditor*>(this);
  const long size = self->SendScintilla(SCI_GETLENGTH);
  const char* bytes = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
  // Copying a large text into fresh memory costs as much as writing it.
  // Lines of a file with mixed breaks keep their own; new lines have the editor's break.
  return EncodeUtf8ForFile(bytes ? QByteArray::fromRawData(bytes, size) : QByteArray(), state_->lineBreak,
                           encoding, codePage, kind, state_->mixedLineBreaks);
}

int SourceEditor::CharCount() const {
  return ByteToCharPos(int(const_cast<SourceEditor*>(this)->length()));
}

int SourceEditor::ByteToCharPos(int bytePos) const {
  EnsureCharIndex();
  auto* self = const_cast<SourceEditor*>(this);
  const long line = self->SendScintilla(SCI_LINEFROMPOSITION, long(bytePos));
  const long lineStart = self->SendScintilla(SCI_POSITIONFROMLINE, line);
  return int(self->SendScintilla(SCI_INDEXPOSITIONFROMLINE, line, long(SC_LINECHARACTERINDEX_UTF32)) +
             self->SendScintilla(SCI_COUNTCHARACTERS, lineStart, long(bytePos)));
}

int SourceEditor::CharToBytePos(int charPos) const {
  EnsureCharIndex();
  auto* self = const_cast<SourceEditor*>(this);
  const long line =
      self->SendScintilla(SCI_LINEFROMINDEXPOSITION, long(charPos), long(SC_LINECHARACTERINDEX_UTF32));
  const long lineStartChar =
      self->SendScintilla(SCI_INDEXPOSITIONFROMLINE, line, long(SC_LINECHARACTERINDEX_UTF32));
  const long lineStart = self->SendScintilla(SCI_POSITIONFROMLINE, line);
  // Past the end of the text this is 0, as counting from the start gives.
  return int(self->SendScintilla(SCI_POSITIONRELATIVE, lineStart, long(charPos) - lineStartChar));
}

int SourceEditor::SelStart() const {
  auto* self = const_cast<SourceEditor*>(this);
  return ByteToCharPos(int(self->SendScintilla(SCI_GETSELECTIONSTART)));
}

int SourceEditor::SelLength() const {
  auto* self = const_cast<SourceEditor*>(this);
  const int from = int(self->SendScintilla(SCI_GETSELECTIONSTART));
  const int to = int(self->SendScintilla(SCI_GETSELECTIONEND));
  return int(self->SendScintilla(SCI_COUNTCHARACTERS, long(from), long(to)));
}

void SourceEditor::SetSelection(int charStart, int charLength) {
  const int from = CharToBytePos(charStart);
  const int to = int(SendScintilla(SCI_POSITIONRELATIVE, long(from), long(charLength)));
  SendScintilla(SCI_SETSEL, long(from), long(to > 0 || charLength == 0 ? to : length()));
}

int SourceEditor::CaretLine() const {
  auto* self = const_cast<SourceEditor*>(this);
  const long pos = self->SendScintilla(SCI_GETCURRENTPOS);
  return int(self->SendScintilla(SCI_LINEFROMPOSITION, pos)) + 1;
}

int SourceEditor::CaretColumn() const {
  auto* self = const_cast<SourceEditor*>(this);
  const long pos = self->SendScintilla(SCI_GETCURRENTPOS);
  const long line = self->SendScintilla(SCI_LINEFROMPOSITION, pos);
  const long lineStart = self->SendScintilla(SCI_POSITIONFROMLINE, line);
  return int(self->SendScintilla(SCI_COUNTCHARACTERS, lineStart, pos)) + 1;
}

int SourceEditor::CaretCharPos() const {
  auto* self = const_cast<SourceEditor*>(this);
  return ByteToCharPos(int(self->SendScintilla(SCI_GETCURRENTPOS)));
}

int SourceEditor::LineStartCharPos(int line) const {
  auto* self = const_cast<SourceEditor*>(this);
  return ByteToCharPos(int(self->SendScintilla(SCI_POSITIONFROMLINE, long(line))));
}

int SourceEditor::LineOfCharPos(int charPos) const {
  auto* self = const_cast<SourceEditor*>(this);
  return int(self->SendScintilla(SCI_LINEFROMPOSITION, long(CharToBytePos(charPos))));
}

int SourceEditor::LinesOnScreen() const {
  auto* self = const_cast<SourceEditor*>(this);
  return int(self->SendScintilla(SCI_LINESONSCREEN));
}

int SourceEditor::VisibleColumns() const {
  auto* self = const_cast<SourceEditor*>(this);
  const int charWidth = int(self->SendScintilla(SCI_TEXTWIDTH, long(STYLE_DEFAULT), "0"));
  const int textWidth = viewport()->width() - int(self->SendScintilla(SCI_GETMARGINLEFT));
  int margins = 0;
  for (int m = 0; m < 5; ++m)
    margins += self->marginWidth(m);
  return charWidth > 0 ? (textWidth - margins) / charWidth : 0;
}

QString SourceEditor::EolText() const {
  return LineBreakText(state_->lineBreak == LineBreakStyle::LineSeparator ? LineBreakStyle::Lf
                                                                          : state_->lineBreak);
}

void SourceEditor::ReplaceWholeText(const QString& text) {
  const int caret = SelStart();
  const QByteArray utf8 = text.toUtf8();
  QuietForExchange(utf8.size());
  beginUndoAction();
  SendScintilla(SCI_TARGETWHOLEDOCUMENT);
  SendScintilla(SCI_REPLACETARGET, long(utf8.size()), utf8.constData());
  endUndoAction();
  textBytes_ = utf8.size();
  longestLine_ = LongestLineOf(utf8); // a whole text put in
  UpdateQuietness();
  SetSelection(qMin(caret, int(text.size())), 0);
  setModified(true);
}

void SourceEditor::ReplaceRange(int start, int length, const QString& replacement, int afterStart,
                                int afterLength) {
  beginUndoAction();
  SetSelection(start, length);
  replaceSelectedText(replacement);
  endUndoAction();
  SetSelection(afterStart, afterLength);
}

void SourceEditor::SetHighlighting(QsciLexer* wanted) {
  if (lexer() != wanted) setLexer(wanted);
}

void SourceEditor::SetPlainForLongLines(bool on) {
  // The highlighter stays: its style changes cut a long line into short pieces whose widths the
  // layout keeps in its position cache, while a line without styles is measured anew piece by
  // piece (measured: switching it off made the first paint of a 50 MB line many times slower).
  // What goes is what lays the line out again or walks it on every change.
  if (on) {
    if (!plain_) {
      plainWrap_ = wrapMode();
      plainEdge_ = edgeMode();
    }
    setWrapMode(WrapNone);
    setEdgeMode(EdgeNone);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 0L);
    SendScintilla(SCI_SETPOSITIONCACHE, 1L << 16);
    plain_ = true;
  } else if (plain_) {
    plain_ = false;
    setWrapMode(plainWrap_);
    setEdgeMode(plainEdge_);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    SendScintilla(SCI_SETPOSITIONCACHE, 1024L);
  }
}

void SourceEditor::SetupScrolling() {
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
  SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, long(SCVS_RECTANGULARSELECTION));
}

void SourceEditor::ShowOrderedUserList(int id, const QStringList& items) {
  SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
  SendScintilla(SCI_AUTOCSETORDER, long(SC_ORDER_CUSTOM));
  showUserList(id, items);
}

void SourceEditor::mouseReleaseEvent(QMouseEvent* event) {
  QsciScintilla::mouseReleaseEvent(event);
  emit Clicked();
}

} // namespace tessaro
