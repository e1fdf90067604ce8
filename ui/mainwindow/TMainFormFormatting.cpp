// What the formatting commands need of the page beyond the engine's editing commands: the
// selection as a range, replacing it by a fragment, and the simple text window shown modally.
#include "engine/DesignDocument.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/texteditor/TFormText.h"

namespace tessaro {

std::optional<CommandContext::DesignRange> TMainForm::DesignSelectionRange() {
  if (!WebBrowser1->HasDocument()) return std::nullopt;
  DesignDocument& page = Design();
  const std::optional<SelectionKind> kind = page.SelectionType();
  if (!kind) return std::nullopt;
  DesignRange range;
  range.kind = *kind == SelectionKind::Control ? DesignRange::Control
               : *kind == SelectionKind::Text  ? DesignRange::Text
                                               : DesignRange::None;
  if (range.kind == DesignRange::Text) {
    range.text = page.SelectedText().value_or(QString());
    range.html = page.SelectedHtml().value_or(QString());
  }
  return range;
}

bool TMainForm::ReplaceDesignSelection(const QString& html) {
  // Parsed in the selection's context, kept as written, one step of the page's undo history.
  return WebBrowser1->HasDocument() && Design().ReplaceSelectionHtml(html);
}

void TMainForm::ScrollSourceToExactLine(int charIndex) {
  ScrollExactLine = true;
  ScrollSourceToChar(charIndex);
  ScrollExactLine = false;
}

void TMainForm::ShowTextWindowModally() {
  if (!FormText) {
    FormText = new TFormText(Ui(), this);
    FormText->onHelp = [this](int context) { ShowHelp(context); };
  }
  FormText->AppLanguage = LanguageFlag;
  FormText->ShowModally();
}

} // namespace tessaro
