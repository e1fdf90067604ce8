/*
 * Carries out the table commands in both views. In the design view a row or cell is found through
 * InspectorCommands::LocateElement, and the page's table elements are changed inside one
 * DesignDocument::UndoGroup per command. In the source view the editor's text and selection go to
 * the SourceTables functions, and the SelectionEdit they return is applied to the editor. The
 * constructor creates the two position dialogs once and registers every handler under its command
 * names. A stored row or cell re-enters the page in a fixed order: a marker on the page, the
 * design-to-source copy, a text replacement, a save, then a reload.
 */
#include "ui/inspector/TableCommands.h"
#include "ui/roles/DesignEditing.h"

#include "core/tables/SourceTables.h"
#include "ui/document/Document.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/ElementRecords.h"
#include "ui/roles/Views.h"
#include "ui/editor/SourceEditor.h"
#include "ui/inspector/InspectorCommands.h"
#include "ui/dialogs/inspector/TFormInsTR.h"
#include "ui/dialogs/inspector/TFormSelTd.h"

#include <QDialog>
#include <QWidget>
#include <algorithm>

namespace tessaro {

namespace {

// Row numbers into the message table that Messages::Msg reads; TellError and the Tell calls show
// the text of that row.
constexpr int kTrNotFoundRow = 3;         // "Tabellenzeile nicht gefunden!"
constexpr int kInvalidSelectionRow = 4;   // "Ungültige Auswahl!"
constexpr int kDeleteRow = 29;            // "Löschen?"
constexpr int kNotFoundRow = 39;          // "nicht gefunden!"
constexpr int kInsertStoredRow = 44;      // "Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen? ..."
constexpr int kAcrossRowsRow = 45;        // "Fehler Auswahl! ... mehrere Tabellenzeilen umfasst."
constexpr int kTwoCellsRow = 46;          // "Bitte wählen Sie mindestens 2 TDs aus!"
constexpr int kTdNotFoundRow = 47;        // "Keine TD gefunden"
constexpr int kTableNotFoundRow = 48;     // "Keine Tabelle gefunden!"
constexpr int kDesignModeFeatureRow = 51; // "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!"

// Written next to the element so that the stored markup can take its place in the source text.
const QString kStoredMarker = QStringLiteral("{NwRw01}");

// Only the start is compared, after trimming and ignoring case, so "  <TR class=x>" counts as
// starting with "<tr".
bool StartsWithTag(const QString& html, const char* tag) {
  return html.trimmed().startsWith(QLatin1String(tag), Qt::CaseInsensitive);
}

} // namespace

TableCommands::TableCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                             ElementRecords& records, DesignEditing& design, InspectorCommands& inspector,
                             QWidget* window)
    : QObject(window), msg_(messages), commands_(commands), views_(views), doc_(document), records_(records), design_(design), inspector_(inspector) {
  // Each dialog is created once and reused by every command, and each run sets its language before
  // showing it.
  FormInsTR = new TFormInsTR(window);
  FormSelTd = new TFormSelTd(window);
  // Both dialogs forward their help topic to the same Messages::ShowHelp.
  const auto help = [this](int topic) { msg_.ShowHelp(topic); };
  FormInsTR->onHelp = help;
  FormSelTd->onHelp = help;

  // Toolbar and menu names can share one handler, such as ToolButtonMerge and Mergecells1, so both
  // entries run the same code.
  const struct {
    const char* name;
    void (TableCommands::*handler)();
  } table[] = {
      {"ToolButtonInsRow", &TableCommands::ToolButtonInsRowClick},
      {"InsertRow1", &TableCommands::InsertRow1Click},
      {"ToolButtonInsTD", &TableCommands::ToolButtonInsTDClick},
      {"InsertColumn1", &TableCommands::InsertColumn1Click},
      {"ToolButtonDelRow", &TableCommands::ToolButtonDelRowClick},
      {"ToolButtonDelTD", &TableCommands::ToolButtonDelTDClick},
      {"ToolButtonDelTable", &TableCommands::ToolButtonDelTableClick},
      {"ToolButtonMerge", &TableCommands::ToolButtonMergeClick},
      {"Mergecells1", &TableCommands::ToolButtonMergeClick},
      {"ToolButtonSplit", &TableCommands::ToolButtonSplitClick},
      {"Splitcell1", &TableCommands::ToolButtonSplitClick},
      {"ButtonColMerge", &TableCommands::ButtonColMergeClick},
      {"Extendedmerge1", &TableCommands::ButtonColMergeClick},
      {"ButtonColSplit", &TableCommands::ButtonColSplitClick},
      {"Spaltensplitten1", &TableCommands::ButtonColSplitClick},
  };
  // The member pointer is captured by value for each entry because the table is local to the
  // constructor and is gone once it returns.
  for (const auto& c : table)
    commands_.RegisterCommand(QString::fromLatin1(c.name), [this, h = c.handler] { (this->*h)(); });
}

bool TableCommands::OnSourcePage() const {
  return views_.CurrentPage() == Page::Source;
}

QString TableCommands::NotFoundText() const {
  return msg_.Msg(kNotFoundRow);
}

void TableCommands::TellError(int row) {
  msg_.Tell(msg_.Msg(row), MsgIcon::Error);
}

// The walk starts at `from` itself, so an element that has the tag is its own answer, and the
// match is tested before the stop tags. Looking for TD from text that lies in a TABLE but in no
// cell stops at TABLE when stopAt is TABLE. A failing TagName ends the walk with none.
ElementHandle TableCommands::Enclosing(ElementHandle from, const QString& tagName, const QString& stopAt) {
  DesignDocument& page = views_.Design();
  for (ElementHandle el = from; el; el = page.ParentElement(el)) {
    const std::optional<QString> tag = page.TagName(el);
    if (!tag) return {};
    if (*tag == tagName) return el;
    if (*tag == QLatin1String("BODY") || *tag == QLatin1String("HTML") ||
        (!stopAt.isEmpty() && *tag == stopAt))
      return {};
  }
  // Reached when ParentElement gives none before any stop tag was met.
  return {};
}

// ---------------------------------------------------------------------------------------------
// Insertion

void TableCommands::ToolButtonInsRowClick() {
  InsertRowOrCell(false);
}

void TableCommands::InsertRow1Click() {
  InsertRowOrCell(false);
}

void TableCommands::ToolButtonInsTDClick() {
  InsertRowOrCell(true);
}

void TableCommands::InsertColumn1Click() {
  InsertRowOrCell(true);
}

// The source view inserts by text; the design view locates the row or cell around the selection
// first (with the offer of the stored element when the selection was a text one).
void TableCommands::InsertRowOrCell(bool cell) {
  if (OnSourcePage()) {
    InsertSourceRowOrCell(cell);
    return;
  }
  // LocateElement compares upper-case tag names.
  const QString tag = cell ? QStringLiteral("TD") : QStringLiteral("TR");
  // The action runs only when LocateElement finds the element, and offerStored chooses between
  // offering the stored element and a plain new row or cell.
  const bool found =
      inspector_.LocateElement(cell ? InspectorCommands::Sender::InsTD : InspectorCommands::Sender::InsRow,
                               tag, [this, cell](ElementHandle element, bool offerStored) {
                                 if (cell)
                                   offerStored ? InsertCellOffering(element) : InsertDesignCell(element);
                                 else
                                   offerStored ? InsertRowOffering(element) : InsertDesignRow(element);
                               });
  // The tag is put in front of the not-found text, for example "TR" followed by that row's text.
  if (!found) msg_.Tell(tag + NotFoundText(), MsgIcon::None);
}

void TableCommands::InsertRowOffering(ElementHandle row) {
  // The stored row goes in through the source text and a save: only a page in design mode is the
  // document as the user edits it.
  const QString stored = records_.PreviousTableHtml;
  // All four conditions must hold. A stored cell never passes the "<tr" test here, and a No falls
  // through to a new row.
  if (views_.DesignModeOn() && !stored.trimmed().isEmpty() && StartsWithTag(stored, "<tr") &&
      msg_.Ui().message(msg_.Msg(kInsertStoredRow), QStringLiteral("Tessaro"), MsgIcon::Question,
                        MsgButtons::YesNo) == Answer::Yes) {
    FormInsTR->Sprache = msg_.Language();
    msg_.Ui().runModal(*FormInsTR);
    // Cancel here cancels the insertion: the user did not ask for a new row instead.
    if (!FormInsTR->Abbruch) InsertStoredElement(row, FormInsTR->Vor >= 1);
    return;
  }
  InsertDesignRow(row);
}

void TableCommands::InsertCellOffering(ElementHandle cell) {
  const QString stored = records_.PreviousTableHtml;
  // Unlike the row case, the cell dialog's result code decides, not a field: a rejected dialog
  // inserts nothing.
  if (views_.DesignModeOn() && !stored.trimmed().isEmpty() && StartsWithTag(stored, "<td") &&
      msg_.Ui().message(msg_.Msg(kInsertStoredRow), QStringLiteral("Tessaro"), MsgIcon::Question,
                        MsgButtons::YesNo) == Answer::Yes) {
    FormSelTd->Sprache = msg_.Language();
    if (msg_.Ui().runModal(*FormSelTd) == QDialog::Accepted)
      InsertStoredElement(cell, FormSelTd->Position >= 1);
    return;
  }
  InsertDesignCell(cell);
}

void TableCommands::InsertDesignRow(ElementHandle row) {
  DesignDocument& page = views_.Design();
  if (page.TagName(row).value_or(QString()) != QLatin1String("TR")) return;
  // At least one cell, so a row that reports no cells still gets one; a row with 3 cells gives a
  // new row of 3.
  const int cells = std::max<int>(1, int(page.Cells(row).size()));
  const std::optional<int> rowIndex = page.RowIndex(row);
  const ElementHandle table = Enclosing(row, QStringLiteral("TABLE"));
  if (!table || !rowIndex) {
    msg_.Tell(msg_.Msg(kTableNotFoundRow), MsgIcon::Warning);
    return;
  }
  FormInsTR->Sprache = msg_.Language();
  msg_.Ui().runModal(*FormInsTR);
  if (FormInsTR->Abbruch) return;
  // Closed without a choice: the new row goes at the end.
  const int index = FormInsTR->Vor == -1 ? -1 : *rowIndex + FormInsTR->Vor;
  // The new row and all its cells form one undo step, which closes when `step` leaves scope.
  DesignDocument::UndoGroup step(page);
  const ElementHandle added = page.InsertRow(table, index);
  // Cells are appended with index -1, and a refused InsertRow ends the loop before any cell.
  for (int i = 0; added && i < cells; ++i) {
    const ElementHandle cell = page.InsertCell(added, -1);
    if (cell) page.SetInnerText(cell, QStringLiteral("This is a new inserted row"));
  }
}

void TableCommands::InsertDesignCell(ElementHandle cell) {
  DesignDocument& page = views_.Design();
  FormSelTd->Sprache = msg_.Language();
  // The dialog comes before the tag check, so a non-TD element is reported only after the user
  // chose a position.
  if (msg_.Ui().runModal(*FormSelTd) != QDialog::Accepted) return;
  if (page.TagName(cell).value_or(QString()) != QLatin1String("TD")) {
    TellError(kInvalidSelectionRow);
    return;
  }
  const std::optional<int> cellIndex = page.CellIndex(cell);
  const ElementHandle row = Enclosing(cell, QStringLiteral("TR"));
  if (!cellIndex || !row) return;
  const int count = int(page.Cells(row).size());
  // Position is added to the cell's index and held at 0 or more. In a 3-cell row, cell 2 with
  // Position 1 gives 3, which is past the last index 2 and so becomes -1, the append.
  int index = std::max(0, *cellIndex + FormSelTd->Position);
  if (index > count - 1) index = -1;
  DesignDocument::UndoGroup step(page);
  const ElementHandle added = page.InsertCell(row, index);
  if (added) page.SetInnerText(added, QStringLiteral("This is a new inserted cell"));
}

void TableCommands::InsertStoredElement(ElementHandle element, bool behind) {
  DesignDocument& page = views_.Design();
  const QString stored = records_.PreviousTableHtml;
  // The marker is written as text beside the element; if the page refuses, nothing else has
  // changed.
  if (!page.InsertAdjacentText(element, behind ? QStringLiteral("afterEnd") : QStringLiteral("beforeBegin"),
                               kStoredMarker))
    return;
  // The page with the marker is copied into the source editor, so the marker shows where in the
  // text the stored markup belongs.
  design_.DesignToSource();
  SourceEditor& editor = views_.Editor();
  QString text = editor.FullText();
  if (!text.contains(kStoredMarker, Qt::CaseInsensitive)) {
    // The page did not come back into the source (it is not the document's file): the marker
    // must not stay on the page either.
    page.Undo();
    return;
  }
  // Every occurrence of the marker, in any case, becomes the stored markup.
  text.replace(kStoredMarker, stored, Qt::CaseInsensitive);
  editor.ReplaceWholeText(text);
  if (!doc_.SaveNow()) {
    // The page would come from a file without the element: the page stays as it was and the
    // source follows it again (the user was told why the file could not be written).
    page.Undo();
    design_.DesignToSource();
    return;
  }
  // Only after a successful save does the design view load the document again, now holding the
  // stored element.
  design_.ReloadDesignView();
}

// ---------------------------------------------------------------------------------------------
// Deletion

void TableCommands::DeleteSourceElement(void (InspectorCommands::*select)(), bool rowOrTable) {
  (inspector_.*select)();
  const ElementRecords& records = records_;
  // The select command sets these flags. When the caret lay in no matching element, the delete
  // stops without asking. Rows and tables share RowOrTableSelected.
  if (!(rowOrTable ? records.RowOrTableSelected : records.CellSelected)) return;
  if (msg_.Ui().message(msg_.Msg(kDeleteRow), QStringLiteral("Tessaro"), MsgIcon::Question,
                        MsgButtons::YesNo) != Answer::Yes)
    return;
  SourceEditor& editor = views_.Editor();
  const int start = editor.SelStart();
  // The selection is replaced by nothing, and the caret is left where it began with no selection.
  editor.ReplaceRange(start, editor.SelLength(), QString(), start, 0);
}

void TableCommands::DeleteElement(void (InspectorCommands::*select)(), bool rowOrTable,
                                  InspectorCommands::Sender sender, const QString& tag) {
  if (OnSourcePage()) {
    DeleteSourceElement(select, rowOrTable);
    return;
  }
  // In the design view the delete itself is the Sender's action inside LocateElement; only the
  // not-found case is handled here.
  if (!inspector_.LocateElement(sender, tag)) msg_.Tell(tag + NotFoundText(), MsgIcon::None);
}

void TableCommands::ToolButtonDelRowClick() {
  DeleteElement(&InspectorCommands::ToolButton11Click, true, InspectorCommands::Sender::DelRow,
                QStringLiteral("TR"));
}

void TableCommands::ToolButtonDelTDClick() {
  DeleteElement(&InspectorCommands::ToolButton8Click, false, InspectorCommands::Sender::DelTD,
                QStringLiteral("TD"));
}

void TableCommands::ToolButtonDelTableClick() {
  DeleteElement(&InspectorCommands::ToolButton12Click, true, InspectorCommands::Sender::DelTable,
                QStringLiteral("TABLE"));
}

// ---------------------------------------------------------------------------------------------
// Merging and splitting

void TableCommands::ToolButtonMergeClick() {
  if (!OnSourcePage()) {
    MergeDesignCells();
    return;
  }
  SourceEditor& editor = views_.Editor();
  const Selection sel{editor.SelStart(), editor.SelLength()};
  // The result carries the text edit, the count of merged cells, an error row (0 for none) and
  // whether the document is to be saved.
  const SourceTableEdit merge = MergeSourceCells(editor.FullText(), sel);
  MergedCellCount = merge.mergedCellCount;
  // An error is shown first; the edit may still follow when the result says the text changed.
  if (merge.errorRow != 0) TellError(merge.errorRow);
  if (!merge.edit.changed) return;
  const SelectionEdit& e = merge.edit;
  if (sel.start > 0)
    editor.ReplaceRange(e.replaced.start, e.replaced.length, e.replacement, e.after.start, e.after.length);
  // The save's result is not checked here.
  if (merge.saveDocument) doc_.SaveNow();
}

void TableCommands::ToolButtonSplitClick() {
  if (!OnSourcePage()) {
    // The offerStored flag is ignored: a split runs the same way from a caret or from a selected
    // cell.
    const bool found = inspector_.LocateElement(InspectorCommands::Sender::Split, QStringLiteral("TD"),
                                                [this](ElementHandle cell, bool) { SplitDesignCell(cell); });
    if (!found) msg_.Tell(QStringLiteral("TD") + NotFoundText(), MsgIcon::None);
    return;
  }
  SourceEditor& editor = views_.Editor();
  // MergedCellCount stays -1 while the split runs and returns to 0 on both the error path and the
  // success path.
  MergedCellCount = -1;
  const SourceTableEdit split = SplitSourceCell(editor.FullText(), {editor.SelStart(), editor.SelLength()});
  if (split.errorRow != 0) {
    MergedCellCount = 0;
    TellError(split.errorRow);
    return;
  }
  const SelectionEdit& e = split.edit;
  editor.ReplaceRange(e.replaced.start, e.replaced.length, e.replacement, e.after.start, e.after.length);
  MergedCellCount = 0;
  // After the cell's text was split, the cell insertion runs as from the menu, so in the source
  // view the position dialog follows.
  InsertColumn1Click();
}

void TableCommands::SplitDesignCell(ElementHandle cell) {
  DesignDocument& page = views_.Design();
  if (page.TagName(cell).value_or(QString()) != QLatin1String("TD")) return;
  const std::optional<int> span = page.ColSpan(cell);
  const std::optional<int> index = page.CellIndex(cell);
  if (!span || !index) return;
  DesignDocument::UndoGroup step(page);
  // A span of 3 becomes 2 and a new cell follows, so the row keeps its width; a span of 1 stays 1
  // and the new cell adds a column.
  page.SetColSpan(cell, *span >= 2 ? *span - 1 : 1);
  const ElementHandle row = Enclosing(cell, QStringLiteral("TR"));
  if (!row) {
    msg_.Tell(msg_.Msg(kTrNotFoundRow), MsgIcon::Warning);
    return;
  }
  if (const ElementHandle added = page.InsertCell(row, *index + 1))
    page.SetInnerText(added, QStringLiteral("Splitted cell"));
  // Only a cell that spanned one column widened its row, so only then are the other rows adjusted.
  if (*span != 1) return;
  // The new cell added a column to this row: the other rows widen the cell in that column so the
  // columns stay aligned.
  const ElementHandle table = Enclosing(row, QStringLiteral("TABLE"));
  if (!table) return;
  const QList<ElementHandle> rows = page.Rows(table);
  const int own = page.RowIndex(row).value_or(-1);
  if (rows.size() <= 1) return;
  int column = *index + 1;
  for (int r = 0; r < rows.size(); ++r) {
    if (r == own) continue;
    const QList<ElementHandle> cells = page.Cells(rows.at(r));
    // A shorter row widens its last cell instead. With column 3 and a row of 2 cells, cell 1 is
    // widened, and the lowered column carries on to the later rows.
    if (cells.size() - 1 < column) column = int(cells.size()) - 1;
    // A row with no cells is left as it is.
    if (column < 0) continue;
    const ElementHandle widened = cells.at(column);
    page.SetColSpan(widened, page.ColSpan(widened).value_or(1) + 1);
  }
}

TextRangeHandle TableCommands::MergeRange() {
  if (!views_.Browser().HasDocument()) return {};
  DesignDocument& page = views_.Design();
  const std::optional<SelectionKind> kind = page.SelectionType();
  // A control selection, where an element rather than text is selected, gives none without a
  // message.
  if (!kind || *kind == SelectionKind::Control) return {};
  const TextRangeHandle range = page.CreateTextRange();
  if (!range) TellError(kInvalidSelectionRow);
  return range;
}

ElementHandle TableCommands::FlattenIntoCell(TextRangeHandle range, const QString& text) {
  DesignDocument& page = views_.Design();
  // All markup inside the selection goes; its text stays where the selection began.
  page.RangeSetText(range, text);
  page.RangeCollapse(range, true);
  // A cell is only the one around the text: the walk does not leave its own table.
  const ElementHandle cell =
      Enclosing(page.RangeParentElement(range), QStringLiteral("TD"), QStringLiteral("TABLE"));
  // When no cell is found, the user is told and the caller gets none.
  if (!cell) msg_.Tell(msg_.Msg(kTdNotFoundRow), MsgIcon::Information);
  return cell;
}

int TableCommands::SpannedColumns(int cells) {
  DesignDocument& page = views_.Design();
  // The cell count is the fallback whenever the starting cell cannot be found.
  int columns = std::max(1, cells);
  // Where the selection starts, taken before the merge changes the row.
  const TextRangeHandle start = page.CreateTextRange();
  if (!start) return columns;
  page.RangeCollapse(start, true);
  const ElementHandle cell =
      Enclosing(page.RangeParentElement(start), QStringLiteral("TD"), QStringLiteral("TABLE"));
  // Only the start position was needed, so the range is released at once.
  page.ReleaseRange(start);
  const ElementHandle row = cell ? page.ParentElement(cell) : ElementHandle{};
  const std::optional<int> index = cell ? page.CellIndex(cell) : std::nullopt;
  if (!row || !index) return columns;
  const QList<ElementHandle> rowCells = page.Cells(row);
  // Each merged cell gives all the columns it spans; cells the row does not have count one each.
  columns = 0;
  for (int i = *index; i < *index + cells; ++i)
    columns += i < rowCells.size() ? std::max(1, page.ColSpan(rowCells.at(i)).value_or(1)) : 1;
  return std::max(1, columns);
}

void TableCommands::MergeDesignCells() {
  const TextRangeHandle range = MergeRange();
  if (!range) return;
  DesignDocument& page = views_.Design();
  const QString html = page.RangeHtmlText(range).value_or(QString());
  // Two or more row ends in the selected markup mean the selection covers more than one row.
  if (CountRowEnds(html) >= 2) {
    page.ReleaseRange(range);
    TellError(kAcrossRowsRow);
    return;
  }
  const int cells = CountCellEnds(html);
  if (cells <= 1) {
    page.ReleaseRange(range);
    TellError(kTwoCellsRow);
    return;
  }
  // Counted before the flattening, which changes the row that the count reads.
  const int columns = SpannedColumns(cells);
  DesignDocument::UndoGroup step(page);
  // The cells' texts joined by one blank, as the source view's merge joins them.
  const ElementHandle first = FlattenIntoCell(range, page.RangeTextJoiningCells(range).value_or(QString()));
  if (first) {
    page.RangeMoveToElementText(range, first);
    page.RangeSelect(range);
    const QString content = page.InnerHtml(first).value_or(QString());
    const ElementHandle row = page.ParentElement(first);
    const int index = page.CellIndex(first).value_or(0);
    // Empty outer text removes the first cell itself; its content was saved just before.
    if (page.SetOuterText(first, QString())) {
      // The cell that followed the removed one takes its place and the merged content.
      const QList<ElementHandle> left = row ? page.Cells(row) : QList<ElementHandle>{};
      if (!left.isEmpty()) {
        // The index is held to the last cell. Removing cell 0 makes the former second cell the
        // target, and its content follows the merged content. Removing the last cell targets the
        // new last cell, and the content goes after its own.
        const ElementHandle target = left.at(std::min<int>(index, int(left.size()) - 1));
        if (!content.trimmed().isEmpty()) {
          const QString own = page.InnerHtml(target).value_or(QString());
          page.SetInnerHtml(target, index < left.size() ? content + own : own + content);
        }
        // The colspan is set even when there was no content to move.
        page.SetColSpan(target, columns);
      }
    }
  }
  page.ReleaseRange(range);
}

void TableCommands::MergeCellsVertically() {
  const TextRangeHandle range = MergeRange();
  if (!range) return;
  DesignDocument& page = views_.Design();
  DesignDocument::UndoGroup step(page);
  const ElementHandle cell = FlattenIntoCell(range, page.RangeText(range).value_or(QString()));
  if (cell) {
    page.RangeMoveToElementText(range, cell);
    page.RangeSelect(range);
    const QString content = page.InnerHtml(cell).value_or(QString());
    const int index = page.CellIndex(cell).value_or(0);
    const int span = std::max(1, page.RowSpan(cell).value_or(1));
    const ElementHandle row = Enclosing(cell, QStringLiteral("TR"));
    const ElementHandle table = row ? Enclosing(row, QStringLiteral("TABLE")) : ElementHandle{};
    const QList<ElementHandle> rows = table ? page.Rows(table) : QList<ElementHandle>{};
    const int rowIndex = row ? page.RowIndex(row).value_or(-1) : -1;
    // The cell's own row span is skipped: a cell in row 1 that spans 2 rows merges with row 3.
    const int below = rowIndex + span;
    if (rowIndex >= 0 && below < rows.size()) {
      const QList<ElementHandle> lowerCells = page.Cells(rows.at(below));
      int lowerSpan = 1;
      if (index < lowerCells.size()) {
        const ElementHandle lower = lowerCells.at(index);
        page.SetInnerHtml(cell, content + QLatin1Char(' ') + page.InnerHtml(lower).value_or(QString()));
        lowerSpan = std::max(1, page.RowSpan(lower).value_or(1));
      }
      // The lower cell is deleted only when its row keeps another cell; otherwise its content was
      // copied and the cell stays.
      if (lowerCells.size() > 1 && index < lowerCells.size()) page.DeleteCell(rows.at(below), index);
      // A span of 2 joined with a lower cell of span 1 gives 3.
      page.SetRowSpan(cell, span + lowerSpan);
    }
  }
  page.ReleaseRange(range);
}

void TableCommands::SplitCellVertically() {
  const TextRangeHandle range = MergeRange();
  if (!range) return;
  DesignDocument& page = views_.Design();
  DesignDocument::UndoGroup step(page);
  const ElementHandle cell = FlattenIntoCell(range, page.RangeText(range).value_or(QString()));
  if (cell) {
    page.RangeMoveToElementText(range, cell);
    page.RangeSelect(range);
    const int index = page.CellIndex(cell).value_or(0);
    const int span = std::max(1, page.RowSpan(cell).value_or(1));
    const ElementHandle row = Enclosing(cell, QStringLiteral("TR"));
    const ElementHandle table = row ? Enclosing(row, QStringLiteral("TABLE")) : ElementHandle{};
    const std::optional<int> rowIndex = row ? page.RowIndex(row) : std::nullopt;
    if (table && rowIndex) {
      const QList<ElementHandle> rows = page.Rows(table);
      if (span > 1) {
        // The lowest row the cell covered gets a cell of its own.
        const int target = std::min<int>(*rowIndex + span - 1, int(rows.size()) - 1);
        const QList<ElementHandle> targetCells = page.Cells(rows.at(target));
        // Held to the cell count, where the insert appends.
        const int at = std::min<int>(index, int(targetCells.size()));
        if (const ElementHandle added = page.InsertCell(rows.at(target), at))
          page.SetInnerText(added, QStringLiteral("Splitted row."));
        page.SetRowSpan(cell, span - 1);
      } else {
        // For a cell spanning one row, each other cell of its row is stretched over two rows and a
        // new one-cell row goes in below, so the new row's only cell sits under this cell.
        for (const ElementHandle other : page.Cells(row))
          if (other != cell) page.SetRowSpan(other, 2);
        // For the last row the new row is appended with -1.
        const int below = *rowIndex + 1 < rows.size() ? *rowIndex + 1 : -1;
        if (const ElementHandle added = page.InsertRow(table, below)) page.InsertCell(added, -1);
      }
    }
  }
  page.ReleaseRange(range);
}

void TableCommands::ButtonColMergeClick() {
  // The vertical merge and split work only in the design view; the source view only tells the user
  // to switch.
  if (OnSourcePage())
    msg_.Tell(msg_.Msg(kDesignModeFeatureRow), MsgIcon::Information);
  else
    MergeCellsVertically();
}

void TableCommands::ButtonColSplitClick() {
  if (OnSourcePage())
    msg_.Tell(msg_.Msg(kDesignModeFeatureRow), MsgIcon::Information);
  else
    SplitCellVertically();
}

// ---------------------------------------------------------------------------------------------
// Source view insertion

void TableCommands::InsertSourceRowOrCell(bool isCell) {
  bool behind = false;
  if (isCell) {
    FormSelTd->Sprache = msg_.Language();
    if (msg_.Ui().runModal(*FormSelTd) != QDialog::Accepted) return;
    // Position 1 or more puts the new cell behind the caret's cell.
    behind = FormSelTd->Position > 0;
  } else {
    FormInsTR->Sprache = msg_.Language();
    msg_.Ui().runModal(*FormInsTR);
    // A Vor of -1 ends the command here, while the design view appends a row in that case.
    if (FormInsTR->Vor < 0) return;
    behind = FormInsTR->Vor > 0;
  }
  SourceEditor& editor = views_.Editor();
  // The qualified name calls the SourceTables function and not this member of the same name.
  const SelectionEdit e = tessaro::InsertSourceRowOrCell(
      editor.FullText(), {editor.SelStart(), editor.SelLength()}, isCell, behind);
  if (!e.changed) return;
  editor.ReplaceRange(e.replaced.start, e.replaced.length, e.replacement, e.after.start, e.after.length);
}

} // namespace tessaro
