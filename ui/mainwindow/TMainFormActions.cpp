// The main window's menus, tool bars and context menus, built from the action table, and the one
// dispatcher every command runs through.
#include "core/actions/ActionTable.h"
#include "core/actions/MenuText.h"
#include "core/actions/PageChangingCommands.h"
#include "ui/browse/BrowseCommands.h"
#include "ui/common/RunCommand.h"
#include "ui/common/GlyphIcon.h"
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTabWidget>
#include <QToolBar>

namespace tessaro {

namespace {

QString CaptionOf(const ActionRow& row, Messages& messages) {
  if (row.captionRow < 0) return QString::fromUtf8(row.caption);
  QString text = messages.Msg(row.captionRow);
  if (row.has(kNumbered)) text += QLatin1Char(row.name[11]); // "Lesezeichen" + digit
  return text;
}

} // namespace

// Walks the action table once, top to bottom, building each row into the menu bar, a menu, a tool
// bar or the window; a row can only be placed in a menu or tool bar whose row came earlier,
// because parents are looked up by name in the two hashes filled during this same pass.
void TMainForm::CreateActions() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  QHash<QString, QMenu*> menus;
  QHash<QString, QToolBar*> bars;

  // Table order is build order: a parent's row must come before its children's rows, and the order
  // of rows is the order of entries in each menu and tool bar.
  for (const ActionRow& row : ActionTable()) {
    const QString name = QString::fromLatin1(row.name);
    const QString parent = QString::fromLatin1(row.parent);
    // QHash::value gives nullptr for a name not yet seen, so a row whose parent is a tool bar gets
    // a null parentMenu and the reverse, which lets separators and items pick their container
    // below.
    QMenu* parentMenu = menus.value(parent);
    QToolBar* parentBar = bars.value(parent);
    switch (row.kind) {
    case ActionKind::Menu:
    case ActionKind::SubMenu:
    case ActionKind::Popup: {
      // A SubMenu row dereferences parentMenu, so its parent must be a Menu or SubMenu row; a
      // Popup is a free-standing menu owned by the window and shown elsewhere.
      QMenu* menu = row.kind == ActionKind::Menu      ? bar->addMenu(CaptionOf(row, messages_))
                    : row.kind == ActionKind::SubMenu ? parentMenu->addMenu(CaptionOf(row, messages_))
                                                      : new QMenu(this);
      menu->setObjectName(name);
      menu->menuAction()->setObjectName(name);
      if (row.has(kDisabled)) menu->menuAction()->setEnabled(false);
      menus.insert(name, menu);
      // Popups are kept in the hash, so items can be placed in them, but they are not registered
      // with the dispatcher as actions of their own.
      if (row.kind != ActionKind::Popup) dispatcher_.AddAction(name, menu->menuAction());
      if (name == QLatin1String("PopupMenu1")) PopupMenu1 = menu;
      if (name == QLatin1String("PopupMenu2")) PopupMenu2 = menu;
      break;
    }
    case ActionKind::ToolBar: {
      // The break starts a new tool bar row, so this bar and those after it go on the next line of
      // the tool bar area.
      if (row.has(kBreakBefore)) addToolBarBreak();
      QToolBar* toolBar = addToolBar(name);
      toolBar->setObjectName(name);
      toolBar->setIconSize(QSize(20, 20));
      // The user may arrange them; the arrangement is kept from one run to the next.
      toolBar->setMovable(true);
      toolBars_ << toolBar;
      // A hidden bar is still recorded in toolBars_ and in the hash, so its buttons are built and
      // it can be shown later.
      if (row.has(kHidden)) toolBar->hide();
      bars.insert(name, toolBar);
      break;
    }
    case ActionKind::Separator:
      if (parentMenu) parentMenu->addSeparator();
      if (parentBar) parentBar->addSeparator();
      break;
    case ActionKind::Item:
    case ActionKind::Button: {
      auto* action = new QAction(this);
      action->setObjectName(name);
      if (row.kind == ActionKind::Button) {
        // A button's text is the hint message, else the raw caption, else its name: with no hint
        // row and an empty caption, a button named X shows the text X.
        const QString hint = row.hintRow >= 0 ? messages_.Msg(row.hintRow) : QString::fromUtf8(row.caption);
        action->setText(hint.isEmpty() ? name : hint);
        action->setIcon(ThemeOrGlyphIcon(row.themeIcon, QString::fromUtf8(row.glyph)));
      } else {
        action->setText(CaptionOf(row, messages_));
      }
      if (row.hintRow >= 0) {
        action->setToolTip(messages_.Msg(row.hintRow));
        action->setStatusTip(messages_.Msg(row.hintRow));
      }
      // An empty shortcut string leaves the action without keys; listFromString accepts several
      // sequences in one string.
      if (*row.shortcut) action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.shortcut)));
      action->setCheckable(row.has(kCheckable));
      action->setVisible(!row.has(kHidden));
      // Enabled when a command is bound to it; a command that is not built stays disabled.
      action->setEnabled(false);
      action->setProperty("built", false);
      // Every trigger goes through the dispatcher with the row, not straight to a handler.
      connect(action, &QAction::triggered, this, [this, &row] { dispatcher_.RunAction(row); });
      if (parentMenu) parentMenu->addAction(action);
      if (parentBar) parentBar->addAction(action);
      // Items with neither a menu nor a tool bar parent are still registered, so they can run by
      // name though nothing shows them.
      dispatcher_.AddAction(name, action);
      break;
    }
    case ActionKind::Widget:
      // A Widget row needs a tool bar as its parent; an unknown name yields nullptr and adds
      // nothing.
      if (QWidget* widget = CreateBarWidget(name, parentBar)) parentBar->addWidget(widget);
      break;
    case ActionKind::Key: {
      // Belongs to the window itself, so the key works whichever control has the focus.
      auto* action = new QAction(QString::fromUtf8(row.caption), this);
      action->setObjectName(name);
      action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.shortcut)));
      action->setEnabled(false);
      action->setProperty("built", false);
      connect(action, &QAction::triggered, this, [this, &row] { dispatcher_.RunAction(row); });
      addAction(action);
      dispatcher_.AddAction(name, action);
      break;
    }
    case ActionKind::Tab:
      break; // the page control's tab takes its caption in ApplyLanguage
    }
  }

  // A vertical gradient from the top to the bottom edge, with no border and 1px between buttons,
  // applied to each bar collected in toolBars_.
  const QString gradient = QStringLiteral("QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                          "stop:0 #FFFBF0, stop:1 rgb(189,191,202)); "
                                          "border: none; spacing: 1px; }");
  for (QToolBar* toolBar : toolBars_)
    toolBar->setStyleSheet(gradient);
  // Needs the table to hold a row named PopupMenu1; the menu is prepared each time just before it
  // opens.
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
  // The language submenu shows which language is on.
  auto* languages = new QActionGroup(this);
  languages->addAction(dispatcher_.Action("Deutsch1"));
  languages->addAction(dispatcher_.Action("Englisch1"));
  // Runs last, when every menu holds all its items, since mnemonics are chosen over a whole menu
  // at once.
  RefreshMenuTexts();
}

// Rewrites each menu's action texts with fresh mnemonics, keeping the shortcut column behind a
// tab.
void TMainForm::RefreshMenuTexts() {
  const auto assign = [this](const QList<QAction*>& actions) {
    QList<QAction*> items;
    QStringList captions;
    QStringList columns;
    QList<QChar> preferred;
    for (QAction* action : actions) {
      // Separators take no text and no mnemonic, so they are left out of the lists.
      if (action->isSeparator()) continue;
      const QString text = action->text();
      const qsizetype tab = text.indexOf(QLatin1Char('\t'));
      QString column;
      QString caption;
      // A text with a tab already has its shortcut column, as in a caption text, tab, then Ctrl+O:
      // the part before the tab goes through PlainCaption, the part after is kept as it is.
      if (tab >= 0) {
        caption = PlainCaption(text.left(tab));
        column = text.mid(tab + 1);
      } else {
        const CaptionParts parts = SplitCaptionShortcut(PlainCaption(text));
        caption = parts.caption;
        // Shown as Qt shows a shortcut, in the language of its own texts.
        if (!parts.shortcut.isEmpty())
          column = QKeySequence(parts.shortcut).toString(QKeySequence::NativeText);
      }
      const char* key = PreferredMnemonic(action->objectName().toStdString(), settings_.LanguageFlag);
      items << action;
      captions << caption;
      columns << column;
      // A null QChar marks an action with no preferred mnemonic for the current language.
      preferred << (key ? QString::fromUtf8(key).at(0) : QChar());
    }
    // The four lists stay index-aligned: entry i of marked belongs to items[i] and columns[i].
    const QStringList marked = AssignMnemonics(captions, preferred);
    for (int i = 0; i < items.size(); ++i)
      items[i]->setText(columns[i].isEmpty() ? marked[i] : marked[i] + QLatin1Char('\t') + columns[i]);
  };
  // The menu bar's own actions are the top-level menu titles; findChildren below also reaches
  // submenus and the popups, since all are children of the window.
  assign(menuBar()->actions());
  for (QMenu* menu : findChildren<QMenu*>())
    if (!menu->objectName().isEmpty()) assign(menu->actions()); // not the controls' own menus
}

// Builds the editor controls that sit in tool bars; each starts with a fixed content and the font,
// size and colour controls start disabled.
QWidget* TMainForm::CreateBarWidget(const QString& name, QToolBar* bar) {
  if (name == QLatin1String("EditUrl")) {
    EditUrl = new QLineEdit("http://www.", bar);
    EditUrl->setObjectName(name);
    EditUrl->setMinimumWidth(160);
    EditUrl->setMaximumWidth(260);
    // Return in the address field runs the same URL command, through RunCommand under the name
    // EditUrlKeyDown.
    connect(EditUrl, &QLineEdit::returnPressed, this,
            [this] { RunCommand("EditUrlKeyDown", [this] { browseCmds_->ButtonUrlClick(); }); });
    return EditUrl;
  }
  if (name == QLatin1String("ComboFont1")) {
    ComboFont1 = new QFontComboBox(bar);
    ComboFont1->setObjectName(name);
    ComboFont1->setEnabled(false);
    return ComboFont1;
  }
  if (name == QLatin1String("ComboBoxSize")) {
    ComboBoxSize = new QComboBox(bar);
    ComboBoxSize->setObjectName(name);
    ComboBoxSize->setEditable(true);
    // The size box is editable, so any size can be typed; the list ends with an empty entry and
    // starts at 10.
    ComboBoxSize->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", ""});
    ComboBoxSize->setCurrentText("10");
    ComboBoxSize->setEnabled(false);
    return ComboBoxSize;
  }
  if (name == QLatin1String("ComboColor")) {
    ComboColor = new QComboBox(bar);
    ComboColor->setObjectName(name);
    for (const char* c : {"black", "maroon", "green", "olive", "navy", "purple", "teal", "gray", "silver",
                          "red", "lime", "yellow", "blue", "fuchsia", "aqua", "white"}) {
      QPixmap swatch(12, 12);
      swatch.fill(QColor(QString::fromLatin1(c)));
      // Each colour entry has a 12 by 12 swatch icon, its name as text and the QColor itself as
      // item data.
      ComboColor->addItem(QIcon(swatch), QString::fromLatin1(c), QColor(QString::fromLatin1(c)));
    }
    // This last entry carries no colour data, unlike the sixteen named colours before it.
    ComboColor->addItem("Custom...");
    ComboColor->setEnabled(false);
    return ComboColor;
  }
  return nullptr;
}

// Registers the window's own handlers with the dispatcher, under the names the action table gives
// the matching actions.
void TMainForm::BindOwnCommands() {
  using T = TMainForm;
  static const struct {
    const char* name;
    void (TMainForm::*handler)();
  } own[] = {
      {"FileExitItem", &T::FileExit},
      {"Englisch1", &T::Englisch1Click},
      {"Deutsch1", &T::Deutsch1Click},
  };
  // Each entry's member pointer is captured by value, so every closure calls its own handler on
  // this window.
  for (const auto& entry : own)
    dispatcher_.RegisterCommand(QString::fromLatin1(entry.name), [this, h = entry.handler] { (this->*h)(); });
  // F10 opens the first menu, as on every desktop.
  dispatcher_.RegisterCommand("MenuBarKey", [this] {
    // The first top-level menu that is both visible and enabled becomes active; with none, the key
    // does nothing.
    for (QAction* menu : menuBar()->actions())
      if (menu->isVisible() && menu->isEnabled()) {
        menuBar()->setActiveAction(menu);
        return;
      }
  });
}

} // namespace tessaro
