#pragma once
// The design view: design mode on and off, the design aids (borders, tag glyphs), the browser's
// own messages, the page's markup back into the source, and the design-view selection found
// again in the source text. The state of the view lives here; the page control of the main
// window calls the hand-over routines when the user changes pages.
#include "core/design/DesignSync.h"
#include "core/settings/SettingsFile.h"
#include "ui/interaction/Messages.h"
#include "ui/roles/CommandRegistry.h"
#include "ui/roles/TextWindow.h"
#include "ui/roles/Views.h"
#include "ui/roles/DesignEditing.h"

#include <QObject>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace tessaro {

class Document;

class SourceMap;

class DesignCommands : public QObject, public DesignEditing {
  Q_OBJECT
public:
  // fileSave: the save command, which the design view calls where the browser would have saved.
  DesignCommands(Messages& messages, CommandRegistry& commands, Views& views, Document& document,
                 TextWindow& textWindow, const SettingsValues& settings, std::function<void()> fileSave,
                 QObject* parent);

  // View state.
  bool DesignModeUsed = false; // design mode was on since the last start
  bool DesignModeAvailable = true; // the engine can do design mode at all
  bool BordersShown = false;
  DesignSelection DesignSel; // what the design view had selected when it was left

  // The engine's document is the one source of truth: this follows what was switched there.
  bool DesignModeOn() const { return designOn_; }
  // Switches design mode on or off; a call for the state it is in already does nothing.
  void SetDesignModeOn(bool on);
  void ToggleDesignMode();
  void ShowDesignState();
  // Design-time borders around tables, cells, images, forms and divisions.
  void ShowBorders(bool on);
  // A page that arrives (or was taken away) is in browse state.
  void LeaveDesignStateForNewPage();
  // Before the browser page leaves a page in design mode: unsaved design edits are saved, dropped
  // or kept (false: the user cancelled, the command stops).
  bool AskSaveDesignEdits();
  // Design mode goes off before the page is left; false when the user cancelled.
  bool SwitchDesignModeOffForNavigation();
  // The design view's markup as it was last saved into the document.
  void MarkSaved(const QString& html) { designSavedHtml_ = html; }
  // What the last hand-over brought into the source has been written to the file.
  void NoteSaved() { designSavedHtml_ = lastHandedHtml_; }
  QString StillLoadingText() const;

  // Hand-over to the source view.
  void DesignToSource() override;
  void ReloadDesignView() override;
  // The same for a page being left (the switch to the source page, the end of the program): the
  // page is not tied again to the new source.
  void LeaveDesignIntoSource();
  // The design view's document into the source for a save: false when the page gave nothing.
  bool DesignIntoSourceForSave();
  // The page is tied to the bytes of its source: only what was edited is written back.
  bool SourceTied() { return Map() != nullptr; }
  // The source the browser page is about to show: it is read with positions while the page loads,
  // so that design mode finds it ready.
  void PrepareSourceTie(const QString& source);
  // The design view holds edits that are not in the source yet.
  bool HasUnsavedDesignEdits();
  // The source text the hand-over would give now, without changing the page, the source or the
  // selection (and without the generator entry); nothing when the page gives none.
  std::optional<QString> CurrentDesignText();
  // The source text changed after the hand-over (frameset line breaks): the exact selection is gone.
  void ForgetMappedSelection() { mappedSelection_.reset(); }
  QString CaptureDesignSelection() override;
  void LocateSelectionInSource();
  void ShowBrowserSource();

  // The design-view selection and fragments placed into it.
  std::optional<DesignRange> DesignSelectionRange() override;
  bool ReplaceDesignSelection(const QString& html) override;
  void InsertDesignFragment(const QString& fragment) override;
  void SetDesignControlHtml(const QString& text) override { DesignSel.controlHtml = text; }

  // Handlers.
  void BrowserEditmode1Click();
  void ToolButtonBordersClick();
  void ToolButtonShowHtmlClick();
  void MessagesClick();
  void ToolButtonSourceClick();
  void Showsourcecode1Click() { ShowBrowserSource(); }

private:
  void RegisterCommands();
  bool ReloadWithoutPageScripts();
  // Ties the page to the source text it was loaded from; without a match the hand-over writes the
  // whole markup (said once in the status bar).
  // numberingLimitMs: the time the page has to number its nodes.
  void TieToSource(int numberingLimitMs);
  void UntieFromSource(const QString& why);
  // The edits of the tied page into the source; false when they could not be placed.
  // stayTied: design mode goes on after the hand-over (a save), so the page is numbered again and
  // tied to the new source; a page being left is not (numbering a large page takes a second).
  bool HandOverEdits(bool stayTied);
  void HandOverToSource(bool stayTied);
  // The whole markup into the source (the page's own serialisation), with the generator entry.
  bool HandOverWholeMarkup();

  Messages& msg_;
  CommandRegistry& commands_;
  Views& views_;
  Document& doc_;
  TextWindow& textWindow_;
  const SettingsValues& settings_;
  std::function<void()> fileSave_;
  // The browser page shows the document's own file, completely loaded: only then may what it
  // holds go into the document.
  bool ShowsDocument();
  bool IsRemoteLocation();
  bool designOn_ = false;
  // The markup the design view held when it was last saved into the document.
  QString designSavedHtml_;
  QString lastHandedHtml_; // the whole markup of the last hand-over that wrote it
  using MapFuture = std::shared_future<std::shared_ptr<SourceMap>>;
  static MapFuture ReadSource(const QString& text);
  // The map of the tie, once the reading that was started for it has finished and matched the page.
  SourceMap* Map();
  std::shared_ptr<SourceMap> sourceMap_;
  MapFuture pendingMap_; // being read; matched against pendingShape_ when first needed
  QString pendingShape_;
  bool shapePending_ = false; // the page's shape is still to be taken from its numbering call
  MapFuture preparedMap_;
  QString preparedText_;
  bool untiedTold_ = false;
  // Where the design view's selection is in the source after the last hand-over (start, length).
  std::optional<std::pair<int, int>> mappedSelection_;
  // The editor's selection when design mode came on, for the page.
  std::optional<std::pair<int, int>> sourceSelection_;

public:
  ~DesignCommands() override;
};

} // namespace tessaro
