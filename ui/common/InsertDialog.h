#pragma once
// What the insert dialogs share: the gradient behind the controls, F1 for their help topic, the
// language texts set at every showing, and whether Escape closes them.
#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace tessaro {

class InsertDialog : public QDialog {
  Q_OBJECT
public:
  // Opens the help topic of this context number; set by the caller.
  std::function<void(int context)> onHelp;
  int HelpContext() const { return helpContext_; }

  // Sets the language texts and resets what a new showing resets.
  virtual void FormShow() = 0;

protected:
  InsertDialog(int helpContext, bool escapeCloses, QWidget* parent);

  void ShowHelp();
  // A button with a theme glyph.
  static QPushButton* GlyphButton(const char* name, const char* themeIcon, const QString& caption = {});
  static QToolButton* HelpButton(const char* name);
  // The bottom row every insert dialog has: help on the left, OK and Cancel on the right.
  static QHBoxLayout* ButtonRow(QToolButton* help, QPushButton* ok, QPushButton* cancel);

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  int helpContext_;
  bool escapeCloses_;
};

// The German or the English text by a dialog's language field (0 German, anything else English).
inline QString ByLanguage(int language, const char* german, const char* english) {
  return QString::fromUtf8(language == 0 ? german : english);
}

} // namespace tessaro
