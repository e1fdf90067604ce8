#pragma once
// The table structure commands: insert a row or a cell before or behind the current one (or the
// row or cell cut or copied before), delete a row, cell or table, merge the selected cells, split
// a cell, and merge or split cells across rows. The design view changes the page's table
// elements, each command one step of its undo history; the source view changes the text.
#include "engine/DesignDocument.h"
#include "ui/inspector/InspectorCommands.h"

#include <QObject>
#include <QString>

class QWidget;

namespace tessaro {

class DesignEditing;

class Messages;
class CommandRegistry;
class Views;
class Document;
struct ElementRecords;
class TFormInsTR;
class TFormSelTd;

class TableCommands : public QObject {
  Q_OBJECT
public:
  TableCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                ElementRecords& records, DesignEditing& design, InspectorCommands& inspector, QWidget* window);

  void ToolButtonInsRowClick();
  void InsertRow1Click();
  void ToolButtonInsTDClick();
  void InsertColumn1Click();
  void ToolButtonDelRowClick();
  void ToolButtonDelTDClick();
  void ToolButtonDelTableClick();
  void ToolButtonMergeClick();
  void ToolButtonSplitClick();
  void ButtonColMergeClick();
  void ButtonColSplitClick();

  // Design view.
  void InsertDesignRow(ElementHandle row);
  void InsertDesignCell(ElementHandle cell);
  void SplitDesignCell(ElementHandle cell);
  // The row or cell cut or copied before goes in before or behind the element; the document is
  // saved and shown again.
  void InsertStoredElement(ElementHandle element, bool behind);
  void MergeDesignCells();
  void MergeCellsVertically();
  void SplitCellVertically();
  // Source view.
  void InsertSourceRowOrCell(bool isCell);

  TFormInsTR* FormInsTR = nullptr;
  TFormSelTd* FormSelTd = nullptr;
  // Cells counted by the last text merge; -1 while a source-view split runs.
  int MergedCellCount = 0;

private:
  bool OnSourcePage() const;
  QString NotFoundText() const;
  // After the row (cell) was found from the caret: the stored row (cell) is offered when there is
  // one, else a new row (cell) goes in.
  void InsertRowOrCell(bool cell);
  void InsertRowOffering(ElementHandle row);
  void InsertCellOffering(ElementHandle cell);
  // Source view: selects the element with the select command, then deletes it after a Yes.
  void DeleteSourceElement(void (InspectorCommands::*select)(), bool rowOrTable);
  // The delete commands: select and delete in the source view, locate and cut in the design view.
  void DeleteElement(void (InspectorCommands::*select)(), bool rowOrTable, InspectorCommands::Sender sender,
                     const QString& tag);
  // The nearest enclosing element with this tag, never above the body; none when the walk leaves
  // `stopAt` (a tag name) behind first.
  ElementHandle Enclosing(ElementHandle from, const QString& tagName, const QString& stopAt = {});
  // The design view's text selection (or caret) as a range for the merges; none when the command
  // stops (the user told where there is something to tell).
  TextRangeHandle MergeRange();
  // The range's content replaced by `text` (its plain text) and the range collapsed to its start;
  // the cell that holds it then, none (after the message) when it lies in no cell.
  ElementHandle FlattenIntoCell(TextRangeHandle range, const QString& text);
  // The columns the `cells` cells from where the range starts span together.
  int SpannedColumns(int cells);
  void TellError(int row);

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  Document& doc_;
  ElementRecords& records_;
  DesignEditing& design_;
  InspectorCommands& inspector_;
};

} // namespace tessaro
