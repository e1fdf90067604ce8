/*
 * Opens the page-properties dialog for the page in the browser and writes the edited values back
 * through DesignDocument::SetProperties. ToolButton20Click reads the current properties, fills the
 * dialog, and after an accepted dialog collects only the changed values into one JSON object.
 * frmPageProp builds the dialog once and gives it callbacks that read the source text, check
 * design mode and select a range in the source view. A successful write, or no change at all, ends
 * in MainCaptionChanged with the page title.
 */
#include "ui/commands/PagePropertiesCommands.h"

#include "core/actions/PageChangingCommands.h"
#include "core/markup/MarkupScan.h"
#include "engine/DesignDocument.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/Views.h"
#include "ui/common/Page.h"
#include "ui/dialogs/pageprops/TfrmPageProp.h"
#include "ui/editor/SourceEditor.h"

#include <QAction>
#include <QJsonObject>
#include <QLineEdit>

namespace tessaro {

PagePropertiesCommands::PagePropertiesCommands(Messages& messages, CommandRegistry& commands, Views& views,
                                               QObject* parent)
    : QObject(parent), msg_(messages), commands_(commands), views_(views) {
  commands_.RegisterCommand(QStringLiteral("ToolButton20"), [this] { ToolButton20Click(); });
}

PagePropertiesCommands::~PagePropertiesCommands() = default;

TfrmPageProp& PagePropertiesCommands::frmPageProp() {
  if (!dialog_) {
    PagePropHost host;
    host.sourceText = [this] { return views_.Editor().text(); };
    host.designEditMode = [this] { return views_.DesignModeOn(); };
    // The selection is made only on the source page. When switching to it fails, the request is
    // dropped.
    host.selectInSource = [this](int start, int length) {
      if (views_.CurrentPage() != Page::Source && !views_.SwitchToPage(Page::Source)) return;
      // The line is centred first: centring moves the caret, which would drop the selection.
      views_.ScrollSourceToExactLine(start);
      views_.Editor().SetSelection(start, length);
    };
    // The dialog shows over the editor's main window and is owned by dialog_, so it is destroyed
    // with this object.
    dialog_ = std::make_unique<TfrmPageProp>(msg_.Ui(), std::move(host), views_.Editor().window());
    dialog_->onHelp = [this](int topic) { msg_.ShowHelp(topic); };
  }
  return *dialog_;
}

void PagePropertiesCommands::ToolButton20Click() {
  // With no document in the browser the command does nothing.
  if (!views_.Browser().HasDocument()) return;
  if (IsFramesetText(views_.Editor().text())) {
    msg_.Tell(msg_.Language() == 0 ? QStringLiteral("Nicht verfügbar bei Framesets!")
                                   : QStringLiteral("Not available withi Framesets!"),
              MsgIcon::None);
    // A frameset gets the message and then the ToolButtonProperty command instead, if that action
    // is registered.
    if (QAction* property = commands_.Action(QStringLiteral("ToolButtonProperty"))) property->trigger();
    return;
  }
  DesignDocument& document = views_.Design();
  const std::optional<DocumentProperties> page = document.Properties();
  // No properties from the document ends the command before the dialog is created.
  if (!page) return;
  TfrmPageProp& dialog = frmPageProp();
  dialog.Planguage = msg_.Language();
  dialog.edTitle->setText(page->title);
  dialog.cmbBackColor->setText(page->bgColor);
  dialog.cmbALinkColor->setText(page->aLink);
  dialog.cmbVLinkColor->setText(page->vLink);
  dialog.cmbLinkColor->setText(page->link);
  dialog.bgImage->setText(page->background);
  dialog.EditLeft->setText(page->leftMargin);
  dialog.EditTop->setText(page->topMargin);
  dialog.EditRight->setText(page->rightMargin);
  dialog.EditBottom->setText(page->bottomMargin);
  // The six counts are only shown. None of them is read back after the dialog closes.
  dialog.EditLinks->setText(QString::number(page->links));
  dialog.EditImages->setText(QString::number(page->images));
  dialog.EditScript->setText(QString::number(page->scripts));
  dialog.EditForms->setText(QString::number(page->forms));
  dialog.EditFrames->setText(QString::number(page->frames));
  dialog.EditStyles->setText(QString::number(page->styleSheets));
  if (msg_.Ui().runModal(dialog) != QDialog::Accepted) return;

  // Only what changed is written: a title the page never had stays absent, and an unchanged
  // colour or margin adds no attribute.
  QJsonObject values;
  const auto put = [&values](const char* key, const QString& shown, const QString& value) {
    // Only text that differs from what was shown is stored: a title left at "Home" is skipped,
    // while a background colour changed from "#fff" to "#ffffff" adds {"bgColor": "#ffffff"}.
    if (value != shown) values.insert(QLatin1String(key), value);
  };
  put("title", page->title, dialog.edTitle->text());
  put("bgColor", page->bgColor, dialog.cmbBackColor->text());
  put("aLink", page->aLink, dialog.cmbALinkColor->text());
  put("vLink", page->vLink, dialog.cmbVLinkColor->text());
  put("link", page->link, dialog.cmbLinkColor->text());
  put("leftMargin", page->leftMargin, dialog.EditLeft->text());
  put("topMargin", page->topMargin, dialog.EditTop->text());
  put("rightMargin", page->rightMargin, dialog.EditRight->text());
  put("bottomMargin", page->bottomMargin, dialog.EditBottom->text());
  // An emptied background field is skipped, so clearing it never removes an existing background
  // image.
  if (!dialog.bgImage->text().isEmpty()) put("background", page->background, dialog.bgImage->text());
  if (!values.isEmpty() && !views_.DesignModeOn()) {
    // A page that is only browsed is not the document being edited: what was written there would
    // be gone at the next switch to the source view.
    msg_.Tell(msg_.Msg(kDesignModeNeededRow), MsgIcon::Information);
    return;
  }
  // A failed write ends the command without changing the caption. With no changes, nothing is
  // written.
  if (!values.isEmpty() && !document.SetProperties(values)) return;
  // The caption takes the title the document reports after the write, and the dialog's title text
  // when the document gives none.
  emit MainCaptionChanged(QStringLiteral("Tessaro [") + document.Title().value_or(dialog.edTitle->text()) +
                      QLatin1Char(']'));
}

} // namespace tessaro
