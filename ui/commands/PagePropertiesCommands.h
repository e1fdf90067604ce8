#pragma once
// The page-properties command: the title, colours, background image and margins of the page shown
// in the browser, edited in TfrmPageProp and written back as one undo step.
#include <QObject>
#include <memory>

namespace tessaro {

class Messages;
class CommandRegistry;
class Views;
class TfrmPageProp;

class PagePropertiesCommands : public QObject {
  Q_OBJECT
public:
  PagePropertiesCommands(Messages& messages, CommandRegistry& commands, Views& views, QObject* parent = nullptr);
  ~PagePropertiesCommands() override;

  void ToolButton20Click();
  // Created at its first use and kept.
  TfrmPageProp& frmPageProp();

signals:
  // The window's caption takes the page's title.
  void MainCaptionChanged(const QString& caption);

private:
  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  std::unique_ptr<TfrmPageProp> dialog_;
};

} // namespace tessaro
