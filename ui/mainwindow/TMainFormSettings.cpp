// The main window's language, settings file and recent-files list.
#include "core/language/LanguageTable.h"
#include "core/language/LanguageTargets.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/editor/SourceEditor.h"
#include "ui/commands/FileCommands.h"
#include "ui/document/Document.h"
#include "ui/mainwindow/TMainForm.h"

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

void TMainForm::UseQtTranslation() {
  // English is Qt's own language: nothing to load.
  qtTranslator_.reset();
  if (settings_.LanguageFlag != 0) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qDebug("tessaro: Qt's German texts (qtbase_de.qm) are not installed");
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  qtTranslator_ = std::move(translator);
}

void TMainForm::ApplyLanguage() {
  UseQtTranslation();
  doc_->SetUntitledName(messages_.Msg(0));
  for (const LanguageTarget& target : LanguageTargets()) {
    const QString text = messages_.Msg(target.row);
    for (const QString& name : target.objectNames) {
      if (name == QLatin1String("TabSheet3")) {
        PageControl1->setTabText(0, text);
        continue;
      }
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
  for (int i = 0; i <= 9; ++i) {
    const QString caption = messages_.Msg(213) + QString::number(i);
    for (const char* suffix : {"1", "2"})
      if (QAction* a = dispatcher_.Action(QStringLiteral("Lesezeichen%1").arg(i) + QLatin1String(suffix)))
        a->setText(caption);
  }
  if (longLineMode_) LongLineNotice->setText(LongLineNoticeText());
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

void TMainForm::ReadSettings() {
  SettingsEnvironment env;
  env.systemLanguageName = SystemLanguageName();
  if (QScreen* screen = QGuiApplication::primaryScreen()) env.screenSize = screen->size();
  QString error;
  settings_ = ReadSettingsFile(SettingsFilePath(DataFolder), settings_, env, &settingsFileState_, &error);
  const SettingsValues& v = settings_;
  if (v.FontSize) {
    QFont font = SynMemo1->font();
    font.setPointSize(*v.FontSize);
    SynMemo1->setFont(font);
    for (QsciLexer* lexer : {SynHTMLSyn1, SynCssSyn1, SynJScriptSyn1, SynXMLSyn1})
      lexer->setFont(font);
  }
  SynMemo1->setMarginLineNumbers(0, v.LineNumbers);
  SynMemo1->setMarginWidth(0, v.LineNumbers ? QStringLiteral("00000") : QString());
  ApplyHighlighterColors(v);
  if (v.WindowHeight || v.WindowWidth) {
    resize(v.WindowWidth.value_or(width()), v.WindowHeight.value_or(height()));
    FitWindowToScreen(); // a size saved on a larger screen (or at another scale) is cut to this one
  }
  if (settingsFileState_ == SettingsFileState::NotUnderstood) {
    // Put aside as it is, so that nothing of it is lost and the next write starts a fresh file.
    const QString path = SettingsFilePath(DataFolder);
    const std::optional<QString> aside = PutAside(path);
    if (aside) settingsFileState_ = SettingsFileState::Missing;
    TellBadFileOnce(path, aside);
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

std::optional<QString> TMainForm::PutAside(const QString& path) {
  // "<name>.bad", or "<name>.bad2" ... when an earlier one is still there: nothing is overwritten.
  for (int n = 1; n < 100; ++n) {
    const QString aside = path + QStringLiteral(".bad") + (n == 1 ? QString() : QString::number(n));
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

void TMainForm::TellBadFileOnce(const QString& path, const std::optional<QString>& aside) {
  if (badFilesTold_.contains(path)) return;
  badFilesTold_.append(path);
  const QString text =
      messages_.Say("Die Datei wurde nicht verstanden (zu groß oder keine Einstellungen dieses Programms): ",
          "The file was not understood (too large, or no settings of this program): ") +
      path + "\n" +
      (aside ? messages_.Say("Sie bleibt unverändert als ", "It is kept unchanged as ") + *aside +
                   messages_.Say("; es gelten die Voreinstellungen.", "; the defaults apply.")
             : messages_.Say("Sie bleibt unverändert und wird nicht überschrieben; es gelten die Voreinstellungen.",
                   "It is left unchanged and not overwritten; the defaults apply."));
  messages_.Ui().message(text, "Tessaro", MsgIcon::Warning, MsgButtons::Ok);
}

void TMainForm::TellWriteFailureOnce(const QString& path, const QString& error) {
  // Once: a full disk that keeps the settings keeps the recent files too.
  if (writeFailureTold_) return;
  writeFailureTold_ = true;
  messages_.Ui().message(
      messages_.Say("Die Einstellungen konnten nicht gespeichert werden: ", "The settings could not be saved: ") +
          path + "\n" + error + "\n" +
          messages_.Say("Die bisherige Datei bleibt erhalten.", "The previous file is kept as it was."),
      "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

bool TMainForm::MayRemoveAndRetry(const QString& path, int errorCode) const {
  // The update program removes a file the program may not overwrite; a full disk, a missing folder
  // or any other failure is no reason to remove anything.
  if (errorCode != EACCES && errorCode != EPERM) return false;
  return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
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

bool TMainForm::WriteSettings() {
  if (DataFolder.isEmpty()) return false;
  const QString path = SettingsFilePath(DataFolder);
  // A file that could not be read, or was not understood and could not be put aside, stays.
  if (settingsFileState_ == SettingsFileState::Unreadable ||
      settingsFileState_ == SettingsFileState::NotUnderstood)
    return false;
  QString error;
  int code = 0;
  if (UpdateSettingsFile(path, settings_.LanguageFlag, QSize(width(), height()), &error, &code)) return true;
  // The update program removes the file, then one more try. Only a file this program has read may
  // be removed (one it could not read holds settings it never saw), and only when the file itself
  // refused the write.
  if (settingsFileState_ == SettingsFileState::Read && MayRemoveAndRetry(path, code)) {
    shellCmds_->RemoveWithUpdater(path);
    QThread::msleep(400);
    if (UpdateSettingsFile(path, settings_.LanguageFlag, QSize(width(), height()), &error, &code)) return true;
  }
  TellWriteFailureOnce(path, error);
  return false;
}

void TMainForm::AddRecentFile(const QString& path) {
  recent_.add(path);
  ShowRecentFiles();
}

void TMainForm::ShowRecentFiles() {
  static const char* const items[RecentFiles::SlotCount] = {"file11", "file21", "file31", "file41"};
  bool any = false;
  for (int i = 0; i < RecentFiles::SlotCount; ++i) {
    const RecentFile slot = recent_.slot(i);
    QAction* item = dispatcher_.Action(QString::fromLatin1(items[i]));
    if (!slot.isEmpty()) {
      item->setText(LiteralCaption(slot.displayName)); // a file name may hold a "&"
      item->setToolTip(slot.fullPath);
      item->setStatusTip(slot.fullPath);
      item->setEnabled(true);
      item->setVisible(true);
    }
    any = any || item->isVisible();
  }
  if (any) dispatcher_.Action("DelLast")->setVisible(true);
  RefreshMenuTexts();
}

void TMainForm::LoadRecentFiles() {
  QByteArray bytes;
  // 8 lines of names and paths: far less than the bound; a pipe or device is never waited on.
  constexpr qint64 kLimit = 64 * 1024;
  if (ReadSmallFile(RecentFilesPath(), kLimit + 1, &bytes) != SmallFileState::Read) return;
  if (bytes.size() > kLimit || !RecentFiles::Understood(bytes)) {
    // Some other file, or a damaged one: put aside as it is and started anew.
    const std::optional<QString> aside = PutAside(RecentFilesPath());
    if (!aside) recentFilesKept_ = true;
    TellBadFileOnce(RecentFilesPath(), aside);
    return;
  }
  // Entries already added in this run (a file named on the command line) stay in the list.
  const RecentFiles added = recent_;
  recent_ = RecentFiles::fromFileBytes(bytes);
  for (int i = RecentFiles::SlotCount - 1; i >= 0; --i)
    if (!added.slot(i).isEmpty()) recent_.add(added.slot(i).fullPath);
  ShowRecentFiles();
}

void TMainForm::ClearRecentFiles() {
  recent_.clear();
  for (const char* name : {"file11", "file21", "file31", "file41", "DelLast"})
    dispatcher_.Action(QString::fromLatin1(name))->setVisible(false);
}

bool TMainForm::SaveRecentFiles() {
  if (DataFolder.isEmpty() || recentFilesKept_) return false;
  const QByteArray bytes = recent_.toFileBytes();
  QString error;
  int code = 0;
  if (WriteFileAtomicOwnerOnly(RecentFilesPath(), bytes, &error, &code)) return true;
  if (MayRemoveAndRetry(RecentFilesPath(), code)) {
    shellCmds_->RemoveWithUpdater(RecentFilesPath());
    QThread::msleep(400);
    if (WriteFileAtomicOwnerOnly(RecentFilesPath(), bytes, &error, &code)) return true;
  }
  TellWriteFailureOnce(RecentFilesPath(), error);
  return false;
}

void TMainForm::OpenRecentSlot(int slot) {
  const QString path = recent_.slot(slot).fullPath;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return; // a stale entry stays and does nothing
  if (!files_->MayReplaceDocument()) return;
  files_->PerformFileOpen(path);
  if (ActivePage() == 1 && !WebBrowser1->Navigate(path)) WebBrowser1->Stop();
}

void TMainForm::DelLastClick() {
  QFile file(RecentFilesPath());
  if (file.exists() && !file.remove())
    messages_.Tell((settings_.LanguageFlag == 0 ? "Nicht gelöscht: " : "Not deleted: ") + file.fileName() + ": " +
             file.errorString(),
         MsgIcon::Error);
  ClearRecentFiles();
}

} // namespace tessaro
