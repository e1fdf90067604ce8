/*
 * Holds the link dialog's logic apart from its widgets. LinkTextsFor supplies captions and
 * messages in German or English, and LinkModeHandler gives the control values a protocol choice
 * sets. LinkPrefillFor and ImagePrefillFor seed the link and image dialogs from selected text.
 * BuildLinkHtml sends the fields to one builder per mode. Each builder starts from the unchanged
 * fields and either records messages and returns unaccepted, or calls Accept, which stores the
 * markup and clears the target and text fields.
 */
#include "core/fragments/link/LinkHtml.h"

#include "core/fragments/FragmentText.h"
#include "core/texttools/AsciiText.h"

namespace tessaro {

using fragment::IsBlank;
using fragment::kLineBreak;
using fragment::RemoveFirst;

// Language 0 gives German; any other value gives English. Both default anchor link texts begin
// with a literal double quote.
LinkTexts LinkTextsFor(int language) {
  const bool de = language == 0;
  LinkTexts t;
  t.caption = de ? QStringLiteral("HTML Link erstellen") : QStringLiteral("Create link");
  t.groupCaption = de ? QStringLiteral("Protokoll") : QStringLiteral("Protocol");
  t.noneCaption = de ? QStringLiteral("ohne") : QStringLiteral("none");
  t.cancelCaption = de ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
  t.urlTip = de ? QStringLiteral("Verlinken auf URL") : QStringLiteral("Link to URL");
  t.mailTip = de ? QStringLiteral("Maillink") : QStringLiteral("Mail link");
  t.anchorTip = de ? QStringLiteral("Kapitel/Abschnitt der aktuellen Seite verlinken")
                   : QStringLiteral("Link to chapter of the current document");
  t.noneTip = de ? QStringLiteral("Ohne Angaben") : QStringLiteral("No details");
  t.externalAnchorQuestion =
      de ? QStringLiteral("Es scheint, Sie haben eine externe URL für einen internen Anchor angegeben. "
                          "Trotzdem fortfahren?")
         : QStringLiteral(
               "It seems you have entered an external Url for an internal anchor. Continue anyway?");
  t.defaultAnchorLinkText =
      de ? QStringLiteral("\"Dies ist der interner Link") : QStringLiteral("\"This is an anchor");
  t.chapterMarkText = de ? QStringLiteral("[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]")
                         : QStringLiteral("[place this link anywhere in your page]");
  t.noLinkTextMessage = de ? QStringLiteral("Bitte eine Beschreibung eingeben.")
                           : QStringLiteral("Enter a description please.");
  t.badMailMessage = de ? QStringLiteral("Bitte geben Sie eine gültige Emailadresse ein.")
                        : QStringLiteral("Enter a valid email please.");
  t.noTargetMessage =
      de ? QStringLiteral("Geben Sie bitte ein Ziel für den Link an!") : QStringLiteral("Enter a URL pls!");
  t.defaultChapterName = de ? QStringLiteral("Kapitel1") : QStringLiteral("Chapter");
  t.defaultChapterTitle = de ? QStringLiteral("Zu Kapitel1") : QStringLiteral("GoTo Chapter1");
  return t;
}

namespace {

QString Quoted(const QString& s) {
  return QStringLiteral("\"") + s + QStringLiteral("\"");
}

// The title is trimmed. Without a title, "<a " is followed directly by " href", leaving two
// blanks.
QString TitlePart(const QString& title) {
  if (IsBlank(title)) return {};
  return QStringLiteral("title=") + Quoted(TrimBlanks(title));
}

// Copies the three fields a builder may rewrite, so a refused outcome hands the dialog back its
// own values.
LinkOutcome Unchanged(const LinkFields& f) {
  LinkOutcome out;
  out.EditName = f.EditName;
  out.EditColor = f.EditColor;
  out.anchorLinkText = f.anchorLinkText;
  return out;
}

// The anchor link text is not cleared, so it carries over to the next anchor.
void Accept(LinkOutcome& out, const QString& html) {
  out.accepted = true;
  out.LinkStart = html;
  out.EditName.clear();
  out.EditColor.clear();
}

LinkOutcome BuildAnchor(const LinkFields& f) {
  LinkOutcome out = Unchanged(f);
  if (f.EditName.contains(QStringLiteral("www.")) && !f.externalAnchorConfirmed) {
    out.askExternalAnchor = true;
    return out;
  }
  // The blank check below sees the target after RemoveFirst has taken out "#".
  out.EditName = RemoveFirst(f.EditName, QStringLiteral("#"));
  // A non-blank text replaces the stored anchor link text, and the replacement is returned even
  // when the target turns out missing.
  if (!IsBlank(f.EditColor)) out.anchorLinkText = f.EditColor;
  if (IsBlank(out.EditName)) {
    out.messages.append(LinkMessage::NoTarget);
    return out;
  }
  const QString& n = out.EditName;
  // Writes two elements, the link and the anchor itself. Target "Chapter" gives href="#Chapter",
  // then id and name "Chapter" around chapterMarkText.
  Accept(out, QStringLiteral("<a ") + TitlePart(f.EditMyTitle) + QStringLiteral(" href=") + Quoted("#" + n) +
                  QStringLiteral(">") + out.anchorLinkText + QStringLiteral("</a>") + kLineBreak +
                  QStringLiteral("<a id=") + Quoted(n) + QStringLiteral(" name=") + Quoted(n) +
                  QStringLiteral(">") + f.chapterMarkText + QStringLiteral("</a>") + kLineBreak);
  return out;
}

LinkOutcome BuildUrl(const LinkFields& f) {
  LinkOutcome out = Unchanged(f);
  const QString& url = f.EditName;
  const bool addProtocol = f.mode == LinkMode::Url && !url.contains(QStringLiteral("http")) &&
                           !url.contains(QStringLiteral("ftp")) && !url.contains(QStringLiteral("file"));
  const QString target = IsBlank(f.ComboBox1) ? QString() : QStringLiteral(" target=") + Quoted(f.ComboBox1);
  // A missing target and a missing text are reported together in one outcome.
  if (IsBlank(url) || IsBlank(f.EditColor)) {
    if (IsBlank(url)) out.messages.append(LinkMessage::NoTarget);
    if (IsBlank(f.EditColor)) out.messages.append(LinkMessage::NoLinkText);
    return out;
  }
  const QString href = (addProtocol ? QStringLiteral("http://") : QString()) + url;
  // The link text is trimmed here, but mail links write it as typed.
  Accept(out, QStringLiteral("<a ") + TitlePart(f.EditMyTitle) + QStringLiteral(" href=") + Quoted(href) +
                  target + QStringLiteral(">") + TrimBlanks(f.EditColor) + QStringLiteral("</a>"));
  return out;
}

LinkOutcome BuildMail(const LinkFields& f) {
  LinkOutcome out = Unchanged(f);
  if (!f.EditName.contains(u'@')) {
    out.messages.append(LinkMessage::BadMailAddress);
    return out;
  }
  out.EditName = RemoveFirst(f.EditName, QStringLiteral("mailto:"), Qt::CaseInsensitive);
  if (IsBlank(f.EditColor)) {
    out.messages.append(LinkMessage::NoLinkText);
    return out;
  }
  Accept(out, QStringLiteral("<a href=") + Quoted("mailto:" + out.EditName) + QStringLiteral(">") +
                  f.EditColor + QStringLiteral("</a>"));
  return out;
}

} // namespace

LinkOutcome BuildLinkHtml(const LinkFields& fields) {
  switch (fields.mode) {
  case LinkMode::Anchor:
    return BuildAnchor(fields);
  case LinkMode::Mail:
    return BuildMail(fields);
  case LinkMode::Url:
  case LinkMode::None:
    return BuildUrl(fields);
  }
  // Reached only for a value outside the enumeration; it returns unaccepted with no message.
  return Unchanged(fields);
}

// Anchor mode fills both the target and the link text with the default chapter name. None mode
// sets only the label and clears the target combo.
LinkModeChange LinkModeHandler(LinkMode mode, const LinkTexts& t) {
  LinkModeChange c;
  switch (mode) {
  case LinkMode::Url:
    c.Label1 = QStringLiteral("Url");
    c.comboEnabled = true;
    c.ComboBox1 = QStringLiteral("_blank");
    break;
  case LinkMode::Mail:
    c.Label1 = QStringLiteral("Mail");
    c.comboEnabled = false;
    c.ComboBox1 = QString();
    break;
  case LinkMode::Anchor:
    c.Label1 = QStringLiteral("#");
    c.EditName = t.defaultChapterName;
    c.EditColor = t.defaultChapterName;
    c.EditMyTitle = t.defaultChapterTitle;
    c.comboEnabled = false;
    c.ComboBox1 = QString();
    break;
  case LinkMode::None:
    c.Label1 = QStringLiteral("Url");
    c.ComboBox1 = QString();
    break;
  }
  return c;
}

LinkClass ClassifyLinkSelection(const QString& s) {
  if (s.size() < 2) return LinkClass::Unclassified;
  if (s.contains(u'@') || s.contains(QStringLiteral("mailto"))) return LinkClass::Mail;
  if (s.contains(u'#')) return LinkClass::Anchor;
  if (s.contains(QStringLiteral("www.")) || s.contains(QStringLiteral("http"))) return LinkClass::Url;
  return LinkClass::Unclassified;
}

LinkPrefill LinkPrefillFor(const QString& selected) {
  LinkPrefill p;
  p.EditColor = selected;
  const LinkClass cls = ClassifyLinkSelection(selected);
  switch (cls) {
  case LinkClass::Url:
  case LinkClass::Anchor:
    // LinkTyp is 1 for a URL, 3 for an anchor and 2 for mail. URLs and anchors both check the
    // first radio button, while the selection always becomes the link text.
    p.LinkTyp = cls == LinkClass::Url ? 1 : 3;
    p.checkRadioButton1 = true;
    p.setEditName = true;
    p.EditName = selected;
    break;
  case LinkClass::Mail:
    p.LinkTyp = 2;
    p.checkRadioButton2 = true;
    p.setEditName = true;
    p.EditName = selected;
    break;
  case LinkClass::Unclassified:
    break;
  }
  return p;
}

QString ImageSourceOf(const QString& selected) {
  if (IsBlank(selected)) return {};
  // Both searches ignore letter case. The value runs from after "src=" to the next blank, so `<img
  // src="a.png">` with no blank after it gives nothing, and every double quote in the value is
  // dropped.
  const qsizetype img = ascii::IndexOfNoCase(selected, u"<img");
  if (img < 0) return {};
  const qsizetype src = ascii::IndexOfNoCase(selected, u"src=", img);
  if (src < 0) return {};
  const qsizetype valueStart = src + 4;
  const qsizetype blank = selected.indexOf(u' ', valueStart);
  if (blank < 0) return {};
  QString value = selected.mid(valueStart, blank - valueStart);
  value.remove(u'"');
  return TrimBlanks(value);
}

ImagePrefill ImagePrefillFor(const QString& selected, const QString& documentFileName) {
  ImagePrefill p;
  const QString source = ImageSourceOf(selected);
  if (source.isEmpty()) return p;
  // A source with a separator becomes the full path. Otherwise TestPfad is the document's folder
  // up to and including its last '/', and it is empty when the file name holds no '/'.
  if (source.contains(u'/') || source.contains(u'\\')) {
    p.EditComplete = source;
  } else {
    p.EditFileonly = source;
    p.TestPfad = documentFileName.left(documentFileName.lastIndexOf(u'/') + 1);
  }
  return p;
}

} // namespace tessaro
