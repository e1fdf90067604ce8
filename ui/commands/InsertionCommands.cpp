#include "ui/commands/InsertionCommands.h"

#include "core/fragments/FixedFragments.h"
#include "engine/BrowserEngine.h"
#include "engine/DesignDocument.h"
#include "ui/commands/CommandContext.h"
#include "ui/dialogs/characters/TFormDocT.h"
#include "ui/dialogs/characters/TFormSpecial.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/forms/TFormInput.h"
#include "ui/dialogs/frames/TFormFrames.h"
#include "ui/dialogs/frames/TFormIFrame.h"
#include "ui/dialogs/object/TFormObject.h"
#include "ui/editor/SourceEditor.h"

#include "core/fragments/characters/Characters.h"

#include <QDialog>
#include <algorithm>
#include <iterator>
#include <type_traits>

namespace tessaro {

InsertionCommands::InsertionCommands(CommandContext& context, QObject* parent)
    : QObject(parent), ctx_(context) {
  const struct {
    const char* name;
    void (InsertionCommands::*handler)();
  } commands[] = {
      {"Linebreak1", &InsertionCommands::Linebreak1Click},
      {"ToolButtonBR", &InsertionCommands::Linebreak1Click},
      {"Horizontalline1", &InsertionCommands::Horizontalline1Click},
      {"ToolButtonLine1", &InsertionCommands::Horizontalline1Click},
      {"Selectbox1", &InsertionCommands::Selectbox1Click},
      {"ToolButtonList", &InsertionCommands::ToolButtonListClick},
      {"Dropdownlist1", &InsertionCommands::Dropdownlist1Click},
      {"ToolButtonDropdown", &InsertionCommands::ToolButtonDropdownClick},
      {"Script1", &InsertionCommands::Script1Click},
      {"ToolButtonInput", &InsertionCommands::ToolButtonInputClick},
      {"ToolButtonPassword", &InsertionCommands::ToolButtonPasswordClick},
      {"ToolButtonUpload", &InsertionCommands::ToolButtonUploadClick},
      {"ToolButtonHidden", &InsertionCommands::ToolButtonHiddenClick},
      {"Radiobutton1", &InsertionCommands::Radiobutton1Click},
      {"ToolButtonRadio", &InsertionCommands::ToolButtonRadioClick},
      {"CheckBox1", &InsertionCommands::CheckBox1Click},
      {"ToolButtonCheck", &InsertionCommands::ToolButtonCheckClick},
      {"Button1", &InsertionCommands::Button1Click},
      {"ToolButtonButton", &InsertionCommands::ToolButtonButtonClick},
      {"Textarea1", &InsertionCommands::Textarea1Click},
      {"ToolButtonArea", &InsertionCommands::ToolButtonAreaClick},
      {"Form1", &InsertionCommands::Form1Click},
      {"ToolButtonForm", &InsertionCommands::ToolButtonFormClick},
      {"iFrame1", &InsertionCommands::iFrame1Click},
      {"Frameset1", &InsertionCommands::Frameset1Click},
      {"Doctype1", &InsertionCommands::Doctype1Click},
      {"Sonderzeichen1", &InsertionCommands::Sonderzeichen1Click},
      {"Object1", &InsertionCommands::Object1Click},
  };
  for (const auto& c : commands)
    ctx_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
  ctx_.RegisterCommand(QStringLiteral("Inputbox1"), [this] { Inputbox1Click(QStringLiteral("Inputbox1")); });
}

InsertionCommands::~InsertionCommands() = default;

bool InsertionCommands::OnSourcePage() const {
  return ctx_.CurrentPage() == Page::Source;
}

void InsertionCommands::Linebreak1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(QStringLiteral("<br />"), Placement::After);
  else
    ctx_.InsertDesignFragment(QStringLiteral("<br />"));
}

void InsertionCommands::Horizontalline1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(HorizontalRuleFragment(), Placement::After);
  else
    ctx_.Browser().ExecCommand("InsertHorizontalRule");
}

void InsertionCommands::Selectbox1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(SelectListFragment(false), Placement::Before);
  else
    InsertDesignField("InsertSelectListbox");
}

void InsertionCommands::Dropdownlist1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(SelectListFragment(true), Placement::Before);
  else
    InsertDesignField("InsertSelectDropdown");
}

void InsertionCommands::Script1Click() {
  if (OnSourcePage())
    ctx_.InsertSourceFragment(ScriptSkeletonFragment(), Placement::Replace);
  else
    ctx_.Tell(ScriptSkeletonFragment(), MsgIcon::Information);
}

template <class Dialog> Dialog& InsertionCommands::Prepare(std::unique_ptr<Dialog>& dialog) {
  if (!dialog) {
    if constexpr (std::is_constructible_v<Dialog, UserInteraction&>)
      dialog = std::make_unique<Dialog>(ctx_.Ui());
    else
      dialog = std::make_unique<Dialog>();
    dialog->onHelp = [this](int context) { ctx_.ShowHelp(context); };
  }
  return *dialog;
}

TFormInput& InsertionCommands::FormInput() {
  return Prepare(formInput_);
}
TFormFormular& InsertionCommands::FormFormular() {
  return Prepare(formFormular_);
}
TFormIFrame& InsertionCommands::FormIFrame() {
  return Prepare(formIFrame_);
}
TFormFrames& InsertionCommands::FormFrames() {
  return Prepare(formFrames_);
}
TFormDocT& InsertionCommands::FormDocT() {
  return Prepare(formDocT_);
}
TFormSpecial& InsertionCommands::FormSpecial() {
  return Prepare(formSpecial_);
}
TFormObject& InsertionCommands::FormObject() {
  return Prepare(formObject_);
}

void InsertionCommands::InsertDesignField(const char* command, const char* id) {
  // A page that is only browsed is no document being edited.
  if (!ctx_.DesignModeOn()) return;
  ctx_.Design().InsertField(QString::fromLatin1(command), id ? QString::fromLatin1(id) : QString());
}

void InsertionCommands::CollapseSourceSelection() {
  SourceEditor& editor = ctx_.Editor();
  editor.SetSelection(editor.SelStart(), 0);
}

void InsertionCommands::InsertFieldFromDialog(int inpTyp, bool atCaret) {
  TFormInput& dialog = FormInput();
  dialog.Sprache = ctx_.Language();
  if (inpTyp >= 0) dialog.InpTyp = inpTyp;
  if (ctx_.Ui().runModal(dialog) == QDialog::Rejected) return;
  if (atCaret) {
    CollapseSourceSelection();
    ctx_.InsertSourceFragment(dialog.HTMCode, Placement::Replace);
  } else {
    ctx_.InsertSourceFragment(dialog.HTMCode, Placement::Before);
  }
}

void InsertionCommands::Inputbox1Click(const QString& sender) {
  static const struct {
    const char* sender;
    int inpTyp;
    const char* command;
    const char* id;
  } bySender[] = {
      {"ToolButtonInput", 0, "InsertInputText", "Text1"},
      {"ToolButtonPassword", 2, "InsertInputPassword", "Password1"},
      {"ToolButtonUpload", 6, "InsertInputFileUpload", "File1"},
      {"ToolButtonHidden", 1, "InsertInputHidden", "Hidden"},
  };
  const auto* entry = std::find_if(std::begin(bySender), std::end(bySender),
                                   [&sender](const auto& e) { return sender == QLatin1String(e.sender); });
  const bool fromButton = entry != std::end(bySender);
  if (!OnSourcePage()) {
    // The menu item has no field of its own to put on the page.
    if (fromButton) InsertDesignField(entry->command, entry->id);
    return;
  }
  FormInput().NotInput = false;
  // The menu item offers the type chosen last.
  InsertFieldFromDialog(fromButton ? entry->inpTyp : -1, true);
}

void InsertionCommands::Radiobutton1Click() {
  if (OnSourcePage())
    InsertFieldFromDialog(4, false);
  else
    InsertDesignField("InsertInputRadio");
}

void InsertionCommands::CheckBox1Click() {
  if (OnSourcePage())
    InsertFieldFromDialog(5, false);
  else
    InsertDesignField("InsertInputCheckbox");
}

void InsertionCommands::Button1Click() {
  if (!OnSourcePage()) {
    InsertDesignField("InsertInputButton");
    return;
  }
  FormInput().NotInput = true;
  InsertFieldFromDialog(3, false);
}

void InsertionCommands::Textarea1Click() {
  if (OnSourcePage())
    InsertFieldFromDialog(9, false);
  else
    InsertDesignField("InsertTextArea");
}

void InsertionCommands::Form1Click() {
  TFormFormular& dialog = FormFormular();
  dialog.Sprache = ctx_.Language();
  if (ctx_.Ui().runModal(dialog) == QDialog::Rejected) return;
  if (OnSourcePage())
    ctx_.InsertSourceFragment(dialog.FormCode, Placement::Before);
  else
    ctx_.InsertDesignFragment(dialog.FormCode);
}

void InsertionCommands::iFrame1Click() {
  if (!OnSourcePage()) {
    InsertDesignField("InsertIFrame", "MyFrame");
    return;
  }
  TFormIFrame& dialog = FormIFrame();
  dialog.Sprache = ctx_.Language();
  if (ctx_.Ui().runModal(dialog) == QDialog::Rejected || dialog.iFrameSource.isEmpty()) return;
  ctx_.InsertSourceFragment(dialog.iFrameSource, Placement::Before);
}

void InsertionCommands::Frameset1Click() {
  TFormFrames& dialog = FormFrames();
  dialog.Sprache = ctx_.Language();
  if (ctx_.Ui().runModal(dialog) == QDialog::Rejected || dialog.FrameSeite.isEmpty()) return;
  ctx_.NewFramesetDocument(dialog.FrameSeite);
}

void InsertionCommands::Doctype1Click() {
  TFormDocT& dialog = FormDocT();
  dialog.Sprache = ctx_.Language();
  ctx_.Ui().runModal(dialog);
  SourceEditor& editor = ctx_.Editor();
  // The declaration's line break follows the document's own.
  QString declaration = DoctypeDeclaration(dialog.HtmlVersion);
  declaration.replace(QStringLiteral("\r\n"), editor.EolText());
  const bool wasModified = editor.isModified();
  // As one step the user can undo, so the editing history before it stays.
  editor.ReplaceWholeText(declaration + editor.FullText());
  editor.SetSelection(0, 0);
  if (declaration.isEmpty()) editor.setModified(wasModified);
}

void InsertionCommands::Sonderzeichen1Click() {
  TFormSpecial& dialog = FormSpecial();
  dialog.Language = ctx_.Language();
  if (ctx_.Ui().runModal(dialog) == QDialog::Rejected || dialog.sCode.isEmpty()) return;
  // Into the source text whichever page is showing.
  CollapseSourceSelection();
  ctx_.InsertSourceFragment(dialog.sCode, Placement::Replace);
}

void InsertionCommands::Object1Click() {
  TFormObject& dialog = FormObject();
  dialog.Sprache = ctx_.Language();
  ctx_.Ui().runModal(dialog);
  if (dialog.ObjectTag.trimmed().isEmpty()) return;
  ctx_.InsertSourceFragment(dialog.ObjectTag, Placement::Before);
}

} // namespace tessaro
