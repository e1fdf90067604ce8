/*
 * Builds the formatting commands and routes each one to the view that is showing. The constructor
 * creates the dialogs once, registers every handler under its action name through a table, and
 * connects the tool-bar boxes. On the source page a handler computes a SelectionEdit from the
 * editor's text and selection, and Apply writes it as a single range replacement. On the design
 * page it sends an EditCommand to the design document, or it replaces the design selection with
 * markup through DesignEditing. The font, size and colour boxes feed both paths, and when the user
 * picks from one of them, that change is applied at once to a design selection.
 */
#include "ui/commands/FormattingCommands.h"
#include "ui/roles/DesignEditing.h"

#include "engine/DesignDocument.h"

#include "core/color/WindowsColor.h"
#include "core/formatting/FontSizeScale.h"
#include "core/formatting/TextScan.h"
#include "core/markup/MarkupScan.h"
#include "engine/BrowserEngine.h"
#include "engine/DesignDocument.h"
#include "ui/common/RunCommand.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/TextWindow.h"
#include "ui/roles/Views.h"
#include "ui/common/ColorAdapter.h"
#include "ui/common/DialogLook.h"
#include "ui/common/EditableCombo.h"
#include "ui/dialogs/characters/TFormFrage.h"
#include "ui/dialogs/css/TFormCss.h"
#include "ui/editor/SourceEditor.h"
#include "ui/dialogs/inspector/TFormDIV.h"
#include "ui/dialogs/inspector/TFormTD.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QPixmap>

namespace tessaro {

namespace {

// Plain text pasted into the page stays text: "<" typed on the page must not turn into markup.
QString EscapeText(const QString& text) {
  // Replaces &, < and > with their entities and copies every other character, quotes included,
  // unchanged; "a<b & c" becomes "a&lt;b &amp; c". The reserve is only a lower bound, because each
  // entity adds three or four characters.
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'&')
      out += QStringLiteral("&amp;");
    else if (c == u'<')
      out += QStringLiteral("&lt;");
    else if (c == u'>')
      out += QStringLiteral("&gt;");
    else
      out += c;
  }
  return out;
}

// Every call is forwarded to msg_.Ui(), which is looked up again on each call rather than held
// from construction.
class ContextInteraction : public UserInteraction {
public:
  explicit ContextInteraction(Messages& messages) : msg_(messages) {}
  Answer message(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) override {
    return msg_.Ui().message(text, caption, icon, buttons);
  }
  std::optional<QString> inputText(const QString& title, const QString& prompt,
                                   const QString& value) override {
    return msg_.Ui().inputText(title, prompt, value);
  }
  QString openFileName(const FileRequest& request) override { return msg_.Ui().openFileName(request); }
  QStringList openFileNames(const FileRequest& request) override { return msg_.Ui().openFileNames(request); }
  QString saveFileName(const FileRequest& request) override { return msg_.Ui().saveFileName(request); }
  QString programFile(const FileRequest& request) override { return msg_.Ui().programFile(request); }
  std::optional<QColor> chooseColor(const QColor& initial) override { return msg_.Ui().chooseColor(initial); }
  std::optional<QFont> chooseFont(const QFont& initial) override { return msg_.Ui().chooseFont(initial); }
  int runModal(QDialog& dialog) override { return msg_.Ui().runModal(dialog); }
  std::unique_ptr<ProgressDisplay> beginProgress(const QString& title, const QString& label) override {
    return msg_.Ui().beginProgress(title, label);
  }

private:
  Messages& msg_;
};

} // namespace

// The window is the QObject parent and also the parent of each dialog. FormCss must exist before
// FormDIV, because FormDIV is given a reference to it.
FormattingCommands::FormattingCommands(Messages& messages, CommandRegistry& commands, Views& views,
                                       TextWindow& textWindow, DesignEditing& design, QWidget* window,
                                       FontBoxes boxes)
    : QObject(window), msg_(messages), commands_(commands), views_(views), textWindow_(textWindow), design_(design),
      interaction_(std::make_unique<ContextInteraction>(messages)) {
  FormCss = new TFormCss(*interaction_, window);
  FormDIV = new TFormDIV(*interaction_, *FormCss, window);
  FormTD = new TFormTD(*interaction_, window);
  FormFrage = new TFormFrage(window);
  // One help callback is shared by three dialogs; each passes its own context number to Messages.
  const auto help = [this](int context) { msg_.ShowHelp(context); };
  FormCss->onHelp = help;
  FormDIV->onHelp = help;
  FormTD->onHelp = help;
  // The DIV and TD dialogs read the source editor's current text and can open the text window
  // modally through this pair of callbacks.
  const StyleLookupHost lookup{[this] { return views_.Editor().text(); },
                               [this] { textWindow_.ShowTextWindowModally(); }};
  FormDIV->lookup = lookup;
  FormTD->lookup = lookup;

  using S = Sender;
  // Several names map to one handler. The Sender argument is what tells a shared handler which
  // control started it: ToolButton7 strikes through instead of underlining, and ToolButton4 or
  // OrderedList1 make an ordered list.
  const std::pair<const char*, std::function<void()>> table[] = {
      {"BoldButton", [this] { BoldButtonClick(); }},
      {"bold1", [this] { BoldButtonClick(); }},
      {"ItalicButton", [this] { ItalicButtonClick(); }},
      {"italic1", [this] { ItalicButtonClick(); }},
      {"UnderlineButton", [this] { UnderlineButtonClick(S::Other); }},
      {"underline1", [this] { UnderlineButtonClick(S::Other); }},
      {"ToolButton7", [this] { UnderlineButtonClick(S::ToolButton7); }},
      {"ToolButtonSup1", [this] { Sup1Click(); }},
      {"Sup1", [this] { Sup1Click(); }},
      {"Code1", [this] { Code1Click(); }},
      {"ToolButtonSub1", [this] { Sub1Click(); }},
      {"Sub1", [this] { Sub1Click(); }},
      {"LeftAlign", [this] { AlignButtonClick(0); }},
      {"RightAlign", [this] { AlignButtonClick(1); }},
      {"ButtonJustify", [this] { AlignButtonClick(2); }},
      {"CenterAlign", [this] { AlignButtonClick(3); }},
      {"ToolButtonIndent", [this] { ToolButtonIndentClick(); }},
      {"ToolButton14", [this] { ToolButton14Click(); }},
      {"BulletsButton", [this] { BulletsButtonClick(S::Other); }},
      {"bulletlist1", [this] { BulletsButtonClick(S::Other); }},
      {"ToolButton4", [this] { BulletsButtonClick(S::ToolButton4); }},
      {"OrderedList1", [this] { BulletsButtonClick(S::OrderedList1); }},
      {"RemoveFormat1", [this] { RemoveFormat1Click(); }},
      {"ToolButtonFormat", [this] { RemoveFormat1Click(); }},
      {"Color1", [this] { Color1Click(); }},
      {"ToolButtonColor1", [this] { Color1Click(); }},
      {"Font2", [this] { Font2Click(); }},
      {"ToolButtonStyle1", [this] { Font2Click(); }},
      {"Div1", [this] { Div1Click(); }},
      {"Span1", [this] { Span1Click(S::Other); }},
      {"ToolButtonFont1", [this] { Span1Click(S::ToolButtonFont1); }},
      {"Font3", [this] { Font3Click(S::Other); }},
  };
  // The names are plain ASCII, so fromLatin1 converts them exactly.
  for (const auto& [name, handler] : table)
    commands_.RegisterCommand(QString::fromLatin1(name), handler);

  comboFont_ = boxes.font;
  comboSize_ = boxes.size;
  comboColor_ = boxes.colour;
  // A user's choice in a box applies it; setting a box from the program does not.
  if (comboFont_) {
    // Every box is optional. A missing box is simply not wired, and the code that reads it later
    // checks for null.
    KeepTypedText(comboFont_);
    comboFont_->setEnabled(true);
    connect(comboFont_, &QComboBox::activated, this,
            [this] { RunCommand("ComboFont1Change", [this] { ComboFont1Change(); }); });
  }
  if (comboSize_) {
    KeepTypedText(comboSize_);
    comboSize_->setEnabled(true);
    connect(comboSize_, &QComboBox::activated, this,
            [this] { RunCommand("ComboBoxSizeChange", [this] { ComboBoxSizeChange(); }); });
  }
  if (comboColor_) {
    comboColor_->setEnabled(true);
    // This records the colour entry in use, so a cancelled colour dialog can put the box back to
    // it.
    colourIndex_ = comboColor_->currentIndex();
    // The activated index is captured now, because ComboColorActivated may insert an entry and
    // needs the position the user picked.
    connect(comboColor_, &QComboBox::activated, this, [this](int index) {
      RunCommand("ComboColorChange", [this, index] { ComboColorActivated(index); });
    });
  }
}

FormattingCommands::~FormattingCommands() = default;

bool FormattingCommands::OnSourcePage() const {
  // Every handler chooses between the source path and the design path here. Any page other than
  // the source page counts as design.
  return views_.CurrentPage() == Page::Source;
}

// Check-style buttons never stay down: the tool bar does not show the formatting at the caret.
void FormattingCommands::Release(std::initializer_list<const char*> buttons) {
  // Names with no registered action are skipped.
  for (const char* name : buttons)
    if (QAction* a = commands_.Action(QString::fromLatin1(name))) a->setChecked(false);
}

void FormattingCommands::Apply(const SelectionEdit& edit) {
  // A message row of 0 means there is nothing to say. The message is shown even when the edit
  // changes nothing.
  if (edit.messageRow > 0) msg_.Tell(msg_.Msg(edit.messageRow), MsgIcon::Information);
  // If the text is unchanged, the editor is not touched, so no empty undo step is made.
  if (!edit.changed) return;
  // A single replacement followed by the new selection; the range after the edit is supplied by
  // the computed edit, not worked out here.
  views_.Editor().ReplaceRange(edit.replaced.start, edit.replaced.length, edit.replacement, edit.after.start,
                             edit.after.length);
}

void FormattingCommands::Wrap(const TagPair& tags) {
  SourceEditor& ed = views_.Editor();
  Apply(WrapSelection(ed.text(), {ed.SelStart(), ed.SelLength()}, tags.start, tags.end));
}

// Commands without an argument pass the empty default value.
void FormattingCommands::Exec(DesignDocument::EditCommand command, const QString& value) {
  views_.Design().Edit(command, value);
}

// --- plain wrapping -----------------------------------------------------------------------------

void FormattingCommands::BoldButtonClick() {
  if (OnSourcePage())
    Wrap(WrapTags(WrapCommand::Bold));
  else
    Exec(DesignDocument::EditCommand::Bold);
  Release({"BoldButton"});
}

void FormattingCommands::ItalicButtonClick() {
  if (OnSourcePage())
    Wrap(WrapTags(WrapCommand::Italic));
  else
    Exec(DesignDocument::EditCommand::Italic);
  Release({"ItalicButton"});
}

void FormattingCommands::UnderlineButtonClick(Sender sender) {
  // ToolButton7 shares this handler but writes strike-through instead of underline on both pages.
  const bool strike = sender == Sender::ToolButton7;
  if (OnSourcePage())
    Wrap(WrapTags(strike ? WrapCommand::Strike : WrapCommand::Underline));
  else
    Exec(strike ? DesignDocument::EditCommand::StrikeThrough : DesignDocument::EditCommand::Underline);
  Release({"UnderlineButton"});
}

void FormattingCommands::Sup1Click() {
  if (OnSourcePage())
    Wrap(WrapTags(WrapCommand::Superscript));
  else
    Exec(DesignDocument::EditCommand::Superscript);
}

void FormattingCommands::Sub1Click() {
  if (OnSourcePage())
    Wrap(WrapTags(WrapCommand::Subscript));
  else
    Exec(DesignDocument::EditCommand::Subscript);
}

void FormattingCommands::Code1Click() {
  // The same tag pair is used on both pages. In design, a missing selection range leaves the page
  // as it is.
  const TagPair tags = WrapTags(WrapCommand::Code);
  if (OnSourcePage()) {
    Wrap(tags);
    return;
  }
  const std::optional<DesignRange> range = design_.DesignSelectionRange();
  if (range) design_.ReplaceDesignSelection(tags.start + range->html + tags.end);
}

void FormattingCommands::AlignButtonClick(int tag) {
  if (OnSourcePage()) {
    Wrap(AlignTags(tag));
  } else {
    using C = DesignDocument::EditCommand;
    static const C commands[] = {C::JustifyLeft, C::JustifyRight, C::JustifyFull, C::JustifyCenter};
    // A tag of 0, 1 or 2 selects left, right or full justification. Any other value, including 3
    // from CenterAlign or a negative number, selects centre.
    Exec(commands[tag >= 0 && tag <= 2 ? tag : 3]);
  }
  // All three alignment buttons are released, whichever one was pressed.
  Release({"LeftAlign", "CenterAlign", "RightAlign"});
}

void FormattingCommands::ToolButtonIndentClick() {
  if (OnSourcePage())
    Wrap(IndentTags());
  else
    Exec(DesignDocument::EditCommand::Indent);
}

void FormattingCommands::ToolButton14Click() {
  if (OnSourcePage()) {
    SourceEditor& ed = views_.Editor();
    // Outdenting needs the text around the selection, not a tag pair, so it goes through
    // OutdentSource instead of Wrap.
    Apply(OutdentSource(ed.text(), {ed.SelStart(), ed.SelLength()}));
  } else {
    Exec(DesignDocument::EditCommand::Outdent);
  }
}

// --- lists and removing formatting ----------------------------------------------------------------

void FormattingCommands::BulletsButtonClick(Sender sender) {
  // The button is released before either early return, so it never stays down.
  Release({"BulletsButton"});
  const bool ordered = sender == Sender::ToolButton4 || sender == Sender::OrderedList1;
  if (OnSourcePage()) {
    SourceEditor& ed = views_.Editor();
    // The list markup uses the document's own line-end text, so the new lines match those already
    // in the file.
    Apply(MakeSourceList(ed.text(), {ed.SelStart(), ed.SelLength()}, ordered, ed.EolText()));
    return;
  }
  // Without a loaded document in the browser, the design list command is skipped.
  if (!views_.Browser().HasDocument()) return;
  Exec(ordered ? DesignDocument::EditCommand::InsertOrderedList : DesignDocument::EditCommand::InsertUnorderedList);
}

void FormattingCommands::RemoveFormat1Click() {
  if (!OnSourcePage()) {
    Exec(DesignDocument::EditCommand::RemoveFormat);
    return;
  }
  SourceEditor& ed = views_.Editor();
  const RemoveFormattingResult result = RemoveSourceFormatting(ed.text(), {ed.SelStart(), ed.SelLength()});
  Apply(result.edit);
  // Scrolling happens only when the result names a position after the start of the text.
  if (result.scrollToChar > 0) views_.ScrollSourceToExactLine(result.scrollToChar);
}

// --- colour and style block -------------------------------------------------------------------------

// The design view shows row 28 instead (the action table makes both commands need the source page).
void FormattingCommands::Color1Click() {
  // A cancelled colour dialog ends the command before the editor is read.
  const std::optional<QColor> chosen = msg_.Ui().chooseColor(Qt::black);
  if (!chosen) return;
  SourceEditor& ed = views_.Editor();
  // The chosen colour goes through the Windows colour value to its HTML code and is inserted at
  // the selection.
  Apply(InsertColorText(ed.text(), {ed.SelStart(), ed.SelLength()}, Color2HTML(ToWindowsColor(*chosen))));
}

void FormattingCommands::Font2Click() {
  if (QAction* browserMenu = commands_.Action(QStringLiteral("Browser1"))) browserMenu->setEnabled(false);
  FormCss->Sprache = msg_.Language();
  FormCss->OneLine = false;
  ParentToOpener(*FormCss, views_.Editor().window());
  msg_.Ui().runModal(*FormCss);
  // A blank MyStyle, as left by a dialog that produced no style, ends the command with no edit.
  if (FormCss->MyStyle.trimmed().isEmpty()) return;
  SourceEditor& ed = views_.Editor();
  const QString eol = ed.EolText();
  QString style = FormCss->MyStyle;
  style.replace(QStringLiteral("\r\n"), eol); // the block's lines break the way the document's do
  Apply(PlaceStyleBlock(ed.text(), {ed.SelStart(), ed.SelLength()}, style, eol));
}

// --- div and span ------------------------------------------------------------------------------------

void FormattingCommands::Div1Click() {
  FormDIV->Sprache = msg_.Language();
  // Typ 0 sets the dialog up for a div; Span1Click uses 1 for a span.
  FormDIV->Typ = 0;
  FormDIV->InfoOnly = false;
  msg_.Ui().runModal(*FormDIV);
  // HtmlCode is read whatever way the dialog was closed. On the design page a blank start tag is
  // caught in PasteOverDesignSelection.
  const QString startTag = FormDIV->HtmlCode;
  if (OnSourcePage()) {
    SourceEditor& ed = views_.Editor();
    Apply(WrapInBlock(ed.text(), {ed.SelStart(), ed.SelLength()}, startTag, QStringLiteral("</div>")));
  } else {
    PasteOverDesignSelection(startTag, QStringLiteral("</div>"), true);
  }
}

void FormattingCommands::Span1Click(Sender sender) {
  QString startTag;
  if (sender == Sender::ToolButtonFont1) {
    // This tool button builds the span from the boxes without a dialog. A missing size box gives
    // an empty size, and a missing colour box gives the value 0.
    startTag = FontBoxesSpanTag(FontBoxFamily(), comboSize_ ? comboSize_->currentText() : QString(),
                                Color2HTML(ComboColorValue()));
  } else {
    FormDIV->Sprache = msg_.Language();
    FormDIV->Typ = 1;
    FormDIV->InfoOnly = false;
    msg_.Ui().runModal(*FormDIV);
    startTag = FormDIV->HtmlCode;
  }
  if (OnSourcePage()) {
    SourceEditor& ed = views_.Editor();
    Apply(WrapInBlock(ed.text(), {ed.SelStart(), ed.SelLength()}, startTag, QStringLiteral("</span>")));
  } else {
    PasteOverDesignSelection(startTag, QStringLiteral("</span>"), false);
  }
}

// The div keeps the selection's markup (flattened to one line); the span keeps only its text. A
// selected image, table or form field is left alone, and so is everything when the dialog was left
// with Cancel (no start tag): the span would otherwise put the selection's plain text in place of
// its markup.
void FormattingCommands::PasteOverDesignSelection(const QString& startTag, const QString& endTag, bool div) {
  // A blank start tag means there is no element to write, which covers a dialog left with Cancel.
  if (scan::IsBlank(startTag)) return;
  const std::optional<DesignRange> range = design_.DesignSelectionRange();
  // With no selection range, or a control selection, nothing is replaced.
  if (!range || range->kind == DesignRange::Control) return;
  const QString inner = div ? CollapseWhitespace(range->html) : EscapeText(range->text);
  // Only a span whose replacement failed reaches the message; a failed div replacement returns
  // silently.
  if (design_.ReplaceDesignSelection(startTag + inner + endTag) || div) return;
  msg_.Ui().message(msg_.Language() == 0
                        ? QStringLiteral("Fehler Auswahl! Bitte selektieren Sie keinen Bereich der mehrere "
                                         "Tabellen umfasst.")
                        : QStringLiteral("Selection erro! Do not select a range across several tables."),
                    QStringLiteral("Tessaro"), MsgIcon::Error, MsgButtons::Ok);
}

// --- fonts ---------------------------------------------------------------------------------------------

// The font list names a family offered by two foundries with the foundry behind it; the markup
// wants the family alone.
QString FormattingCommands::FontBoxFamily() const {
  // This is empty when there is no font box.
  return comboFont_ ? PlainFontFamily(comboFont_->currentText()) : QString();
}

int FormattingCommands::ComboColorValue() const {
  // This returns 0 when there is no box, and also for an entry without a valid colour, such as the
  // entry that asks for any colour.
  if (!comboColor_) return 0;
  const QColor colour = comboColor_->currentData().value<QColor>();
  return colour.isValid() ? ToWindowsColor(colour) : 0;
}

void FormattingCommands::Font3Click(Sender sender) {
  if (OnSourcePage()) {
    // On the source page only Sender::Other opens the font dialogs; the box senders do nothing
    // there.
    if (sender == Sender::Other) SourceFontCommand();
    return;
  }
  // Only the three box senders narrow the command to one setting. For example, ComboBoxSize sends
  // FontSize alone, while Other sends name, size and colour.
  const bool all =
      sender != Sender::ComboColor && sender != Sender::ComboFont1 && sender != Sender::ComboBoxSize;
  // Name, size and colour are three engine commands but one change to the user: one Undo.
  DesignDocument::UndoGroup oneStep(views_.Design());
  if ((all || sender == Sender::ComboFont1) && comboFont_) Exec(DesignDocument::EditCommand::FontName, FontBoxFamily());
  if ((all || sender == Sender::ComboBoxSize) && comboSize_) {
    // The engine knows the seven sizes of the font element; the box's entries map onto them.
    const int size = EngineFontSizeForListIndex(comboSize_->currentIndex());
    if (size > 0) Exec(DesignDocument::EditCommand::FontSize, QString::number(size));
  }
  // Colour has no box check. Without a colour box the value sent is Color2HTML(0).
  if (all || sender == Sender::ComboColor) Exec(DesignDocument::EditCommand::ForeColor, Color2HTML(ComboColorValue()));
}

// The source view's font command: span or font element, then the font dialog; the colour comes
// from the colour box, which the font dialog does not offer.
void FormattingCommands::SourceFontCommand() {
  FormFrage->Language = msg_.Language();
  // Anything other than Accepted, Cancel included, ends the command before the font dialog opens.
  if (msg_.Ui().runModal(*FormFrage) != QDialog::Accepted) return;
  // The first choice writes a span; any other choice writes a font element.
  const bool spanForm = FormFrage->ItemIndex() == 0;
  // Without a font box the dialog starts on Arial.
  QFont initial(comboFont_ ? FontBoxFamily() : QStringLiteral("Arial"));
  // Size text that is not a number converts to 0 and is raised to 1; for example, "abc" starts the
  // dialog at 1 point.
  if (comboSize_) initial.setPointSize(qMax(1, comboSize_->currentText().toInt()));
  const std::optional<QFont> font = msg_.Ui().chooseFont(initial);
  if (!font) return;
  // A font given in pixels reports a point size of -1, so the pixel size is written instead.
  const int size = font->pointSize() > 0 ? font->pointSize() : font->pixelSize();
  const QString start = FontCommandStartTag(spanForm, PlainFontFamily(font->family()), QString::number(size),
                                            Color2HTML(ComboColorValue()));
  SourceEditor& ed = views_.Editor();
  // The end tag comes from the same form choice as the start tag, so the pair always matches.
  Apply(WrapSelection(ed.text(), {ed.SelStart(), ed.SelLength()}, start, FontCommandEndTag(spanForm)));
}

void FormattingCommands::ComboFont1Change() {
  // A pick from the box changes the page only in design mode with a non-blank selection. Otherwise
  // it just sets the value that the next span or font command will read.
  if (OnSourcePage() || !views_.DesignModeOn()) return;
  if (design_.CaptureDesignSelection().trimmed().isEmpty()) return;
  Font3Click(Sender::ComboFont1);
}

void FormattingCommands::ComboBoxSizeChange() {
  if (OnSourcePage() || !views_.DesignModeOn()) return;
  if (design_.CaptureDesignSelection().trimmed().isEmpty()) return;
  Font3Click(Sender::ComboBoxSize);
}

void FormattingCommands::ComboColorChange() {
  if (OnSourcePage() || !views_.DesignModeOn()) return;
  if (design_.CaptureDesignSelection().trimmed().isEmpty()) return;
  Font3Click(Sender::ComboColor);
}

// The last entry of the colour box asks for any colour and keeps it as an entry of its own.
void FormattingCommands::ComboColorActivated(int index) {
  if (!comboColor_) return;
  // An entry without a valid colour is the ask-for-any-colour entry; real colours skip this block.
  if (!comboColor_->itemData(index).value<QColor>().isValid()) {
    // The dialog opens on the colour of the entry used before. If that entry has no valid colour,
    // it opens on black.
    const QColor current = comboColor_->itemData(colourIndex_).value<QColor>();
    const std::optional<QColor> chosen = msg_.Ui().chooseColor(current.isValid() ? current : Qt::black);
    if (!chosen) {
      // Cancel returns the box to the entry used before and applies nothing.
      comboColor_->setCurrentIndex(colourIndex_);
      return;
    }
    QPixmap swatch(12, 12);
    swatch.fill(*chosen);
    // Inserting at the picked index pushes the asking entry one place down, so it stays last. The
    // new entry shows the HTML code and keeps the QColor as its data.
    comboColor_->insertItem(index, QIcon(swatch), Color2HTML(ToWindowsColor(*chosen)), *chosen);
    comboColor_->setCurrentIndex(index);
  }
  // The index is recorded before applying, so a later cancel returns here.
  colourIndex_ = comboColor_->currentIndex();
  ComboColorChange();
}

} // namespace tessaro
