#pragma once
// The element commands: find the table, row, cell, form or block around the selection, select,
// copy or cut it, replace a block by its content, and show or edit an element's properties. In
// the design view they work on the page's elements; in the source view the select commands find
// the element by its tags in the text.
#include "engine/DesignDocument.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tessaro {

class DesignEditing;

class Messages;
class CommandRegistry;
class Views;
struct ElementRecords;
class FormattingCommands;
class InsertionCommands;
class TFormSelect;
class TFormProperty;

class InspectorCommands : public QObject {
  Q_OBJECT
public:
  InspectorCommands(Messages& messages, CommandRegistry& commands, Views& views, ElementRecords& records,
                    DesignEditing& design, FormattingCommands& formatting, InsertionCommands& insertion,
                    QWidget* window);

  // The control that started a locate: it decides what happens to the element found.
  enum class Sender { Select, Property, InsRow, InsTD, Split, DelRow, DelTD, DelTable, NoDiv };
  // What a table command does with the element found. `offerStored`: the element was found from
  // a text selection or the caret, where the stored row or cell may be offered; from a selected
  // control the plain operation runs.
  using ElementAction = std::function<void(ElementHandle element, bool offerStored)>;

  // LocateElement: finds the element with this tag name (upper case) around the design-view
  // selection, records it, selects it and performs the sender's action (`action` for the table
  // senders). True only when it was found outside a frameset document.
  bool LocateElement(Sender sender, const QString& tagName, const ElementAction& action = {});
  // The start tags of the element and of its parent, for the information dialog.
  void RememberElementTags(ElementHandle element);
  // The chooser from the element outwards, then the property dialog of the element chosen.
  void EditElementProperties(ElementHandle element);
  // Source view: selects the table, row, cell or form around the caret; true when selected.
  bool SelectSourceElement(const QString& startText, const QString& endTag);

  void ToolButton8Click();  // select cell
  void ToolButton11Click(); // select row
  void ToolButton12Click(); // select table
  void ToolButton19Click(); // select form
  void ToolButtonPropertyClick();
  void Showproperties1Click() { ToolButtonPropertyClick(); }
  void ToolButtonNoDivClick();

  TFormSelect* FormSelect = nullptr;
  TFormProperty* FormProperty = nullptr;

private:
  bool OnSourcePage() const;
  // The select command of one tag in whichever view shows; `notFound` follows the tag.
  void SelectCommand(const QString& tagName, const QString& startText, const QString& endTag,
                     const QString& notFound);
  QString NotFoundText() const;
  void DoSenderAction(Sender sender, ElementHandle element, bool textPath, const ElementAction& action);
  void ReplaceByContent(ElementHandle element);
  // Each returns false when the page refused a call or a number field held no number.
  bool EditCell(ElementHandle element);
  bool EditBlock(ElementHandle element, const QString& tagName);
  bool EditForm(ElementHandle element);
  bool EditLink(ElementHandle element);
  void ShowInformation(ElementHandle element);
  void TellUnexpectedError();

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  ElementRecords& records_;
  DesignEditing& design_;
  FormattingCommands& formatting_;
  InsertionCommands& insertion_;
};

} // namespace tessaro
