// The two fragment placements every insert command uses: into the source text and into the page.
#include "core/fragments/FixedFragments.h"
#include "engine/DesignDocument.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

namespace tessaro {

void TMainForm::InsertSourceFragment(const QString& fragment, Placement placement) {
  if (placement == Placement::TextStart) {
    // As one step the user can undo, so the editing history before it stays.
    SynMemo1->ReplaceWholeText(fragment + SynMemo1->FullText());
    SynMemo1->SetSelection(0, 0);
    return;
  }
  // The selected text stays behind the fragment and the caret ends behind the fragment.
  if (placement == Placement::CollapseThenInsert) SynMemo1->SetSelection(SynMemo1->SelStart(), 0);
  const QString selected = SynMemo1->selectedText();
  SynMemo1->beginUndoAction();
  SynMemo1->replaceSelectedText(PlaceFragment(fragment, selected, placement));
  SynMemo1->endUndoAction();
}

void TMainForm::InsertDesignFragment(const QString& fragment) {
  if (!WebBrowser1->HasDocument()) return;
  // At the start of the selection, as written, as one step of the page's undo history; a selected
  // image, table or form field takes nothing.
  if (Design().PasteHtmlAtSelectionStart(fragment) || Design().LastError().contains("control")) return;
  if (Design().LastStatus() == BridgeReply::Status::PageGone) return;
  Tell(LanguageFlag == 0 ? "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen "
                           "umfasst."
                         : "Selection error! Do not select a range across several table rows.",
       MsgIcon::Error);
}

} // namespace tessaro
