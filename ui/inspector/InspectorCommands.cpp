/*
 * Carries out the inspector's element commands in the design view and in the source editor:
 * selecting the cell, row, table or form around the caret, taking away a DIV, SPAN or P while
 * keeping its content, and opening a property dialog for an element or one of its ancestors. The
 * constructor registers each handler of its table with the command registry under the given name.
 * On the source page the select commands give the editor text and caret to SelectSourceElement. On
 * the design page LocateElement finds the element from the text or control selection, stores its
 * markup and start tags in the shared ElementRecords, and passes it to DoSenderAction or, for the
 * property command, to EditElementProperties. EditElementProperties lets the user pick the element
 * or an ancestor, then sends the pick to the cell, block, form or link editor here, to
 * EditWithPropertyDialog, or to the information dialog.
 */
#include "ui/inspector/InspectorCommands.h"
#include "ui/roles/DesignEditing.h"

#include "core/inspector/SourceElement.h"
#include "core/markup/MarkupScan.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/ElementRecords.h"
#include "ui/roles/Views.h"
#include "ui/commands/FormattingCommands.h"
#include "ui/commands/InsertionCommands.h"
#include "ui/dialogs/forms/TFormFormular.h"
#include "ui/dialogs/link/TFormSettings.h"
#include "ui/inspector/ElementPropertyEditors.h"
#include "ui/editor/SourceEditor.h"
#include "ui/dialogs/inspector/TFormDIV.h"
#include "ui/dialogs/inspector/TFormProperty.h"
#include "ui/dialogs/inspector/TFormSelect.h"
#include "ui/dialogs/inspector/TFormTD.h"

#include <QAction>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace tessaro {

namespace {

constexpr int kInvalidSelectionRow = 4; // "Ungültige Auswahl!"
constexpr int kNotFoundRow = 39;        // "nicht gefunden!"
constexpr int kUnexpectedErrorRow = 49; // "Unerwarteter Fehler Elementeigenschaften!"
// The most entries the property chooser lists when it walks up from the element.
constexpr int kChooserLimit = 10;

// The cell and table select commands say it in German in both languages.
const QString kFixedNotFound = QStringLiteral(" nicht gefunden");

// The element's text as the view hand-over looks for it: one line, without tabs.
QString FlatInnerText(const QString& text) {
  // Example: "a\r\n\tb " becomes "a b": the carriage return goes, the line feed becomes a space,
  // the tab goes, and then the ends are trimmed.
  QString s = text;
  s.remove(QLatin1Char('\r'));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  s.remove(QLatin1Char('\t'));
  return s.trimmed();
}

// The field, trimmed, as a whole number.
std::optional<int> Number(const QString& field) {
  // toInt only accepts the whole trimmed field: " 3 " gives 3, while "3px" or an empty field gives
  // no value.
  bool ok = false;
  const int n = field.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// An attribute value as the dialogs show it: empty when absent.
QString AttributeText(DesignDocument& page, ElementHandle element, const QString& name) {
  const std::optional<QString> value = page.GetAttribute(element, name);
  // The engine can report an unset attribute as the text "undefined", so that text is shown as an
  // empty field too.
  if (!value || *value == QLatin1String("undefined")) return {};
  return *value;
}

// An attribute as the dialog left it: an emptied field takes the attribute away.
QJsonValue AttributeValue(const QString& text) {
  return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

InspectorCommands::InspectorCommands(Messages& messages, CommandRegistry& commands, Views& views,
                                     ElementRecords& records, DesignEditing& design, FormattingCommands& formatting,
                                     InsertionCommands& insertion, QWidget* window)
    : QObject(window), msg_(messages), commands_(commands), views_(views), records_(records), design_(design), formatting_(formatting), insertion_(insertion) {
  // FormSelect serves both the property chooser and the NoDiv tag list, so each user of it fills
  // the list and sets the button text before showing it.
  FormSelect = new TFormSelect(window);
  FormProperty = new TFormProperty(window);
  // Both dialogs pass their help topic to the same message service.
  const auto help = [this](int topic) { msg_.ShowHelp(topic); };
  FormSelect->onHelp = help;
  FormProperty->onHelp = help;

  const struct {
    const char* name;
    void (InspectorCommands::*handler)();
  } table[] = {
      {"ToolButton8", &InspectorCommands::ToolButton8Click},
      {"ToolButton11", &InspectorCommands::ToolButton11Click},
      {"ToolButton12", &InspectorCommands::ToolButton12Click},
      {"ToolButton19", &InspectorCommands::ToolButton19Click},
      {"ToolButtonProperty", &InspectorCommands::ToolButtonPropertyClick},
      {"Showproperties1", &InspectorCommands::Showproperties1Click},
      {"ToolButtonNoDiv", &InspectorCommands::ToolButtonNoDivClick},
  };
  // Each lambda keeps its own member pointer, so a registered name always calls its handler on
  // this object.
  for (const auto& c : table)
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

bool InspectorCommands::OnSourcePage() const {
  return views_.CurrentPage() == Page::Source;
}

QString InspectorCommands::NotFoundText() const {
  return msg_.Msg(kNotFoundRow);
}

// ---------------------------------------------------------------------------------------------
// Locating

bool InspectorCommands::LocateElement(Sender sender, const QString& tagName, const ElementAction& action) {
  // Returns true only when an element with tagName was found and handed to DoSenderAction; the
  // property path and every frameset case return false.
  ElementRecords& records = records_;
  // Cleared first, so a failed search leaves no text of an earlier element in the design control.
  design_.SetDesignControlHtml(QString());
  if (!views_.Browser().HasDocument()) return false;
  DesignDocument& page = views_.Design();

  // In a frameset the selection is not walked: the active element is taken as it is, its markup is
  // copied, and only the property command goes on to edit it.
  if (IsFramesetText(views_.Editor().text())) {
    const ElementHandle active = page.ActiveElement();
    const QString tag = page.TagName(active).value_or(QString());
    if (active && !tag.isEmpty() && tag != QLatin1String("BODY") && tag != QLatin1String("HTML")) {
      records.CopiedElementHtml = CollapseWhitespace(page.OuterHtml(active).value_or(QString()));
      if (sender == Sender::Property) {
        RememberElementTags(active);
        EditElementProperties(active);
      }
    } else {
      msg_.Tell(QStringLiteral("Nichts markiert!"), MsgIcon::Warning);
    }
    return false;
  }

  bool found = false;
  // When there is no selection type at all, this counts as an engine error from the start; neither
  // branch below then runs, and only PreviousTableHtml is updated.
  const std::optional<SelectionKind> kind = page.SelectionType();
  const bool controlPath = kind && *kind == SelectionKind::Control;
  // The walk up from the selection: the element with the tag, never above the body. A page call
  // that fails ends it as an error of the engine.
  bool engineError = !kind;
  // Tag names are compared exactly, so tagName must be upper case; an element without a parent
  // also ends the walk with no result.
  auto walkUp = [&](ElementHandle from) -> ElementHandle {
    for (ElementHandle el = from; el;) {
      const std::optional<QString> tag = page.TagName(el);
      if (!tag) {
        engineError = true;
        return {};
      }
      if (*tag == tagName) return el;
      if (*tag == QLatin1String("BODY")) return {};
      el = page.ParentElement(el);
    }
    return {};
  };

  if (kind && !controlPath) {
    // The range holds the caret or text selection; it is released after every outcome of this
    // branch.
    const TextRangeHandle range = page.CreateTextRange();
    const ElementHandle start = range ? page.RangeParentElement(range) : ElementHandle{};
    if (!start) {
      engineError = true;
    } else {
      // The tags are remembered for the element at the caret, before any walk, so they describe
      // where the user stands and not the ancestor that is found.
      RememberElementTags(start);
      if (sender == Sender::Property) {
        EditElementProperties(start);
      } else {
        records.CellSelected = false;
        const ElementHandle element = walkUp(start);
        if (element) {
          const std::optional<QString> outer = page.OuterHtml(element);
          if (!outer) {
            engineError = true;
          } else {
            records.CopiedElementHtml = CollapseWhitespace(*outer);
            found = true;
            // The found element's text becomes the new selection, so the user sees what was found
            // and NoDiv can paste over it.
            page.RangeMoveToElementText(range, element);
            page.RangeSelect(range);
            // CellSelected is reset before the walk and only set for a TD hit; CopiedTableHtml
            // only changes for table parts, so a found FORM leaves the last table markup in place.
            if (tagName == QLatin1String("TD")) records.CellSelected = true;
            if (tagName == QLatin1String("TABLE") || tagName == QLatin1String("TR") ||
                tagName == QLatin1String("TD"))
              records.CopiedTableHtml = records.CopiedElementHtml;
            if (const std::optional<QString> text = page.InnerText(element))
              design_.SetDesignControlHtml(FlatInnerText(*text));
            // textPath is true here, which is what allows the NoDiv unwrapping.
            DoSenderAction(sender, element, true, action);
          }
        }
      }
    }
    if (range) page.ReleaseRange(range);
    if (engineError) design_.SetDesignControlHtml(QString()); // swallowed: the caret was nowhere usable
  } else if (controlPath) {
    const ElementHandle start = page.ControlCommonParent();
    if (!start) {
      engineError = true;
    } else {
      RememberElementTags(start);
      if (sender == Sender::Property) {
        EditElementProperties(start);
      } else {
        records.CellSelected = false;
        const ElementHandle element = walkUp(start);
        if (element) {
          if (const std::optional<QString> outer = page.OuterHtml(element)) {
            records.CopiedElementHtml = CollapseWhitespace(*outer);
            found = true;
            DoSenderAction(sender, element, false, action);
          } else {
            engineError = true;
          }
        }
      }
    }
    // In the control path an engine failure is shown as an invalid selection instead of being
    // swallowed.
    if (engineError) msg_.Tell(msg_.Msg(kInvalidSelectionRow), MsgIcon::None);
  }

  // Runs on every outcome except the frameset one, found or not, so afterwards PreviousTableHtml
  // equals the table markup as it stands.
  records.PreviousTableHtml = records.CopiedTableHtml;
  return found;
}

// textPath tells whether the element came from a text range (true) or a control selection (false);
// the insert and split actions get it through the callback, which may be empty.
void InspectorCommands::DoSenderAction(Sender sender, ElementHandle element, bool textPath,
                                       const ElementAction& action) {
  DesignDocument& page = views_.Design();
  switch (sender) {
  case Sender::InsRow:
  case Sender::InsTD:
  case Sender::Split:
    if (action) action(element, textPath);
    break;
  case Sender::DelRow:
  case Sender::DelTD:
  case Sender::DelTable:
    // A cut: the markup stays in the records for a later insertion.
    page.SetOuterText(element, QString());
    break;
  case Sender::NoDiv:
    // Unwrapping needs the range on the element's text that LocateElement has just selected, so it
    // is skipped for a control selection.
    if (textPath) ReplaceByContent(element);
    break;
  case Sender::Select:
  case Sender::Property:
    break;
  }
}

void InspectorCommands::ReplaceByContent(ElementHandle element) {
  DesignDocument& page = views_.Design();
  const std::optional<QString> inner = page.InnerHtml(element);
  // If the content cannot be read, the element is left untouched.
  if (!inner) return;
  // An empty element is simply removed, since there is nothing to paste back.
  if (inner->isEmpty()) {
    page.SetOuterText(element, QString());
    return;
  }
  // The selection lies on the element's content; the element goes and its content takes its
  // place there, as one step of the history.
  DesignDocument::UndoGroup step(page);
  // The range is taken inside the undo group while the element's text is selected, so the paste
  // lands where the element stood.
  const TextRangeHandle range = page.CreateTextRange();
  if (!range) return;
  // The paste only follows a successful removal, so a refused removal never leaves the content
  // there twice.
  if (page.SetOuterText(element, QString())) page.RangePasteHtml(range, *inner);
  page.ReleaseRange(range);
}

void InspectorCommands::RememberElementTags(ElementHandle element) {
  ElementRecords& records = records_;
  records.ElementStartTag.clear();
  records.ParentStartTag.clear();
  DesignDocument& page = views_.Design();
  const QString outer = page.OuterHtml(element).value_or(QString());
  const ElementHandle parent = page.ParentElement(element);
  const std::optional<QString> parentOuter = parent ? page.OuterHtml(parent) : std::nullopt;
  // The qualified name calls the free markup helper and not this member, which would call itself.
  const ElementTags tags = tessaro::RememberElementTags(outer, parentOuter);
  records.ElementStartTag = tags.elementStartTag;
  records.ParentStartTag = tags.parentStartTag;
}

// ---------------------------------------------------------------------------------------------
// The select commands

bool InspectorCommands::SelectSourceElement(const QString& startText, const QString& endTag) {
  // Works on the editor's full text from the caret position; the helper returns the flags, a
  // selection span, and a message row that is nonzero when it has something to tell.
  SourceEditor& editor = views_.Editor();
  ElementRecords& records = records_;
  const SourceElementResult r =
      tessaro::SelectSourceElement(editor.FullText(), editor.SelStart(), startText, endTag);
  // The flags are stored even when nothing is found or a message is shown.
  records.CellSelected = r.cellSelected;
  records.RowOrTableSelected = r.rowOrTableSelected;
  // When a message row is set, its text is shown and the editor selection is left as it was.
  if (r.messageRow != 0) {
    msg_.Tell(msg_.Msg(r.messageRow), MsgIcon::None);
    return false;
  }
  if (!r.found) return false;
  editor.SetSelection(r.selection.start, r.selection.length);
  views_.UpdateCaretStatus();
  return true;
}

void InspectorCommands::SelectCommand(const QString& tagName, const QString& startText, const QString& endTag,
                                      const QString& notFound) {
  if (OnSourcePage()) {
    SelectSourceElement(startText, endTag);
    return;
  }
  // For example, a missing row gives "TR" followed by the not-found text of the current language,
  // while a missing cell always gives "TD nicht gefunden".
  if (!LocateElement(Sender::Select, tagName)) msg_.Tell(tagName + notFound, MsgIcon::None);
}

void InspectorCommands::ToolButton8Click() {
  SelectCommand(QStringLiteral("TD"), QStringLiteral("<td"), QStringLiteral("</td>"), kFixedNotFound);
}

void InspectorCommands::ToolButton11Click() {
  SelectCommand(QStringLiteral("TR"), QStringLiteral("<tr"), QStringLiteral("</tr>"), NotFoundText());
}

void InspectorCommands::ToolButton12Click() {
  SelectCommand(QStringLiteral("TABLE"), QStringLiteral("<table"), QStringLiteral("</table>"),
                kFixedNotFound);
}

void InspectorCommands::ToolButton19Click() {
  SelectCommand(QStringLiteral("FORM"), QStringLiteral("<form"), QStringLiteral("</form>"), NotFoundText());
}

void InspectorCommands::ToolButtonPropertyClick() {
  if (OnSourcePage()) {
    msg_.Tell(msg_.Msg(36), MsgIcon::Information);
    return;
  }
  if (!views_.Browser().HasDocument()) return;
  // The chooser's button reads Property for this run; ToolButtonNoDivClick sets it to Show
  // property after its own run.
  FormSelect->BitBtn2->setText(QStringLiteral("Property"));
  // The tag is not used on the property path, which edits the element at the caret or the active
  // element without walking up.
  LocateElement(Sender::Property, QStringLiteral("TABLE"));
  records_.CellSelected = false;
}

void InspectorCommands::ToolButtonNoDivClick() {
  if (OnSourcePage()) {
    msg_.Tell(msg_.Msg(36), MsgIcon::Information);
    return;
  }
  // Unwrapping needs a document with design mode on; otherwise the command does nothing.
  if (!views_.Browser().HasDocument() || !views_.DesignModeOn()) return;
  FormSelect->ListBox1->clear();
  FormSelect->ListBox1->addItems({QStringLiteral("DIV"), QStringLiteral("SPAN"), QStringLiteral("P")});
  FormSelect->BitBtn2->setText(QStringLiteral("Delete"));
  FormSelect->Sprache = msg_.Language();
  const int result = msg_.Ui().runModal(*FormSelect);
  // The button text is set back as soon as the dialog closes, whether it was confirmed or not.
  FormSelect->BitBtn2->setText(QStringLiteral("Show property"));
  if (result != QDialog::Accepted) return;
  const int index = FormSelect->SelectIndex;
  // An index outside the list yields an empty tag name for the search.
  const QString tag = index >= 0 && index < FormSelect->ListBox1->count()
                          ? FormSelect->ListBox1->item(index)->text()
                          : QString();
  if (!LocateElement(Sender::NoDiv, tag)) msg_.Tell(tag + NotFoundText(), MsgIcon::None);
}

// ---------------------------------------------------------------------------------------------
// Properties

void InspectorCommands::TellUnexpectedError() {
  msg_.Tell(msg_.Msg(kUnexpectedErrorRow), MsgIcon::Warning);
}

void InspectorCommands::EditElementProperties(ElementHandle element) {
  DesignDocument& page = views_.Design();
  // Any failing engine read here shows the unexpected-error message instead of a dialog.
  const std::optional<QString> tag = page.TagName(element);
  if (!tag) {
    TellUnexpectedError();
    return;
  }
  if (*tag == QLatin1String("BODY")) {
    // The page's own properties; without that command nothing happens.
    if (QAction* pageProperties = commands_.Action(QStringLiteral("ToolButton20"));
        pageProperties && pageProperties->isEnabled())
      pageProperties->trigger();
    return;
  }

  // The list ends at the kind of element copied last (a table by default).
  const QString copied = records_.CopiedElementHtml;
  // Example: copied "<td class=x>" gives "TD", so the list stops at the first cell; "<table>"
  // gives "TA", which is read as TABLE, and empty records also give TABLE.
  QString kind = copied.trimmed().isEmpty() ? QString() : copied.mid(1, 2).toUpper().trimmed();
  if (kind.isEmpty() || kind == QLatin1String("TA")) kind = QStringLiteral("TABLE");

  QList<ElementHandle> listed;
  FormSelect->ListBox1->clear();
  // Walks upward from the element and never lists HTML; it stops after the first element of that
  // kind or after ten entries. The list rows and listed stay parallel, so the chosen row indexes
  // listed.
  for (ElementHandle el = element; el;) {
    const std::optional<QString> name = page.TagName(el);
    if (!name) {
      TellUnexpectedError();
      return;
    }
    if (*name == QLatin1String("HTML")) break;
    FormSelect->ListBox1->addItem(QLatin1Char('<') + *name + QLatin1Char('>'));
    listed.append(el);
    if (*name == kind || listed.size() >= kChooserLimit) break;
    el = page.ParentElement(el);
  }
  FormSelect->Sprache = msg_.Language();
  // The element itself is preselected.
  FormSelect->ListBox1->setCurrentRow(0);
  if (msg_.Ui().runModal(*FormSelect) != QDialog::Accepted) return;
  const int index = FormSelect->SelectIndex;
  // A pick outside the listed range does nothing.
  if (index < 0 || index >= listed.size()) return;
  const ElementHandle chosen = listed.at(index);
  const QString chosenTag = page.TagName(chosen).value_or(QString());

  // ok stays true for a cancelled dialog; only a failed read or write reports the unexpected
  // error.
  bool ok = true;
  if (chosenTag == QLatin1String("TD")) {
    ok = EditCell(chosen);
  } else if (chosenTag == QLatin1String("DIV") || chosenTag == QLatin1String("P") ||
             chosenTag == QLatin1String("SPAN")) {
    ok = EditBlock(chosen, chosenTag);
  } else if (chosenTag == QLatin1String("FORM")) {
    ok = EditForm(chosen);
  } else if (chosenTag == QLatin1String("A")) {
    ok = EditLink(chosen);
  } else if (chosenTag.isEmpty()) {
    // A chosen element whose tag cannot be read counts as a failure.
    ok = false;
  } else if (const std::optional<PropertyEdit> edit = EditWithPropertyDialog(msg_, views_, chosen, chosenTag)) {
    // Cancelled counts as success here; only Failed reports the error.
    ok = *edit != PropertyEdit::Failed;
  } else {
    // Tags without a dialog of their own only get the read-out of their start tags.
    ShowInformation(chosen);
  }
  if (!ok) TellUnexpectedError();
}

bool InspectorCommands::EditCell(ElementHandle element) {
  DesignDocument& page = views_.Design();
  TFormTD& dialog = *formatting_.FormTD;
  const std::optional<int> colSpan = page.ColSpan(element);
  const std::optional<int> rowSpan = page.RowSpan(element);
  // Both spans are read first, because the dialog's values are compared against them when writing.
  if (!colSpan || !rowSpan) return false;
  dialog.CurLanguage = msg_.Language();
  dialog.ComboBox2->setCurrentText(AttributeText(page, element, QStringLiteral("align")));
  dialog.ComboBox3->setCurrentText(AttributeText(page, element, QStringLiteral("vAlign")));
  dialog.Edit1->setText(AttributeText(page, element, QStringLiteral("width")));
  dialog.Edit2->setText(AttributeText(page, element, QStringLiteral("height")));
  dialog.Edit3->setText(QString::number(*colSpan));
  dialog.Edit4->setText(QString::number(*rowSpan));
  dialog.EditColor->setText(AttributeText(page, element, QStringLiteral("bgColor")));
  dialog.EditTDClass->setText(AttributeText(page, element, QStringLiteral("className")));
  // Cancelling is not an error: the method returns true and writes nothing.
  if (msg_.Ui().runModal(dialog) != QDialog::Accepted) return true;

  // In the dialog's order; a span that is no number ends the writing there, what came before it
  // stays written.
  QJsonObject values;
  values.insert(QStringLiteral("align"), AttributeValue(dialog.ComboBox2->currentText()));
  values.insert(QStringLiteral("vAlign"), AttributeValue(dialog.ComboBox3->currentText()));
  values.insert(QStringLiteral("width"), AttributeValue(dialog.Edit1->text()));
  values.insert(QStringLiteral("height"), AttributeValue(dialog.Edit2->text()));
  // A span the user left as it was stays unwritten, so a cell gains no attribute it did not need.
  bool numbers = false;
  if (const std::optional<int> cols = Number(dialog.Edit3->text())) {
    if (*cols != *colSpan) values.insert(QStringLiteral("colSpan"), QString::number(*cols));
    if (const std::optional<int> rows = Number(dialog.Edit4->text())) {
      if (*rows != *rowSpan) values.insert(QStringLiteral("rowSpan"), QString::number(*rows));
      values.insert(QStringLiteral("bgColor"), AttributeValue(dialog.EditColor->text()));
      values.insert(QStringLiteral("className"), AttributeValue(dialog.EditTDClass->text()));
      numbers = true;
    }
  }
  // SetProperties runs before numbers is checked, so the fields gathered before a bad span are
  // still written and the result is still false. Example: with spans 1 and 1 and dialog values 2
  // and "x", align, vAlign, width, height and colSpan=2 are written and false is returned.
  return page.SetProperties(element, values) && numbers;
}

bool InspectorCommands::EditBlock(ElementHandle element, const QString& tagName) {
  DesignDocument& page = views_.Design();
  TFormDIV& dialog = *formatting_.FormDIV;
  const std::optional<QString> style = page.StyleCssText(element);
  // Without a readable style the dialog is not shown and the call counts as failed.
  if (!style) return false;
  dialog.Sprache = msg_.Language();
  dialog.Typ = 2;
  dialog.InfoOnly = true;
  dialog.TagName->setText(QLatin1Char('<') + tagName + QLatin1Char('>'));
  dialog.Edit1->setText(AttributeText(page, element, QStringLiteral("className")));
  dialog.Edit2->setText(AttributeText(page, element, QStringLiteral("id")));
  dialog.Edit3->setText(*style);
  dialog.ComboBox1->setCurrentText(AttributeText(page, element, QStringLiteral("align")));
  // Cancelling writes nothing and is not an error.
  if (msg_.Ui().runModal(dialog) != QDialog::Accepted) return true;
  // The dialog empties its fields when it closes: what was confirmed is kept aside.
  const DivFields confirmed = dialog.AcceptedFields;
  // The undo group makes the three attribute writes and the style write a single history step.
  DesignDocument::UndoGroup step(page);
  const auto write = [&](const QString& name, const QString& value) {
    // A filled field sets the attribute; an empty one removes it, and the result is judged by the
    // bridge status because the remove call's own result is false for an attribute that was
    // absent.
    if (!value.isEmpty()) return page.SetAttribute(element, name, value);
    page.RemoveAttribute(element, name); // false also for an attribute that was not there
    return page.LastStatus() == BridgeReply::Status::Ok;
  };
  // The && chain stops at the first failed write; writes that were already done stay, inside the
  // same step.
  return write(QStringLiteral("className"), confirmed.Edit1) &&
         write(QStringLiteral("id"), confirmed.Edit2) &&
         write(QStringLiteral("align"), confirmed.ComboBox1) &&
         page.SetStyleCssText(element, confirmed.Edit3);
}

bool InspectorCommands::EditForm(ElementHandle element) {
  DesignDocument& page = views_.Design();
  const std::optional<FormProperties> properties = page.Form(element);
  if (!properties) return false;
  TFormFormular& dialog = insertion_.FormFormular();
  dialog.Sprache = msg_.Language();
  // Switched on before showing, so the dialog edits an existing form instead of building a new
  // one.
  dialog.SetExistingFormMode(true);
  dialog.EditName->setText(properties->name);
  dialog.EditAction->setText(properties->action);
  dialog.Method->setCurrentText(properties->method);
  dialog.EncType->setCurrentText(properties->encoding);
  const int result = msg_.Ui().runModal(dialog);
  // The parts only a new form has come back whatever the user chose.
  dialog.SetExistingFormMode(false);
  // Cancelling writes nothing and is not an error.
  if (result != QDialog::Accepted) return true;
  QJsonObject values;
  values.insert(QStringLiteral("name"), AttributeValue(dialog.EditName->text()));
  values.insert(QStringLiteral("action"), AttributeValue(dialog.EditAction->text()));
  values.insert(QStringLiteral("method"), AttributeValue(dialog.Method->currentText()));
  values.insert(QStringLiteral("encoding"), AttributeValue(dialog.EncType->currentText()));
  return page.SetProperties(element, values);
}

bool InspectorCommands::EditLink(ElementHandle element) {
  DesignDocument& page = views_.Design();
  const std::optional<AnchorProperties> link = page.Anchor(element);
  if (!link) return false;
  TFormSettings& dialog = insertion_.FormSettings();
  dialog.DLanguage = msg_.Language();
  // The mode by the link's protocol, kept by the showing; the fields then take the link's values.
  dialog.LinkTyp = -1;
  const QString protocol = link->protocol.toLower();
  // Protocols are compared in lower case with their colon: mailto: picks the second button, http:,
  // https:, ftp: and file: pick the first, and any other value picks the third.
  if (protocol == QLatin1String("mailto:")) {
    dialog.RadioButton2->setChecked(true);
    dialog.RadioButton2Click();
  } else if (protocol == QLatin1String("http:") || protocol == QLatin1String("https:") ||
             protocol == QLatin1String("ftp:") || protocol == QLatin1String("file:")) {
    dialog.RadioButton1->setChecked(true);
    dialog.RadioButton1Click();
  } else {
    dialog.RadioButton3->setChecked(true);
    dialog.RadioButton3Click();
  }
  dialog.EditName->setText(link->href);
  // The link's name goes into EditColor, whose label reads Name while this dialog runs and
  // Description again afterwards.
  dialog.EditColor->setText(link->name);
  dialog.ComboBox1->setEditText(link->target);
  dialog.Label2->setText(QStringLiteral("Name"));
  // The dialog's result is not read; an empty LinkStart after closing counts as not confirmed.
  msg_.Ui().runModal(dialog);
  dialog.Label2->setText(QStringLiteral("Description"));
  // LinkTyp goes back to 0 whether or not anything is written.
  dialog.LinkTyp = 0;
  if (dialog.LinkStart.isEmpty()) return true;
  QJsonObject values;
  values.insert(QStringLiteral("href"), AttributeValue(dialog.AcceptedFields.EditName));
  values.insert(QStringLiteral("name"), AttributeValue(dialog.AcceptedFields.EditColor));
  values.insert(QStringLiteral("target"), AttributeValue(dialog.AcceptedFields.ComboBox1));
  return page.SetProperties(element, values);
}

void InspectorCommands::ShowInformation(ElementHandle element) {
  // The tags are read again for this element, because the ones stored by LocateElement may belong
  // to the element at the caret and not to the chosen ancestor.
  RememberElementTags(element);
  FormProperty->Sprache = msg_.Language();
  FormProperty->Edit1->setText(records_.ElementStartTag);
  FormProperty->Edit2->setText(records_.ParentStartTag);
  // The dialog's result is not used, so nothing is written back.
  msg_.Ui().runModal(*FormProperty);
}

} // namespace tessaro
