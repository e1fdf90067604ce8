#pragma once
// The source view: a QScintilla editor that hands out and takes character positions (QScintilla
// itself counts UTF-8 bytes) and remembers how its text was stored on disk.
#include "core/document/DocumentState.h"
#include "core/document/TextFile.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>

namespace tessaro {

class SourceEditor : public QsciScintilla, private QAccessible::ActivationObserver {
  Q_OBJECT
public:
  explicit SourceEditor(QWidget* parent = nullptr);
  ~SourceEditor() override;

  // The editor records how its text is stored in this state (the document's) instead of its own.
  void ShareDocumentState(DocumentState& state);

  // Puts a whole text into the view and detects its line-break style from it. The remembered
  // encoding stays as it is.
  void SetSourceText(const QString& text);
  // Puts a text from elsewhere (the page's markup) into the view with the line breaks the document
  // already has, so that taking it back into the source changes no line break.
  void SetTextKeepingLineBreak(const QString& text);
  // Puts a file's text into the view with the encoding and line-break style it was read with.
  void LoadDecoded(const DecodedText& decoded);
  // The same for a file read for the view (ReadFileForEditor); the remembered encoding and
  // line-break style are the file's, and loading it is no edit to undo.
  void LoadFile(const EditorBytes& file);
  // The text as it goes to disk: every line break in the remembered style. NUL characters are
  // part of it.
  QString TextForSaving() const;
  // The same text encoded for the file, straight from the view's bytes (EncodeUtf8ForFile). Where
  // nothing needs changing the result is the view's own memory, not a copy of it: use it before
  // the text is next changed, and copy what is kept.
  EncodedText EncodedForSaving(TextEncoding encoding, const QByteArray& codePage, TextKind kind) const;
  // The whole text, NUL characters and a leading U+FEFF included (text() ends at the first NUL
  // and drops the U+FEFF).
  QString FullText() const;
  // The view's own UTF-8 bytes, taken out in one copy.
  QByteArray Utf8Bytes() const;
  // Nothing but white space (the text trimmed is empty), told without converting the whole text.
  bool IsBlank() const;

  TextEncoding Encoding() const { return state_->encoding; }
  // The code page of an Ansi file that declares one; empty for the system's.
  QByteArray CodePage() const { return state_->codePage; }
  // The file last read had bytes that do not decode, or looked binary (EditorBytes).
  bool Undecodable() const { return state_->undecodable; }
  bool LooksBinary() const { return state_->looksBinary; }
  // After the user agreed to write the text as it is: it is from now on what the file holds.
  void SetSavedAs(TextEncoding encoding);
  // false: the text is what the file holds (the save point). true: the text counts as changed
  // until the next save, whatever is undone (the editor's own call does nothing for true).
  void setModified(bool modified) override;
  LineBreakStyle LineBreak() const { return state_->lineBreak; }

  // Character positions (0-based) and counts.
  int CharCount() const;
  int SelStart() const;
  int SelLength() const;
  void SetSelection(int charStart, int charLength);
  int CharToBytePos(int charPos) const;
  int ByteToCharPos(int bytePos) const;
  int CaretLine() const;   // 1-based
  int CaretColumn() const; // 1-based, in characters
  int CaretCharPos() const;
  int LineStartCharPos(int line) const; // line 0-based
  int LineOfCharPos(int charPos) const; // both 0-based
  int LinesOnScreen() const;
  // How many columns of the default font fit beside the margins.
  int VisibleColumns() const;

  // The line-break text of the view ("\r\n", "\n" or "\r").
  QString EolText() const;
  // Replaces the whole text as one undo step; the caret stays where it was as far as the new text
  // allows, and the text counts as modified.
  void ReplaceWholeText(const QString& text);
  // Replaces the range `replaced` by `replacement` as one undo step and selects `after` (character
  // positions).
  void ReplaceRange(int start, int length, const QString& replacement, int afterStart, int afterLength);

  // Lines longer than this (in bytes) make the view plain: highlighting a line and laying it out
  // cost time in proportion to its length, on every key.
  static constexpr int kLongLineBytes = 20000;
  // The longest line of the text last put in whole (file, new text), in bytes.
  qsizetype LongestLine() const { return longestLine_; }
  // Plain view for very long lines: no word wrap, no right-margin line, no scroll width that
  // follows the text, a large cache of measured pieces. Switching back restores what was set.
  void SetPlainForLongLines(bool on);
  bool PlainForLongLines() const { return plain_; }
  // A text put in whole from this size on is large. The editor's own accessibility support counts
  // the characters from the start of the text up to the caret after every change and every caret
  // move, which makes each key in a large text wait in proportion to the caret's position. Unless
  // an assistive technology is active, a large text therefore has a plain accessible object and
  // sends no text-change notifications (textChanged and linesChanged stay silent); a small text or
  // an active assistive technology brings both back.
  static constexpr qsizetype kLargeTextBytes = qsizetype(1) << 20;
  bool QuietForLargeText() const { return quiet_; }
  // The highlighter for the document.
  void SetHighlighting(QsciLexer* lexer);

  // Scroll width that follows the text and rectangular selections into virtual space.
  void SetupScrolling();
  // A user list shown in the given order, matched without case.
  void ShowOrderedUserList(int id, const QStringList& items);

signals:
  void Clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // Puts UTF-8 bytes into the view with their length: a NUL byte does not end them.
  void SetBytes(const QByteArray& utf8);
  void QuietForExchange(qsizetype newBytes);
  // Where each line starts in characters, kept up to date by the editor with every edit, so that
  // character positions are found from their line instead of by counting from the start of the
  // text. Made when a position is first asked for: building it costs about as much as loading the
  // text once more, which a text put in whole (and perhaps never asked about) need not pay.
  void EnsureCharIndex() const;
  void DropCharIndex();
  mutable bool charIndex_ = false;
  // The window's document state once shared; until then the editor's own.
  DocumentState ownState_;
  DocumentState* state_ = &ownState_;
  void accessibilityActiveChanged(bool active) override;
  void UpdateQuietness();
  qsizetype textBytes_ = 0; // of the text last put in whole
  bool quiet_ = false;
  bool assistiveTechnology_ = QAccessible::isActive();
  qsizetype longestLine_ = 0;
  bool plain_ = false;
  WrapMode plainWrap_ = WrapNone;
  EdgeMode plainEdge_ = EdgeNone;
};

} // namespace tessaro
