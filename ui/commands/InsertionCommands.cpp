/*
 * Turns the insertion menu items and tool buttons into commands. The constructor registers a
 * handler under each control name, and most handlers first check whether the source page is
 * showing. In the source view, a fragment or a dialog's result goes into the editor text through
 * Views::InsertSourceFragment with a placement. In design mode it goes to the browser's
 * DesignDocument or through DesignEditing. Prepare creates the dialogs on first use and keeps them
 * in the members, so their fields carry over between uses and are read back after runModal.
 */
#include "ui/commands/InsertionCommands.h"
#include "ui/roles/DesignEditing.h"
#include "ui/document/Document.h"

#include "core/fragments/FixedFragments.h"
#include "core/fragments/link/LinkHtml.h"
#include "core/fragments/table/TableHtml.h"
#include "engine/BrowserEngine.h"
#include "engine/DesignDocument.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/ElementRecords.h"
#include "ui/roles/Views.h"
#include "ui/dialogs/characters/TFormDocT.h"
#include "ui/dialogs/characters/TFormSpecial.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/forms/TFormInput.h"
#include "ui/dialogs/frames/TFormFrames.h"
#include "ui/dialogs/frames/TFormIFrame.h"
#include "ui/dialogs/image/TFormImage.h"
#include "ui/dialogs/link/TFormSettings.h"
#include "ui/dialogs/object/TFormObject.h"
#include "ui/dialogs/table/TFormTable.h"
#include "ui/editor/SourceEditor.h"

#include "core/fragments/characters/Characters.h"

#include <QDialog>
#include <algorithm>
#include <iterator>
#include <type_traits>

namespace tessaro {

InsertionCommands::InsertionCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                                     ElementRecords& records, DesignEditing& design,
                                     std::function<void(const QString&)> newFrameset, QObject* parent)
    : QObject(parent), msg_(messages), commands_(commands), views_(views), doc_(document), records_(records), newFrameset_(std::move(newFrameset)),
      design_(design) {
  // Several names map to the same member, so a menu item and its tool button run the same code.
  const struct {
    const char* name;
    void (InsertionCommands::*handler)();
  } table[] = {
      {"Link1", &InsertionCommands::Link1Click},
      {"ToolButtonLink1", &InsertionCommands::Link1Click},
      {"Image1", &InsertionCommands::Image1Click},
      {"ToolButtonImg", &InsertionCommands::Image1Click},
      {"Table1", &InsertionCommands::Table1Click},
      {"ToolButtonInsTable", &InsertionCommands::ToolButtonInsTableClick},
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
  for (const auto& c : table)
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
  // Inputbox1 is registered by hand because its handler takes the sender name. Passing its own
  // name matches no entry of Inputbox1Click's table, and that is how the menu item is told apart
  // from the four tool buttons.
  commands_.RegisterCommand(QStringLiteral("Inputbox1"), [this] { Inputbox1Click(QStringLiteral("Inputbox1")); });
}

InsertionCommands::~InsertionCommands() = default;

// Every handler that branches on the view calls this at the moment it runs, so the current page
// decides where the fragment goes.
bool InsertionCommands::OnSourcePage() const {
  return views_.CurrentPage() == Page::Source;
}

void InsertionCommands::Linebreak1Click() {
  if (OnSourcePage())
    views_.InsertSourceFragment(QStringLiteral("<br />"), Placement::After);
  else
    design_.InsertDesignFragment(QStringLiteral("<br />"));
}

void InsertionCommands::Horizontalline1Click() {
  // Design mode uses the engine's own edit command here instead of inserting a fragment.
  if (OnSourcePage())
    views_.InsertSourceFragment(HorizontalRuleFragment(), Placement::After);
  else
    views_.Design().Edit(DesignDocument::EditCommand::InsertHorizontalRule);
}

void InsertionCommands::Selectbox1Click() {
  // false gives the list-box form of the fragment and true (in Dropdownlist1Click) the drop-down
  // form. Both go in front of the selection.
  if (OnSourcePage())
    views_.InsertSourceFragment(SelectListFragment(false), Placement::Before);
  else
    InsertDesignField("InsertSelectListbox");
}

void InsertionCommands::Dropdownlist1Click() {
  if (OnSourcePage())
    views_.InsertSourceFragment(SelectListFragment(true), Placement::Before);
  else
    InsertDesignField("InsertSelectDropdown");
}

void InsertionCommands::Script1Click() {
  // In design mode the skeleton is only shown in a message, so nothing is written into the page.
  if (OnSourcePage())
    views_.InsertSourceFragment(ScriptSkeletonFragment(), Placement::Replace);
  else
    msg_.Tell(ScriptSkeletonFragment(), MsgIcon::Information);
}

// Builds the dialog once and then returns the same object on every call, so values a handler sets
// on it, such as InpTyp or NotInput, stay until they are set again.
template <class Dialog> Dialog& InsertionCommands::Prepare(Dialog*& dialog) {
  if (!dialog) {
    // A dialog of the main window: shown over it, and the window owns it.
    QWidget* window = views_.Editor().window();
    // The constructor is chosen at compile time: a dialog that takes the user-interaction object
    // gets msg_.Ui(), and any other gets only the window.
    if constexpr (std::is_constructible_v<Dialog, UserInteraction&, QWidget*>)
      dialog = new Dialog(msg_.Ui(), window);
    else
      dialog = new Dialog(window);
    // The help callback is wired once, at creation, and stays with the dialog for its lifetime.
    dialog->onHelp = [this](int context) { msg_.ShowHelp(context); };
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
TFormSettings& InsertionCommands::FormSettings() {
  return Prepare(formSettings_);
}
TFormImage& InsertionCommands::FormImage() {
  return Prepare(formImage_);
}
TFormTable& InsertionCommands::FormTable() {
  return Prepare(formTable_);
}

void InsertionCommands::Link1Click() {
  if (!OnSourcePage()) {
    // A page that is only browsed is no document being edited.
    if (!views_.DesignModeOn()) return;
    const std::optional<QString> address =
        msg_.Ui().inputText(QStringLiteral("Hyperlink"),
                            msg_.Language() == 0 ? QStringLiteral("Adresse (URL) des Links:")
                                                 : QStringLiteral("Address (URL) of the link:"),
                            QStringLiteral("http://"));
    if (!address || address->trimmed().isEmpty()) return;
    views_.Design().CreateLink(address->trimmed());
    return;
  }
  TFormSettings& dialog = FormSettings();
  // LinkTyp is reset on every call so that a type left from the previous use applies only when the
  // selection gives a new one.
  dialog.LinkTyp = 0;
  const LinkPrefill prefill = LinkPrefillFor(views_.Editor().selectedText());
  dialog.EditColor->setText(prefill.EditColor);
  if (prefill.setEditName) {
    dialog.LinkTyp = prefill.LinkTyp;
    if (prefill.checkRadioButton1) dialog.RadioButton1->setChecked(true);
    if (prefill.checkRadioButton2) dialog.RadioButton2->setChecked(true);
    dialog.EditName->setText(prefill.EditName);
  }
  dialog.DLanguage = msg_.Language();
  msg_.Ui().runModal(dialog);
  // An empty LinkStart, as after a cancel, inserts nothing. Otherwise the link replaces the
  // selection.
  if (!dialog.LinkStart.isEmpty()) views_.InsertSourceFragment(dialog.LinkStart, Placement::Replace);
}

void InsertionCommands::Image1Click() {
  if (!OnSourcePage()) {
    if (!views_.DesignModeOn()) return;
    const bool german = msg_.Language() == 0;
    const QString title = german ? QStringLiteral("Bild") : QStringLiteral("Image");
    const std::optional<QString> src = msg_.Ui().inputText(
        title,
        german ? QStringLiteral("Adresse (URL) des Bildes:") : QStringLiteral("Address (URL) of the image:"),
        QString());
    // An empty or cancelled address ends the command before the second prompt is shown.
    if (!src || src->trimmed().isEmpty()) return;
    const std::optional<QString> alt =
        msg_.Ui().inputText(title,
                            german ? QStringLiteral("Alternativtext des Bildes:")
                                   : QStringLiteral("Alternative text of the image:"),
                            QString());
    // Only a cancel stops here. An empty alternative text is accepted and passed on.
    if (!alt) return;
    views_.Design().InsertImage(src->trimmed(), *alt);
    return;
  }
  TFormImage& dialog = FormImage();
  // The prefill is worked out from the selected source text and the document's file name.
  const ImagePrefill prefill = ImagePrefillFor(views_.Editor().selectedText(), doc_.FileName());
  dialog.Sprache = msg_.Language();
  if (!prefill.EditComplete.isEmpty()) dialog.EditComplete->setText(prefill.EditComplete);
  if (!prefill.EditFileonly.isEmpty()) {
    dialog.EditFileonly->setText(prefill.EditFileonly);
    // TestPfad is only set together with the file-only field. With no file-only prefill, the
    // dialog keeps the value from its last use.
    dialog.TestPfad = prefill.TestPfad;
  }
  msg_.Ui().runModal(dialog);
  if (!dialog.ImageSrc.isEmpty()) views_.InsertSourceFragment(dialog.ImageSrc, Placement::After);
}

void InsertionCommands::Table1Click() {
  if (!OnSourcePage()) {
    InsertDesignTable();
    return;
  }
  TFormTable& dialog = FormTable();
  dialog.TLanguage = msg_.Language();
  dialog.NewTable = true;
  msg_.Ui().runModal(dialog);
  // The dialog's table is converted for the source view. An empty result, as when nothing was
  // built, inserts nothing.
  const QString table = TableForSourceView(dialog.Tabelle);
  if (!table.isEmpty()) views_.InsertSourceFragment(table, Placement::Replace);
}

void InsertionCommands::ToolButtonInsTableClick() {
  Table1Click();
}

void InsertionCommands::InsertDesignTable() {
  QString fragment = QStringLiteral("<table><tr><td>New Table</td></tr></table>");
  // The check below trims and lower-cases the first six characters: "  <TABLE border=1>" gives
  // "<table" and is offered, while "<tr><td>" is not, and the default one-cell table is used.
  const QString stored = records_.CopiedElementHtml;
  // Only a stored table is offered again here; a stored row or cell has commands of its own.
  if (stored.trimmed().left(6).toLower() == QLatin1String("<table")) {
    const QString question =
        msg_.Language() == 0
            ? QStringLiteral(
                  "Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen? (Wenn Sie NEIN wählen, wird "
                  "ein neues Element eingefügt.)")
            : QStringLiteral(
                  "Insert prior copied or deleted TABLE/TR/TD? (If NO a new element will be created)");
    // Any answer other than Yes keeps the default table.
    if (msg_.Ui().message(question, QStringLiteral("Tessaro"), MsgIcon::Question, MsgButtons::YesNo) ==
        Answer::Yes)
      fragment = stored + QStringLiteral("\r\n");
  }
  design_.InsertDesignFragment(fragment);
}

void InsertionCommands::InsertDesignField(const char* command, const char* id) {
  // A page that is only browsed is no document being edited.
  if (!views_.DesignModeOn()) return;
  // A null id is passed as an empty QString.
  views_.Design().InsertField(QString::fromLatin1(command), id ? QString::fromLatin1(id) : QString());
}

void InsertionCommands::InsertFieldFromDialog(int inpTyp, bool atCaret) {
  TFormInput& dialog = FormInput();
  dialog.Sprache = msg_.Language();
  // A negative type leaves the dialog's InpTyp as it was, so the field type chosen last is offered
  // again.
  if (inpTyp >= 0) dialog.InpTyp = inpTyp;
  // A rejected dialog inserts nothing. Any other result inserts HTMCode, even when it is empty.
  if (msg_.Ui().runModal(dialog) == QDialog::Rejected) return;
  views_.InsertSourceFragment(dialog.HTMCode, atCaret ? Placement::CollapseThenInsert : Placement::Before);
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
  // The sender is compared with each entry's name: "ToolButtonPassword" finds type 2, command
  // InsertInputPassword and id Password1. "Inputbox1" finds no entry, so entry is the end iterator
  // and must not be dereferenced.
  const auto* entry = std::find_if(std::begin(bySender), std::end(bySender),
                                   [&sender](const auto& e) { return sender == QLatin1String(e.sender); });
  const bool fromButton = entry != std::end(bySender);
  if (!OnSourcePage()) {
    // The menu item has no field of its own to put on the page.
    if (fromButton) InsertDesignField(entry->command, entry->id);
    return;
  }
  // NotInput is cleared each time because the field dialog is shared with Button1Click, which sets
  // it.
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
  // NotInput is set before the dialog is shown, because InsertFieldFromDialog runs it modally at
  // once.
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
  dialog.Sprache = msg_.Language();
  // The form dialog is shown whichever view is showing, and a cancel inserts nothing in either.
  if (msg_.Ui().runModal(dialog) == QDialog::Rejected) return;
  if (OnSourcePage())
    views_.InsertSourceFragment(dialog.FormCode, Placement::Before);
  else
    design_.InsertDesignFragment(dialog.FormCode);
}

void InsertionCommands::iFrame1Click() {
  if (!OnSourcePage()) {
    // In design mode the engine inserts the frame with the id "MyFrame", and no dialog is shown.
    InsertDesignField("InsertIFrame", "MyFrame");
    return;
  }
  TFormIFrame& dialog = FormIFrame();
  dialog.Sprache = msg_.Language();
  // Both a cancel and an accepted dialog with no source text end the command without inserting.
  if (msg_.Ui().runModal(dialog) == QDialog::Rejected || dialog.iFrameSource.isEmpty()) return;
  views_.InsertSourceFragment(dialog.iFrameSource, Placement::Before);
}

void InsertionCommands::Frameset1Click() {
  TFormFrames& dialog = FormFrames();
  dialog.Sprache = msg_.Language();
  if (msg_.Ui().runModal(dialog) == QDialog::Rejected || dialog.FrameSeite.isEmpty()) return;
  // The frameset page is not inserted. It is handed to the callback given to the constructor.
  newFrameset_(dialog.FrameSeite);
}

void InsertionCommands::Doctype1Click() {
  TFormDocT& dialog = FormDocT();
  dialog.Sprache = msg_.Language();
  // The dialog's result is not checked here, so the declaration is built from whatever HtmlVersion
  // holds after it closes.
  msg_.Ui().runModal(dialog);
  SourceEditor& editor = views_.Editor();
  // The declaration's line break follows the document's own.
  QString declaration = DoctypeDeclaration(dialog.HtmlVersion);
  // With an editor that ends lines with "\n", every "\r\n" of the declaration becomes "\n".
  declaration.replace(QStringLiteral("\r\n"), editor.EolText());
  // The flag is read before the insertion so it can be put back afterwards.
  const bool wasModified = editor.isModified();
  views_.InsertSourceFragment(declaration, Placement::TextStart);
  // When the declaration is empty, the document's modified state is set back to what it was before
  // the insertion call.
  if (declaration.isEmpty()) doc_.SetModified(wasModified);
}

void InsertionCommands::Sonderzeichen1Click() {
  TFormSpecial& dialog = FormSpecial();
  dialog.Language = msg_.Language();
  if (msg_.Ui().runModal(dialog) == QDialog::Rejected || dialog.sCode.isEmpty()) return;
  // In design mode the page is the document: a character written into the source text behind it
  // would be replaced by the page at the next switch to the source view.
  if (OnSourcePage())
    views_.InsertSourceFragment(dialog.sCode, Placement::CollapseThenInsert);
  else
    design_.InsertDesignFragment(dialog.sCode);
}

void InsertionCommands::Object1Click() {
  TFormObject& dialog = FormObject();
  dialog.Sprache = msg_.Language();
  msg_.Ui().runModal(dialog);
  // A tag that is empty or only whitespace ends the command. Otherwise the tag goes in front of
  // the selection, with no check of the current view.
  if (dialog.ObjectTag.trimmed().isEmpty()) return;
  views_.InsertSourceFragment(dialog.ObjectTag, Placement::Before);
}

} // namespace tessaro
