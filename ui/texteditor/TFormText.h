#pragma once
// "Simple text": a small plain-text window. Every showing starts empty and pastes the clipboard,
// so a command that puts text there and shows this window presents that text.
#include "core/document/TextFile.h"

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QToolBar;
class QAction;

namespace tessaro {

class UserInteraction;

class TFormText : public QWidget {
  Q_OBJECT
public:
  TFormText(UserInteraction& interaction, QWidget* parent = nullptr);

  QString CurrentFile;
  int AppLanguage = 0;
  std::function<void(int context)> onHelp;

  QPlainTextEdit* Memo = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QAction* ToolButton1 = nullptr;  // new
  QAction* ToolButton2 = nullptr;  // open
  QAction* ToolButton3 = nullptr;  // save
  QAction* ToolButton14 = nullptr; // select all
  QAction* ToolButton6 = nullptr;  // copy
  QAction* ToolButton5 = nullptr;  // paste
  QAction* ToolButton7 = nullptr;  // cut
  QAction* ToolButton4 = nullptr;  // undo
  QAction* ToolButton10 = nullptr; // delete
  QAction* ToolButton12 = nullptr; // copy entire text
  QAction* ToolButton13 = nullptr; // word wrap
  QAction* ToolButton11 = nullptr; // close

  bool WordWrap() const;
  // Shows the window (anew, with the clipboard's text) so that no other window takes input until
  // it is closed; the next ordinary showing is modeless again.
  void ShowModally();

  void ToolButton1Click();
  void ToolButton2Click();
  void ToolButton3Click();
  void ToolButton12Click();
  void ToolButton13Click();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormShow();
  QString Tr(const char* german, const char* english) const;
  UserInteraction& ui_;
  TextEncoding encoding_ = TextEncoding::Ansi;
  QByteArray codePage_; // the declared code page of an Ansi file; empty for the system's
  LineBreakStyle lineBreak_ = LineBreakStyle::CrLf;
};

} // namespace tessaro
