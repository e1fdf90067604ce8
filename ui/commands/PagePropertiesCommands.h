#pragma once
// The page-properties command: the title, colours, background image and margins of the page shown
// in the browser, edited in TfrmPageProp and written back as one undo step.
#include <QObject>
#include <memory>

namespace tessaro {

class CommandContext;
class TfrmPageProp;

class PagePropertiesCommands : public QObject {
  Q_OBJECT
public:
  PagePropertiesCommands(CommandContext& context, QObject* parent = nullptr);
  ~PagePropertiesCommands() override;

  void ToolButton20Click();
  // Created at its first use and kept.
  TfrmPageProp& frmPageProp();

private:
  CommandContext& ctx_;
  std::unique_ptr<TfrmPageProp> dialog_;
};

} // namespace tessaro
