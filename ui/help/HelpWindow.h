#pragma once
// The help viewer: bundled HTML pages in German and English, looked up by the context numbers
// the windows pass on F1. One modeless window for the whole program.
#include <QDialog>
#include <QList>
#include <QUrl>

class QTextBrowser;
class QToolButton;

namespace tessaro {

// Context 0 stands for the table of contents.
inline constexpr int HelpContentsContext = 0;

// Every context number the program opens help with, the contents included.
const QList<int>& HelpContexts();
// The page of a context in a language (0 German, anything else English); an unknown context gives
// the table of contents.
QUrl HelpPageUrl(int context, int languageFlag);

class HelpWindow : public QDialog {
  Q_OBJECT
public:
  // The one help window, created on first use and deleted when the application quits.
  static HelpWindow& instance();

  void showTopic(int context, int languageFlag);

  QTextBrowser* Browser;
  QToolButton* ButtonBack;
  QToolButton* ButtonForward;
  QToolButton* ButtonContents;

private:
  explicit HelpWindow(QWidget* parent = nullptr);
  int languageFlag_ = 0;
};

// Shows the topic of the context number in the help window and brings it to the front.
void ShowHelpTopic(int context, int languageFlag);
void ShowHelpContents(int languageFlag);

} // namespace tessaro
