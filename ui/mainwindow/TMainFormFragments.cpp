// The two fragment placements every insert command uses: into the source text and into the page.
#include "core/fragments/FixedFragments.h"
#include "ui/editor/SourceEditor.h"
#include "ui/mainwindow/TMainForm.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tessaro {

namespace {

QString JsString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
} // namespace

void TMainForm::InsertSourceFragment(const QString& fragment, Placement placement) {
  const QString selected = SynMemo1->selectedText();
  SynMemo1->beginUndoAction();
  SynMemo1->replaceSelectedText(PlaceFragment(fragment, selected, placement));
  SynMemo1->endUndoAction();
}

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
  const std::optional<QString> result = WebBrowser1->Eval(script);
  if (!result)
    Ui().message(LanguageFlag == 0
                     ? "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen "
                       "umfasst."
                     : "Selection error! Do not select a range across several table rows.",
                 "Tessaro", MsgIcon::Error, MsgButtons::Ok);
}

} // namespace tessaro
