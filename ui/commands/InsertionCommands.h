#pragma once
// The insert commands: each writes its fragment into the source view or the design view, whichever
// is showing.
#include <QObject>

namespace tessaro {

class CommandContext;

class InsertionCommands : public QObject {
  Q_OBJECT
public:
  explicit InsertionCommands(CommandContext& context, QObject* parent = nullptr);

  void Linebreak1Click();
  void Horizontalline1Click();
  void Selectbox1Click();
  void Dropdownlist1Click();
  void Script1Click();

private:
  bool OnSourcePage() const;
  CommandContext& ctx_;
};

} // namespace tessaro
