/*
 * A top-level plain-text window with a toolbar over a QPlainTextEdit. Each showing the program
 * asks for runs FormShow, which sets the toolbar texts in the current language, empties the
 * editor, forgets the file name and pastes the clipboard's text. Opening decodes a file and
 * remembers its encoding, code page and line-break style. Saving writes the text back in that
 * encoding and style, offering UTF-8 when characters do not fit. ShowModally and hideEvent
 * together make modality last only for one showing.
 */
#include "ui/texteditor/TFormText.h"

#include "ui/common/GlyphIcon.h"
#include "ui/interaction/UserInteraction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaro {

TFormText::TFormText(UserInteraction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(interaction) {
  setObjectName("FormText");
  setWindowTitle("Simple text");
  resize(647, 466);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setIconSize(QSize(18, 18));
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  QFont font("Arial", 10);
  Memo->setFont(font);
  // Lets eventFilter catch Ctrl+A in the editor.
  Memo->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar1);
  layout->addWidget(Memo);

  // Adds an action with a themed icon or the given glyph and no text; FormShow sets its text and
  // tooltip in the current language.
  const auto button = [this](const char* name, const char* theme, const char* glyph, auto slot) {
    QAction* a = ToolBar1->addAction(ThemeOrGlyphIcon(theme, QString::fromUtf8(glyph)), QString());
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  ToolButton1 = button("ToolButton1", "document-new", "N", [this] { ToolButton1Click(); });
  ToolButton2 = button("ToolButton2", "document-open", "O", [this] { ToolButton2Click(); });
  ToolButton3 = button("ToolButton3", "document-save", "S", [this] { ToolButton3Click(); });
  ToolBar1->addSeparator();
  ToolButton14 = button("ToolButton14", "edit-select-all", "A", [this] { Memo->selectAll(); });
  ToolButton6 = button("ToolButton6", "edit-copy", "C", [this] { Memo->copy(); });
  ToolButton5 = button("ToolButton5", "edit-paste", "V", [this] { Memo->paste(); });
  ToolButton7 = button("ToolButton7", "edit-cut", "X", [this] { Memo->cut(); });
  ToolButton4 = button("ToolButton4", "edit-undo", "Z", [this] { Memo->undo(); });
  ToolButton10 =
      button("ToolButton10", "edit-delete", "Del", [this] { Memo->textCursor().removeSelectedText(); });
  ToolButton12 = button("ToolButton12", "edit-copy", "CC", [this] { ToolButton12Click(); });
  ToolButton13 = button("ToolButton13", "format-text-wrap", "WW", [this] { ToolButton13Click(); });
  ToolBar1->addSeparator();
  ToolButton11 = button("ToolButton11", "window-close", "X", [this] { close(); });

  // F1 anywhere in this window asks for help context 70, when a handler is set.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] {
    if (onHelp) onHelp(70);
  });
}

QString TFormText::Tr(const char* german, const char* english) const {
  return QString::fromUtf8(AppLanguage == 0 ? german : english);
}

bool TFormText::WordWrap() const {
  return Memo->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TFormText::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example a restore from minimised;
  // only a show the program asks for resets the content.
  if (!event->spontaneous()) FormShow();
}

void TFormText::ShowModally() {
  hide(); // the modality of a shown window cannot change
  // Set after hide, because hideEvent resets the modality to NonModal and would undo a setting
  // made first; the show that follows runs FormShow and refills the window from the clipboard.
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

void TFormText::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Any hide the program causes, including close and the hide in ShowModally, makes the next plain
  // show modeless.
  if (!event->spontaneous()) setWindowModality(Qt::NonModal);
}

void TFormText::FormShow() {
  const struct {
    QAction* action;
    const char* german;
    const char* english;
  } hints[] = {{ToolButton1, "Neu", "New"},
               {ToolButton2, "Datei öffen", "Open file"},
               {ToolButton3, "Speichern", "Save"},
               {ToolButton14, "Alles auswählen", "Select all"},
               {ToolButton6, "Kopieren", "Copy"},
               {ToolButton5, "Einfügen", "Paste"},
               {ToolButton7, "Ausschneiden", "Cut"},
               {ToolButton4, "Rückgängig", "Undo"},
               {ToolButton10, "Löschen", "Delete"},
               {ToolButton12, "Gesamten Text kopieren", "Copy entire text"},
               {ToolButton13, "Zeilenbegrenzung an/aus", "WordWrap on/off"},
               {ToolButton11, "Schliessen", "Exit"}};
  for (const auto& h : hints) {
    h.action->setToolTip(Tr(h.german, h.english));
    h.action->setText(Tr(h.german, h.english));
  }
  // CurrentFile is cleared, so Save asks for a new name; the encoding, code page and line break
  // stay those of the last opened file, or Ansi, the system code page and CRLF.
  Memo->clear();
  CurrentFile.clear();
  // Only text, and only when there is some: an empty clipboard or one holding a picture leaves the
  // window empty.
  const QString clip = QGuiApplication::clipboard()->text();
  if (!clip.isEmpty()) Memo->insertPlainText(clip);
  // Flips word wrap as the toolbar button does, so the wrap mode changes with each showing.
  ToolButton13Click();
}

void TFormText::ToolButton1Click() {
  Memo->clear();
}

void TFormText::ToolButton2Click() {
  FileRequest request;
  request.folder = CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).absolutePath();
  const QString chosen = ui_.openFileName(request);
  if (chosen.isEmpty()) return;
  QString error;
  const std::optional<DecodedText> decoded = ReadTextFile(chosen, &error);
  // On failure the window keeps its text, file name and encoding.
  if (!decoded) {
    ui_.message(Tr("Datei kann nicht geöffnet werden: ", "Cannot open file: ") + chosen, windowTitle(),
                MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  CurrentFile = chosen;
  encoding_ = decoded->encoding;
  codePage_ = decoded->codePage;
  lineBreak_ = decoded->lineBreak;
  // The editor works with LF breaks; the file's own style is kept in lineBreak_ and restored when
  // saving.
  Memo->setPlainText(JoinLines(decoded->text, LineBreakStyle::Lf));
}

void TFormText::ToolButton3Click() {
  FileRequest request;
  request.folder = CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).absolutePath();
  request.fileName = CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).fileName();
  request.mustExist = false;
  const QString chosen = ui_.saveFileName(request);
  if (chosen.isEmpty()) return;
  // The name is taken before encoding and writing, so it stays even if the user declines UTF-8 or
  // the write fails.
  CurrentFile = chosen;
  // Example: a file read with CRLF breaks is written back with CRLF, whatever breaks the editor
  // holds.
  const QString text = JoinLines(Memo->toPlainText(), lineBreak_);
  EncodedText encoded = EncodeForFile(text, encoding_, codePage_, TextKind::Plain);
  if (encoded.unrepresentable > 0) {
    // A character the code page lacks is never written as '?': UTF-8 holds it, if the user agrees.
    if (ui_.message(Tr("Der Text enthält Zeichen, die die Kodierung der Datei nicht darstellen kann. Als "
                       "UTF-8 speichern?",
                       "The text contains characters the file's encoding cannot hold. Save it as UTF-8 "
                       "instead?"),
                    windowTitle(), MsgIcon::Question, MsgButtons::YesNo) != Answer::Yes)
      return;
    // After a yes, the text is encoded again as UTF-8 without BOM, and later saves keep that
    // encoding.
    encoding_ = TextEncoding::Utf8NoBom;
    encoded = EncodeForFile(text, encoding_, {}, TextKind::Plain);
  }
  QString error;
  if (!WriteFileAtomic(chosen, encoded.bytes, &error))
    ui_.message(Tr("Datei kann nicht gespeichert werden: ", "Cannot save file: ") + chosen + "\n" + error,
                windowTitle(), MsgIcon::Error, MsgButtons::Ok);
}

void TFormText::ToolButton12Click() {
  // The whole text stays selected afterwards.
  Memo->selectAll();
  Memo->copy();
}

void TFormText::ToolButton13Click() {
  if (WordWrap()) {
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else {
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapping to the widget width leaves nothing to scroll sideways, so the horizontal bar is
    // switched off; without wrapping it appears for long lines.
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
}

bool TFormText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Ctrl, without Shift or Alt: the key press is consumed after selecting all, so the
    // editor never sees it.
    if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
      Memo->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace tessaro
