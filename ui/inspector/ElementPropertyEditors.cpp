/*
 * Edits an element of the design view through the property dialog that fits its tag.
 * EditWithPropertyDialog dispatches on the upper-case tag name to one editor per kind. Each editor
 * reads the element's properties from the DesignDocument, fills a dialog kept under the main
 * window and runs it modally. If the dialog is confirmed, the editor writes the changed fields
 * back through a PropertyWriter inside one undo group. The writes are chained with &&, so the
 * first failing field ends the chain, and the outcome is reported as Written, Failed or Cancelled.
 */
#include "ui/inspector/ElementPropertyEditors.h"

#include "ui/interaction/Messages.h"
#include "ui/roles/Views.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/Swatch.h"
#include "ui/dialogs/properties/TFormFInfo.h"
#include "ui/dialogs/properties/TFormImgInfo.h"
#include "ui/dialogs/properties/TFormPropFont.h"
#include "ui/dialogs/properties/TFormPropInp.h"
#include "ui/dialogs/properties/TFormTable2.h"
#include "ui/editor/SourceEditor.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

namespace tessaro {

namespace {

// The dialogs live as children of the main window from their first use on, so each exists once
// and keeps what the user entered where a showing does not refill it.
template <class Dialog>
Dialog& KeptDialog(Messages& msg, Views& views, const std::function<Dialog*(QWidget*)>& make) {
  // Dialogs are looked up only among the direct children of the window holding the source editor,
  // so nested widgets of the same type are not taken for them.
  QWidget* window = views.Editor().window();
  if (auto* existing = window->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
  Dialog* dialog = make(window);
  // The help hook is set only when the dialog is made; a dialog found again keeps the Messages it
  // was made with.
  dialog->onHelp = [&msg](int topic) { msg.ShowHelp(topic); };
  return *dialog;
}

void SetCombo(QComboBox* box, const QString& text) {
  // MatchFixedString compares without case, so "center" selects an item "Center". An editable box,
  // or a text with no item, goes through setCurrentText instead, which for an editable box puts
  // the text into its edit field.
  const int index = box->findText(text, Qt::MatchFixedString);
  if (index >= 0 && !box->isEditable())
    box->setCurrentIndex(index);
  else
    box->setCurrentText(text);
}

// Writes the confirmed fields back one property at a time, in the order the dialog lists them, so
// that a field that stops the writing leaves the ones before it written. A field still holding the
// text it was filled with is left alone: writing it again would change nothing but could add an
// empty or default attribute the markup never had.
class PropertyWriter {
public:
  PropertyWriter(DesignDocument& document, ElementHandle element) : document_(document), element_(element) {}

  // Always written; an emptied field removes the attribute (values and styles become empty).
  bool Text(const char* name, const QString& shown, const QString& value) {
    if (value == shown) return true;
    const QString key = QString::fromLatin1(name);
    // Only value and style are kept as empty strings; any other emptied field is written as null.
    // Example: width cleared from "100" becomes null, while value cleared becomes "".
    const bool keepsEmpty = key == QLatin1String("value") || key == QLatin1String("style");
    return Write(key, value.isEmpty() && !keepsEmpty ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
  }
  bool TextIfNotBlank(const char* name, const QString& shown, const QString& value) {
    // A blank field counts as done and writes nothing, so fields written this way cannot remove an
    // attribute.
    return value.trimmed().isEmpty() || Text(name, shown, value);
  }
  // A text that is no whole number stops the writing.
  bool Number(const char* name, const QString& shown, const QString& value) {
    if (value == shown) return true;
    bool ok = false;
    // The text is trimmed before parsing and the parsed number is what gets written, so " 07 "
    // goes out as "7", while "7px" fails and stops the whole chain.
    const int number = value.trimmed().toInt(&ok);
    return ok && Write(QString::fromLatin1(name), QString::number(number));
  }
  bool NumberIfNotBlank(const char* name, const QString& shown, const QString& value) {
    return value.trimmed().isEmpty() || Number(name, shown, value);
  }
  bool Options(const QStringList& shown, const QStringList& texts) {
    // The lists are compared as a whole; any change in count, order or text writes the complete
    // options array.
    return texts == shown || Write(QStringLiteral("options"), QJsonArray::fromStringList(texts));
  }

private:
  bool Write(const QString& name, const QJsonValue& value) {
    // Each property is a separate SetProperties call with a one-key object, which is what lets the
    // fields before a failing one stay written.
    return document_.SetProperties(element_, QJsonObject{{name, value}});
  }

  DesignDocument& document_;
  ElementHandle element_;
};

PropertyEdit Result(bool written) {
  return written ? PropertyEdit::Written : PropertyEdit::Failed;
}

PropertyEdit EditTable(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<TableProperties> table = document.Table(element);
  // An element the document gives no table properties for ends here without the dialog being
  // shown.
  if (!table) return PropertyEdit::Failed;
  auto& dialog =
      KeptDialog<TFormTable2>(msg, views, [&](QWidget* w) { return new TFormTable2(msg.Ui(), w); });
  dialog.MyLanguage = msg.Language();
  // NeueTabelle is cleared before showing and read afterwards as the sign of confirmation; the
  // result of runModal is not used for this dialog.
  dialog.NeueTabelle = false;
  SetCombo(dialog.ComboBoxAlign, table->align);
  dialog.EditBreite->setText(table->width);
  dialog.EditHoehe->setText(table->height);
  dialog.EditBorder->setText(table->border);
  dialog.Editpadding->setText(table->cellPadding);
  dialog.Editspacing->setText(table->cellSpacing);
  dialog.EditBgColor->setText(table->bgColor);
  msg.Ui().runModal(dialog);
  if (!dialog.NeueTabelle) return PropertyEdit::Cancelled;
  // The group lives until the return, so every write made in the chain below, including those
  // before a failure, lands in one undo step.
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  // The chain stops at the first false: a failing align leaves all later fields unwritten.
  return Result(w.Text("align", table->align, dialog.ComboBoxAlign->currentText()) &&
                w.Text("width", table->width, dialog.EditBreite->text()) &&
                w.Text("height", table->height, dialog.EditHoehe->text()) &&
                w.Text("border", table->border, dialog.EditBorder->text()) &&
                w.Text("cellPadding", table->cellPadding, dialog.Editpadding->text()) &&
                w.Text("cellSpacing", table->cellSpacing, dialog.Editspacing->text()) &&
                w.Text("bgColor", table->bgColor, dialog.EditBgColor->text()));
}

PropertyEdit EditImage(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<ImageProperties> image = document.Image(element);
  if (!image) return PropertyEdit::Failed;
  auto& dialog = KeptDialog<TFormImgInfo>(msg, views, [](QWidget* w) { return new TFormImgInfo(w); });
  dialog.Sprache = msg.Language();
  dialog.EditStyle->setText(image->style);
  dialog.Edit1->setText(image->src);
  dialog.Edit2->setText(image->alt);
  dialog.Edit3->setText(image->width);
  dialog.Edit4->setText(image->height);
  SetCombo(dialog.ComboBox1, image->align);
  dialog.Edit6->setText(image->vspace);
  dialog.Edit7->setText(image->hspace);
  // Always refilled: a border left from the image shown before would be written into this one.
  dialog.Edit5->setText(image->border);
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  // Optional fields use the IfNotBlank forms, so clearing them keeps the attribute; src, alt and
  // align are written even when emptied, and border, vspace and hspace must be whole numbers when
  // given.
  return Result(w.Text("src", image->src, dialog.Edit1->text()) &&
                w.Text("alt", image->alt, dialog.Edit2->text()) &&
                w.TextIfNotBlank("style", image->style, dialog.EditStyle->text()) &&
                w.TextIfNotBlank("width", image->width, dialog.Edit3->text()) &&
                w.TextIfNotBlank("height", image->height, dialog.Edit4->text()) &&
                w.NumberIfNotBlank("border", image->border, dialog.Edit5->text()) &&
                w.Text("align", image->align, dialog.ComboBox1->currentText()) &&
                w.NumberIfNotBlank("vspace", image->vspace, dialog.Edit6->text()) &&
                w.NumberIfNotBlank("hspace", image->hspace, dialog.Edit7->text()));
}

TFormPropInp& FieldDialog(Messages& msg, Views& views, const char* caption, const char* label4,
                          const char* label5, const char* label6) {
  auto& dialog = KeptDialog<TFormPropInp>(msg, views, [](QWidget* w) { return new TFormPropInp(w); });
  dialog.Sprache = msg.Language();
  // This one field dialog serves inputs, buttons, text areas and lists, so Clear runs before each
  // caller fills it for the new element and the labels are set per kind.
  dialog.Clear();
  dialog.Label1->setText(QString::fromLatin1(caption));
  dialog.Label4->setText(QString::fromLatin1(label4));
  dialog.Label5->setText(QString::fromLatin1(label5));
  dialog.Label6->setText(QString::fromLatin1(label6));
  return dialog;
}

PropertyEdit EditInput(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<InputProperties> input = document.Input(element);
  if (!input) return PropertyEdit::Failed;
  // Edit6 shows the type but is never written back.
  TFormPropInp& dialog = FieldDialog(msg, views, "<INPUT>", "Size", "MaxLength", "Width");
  dialog.Edit1->setText(input->name);
  dialog.Edit6->setText(input->type);
  dialog.Edit2->setText(input->size);
  dialog.Edit3->setText(input->maxLength);
  dialog.Edit4->setText(input->width);
  dialog.Edit5->setText(input->value);
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  return Result(w.Text("name", input->name, dialog.Edit1->text()) &&
                w.Text("value", input->value, dialog.Edit5->text()) &&
                w.NumberIfNotBlank("size", input->size, dialog.Edit2->text()) &&
                w.NumberIfNotBlank("maxLength", input->maxLength, dialog.Edit3->text()) &&
                w.TextIfNotBlank("width", input->width, dialog.Edit4->text()));
}

PropertyEdit EditButton(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<ButtonProperties> button = document.Button(element);
  if (!button) return PropertyEdit::Failed;
  // Only name, value and status are written back; Edit3 and Edit4 are not filled for a button.
  TFormPropInp& dialog = FieldDialog(msg, views, "<BUTTON>", "Status", "MaxLength", "Width");
  dialog.Edit1->setText(button->name);
  dialog.Edit6->setText(button->type);
  dialog.Edit2->setText(button->status);
  dialog.Edit5->setText(button->value);
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  return Result(w.Text("name", button->name, dialog.Edit1->text()) &&
                w.Text("value", button->value, dialog.Edit5->text()) &&
                w.TextIfNotBlank("status", button->status, dialog.Edit2->text()));
}

PropertyEdit EditTextArea(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<TextAreaProperties> area = document.TextArea(element);
  if (!area) return PropertyEdit::Failed;
  TFormPropInp& dialog = FieldDialog(msg, views, "<TEXTAREA>", "Cols", "Rows", "Wrap");
  dialog.Edit1->setText(area->name);
  dialog.Edit6->setText(area->type);
  dialog.Edit2->setText(area->cols);
  dialog.Edit3->setText(area->rows);
  dialog.Edit4->setText(area->wrap);
  dialog.Edit5->setText(area->value);
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  // wrap uses Text, so emptying it removes the attribute, while cols and rows must be whole
  // numbers when given.
  return Result(w.Text("name", area->name, dialog.Edit1->text()) &&
                w.Text("value", area->value, dialog.Edit5->text()) &&
                w.Text("wrap", area->wrap, dialog.Edit4->text()) &&
                w.NumberIfNotBlank("cols", area->cols, dialog.Edit2->text()) &&
                w.NumberIfNotBlank("rows", area->rows, dialog.Edit3->text()));
}

PropertyEdit EditSelect(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<SelectProperties> select = document.Select(element);
  if (!select) return PropertyEdit::Failed;
  TFormPropInp& dialog = FieldDialog(msg, views, "<SELECT>", "Size", "MaxLength", "Width");
  // A list without the attribute has the size 0, which is what the field shows then.
  const QString size = select->size.isEmpty() ? QStringLiteral("0") : select->size;
  dialog.Edit1->setText(select->name);
  dialog.Edit6->setText(select->type);
  dialog.Edit2->setText(size);
  dialog.Edit5->setText(select->value);
  dialog.ListBox1->addItems(select->options);
  for (int i = 0; i < dialog.ListBox1->count(); ++i)
    dialog.ListBox1->item(i)->setFlags(dialog.ListBox1->item(i)->flags() | Qt::ItemIsEditable);
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  // size uses Number rather than NumberIfNotBlank, so a cleared size field fails the chain unless
  // the field was already shown empty.
  return Result(w.Text("name", select->name, dialog.Edit1->text()) &&
                w.Text("value", select->value, dialog.Edit5->text()) &&
                w.Number("size", size, dialog.Edit2->text()) &&
                w.Options(select->options, dialog.OptionTexts()));
}

PropertyEdit EditFont(Messages& msg, Views& views, ElementHandle element) {
  DesignDocument& document = views.Design();
  const std::optional<FontProperties> font = document.Font(element);
  if (!font) return PropertyEdit::Failed;
  auto& dialog =
      KeptDialog<TFormPropFont>(msg, views, [&](QWidget* w) { return new TFormPropFont(msg.Ui(), w); });
  dialog.Sprache = msg.Language();
  dialog.Edit1->setText(font->face);
  dialog.Edit2->setText(font->size);
  dialog.Edit3->setText(font->color);
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  // All three font fields use Text, so an emptied face, size or colour removes its attribute.
  return Result(w.Text("face", font->face, dialog.Edit1->text()) &&
                w.Text("size", font->size, dialog.Edit2->text()) &&
                w.Text("color", font->color, dialog.Edit3->text()));
}

PropertyEdit EditFrame(Messages& msg, Views& views, ElementHandle element, const QString& tagName) {
  DesignDocument& document = views.Design();
  const std::optional<FrameProperties> frame = document.Frame(element);
  if (!frame) return PropertyEdit::Failed;
  auto& dialog = KeptDialog<TFormFInfo>(msg, views, [&](QWidget* w) { return new TFormFInfo(msg.Ui(), w); });
  dialog.Sprache = msg.Language();
  dialog.Edit6->setText(frame->name);
  // noResize counts as set whenever it is present with any text; the combo shows that as True or
  // False.
  const QString resizeFixed = frame->noResize.isEmpty() ? QStringLiteral("False") : QStringLiteral("True");
  if (tagName == QLatin1String("FRAME")) {
    dialog.Arrange("<Frame>", "MarginHeight", "MarginWidth", "Scrolling", true);
    dialog.Edit1->setText(frame->border);
    dialog.Edit2->setText(frame->frameBorder);
    dialog.Edit3->setText(frame->frameSpacing);
    dialog.Edit4->setText(frame->marginHeight);
    dialog.Edit5->setText(frame->marginWidth);
    dialog.Edit8->setText(frame->scrolling);
    dialog.Edit9->setText(frame->src);
    dialog.ComboBox1->setCurrentText(resizeFixed);
  } else if (tagName == QLatin1String("IFRAME")) {
    // The fields an inline frame does not have keep what they showed last.
    dialog.Arrange("<IFrame>", "Height", "Width", "Scrolling", true);
    dialog.Edit9->setText(frame->src);
    dialog.Edit4->setText(frame->height);
    dialog.Edit5->setText(frame->width);
  } else {
    // Any tag other than FRAME and IFRAME lands here, though the dispatcher sends only FRAMESET.
    dialog.Arrange("<Frameset>", "Cols", "Rows", "Bordercolor", false);
    dialog.Edit1->setText(frame->border);
    dialog.Edit2->setText(frame->frameBorder);
    dialog.Edit3->setText(frame->frameSpacing);
    dialog.Edit4->setText(frame->cols);
    dialog.Edit5->setText(frame->rows);
    dialog.Edit8->setText(frame->borderColor);
    // An empty border colour gives an invalid QColor for the swatch; otherwise the text is
    // converted by HTML2Color and FromWindowsColor.
    SetSwatch(dialog.Panel1, frame->borderColor.trimmed().isEmpty()
                                 ? QColor()
                                 : FromWindowsColor(HTML2Color(frame->borderColor)));
  }
  // Cancelling returns before the undo group is opened, so nothing is grouped or written.
  if (msg.Ui().runModal(dialog) != QDialog::Accepted) return PropertyEdit::Cancelled;
  DesignDocument::UndoGroup step(document);
  PropertyWriter w(document, element);
  // name is written for every frame kind, before the fields of its branch.
  bool written = w.Text("name", frame->name, dialog.Edit6->text());
  if (tagName == QLatin1String("FRAME")) {
    // noResize is compared in the "true"/"false" form derived from the shown combo text, so it is
    // written only when the combo changed. Example: an absent noResize shows False, and choosing
    // True writes "true".
    const bool fixed = dialog.ComboBox1->currentText() == QLatin1String("True");
    written =
        written && w.Text("border", frame->border, dialog.Edit1->text()) &&
        w.Text("frameBorder", frame->frameBorder, dialog.Edit2->text()) &&
        w.Text("frameSpacing", frame->frameSpacing, dialog.Edit3->text()) &&
        w.Text("marginHeight", frame->marginHeight, dialog.Edit4->text()) &&
        w.Text("marginWidth", frame->marginWidth, dialog.Edit5->text()) &&
        w.Text("scrolling", frame->scrolling, dialog.Edit8->text()) &&
        w.Text("src", frame->src, dialog.Edit9->text()) &&
        w.Text("noResize", resizeFixed == QLatin1String("True") ? "true" : "false", fixed ? "true" : "false");
  } else if (tagName == QLatin1String("IFRAME")) {
    // For an inline frame only src, height and width follow name; the other fields are neither
    // filled nor written.
    written = written && w.Text("src", frame->src, dialog.Edit9->text()) &&
              w.Text("height", frame->height, dialog.Edit4->text()) &&
              w.Text("width", frame->width, dialog.Edit5->text());
  } else {
    written = written && w.Text("border", frame->border, dialog.Edit1->text()) &&
              w.Text("frameBorder", frame->frameBorder, dialog.Edit2->text()) &&
              w.Text("frameSpacing", frame->frameSpacing, dialog.Edit3->text()) &&
              w.Text("cols", frame->cols, dialog.Edit4->text()) &&
              w.Text("rows", frame->rows, dialog.Edit5->text()) &&
              w.Text("borderColor", frame->borderColor, dialog.Edit8->text());
  }
  return Result(written);
}

} // namespace

std::optional<PropertyEdit> EditWithPropertyDialog(Messages& msg, Views& views, ElementHandle element,
                                                   const QString& tagName) {
  // Tag names are compared case-sensitively, in upper case.
  if (tagName == QLatin1String("TABLE")) return EditTable(msg, views, element);
  if (tagName == QLatin1String("IMG")) return EditImage(msg, views, element);
  if (tagName == QLatin1String("INPUT")) return EditInput(msg, views, element);
  if (tagName == QLatin1String("BUTTON")) return EditButton(msg, views, element);
  if (tagName == QLatin1String("TEXTAREA")) return EditTextArea(msg, views, element);
  if (tagName == QLatin1String("SELECT")) return EditSelect(msg, views, element);
  if (tagName == QLatin1String("FONT")) return EditFont(msg, views, element);
  if (tagName == QLatin1String("FRAME") || tagName == QLatin1String("IFRAME") ||
      tagName == QLatin1String("FRAMESET"))
    return EditFrame(msg, views, element, tagName);
  // A tag with no property dialog gives no result at all, unlike a failed or cancelled edit.
  return std::nullopt;
}

} // namespace tessaro
