#pragma once
// The formatting commands: bold, italic, underline, strike-through, super- and subscript, the
// alignments, indent and outdent, lists, removing formatting, colour codes, the style block, div
// and span, and the font boxes. Each acts on the view that is showing: in the source view it
// writes tags as one undoable edit, in the design view it asks the engine.
#include "core/formatting/SourceFormatting.h"
#include "engine/DesignDocument.h"

#include <QObject>
#include <memory>

class QComboBox;
class QFontComboBox;

namespace tessaro {

class DesignEditing;

class Messages;
class CommandRegistry;
class Views;
class TextWindow;
class UserInteraction;
class TFormCss;
class TFormDIV;
class TFormTD;
class TFormFrage;

class FormattingCommands : public QObject {
  Q_OBJECT
public:
  // The font, size and colour boxes of the window's tool bar (any may be missing).
  struct FontBoxes {
    QFontComboBox* font = nullptr;
    QComboBox* size = nullptr;
    QComboBox* colour = nullptr;
  };
  FormattingCommands(Messages& messages, CommandRegistry& commands, Views& views, TextWindow& textWindow,
                     DesignEditing& design, QWidget* window, FontBoxes boxes);
  ~FormattingCommands() override;

  // The dialogs, created once and kept for the whole run (the element inspector uses them too).
  TFormCss* FormCss = nullptr;
  TFormDIV* FormDIV = nullptr;
  TFormTD* FormTD = nullptr;
  TFormFrage* FormFrage = nullptr;

  // Which control started a command that several controls share.
  enum class Sender {
    Other,
    ToolButton7,
    ToolButton4,
    OrderedList1,
    ToolButtonFont1,
    ComboColor,
    ComboFont1,
    ComboBoxSize
  };

  void BoldButtonClick();
  void ItalicButtonClick();
  void UnderlineButtonClick(Sender sender);
  void Sup1Click();
  void Sub1Click();
  // Program code within the text: the selection in <code>; the design view has no editing command
  // for it, so its selection is replaced by the same markup around its own.
  void Code1Click();
  void AlignButtonClick(int tag);
  void ToolButtonIndentClick();
  void ToolButton14Click();
  void BulletsButtonClick(Sender sender);
  void RemoveFormat1Click();
  void Color1Click();
  void Font2Click();
  void Div1Click();
  void Span1Click(Sender sender);
  void Font3Click(Sender sender);
  void ComboFont1Change();
  void ComboBoxSizeChange();
  void ComboColorChange();

  // The colour of the colour box as a Windows colour value.
  int ComboColorValue() const;

private:
  bool OnSourcePage() const;
  QString FontBoxFamily() const;
  void Release(std::initializer_list<const char*> buttons);
  void Apply(const SelectionEdit& edit);
  void Wrap(const TagPair& tags);
  void Exec(DesignDocument::EditCommand command, const QString& value = {});
  void PasteOverDesignSelection(const QString& startTag, const QString& endTag, bool div);
  void SourceFontCommand();
  void ComboColorActivated(int index);

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  TextWindow& textWindow_;
  DesignEditing& design_;
  // The dialogs ask the user through whatever seam the window has at the time of asking.
  std::unique_ptr<UserInteraction> interaction_;
  QFontComboBox* comboFont_ = nullptr;
  QComboBox* comboSize_ = nullptr;
  QComboBox* comboColor_ = nullptr;
  int colourIndex_ = 0;
};

} // namespace tessaro
