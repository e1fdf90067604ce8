// What the formatting commands need of the page beyond the engine's editing commands: the
// selection as a range, replacing it by a fragment, and the simple text window shown modally.
#include "ui/mainwindow/TMainForm.h"
#include "ui/texteditor/TFormText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessaro {

namespace {

QString JsArgument(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// A single image, table or form field selected by a click counts as a control selection; a
// collapsed range is a caret.
const char* const kSelectionRange = R"((function () {
  var res = { kind: 'None', text: '', html: '' };
  if (window.__tessaro.selectedControl()) { res.kind = 'Control'; return res; }
  var sel = document.getSelection();
  if (!sel || sel.rangeCount === 0) return res;
  var r = sel.getRangeAt(0);
  if (r.collapsed) return res;
  res.kind = 'Text';
  res.text = sel.toString();
  var box = document.createElement('div');
  box.appendChild(r.cloneContents());
  res.html = box.innerHTML;
  return res;
})())";

// The range's contents give way to the fragment, parsed in the range's context so it stays as
// written (the engine's insertHTML would merge blocks and unwrap spans); the caret goes behind it.
const char* const kReplaceSelection = R"((function (html) {
  var sel = document.getSelection();
  if (!sel || sel.rangeCount === 0) return false;
  try {
    var r = sel.getRangeAt(0);
    var frag = r.createContextualFragment(html);
    var last = frag.lastChild;
    r.deleteContents();
    r.insertNode(frag);
    if (last) {
      var after = document.createRange();
      after.setStartAfter(last);
      after.collapse(true);
      sel.removeAllRanges();
      sel.addRange(after);
    }
    return true;
  } catch (e) {
    return false;
  }
})(%1))";

} // namespace

std::optional<CommandContext::DesignRange> TMainForm::DesignSelectionRange() {
  if (!WebBrowser1->HasDocument()) return std::nullopt;
  const std::optional<QString> json = WebBrowser1->Eval(QString::fromLatin1(kSelectionRange));
  if (!json) return std::nullopt;
  const QJsonObject o = QJsonDocument::fromJson(json->toUtf8()).object();
  DesignRange range;
  const QString kind = o.value("kind").toString();
  range.kind = kind == QLatin1String("Control") ? DesignRange::Control
               : kind == QLatin1String("Text")  ? DesignRange::Text
                                                : DesignRange::None;
  range.text = o.value("text").toString();
  range.html = o.value("html").toString();
  return range;
}

bool TMainForm::ReplaceDesignSelection(const QString& html) {
  if (!WebBrowser1->HasDocument()) return false;
  const std::optional<QString> result =
      WebBrowser1->Eval(QString::fromLatin1(kReplaceSelection).arg(JsArgument(html)));
  return result && *result == QLatin1String("true");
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
