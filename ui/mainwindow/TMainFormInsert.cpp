// Insert commands that need no dialog, in the source view and in the design view.
#include "core/fragments/FixedFragments.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessaro {

namespace {
constexpr int kSourcePage = 0;

// Turns text into a JavaScript string literal. The text goes into a one-element JSON array such as
// ["a\"b"], written compactly, and the leading [ and trailing ] are cut off. That leaves "a\"b"
// with its quotes and escapes, ready to drop into the script as the function's argument.
QString JsString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
} // namespace

// Builds the new text with PlaceFragment from the fragment and the current selection, then puts it
// in place of the selection. The begin/end undo pair makes the whole insertion one step the user
// can undo.
void TMainForm::InsertSourceFragment(const QString& fragment, int placement) {
  const QString selected = SynMemo1->selectedText();
  SynMemo1->beginUndoAction();
  SynMemo1->replaceSelectedText(PlaceFragment(fragment, selected, Placement(placement)));
  SynMemo1->endUndoAction();
}

// Without a loaded page nothing is inserted and no message appears.
void TMainForm::InsertDesignFragment(const QString& fragment) {
  if (!WebBrowser1->HasDocument()) return;
  // Range insertion keeps the fragment as written (the engine's own insertHTML merges and unwraps).
  const QString script = QStringLiteral(R"((function (html) {
      var sel = document.getSelection();
      if (!sel || sel.rangeCount === 0) return 'none';
      var r = sel.getRangeAt(0);
      if (window.__tessaro.selectedControl()) return 'control';
      var at = r.cloneRange();
      at.collapse(true);
      at.insertNode(at.createContextualFragment(html));
      return 'ok';
    })(%1))")
                             .arg(JsString(fragment));
  // The selection message is shown only when Eval gives no result at all. Any returned string,
  // whether 'ok', 'none' or 'control', ends the call silently.
  const std::optional<QString> result = WebBrowser1->Eval(script);
  if (!result)
    Ui().message(LanguageFlag == 0
                     ? "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen "
                       "umfasst."
                     : "Selection error! Do not select a range across several table rows.",
                 "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

// Each insert command checks the active page. Page 0 edits the source text; any other page goes to
// the design view.
void TMainForm::Linebreak1Click() {
  if (ActivePage() == kSourcePage)
    InsertSourceFragment(QStringLiteral("<br />"), int(Placement::After));
  else
    InsertDesignFragment(QStringLiteral("<br />"));
}

// In the design view the engine's own command is used instead of a fragment.
void TMainForm::Horizontalline1Click() {
  if (ActivePage() == kSourcePage)
    InsertSourceFragment(HorizontalRuleFragment(), int(Placement::After));
  else
    WebBrowser1->ExecCommand("InsertHorizontalRule");
}

void TMainForm::Selectbox1Click() {
  if (ActivePage() == kSourcePage)
    InsertSourceFragment(SelectListFragment(false), int(Placement::Before));
  else // the engine has no command of its own for it
    InsertDesignFragment(QStringLiteral("<select size=\"3\"></select>"));
}

void TMainForm::Dropdownlist1Click() {
  if (ActivePage() == kSourcePage)
    InsertSourceFragment(SelectListFragment(true), int(Placement::Before));
  else
    InsertDesignFragment(QStringLiteral("<select></select>"));
}

// In the design view the script skeleton is only shown in a message box, not inserted.
void TMainForm::Script1Click() {
  if (ActivePage() == kSourcePage)
    InsertSourceFragment(ScriptSkeletonFragment(), int(Placement::Replace));
  else
    Ui().message(ScriptSkeletonFragment(), "Tessaro", MsgIcon::Information, MsgButtons::Ok);
}

} // namespace tessaro
