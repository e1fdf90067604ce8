#pragma once
// The link dialog's markup in its four modes, its texts per language, and the pre-fills the source
// view's link and image commands take from the selected text.
#include <QList>
#include <QString>
#include <optional>

namespace tessaro {

// The texts TFormSettings shows in one language. The dialog takes them at every show and keeps them
// until the next one; the OK handling reads the kept copy.
struct LinkTexts {
  QString caption;
  QString groupCaption;
  QString noneCaption;
  QString cancelCaption;
  QString urlTip;
  QString mailTip;
  QString anchorTip;
  QString noneTip;
  QString externalAnchorQuestion;
  QString defaultAnchorLinkText; // begins with a double quote
  QString chapterMarkText;
  QString noLinkTextMessage;
  QString badMailMessage;
  QString noTargetMessage;
  QString defaultChapterName;
  QString defaultChapterTitle;
};
LinkTexts LinkTextsFor(int language); // 0 German, anything else English

enum class LinkMode { Url, Mail, Anchor, None };
enum class LinkMessage { NoTarget, NoLinkText, BadMailAddress };

struct LinkFields {
  LinkMode mode = LinkMode::Url;
  QString EditName;    // URL, mail address or anchor name
  QString EditColor;   // link text
  QString EditMyTitle; // title
  QString ComboBox1;   // target
  // The anchor link text of the current show: the default from the texts until a typed link text
  // replaces it.
  QString anchorLinkText;
  QString chapterMarkText;
  // The user answered Yes to the question about an external address in anchor mode.
  bool externalAnchorConfirmed = false;
};

struct LinkOutcome {
  // Anchor mode with "www." in the name: ask the question; on Yes run again with
  // externalAnchorConfirmed, on No leave everything as it is.
  bool askExternalAnchor = false;
  QList<LinkMessage> messages; // shown in this order; the dialog stays open
  bool accepted = false;       // LinkStart is filled and the dialog closes
  QString LinkStart;
  // The field texts after the click: a removed "#" or "mailto:" is written back, and both fields
  // are emptied when the link was built.
  QString EditName;
  QString EditColor;
  QString anchorLinkText;
};

// BitBtn1Click.
LinkOutcome BuildLinkHtml(const LinkFields& fields);

// What a mode's radio button handler changes; unset members stay as they are.
struct LinkModeChange {
  QString Label1;                     // "Url", "Mail" or "#"
  std::optional<bool> comboEnabled;   // the target box
  std::optional<QString> ComboBox1;   // "_blank" (the first item) or empty
  std::optional<QString> EditName;    // anchor mode: the default chapter name ...
  std::optional<QString> EditColor;   // ... also as link text
  std::optional<QString> EditMyTitle; // ... and the default chapter title
};
// RadioButton1Click to RadioButton4Click, with the texts of the last show.
LinkModeChange LinkModeHandler(LinkMode mode, const LinkTexts& lastShowTexts);

// The source view's link command classifies a selection of two or more characters; a later test
// wins: "http"/"www." is a URL, "#" an anchor, "@"/"mailto" a mail link (letter case respected).
enum class LinkClass { Unclassified, Url, Anchor, Mail };
LinkClass ClassifyLinkSelection(const QString& selected);

struct LinkPrefill {
  int LinkTyp = 0;
  bool checkRadioButton1 = false; // URL and anchor
  bool checkRadioButton2 = false; // mail
  bool setEditName = false;       // unclassified text leaves the target field as it was
  QString EditName;
  QString EditColor; // always the selected text
};
LinkPrefill LinkPrefillFor(const QString& selected);

// ImageSourceOf: the src value of the first "<img" in the selection (both found ignoring case),
// taken up to the next blank, double quotes removed, trimmed. Empty when there is no such tag or
// when no blank follows the value.
QString ImageSourceOf(const QString& selected);

struct ImagePrefill {
  QString EditComplete; // a source holding a folder
  QString EditFileonly; // a bare file name ...
  QString TestPfad;     // ... looked for in the document's folder (with its trailing separator)
};
ImagePrefill ImagePrefillFor(const QString& selected, const QString& documentFileName);

} // namespace tessaro
