#pragma once
// A scripted user: every prompt the program shows must have been announced, in order, with the
// answer the user gives. An unexpected prompt, or an announced one that never came, fails the test.
#include "ui/interaction/UserInteraction.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace tessaro::test {

// One long piece of work the program showed progress for, with every report it made.
struct ShownProgress {
  QString title;
  QString label;
  QList<std::pair<qint64, qint64>> updates; // done, total
  bool cancelled = false;
};

struct AskedMessage {
  QString text;
  QString caption;
  MsgIcon icon;
  MsgButtons buttons;
};

class ScriptedInteraction : public UserInteraction {
public:
  ~ScriptedInteraction() override;

  // text: the prompt must contain this text (an empty text accepts any prompt).
  ScriptedInteraction& expectMessage(const QString& text, Answer answer);
  ScriptedInteraction& expectInput(const QString& prompt, std::optional<QString> answer);
  ScriptedInteraction& expectOpenFile(QString answer);
  ScriptedInteraction& expectOpenFiles(QStringList answer);
  ScriptedInteraction& expectSaveFile(QString answer);
  ScriptedInteraction& expectProgramFile(QString answer);
  ScriptedInteraction& expectColor(std::optional<QColor> answer);
  ScriptedInteraction& expectFont(std::optional<QFont> answer);
  // The function plays the user inside the dialog (fill fields, click OK); the dialog's result
  // code after it is what runModal returns.
  template <class Dialog> ScriptedInteraction& expectModal(std::function<void(Dialog&)> play) {
    Step s;
    s.kind = Kind::Modal;
    s.dialogType = typeid(Dialog).name();
    s.play = [play](QDialog& d) { play(static_cast<Dialog&>(d)); };
    steps_.push_back(std::move(s));
    return *this;
  }

  // What happens while the last announced message is open (a real message box runs the event
  // loop: timers fire, files change); the answer is given after it.
  ScriptedInteraction& whileAsked(std::function<void()> meanwhile);
  // A progress display is no prompt: the real one shows only when the work takes long, so work that
  // starts one without an announcement just runs to its end. An announced one must come, in its
  // place among the prompts; the user presses Cancel at the first report for which
  // cancelAt(done, total) is true.
  ScriptedInteraction& expectProgress(std::function<bool(qint64 done, qint64 total)> cancelAt);

  // Fails the current test for every announced prompt that has not come yet.
  void verify();
  bool done() const { return steps_.empty(); }

  const QList<AskedMessage>& messages() const { return messages_; }
  const QList<FileRequest>& fileRequests() const { return fileRequests_; }
  const QList<ShownProgress>& progress() const { return progress_; }

  Answer message(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons) override;
  std::optional<QString> inputText(const QString& title, const QString& prompt,
                                   const QString& value) override;
  QString openFileName(const FileRequest& request) override;
  QStringList openFileNames(const FileRequest& request) override;
  QString saveFileName(const FileRequest& request) override;
  QString programFile(const FileRequest& request) override;
  std::optional<QColor> chooseColor(const QColor& initial) override;
  std::optional<QFont> chooseFont(const QFont& initial) override;
  int runModal(QDialog& dialog) override;
  std::unique_ptr<ProgressDisplay> beginProgress(const QString& title, const QString& label) override;

private:
  enum class Kind {
    Message,
    Input,
    OpenFile,
    OpenFiles,
    SaveFile,
    ProgramFile,
    Color,
    Font,
    Modal,
    Progress
  };
  struct Step {
    Kind kind;
    QString text;
    Answer answer = Answer::Cancel;
    std::optional<QString> input;
    QStringList files;
    std::optional<QColor> color;
    std::optional<QFont> font;
    const char* dialogType = nullptr;
    std::function<void(QDialog&)> play;
    std::function<void()> meanwhile;
    std::function<bool(qint64, qint64)> cancelAt;
  };
  // The next step if it is of the given kind; otherwise fails the test and returns nothing.
  std::optional<Step> take(Kind kind, const QString& what);
  static const char* kindName(Kind kind);

  std::deque<Step> steps_;
  QList<AskedMessage> messages_;
  QList<FileRequest> fileRequests_;
  QList<ShownProgress> progress_;
};

} // namespace tessaro::test
