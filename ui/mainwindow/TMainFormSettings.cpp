// The main window's language and settings file.
#include "core/language/LanguageTable.h"
#include "core/language/LanguageTargets.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/editor/SourceEditor.h"
#include "ui/commands/FileCommands.h"
#include "ui/document/Document.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/settings/OwnFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <Qsci/qscilexerhtml.h>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tessaro {

// Installs Qt's German translation of its own texts when the language flag is 0. For any other
// flag the old translator is dropped and nothing replaces it. Resetting first destroys the
// previous translator, which removes it from the application before a new one may be installed.
void TMainForm::UseQtTranslation() {
  // English is Qt's own language: nothing to load.
  qtTranslator_.reset();
  if (settings_.LanguageFlag != 0) return;
  auto translator = std::make_unique<QTranslator>();
  // Qt's translation folder is searched for qtbase_de_DE and its shorter forms. When none loads,
  // Qt's texts stay English and only a debug line says so.
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qDebug("tessaro: Qt's German texts (qtbase_de.qm) are not installed");
    return;
  }
  // The translator is installed first and then moved into the member. The member keeps it alive
  // for as long as it is installed.
  QCoreApplication::installTranslator(translator.get());
  qtTranslator_ = std::move(translator);
}

// Relabels the window from the language table for the current flag, in this order: the untitled
// name, each target's actions, the tab, the bookmark actions, then the menu texts. Hint names get
// tooltip and status tip; other names get their text.
void TMainForm::ApplyLanguage() {
  UseQtTranslation();
  doc_->SetUntitledName(messages_.Msg(0));
  for (const LanguageTarget& target : LanguageTargets()) {
    const QString text = messages_.Msg(target.row);
    for (const QString& name : target.objectNames) {
      // TabSheet3 is a tab, not an action, so its row text becomes the caption of tab 0.
      if (name == QLatin1String("TabSheet3")) {
        PageControl1->setTabText(0, text);
        continue;
      }
      // Actions are looked up in the dispatcher first and among the window's children second. A
      // name found in neither is skipped.
      QAction* action = dispatcher_.Action(name);
      if (!action) action = findChild<QAction*>(name);
      if (!action) continue;
      if (target.isHintFor(name)) {
        action->setToolTip(text);
        action->setStatusTip(text);
      } else {
        action->setText(text);
      }
    }
  }
  // Bookmark numbers 0 to 9 each have two actions, with suffix 1 and 2. Both get row 213's text
  // followed by the number; for example, i = 3 sets that text plus "3" on Lesezeichen31 and
  // Lesezeichen32.
  for (int i = 0; i <= 9; ++i) {
    const QString caption = messages_.Msg(213) + QString::number(i);
    for (const char* suffix : {"1", "2"})
      if (QAction* a = dispatcher_.Action(QStringLiteral("Lesezeichen%1").arg(i) + QLatin1String(suffix)))
        a->setText(caption);
  }
  // The long-line notice is only re-texted while long-line mode is on.
  if (longLineMode_) LongLineNotice->setText(LongLineNoticeText());
  // Both actions must exist in the dispatcher. The checkmarks mirror the flag: 0 checks Deutsch1,
  // anything else checks Englisch1.
  dispatcher_.Action("Deutsch1")->setChecked(settings_.LanguageFlag == 0);
  dispatcher_.Action("Englisch1")->setChecked(settings_.LanguageFlag != 0);
  RefreshMenuTexts();
}

void TMainForm::Englisch1Click() {
  settings_.LanguageFlag = 1;
  ApplyLanguage();
}

void TMainForm::Deutsch1Click() {
  settings_.LanguageFlag = 0;
  ApplyLanguage();
}

// Reads the settings file, with the previous values, the system language and the screen size as
// fallbacks. It then applies font size, line numbers, colours and window size. Last it handles a
// file that was not understood or could not be read.
void TMainForm::ReadSettings() {
  SettingsEnvironment env;
  env.systemLanguageName = SystemLanguageName();
  if (QScreen* screen = QGuiApplication::primaryScreen()) env.screenSize = screen->size();
  QString error;
  settings_ = ReadSettingsFile(SettingsFilePath(DataFolder), settings_, env, &settingsFileState_, &error);
  const SettingsValues& v = settings_;
  // The size goes to the editor and to the four lexers alike, so highlighted text shows at the
  // same size as plain text.
  if (v.FontSize) {
    QFont font = SynMemo1->font();
    font.setPointSize(*v.FontSize);
    SynMemo1->setFont(font);
    for (QsciLexer* lexer : {SynHTMLSyn1, SynCssSyn1, SynJScriptSyn1, SynXMLSyn1})
      lexer->setFont(font);
  }
  SynMemo1->setMarginLineNumbers(0, v.LineNumbers);
  // The number margin is as wide as five digits when line numbers are on, and zero wide when they
  // are off.
  SynMemo1->setMarginWidth(0, v.LineNumbers ? QStringLiteral("00000") : QString());
  ApplyHighlighterColors(v);
  // Only a saved width or height changes the size. A value that is missing keeps the current one.
  if (v.WindowHeight || v.WindowWidth) {
    resize(v.WindowWidth.value_or(width()), v.WindowHeight.value_or(height()));
    FitWindowToScreen(); // a size saved on a larger screen (or at another scale) is cut to this one
  }
  if (settingsFileState_ == SettingsFileState::NotUnderstood) {
    // Put aside as it is, so that nothing of it is lost and the next write starts a fresh file.
    const QString path = SettingsFilePath(DataFolder);
    // When putting aside works, the state becomes Missing, so WriteSettings may later create a
    // fresh file. When it fails, the state stays NotUnderstood and writing is refused. Either way
    // ownFiles_ is told, with the new name or without one.
    const std::optional<QString> aside = OwnFiles::PutAside(path);
    if (aside) settingsFileState_ = SettingsFileState::Missing;
    ownFiles_->TellBadFileOnce(path, aside);
  } else if (settingsFileState_ == SettingsFileState::Unreadable && !settingsUnreadableTold_) {
    // Said once: the file is left as it is, also at shutdown.
    settingsUnreadableTold_ = true;
    const QString text =
        (settings_.LanguageFlag == 0 ? QStringLiteral("Die Einstellungen konnten nicht gelesen werden: ")
                           : QStringLiteral("The settings could not be read: ")) +
        SettingsFilePath(DataFolder) + QStringLiteral("\n") + error + QStringLiteral("\n") +
        (settings_.LanguageFlag == 0 ? QStringLiteral("Es gelten die Voreinstellungen; die Datei bleibt unverändert.")
                           : QStringLiteral("The defaults apply; the file is left unchanged."));
    messages_.Ui().message(text, "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
  }
}

void TMainForm::ApplyHighlighterColors(const SettingsValues& v) {
  auto* html = static_cast<QsciLexerHTML*>(SynHTMLSyn1);
  if (v.KeywordColor) {
    html->setColor(FromWindowsColor(*v.KeywordColor), QsciLexerHTML::Tag);
    html->setColor(FromWindowsColor(*v.KeywordColor), QsciLexerHTML::UnknownTag);
  }
  if (v.IdentifierColor) {
    html->setColor(FromWindowsColor(*v.IdentifierColor), QsciLexerHTML::Attribute);
    html->setColor(FromWindowsColor(*v.IdentifierColor), QsciLexerHTML::UnknownAttribute);
  }
  if (v.ValueColor) {
    for (int style : {QsciLexerHTML::HTMLDoubleQuotedString, QsciLexerHTML::HTMLSingleQuotedString,
                      QsciLexerHTML::HTMLValue, QsciLexerHTML::HTMLNumber})
      html->setColor(FromWindowsColor(*v.ValueColor), style);
  }
  if (v.CommentColor) html->setColor(FromWindowsColor(*v.CommentColor), QsciLexerHTML::HTMLComment);
  if (v.EntityColor) html->setColor(FromWindowsColor(*v.EntityColor), QsciLexerHTML::Entity);
}

// Returns false without writing when no data folder is set, or when the file is Unreadable or
// NotUnderstood. Otherwise ownFiles_ runs the update and returns its outcome.
bool TMainForm::WriteSettings() {
  if (DataFolder.isEmpty()) return false;
  const QString path = SettingsFilePath(DataFolder);
  // A file that could not be read, or was not understood and could not be put aside, stays.
  if (settingsFileState_ == SettingsFileState::Unreadable ||
      settingsFileState_ == SettingsFileState::NotUnderstood)
    return false;
  // The update program may remove only a file this program has read (one it could not read holds
  // settings it never saw), and only when the file itself refused the write.
  return ownFiles_->Write(path, settingsFileState_ == SettingsFileState::Read, [&](QString* error, int* code) {
    // Only the language flag and the current window size are passed to the update.
    return UpdateSettingsFile(path, settings_.LanguageFlag, QSize(width(), height()), error, code);
  });
}

} // namespace tessaro
